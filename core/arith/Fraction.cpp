#include "core/arith/Fraction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

Fraction::Fraction(BigInt n, BigInt d) : m_num(std::move(n)), m_den(std::move(d)) {
    if (m_den.IsZero())
        m_den = BigInt(1);
    if (m_den.Sign() < 0) {
        m_num.Negate();
        m_den.Negate();
    }
    if (m_num.IsZero()) {
        *this = Fraction();
        return;
    }
    BigInt g = Gcd(m_num, m_den);
    m_num = DivideExactly(m_num, g);
    m_den = DivideExactly(m_den, g);
}

std::string Fraction::ToText() const {
    if (m_den.IsOneMagnitude())
        return NumeratorText();
    return NumeratorText() + "/" + DenominatorText();
}

Fraction Fraction::Negated() const {
    BigInt n = m_num;
    n.Negate();
    return Fraction(std::move(n), m_den, AlreadyReduced{});
}

double Fraction::ToDouble() const {
    if (IsZero())
        return 0.0;
    // Each side as m * 10000^e with m taken from its six leading limbs: more
    // digits than a long double holds, so the quotient is as precise as
    // dividing the whole numbers, and it cannot overflow on the way.
    auto lead = [](const BigInt& v, int& exponent) {
        const int n = v.Count(), used = std::min(n, 6);
        long double m = 0;
        for (int i = 0; i < used; ++i)
            m = m * BigInt::kBase + v.Limb(i);
        exponent = n - used;
        return m;
    };
    int en = 0, ed = 0;
    const long double mn = lead(m_num, en), md = lead(m_den, ed);
    const int e = en - ed;
    const double sign = m_num.Sign() < 0 ? -1.0 : 1.0;
    // mn / md lies within 10^-24 .. 10^24; beyond 10000^±200 the result is
    // far outside the range of a double.
    if (e > 200)
        return sign * std::numeric_limits<double>::infinity();
    if (e < -200)
        return sign * 0.0;
    return sign *
           static_cast<double>(mn / md * std::pow(static_cast<long double>(BigInt::kBase), e));
}

namespace {

bool IsOneWord(const BigInt& v) {
    return v.Words().size() == 1;
}

// x + y for a y whose numerator and denominator k are single words, k > 1,
// and an x whose denominator b is above 1. With g = gcd(b, k), b = g b' and
// k = g k', the sum is t / (b k') for t = a k' + c b', and its only common
// factor g2 = gcd(t, g) lies in g. So one division of b by k gives b mod k,
// hence g, and b' as well in the usual case g = k; one pass forms t; one
// remainder of t by the word g gives g2; and when g2 = 1 and g = k the
// denominator is b itself. Summing 1/k into a long sum, k mostly divides b,
// and b is read twice and the numerator once.
Fraction AddWordFraction(const Fraction& x, const Fraction& y) {
    const BigInt& a = x.Num();
    const BigInt& b = x.Den();
    const std::uint64_t k = y.Den().Words()[0];
    const std::int64_t c = y.Num().Sign() * std::int64_t(y.Num().Words()[0]);
    BigInt q, r;
    DivideWithRemainder(b, y.Den(), q, r);
    const std::uint64_t g = std::gcd(k, std::uint64_t(r.Words()[0]));
    BigInt divided;
    const BigInt* bPrime = &b;
    if (g == k) {
        bPrime = &q;
    } else if (g != 1) {
        divided = DivideExactly(b, BigInt(std::int64_t(g)));
        bPrime = &divided;
    }
    BigInt t = LinearCombination(a, std::int64_t(k / g), *bPrime, c);
    if (t.IsZero())
        return Fraction();
    std::uint64_t g2 = 1;
    if (g != 1) {
        const BigInt tModG = RemainderOfMagnitudes(t, BigInt(std::int64_t(g)));
        g2 = std::gcd(g, std::uint64_t(tModG.Words()[0]));
    }
    // The denominator b' (k / g2); b itself when that is b' k.
    const std::uint64_t m = k / g2;
    BigInt den = m == 1                   ? *bPrime
                 : bPrime == &q && m == k ? b
                                          : Multiply(*bPrime, BigInt(std::int64_t(m)));
    if (g2 != 1)
        t = DivideExactly(t, BigInt(std::int64_t(g2)));
    return Fraction::FromLowestTerms(std::move(t), std::move(den));
}

} // namespace

