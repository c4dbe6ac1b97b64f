#include "core/arith/RadixConversion.h"

#include "core/arith/KernelPrimitives.h"

#include <algorithm>
#include <cassert>

namespace bigint_kernels {

namespace {

constexpr Word kChunk = Word(kBase) * kBase; // two limbs: 10^18

// x = d[0..n) by Horner's rule, two limbs (a factor 10^18) per step.
void HornerToWords(const Limb* d, std::size_t n, Words& x) {
    x.clear();
    x.reserve(n / 2 + 2);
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
    std::size_t i = n;
    if (i % 2 == 1)
        step(d[--i]);
    for (; i > 0; i -= 2)
        step(Word(d[i - 1]) * kBase + d[i - 2]);
    TrimWords(x);
}

// Room for the limbs of n words: each division by 10^18 takes off 59.79
// bits, so 64 n bits give at most 1.0704 n + 1 pairs of limbs.
std::size_t LimbRoom(std::size_t n) {
    return 2 * (n + n / 12 + 2);
}

// The limbs of x[0..n) by repeated division by 10^18, written to out (which
// has LimbRoom(n) zero limbs); scratch is working space.
void HornerToLimbs(const Word* x, std::size_t n, Limb* out, std::vector<Word>& scratch) {
    scratch.assign(x, x + n);
    while (!scratch.empty() && scratch.back() == 0)
        scratch.pop_back();
    while (!scratch.empty()) {
        Word rem = 0;
        for (std::size_t i = scratch.size(); i-- > 0;)
            scratch[i] = Div128(rem, scratch[i], kChunk, &rem);
        *out++ = Limb(rem % kBase);
        *out++ = Limb(rem / kBase);
        while (!scratch.empty() && scratch.back() == 0)
            scratch.pop_back();
    }
}

// The powers the splits use, per thread: entry k is the source base raised
// to base * 2^k, written in the target base.
struct PowerCache {
    std::size_t base = 0;
    std::vector<Words> wordPowers; // (10^9)^(base * 2^k) in words
    std::vector<Limbs> limbPowers; // (2^64)^(base * 2^k) in limbs
};

PowerCache& CacheFor(std::size_t base) {
    thread_local PowerCache cache;
    if (cache.base != base) {
        cache = PowerCache{};
        cache.base = base;
    }
    return cache;
}

// Entry k of powers, each the square of the one before; the first is
// first().
template <class Units, class First, class Square>
const Units& PowerBySquaring(std::vector<Units>& powers, std::size_t k, First first,
                             Square square) {
    if (powers.empty())
        powers.push_back(first());
    while (powers.size() <= k)
        powers.push_back(square(powers.back()));
    return powers[k];
}

// (10^9)^(base * 2^k) in words.
const Words& TenPower(std::size_t base, std::size_t k) {
    auto first = [base] {
        Limbs one(base + 1, 0);
        one[base] = 1;
        Words w;
        HornerToWords(one.data(), one.size(), w);
        return w;
    };
    auto square = [](const Words& x) { return MulWords(x, x); };
    return PowerBySquaring(CacheFor(base).wordPowers, k, first, square);
}

// (2^64)^(base * 2^k) in limbs.
const Limbs& TwoPower(std::size_t base, std::size_t k) {
    auto first = [base] {
        std::vector<Word> one(base + 1, 0), scratch;
        one[base] = 1;
        Limbs out(LimbRoom(one.size()), 0);
        HornerToLimbs(one.data(), one.size(), out.data(), scratch);
        Trim(out);
        return out;
    };
    auto square = [](const Limbs& x) { return MulAbs(x, x); };
    return PowerBySquaring(CacheFor(base).limbPowers, k, first, square);
}

// out = the value of the units x[0..n) in the other base: split where the
// high part starts at base * 2^k units, the largest such split below n,
// and join as high * power(k) + low; up to `base` units go through leaf.
template <class Unit, class Out, class Leaf, class Join>
void SplitConvert(const Unit* x, std::size_t n, Out& out, std::size_t base, const Leaf& leaf,
                  const Join& join) {
    while (n > 0 && x[n - 1] == 0)
        --n;
    if (n <= base) {
        leaf(x, n, out);
        return;
    }
    std::size_t k = 0;
    while (base << (k + 1) < n)
        ++k;
    const std::size_t m = base << k;
    Out high;
    SplitConvert(x + m, n - m, high, base, leaf, join);
    SplitConvert(x, m, out, base, leaf, join);
    join(out, high, k);
}

} // namespace

void LimbsToWordsQuadratic(const Limbs& d, Words& x) {
    HornerToWords(d.data(), d.size(), x);
}

Limbs WordsToLimbsQuadratic(const Words& x) {
    std::vector<Word> scratch;
    Limbs out(LimbRoom(x.size()), 0);
    HornerToLimbs(x.data(), x.size(), out.data(), scratch);
    Trim(out);
    return out;
}

void LimbsToWords(const Limbs& d, Words& x, std::size_t splitFrom) {
    splitFrom = std::max<std::size_t>(splitFrom, 2);
    if (d.size() <= splitFrom) {
        HornerToWords(d.data(), d.size(), x);
        return;
    }
    auto join = [splitFrom](Words& low, const Words& high, std::size_t k) {
        AddWordsShifted(low, MulWords(high, TenPower(splitFrom, k)), 0);
    };
    SplitConvert(d.data(), d.size(), x, splitFrom, HornerToWords, join);
}

Limbs WordsToLimbs(const Words& x, std::size_t splitFrom) {
    splitFrom = std::max<std::size_t>(splitFrom, 1);
    if (x.size() <= splitFrom)
        return WordsToLimbsQuadratic(x);
    std::vector<Word> scratch;
    auto leaf = [&scratch](const Word* units, std::size_t n, Limbs& out) {
        out.assign(LimbRoom(n), 0);
        HornerToLimbs(units, n, out.data(), scratch);
        Trim(out);
    };
    auto join = [splitFrom](Limbs& low, const Limbs& high, std::size_t k) {
        low = AddAbs(MulAbs(high, TwoPower(splitFrom, k)), low);
    };
    Limbs out;
    SplitConvert(x.data(), x.size(), out, splitFrom, leaf, join);
    return out;
}

} // namespace bigint_kernels
