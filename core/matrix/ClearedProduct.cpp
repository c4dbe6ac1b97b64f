#include "core/matrix/ClearedProduct.h"

#include "core/matrix/CancelToken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace cleared_product {

namespace {

__extension__ using I128 = __int128;
__extension__ using U128 = unsigned __int128;

// The lcm of the denominators of count values spaced stride apart.
BigInt DenominatorLcm(const Fraction* first, std::size_t count, std::size_t stride) {
    BigInt lcm(1);
    for (std::size_t i = 0; i < count; ++i) {
        const BigInt& d = first[i * stride].Den();
        if (!d.IsOneMagnitude())
            lcm = Multiply(lcm, DivideMagnitudes(d, Gcd(lcm, d)));
    }
    return lcm;
}

BigInt Scaled(const Fraction& f, const BigInt& lcm) {
    return lcm.IsOneMagnitude() ? f.Num() : Multiply(f.Num(), DivideMagnitudes(lcm, f.Den()));
}

// x as a 64-bit word when its magnitude is below 10^18 < 2^60.
bool FitsWord(const BigInt& x, std::int64_t* value) {
    std::uint64_t m = 0;
    if (!x.FitsWord(&m))
        return false;
    *value = x.Sign() < 0 ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
    return true;
}

int BitLength(std::int64_t v) {
    std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    int bits = 0;
    for (; m != 0; m >>= 1)
        ++bits;
    return bits;
}

BigInt FromI128(I128 v) {
    U128 m = v < 0 ? U128(0) - U128(v) : U128(v);
    std::vector<std::uint32_t> words;
    // Chunks of 10^18, then two words from each.
    constexpr std::uint64_t kChunk = std::uint64_t(BigInt::kWordBase) * BigInt::kWordBase;
    while (m != 0) {
        const auto chunk = static_cast<std::uint64_t>(m % kChunk);
        m /= kChunk;
        words.push_back(static_cast<std::uint32_t>(chunk % BigInt::kWordBase));
        words.push_back(static_cast<std::uint32_t>(chunk / BigInt::kWordBase));
    }
    return BigInt::FromWordsLowFirst(v < 0 ? -1 : 1, words);
}

int MaxBitLength(const std::vector<std::int64_t>& values) {
    int bits = 0;
    for (const std::int64_t v : values)
        bits = std::max(bits, BitLength(v));
    return bits;
}

constexpr std::int64_t kWordLimit = std::int64_t(1) << 62;

std::uint64_t GcdWord(std::uint64_t a, std::uint64_t b) {
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// The values first[0], first[stride], ... (count of them) scaled to integers
// by the lcm of their denominators, all in words: the integers go to
// scaled[0], scaled[stride], ... and the lcm to *lcm. False when a
// denominator, the lcm or a scaled value reaches 2^62.
bool ScaleInWords(const Fraction* first, std::size_t count, std::size_t stride,
                  std::int64_t* scaled, std::int64_t* lcm) {
    std::int64_t l = 1, d = 0, n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!FitsWord(first[i * stride].Den(), &d))
            return false;
        const I128 next =
            I128(l / static_cast<std::int64_t>(
                         GcdWord(static_cast<std::uint64_t>(l), static_cast<std::uint64_t>(d)))) *
            d;
        if (next >= kWordLimit)
            return false;
        l = static_cast<std::int64_t>(next);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!FitsWord(first[i * stride].Num(), &n) || !FitsWord(first[i * stride].Den(), &d))
            return false;
        const I128 v = I128(n) * (l / d);
        if (v >= kWordLimit || v <= -kWordLimit)
            return false;
        scaled[i * stride] = static_cast<std::int64_t>(v);
    }
    *lcm = l;
    return true;
}

BigInt FromU128(U128 v) {
    return FromI128(static_cast<I128>(v));
}

