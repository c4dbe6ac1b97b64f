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

// (10^9)^(base * 2^k), computing the missing squares.
const Words& TenPower(std::size_t base, std::size_t k) {
    thread_local PowerCache cache;
    if (cache.base != base) {
        cache = PowerCache{};
        cache.base = base;
    }
    auto& p = cache.wordPowers;
    if (p.empty()) {
        Limbs one(base + 1, 0);
        one[base] = 1;
        Words w;
        HornerToWords(one.data(), one.size(), w);
        p.push_back(std::move(w));
    }
    while (p.size() <= k)
        p.push_back(MulWords(p.back(), p.back()));
    return p[k];
}

// (2^64)^(base * 2^k) in limbs.
const Limbs& TwoPower(std::size_t base, std::size_t k) {
    thread_local PowerCache cache;
    if (cache.base != base) {
        cache = PowerCache{};
        cache.base = base;
    }
    auto& p = cache.limbPowers;
    if (p.empty()) {
        std::vector<Word> one(base + 1, 0), scratch;
        one[base] = 1;
        Limbs out(LimbRoom(one.size()), 0);
        HornerToLimbs(one.data(), one.size(), out.data(), scratch);
        Trim(out);
        p.push_back(std::move(out));
    }
    while (p.size() <= k)
        p.push_back(MulAbs(p.back(), p.back()));
    return p[k];
}

// The split level for n units with splits from `base` units: the largest k
// with base * 2^k < n.
std::size_t SplitLevel(std::size_t n, std::size_t base) {
    std::size_t k = 0;
    while (base << (k + 1) < n)
        ++k;
    return k;
}

void ToWordsRec(const Limb* d, std::size_t n, Words& x, std::size_t base) {
    while (n > 0 && d[n - 1] == 0)
        --n;
    if (n <= base) {
        HornerToWords(d, n, x);
        return;
    }
    const std::size_t k = SplitLevel(n, base), m = base << k;
    Words high;
    ToWordsRec(d + m, n - m, high, base);
    ToWordsRec(d, m, x, base);
    AddWordsShifted(x, MulWords(high, TenPower(base, k)), 0);
}

// out = the limbs of x[0..n).
void ToLimbsRec(const Word* x, std::size_t n, Limbs& out, std::size_t base,
                std::vector<Word>& scratch) {
    while (n > 0 && x[n - 1] == 0)
        --n;
    if (n <= base) {
        out.assign(LimbRoom(n), 0);
        HornerToLimbs(x, n, out.data(), scratch);
        Trim(out);
        return;
    }
    const std::size_t k = SplitLevel(n, base), m = base << k;
    Limbs high, low;
    ToLimbsRec(x + m, n - m, high, base, scratch);
    ToLimbsRec(x, m, low, base, scratch);
    out = AddAbs(MulAbs(high, TwoPower(base, k)), low);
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
    ToWordsRec(d.data(), d.size(), x, splitFrom);
}

Limbs WordsToLimbs(const Words& x, std::size_t splitFrom) {
    splitFrom = std::max<std::size_t>(splitFrom, 1);
    if (x.size() <= splitFrom)
        return WordsToLimbsQuadratic(x);
    Limbs out;
    std::vector<Word> scratch;
    ToLimbsRec(x.data(), x.size(), out, splitFrom, scratch);
    return out;
}

} // namespace bigint_kernels
