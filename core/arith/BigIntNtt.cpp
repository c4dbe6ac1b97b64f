// Products through number-theoretic transforms modulo three primes.
//
// Each prime p = c * 2^k + 1 lies below 2^31, so a residue and the sum of
// two fit in 32 bits, and products by a fixed root use Shoup's method: with
// w' = floor(w * 2^32 / p) precomputed, x * w mod p is x * w - q * p for
// q = (x * w') >> 32, at most one p too large. Residues are kept reduced;
// "r < 2p, take p off if it fits" is min(r, r - p) on unsigned words, which
// the vector units do in one instruction.
//
// The forward transform is decimation in frequency (natural order in,
// bit-reversed order out) and the inverse decimation in time (bit-reversed
// in, natural out), so no reordering pass is needed between them. The
// pointwise products use Montgomery's reduction and fold in the inverse of
// the length. The loops are written once and compiled plain, for AVX2 and
// for AVX-512; the vector level in force picks one.
#include "core/arith/BigIntNtt.h"

#include "core/arith/KernelPrimitives.h"
#include "core/arith/VectorLevel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace bigint_kernels {

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

struct Prime {
    U32 p;
    U32 generator;       // a primitive root modulo p
    unsigned twoAdicity; // 2^twoAdicity divides p - 1
};

constexpr Prime kPrimes[3] = {
    {2013265921u, 31, 27}, // 15 * 2^27 + 1
    {1811939329u, 13, 26}, // 27 * 2^26 + 1
    {2113929217u, 5, 25},  // 63 * 2^25 + 1
};

constexpr U64 kP0 = kPrimes[0].p, kP1 = kPrimes[1].p, kP2 = kPrimes[2].p;

// A column of a product of length n is a sum of at most n / 2 products of
// two limbs; the primes' product must exceed it for the Chinese remainder to
// give the column itself. The transform length must also divide p - 1.
constexpr bool PrimesCarry(std::size_t maxLimbs) {
    const U128 product = U128(kP0) * kP1 * kP2;
    const U128 largestColumn = U128(maxLimbs / 2) * (U64(kBase - 1) * (kBase - 1));
    return largestColumn < product;
}
static_assert(PrimesCarry(kNttMaxLimbs), "the primes cannot carry the longest product");
static_assert((std::size_t(1) << kPrimes[2].twoAdicity) >= kNttMaxLimbs &&
                  kPrimes[2].twoAdicity <= kPrimes[1].twoAdicity &&
                  kPrimes[1].twoAdicity <= kPrimes[0].twoAdicity,
              "a transform of the longest product's length needs a root of that order");
static_assert(kP0 < (U64(1) << 31) && kP1 < (U64(1) << 31) && kP2 < (U64(1) << 31) &&
                  kP0 < 2 * kP1 && kP0 > kBase && kP1 > kBase && kP2 > kBase,
              "residue arithmetic assumes primes between the base and 2^31, p0 < 2 p1");

constexpr U64 PowMod(U64 b, U64 e, U64 p) {
    U64 r = 1;
    b %= p;
    for (; e; e >>= 1, b = b * b % p)
        if (e & 1)
            r = r * b % p;
    return r;
}

constexpr U64 InvMod(U64 a, U64 p) {
    return PowMod(a, p - 2, p);
}

// -p^-1 mod 2^32, by Newton's iteration on the inverse.
constexpr U32 NegInverse32(U32 p) {
    U32 x = p; // correct to 3 bits for odd p
    for (int i = 0; i < 5; ++i)
        x *= 2 - p * x;
    return U32(0) - x;
}

constexpr U32 ShoupOf(U32 w, U32 p) {
    return U32((U64(w) << 32) / p);
}

[[gnu::always_inline]] inline U32 Reduce(U32 r, U32 p) {
    return std::min(r, r - p);
}

// x * w mod p for x < 2^32, with wq = ShoupOf(w, p).
[[gnu::always_inline]] inline U32 MulShoup(U32 x, U32 w, U32 wq, U32 p) {
    const U32 q = U32((U64(x) * wq) >> 32);
    return Reduce(x * w - q * p, p);
}

