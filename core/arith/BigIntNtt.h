// The product of long magnitudes through number-theoretic transforms.
//
// The limbs of each factor are the coefficients of a polynomial; their
// product's coefficients (the column sums of the schoolbook product) are
// found modulo three primes below 2^31 by transforms of a power-of-two
// length, put together by the Chinese remainder theorem and carried in base
// 10^9. The three primes' product exceeds every column sum the longest
// allowed product can have, so the columns are exact. Internal to arith/.
#pragma once

#include "core/arith/BigIntKernels.h"

#include <cstddef>

namespace bigint_kernels {

// The longest product, in limbs, whose column sums the three primes carry
// (checked at compile time in BigIntNtt.cpp); longer products must take
// another method.
constexpr std::size_t kNttMaxLimbs = std::size_t(1) << 25;

// out[0..na+nb) = a * b, for na, nb >= 1 and na + nb <= kNttMaxLimbs.
// When a and b are the same array of the same length the square is made
// with one forward transform instead of two. Throws std::length_error for a
// product longer than kNttMaxLimbs.
void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out);

} // namespace bigint_kernels
