#include "arith/BigIntKernels.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace bigint_kernels {

namespace {

__extension__ using U128 = unsigned __int128;

// Below this many limbs in the shorter factor, schoolbook multiplication is
// faster than splitting.
constexpr std::size_t kKaratsubaThreshold = 40;

// r[0..nr) += x[0..nx), nx <= nr; the sum fits in nr limbs.
void AddInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
    Limb carry = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        Limb s = r[i] + x[i] + carry;
        carry = s >= kBase;
        r[i] = carry ? s - kBase : s;
    }
    for (; carry && i < nr; ++i) {
        Limb s = r[i] + 1;
        carry = s >= kBase;
        r[i] = carry ? 0 : s;
    }
}

// r[0..nr) -= x[0..nx), nx <= nr; the difference is not negative.
void SubInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
    Limb borrow = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        std::int32_t d = std::int32_t(r[i]) - std::int32_t(x[i]) - std::int32_t(borrow);
        borrow = d < 0;
        r[i] = Limb(borrow ? d + std::int32_t(kBase) : d);
    }
    for (; borrow && i < nr; ++i) {
        borrow = r[i] == 0;
        r[i] = borrow ? kBase - 1 : r[i] - 1;
    }
}

// out[0..na+nb) = a * b by columns. Products are below 10^8, so a 64-bit
// column can take far more of them than any factor here has limbs.
void MulBasecase(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    std::vector<std::uint64_t> acc(na + nb, 0);
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t ai = a[i];
        if (ai == 0)
            continue;
        std::uint64_t* row = acc.data() + i;
        for (std::size_t j = 0; j < nb; ++j)
            row[j] += ai * b[j];
    }
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < na + nb; ++k) {
        std::uint64_t v = acc[k] + carry;
        out[k] = Limb(v % kBase);
        carry = v / kBase;
    }
}

void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out);

// a has at least twice as many limbs as b: multiply b by slices of a that
// are b's length, so that each product is balanced.
void MulUnbalanced(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    std::fill(out, out + na + nb, 0);
    std::vector<Limb> part(2 * nb);
    for (std::size_t off = 0; off < na; off += nb) {
        std::size_t len = std::min(nb, na - off);
        MulInto(a + off, len, b, nb, part.data());
        AddInto(out + off, na + nb - off, part.data(), len + nb);
    }
}

// Karatsuba: with a = a1*B^m + a0 and b = b1*B^m + b0,
// a*b = z2*B^2m + (z1 - z0 - z2)*B^m + z0, where z0 = a0*b0, z2 = a1*b1 and
// z1 = (a0 + a1)(b0 + b1). Requires m < nb <= na.
void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    const std::size_t m = na / 2;
    const std::size_t na1 = na - m, nb1 = nb - m;

    // z0 into the low 2m limbs of out, z2 into the rest.
    MulInto(a, m, b, m, out);
    MulInto(a + m, na1, b + m, nb1, out + 2 * m);

    std::vector<Limb> sa(na1 + 1, 0), sb(std::max(m, nb1) + 1, 0);
    std::copy(a + m, a + na, sa.begin());
    AddInto(sa.data(), sa.size(), a, m);
    std::copy(b, b + m, sb.begin());
    AddInto(sb.data(), sb.size(), b + m, nb1);

    std::vector<Limb> z1(sa.size() + sb.size());
    MulInto(sa.data(), sa.size(), sb.data(), sb.size(), z1.data());
    SubInto(z1.data(), z1.size(), out, 2 * m);
    SubInto(z1.data(), z1.size(), out + 2 * m, na1 + nb1);

    // z1 - z0 - z2 fits in the limbs from m upwards; its high limbs are zero.
    std::size_t n1 = z1.size();
    while (n1 > 0 && z1[n1 - 1] == 0)
        --n1;
    AddInto(out + m, na + nb - m, z1.data(), n1);
}

// out[0..na+nb) = a * b for a factor b of one or two limbs (below 10^8), in
// one pass with a running carry: limb * b + carry stays below 10^12 + 10^8.
void MulShort(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    const std::uint64_t m = nb == 1 ? b[0] : std::uint64_t(b[1]) * kBase + b[0];
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t v = a[i] * m + carry;
        out[i] = Limb(v % kBase);
        carry = v / kBase;
    }
    for (std::size_t i = na; i < na + nb; ++i) {
        out[i] = Limb(carry % kBase);
        carry /= kBase;
    }
}

void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb <= 2)
        MulShort(a, na, b, nb, out);
    else if (nb < kKaratsubaThreshold)
        MulBasecase(a, na, b, nb, out);
    else if (2 * nb <= na)
        MulUnbalanced(a, na, b, nb, out);
    else
        MulKaratsuba(a, na, b, nb, out);
}

