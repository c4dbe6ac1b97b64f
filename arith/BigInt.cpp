/*
 * Wraps the magnitude kernels in a signed value: the sign is worked out here and the limb
 * arithmetic is left to the kernels. Kernel results pass through the private sign-and-limbs
 * constructor, which restores normal form and gives zero the sign +1. The kernels compare lengths
 * before limbs, so a number built by WithZeroLimbs must be in normal form before it is used as an
 * operand.
 */
#include "arith/BigInt.h"

#include "arith/BigIntKernels.h"

#include <algorithm>

namespace k = bigint_kernels;

BigInt::BigInt(int sign, std::vector<std::uint32_t> limbsLowFirst)
    : m_sign(sign < 0 ? -1 : 1), m_limbs(std::move(limbsLowFirst)) {
    // Trimming comes first because IsZero recognises only a single 0 limb, not a longer run of
    // zeros.
    k::Trim(m_limbs);
    if (IsZero())
        m_sign = 1; // arithmetic gives zero with sign +1
}

BigInt::BigInt(std::int64_t v) : m_sign(v < 0 ? -1 : 1), m_limbs() {
    // The magnitude as unsigned, so that the most negative value is safe too.
    std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // The body runs at least once, so 0 still gets its one limb; 123456789 gives 6789, 2345, 1.
    do {
        m_limbs.push_back(static_cast<std::uint32_t>(m % kBase));
        m /= kBase;
    } while (m != 0);
}

BigInt::BigInt(std::string_view text) : m_limbs() {
    if (!text.empty() && text.front() == '-') {
        m_sign = -1;
        text.remove_prefix(1);
    }
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    text = text.substr(0, end);
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);

    // Groups of four digits counted from the right, the lowest group first.
    m_limbs.reserve(text.size() / 4 + 1);
    // "1234567" gives 4567 and then 123; only the last group taken can be shorter than four
    // digits.
    for (std::size_t stop = text.size(); stop > 0;) {
        std::size_t start = stop >= 4 ? stop - 4 : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < stop; ++i)
            limb = limb * 10 + static_cast<std::uint32_t>(text[i] - '0');
        m_limbs.push_back(limb);
        stop = start;
    }
    // With no digits the loop adds nothing, yet IsZero and ToText read the last limb, so one must
    // exist.
    if (m_limbs.empty())
        m_limbs.push_back(0);
}

BigInt BigInt::WithZeroLimbs(int sign, int n) {
    BigInt r;
    r.m_sign = sign < 0 ? -1 : 1;
    r.m_limbs.assign(static_cast<std::size_t>(std::max(n, 1)), 0);
    return r;
}

BigInt BigInt::FromLimbsLowFirst(int sign, std::vector<std::uint32_t> limbsLowFirst) {
    return BigInt(sign, std::move(limbsLowFirst));
}

std::string BigInt::ToText() const {
    std::string text;
    text.reserve(m_limbs.size() * 4 + 1);
    if (m_sign < 0 && !IsZero())
        text.push_back('-');
    // The first limb without leading zeros, every other one as four digits.
    text += std::to_string(m_limbs.back());
    // The padding keeps inner zeros: limbs 7 and 5, lowest first, print as "5" and then "0007",
    // giving 50007.
    for (std::size_t i = m_limbs.size() - 1; i-- > 0;) {
        std::uint32_t limb = m_limbs[i];
        char group[4];
        for (int d = 3; d >= 0; --d) {
            group[d] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        }
        text.append(group, 4);
    }
    return text;
}

long double BigInt::ToDouble() const {
    long double s = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        s = s * kBase + m_limbs[i];
    return m_sign < 0 ? -s : s;
}

std::vector<std::uint32_t> BigInt::Limbs() const {
    return std::vector<std::uint32_t>(m_limbs.rbegin(), m_limbs.rend());
}

// Nothing is trimmed here: 100000005 has the limbs 1, 0, 5 from the top, and dropping the 1 leaves
// 0, 5, which is not in normal form.
void BigInt::DropLeadingLimb() {
    m_limbs.pop_back();
    if (m_limbs.empty())
        m_limbs.push_back(0);
}

