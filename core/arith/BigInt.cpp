/*
 * Converts signed integers between text, machine integers, base-10000 limbs and the stored
 * base-10^9 words, and does arithmetic on them. The operations here settle signs, zero operands
 * and one-word shortcuts, and leave longer magnitudes to the kernels. Kernel results come back
 * through the private constructor, which trims them and normalises zero. The rest of the code
 * relies on m_words holding at least one word and no high zero word except in zero itself.
 */
#include "core/arith/BigInt.h"

#include "core/arith/BigIntKernels.h"
#include "core/arith/KernelPrimitives.h"

#include <algorithm>
#include <charconv>

namespace k = bigint_kernels;

namespace {

constexpr std::uint32_t kPow10[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kLimbDigits = 4; // decimal digits of one base-10000 limb

// Zero counts as one digit, and the bound on d stops the search at nine, the most a word holds.
int DigitsOf(std::uint32_t v) {
    int d = 1;
    while (d < k::kDigitsPerLimb && v >= kPow10[d])
        ++d;
    return d;
}

} // namespace

BigInt::BigInt(int sign, LimbVector wordsLowFirst)
    : m_sign(sign < 0 ? -1 : 1), m_words(std::move(wordsLowFirst)) {
    // Trimming comes first because IsZero recognises only a single 0 word.
    k::Trim(m_words);
    if (IsZero())
        m_sign = 1; // arithmetic gives zero with sign +1
}

BigInt::BigInt(std::int64_t v) : m_sign(v < 0 ? -1 : 1), m_words() {
    // The magnitude as unsigned, so that the most negative value is safe too.
    std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // The body runs at least once, so zero gets its one 0 word. A magnitude of 2^63 gives the
    // words 854775808, 223372036 and 9.
    do {
        m_words.push_back(static_cast<std::uint32_t>(m % kWordBase));
        m /= kWordBase;
    } while (m != 0);
}

BigInt::BigInt(std::string_view text) : m_words() {
    if (!text.empty() && text.front() == '-') {
        m_sign = -1;
        text.remove_prefix(1);
    }
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    text = text.substr(0, end);
    // Keeps the top word nonzero, but leaves one digit so that "000" still reads as 0.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);

    // Groups of nine digits counted from the right, the lowest group first.
    m_words.reserve(text.size() / k::kDigitsPerLimb + 1);
    // "12345678901" gives the word 345678901 first, then 12.
    for (std::size_t stop = text.size(); stop > 0;) {
        const std::size_t start = stop >= k::kDigitsPerLimb ? stop - k::kDigitsPerLimb : 0;
        std::uint32_t word = 0;
        for (std::size_t i = start; i < stop; ++i)
            word = word * 10 + static_cast<std::uint32_t>(text[i] - '0');
        m_words.push_back(word);
        stop = start;
    }
    // Without any digit the loop adds nothing, yet IsZero, Count and ToText need a word to look
    // at.
    if (m_words.empty())
        m_words.push_back(0);
}

// The magnitude stays a single 0 word; only m_viewCount makes Count report n limbs, and Limb
// returns 0 for each of them.
BigInt BigInt::WithZeroLimbs(int sign, int n) {
    BigInt r;
    r.m_sign = sign < 0 ? -1 : 1;
    r.m_viewCount = std::max(n, 1);
    return r;
}

BigInt BigInt::FromLimbsLowFirst(int sign, std::vector<std::uint32_t> limbsLowFirst) {
    // Limb j holds the decimal digits 4j .. 4j+3, which fall in word 4j div 9
    // or straddle it and the next; no two limbs share a digit, so there are
    // no carries.
    LimbVector words(limbsLowFirst.size() * kLimbDigits / k::kDigitsPerLimb + 2, 0);
    for (std::size_t j = 0; j < limbsLowFirst.size(); ++j) {
        const std::uint32_t limb = limbsLowFirst[j];
        const std::size_t digit = j * kLimbDigits, w = digit / k::kDigitsPerLimb;
        const int off = static_cast<int>(digit % k::kDigitsPerLimb);
        const int room = k::kDigitsPerLimb - off;
        if (room >= kLimbDigits) {
            words[w] += limb * kPow10[off];
        } else {
            // Limb 2 starts at digit 8, so room is 1: for 1234, the 4 becomes the top digit of
            // word 0 and 123 goes to the bottom of word 1.
            words[w] += limb % kPow10[room] * kPow10[off];
            words[w + 1] += limb / kPow10[room];
        }
    }
    return BigInt(sign, std::move(words));
}

BigInt BigInt::FromWordsLowFirst(int sign, std::span<const std::uint32_t> wordsLowFirst) {
    // An empty span would break the rule that at least one word is held.
    if (wordsLowFirst.empty())
        return BigInt();
    return BigInt(sign, LimbVector(wordsLowFirst.begin(), wordsLowFirst.end()));
}

std::string BigInt::ToText() const {
    std::string text;
    text.reserve(m_words.size() * k::kDigitsPerLimb + 1);
    if (m_sign < 0 && !IsZero())
        text.push_back('-');
    // The first word without leading zeros, every other one as nine digits.
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, m_words.back());
    text.append(buf, res.ptr);
    // Inner zeros must be written: the words 5 and 1, lowest first, print as "1000000005". Padding
    // limbs counted by m_viewCount do not appear in the text.
    for (std::size_t i = m_words.size() - 1; i-- > 0;) {
        std::uint32_t word = m_words[i];
        char group[k::kDigitsPerLimb];
        for (int d = k::kDigitsPerLimb - 1; d >= 0; --d) {
            group[d] = static_cast<char>('0' + word % 10);
            word /= 10;
        }
        text.append(group, k::kDigitsPerLimb);
    }
    return text;
}

