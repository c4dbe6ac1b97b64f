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
// A sum of two products (MulAddNtt) has columns up to twice as large.
static_assert(PrimesCarry(2 * kNttMaxLimbs), "the primes cannot carry the longest product");
static_assert((std::size_t(1) << kPrimes[2].twoAdicity) >= kNttMaxLimbs &&
                  kPrimes[2].twoAdicity <= kPrimes[1].twoAdicity &&
                  kPrimes[1].twoAdicity <= kPrimes[0].twoAdicity,
              "a transform of the longest product's length needs a root of that order");
static_assert((kP0 - 1) % 3 == 0 && (kP1 - 1) % 3 == 0 && (kP2 - 1) % 3 == 0,
              "lengths of three times a power of two need cube roots of unity");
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

// The twists of the first step of a transform of length 3m: for t of order
// 3m, t^j and t^2j for j < m with Shoup companions, and the same for t^-1,
// each in its own array so the step reads them in order. Kept for every m
// used, so a table is made once per length.
struct TwistTables {
    std::vector<U32> w1, w1q, w2, w2q, iw1, iw1q, iw2, iw2q;
    U32 omega = 0, omegaq = 0; // t^m, a cube root of unity
};

const TwistTables& TwistsFor(int prime, std::size_t m) {
    thread_local std::vector<TwistTables> tables[3];
    const auto exponent = static_cast<std::size_t>(std::countr_zero(m));
    if (tables[prime].size() <= exponent)
        tables[prime].resize(exponent + 1);
    TwistTables& t = tables[prime][exponent];
    if (!t.w1.empty())
        return t;
    const U32 p = kPrimes[prime].p;
    const U64 root = PowMod(kPrimes[prime].generator, (p - 1) / (3 * m), p);
    const U64 inverse = InvMod(root, p);
    const auto fill = [&](std::vector<U32>& w, std::vector<U32>& wq, U64 step) {
        w.resize(m);
        wq.resize(m);
        U64 x = 1;
        for (std::size_t j = 0; j < m; ++j, x = x * step % p) {
            w[j] = U32(x);
            wq[j] = ShoupOf(U32(x), p);
        }
    };
    fill(t.w1, t.w1q, root);
    fill(t.w2, t.w2q, root * root % p);
    fill(t.iw1, t.iw1q, inverse);
    fill(t.iw2, t.iw2q, inverse * inverse % p);
    t.omega = U32(PowMod(root, m, p));
    t.omegaq = ShoupOf(t.omega, p);
    return t;
}

// The butterflies of one block, x = a[s..s+h), y = a[s+h..s+2h); the
// arrays are parameters marked restrict, which the vectoriser trusts.
[[gnu::always_inline]] inline void ForwardButterflies(U32* __restrict x, U32* __restrict y,
                                                      const U32* __restrict w,
                                                      const U32* __restrict wq, std::size_t h,
                                                      U32 p) {
    for (std::size_t j = 0; j < h; ++j) {
        const U32 u = x[j], v = y[j];
        x[j] = Reduce(u + v, p);
        y[j] = MulShoup(u - v + p, w[j], wq[j], p);
    }
}

[[gnu::always_inline]] inline void InverseButterflies(U32* __restrict x, U32* __restrict y,
                                                      const U32* __restrict w,
                                                      const U32* __restrict wq, std::size_t h,
                                                      U32 p) {
    for (std::size_t j = 0; j < h; ++j) {
        const U32 u = x[j], v = MulShoup(y[j], w[j], wq[j], p);
        x[j] = Reduce(u + v, p);
        y[j] = Reduce(u - v + p, p);
    }
}

// One stage of the forward transform, half-length h.
[[gnu::always_inline]] inline void ForwardStage(U32* a, std::size_t n, std::size_t h, const U32* w,
                                                const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * h)
        ForwardButterflies(a + s, a + s + h, w, wq, h, p);
}