// The roots of one prime: for each half-length h (a power of two), entries
// [h, 2h) hold w^j, j < h, for w of order 2h, and their Shoup companions;
// the inverse table the same for w^-1. A table serves every length up to
// twice its largest h.
struct RootTables {
    std::vector<U32> w, wq, iw, iwq;
};

RootTables& TablesFor(int prime, std::size_t halfLength) {
    thread_local RootTables tables[3];
    RootTables& t = tables[prime];
    const std::size_t have = t.w.size() / 2; // the largest h covered, or 0
    if (halfLength <= have)
        return t;
    const U32 p = kPrimes[prime].p;
    const std::size_t size = 2 * halfLength;
    t.w.resize(size);
    t.wq.resize(size);
    t.iw.resize(size);
    t.iwq.resize(size);
    for (std::size_t h = std::max<std::size_t>(have * 2, 1); h <= halfLength; h *= 2) {
        const U64 root = PowMod(kPrimes[prime].generator, (p - 1) / (2 * h), p);
        const U64 inverse = InvMod(root, p);
        U64 x = 1, y = 1;
        for (std::size_t j = 0; j < h; ++j) {
            t.w[h + j] = U32(x);
            t.wq[h + j] = ShoupOf(U32(x), p);
            t.iw[h + j] = U32(y);
            t.iwq[h + j] = ShoupOf(U32(y), p);
            x = x * root % p;
            y = y * inverse % p;
        }
    }
    return t;
}

// One stage of the forward transform, half-length h.
[[gnu::always_inline]] inline void ForwardStage(U32* a, std::size_t n, std::size_t h, const U32* w,
                                                const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * h) {
        U32* x = a + s;
        U32* y = x + h;
        for (std::size_t j = 0; j < h; ++j) {
            const U32 u = x[j], v = y[j];
            x[j] = Reduce(u + v, p);
            y[j] = MulShoup(u - v + p, w[j], wq[j], p);
        }
    }
}

// One stage of the inverse transform, half-length h.
[[gnu::always_inline]] inline void InverseStage(U32* a, std::size_t n, std::size_t h, const U32* w,
                                                const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * h) {
        U32* x = a + s;
        U32* y = x + h;
        for (std::size_t j = 0; j < h; ++j) {
            const U32 u = x[j], v = MulShoup(y[j], w[j], wq[j], p);
            x[j] = Reduce(u + v, p);
            y[j] = Reduce(u - v + p, p);
        }
    }
}

// The stages of half-length below 8 have inner loops too short for the
// vector units; with the length a constant the compiler runs them across
// blocks instead.
template <std::size_t H>
[[gnu::always_inline]] inline void ForwardStageFixed(U32* a, std::size_t n, const U32* w,
                                                     const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * H) {
        U32* x = a + s;
        U32* y = x + H;
        for (std::size_t j = 0; j < H; ++j) {
            const U32 u = x[j], v = y[j];
            x[j] = Reduce(u + v, p);
            y[j] = MulShoup(u - v + p, w[j], wq[j], p);
        }
    }
}

template <std::size_t H>
[[gnu::always_inline]] inline void InverseStageFixed(U32* a, std::size_t n, const U32* w,
                                                     const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * H) {
        U32* x = a + s;
        U32* y = x + H;
        for (std::size_t j = 0; j < H; ++j) {
            const U32 u = x[j], v = MulShoup(y[j], w[j], wq[j], p);
            x[j] = Reduce(u + v, p);
            y[j] = Reduce(u - v + p, p);
        }
    }
}

[[gnu::always_inline]] inline void ForwardLoop(U32* a, std::size_t n, const RootTables& t, U32 p) {
    const U32* w = t.w.data();
    const U32* wq = t.wq.data();
    std::size_t h = n / 2;
    for (; h >= 8; h /= 2)
        ForwardStage(a, n, h, w + h, wq + h, p);
    if (h == 4) {
        ForwardStageFixed<4>(a, n, w + 4, wq + 4, p);
        h = 2;
    }
    if (h == 2) {
        ForwardStageFixed<2>(a, n, w + 2, wq + 2, p);
        h = 1;
    }
    if (h == 1)
        ForwardStageFixed<1>(a, n, w + 1, wq + 1, p);
}

