// BigInt: a signed integer of unlimited size, written in base 10000.
//
// The value is a sign (+1 or -1) and a magnitude of `count` limbs, each
// 0..9999, the first limb the most significant. In normal form the first limb
// is 0 only when the number is zero; zero may carry either sign, and the sign
// of a zero is ignored by every operation, the zero test and the text form.
//
// Every operation takes its operands by reference and returns a new value;
// none changes its operands. Nothing here reports an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BigInt {
public:
    static constexpr std::uint32_t kBase = 10000;

    // Zero.
    BigInt() = default;

    // The value v, for any 64-bit v (one to five limbs).
    explicit BigInt(std::int64_t v);

    // Reads an optional '-' followed by decimal digits; leading zeros are
    // dropped ("0005" is 5, "-0" is zero). Reading stops at the first
    // character that is not a digit, so text outside that form still gives a
    // number: "" and "-" read as zero and "12x4" as 12.
    explicit BigInt(std::string_view text);

    // `n` zero limbs (at least one) with the given sign: a number that is not
    // in normal form until its limbs are filled in.
    static BigInt WithZeroLimbs(int sign, int n);

    // The number with the given base-10000 limbs, least significant first,
    // each 0..9999, and sign; high zero limbs are dropped and a zero gets
    // sign +1. For code that builds a value limb by limb.
    static BigInt FromLimbsLowFirst(int sign, std::vector<std::uint32_t> limbsLowFirst);

    // Decimal text; a '-' only for a nonzero negative value.
    std::string ToText() const;

    // The value accumulated limb by limb in extended precision; infinite when
    // it lies beyond the range of a long double.
    long double ToDouble() const;

    bool IsZero() const { return m_limbs.back() == 0 && m_limbs.size() == 1; }
    // True when the magnitude is 1 (either sign).
    bool IsOneMagnitude() const { return m_limbs.size() == 1 && m_limbs[0] == 1; }

    int Sign() const { return m_sign; }
    int Count() const { return static_cast<int>(m_limbs.size()); }
    // Limb i counted from the most significant end (i = 0 is the first limb).
    std::uint32_t Limb(int i) const { return m_limbs[m_limbs.size() - 1 - i]; }
    // All limbs, the most significant first.
    std::vector<std::uint32_t> Limbs() const;

    // Flips the sign in place.
    void Negate() { m_sign = -m_sign; }
    // Removes the first (most significant) limb; a one-limb number becomes zero.
    void DropLeadingLimb();

    // Value equality; zeros of either sign are equal.
    friend bool operator==(const BigInt& a, const BigInt& b);

    friend BigInt Add(const BigInt& a, const BigInt& b);
    friend BigInt Multiply(const BigInt& a, const BigInt& b);
    friend BigInt AddMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt DivideMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt RemainderOfMagnitudes(const BigInt& a, const BigInt& b);
    friend void DivideWithRemainder(const BigInt& a, const BigInt& b, BigInt& q, BigInt& r);
    friend BigInt Gcd(const BigInt& a, const BigInt& b);
    friend int CompareMagnitudes(const BigInt& a, const BigInt& b);

private:
    BigInt(int sign, std::vector<std::uint32_t> limbsLowFirst);

    int m_sign = 1;
    // Stored least significant first, which suits the carry loops; the
    // accessors above present them most significant first.
    std::vector<std::uint32_t> m_limbs{0};
};

// a + b, signed.
BigInt Add(const BigInt& a, const BigInt& b);
// a * b, signed; exact at every length.
BigInt Multiply(const BigInt& a, const BigInt& b);
// |a| + |b|, sign +1.
BigInt AddMagnitudes(const BigInt& a, const BigInt& b);
// |a| - |b|, sign +1, for |a| >= |b|. Given a smaller |a| it returns the
// distance |b| - |a| rather than a malformed number.
BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b);
// |a| div |b| (truncated), sign +1. A zero divisor gives zero.
BigInt DivideMagnitudes(const BigInt& a, const BigInt& b);
// x / d for a nonzero d known to divide x, with the sign of x * d.
BigInt DivideExactly(const BigInt& x, const BigInt& d);
// |a| mod |b|, sign +1. A zero divisor gives |a|, so that q*b + r = |a| holds.
BigInt RemainderOfMagnitudes(const BigInt& a, const BigInt& b);
// Both of the above in one pass.
void DivideWithRemainder(const BigInt& a, const BigInt& b, BigInt& q, BigInt& r);
// Greatest common divisor of |a| and |b|, sign +1; Gcd(a, 0) is |a|.
BigInt Gcd(const BigInt& a, const BigInt& b);
// -1, 0 or 1 as |a| is below, equal to or above |b|.
int CompareMagnitudes(const BigInt& a, const BigInt& b);