// One stage of the inverse transform, half-length h.
[[gnu::always_inline]] inline void InverseStage(U32* a, std::size_t n, std::size_t h, const U32* w,
                                                const U32* wq, U32 p) {
    for (std::size_t s = 0; s < n; s += 2 * h)
        InverseButterflies(a + s, a + s + h, w, wq, h, p);
}

// The stages of half-length below 16 have inner loops too short for the
// vector units. Sixteen blocks of 16 residues are transposed into a square,
// where those stages run across the blocks, one row operation per butterfly
// with the root the same in every lane, and transposed back.
constexpr std::size_t kShort = 16;
constexpr std::size_t kSquare = kShort * kShort;

[[gnu::always_inline]] inline void Transpose(U32 (&m)[kShort][kShort], U32* a, bool into) {
    for (std::size_t b = 0; b < kShort; ++b)
        for (std::size_t j = 0; j < kShort; ++j) {
            if (into)
                m[j][b] = a[b * kShort + j];
            else
                a[b * kShort + j] = m[j][b];
        }
}

// One butterfly on rows x and y of the square, the same root in every lane.
template <bool kForward>
[[gnu::always_inline]] inline void LaneButterflies(U32* __restrict x, U32* __restrict y, U32 wj,
                                                   U32 wqj, U32 p) {
    for (std::size_t lane = 0; lane < kShort; ++lane) {
        if constexpr (kForward) {
            const U32 u = x[lane], v = y[lane];
            x[lane] = Reduce(u + v, p);
            y[lane] = MulShoup(u - v + p, wj, wqj, p);
        } else {
            const U32 u = x[lane], v = MulShoup(y[lane], wj, wqj, p);
            x[lane] = Reduce(u + v, p);
            y[lane] = Reduce(u - v + p, p);
        }
    }
}

// The four short stages, from half-length 8 down for the forward transform
// and from 1 up for the inverse.
template <bool kForward>
[[gnu::always_inline]] inline void ShortStages(U32* a, std::size_t n, const U32* w, const U32* wq,
                                               U32 p) {
    alignas(64) U32 m[kShort][kShort];
    for (std::size_t g = 0; g < n; g += kSquare) {
        Transpose(m, a + g, true);
        for (std::size_t stage = 1; stage < kShort; stage *= 2) {
            const std::size_t h = kForward ? kShort / (2 * stage) : stage;
            for (std::size_t s = 0; s < kShort; s += 2 * h)
                for (std::size_t j = 0; j < h; ++j)
                    LaneButterflies<kForward>(m[s + j], m[s + j + h], w[h + j], wq[h + j], p);
        }
        Transpose(m, a + g, false);
    }
}

// Transforms shorter than the square run every stage in place.
[[gnu::always_inline]] inline void ForwardLoop(U32* a, std::size_t n, const RootTables& t, U32 p) {
    const U32* w = t.w.data();
    const U32* wq = t.wq.data();
    const std::size_t last = n >= kSquare ? kShort : 1;
    for (std::size_t h = n / 2; h >= last; h /= 2)
        ForwardStage(a, n, h, w + h, wq + h, p);
    if (n >= kSquare)
        ShortStages<true>(a, n, w, wq, p);
}

[[gnu::always_inline]] inline void InverseLoop(U32* a, std::size_t n, const RootTables& t, U32 p) {
    const U32* w = t.iw.data();
    const U32* wq = t.iwq.data();
    std::size_t h = 1;
    if (n >= kSquare) {
        ShortStages<false>(a, n, w, wq, p);
        h = kShort;
    }
    for (; h < n; h *= 2)
        InverseStage(a, n, h, w + h, wq + h, p);
}