[[gnu::always_inline]] inline void InverseLoop(U32* a, std::size_t n, const RootTables& t, U32 p) {
    const U32* w = t.iw.data();
    const U32* wq = t.iwq.data();
    std::size_t h = 1;
    if (h < n) {
        InverseStageFixed<1>(a, n, w + 1, wq + 1, p);
        h = 2;
    }
    if (h < n) {
        InverseStageFixed<2>(a, n, w + 2, wq + 2, p);
        h = 4;
    }
    if (h < n) {
        InverseStageFixed<4>(a, n, w + 4, wq + 4, p);
        h = 8;
    }
    for (; h < n; h *= 2)
        InverseStage(a, n, h, w + h, wq + h, p);
}

// a[i] = a[i] * b[i] * k / 2^32 mod p (Montgomery's product, then Shoup's by
// k): with k = 2^32 / n the inverse transform's factor n is taken out too.
[[gnu::always_inline]] inline void PointwiseLoop(U32* a, const U32* b, std::size_t n, U32 p,
                                                 U32 negInv, U32 k, U32 kq) {
    for (std::size_t i = 0; i < n; ++i) {
        const U64 t = U64(a[i]) * b[i];
        const U32 m = U32(t) * negInv;
        const U32 r = U32((t + U64(m) * p) >> 32); // below 2p
        a[i] = MulShoup(r, k, kq, p);
    }
}

void ForwardPlain(U32* a, std::size_t n, const RootTables& t, U32 p) {
    ForwardLoop(a, n, t, p);
}
void InversePlain(U32* a, std::size_t n, const RootTables& t, U32 p) {
    InverseLoop(a, n, t, p);
}
void PointwisePlain(U32* a, const U32* b, std::size_t n, U32 p, U32 negInv, U32 k, U32 kq) {
    PointwiseLoop(a, b, n, p, negInv, k, kq);
}

#ifdef VORLEN_X86_VECTORS
__attribute__((target("avx2"))) void ForwardAvx2(U32* a, std::size_t n, const RootTables& t,
                                                 U32 p) {
    ForwardLoop(a, n, t, p);
}
__attribute__((target("avx2"))) void InverseAvx2(U32* a, std::size_t n, const RootTables& t,
                                                 U32 p) {
    InverseLoop(a, n, t, p);
}
__attribute__((target("avx2"))) void PointwiseAvx2(U32* a, const U32* b, std::size_t n, U32 p,
                                                   U32 negInv, U32 k, U32 kq) {
    PointwiseLoop(a, b, n, p, negInv, k, kq);
}
__attribute__((target("avx512f"))) void ForwardAvx512(U32* a, std::size_t n, const RootTables& t,
                                                      U32 p) {
    ForwardLoop(a, n, t, p);
}
__attribute__((target("avx512f"))) void InverseAvx512(U32* a, std::size_t n, const RootTables& t,
                                                      U32 p) {
    InverseLoop(a, n, t, p);
}
__attribute__((target("avx512f"))) void PointwiseAvx512(U32* a, const U32* b, std::size_t n, U32 p,
                                                        U32 negInv, U32 k, U32 kq) {
    PointwiseLoop(a, b, n, p, negInv, k, kq);
}
#endif

void Forward(U32* a, std::size_t n, const RootTables& t, U32 p) {
#ifdef VORLEN_X86_VECTORS
    switch (vector_level::LevelInForce()) {
    case vector_level::VectorLevel::Avx512:
        return ForwardAvx512(a, n, t, p);
    case vector_level::VectorLevel::Avx2:
        return ForwardAvx2(a, n, t, p);
    case vector_level::VectorLevel::Plain:
        break;
    }
#endif
    ForwardPlain(a, n, t, p);
}

void Inverse(U32* a, std::size_t n, const RootTables& t, U32 p) {
#ifdef VORLEN_X86_VECTORS
    switch (vector_level::LevelInForce()) {
    case vector_level::VectorLevel::Avx512:
        return InverseAvx512(a, n, t, p);
    case vector_level::VectorLevel::Avx2:
        return InverseAvx2(a, n, t, p);
    case vector_level::VectorLevel::Plain:
        break;
    }
#endif
    InversePlain(a, n, t, p);
}