bool operator==(const BigInt& a, const BigInt& b) {
    // Zeros are settled before signs are compared, since parsing "-0" leaves a zero with sign -1.
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && b.IsZero();
    return a.m_sign == b.m_sign && a.m_limbs == b.m_limbs;
}

int CompareMagnitudes(const BigInt& a, const BigInt& b) {
    return k::Compare(a.m_limbs, b.m_limbs);
}

BigInt Add(const BigInt& a, const BigInt& b) {
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    if (a.m_sign == b.m_sign)
        return BigInt(a.m_sign, k::AddAbs(a.m_limbs, b.m_limbs));
    int c = k::Compare(a.m_limbs, b.m_limbs);
    if (c == 0)
        return BigInt();
    // Signs differ here, so the larger magnitude gives the sign: 3 + (-10) subtracts 3 from 10 and
    // returns -7.
    const BigInt& larger = c > 0 ? a : b;
    const BigInt& smaller = c > 0 ? b : a;
    return BigInt(larger.m_sign, k::SubAbs(larger.m_limbs, smaller.m_limbs));
}

BigInt Multiply(const BigInt& a, const BigInt& b) {
    // A factor of magnitude 1 only copies the other.
    if (a.IsOneMagnitude() || b.IsOneMagnitude()) {
        BigInt r = a.IsOneMagnitude() ? b : a;
        // This path skips the normalising constructor, so a zero copied from 0 * -1 must be given
        // its +1 here.
        r.m_sign = r.IsZero() ? 1 : a.m_sign * b.m_sign;
        return r;
    }
    return BigInt(a.m_sign * b.m_sign, k::MulAbs(a.m_limbs, b.m_limbs));
}

BigInt AddMagnitudes(const BigInt& a, const BigInt& b) {
    return BigInt(1, k::AddAbs(a.m_limbs, b.m_limbs));
}

BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b) {
    if (k::Compare(a.m_limbs, b.m_limbs) < 0)
        return BigInt(1, k::SubAbs(b.m_limbs, a.m_limbs));
    return BigInt(1, k::SubAbs(a.m_limbs, b.m_limbs));
}

void DivideWithRemainder(const BigInt& a, const BigInt& b, BigInt& q, BigInt& r) {
    // The division kernel requires a nonzero divisor, so this case is answered before the call.
    if (b.IsZero()) {
        q = BigInt();
        r = BigInt(1, a.m_limbs);
        return;
    }
    std::vector<std::uint32_t> quot, rem;
    k::DivRemAbs(a.m_limbs, b.m_limbs, &quot, &rem);
    q = BigInt(1, std::move(quot));
    r = BigInt(1, std::move(rem));
}

BigInt DivideMagnitudes(const BigInt& a, const BigInt& b) {
    if (b.IsZero())
        return BigInt();
    std::vector<std::uint32_t> quot;
    k::DivRemAbs(a.m_limbs, b.m_limbs, &quot, nullptr);
    return BigInt(1, std::move(quot));
}

BigInt RemainderOfMagnitudes(const BigInt& a, const BigInt& b) {
    if (b.IsZero())
        return BigInt(1, a.m_limbs);
    std::vector<std::uint32_t> rem;
    k::DivRemAbs(a.m_limbs, b.m_limbs, nullptr, &rem);
    return BigInt(1, std::move(rem));
}

BigInt Gcd(const BigInt& a, const BigInt& b) {
    return BigInt(1, k::GcdAbs(a.m_limbs, b.m_limbs));
}

BigInt DivideExactly(const BigInt& x, const BigInt& d) {
    if (d.IsOneMagnitude() && d.Sign() > 0)
        return x;
    BigInt q = DivideMagnitudes(x, d);
    // The quotient of magnitudes comes back with sign +1, so -12 / 4 yields 3 and is then negated;
    // a zero quotient keeps +1.
    if (!q.IsZero() && (x.Sign() < 0) != (d.Sign() < 0))
        q.Negate();
    return q;
}
