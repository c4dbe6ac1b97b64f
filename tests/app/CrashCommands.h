// The commands the crash test has the program run, one a line, and the
// state of the document after each: the test program reads them from a
// file, the test works them out in its own document to compare with what
// was recovered.
//   paste 1 2;3 4      a matrix (rows split by ';')
//   swap A B           Interchange rows A and B
//   mul R S            Multiply row R by S
//   add T S R          Add S times row R to row T
//   store K / recall K memory K (1 to 4)
#pragma once

#include <random>
#include <string>
#include <vector>

class CVorlenDoc;

// Runs one line on the document; false when it is no command.
bool RunCrashCommand(CVorlenDoc& doc, const std::string& line);

// `count` commands made from `seed`: a 3 x 4 matrix, then row operations
// and memory stores and recalls on it.
std::vector<std::string> MakeCrashCommands(unsigned seed, int count);

// The tape and memories as text, to compare states by.
std::string StateText(const std::vector<std::string>& tape,
                      const std::vector<std::string>& memories);
std::string StateText(const CVorlenDoc& doc);