// Rounds the digit count up to whole limbs: 12345678901 has 11 digits, so 3 limbs, unless
// m_viewCount asks for more.
int BigInt::Count() const {
    const int digits =
        static_cast<int>(m_words.size() - 1) * k::kDigitsPerLimb + DigitsOf(m_words.back());
    return std::max((digits + kLimbDigits - 1) / kLimbDigits, m_viewCount);
}

std::uint32_t BigInt::Limb(int i) const {
    // Limb j from the least significant end holds the digits 4j .. 4j+3.
    const auto j = static_cast<std::size_t>(Count() - 1 - i);
    const std::size_t digit = j * kLimbDigits, w = digit / k::kDigitsPerLimb;
    // Only a padding limb can start above the stored words, and it is zero.
    if (w >= m_words.size())
        return 0;
    const int off = static_cast<int>(digit % k::kDigitsPerLimb);
    const int room = k::kDigitsPerLimb - off;
    std::uint32_t v = m_words[w] / kPow10[off];
    if (room >= kLimbDigits)
        return v % BigInt::kBase;
    // The limb's upper digits lie in the next word. For 12345678901, limb 0 starts at digit 8:
    // 345678901 / 10^8 gives 3, and 12 % 1000 * 10 adds 120, making 123.
    if (w + 1 < m_words.size())
        v += m_words[w + 1] % kPow10[kLimbDigits - room] * kPow10[room];
    return v;
}

long double BigInt::ToDouble() const {
    // Limb by limb in base 10000, so that every rounding step is the one a
    // four-digit representation takes.
    long double s = 0;
    const int n = Count();
    for (int i = 0; i < n; ++i)
        s = s * kBase + Limb(i);
    return m_sign < 0 ? -s : s;
}

std::vector<std::uint32_t> BigInt::Limbs() const {
    const int n = Count();
    std::vector<std::uint32_t> limbs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        limbs[static_cast<std::size_t>(i)] = Limb(i);
    return limbs;
}