void Pointwise(U32* a, const U32* b, std::size_t n, U32 p, U32 negInv, U32 k, U32 kq) {
#ifdef VORLEN_X86_VECTORS
    switch (vector_level::LevelInForce()) {
    case vector_level::VectorLevel::Avx512:
        return PointwiseAvx512(a, b, n, p, negInv, k, kq);
    case vector_level::VectorLevel::Avx2:
        return PointwiseAvx2(a, b, n, p, negInv, k, kq);
    case vector_level::VectorLevel::Plain:
        break;
    }
#endif
    PointwisePlain(a, b, n, p, negInv, k, kq);
}

// The cyclic convolution of a and b modulo prime number `prime`, of length
// n, into res[0..n).
void ConvolveModPrime(int prime, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                      bool square, std::size_t n, std::vector<U32>& res,
                      std::vector<U32>& scratch) {
    const U32 p = kPrimes[prime].p;
    const RootTables& t = TablesFor(prime, n / 2);
    res.assign(n, 0);
    std::copy(a, a + na, res.begin()); // limbs are below every prime
    Forward(res.data(), n, t, p);
    const U32* other = res.data();
    if (!square) {
        scratch.assign(n, 0);
        std::copy(b, b + nb, scratch.begin());
        Forward(scratch.data(), n, t, p);
        other = scratch.data();
    }
    // k = 2^32 / n mod p: Montgomery's product leaves a factor 2^-32.
    const U32 k = U32((U64(1) << 32) % p * InvMod(n % p, p) % p);
    Pointwise(res.data(), other, n, p, NegInverse32(p), k, ShoupOf(k, p));
    Inverse(res.data(), n, t, p);
}

} // namespace

void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    const std::size_t limbs = na + nb;
    if (limbs > kNttMaxLimbs)
        throw std::length_error("product too long for the transform's primes");
    const bool square = a == b && na == nb;
    // The product has na + nb - 1 columns with products in them.
    const std::size_t n = std::bit_ceil(limbs - 1);
    thread_local std::vector<U32> res[3], scratch;
    for (int prime = 0; prime < 3; ++prime)
        ConvolveModPrime(prime, a, na, b, nb, square, n, res[prime], scratch);

    // Garner's mixed radix form of each column, c = x0 + p0 x1 + p0 p1 x2
    // with x0 < p0, x1 < p1, x2 < p2, added in base 10^9: p0 and p0 p1 are
    // written in limbs, so each digit takes a few products below 2^62.
    constexpr U64 kInv01 = InvMod(kP0 % kP1, kP1);
    constexpr U64 kInv012 = InvMod(kP0 * kP1 % kP2, kP2);
    constexpr U64 kP0Limb[2] = {kP0 % kBase, kP0 / kBase};
    constexpr U64 kP01 = kP0 * kP1;
    constexpr U64 kP01Limb[3] = {kP01 % kBase, kP01 / kBase % kBase, kP01 / kBase / kBase};
    static_assert(kP01Limb[2] < kBase && kP0Limb[1] < kBase);
    U64 next = 0, afterNext = 0;
    for (std::size_t i = 0; i < limbs; ++i) {
        U64 x0 = 0, x1 = 0, x2 = 0;
        if (i < n) {
            x0 = res[0][i];
            const U64 r1 = res[1][i], r2 = res[2][i];
            const U64 x0mod1 = x0 >= kP1 ? x0 - kP1 : x0;
            x1 = (r1 + kP1 - x0mod1) * kInv01 % kP1;
            const U64 low = (x0 + kP0 * x1) % kP2;
            x2 = (r2 + kP2 - low) * kInv012 % kP2;
        }
        const U64 v = next + x0 + x1 * kP0Limb[0] + x2 * kP01Limb[0];
        const U64 carry = v / kBase;
        out[i] = Limb(v - carry * kBase);
        next = afterNext + x1 * kP0Limb[1] + x2 * kP01Limb[1] + carry;
        afterNext = x2 * kP01Limb[2];
    }
}

} // namespace bigint_kernels
