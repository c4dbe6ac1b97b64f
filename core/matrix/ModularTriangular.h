// The upper triangular form of UpperTriangular from eliminations modulo
// word primes. The values Bareiss' fraction-free elimination leaves in each
// pivot row, and the pivots before them, are minors of the row-scaled
// integer matrix, so they are rebuilt from their residues once enough
// primes bound every minor; each entry then becomes one fraction.
//
// The pivot choices (the first nonzero element of each column among the
// rows not yet placed) are made modulo each prime. A prime that divides a
// minor sees a zero there and chooses differently from the others; when
// every prime chooses alike, each element they all saw as zero is a minor
// that vanishes modulo their product, which exceeds twice its bound, so it
// is zero and the choices are the exact ones. When the primes disagree the
// answer is left to the exact elimination (bareiss::UpperTriangular).
#pragma once

#include "core/arith/Fraction.h"

#include <optional>
#include <vector>

namespace modular_triangular {

// The smaller side from which FractionMatrix::UpperTriangular goes through
// the primes, measured on the development machine.
inline constexpr int kFromSize = 8;

// What bareiss::UpperTriangular returns, or nothing when the primes did not
// agree on the pivots. *interchanges gets the number of row interchanges.
std::optional<std::vector<Fraction>> UpperTriangular(const std::vector<Fraction>& elements,
                                                     int rows, int cols, int* interchanges);

} // namespace modular_triangular