Fraction Add(const Fraction& a, const Fraction& b) {
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    if (!a.m_den.IsOneMagnitude() && !b.m_den.IsOneMagnitude()) {
        if (IsOneWord(b.m_den) && IsOneWord(b.m_num))
            return AddWordFraction(a, b);
        if (IsOneWord(a.m_den) && IsOneWord(a.m_num))
            return AddWordFraction(b, a);
    }
    return AddByDenominatorGcd(a, b);
}

Fraction AddByDenominatorGcd(const Fraction& a, const Fraction& b) {
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // An integer operand n: n + p/q = (n*q + p)/q, already in lowest terms
    // because any common factor of n*q + p and q would divide p.
    if (a.m_den.IsOneMagnitude() || b.m_den.IsOneMagnitude()) {
        const Fraction& whole = a.m_den.IsOneMagnitude() ? a : b;
        const Fraction& other = a.m_den.IsOneMagnitude() ? b : a;
        if (other.m_den.IsOneMagnitude())
            return Fraction(Add(whole.m_num, other.m_num), BigInt(1), Fraction::AlreadyReduced{});
        return Fraction(Add(Multiply(whole.m_num, other.m_den), other.m_num), other.m_den,
                        Fraction::AlreadyReduced{});
    }
    // With g = gcd(a_den, b_den), the sum's only common factors lie in g, so
    // the reduction works on t and g rather than on the full cross products.
    const BigInt g = Gcd(a.m_den, b.m_den);
    if (g.IsOneMagnitude()) {
        BigInt n = Add(Multiply(a.m_num, b.m_den), Multiply(b.m_num, a.m_den));
        return Fraction(std::move(n), Multiply(a.m_den, b.m_den), Fraction::AlreadyReduced{});
    }
    const BigInt ad = DivideExactly(a.m_den, g), bd = DivideExactly(b.m_den, g);
    BigInt t = Add(Multiply(a.m_num, bd), Multiply(b.m_num, ad));
    if (t.IsZero())
        return Fraction();
    const BigInt g2 = Gcd(t, g);
    return Fraction(DivideExactly(t, g2), Multiply(ad, DivideExactly(b.m_den, g2)),
                    Fraction::AlreadyReduced{});
}

Fraction Subtract(const Fraction& a, const Fraction& b) {
    return Add(a, b.Negated());
}

Fraction Multiply(const Fraction& a, const Fraction& b) {
    if (a.IsZero() || b.IsZero())
        return Fraction();
    if (a.m_den.IsOneMagnitude() || b.m_den.IsOneMagnitude()) {
        const Fraction& whole = a.m_den.IsOneMagnitude() ? a : b;
        const Fraction& other = a.m_den.IsOneMagnitude() ? b : a;
        if (other.m_den.IsOneMagnitude())
            return Fraction(Multiply(whole.m_num, other.m_num), BigInt(1),
                            Fraction::AlreadyReduced{});
        // n * p/q with p/q in lowest terms: only n and q can share a factor.
        const BigInt g = Gcd(whole.m_num, other.m_den);
        return Fraction(Multiply(DivideExactly(whole.m_num, g), other.m_num),
                        DivideExactly(other.m_den, g), Fraction::AlreadyReduced{});
    }
    // Cancelling across before multiplying leaves the product in lowest terms.
    const BigInt g1 = Gcd(a.m_num, b.m_den), g2 = Gcd(b.m_num, a.m_den);
    return Fraction(Multiply(DivideExactly(a.m_num, g1), DivideExactly(b.m_num, g2)),
                    Multiply(DivideExactly(a.m_den, g2), DivideExactly(b.m_den, g1)),
                    Fraction::AlreadyReduced{});
}

Fraction Divide(const Fraction& a, const Fraction& b) {
    if (b.IsZero())
        return Fraction(a.m_num, BigInt(1), Fraction::AlreadyReduced{});
    BigInt n = b.m_den, d = b.m_num;
    if (d.Sign() < 0) {
        n.Negate();
        d.Negate();
    }
    return Multiply(a, Fraction(std::move(n), std::move(d), Fraction::AlreadyReduced{}));
}
