// Division and greatest common divisors of magnitudes.
#include "core/arith/BigIntKernels.h"

#include "core/arith/KernelPrimitives.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace bigint_kernels {

namespace {

std::uint64_t GcdU64(std::uint64_t a, std::uint64_t b) {
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// a div d in place, returning a mod d; d is below the base.
Limb DivRemLimbInPlace(Limbs& a, Limb d) {
    const Limb rem = Limb(DivRemWord(a.data(), a.size(), d, a.data()));
    Trim(a);
    return rem;
}

// Below this length a one-limb division runs as one chain of divisions.
constexpr std::size_t kSplitDivisionLimbs = 64;

// Division of values below 2^64 by one fixed divisor 2 <= d < 2^63 through
// its reciprocal: the high half of n * floor(2^64 / d) is the quotient or one
// less (the reciprocal's error, below 1, times n / 2^64 is below 1), so a
// product and one comparison take the place of a hardware division.
struct WordDivisor {
    explicit WordDivisor(std::uint64_t divisor)
        : d(divisor), inverse(std::uint64_t((U128(1) << 64) / divisor)) {}
    std::uint64_t Quotient(std::uint64_t n, std::uint64_t* rem) const {
        std::uint64_t q = std::uint64_t((U128(n) * inverse) >> 64);
        std::uint64_t r = n - q * d;
        if (r >= d) {
            ++q;
            r -= d;
        }
        *rem = r;
        return q;
    }
    std::uint64_t Remainder(std::uint64_t n) const {
        std::uint64_t r = 0;
        Quotient(n, &r);
        return r;
    }
    std::uint64_t d, inverse;
};

// The limbs folded into one remainder step of RemainderOfBlocks.
constexpr std::size_t kFoldLimbs = 8;

// The remainders of four blocks of h limbs each, a[0..h), a[h..2h), ...,
// each divided by the word divisor d < base on its own, their chains
// running side by side. Limbs are taken eight at a time: with
// c_j = base^j mod d, the value r base^8 + a_7 base^7 + ... + a_0 is
// congruent to r c_8 + a_7 c_7 + ... + a_1 c_1 + a_0, a sum of eight
// products below 10^18 and a limb, so below 2^64, and one reduction by the
// reciprocal covers eight limbs where limb by limb each needs its own.
void RemainderOfBlocks(const Limb* a, std::size_t h, const WordDivisor& w, std::uint64_t r[4]) {
    std::uint64_t c[kFoldLimbs + 1];
    c[0] = 1;
    for (std::size_t j = 1; j <= kFoldLimbs; ++j)
        c[j] = c[j - 1] * kBase % w.d;
    std::size_t i = h;
    for (; i % kFoldLimbs != 0; --i) {
        for (int b = 0; b < 4; ++b)
            r[b] = w.Remainder(r[b] * kBase + a[std::size_t(b) * h + i - 1]);
    }
    while (i != 0) {
        i -= kFoldLimbs;
        for (int b = 0; b < 4; ++b) {
            const Limb* g = a + std::size_t(b) * h + i;
            std::uint64_t acc = r[b] * c[kFoldLimbs] + g[0];
            for (std::size_t j = 1; j < kFoldLimbs; ++j)
                acc += g[j] * c[j];
            r[b] = w.Remainder(acc);
        }
    }
}

// a div d and a mod d for a one-limb d, with the dividend cut in four
// blocks whose chains of divisions run side by side: each division waits
// for the remainder before it, so four independent chains keep the
// multiplier busy where one leaves it idle. First the remainder of each
// block, which gives each block the remainder it starts from; then, when
// the quotient is wanted, the four blocks' quotients.
std::uint64_t DivRemLimbSplit(const Limb* a, std::size_t n, const WordDivisor& w, Limb* q) {
    const std::uint64_t d = w.d;
    const std::size_t h = n / 4;
    std::uint64_t r[4] = {0, 0, 0, 0};
    for (std::size_t i = n; i-- > 4 * h;)
        r[3] = w.Remainder(r[3] * kBase + a[i]);
    RemainderOfBlocks(a, h, w, r);
    const std::uint64_t r0 = r[0], r1 = r[1], r2 = r[2], r3 = r[3];
    // base^h mod d, by squaring.
    std::uint64_t p = 1, x = kBase % d;
    for (std::size_t e = h; e != 0; e >>= 1) {
        if (e & 1)
            p = p * x % d;
        x = x * x % d;
    }
    // The remainders each block starts from: those of everything above it.
    const std::uint64_t in3 = 0, in2 = r3, in1 = (in2 * p + r2) % d, in0 = (in1 * p + r1) % d;
    const std::uint64_t total = (in0 * p + r0) % d;
    if (!q)
        return total;
    std::uint64_t c3 = in3;
    for (std::size_t i = n; i-- > 4 * h;)
        q[i] = Limb(w.Quotient(c3 * kBase + a[i], &c3));
    std::uint64_t c0 = in0, c1 = in1, c2 = in2;
    for (std::size_t i = h; i-- > 0;) {
        q[i] = Limb(w.Quotient(c0 * kBase + a[i], &c0));
        q[h + i] = Limb(w.Quotient(c1 * kBase + a[h + i], &c1));
        q[2 * h + i] = Limb(w.Quotient(c2 * kBase + a[2 * h + i], &c2));
        q[3 * h + i] = Limb(w.Quotient(c3 * kBase + a[3 * h + i], &c3));
    }
    return total;
}

} // namespace

std::uint64_t DivRemWord(const Limb* a, std::size_t n, std::uint64_t d, Limb* q) {
    if (d == 1) {
        if (q && q != a)
            std::copy(a, a + n, q);
        return 0;
    }
    std::uint64_t rem = 0;
    if (d < kBase) {
        // rem * base + limb stays below 10^18, within one word.
        const WordDivisor w(d);
        if (n >= kSplitDivisionLimbs)
            return DivRemLimbSplit(a, n, w, q);
        for (std::size_t i = n; i-- > 0;) {
            const std::uint64_t quot = w.Quotient(rem * kBase + a[i], &rem);
            if (q)
                q[i] = Limb(quot);
        }
        return rem;
    }
    for (std::size_t i = n; i-- > 0;) {
        const U128 cur = U128(rem) * kBase + a[i];
        const std::uint64_t quot = Div128(std::uint64_t(cur >> 64), std::uint64_t(cur), d, &rem);
        if (q)
            q[i] = Limb(quot);
    }
    return rem;
}

Limbs FromU64(std::uint64_t v) {
    Limbs r;
    do {
        r.push_back(Limb(v % kBase));
        v /= kBase;
    } while (v != 0);
    return r;
}

std::uint64_t ToU64(const Limbs& a) {
    std::uint64_t v = 0;
    for (std::size_t i = a.size(); i-- > 0;)
        v = v * kBase + a[i];
    return v;
}

// Knuth's long division: both operands are scaled so that the divisor's
// first limb is at least half the base; then each quotient limb, estimated
// from the first two limbs of the divisor, is at most one too large.
void DivRemAbs(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r) {
    assert(!IsZero(b));
    if (Compare(a, b) < 0) {
        if (q)
            *q = Limbs{0};
        if (r)
            *r = a;
        return;
    }
    if (b.size() <= kWordLimbs) {
        const std::uint64_t d = ToU64(b);
        if (q) {
            q->resize(a.size());
            const std::uint64_t rem = DivRemWord(a.data(), a.size(), d, q->data());
            Trim(*q);
            if (r)
                *r = FromU64(rem);
        } else if (r) {
            *r = FromU64(DivRemWord(a.data(), a.size(), d, nullptr));
        }
        return;
    }

    const std::size_t n = b.size(), m = a.size() - n;
    const Limb scale = kBase / (b[n - 1] + 1);
    thread_local std::vector<Limb> u, v;
    u.resize(a.size() + 1);
    v.resize(n + 1);
    MulLimb(a.data(), a.size(), scale, u.data());
    MulLimb(b.data(), n, scale, v.data());

    const std::uint64_t v1 = v[n - 1], v2 = v[n - 2];
    Limbs quot(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t top = std::uint64_t(u[j + n]) * kBase + u[j + n - 1];
        std::uint64_t qhat = top / v1, rhat = top - qhat * v1;
        while (qhat >= kBase || qhat * v2 > rhat * kBase + u[j + n - 2]) {
            --qhat;
            rhat += v1;
            if (rhat >= kBase)
                break;
        }
        // u[j..j+n] -= qhat * v
        std::uint64_t carry = 0;
        Limb borrow = 0;
        Limb* uj = u.data() + j;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * v[i] + carry;
            carry = p / kBase;
            const auto low = std::int64_t(p - carry * kBase);
            std::int64_t d = std::int64_t(uj[i]) - low - borrow;
            borrow = d < 0;
            uj[i] = Limb(borrow ? d + kBase : d);
        }
        std::int64_t t = std::int64_t(uj[n]) - std::int64_t(carry) - borrow;
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            Limb c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                Limb s = uj[i] + v[i] + c;
                c = s >= kBase;
                uj[i] = c ? s - kBase : s;
            }
            t += c;
        }
        uj[n] = Limb(t);
        quot[j] = Limb(qhat);
    }
    if (q) {
        Trim(quot);
        *q = std::move(quot);
    }
    if (r) {
        Limbs rem(u.begin(), u.begin() + std::ptrdiff_t(n));
        Trim(rem);
        DivRemLimbInPlace(rem, scale);
        *r = std::move(rem);
    }
}

