// The gcd of long magnitudes in binary: both numbers are read into 64-bit
// words, Lehmer's algorithm runs there, and the answer is written back in
// nine-digit limbs. In binary the cofactors' combinations need no division
// by the base, which is where the decimal limbs spend most of their time.
#include "core/arith/KernelPrimitives.h"

#include <bit>
#include <cassert>
#include <utility>
#include <vector>

namespace bigint_kernels {

namespace {

__extension__ using I128 = __int128;
using Word = std::uint64_t;
using Words = std::vector<Word>;

constexpr Word kChunk = Word(kBase) * kBase; // two limbs: 10^18

void TrimWords(Words& x) {
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

// The magnitude of nine-digit limbs in 64-bit words, least significant
// first: Horner's rule, two limbs (a factor 10^18) per step. Zero is empty.
void ToWords(const Limbs& d, Words& x) {
    x.clear();
    x.reserve(d.size() / 2 + 2);
    std::size_t i = d.size();
    auto step = [&x](Word chunk) {
        U128 carry = chunk;
        for (Word& w : x) {
            const U128 t = U128(w) * kChunk + carry;
            w = Word(t);
            carry = t >> 64;
        }
        if (carry != 0)
            x.push_back(Word(carry));
    };
    if (i % 2 == 1)
        step(d[--i]);
    while (i > 0) {
        step(Word(d[i - 1]) * kBase + d[i - 2]);
        i -= 2;
    }
    TrimWords(x);
}

// Words back to limbs, by repeated division by 10^18; x is used up.
Limbs FromWords(Words& x) {
    Limbs out;
    TrimWords(x);
    while (!x.empty()) {
        Word rem = 0;
        for (std::size_t i = x.size(); i-- > 0;)
            x[i] = Div128(rem, x[i], kChunk, &rem);
        out.push_back(Limb(rem % kBase));
        out.push_back(Limb(rem / kBase));
        TrimWords(x);
    }
    if (out.empty())
        out.push_back(0);
    Trim(out);
    return out;
}

std::size_t BitLength(const Words& x) {
    return x.empty() ? 0 : 64 * x.size() - std::size_t(std::countl_zero(x.back()));
}

// The `count` bits of x from bit `from` upwards (count <= 63).
Word BitsAt(const Words& x, std::size_t from, int count) {
    const std::size_t w = from / 64;
    const int s = int(from % 64);
    Word v = w < x.size() ? x[w] >> s : 0;
    if (s != 0 && w + 1 < x.size())
        v |= x[w + 1] << (64 - s);
    return v & ((Word(1) << count) - 1);
}

// outA = x0*a + y0*b and outB = x1*a + y1*b, where after a Lehmer pass the
// signs alternate: x0 >= 0 >= y0 and x1 <= 0 <= y1 (kXFirst), or the other
// way round, and both results are known not to be negative. The cofactors
// come as magnitudes; each product is below 2^96, so the sums and carries
// stay within 128 bits. b has no more words than a.
template <bool kXFirst>
void CombineLoop(Word ux0, Word uy0, Word ux1, Word uy1, const Words& a, const Words& b,
                 Words& outA, Words& outB) {
    const std::size_t n = a.size(), nb = b.size();
    Word* oa = outA.data();
    Word* ob = outB.data();
    I128 carryA = 0, carryB = 0;
    auto step = [&](std::size_t i, Word ai, Word bi) {
        const I128 pa0 = I128(U128(ux0) * ai), pb0 = I128(U128(uy0) * bi);
        const I128 pa1 = I128(U128(ux1) * ai), pb1 = I128(U128(uy1) * bi);
        const I128 ta = (kXFirst ? pa0 - pb0 : pb0 - pa0) + carryA;
        const I128 tb = (kXFirst ? pb1 - pa1 : pa1 - pb1) + carryB;
        oa[i] = Word(ta);
        ob[i] = Word(tb);
        carryA = ta >> 64;
        carryB = tb >> 64;
    };
    for (std::size_t i = 0; i < nb; ++i)
        step(i, a[i], b[i]);
    for (std::size_t i = nb; i < n; ++i)
        step(i, a[i], 0);
    assert(carryA == 0 && carryB == 0);
}

void Combine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Words& a,
             const Words& b, Words& outA, Words& outB) {
    outA.resize(a.size());
    outB.resize(a.size());
    auto magnitude = [](std::int64_t v) { return Word(v < 0 ? -v : v); };
    const Word ux0 = magnitude(x0), uy0 = magnitude(y0), ux1 = magnitude(x1), uy1 = magnitude(y1);
    if (x0 >= 0 && y0 <= 0 && x1 <= 0 && y1 >= 0)
        CombineLoop<true>(ux0, uy0, ux1, uy1, a, b, outA, outB);
    else
        CombineLoop<false>(ux0, uy0, ux1, uy1, a, b, outA, outB);
    TrimWords(outA);
    TrimWords(outB);
}

// a -= q * b * 2^shift for a q that keeps a not negative.
void SubtractShifted(Words& a, const Words& b, Word q, std::size_t shift) {
    const std::size_t ws = shift / 64;
    const int bs = int(shift % 64);
    auto shiftedWord = [&](std::size_t j) -> Word {
        if (j < ws)
            return 0;
        const std::size_t i = j - ws;
        Word v = i < b.size() ? b[i] << bs : 0;
        if (bs != 0 && i >= 1 && i - 1 < b.size())
            v |= b[i - 1] >> (64 - bs);
        return v;
    };
    U128 carry = 0;
    Word borrow = 0;
    for (std::size_t j = ws; j < a.size(); ++j) {
        const U128 p = U128(q) * shiftedWord(j) + carry;
        carry = p >> 64;
        const Word low = Word(p), aj = a[j];
        const Word d = aj - low;
        const Word out = d - borrow;
        borrow = Word(aj < low) | Word(d < borrow);
        a[j] = out;
    }
    assert(carry == 0 && borrow == 0);
    TrimWords(a);
}

// One step when no quotient of Lehmer's window is certain (a >= b > 0): a
// multiple q * 2^k of b that does not exceed a, from a's leading 62 bits and
// b's leading 31, is taken off; it removes about 30 bits of a, or b once.
void ReduceByLeadingBits(Words& a, const Words& b) {
    const std::size_t la = BitLength(a), lb = BitLength(b);
    const std::size_t shb = lb > 31 ? lb - 31 : 0;
    std::size_t sh = la > 62 ? la - 62 : 0;
    if (sh < shb)
        sh = shb;
    const Word bLead = BitsAt(b, shb, 31);
    const Word aLead = BitsAt(a, sh, 62);
    Word q = aLead / (bLead + 1);
    std::size_t shift = sh - shb;
    if (q == 0) {
        q = 1;
        shift = 0;
    }
    SubtractShifted(a, b, q, shift);
}

Word GcdWord(Word a, Word b) {
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// The leading 62 bits of a number of n words whose first word has lz
// leading zeros, aligned to n words: the top 64 bits shifted down by two.
std::int64_t Window(const Words& v, std::size_t n, int lz) {
    auto at = [&](std::size_t i) -> Word { return i < v.size() ? v[i] : 0; };
    Word top = at(n - 1) << lz;
    if (lz != 0)
        top |= at(n - 2) >> (64 - lz);
    return std::int64_t(top >> 2);
}

// num div den for num >= 0 and den > 0. Most quotients in Euclid's algorithm are
// small, and a few subtractions are cheaper than a division.
inline std::int64_t Quotient(std::int64_t num, std::int64_t den) {
    if ((num >> 2) >= den)
        return num / den;
    std::int64_t q = 0;
    while (num >= den) {
        num -= den;
        ++q;
    }
    return q;
}

// Half the window's bits: the largest cofactor one pass collects.
constexpr std::int64_t kCofactorLimit = std::int64_t(1) << 31;

} // namespace

Limbs GcdBinary(const Limbs& a0, const Limbs& b0) {
    // Scratch kept from one call to the next on each thread.
    thread_local Words a, b, na, nb;
    ToWords(a0, a);
    ToWords(b0, b);
    if (CompareArrays(a, b) < 0)
        std::swap(a, b);
    for (;;) {
        if (b.empty())
            return FromWords(a);
        if (a.size() == 1) {
            a[0] = GcdWord(a[0], b[0]);
            return FromWords(a);
        }

        std::int64_t x0 = 1, y0 = 0, x1 = 0, y1 = 1;
        const std::size_t n = a.size();
        if (b.size() + 1 >= n) {
            const int lz = std::countl_zero(a[n - 1]);
            std::int64_t ah = Window(a, n, lz), bh = Window(b, n, lz);
            // Stopping early is always safe: the steps collected so far hold.
            while (bh + x1 > 0 && bh + y1 > 0 && ah + x0 >= 0) {
                const std::int64_t quot = Quotient(ah + x0, bh + x1);
                // The same quotient for the other bound, checked by products.
                const std::int64_t num = ah + y0, den = bh + y1;
                const I128 low = I128(den) * quot;
                if (quot == 0 || low > num || low + den <= num)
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
            ReduceByLeadingBits(a, b);
            if (CompareArrays(a, b) < 0)
                std::swap(a, b);
        } else {
            Combine(x0, y0, x1, y1, a, b, na, nb);
            std::swap(a, na);
            std::swap(b, nb);
        }
    }
}

} // namespace bigint_kernels
