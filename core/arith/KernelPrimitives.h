// The loops over raw limb arrays that the multiplication, division and gcd
// kernels share. Internal to arith/.
#pragma once

#include "core/arith/BigIntKernels.h"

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

// out = |x * m + y * n| when `subtract` is false, |x * m - y * n| when it is
// true, in one pass over x[0..nx) and y[0..ny), for words m, n below the
// base; returns true when the difference x * m - y * n is negative. out is
// in normal form.
bool CombineLimbs(const Limb* x, std::size_t nx, std::uint64_t m, const Limb* y, std::size_t ny,
                  std::uint64_t n, bool subtract, Limbs& out);

// q = a div d and the return value a mod d, in one pass from the most
// significant limb, for a divisor 1 <= d < 10^18 (one or two limbs). q may be
// null (only the remainder is wanted) or equal to a.
std::uint64_t DivRemWord(const Limb* a, std::size_t n, std::uint64_t d, Limb* q);

// (hi * 2^64 + lo) div d and the remainder, for hi < d (the quotient fits in
// 64 bits).
inline std::uint64_t Div128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                            std::uint64_t* rem) {
#if defined(__x86_64__)
    std::uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    *rem = r;
    return q;
#else
    const U128 n = (U128(hi) << 64) | lo;
    *rem = std::uint64_t(n % d);
    return std::uint64_t(n / d);
#endif
}

// The largest divisor length DivRemWord takes.
constexpr std::size_t kWordLimbs = 2;

// The gcd through 64-bit binary words (BinaryGcd.cpp), for operands longer
// than two limbs.
Limbs GcdBinary(const Limbs& a, const Limbs& b);

// -1, 0 or 1 as the magnitude in a is below, equal to or above b's, for
// limb arrays of any word type in normal form, least significant first.
template <class Array> int CompareArrays(const Array& a, const Array& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The value of a number of at most two limbs, and back.
std::uint64_t ToU64(const Limbs& a);
Limbs FromU64(std::uint64_t v);

} // namespace bigint_kernels