// The product when every denominator, lcm and scaled value fits a word and
// every sum fits 127 bits; each entry is reduced in words. Empty otherwise.
std::vector<Fraction> ProductInWords(const std::vector<Fraction>& a, std::size_t nr, std::size_t nk,
                                     const std::vector<Fraction>& b, std::size_t nc) {
    std::vector<std::int64_t> aw(nr * nk), bw(nk * nc), rowLcm(nr), colLcm(nc);
    for (std::size_t i = 0; i < nr; ++i)
        if (!ScaleInWords(&a[i * nk], nk, 1, &aw[i * nk], &rowLcm[i]))
            return {};
    for (std::size_t j = 0; j < nc; ++j)
        if (!ScaleInWords(&b[j], nk, nc, &bw[j], &colLcm[j]))
            return {};
    // Each sum needs the bits of its two largest factors and one per
    // doubling of terms; it must stay within 127 bits and the sign.
    if (MaxBitLength(aw) + MaxBitLength(bw) + BitLength(static_cast<std::int64_t>(nk)) > 126)
        return {};
    std::vector<Fraction> c;
    c.reserve(nr * nc);
    for (std::size_t i = 0; i < nr; ++i) {
        CheckCancelled();
        for (std::size_t j = 0; j < nc; ++j) {
            I128 s = 0;
            for (std::size_t k = 0; k < nk; ++k)
                s += I128(aw[i * nk + k]) * bw[k * nc + j];
            const U128 den =
                U128(static_cast<std::uint64_t>(rowLcm[i])) * static_cast<std::uint64_t>(colLcm[j]);
            const U128 mag = s < 0 ? U128(0) - U128(s) : U128(s);
            // gcd(mag, den) = gcd(den, mag mod den), in words when den is one.
            U128 g = den;
            if (den >> 64 == 0) {
                const auto d64 = static_cast<std::uint64_t>(den);
                g = GcdWord(d64, static_cast<std::uint64_t>(mag % d64));
            } else {
                for (U128 x = den, y = mag; y != 0;) {
                    const U128 r = x % y;
                    x = y;
                    y = r;
                    g = x;
                }
            }
            const U128 num = mag / g;
            c.emplace_back(FromI128(s < 0 ? -static_cast<I128>(num) : static_cast<I128>(num)),
                           FromU128(den / g));
        }
    }
    return c;
}

} // namespace

std::vector<Fraction> Product(const std::vector<Fraction>& a, int rows, int inner,
                              const std::vector<Fraction>& b, int cols) {
    const auto nr = static_cast<std::size_t>(rows), nk = static_cast<std::size_t>(inner),
               nc = static_cast<std::size_t>(cols);
    if (std::vector<Fraction> c = ProductInWords(a, nr, nk, b, nc); !c.empty())
        return c;
    std::vector<BigInt> rowLcm, colLcm;
    std::vector<BigInt> ai(nr * nk), bi(nk * nc); // a row-scaled, b column-scaled
    for (std::size_t i = 0; i < nr; ++i) {
        CheckCancelled();
        rowLcm.push_back(DenominatorLcm(&a[i * nk], nk, 1));
        for (std::size_t k = 0; k < nk; ++k)
            ai[i * nk + k] = Scaled(a[i * nk + k], rowLcm.back());
    }
    for (std::size_t j = 0; j < nc; ++j) {
        CheckCancelled();
        colLcm.push_back(DenominatorLcm(&b[j], nk, nc));
        for (std::size_t k = 0; k < nk; ++k)
            bi[k * nc + j] = Scaled(b[k * nc + j], colLcm.back());
    }

    // Words when every sum of products fits 127 bits: 54-bit factors and up
    // to 2^18 terms.
    std::vector<std::int64_t> aw(ai.size()), bw(bi.size());
    bool words = true;
    for (std::size_t i = 0; i < ai.size() && words; ++i)
        words = FitsWord(ai[i], &aw[i]);
    for (std::size_t i = 0; i < bi.size() && words; ++i)
        words = FitsWord(bi[i], &bw[i]);
    words = words && MaxBitLength(aw) + MaxBitLength(bw) + BitLength(inner) <= 126;

    std::vector<Fraction> c;
    c.reserve(nr * nc);
    for (std::size_t i = 0; i < nr; ++i) {
        CheckCancelled();
        for (std::size_t j = 0; j < nc; ++j) {
            BigInt sum;
            if (words) {
                I128 s = 0;
                for (std::size_t k = 0; k < nk; ++k)
                    s += I128(aw[i * nk + k]) * bw[k * nc + j];
                sum = FromI128(s);
            } else {
                for (std::size_t k = 0; k < nk; ++k)
                    sum = Add(sum, Multiply(ai[i * nk + k], bi[k * nc + j]));
            }
            c.emplace_back(std::move(sum), Multiply(rowLcm[i], colLcm[j]));
        }
    }
    return c;
}

} // namespace cleared_product
