// The gcd of long magnitudes in binary: both numbers are read into 64-bit
// words, Lehmer's algorithm runs there, and the answer is written back in
// nine-digit limbs. In binary the cofactors' combinations need no division
// by the base, which is where the decimal limbs spend most of their time.
#include "core/arith/BinaryWords.h"
#include "core/arith/KernelPrimitives.h"
#include "core/arith/RadixConversion.h"

#include <bit>
#include <cassert>
#include <type_traits>
#include <utility>

namespace bigint_kernels {

namespace {

__extension__ using I128 = __int128;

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

// The cofactors of a Lehmer pass, as magnitudes: the remainders it reached
// are A' = ±(x0 a - y0 b) and B' = ∓(x1 a - y1 b), the signs alternating
// from one remainder to the next. `odd` says A' = x0 a - y0 b (and so
// B' = y1 b - x1 a); otherwise A' = y0 b - x0 a and B' = x1 a - y1 b.
struct Cofactors {
    Word x0 = 1, y0 = 0, x1 = 0, y1 = 1;
    bool odd = true;
    bool Moved() const { return y0 != 0; }
};

// outA = A' and outB = B' of the cofactors c. Each product is below 2^126,
// so the differences and carries stay within 128 bits. b has no more words
// than a.
template <bool kOdd>
void CombineLoop(const Cofactors& c, const Words& a, const Words& b, Words& outA, Words& outB) {
    const std::size_t n = a.size(), nb = b.size();
    Word* oa = outA.data();
    Word* ob = outB.data();
    I128 carryA = 0, carryB = 0;
    auto step = [&](std::size_t i, Word ai, Word bi) {
        const I128 pa0 = I128(U128(c.x0) * ai), pb0 = I128(U128(c.y0) * bi);
        const I128 pa1 = I128(U128(c.x1) * ai), pb1 = I128(U128(c.y1) * bi);
        const I128 ta = (kOdd ? pa0 - pb0 : pb0 - pa0) + carryA;
        const I128 tb = (kOdd ? pb1 - pa1 : pa1 - pb1) + carryB;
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

void Combine(const Cofactors& c, const Words& a, const Words& b, Words& outA, Words& outB) {
    outA.resize(a.size());
    outB.resize(a.size());
    if (c.odd)
        CombineLoop<true>(c, a, b, outA, outB);
    else
        CombineLoop<false>(c, a, b, outA, outB);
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

// Stein's binary gcd of two words: shifts and subtractions, no division.
Word GcdWord(Word a, Word b) {
    if (a == 0 || b == 0)
        return a | b;
    const int common = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    do {
        b >>= std::countr_zero(b);
        if (a > b)
            std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << common;
}

// The leading bits of v, as many as W holds, cut where the first word of a
// number of n words with lz leading zeros begins; for a double word, the
// whole value when n is 2.
template <class W> W Window(const Words& v, std::size_t n, int lz) {
    auto at = [&](std::size_t i) -> Word { return i < v.size() ? v[i] : 0; };
    if constexpr (sizeof(W) == sizeof(Word)) {
        return lz == 0 ? at(n - 1) : (at(n - 1) << lz) | (at(n - 2) >> (64 - lz));
    } else {
        const U128 top = (U128(at(n - 1)) << 64) | at(n - 2);
        if (lz == 0 || n == 2)
            return top;
        return (top << lz) | (at(n - 3) >> (64 - lz));
    }
}

// num div den for den > 0. Most quotients in Euclid's algorithm are small,
// and a few subtractions are cheaper than a division.
template <class W> W Quotient(W num, W den) {
    if ((num >> 3) >= den) {
        if constexpr (sizeof(W) > sizeof(Word)) {
            if ((num >> 64) == 0)
                return Word(num) / Word(den);
        }
        return num / den;
    }
    W q = 0;
    while (num >= den) {
        num -= den;
        ++q;
    }
    return q;
}

// The largest cofactor one pass collects: every product in CombineLoop
// stays below 2^126.
constexpr Word kCofactorLimit = Word(1) << 62;

// Lehmer's pass on the leading bits ah of a and bh of b (cut at the same
// bit, held in W: one or two words): Euclid's steps on the window, each kept
// only when it is certainly a step of the whole numbers as well. With
// a = ah 2^s + α and b = bh 2^s + β (0 <= α, β < 2^s), a remainder r of the
// window stands for the true remainder r 2^s + e, where e lies strictly
// between -N 2^s and P 2^s for N and P the magnitudes of its negative and
// positive cofactor. A quotient q of r0 by r1 is the true one when the true
// next remainder is neither negative nor as large as the true r1: that holds
// when r2 is at least the negative cofactor of r2, and r1 - r2 at least the
// sum of the cofactors that weigh negatively in the difference of r1 and r2.
// One such step from the remainders r0 > r1 of the window, r1's row of
// parity kOdd; false when the step is not certain. On a one-word window the
// cofactors fit a word as they are computed: the window's values form a
// Euclid sequence, where a cofactor of a remainder is at most the first
// value divided by the remainder before it, so below 2^64.
template <class W, bool kOdd> bool LehmerStep(W& r0, W& r1, Cofactors& c) {
    using Wide = std::conditional_t<sizeof(W) == sizeof(Word), Word, U128>;
    if (r1 == 0)
        return false;
    const W wideQ = Quotient(r0, r1);
    if (wideQ >= kCofactorLimit)
        return false;
    const Word q = Word(wideQ);
    const Wide x2 = c.x0 + Wide(q) * c.x1, y2 = c.y0 + Wide(q) * c.y1;
    if (x2 > kCofactorLimit || y2 > kCofactorLimit)
        return false;
    const W r2 = r0 - W(q) * r1;
    // In an odd row x is negative, in an even one y; r2's row is of the
    // other parity than r1's.
    const Wide negative2 = kOdd ? y2 : x2;
    const Wide differenceWeight = kOdd ? c.x1 + x2 : c.y1 + y2;
    if (r2 < negative2 || r1 - r2 < differenceWeight)
        return false;
    c.x0 = std::exchange(c.x1, Word(x2));
    c.y0 = std::exchange(c.y1, Word(y2));
    r0 = std::exchange(r1, r2);
    return true;
}

// The steps two at a time, so that each knows its parity.
template <class W> Cofactors LehmerPass(W r0, W r1) {
    Cofactors c;
    for (;;) {
        if (!LehmerStep<W, true>(r0, r1, c))
            return c;
        c.odd = false;
        if (!LehmerStep<W, false>(r0, r1, c))
            return c;
        c.odd = true;
    }
}

} // namespace

void GcdWordsInPlace(Words& a, Words& b, std::size_t doubleWindowFrom) {
    thread_local Words na, nb;
    TrimWords(a);
    TrimWords(b);
    if (CompareArrays(a, b) < 0)
        std::swap(a, b);
    for (;;) {
        if (b.empty())
            return;
        if (a.size() == 1) {
            a[0] = GcdWord(a[0], b[0]);
            return;
        }
        const std::size_t n = a.size();
        const int lz = std::countl_zero(a[n - 1]);
        const Cofactors c = n >= doubleWindowFrom
                                ? LehmerPass(Window<U128>(a, n, lz), Window<U128>(b, n, lz))
                                : LehmerPass(Window<Word>(a, n, lz), Window<Word>(b, n, lz));
        if (!c.Moved()) {
            ReduceByLeadingBits(a, b);
            if (CompareArrays(a, b) < 0)
                std::swap(a, b);
        } else {
            Combine(c, a, b, na, nb);
            std::swap(a, na);
            std::swap(b, nb);
        }
    }
}

Words GcdWords(Words a, Words b, std::size_t doubleWindowFrom) {
    GcdWordsInPlace(a, b, doubleWindowFrom);
    return a;
}

Limbs GcdBinary(const Limbs& a0, const Limbs& b0) {
    // Scratch kept from one call to the next on each thread.
    thread_local Words a, b;
    LimbsToWords(a0, a);
    LimbsToWords(b0, b);
    GcdWordsInPlace(a, b, kDoubleWindowWords);
    return WordsToLimbs(a);
}

} // namespace bigint_kernels
