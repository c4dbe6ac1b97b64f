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
#include <cstdint>
#include <vector>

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

// A factor transformed once, for products with many other factors: each
// product then costs one forward transform of the other factor and one
// inverse, where MulNtt takes two forward and one inverse.
class NttFactor {
public:
    // The factor b[0..nb), nb >= 1, transformed at the length that products
    // with factors of up to longestOther limbs need. Throws
    // std::length_error when such a product is longer than kNttMaxLimbs.
    NttFactor(const Limb* b, std::size_t nb, std::size_t longestOther);

    std::size_t Size() const { return m_size; }
    // The transform length.
    std::size_t Length() const { return m_length; }
    // The longest other factor a product with this one takes.
    std::size_t LongestOther() const { return m_length + 1 - m_size; }
    // The transform modulo the transform's prime number `prime` (0..2).
    const std::uint32_t* Residues(int prime) const { return m_residues[prime].data(); }

private:
    std::size_t m_size, m_length;
    std::vector<std::uint32_t> m_residues[3];
};

// out[0..nout) = a1 * b1 + a2 * b2, with one inverse transform for the sum.
// b1 and b2 have one length, every factor has at least one limb, the a's are
// at most their b's LongestOther(), and nout exceeds both products' limb
// counts by one.
void MulAddNtt(const Limb* a1, std::size_t na1, const NttFactor& b1, const Limb* a2,
               std::size_t na2, const NttFactor& b2, Limb* out, std::size_t nout);

} // namespace bigint_kernels
