// The loops over raw limb arrays that the multiplication, division and gcd
// kernels share. Internal to arith/.
#pragma once

#include "arith/BigIntKernels.h"

#include <cstddef>
#include <cstdint>

namespace bigint_kernels {

__extension__ using U128 = unsigned __int128;

// r[0..nr) += x[0..nx), nx <= nr; the sum fits in nr limbs.
void AddInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx);
// r[0..nr) -= x[0..nx), nx <= nr; the difference is not negative.
void SubInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx);

// out[0..na+1) = a * m for one limb m, in one pass.
void MulLimb(const Limb* a, std::size_t na, Limb m, Limb* out);
// out[0..na+nb) = a * b by the schoolbook method.
void MulBasecase(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out);

// q = a div d and the return value a mod d, in one pass from the most
// significant limb, for a divisor 1 <= d < 10^18 (one or two limbs). q may be
// null (only the remainder is wanted) or equal to a.
std::uint64_t DivRemWord(const Limb* a, std::size_t n, std::uint64_t d, Limb* q);

// The largest divisor length DivRemWord takes.
constexpr std::size_t kWordLimbs = 2;

// The value of a number of at most two limbs, and back.
std::uint64_t ToU64(const Limbs& a);
Limbs FromU64(std::uint64_t v);

} // namespace bigint_kernels