void DivRemSimple(const Limbs& a, const Limbs& b, Limbs* q, Limbs* r) {
    assert(!IsZero(b));
    Limbs rem = a, quot{0};
    const std::uint64_t lead = std::uint64_t(b.back()) + 1;
    auto step = [&](std::uint64_t d, std::size_t p) {
        Limbs t(p + 1, 0);
        t[p] = Limb(d);
        rem = SubAbs(rem, MulSchoolbook(b, t));
        quot = AddAbs(quot, t);
    };
    while (rem.size() > b.size()) {
        std::uint64_t d = rem.back() / lead;
        std::size_t p = rem.size() - b.size();
        if (d == 0) {
            d = std::uint64_t(rem.back()) * kBase / lead;
            --p;
        }
        step(d, p);
    }
    while (Compare(rem, b) >= 0)
        step(std::max<std::uint64_t>(1, rem.back() / lead), 0);
    if (q)
        *q = std::move(quot);
    if (r)
        *r = std::move(rem);
}

// A divisor of one or two limbs needs one remainder of the other operand,
// taken without copying it, and then a gcd of machine integers. Longer
// operands go to the binary gcd, after one remainder when their lengths
// differ, so that the conversion reads two numbers of about one length.
Limbs GcdAbs(const Limbs& a0, const Limbs& b0) {
    const bool aFirst = Compare(a0, b0) >= 0;
    const Limbs& big = aFirst ? a0 : b0;
    const Limbs& small = aFirst ? b0 : a0;
    if (IsZero(small))
        return big;
    if (small.size() <= kWordLimbs) {
        const std::uint64_t d = ToU64(small);
        return FromU64(GcdU64(d, DivRemWord(big.data(), big.size(), d, nullptr)));
    }
    if (big.size() <= small.size() + 1)
        return GcdBinary(big, small);
    Limbs rem;
    DivRemAbs(big, small, nullptr, &rem);
    return IsZero(rem) ? small : GcdBinary(small, rem);
}

Limbs GcdEuclid(const Limbs& a0, const Limbs& b0) {
    Limbs a = a0, b = b0;
    while (!IsZero(b)) {
        Limbs rem;
        DivRemSimple(a, b, nullptr, &rem);
        a = std::exchange(b, std::move(rem));
    }
    return a;
}

} // namespace bigint_kernels