void BigInt::DropLeadingLimb() {
    const int c = Count();
    if (c == 1) {
        m_words = LimbVector{0};
        m_viewCount = 0;
        return;
    }
    // Keep the digits below the first limb's: 4(c - 1) of them.
    const std::size_t keep = static_cast<std::size_t>(c - 1) * kLimbDigits;
    const std::size_t w = keep / k::kDigitsPerLimb;
    const int off = static_cast<int>(keep % k::kDigitsPerLimb);
    // When the kept digits reach past the stored words, the dropped limb was padding and the value
    // stays as it is.
    if (w < m_words.size()) {
        // For 12345678901, 8 digits are kept: one word remains and is reduced modulo 10^8 to
        // 45678901. With off at 0, w is at least 1, so a word is always left.
        m_words.resize(off == 0 ? w : w + 1);
        if (off != 0)
            m_words[w] %= kPow10[off];
        k::Trim(m_words);
    }
    // Keeps zeros that now lead: 100000005 has limbs 1, 0, 5 and becomes 0, 5, still two limbs
    // although the value is 5.
    m_viewCount = c - 1;
}

// Reports the magnitude without its sign, and leaves the output untouched when it returns false.
bool BigInt::FitsWord(std::uint64_t* magnitude) const {
    if (m_words.size() > 2)
        return false;
    *magnitude =
        m_words.size() == 2 ? std::uint64_t(m_words[1]) * kWordBase + m_words[0] : m_words[0];
    return true;
}

bool operator==(const BigInt& a, const BigInt& b) {
    if (a.IsZero() || b.IsZero())
        return a.IsZero() && b.IsZero();
    // Normal form gives each magnitude exactly one list of words, so comparing the lists is
    // enough; m_viewCount plays no part.
    return a.m_sign == b.m_sign && a.m_words == b.m_words;
}

int CompareMagnitudes(const BigInt& a, const BigInt& b) {
    return k::Compare(a.m_words, b.m_words);
}

BigInt Add(const BigInt& a, const BigInt& b) {
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // Each term is below 10^9 in size, so the signed sum fits easily in 64 bits, and the
    // constructor splits any carry: 999999999 + 1 becomes the words 0 and 1.
    if (a.m_words.size() == 1 && b.m_words.size() == 1)
        return BigInt(std::int64_t(a.m_sign) * a.m_words[0] +
                      std::int64_t(b.m_sign) * b.m_words[0]);
    if (a.m_sign == b.m_sign)
        return BigInt(a.m_sign, k::AddAbs(a.m_words, b.m_words));
    int c = k::Compare(a.m_words, b.m_words);
    if (c == 0)
        return BigInt();
    // With opposite signs the smaller magnitude is taken from the larger, whose sign wins:
    // 5000000000 + (-7000000000) is -2000000000.
    const BigInt& larger = c > 0 ? a : b;
    const BigInt& smaller = c > 0 ? b : a;
    return BigInt(larger.m_sign, k::SubAbs(larger.m_words, smaller.m_words));
}

BigInt Multiply(const BigInt& a, const BigInt& b) {
    const int sign = a.m_sign * b.m_sign;
    if (a.m_words.size() == 1 && b.m_words.size() == 1) {
        // One product below 10^18: two words at most.
        const std::uint64_t p = std::uint64_t(a.m_words[0]) * b.m_words[0];
        LimbVector w{std::uint32_t(p % BigInt::kWordBase), std::uint32_t(p / BigInt::kWordBase)};
        return BigInt(sign, std::move(w));
    }
    // A factor of magnitude 1 only copies the other.
    if (a.IsOneMagnitude() || b.IsOneMagnitude()) {
        // The copy brings along the factor's own sign and padding, so both are set anew.
        BigInt r = a.IsOneMagnitude() ? b : a;
        r.m_viewCount = 0;
        r.m_sign = r.IsZero() ? 1 : sign;
        return r;
    }
    // A one-word factor: one pass of word products, without the column
    // sums the general product keeps.
    if (a.m_words.size() == 1 || b.m_words.size() == 1) {
        const BigInt& word = a.m_words.size() == 1 ? a : b;
        const BigInt& other = a.m_words.size() == 1 ? b : a;
        // A product with one word is at most one word longer; an unused top word is trimmed by the
        // constructor.
        LimbVector w(other.m_words.size() + 1);
        k::MulLimb(other.m_words.data(), other.m_words.size(), word.m_words[0], w.data());
        return BigInt(sign, std::move(w));
    }
    return BigInt(sign, k::MulAbs(a.m_words, b.m_words));
}

