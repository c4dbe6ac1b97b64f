#include "core/matrix/ClearedProduct.h"

#include "core/arith/VectorLevel.h"
#include "core/matrix/CancelToken.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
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

std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

int BitLength(std::int64_t v) {
    return static_cast<int>(std::bit_width(Magnitude(v)));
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

// The bits of the largest magnitude: those of all the magnitudes together.
int MaxBitLength(const std::vector<std::int64_t>& values) {
    std::uint64_t all = 0;
    for (const std::int64_t v : values)
        all |= Magnitude(v);
    return static_cast<int>(std::bit_width(all));
}

constexpr std::int64_t kWordLimit = std::int64_t(1) << 62;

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
        if (l % d == 0)
            continue; // most denominators already divide the lcm
        const I128 next = I128(l / std::gcd(l, d)) * d;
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

// The dot product of two rows of 32-bit values summed in one word, written
// once and compiled for each vector level: 64-bit sums of 32-bit products
// are what every level's units multiply four or eight at a time.
[[gnu::always_inline]] inline std::int64_t DotLoop(const std::int32_t* a, const std::int32_t* b,
                                                   std::size_t n) {
    std::int64_t s = 0;
    for (std::size_t k = 0; k < n; ++k)
        s += std::int64_t(a[k]) * b[k];
    return s;
}

std::int64_t DotPlain(const std::int32_t* a, const std::int32_t* b, std::size_t n) {
    return DotLoop(a, b, n);
}

#ifdef VORLEN_X86_VECTORS
__attribute__((target("avx2"))) std::int64_t DotAvx2(const std::int32_t* a, const std::int32_t* b,
                                                     std::size_t n) {
    return DotLoop(a, b, n);
}

__attribute__((target("avx512f"))) std::int64_t DotAvx512(const std::int32_t* a,
                                                          const std::int32_t* b, std::size_t n) {
    return DotLoop(a, b, n);
}
#endif

using Dot = std::int64_t (*)(const std::int32_t*, const std::int32_t*, std::size_t);

// The copy for the vector level in force.
Dot DotInForce() {
    return &VORLEN_COPY_IN_FORCE(Dot);
}

// v as 32-bit values, when each fits.
std::vector<std::int32_t> Narrowed(const std::vector<std::int64_t>& v) {
    return std::vector<std::int32_t>(v.begin(), v.end());
}

I128 DotInDoubleWord(const std::int64_t* a, const std::int64_t* b, std::size_t n) {
    I128 s = 0;
    for (std::size_t k = 0; k < n; ++k)
        s += I128(a[k]) * b[k];
    return s;
}

// s / den in lowest terms, den > 0, reduced in words.
Fraction LowestTerms(I128 s, U128 den) {
    if (s == 0)
        return Fraction();
    const U128 mag = s < 0 ? U128(0) - U128(s) : U128(s);
    if (mag >> 63 == 0 && den >> 63 == 0) {
        // The usual case, all in single words.
        const auto m64 = static_cast<std::uint64_t>(mag), d64 = static_cast<std::uint64_t>(den);
        const std::uint64_t g = std::gcd(m64, d64);
        const auto n = static_cast<std::int64_t>(m64 / g);
        return Fraction::FromLowestTerms(BigInt(s < 0 ? -n : n),
                                         BigInt(static_cast<std::int64_t>(d64 / g)));
    }
    U128 x = den, y = mag;
    while (y != 0)
        x = std::exchange(y, x % y);
    BigInt n = FromU128(mag / x);
    if (s < 0)
        n.Negate();
    return Fraction::FromLowestTerms(std::move(n), FromU128(den / x));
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
    const int sumBits =
        MaxBitLength(aw) + MaxBitLength(bw) + BitLength(static_cast<std::int64_t>(nk));
    if (sumBits > 126)
        return {};
    // b by columns, so that each entry is a dot product of two rows.
    std::vector<std::int64_t> bt(nc * nk);
    for (std::size_t k = 0; k < nk; ++k)
        for (std::size_t j = 0; j < nc; ++j)
            bt[j * nk + k] = bw[k * nc + j];
    // Factors below 2^31 whose sums fit a word go through the vector units.
    const bool narrow = MaxBitLength(aw) <= 31 && MaxBitLength(bw) <= 31 && sumBits <= 62;
    const std::vector<std::int32_t> aNarrow = narrow ? Narrowed(aw) : std::vector<std::int32_t>{},
                                    bNarrow = narrow ? Narrowed(bt) : std::vector<std::int32_t>{};
    const Dot dot = DotInForce();
    std::vector<Fraction> c;
    c.reserve(nr * nc);
    for (std::size_t i = 0; i < nr; ++i) {
        CheckCancelled();
        for (std::size_t j = 0; j < nc; ++j) {
            const I128 s = narrow ? I128(dot(&aNarrow[i * nk], &bNarrow[j * nk], nk))
                                  : DotInDoubleWord(&aw[i * nk], &bt[j * nk], nk);
            const U128 den =
                U128(static_cast<std::uint64_t>(rowLcm[i])) * static_cast<std::uint64_t>(colLcm[j]);
            c.push_back(LowestTerms(s, den));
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
