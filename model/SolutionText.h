// A system's solution written out for reading (plain text, as a message box
// shows it) and for a LaTeX document.
//
// An augmented system reads
//   "x1 = 3, x2 = -1/2, x3 = 5"                      (one solution),
//   "No solution: row 3 of the reduced matrix reads 0 = 1",
//   "x1 = 2 - 3t, x2 = t, x3 = 5" and its rank      (infinitely many),
// the free unknowns becoming the parameters: "t" when there is one, "t1",
// "t2", ... in column order when there are several. Any other matrix gives
// its rank and a basis of its null space (the solutions of Ax = 0), or says
// that Ax = 0 has only the zero solution.
#pragma once

#include "core/matrix/SolveSystem.h"

#include <string>

struct SolutionTexts {
    // What the message box shows: numbers too long to take in are
    // shortened (MessageNumberText), and long lists are broken into lines.
    std::string shown;
    // The same with every number whole.
    std::string whole;
    // A LaTeX fragment for math mode (amsmath), every number whole.
    std::string latex;
};

SolutionTexts SolutionAsText(const SystemSolution& s, bool augmented);