// q = a div d and the return value a mod d, in one pass from the most
// significant limb, for a divisor of up to three limbs (d < 10^12): the
// running remainder times the base plus a limb stays below 10^16, within 64
// bits. q may be null (only the remainder is wanted) or equal to a.
std::uint64_t DivRemWord(const Limb* a, std::size_t n, std::uint64_t d, Limb* q) {
    std::uint64_t rem = 0;
    if (d == 1) {
        if (q && q != a)
            std::copy(a, a + n, q);
        return 0;
    }
    if (d < kBase) {
        // A one-limb divisor keeps every step within 32 bits, where the
        // quotient is the high word of one product by c = ceil(2^64 / d)
        // (exact for every 32-bit dividend; Lemire, Kaser and Kurz 2019),
        // far cheaper than a division instruction.
        const std::uint32_t d32 = std::uint32_t(d);
        const std::uint64_t c = ~std::uint64_t(0) / d32 + 1;
        std::uint32_t r32 = 0;
        for (std::size_t i = n; i-- > 0;) {
            const std::uint32_t cur = r32 * kBase + a[i];
            const auto quot = std::uint32_t((U128(c) * cur) >> 64);
            if (q)
                q[i] = quot;
            r32 = cur - quot * d32;
        }
        return r32;
    }
    for (std::size_t i = n; i-- > 0;) {
        const std::uint64_t cur = rem * kBase + a[i];
        if (q)
            q[i] = Limb(cur / d);
        rem = cur % d;
    }
    return rem;
}

// a div d in place, returning a mod d; d is 1..9999.
Limb DivRemSmallInPlace(Limbs& a, Limb d) {
    const Limb rem = Limb(DivRemWord(a.data(), a.size(), d, a.data()));
    Trim(a);
    return rem;
}

// The largest divisor length DivRemWord takes.
constexpr std::size_t kWordDivisorLimbs = 3;

Limbs FromU64(std::uint64_t v) {
    Limbs r;
    do {
        r.push_back(Limb(v % kBase));
        v /= kBase;
    } while (v != 0);
    return r;
}

// The value of a number of at most four limbs.
std::uint64_t ToU64(const Limbs& a) {
    std::uint64_t v = 0;
    for (std::size_t i = a.size(); i-- > 0;)
        v = v * kBase + a[i];
    return v;
}

std::uint64_t GcdU64(std::uint64_t a, std::uint64_t b) {
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// out = x*a + y*b for cofactors x, y of opposite signs (or zero) whose
// result is known not to be negative. |x|, |y| <= 10^8, so each column stays
// far inside 64 bits. out keeps its capacity from one call to the next.
void LinearCombination(std::int64_t x, const Limbs& a, std::int64_t y, const Limbs& b, Limbs& out) {
    const std::size_t n = std::max(a.size(), b.size());
    out.resize(n);
    std::int64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t t = carry;
        if (i < a.size())
            t += x * std::int64_t(a[i]);
        if (i < b.size())
            t += y * std::int64_t(b[i]);
        std::int64_t q = t / std::int64_t(kBase), rem = t % std::int64_t(kBase);
        if (rem < 0) {
            rem += kBase;
            --q;
        }
        out[i] = Limb(rem);
        carry = q;
    }
    assert(carry == 0);
    Trim(out);
}

// The four most significant limbs of a number with n limbs, aligned to n:
// for b with n - 1 limbs the first of the four is 0. Below 10^16.
std::int64_t LeadingWindow(const Limbs& v, std::size_t n) {
    auto at = [&](std::size_t i) -> std::int64_t { return i < v.size() ? v[i] : 0; };
    return ((at(n - 1) * kBase + at(n - 2)) * kBase + at(n - 3)) * kBase + at(n - 4);
}

// The largest cofactor a Lehmer step may collect: half the window's digits.
constexpr std::int64_t kCofactorLimit = 100000000;

} // namespace

void Trim(Limbs& a) {
    while (a.size() > 1 && a.back() == 0)
        a.pop_back();
    if (a.empty())
        a.push_back(0);
}

bool IsZero(const Limbs& a) {
    return a.size() == 1 && a[0] == 0;
}

int Compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs AddAbs(const Limbs& a, const Limbs& b) {
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    Limbs r(longer.size() + 1, 0);
    std::copy(longer.begin(), longer.end(), r.begin());
    AddInto(r.data(), r.size(), shorter.data(), shorter.size());
    Trim(r);
    return r;
}

Limbs SubAbs(const Limbs& a, const Limbs& b) {
    Limbs r = a;
    SubInto(r.data(), r.size(), b.data(), b.size());
    Trim(r);
    return r;
}

