// The magnitude algorithms behind BigInt, on limb vectors in base 10^9
// stored least significant first. Inputs are in normal form (no high zero
// limbs except for zero itself, which is one 0 limb); so are the results.
//
// Nine decimal digits per 32-bit limb keep the decimal text a plain
// regrouping of the limbs, while a product of two limbs still fits a 64-bit
// word with room for sums: every quadratic loop does a fifth of the work of
// four-digit limbs.
//
// The fast methods (Karatsuba and number-theoretic transforms for the
// product, Knuth's division, Lehmer's gcd on 64-bit binary words) are what
// BigInt uses. The simple schoolbook
// methods stay here as well: they are the base cases of the fast ones and
// the reference the tests compare the fast ones against.
#pragma once

#include "core/arith/LimbVector.h"

#include <cstddef>
#include <cstdint>

namespace bigint_kernels {

using Limb = std::uint32_t;
using Limbs = LimbVector;
constexpr Limb kBase = 1000000000;
constexpr int kDigitsPerLimb = 9;

// The limb count of the shorter factor from which the product is Karatsuba's
// rather than the schoolbook's, measured on the development machine.
constexpr std::size_t kKaratsubaThreshold = 128;
// The limb count of the shorter factor from which the product goes through
// number-theoretic transforms (BigIntNtt.h), measured on the development
// machine.
constexpr std::size_t kNttThreshold = 176;

// Where the product changes method, as limb counts of the shorter factor.
struct MulThresholds {
    std::size_t karatsuba = kKaratsubaThreshold;
    std::size_t ntt = kNttThreshold;
};

// Removes high zero limbs, keeping at least one limb.
void Trim(Limbs& a);
bool IsZero(const Limbs& a);
int Compare(const Limbs& a, const Limbs& b);

Limbs AddAbs(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs SubAbs(const Limbs& a, const Limbs& b);

Limbs MulAbs(const Limbs& a, const Limbs& b);
Limbs MulSchoolbook(const Limbs& a, const Limbs& b);
// The product with Karatsuba from the given limb count instead of the
// measured one: for the tests and for measuring the threshold. Karatsuba
// starts at four limbs at the earliest, where its halves shrink.
Limbs MulWithThreshold(const Limbs& a, const Limbs& b, std::size_t karatsubaFrom);
// The product with every method's threshold given: for the tests, which
// push small factors through each method, and for measuring. The transform
// starts at two limbs at the earliest, Karatsuba at four; a product longer
// than the transform's primes carry takes Karatsuba whatever the threshold.
Limbs MulWithThresholds(const Limbs& a, const Limbs& b, MulThresholds t);

// q = a div b and r = a mod b, b nonzero. Either pointer may be null.
void DivRemAbs(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r);
// The long division that estimates each step from the divisor's first limb
// plus one, so that no estimate is too large: slow but plainly right.
void DivRemSimple(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r);

Limbs GcdAbs(const Limbs& a, const Limbs& b);
// Euclid's algorithm with the simple division.
Limbs GcdEuclid(const Limbs& a, const Limbs& b);

} // namespace bigint_kernels
