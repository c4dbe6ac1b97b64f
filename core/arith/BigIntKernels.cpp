// Comparison, addition, subtraction and multiplication of magnitudes.
#include "core/arith/BigIntKernels.h"

#include "core/arith/BigIntNtt.h"
#include "core/arith/KernelPrimitives.h"
#include "core/arith/VectorLevel.h"

#include <algorithm>
#include <vector>

namespace bigint_kernels {

void AddInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
    Limb carry = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        Limb s = r[i] + x[i] + carry;
        carry = s >= kBase;
        r[i] = carry ? s - kBase : s;
    }
    for (; carry && i < nr; ++i) {
        Limb s = r[i] + 1;
        carry = s >= kBase;
        r[i] = carry ? 0 : s;
    }
}

void SubInto(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
    Limb borrow = 0;
    std::size_t i = 0;
    for (; i < nx; ++i) {
        std::int32_t d = std::int32_t(r[i]) - std::int32_t(x[i]) - std::int32_t(borrow);
        borrow = d < 0;
        r[i] = Limb(borrow ? d + std::int32_t(kBase) : d);
    }
    for (; borrow && i < nr; ++i) {
        borrow = r[i] == 0;
        r[i] = borrow ? kBase - 1 : r[i] - 1;
    }
}

void MulLimb(const Limb* a, std::size_t na, Limb m, Limb* out) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t v = std::uint64_t(a[i]) * m + carry;
        carry = v / kBase;
        out[i] = Limb(v - carry * kBase);
    }
    out[na] = Limb(carry);
}

namespace {

// col[i + j] += a[i] * b[j] for i < rows, j < nb. Written once and compiled
// once per vector level below: the inner loop is plain enough for the
// compiler to vectorise for each level's units.
[[gnu::always_inline]] inline void AddRowProductsLoop(std::uint64_t* col, const Limb* a,
                                                      std::size_t rows, const Limb* b,
                                                      std::size_t nb) {
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint64_t ai = a[i];
        std::uint64_t* row = col + i;
        for (std::size_t j = 0; j < nb; ++j)
            row[j] += ai * b[j];
    }
}

void AddRowProductsPlain(std::uint64_t* col, const Limb* a, std::size_t rows, const Limb* b,
                         std::size_t nb) {
    AddRowProductsLoop(col, a, rows, b, nb);
}

#ifdef VORLEN_X86_VECTORS
__attribute__((target("avx2"))) void AddRowProductsAvx2(std::uint64_t* col, const Limb* a,
                                                        std::size_t rows, const Limb* b,
                                                        std::size_t nb) {
    AddRowProductsLoop(col, a, rows, b, nb);
}

__attribute__((target("avx512f"))) void AddRowProductsAvx512(std::uint64_t* col, const Limb* a,
                                                             std::size_t rows, const Limb* b,
                                                             std::size_t nb) {
    AddRowProductsLoop(col, a, rows, b, nb);
}
#endif

// The copy for the vector level in force.
void AddRowProducts(std::uint64_t* col, const Limb* a, std::size_t rows, const Limb* b,
                    std::size_t nb) {
    VORLEN_COPY_IN_FORCE(AddRowProducts)(col, a, rows, b, nb);
}

} // namespace

namespace {

// Moves the part of each column col[from..to) above the base into the next
// column, every column at once: each carry comes from the column's own
// value, so no chain of divisions runs through the columns. Afterwards each
// column is below the base plus 2^64 / 10^9. Returns the carry out of the
// last column, which the caller adds to the column after it.
std::uint64_t SpreadCarries(std::uint64_t* col, std::size_t from, std::size_t to) {
    std::uint64_t previous = 0;
    for (std::size_t k = from; k < to; ++k) {
        const std::uint64_t v = col[k], high = v / kBase;
        col[k] = v - high * kBase + previous;
        previous = high;
    }
    return previous;
}

} // namespace

// Column sums in 64-bit words: a product of two limbs is below 10^18, so a
// column takes 16 of them on top of a spread column (below 2 * 10^10) before
// it could overflow. Rows are added 16 at a time, each block followed by a
// spread of the carries over the columns it touched; the row loop is plain
// enough for the compiler to vectorise. Two spreads at the end leave carries
// of at most one, which one short pass settles.
void MulBasecase(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
    constexpr std::size_t kRowsPerPass = 16;
    thread_local std::vector<std::uint64_t> acc;
    const std::size_t n = na + nb;
    acc.assign(n, 0);
    std::uint64_t* col = acc.data();
    for (std::size_t i0 = 0; i0 < na; i0 += kRowsPerPass) {
        const std::size_t i1 = std::min(na, i0 + kRowsPerPass);
        AddRowProducts(col + i0, a + i0, i1 - i0, b, nb);
        const std::size_t to = std::min(n, i1 + nb);
        const std::uint64_t over = SpreadCarries(col, i0, to);
        if (to < n)
            col[to] += over;
    }
    // The product has n limbs: nothing is carried out of the last column.
    SpreadCarries(col, 0, n);
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t v = col[k] + carry;
        carry = v >= kBase;
        out[k] = Limb(v - carry * kBase);
    }
}

