// Fraction: an exact rational number, numerator and denominator BigInt.
//
// Every Fraction is in lowest terms with a positive denominator, so equal
// values have equal texts; zero is 0/1. Arithmetic never fails and never
// changes its operands: a zero denominator (given to the reducing
// construction or produced by Divide) is replaced by 1.
#pragma once

#include "core/arith/BigInt.h"

#include <string>
#include <utility>

class Fraction {
public:
    // 0/1.
    Fraction() : m_num(), m_den(1) {}
    // v/1.
    explicit Fraction(std::int64_t v) : m_num(v), m_den(1) {}
    // The value n/d in lowest terms with a positive denominator; d = 0 is read
    // as d = 1.
    Fraction(BigInt n, BigInt d);
    // n/d for a caller that has already divided out the common factor and
    // made d positive: no gcd is sought. A matrix product that reduces its
    // entries in machine words uses it.
    static Fraction FromLowestTerms(BigInt n, BigInt d) {
        return Fraction(std::move(n), std::move(d), AlreadyReduced{});
    }

    const BigInt& Num() const { return m_num; }
    const BigInt& Den() const { return m_den; }

    bool IsZero() const { return m_num.IsZero(); }
    bool IsOne() const {
        return m_num.Sign() > 0 && m_num.IsOneMagnitude() && m_den.IsOneMagnitude();
    }

    std::string NumeratorText() const { return m_num.ToText(); }
    std::string DenominatorText() const { return m_den.ToText(); }
    // "n" when the denominator is 1, otherwise "n/d".
    std::string ToText() const;

    // The nearest double to num/den, as far as double precision allows. The
    // quotient is formed from the leading digits of both, so a value within
    // the range of a double stays finite however long its numerator and
    // denominator are; beyond that range it is infinite or zero.
    double ToDouble() const;

    friend bool operator==(const Fraction& a, const Fraction& b) {
        return a.m_num == b.m_num && a.m_den == b.m_den;
    }

    // -v.
    Fraction Negated() const;

    friend Fraction Add(const Fraction& a, const Fraction& b);
    friend Fraction AddByDenominatorGcd(const Fraction& a, const Fraction& b);
    friend Fraction Subtract(const Fraction& a, const Fraction& b);
    friend Fraction Multiply(const Fraction& a, const Fraction& b);
    friend Fraction Divide(const Fraction& a, const Fraction& b);

private:
    struct AlreadyReduced {};
    // For results already known to be in lowest terms with den > 0.
    Fraction(BigInt n, BigInt d, AlreadyReduced) : m_num(std::move(n)), m_den(std::move(d)) {
        if (m_num.IsZero() && m_num.Sign() < 0)
            m_num.Negate();
    }

    BigInt m_num;
    BigInt m_den;
};

Fraction Add(const Fraction& a, const Fraction& b);
// a + b by the gcd of the two denominators, whatever their lengths: the
// method Add uses unless one operand's numerator and denominator are single
// words, and the reference its shortcut for those is tested against.
Fraction AddByDenominatorGcd(const Fraction& a, const Fraction& b);
Fraction Subtract(const Fraction& a, const Fraction& b);
Fraction Multiply(const Fraction& a, const Fraction& b);
// a / b. Dividing by zero gives the integer a_num * b_den, that is a's
// numerator (3/4 divided by 0 is 3).
Fraction Divide(const Fraction& a, const Fraction& b);