Limbs MulAbs(const Limbs& a, const Limbs& b) {
    if (IsZero(a) || IsZero(b))
        return Limbs{0};
    Limbs r(a.size() + b.size());
    MulInto(a.data(), a.size(), b.data(), b.size(), r.data());
    Trim(r);
    return r;
}

Limbs MulSchoolbook(const Limbs& a, const Limbs& b) {
    Limbs r(a.size() + b.size());
    MulBasecase(a.data(), a.size(), b.data(), b.size(), r.data());
    Trim(r);
    return r;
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
    if (b.size() <= kWordDivisorLimbs) {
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
    Limbs u(a.size() + 1), v(n + 1);
    MulBasecase(a.data(), a.size(), &scale, 1, u.data());
    MulBasecase(b.data(), n, &scale, 1, v.data());
    v.resize(n);

    const std::int64_t base = kBase, v1 = v[n - 1], v2 = v[n - 2];
    Limbs quot(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        std::int64_t top = std::int64_t(u[j + n]) * base + u[j + n - 1];
        std::int64_t qhat = top / v1, rhat = top % v1;
        while (qhat >= base || qhat * v2 > rhat * base + u[j + n - 2]) {
            --qhat;
            rhat += v1;
            if (rhat >= base)
                break;
        }
        // u[j..j+n] -= qhat * v
        std::int64_t carry = 0, borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            std::int64_t p = qhat * v[i] + carry;
            carry = p / base;
            std::int64_t d = std::int64_t(u[i + j]) - p % base - borrow;
            borrow = d < 0;
            u[i + j] = Limb(borrow ? d + base : d);
        }
        std::int64_t t = std::int64_t(u[j + n]) - carry - borrow;
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            std::int64_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                std::int64_t s = std::int64_t(u[i + j]) + v[i] + c;
                c = s >= base;
                u[i + j] = Limb(c ? s - base : s);
            }
            t += c;
        }
        u[j + n] = Limb(t);
        quot[j] = Limb(qhat);
    }
    if (q) {
        Trim(quot);
        *q = std::move(quot);
    }
    if (r) {
        u.resize(n);
        Trim(u);
        DivRemSmallInPlace(u, scale);
        *r = std::move(u);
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

// Lehmer's gcd: runs Euclid's algorithm on the leading limbs in machine
// integers for as long as the quotients are certain to be the true ones, then
// applies the collected steps to the whole numbers at once.
Limbs GcdAbs(const Limbs& a0, const Limbs& b0) {
    {
        // A small operand needs one remainder of the other, taken without
        // copying it, and then a gcd of machine integers.
        const bool aFirst = Compare(a0, b0) >= 0;
        const Limbs& big = aFirst ? a0 : b0;
        const Limbs& small = aFirst ? b0 : a0;
        if (IsZero(small))
            return big;
        if (small.size() <= kWordDivisorLimbs) {
            const std::uint64_t d = ToU64(small);
            return FromU64(GcdU64(d, DivRemWord(big.data(), big.size(), d, nullptr)));
        }
    }
    Limbs a = a0, b = b0, na, nb; // na, nb: scratch for the next pair
    if (Compare(a, b) < 0)
        std::swap(a, b);
    for (;;) {
        if (IsZero(b))
            return a;
        if (a.size() <= 4)
            return FromU64(GcdU64(ToU64(a), ToU64(b)));
        if (b.size() <= kWordDivisorLimbs) {
            const std::uint64_t d = ToU64(b);
            return FromU64(GcdU64(d, DivRemWord(a.data(), a.size(), d, nullptr)));
        }

        std::int64_t x0 = 1, y0 = 0, x1 = 0, y1 = 1;
        if (b.size() + 1 >= a.size()) {
            std::int64_t ah = LeadingWindow(a, a.size()), bh = LeadingWindow(b, a.size());
            while (bh + x1 != 0 && bh + y1 != 0) {
                std::int64_t quot = (ah + x0) / (bh + x1);
                if (quot != (ah + y0) / (bh + y1))
                    break;
                const std::int64_t x2 = x0 - quot * x1, y2 = y0 - quot * y1;
                if (x2 > kCofactorLimit || x2 < -kCofactorLimit || y2 > kCofactorLimit ||
                    y2 < -kCofactorLimit)
                    break;
                x0 = std::exchange(x1, x2);
                y0 = std::exchange(y1, y2);
                ah = std::exchange(bh, ah - quot * bh);
            }
        }
        if (y0 == 0) {
            // No step was certain: one full division step.
            DivRemAbs(a, b, nullptr, &na);
            std::swap(a, b);
            std::swap(b, na);
        } else {
            LinearCombination(x0, a, y0, b, na);
            LinearCombination(x1, a, y1, b, nb);
            std::swap(a, na);
            std::swap(b, nb);
        }
    }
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