namespace {

using Thresholds = MulThresholds;

void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out,
             const Thresholds& t);

// a has at least twice as many limbs as b: multiply b by slices of a that
// are b's length, so that each product is balanced.
void MulUnbalanced(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out,
                   const Thresholds& t) {
    std::fill(out, out + na + nb, 0);
    std::vector<Limb> part(2 * nb);
    for (std::size_t off = 0; off < na; off += nb) {
        std::size_t len = std::min(nb, na - off);
        MulInto(a + off, len, b, nb, part.data(), t);
        AddInto(out + off, na + nb - off, part.data(), len + nb);
    }
}

// Karatsuba: with a = a1*B^m + a0 and b = b1*B^m + b0,
// a*b = z2*B^2m + (z1 - z0 - z2)*B^m + z0, where z0 = a0*b0, z2 = a1*b1 and
// z1 = (a0 + a1)(b0 + b1). Requires m < nb <= na.
// A square (a and b the same array) adds one sum and squares it.
void MulKaratsuba(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out,
                  const Thresholds& t) {
    const bool square = a == b && na == nb;
    const std::size_t m = na / 2;
    const std::size_t na1 = na - m, nb1 = nb - m;

    // z0 into the low 2m limbs of out, z2 into the rest.
    MulInto(a, m, b, m, out, t);
    MulInto(a + m, na1, b + m, nb1, out + 2 * m, t);

    std::vector<Limb> sa(na1 + 1, 0), sb;
    std::copy(a + m, a + na, sa.begin());
    AddInto(sa.data(), sa.size(), a, m);
    if (!square) {
        sb.assign(std::max(m, nb1) + 1, 0);
        std::copy(b, b + m, sb.begin());
        AddInto(sb.data(), sb.size(), b + m, nb1);
    }
    const std::vector<Limb>& sum2 = square ? sa : sb;

    std::vector<Limb> z1(sa.size() + sum2.size());
    MulInto(sa.data(), sa.size(), sum2.data(), sum2.size(), z1.data(), t);
    SubInto(z1.data(), z1.size(), out, 2 * m);
    SubInto(z1.data(), z1.size(), out + 2 * m, na1 + nb1);

    // z1 - z0 - z2 fits in the limbs from m upwards; its high limbs are zero.
    std::size_t n1 = z1.size();
    while (n1 > 0 && z1[n1 - 1] == 0)
        --n1;
    AddInto(out + m, na + nb - m, z1.data(), n1);
}

void MulInto(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out,
             const Thresholds& t) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb == 1)
        MulLimb(a, na, b[0], out);
    else if (nb >= t.ntt && na + nb <= kNttMaxLimbs)
        MulNtt(a, na, b, nb, out);
    else if (nb < t.karatsuba)
        MulBasecase(a, na, b, nb, out);
    else if (2 * nb <= na)
        MulUnbalanced(a, na, b, nb, out, t);
    else
        MulKaratsuba(a, na, b, nb, out, t);
}

Limbs Product(const Limbs& a, const Limbs& b, const Thresholds& t) {
    if (IsZero(a) || IsZero(b))
        return Limbs{0};
    Limbs r(a.size() + b.size());
    MulInto(a.data(), a.size(), b.data(), b.size(), r.data(), t);
    Trim(r);
    return r;
}

} // namespace

void Trim(Limbs& a) {
    std::size_t n = a.size();
    while (n > 1 && a[n - 1] == 0)
        --n;
    a.resize(n == 0 ? 1 : n);
    if (n == 0)
        a[0] = 0;
}

bool IsZero(const Limbs& a) {
    return a.size() == 1 && a[0] == 0;
}

int Compare(const Limbs& a, const Limbs& b) {
    return CompareArrays(a, b);
}

Limbs AddAbs(const Limbs& a, const Limbs& b) {
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    Limbs r;
    r.reserve(longer.size() + 1);
    r.assign(longer.begin(), longer.end());
    r.push_back(0);
    AddInto(r.data(), r.size(), shorter.data(), shorter.size());
    Trim(r);
    return r;
}

Limbs SubAbs(const Limbs& a, const Limbs& b) {
    Limbs r = a;
    SubInto(r.data(), r.size(), b.data(), b.size());
    Trim(r);
    return r;
}

Limbs MulAbs(const Limbs& a, const Limbs& b) {
    return Product(a, b, MulThresholds{});
}

Limbs MulWithThreshold(const Limbs& a, const Limbs& b, std::size_t karatsubaFrom) {
    return MulWithThresholds(a, b, MulThresholds{karatsubaFrom, kNttThreshold});
}

Limbs MulWithThresholds(const Limbs& a, const Limbs& b, MulThresholds t) {
    t.karatsuba = std::max<std::size_t>(t.karatsuba, 4);
    t.ntt = std::max<std::size_t>(t.ntt, 2);
    return Product(a, b, t);
}

Limbs MulSchoolbook(const Limbs& a, const Limbs& b) {
    Limbs r(a.size() + b.size());
    MulBasecase(a.data(), a.size(), b.data(), b.size(), r.data());
    Trim(r);
    return r;
}

} // namespace bigint_kernels