// The first step of a transform of length 3m (decimation in frequency):
// with x_q = a[j + qm] and w a cube root of unity, block r becomes
// (x0 + w^r x1 + w^2r x2) t^(rj) for t of order 3m, so that each block's
// transform of length m gives the values at the points of one residue
// class modulo 3. w^2 = -1 - w leaves one product by w.
// The arrays are parameters marked restrict, which the vectoriser trusts.
[[gnu::always_inline]] inline void
ForwardThreeBody(U32* __restrict x, U32* __restrict y, U32* __restrict z, const U32* __restrict w1,
                 const U32* __restrict w1q, const U32* __restrict w2, const U32* __restrict w2q,
                 std::size_t m, U32 omega, U32 omegaq, U32 p) {
    for (std::size_t j = 0; j < m; ++j) {
        const U32 x0 = x[j], x1 = y[j], x2 = z[j];
        const U32 d = MulShoup(x1 - x2 + p, omega, omegaq, p);
        x[j] = Reduce(Reduce(x0 + x1, p) + x2, p);
        const U32 y1 = Reduce(Reduce(x0 - x2 + p, p) + d, p);
        const U32 y2 = Reduce(Reduce(x0 - x1 + p, p) - d + p, p);
        y[j] = MulShoup(y1, w1[j], w1q[j], p);
        z[j] = MulShoup(y2, w2[j], w2q[j], p);
    }
}

[[gnu::always_inline]] inline void ForwardThreeLoop(U32* a, std::size_t m, const TwistTables& t,
                                                    U32 p) {
    ForwardThreeBody(a, a + m, a + 2 * m, t.w1.data(), t.w1q.data(), t.w2.data(), t.w2q.data(), m,
                     t.omega, t.omegaq, p);
}

// Its inverse, after each block's inverse transform: u_r = block r's entry times t^(-rj), and a[j +
// qm] is the sum of u_r w^(-qr).
[[gnu::always_inline]] inline void
InverseThreeBody(U32* __restrict x, U32* __restrict y, U32* __restrict z, const U32* __restrict w1,
                 const U32* __restrict w1q, const U32* __restrict w2, const U32* __restrict w2q,
                 std::size_t m, U32 omega, U32 omegaq, U32 p) {
    for (std::size_t j = 0; j < m; ++j) {
        const U32 u0 = x[j];
        const U32 u1 = MulShoup(y[j], w1[j], w1q[j], p);
        const U32 u2 = MulShoup(z[j], w2[j], w2q[j], p);
        const U32 d = MulShoup(u1 - u2 + p, omega, omegaq, p);
        x[j] = Reduce(Reduce(u0 + u1, p) + u2, p);
        y[j] = Reduce(Reduce(u0 - u1 + p, p) - d + p, p);
        z[j] = Reduce(Reduce(u0 - u2 + p, p) + d, p);
    }
}

