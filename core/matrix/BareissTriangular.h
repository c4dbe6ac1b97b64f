// The upper triangular form of UpperTriangular computed without fractions.
//
// Gaussian elimination without scaling gives, in row t (the t-th pivot row),
// the values of Bareiss' fraction-free elimination in that row divided by
// the pivot before it. With each row scaled to integers first (elimination
// keeps every row scaled by its own multiplier), the whole reduction runs on
// integers with exact divisions, and each entry becomes a fraction once.
// The pivots are the same: the first nonzero element of each column among
// the rows not yet placed, which is zero exactly where the fraction is.
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

namespace bareiss {

// The rows x cols matrix (row-major) after the elimination, and in
// *interchanges the number of row interchanges it made. The final sign
// change of UpperTriangular is left to the caller.
std::vector<Fraction> UpperTriangular(const std::vector<Fraction>& elements, int rows, int cols,
                                      int* interchanges);

} // namespace bareiss
