// Reading the fixed benchmark inputs of bench/data.
#pragma once

#include <string>
#include <vector>

// The lines of bench/data/<name>, without their line ends. Aborts with a
// message when the file cannot be read: a benchmark on missing input would
// measure nothing.
std::vector<std::string> ReadBenchLines(const std::string& name);

class FractionMatrix;

// The matrix in bench/data/<name>: one row per line, entries separated by
// spaces, each an integer or p/q.
FractionMatrix ReadBenchMatrix(const std::string& name);

// The matrix in the file at `path`, in the same form.
FractionMatrix ReadMatrixFile(const std::string& path);