BigInt LinearCombination(const BigInt& x, std::int64_t m, const BigInt& y, std::int64_t n) {
    // The signs of m and n move into the operands' signs, so the kernel gets plain magnitudes and
    // a flag telling whether the terms oppose each other.
    const int xSign = m < 0 ? -x.m_sign : x.m_sign, ySign = n < 0 ? -y.m_sign : y.m_sign;
    const auto mm = std::uint64_t(m < 0 ? -m : m), nn = std::uint64_t(n < 0 ? -n : n);
    LimbVector w;
    const bool negative = k::CombineLimbs(x.m_words.data(), x.m_words.size(), mm, y.m_words.data(),
                                          y.m_words.size(), nn, xSign != ySign, w);
    // A negative result means the y term outweighed the x term. For 3 * 2 + 5 * (-4), 6 - 20 gives
    // magnitude 14 and flips xSign to -1.
    return BigInt(negative ? -xSign : xSign, std::move(w));
}

BigInt AddMagnitudes(const BigInt& a, const BigInt& b) {
    return BigInt(1, k::AddAbs(a.m_words, b.m_words));
}

BigInt SubtractMagnitudes(const BigInt& a, const BigInt& b) {
    if (k::Compare(a.m_words, b.m_words) < 0)
        return BigInt(1, k::SubAbs(b.m_words, a.m_words));
    return BigInt(1, k::SubAbs(a.m_words, b.m_words));
}

void DivideWithRemainder(const BigInt& a, const BigInt& b, BigInt& q, BigInt& r) {
    // Handled here because the kernel asserts a nonzero divisor; q * b + r = |a| still holds.
    if (b.IsZero()) {
        q = BigInt();
        r = BigInt(1, a.m_words);
        return;
    }
    LimbVector quot, rem;
    k::DivRemAbs(a.m_words, b.m_words, &quot, &rem);
    q = BigInt(1, std::move(quot));
    r = BigInt(1, std::move(rem));
}

BigInt DivideMagnitudes(const BigInt& a, const BigInt& b) {
    if (b.IsZero())
        return BigInt();
    LimbVector quot;
    // The null pointer tells the kernel that the remainder is not wanted.
    k::DivRemAbs(a.m_words, b.m_words, &quot, nullptr);
    return BigInt(1, std::move(quot));
}

BigInt RemainderOfMagnitudes(const BigInt& a, const BigInt& b) {
    if (b.IsZero())
        return BigInt(1, a.m_words);
    LimbVector rem;
    k::DivRemAbs(a.m_words, b.m_words, nullptr, &rem);
    return BigInt(1, std::move(rem));
}

BigInt Gcd(const BigInt& a, const BigInt& b) {
    return BigInt(1, k::GcdAbs(a.m_words, b.m_words));
}

BigInt DivideExactly(const BigInt& x, const BigInt& d) {
    const int sign = x.m_sign * d.m_sign;
    // Dividing by 1 or -1 needs only a copy with the new sign, no padding, and +1 for zero.
    if (d.IsOneMagnitude()) {
        BigInt r = x;
        r.m_viewCount = 0;
        r.m_sign = r.IsZero() ? 1 : sign;
        return r;
    }
    if (d.IsZero())
        return BigInt();
    LimbVector quot;
    // The remainder is not computed, so divisibility goes unchecked: 7 by 2 would give 3.
    k::DivRemAbs(x.m_words, d.m_words, &quot, nullptr);
    return BigInt(sign, std::move(quot));
}
