// The determinant of an integer matrix from a large divisor of it.
//
// The solution of B x = b for a small right-hand side b has denominators
// that divide det B (Cramer's rule), and their lcm d is usually nearly all
// of det B. x is found modulo p^k by p-adic lifting (Dixon) on one LU
// factorisation modulo a prime p below 2^24, with k large enough that the
// Hadamard bounds on the numerators and on det B make rational
// reconstruction unique, so d is proven to divide det B. Then det B / d,
// whose bound is Hadamard's over d, is found modulo only as many further
// primes as that bound needs. Every step is exact: no value is accepted
// because it looks stable.
#pragma once

#include "core/arith/BigInt.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dixon {

// The entries the method takes: |b_ij| <= 2^20, and n at most 1024, so that
// the products of the lifting stay exact in double precision.
inline constexpr std::int64_t kMaxEntry = std::int64_t(1) << 20;
inline constexpr int kMaxSize = 1024;

// det b of the n x n integer matrix given row-major, its entries integers
// given as doubles (see SmallEntry); nothing when the method does not apply
// (entries or size beyond the limits above, b singular modulo the lifting
// prime), and the caller then uses another method. `liftingPrime` is for
// tests, which pick small primes to make them unlucky.
std::optional<BigInt> Determinant(const std::vector<double>& b, int n,
                                  std::uint32_t liftingPrime = 0);

// x as a double when it is within kMaxEntry, for the matrix Determinant takes.
std::optional<double> SmallEntry(const BigInt& x);

} // namespace dixon
