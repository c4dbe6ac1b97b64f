// BigInt: a signed integer of unlimited size.
//
// The value is a sign (+1 or -1) and a magnitude. Its digits are presented
// in base 10000: `count` limbs, each 0..9999, the first limb the most
// significant, and in normal form the first limb is 0 only when the number is
// zero. Zero may carry either sign, and the sign of a zero is ignored by
// every operation, the zero test and the text form.
//
// Inside, the magnitude is held in words of nine decimal digits (base 10^9,
// least significant first), a few of them inside the object itself; the
// base-10000 limbs are a view of the same digits, so the text, the floating
// value and every limb read are what four-digit limbs would give. The
// arithmetic works on the words (`Words`, `FromWordsLowFirst`).
//
// Every operation takes its operands by reference and returns a new value;
// none changes its operands. Nothing here reports an error.
#pragma once

#include "core/arith/LimbVector.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BigInt {
public:
    static constexpr std::uint32_t kBase = 10000;
    // The base of the words the magnitude is stored in.
    static constexpr std::uint32_t kWordBase = 1000000000;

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
    // The number with the given base-10^9 words, least significant first,
    // each below kWordBase, and sign; high zero words are dropped and a zero
    // gets sign +1.
    static BigInt FromWordsLowFirst(int sign, std::span<const std::uint32_t> wordsLowFirst);

    // Decimal text; a '-' only for a nonzero negative value.
    std::string ToText() const;

    // The value accumulated limb by limb in extended precision; infinite when
    // it lies beyond the range of a long double.
    long double ToDouble() const;

    bool IsZero() const { return m_words.size() == 1 && m_words[0] == 0; }
    // True when the magnitude is 1 (either sign).
    bool IsOneMagnitude() const { return m_words.size() == 1 && m_words[0] == 1; }

    int Sign() const { return m_sign; }
    int Count() const;
    // Limb i counted from the most significant end (i = 0 is the first limb).
    std::uint32_t Limb(int i) const;
    // All limbs, the most significant first.
    std::vector<std::uint32_t> Limbs() const;
    // The magnitude's base-10^9 words, least significant first, in normal
    // form (no high zero word except in zero itself, which is one 0 word).
    std::span<const std::uint32_t> Words() const { return {m_words.data(), m_words.size()}; }

    // Flips the sign in place.
    void Negate() { m_sign = -m_sign; }
    // Removes the first (most significant) limb; a one-limb number becomes zero.
    void DropLeadingLimb();
    // The magnitude as a 64-bit integer when it is below 10^18.
    bool FitsWord(std::uint64_t* magnitude) const;

    // Value equality; zeros of either sign are equal.
    friend bool operator==(const BigInt& a, const BigInt& b);

    friend BigInt Add(const BigInt& a, const BigInt& b);
    friend BigInt Multiply(const BigInt& a, const BigInt& b);
    friend BigInt LinearCombination(const BigInt& x, std::int64_t m, const BigInt& y,
                                    std::int64_t n);
    friend BigInt AddMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt DivideMagnitudes(const BigInt& a, const BigInt& b);
    friend BigInt DivideExactly(const BigInt& x, const BigInt& d);
    friend BigInt RemainderOfMagnitudes(const BigInt& a, const BigInt& b);
    friend void DivideWithRemainder(const BigInt& a, const BigInt& b, BigInt& q, BigInt& r);
    friend BigInt Gcd(const BigInt& a, const BigInt& b);
    friend int CompareMagnitudes(const BigInt& a, const BigInt& b);

private:
    BigInt(int sign, LimbVector wordsLowFirst);

    int m_sign = 1;
    // The base-10000 limb count when it exceeds the value's own: set only by
    // WithZeroLimbs and DropLeadingLimb, which may leave leading zero limbs.
    int m_viewCount = 0;
    LimbVector m_words{0};
};

// a + b, signed.
BigInt Add(const BigInt& a, const BigInt& b);
// a * b, signed; exact at every length.
BigInt Multiply(const BigInt& a, const BigInt& b);
// x * m + y * n, signed, for |m| and |n| below kWordBase: one pass over x
// and y instead of two products and a sum.
BigInt LinearCombination(const BigInt& x, std::int64_t m, const BigInt& y, std::int64_t n);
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