[[gnu::always_inline]] inline void InverseThreeLoop(U32* a, std::size_t m, const TwistTables& t,
                                                    U32 p) {
    InverseThreeBody(a, a + m, a + 2 * m, t.iw1.data(), t.iw1q.data(), t.iw2.data(), t.iw2q.data(),
                     m, t.omega, t.omegaq, p);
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

// a[i] = (a[i] * b[i] + c[i] * d[i]) * k / 2^32 mod p: the sum of two
// pointwise products in one Montgomery reduction. The sum is below
// 2 p^2 < p 2^32, so the reduced value is still below 2p.
[[gnu::always_inline]] inline void PointwiseAddLoop(U32* __restrict a, const U32* __restrict b,
                                                    const U32* __restrict c,
                                                    const U32* __restrict d, std::size_t n, U32 p,
                                                    U32 negInv, U32 k, U32 kq) {
    for (std::size_t i = 0; i < n; ++i) {
        const U64 t = U64(a[i]) * b[i] + U64(c[i]) * d[i];
        const U32 m = U32(t) * negInv;
        const U32 r = U32((t + U64(m) * p) >> 32); // below 2p
        a[i] = MulShoup(r, k, kq, p);
    }
}

// Garner's mixed radix form of each column from its residues r0, r1, r2:
// c = x0 + p0 x1 + p0 p1 x2 with x0 = r0 < p0, x1 < p1 and x2 < p2, written
// over r1 and r2. Every step is a residue operation below 2^32.
constexpr U32 kInv01 = U32(InvMod(kP0 % kP1, kP1));
constexpr U32 kInv012 = U32(InvMod(kP0 * kP1 % kP2, kP2));
constexpr U32 kP0ModP2 = U32(kP0 % kP2);

[[gnu::always_inline]] inline void GarnerLoop(const U32* __restrict r0, U32* __restrict r1,
                                              U32* __restrict r2, std::size_t n) {
    constexpr U32 p1 = U32(kP1), p2 = U32(kP2);
    constexpr U32 inv01q = ShoupOf(kInv01, p1), inv012q = ShoupOf(kInv012, p2);
    constexpr U32 p0q = ShoupOf(kP0ModP2, p2);
    for (std::size_t i = 0; i < n; ++i) {
        const U32 x0 = r0[i]; // below p0 < 2 p1 and < 2 p2
        const U32 x1 = MulShoup(r1[i] + p1 - Reduce(x0, p1), kInv01, inv01q, p1);
        const U32 low = Reduce(Reduce(x0, p2) + MulShoup(x1, kP0ModP2, p0q, p2), p2);
        r1[i] = x1;
        r2[i] = MulShoup(r2[i] + p2 - low, kInv012, inv012q, p2);
    }
}

// The loops compiled for each vector level.
struct Kernels {
    void (*forward)(U32*, std::size_t, const RootTables&, U32);
    void (*inverse)(U32*, std::size_t, const RootTables&, U32);
    void (*pointwise)(U32*, const U32*, std::size_t, U32, U32, U32, U32);
    void (*pointwiseAdd)(U32*, const U32*, const U32*, const U32*, std::size_t, U32, U32, U32, U32);
    void (*garner)(const U32*, U32*, U32*, std::size_t);
    void (*forwardThree)(U32*, std::size_t, const TwistTables&, U32);
    void (*inverseThree)(U32*, std::size_t, const TwistTables&, U32);
};

#define VORLEN_NTT_KERNELS(NAME, TARGET)                                                           \
    TARGET void Forward##NAME(U32* a, std::size_t n, const RootTables& t, U32 p) {                 \
        ForwardLoop(a, n, t, p);                                                                   \
    }                                                                                              \
    TARGET void Inverse##NAME(U32* a, std::size_t n, const RootTables& t, U32 p) {                 \
        InverseLoop(a, n, t, p);                                                                   \
    }                                                                                              \
    TARGET void Pointwise##NAME(U32* a, const U32* b, std::size_t n, U32 p, U32 negInv, U32 k,     \
                                U32 kq) {                                                          \
        PointwiseLoop(a, b, n, p, negInv, k, kq);                                                  \
    }                                                                                              \
    TARGET void PointwiseAdd##NAME(U32* a, const U32* b, const U32* c, const U32* d,               \
                                   std::size_t n, U32 p, U32 negInv, U32 k, U32 kq) {              \
        PointwiseAddLoop(a, b, c, d, n, p, negInv, k, kq);                                         \
    }                                                                                              \
    TARGET void Garner##NAME(const U32* r0, U32* r1, U32* r2, std::size_t n) {                     \
        GarnerLoop(r0, r1, r2, n);                                                                 \
    }                                                                                              \
    TARGET void ForwardThree##NAME(U32* a, std::size_t m, const TwistTables& t, U32 p) {           \
        ForwardThreeLoop(a, m, t, p);                                                              \
    }                                                                                              \
    TARGET void InverseThree##NAME(U32* a, std::size_t m, const TwistTables& t, U32 p) {           \
        InverseThreeLoop(a, m, t, p);                                                              \
    }                                                                                              \
    constexpr Kernels k##NAME{Forward##NAME,      Inverse##NAME, Pointwise##NAME,                  \
                              PointwiseAdd##NAME, Garner##NAME,  ForwardThree##NAME,               \
                              InverseThree##NAME};

