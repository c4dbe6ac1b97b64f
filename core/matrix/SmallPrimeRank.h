// The rank of a rational matrix modulo a prime below 2^24, by one
// elimination in double precision. A minor that is nonzero modulo p is
// nonzero, so the rank modulo p is a proven lower bound of the true rank: a
// square matrix of full rank modulo p is invertible. Residues are kept
// between -p/2 and p/2, so a product of two is below 2^46 and exact in a
// double, and the nearest quotient by p is found exactly from one product
// by 1/p; the row update is then three operations a residue, which the
// compiler spreads over the vector units of the level in force.
#pragma once

#include "core/arith/Fraction.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace small_prime {

// The largest prime below 2^24.
inline constexpr std::uint32_t kPrime = 16777213;

// The rank modulo p of the rows x cols matrix given row-major; nothing when
// p divides a denominator (the matrix has no value modulo p). Any odd prime
// p < 2^24 may be given; tests use small ones to make a prime unlucky.
std::optional<int> RankModPrime(const std::vector<Fraction>& elements, int rows, int cols,
                                std::uint32_t p = kPrime);

// row[j] -= f * pivotRow[j], reduced to the nearest residue, for j < count;
// every value and f within p/2 of zero. Exposed for the tests that compare
// the vector copies with the plain one at every level.
void SubtractMultiple(double* row, const double* pivotRow, double f, std::size_t count,
                      std::uint32_t p);

} // namespace small_prime
