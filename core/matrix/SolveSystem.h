// The solution set of a linear system, read off the reduced row echelon
// form: the rank, which columns hold pivots, a particular solution, and a
// basis of the solutions of the homogeneous system (one direction for each
// free column). An augmented matrix's last column is the right-hand side b
// of A x = b; any other matrix is A alone, with b = 0.
#pragma once

#include "core/arith/Fraction.h"
#include "core/matrix/FractionMatrix.h"

#include <vector>

struct SystemSolution {
    // The reduced row echelon form of the whole matrix (right-hand side
    // included).
    FractionMatrix reduced;
    // The number of unknowns: the columns of A.
    int unknowns = 0;
    // The rank of A.
    int rank = 0;
    // The columns of A holding a pivot of `reduced`, and the others (the
    // free columns), both ascending and 1-based.
    std::vector<int> pivotColumns;
    std::vector<int> freeColumns;
    // The first row of `reduced` that reads 0 = nonzero (1-based), or 0 when
    // the system is consistent.
    int inconsistentRow = 0;
    // A solution of A x = b (all free unknowns 0); empty when there is none.
    std::vector<Fraction> particular;
    // A basis of the solutions of A v = 0: for free column f, the vector
    // with 1 at f, 0 at the other free columns, and what the pivots then
    // require. In the order of freeColumns.
    std::vector<std::vector<Fraction>> directions;

    bool Consistent() const { return inconsistentRow == 0; }
};

// Solves the system `m` stands for: with `augmented`, m = [A | b] and m has
// at least two columns; otherwise m = A and b = 0. m must not be empty.
// Checks CheckCancelled between rows and columns (it throws Cancelled).
SystemSolution SolveLinearSystem(const FractionMatrix& m, bool augmented);
