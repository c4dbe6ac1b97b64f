// The magnitude algorithms behind BigInt, on base-10000 limb vectors stored
// least significant first. Inputs are in normal form (no high zero limbs
// except for zero itself, which is one 0 limb); so are the results.
//
// The fast methods (Karatsuba multiplication, Knuth's division, Lehmer's gcd)
// are what BigInt uses. The simple schoolbook methods stay here as well: they
// are the base cases of the fast ones and the reference the tests compare
// the fast ones against.
#pragma once

#include <cstdint>
#include <vector>

namespace bigint_kernels {

using Limb = std::uint32_t;
using Limbs = std::vector<Limb>;
constexpr Limb kBase = 10000;

// Removes high zero limbs, keeping at least one limb.
void Trim(Limbs& a);
bool IsZero(const Limbs& a);
int Compare(const Limbs& a, const Limbs& b);

Limbs AddAbs(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs SubAbs(const Limbs& a, const Limbs& b);

Limbs MulAbs(const Limbs& a, const Limbs& b);
Limbs MulSchoolbook(const Limbs& a, const Limbs& b);

// q = a div b and r = a mod b, b nonzero. Either pointer may be null.
void DivRemAbs(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r);
// The long division that estimates each step from the divisor's first limb
// plus one, so that no estimate is too large: slow but plainly right.
void DivRemSimple(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r);

Limbs GcdAbs(const Limbs& a, const Limbs& b);
// Euclid's algorithm with the simple division.
Limbs GcdEuclid(const Limbs& a, const Limbs& b);

} // namespace bigint_kernels