VORLEN_NTT_KERNELS(Plain, )
#ifdef VORLEN_X86_VECTORS
VORLEN_NTT_KERNELS(Avx2, __attribute__((target("avx2"))))
VORLEN_NTT_KERNELS(Avx512, __attribute__((target("avx512f"))))
#endif
#undef VORLEN_NTT_KERNELS

const Kernels& KernelsInForce() {
    return VORLEN_COPY_IN_FORCE(k);
}

// The transform of length n (a power of two, or three times one) of
// a[0..n), forward or inverse.
void Transform(U32* a, std::size_t n, bool forward, const Kernels& kernels, const RootTables& t,
               const TwistTables* twists, U32 p) {
    if (twists == nullptr) {
        (forward ? kernels.forward : kernels.inverse)(a, n, t, p);
        return;
    }
    const std::size_t m = n / 3;
    if (forward)
        kernels.forwardThree(a, m, *twists, p);
    for (std::size_t r = 0; r < 3; ++r)
        (forward ? kernels.forward : kernels.inverse)(a + r * m, m, t, p);
    if (!forward)
        kernels.inverseThree(a, m, *twists, p);
}

// The forward transform of a[0..na) padded to length n modulo prime number
// `prime`, into res[0..n).
void ForwardOf(int prime, const Limb* a, std::size_t na, std::size_t n, const Kernels& kernels,
               std::vector<U32>& res) {
    const bool three = n % 3 == 0;
    const std::size_t blocks = three ? n / 3 : n;
    res.assign(n, 0);
    std::copy(a, a + na, res.begin()); // limbs are below every prime
    Transform(res.data(), n, true, kernels, TablesFor(prime, blocks / 2),
              three ? &TwistsFor(prime, blocks) : nullptr, kPrimes[prime].p);
}

// The inverse transform of res[0..n) modulo prime number `prime`.
void InverseOf(int prime, std::size_t n, const Kernels& kernels, std::vector<U32>& res) {
    const bool three = n % 3 == 0;
    const std::size_t blocks = three ? n / 3 : n;
    Transform(res.data(), n, false, kernels, TablesFor(prime, blocks / 2),
              three ? &TwistsFor(prime, blocks) : nullptr, kPrimes[prime].p);
}

// k = 2^32 / n mod p, the pointwise products' factor: Montgomery's product
// leaves a factor 2^-32, and the inverse transform one of n.
U32 PointwiseFactor(U32 p, std::size_t n) {
    return U32((U64(1) << 32) % p * InvMod(n % p, p) % p);
}

// The cyclic convolution of a and b modulo prime number `prime`, of length
// n, into res[0..n).
void ConvolveModPrime(int prime, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                      bool square, std::size_t n, const Kernels& kernels, std::vector<U32>& res,
                      std::vector<U32>& scratch) {
    const U32 p = kPrimes[prime].p;
    ForwardOf(prime, a, na, n, kernels, res);
    const U32* other = res.data();
    if (!square) {
        ForwardOf(prime, b, nb, n, kernels, scratch);
        other = scratch.data();
    }
    const U32 k = PointwiseFactor(p, n);
    kernels.pointwise(res.data(), other, n, p, NegInverse32(p), k, ShoupOf(k, p));
    InverseOf(prime, n, kernels, res);
}

