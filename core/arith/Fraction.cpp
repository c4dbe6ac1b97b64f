#include "core/arith/Fraction.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

Fraction Add(const Fraction& a, const Fraction& b) {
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
