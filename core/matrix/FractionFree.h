// Elimination without fractions. A rational matrix is first turned into an
// integer one by scaling each row by the least common multiple of its
// denominators (which changes neither its reduced row echelon form nor,
// beyond that known factor, its determinant); the integer matrix is then
// reduced with Bareiss' exact divisions, so that no gcd is taken until the
// final values are put into lowest terms. The results are the same values
// the fraction-by-fraction methods give, found much faster on large input.
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

namespace fraction_free {

// The determinant of the n x n matrix given row-major.
Fraction Determinant(const std::vector<Fraction>& elements, int n);

// The reduced row echelon form of the rows x cols matrix given row-major.
std::vector<Fraction> ReducedRowEchelon(const std::vector<Fraction>& elements, int rows, int cols);

} // namespace fraction_free