// The columns of length n, found modulo the three primes in res, put
// together and carried into out[0..limbs); columns past n are zero.
void CarryColumns(std::vector<U32> (&res)[3], std::size_t n, const Kernels& kernels, Limb* out,
                  std::size_t limbs) {
    kernels.garner(res[0].data(), res[1].data(), res[2].data(), n);
    // c = x0 + p0 x1 + p0 p1 x2 added in base 10^9: p0 and p0 p1 are written
    // in limbs, so each digit takes a few products below 2^62 and the running
    // sums stay below 2^63.
    constexpr U64 kP0Limb[2] = {kP0 % kBase, kP0 / kBase};
    constexpr U64 kP01 = kP0 * kP1;
    constexpr U64 kP01Limb[3] = {kP01 % kBase, kP01 / kBase % kBase, kP01 / kBase / kBase};
    static_assert(kP01Limb[2] < kBase && kP0Limb[1] < kBase);
    U64 next = 0, afterNext = 0;
    for (std::size_t i = 0; i < limbs; ++i) {
        const bool column = i < n; // the last limbs may lie past the transform
        const U64 x0 = column ? res[0][i] : 0, x1 = column ? res[1][i] : 0,
                  x2 = column ? res[2][i] : 0;
        const U64 v = next + x0 + x1 * kP0Limb[0] + x2 * kP01Limb[0];
        const U64 carry = v / kBase;
        out[i] = Limb(v - carry * kBase);
        next = afterNext + x1 * kP0Limb[1] + x2 * kP01Limb[1] + carry;
        afterNext = x2 * kP01Limb[2];
    }
}

// The shortest transform length of at least `columns`: a power of two or
// three times one. Three blocks shorter than the square of the short
// stages would run those stages in place, which costs more than the
// longer power of two.
std::size_t TransformLength(std::size_t columns) {
    const std::size_t two = std::bit_ceil(columns);
    const std::size_t m = std::bit_ceil((columns + 2) / 3);
    return m >= kSquare && 3 * m < two ? 3 * m : two;
}

} // namespace

void MulNtt(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    const std::size_t limbs = na + nb;
    if (limbs > kNttMaxLimbs)
        throw std::length_error("product too long for the transform's primes");
    const bool square = a == b && na == nb;
    // The product has na + nb - 1 columns with products in them.
    const std::size_t n = TransformLength(limbs - 1);
    thread_local std::vector<U32> res[3], scratch;
    const Kernels& kernels = KernelsInForce();
    for (int prime = 0; prime < 3; ++prime)
        ConvolveModPrime(prime, a, na, b, nb, square, n, kernels, res[prime], scratch);
    CarryColumns(res, n, kernels, out, limbs);
}

NttFactor::NttFactor(const Limb* b, std::size_t nb, std::size_t longestOther) : m_size(nb) {
    // The longest product has nb + longestOther - 1 columns.
    if (nb + longestOther > kNttMaxLimbs)
        throw std::length_error("product too long for the transform's primes");
    m_length = TransformLength(nb + longestOther - 1);
    const Kernels& kernels = KernelsInForce();
    for (int prime = 0; prime < 3; ++prime)
        ForwardOf(prime, b, nb, m_length, kernels, m_residues[prime]);
}

void MulAddNtt(const Limb* a1, std::size_t na1, const NttFactor& b1, const Limb* a2,
               std::size_t na2, const NttFactor& b2, Limb* out, std::size_t nout) {
    const std::size_t n = b1.Length();
    thread_local std::vector<U32> res[3], scratch;
    const Kernels& kernels = KernelsInForce();
    for (int prime = 0; prime < 3; ++prime) {
        const U32 p = kPrimes[prime].p;
        const U32 k = PointwiseFactor(p, n), kq = ShoupOf(k, p), negInv = NegInverse32(p);
        ForwardOf(prime, a1, na1, n, kernels, res[prime]);
        ForwardOf(prime, a2, na2, n, kernels, scratch);
        kernels.pointwiseAdd(res[prime].data(), b1.Residues(prime), scratch.data(),
                             b2.Residues(prime), n, p, negInv, k, kq);
        InverseOf(prime, n, kernels, res[prime]);
    }
    CarryColumns(res, n, kernels, out, nout);
}

} // namespace bigint_kernels
