#include "core/matrix/SmallPrimeElimination.h"

#include "core/arith/VectorLevel.h"
#include "core/matrix/CancelToken.h"
#include "core/matrix/ModularArith.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace small_prime {

namespace {

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 in
// magnitude to the nearest integer. The quotient v / p is never within
// 1 / (2p) of a half (p is odd), far more than the error of v * (1 / p)
// for |v| < 2^47, so the rounded quotient is the nearest one exactly.
constexpr double kRound = 6755399441055744.0;

// Vectors of two, four and eight doubles (the compiler's vector extension),
// for the plain (SSE2), AVX2 and AVX-512 copies of each loop.
typedef double Vector2 __attribute__((vector_size(16)));
typedef double Vector4 __attribute__((vector_size(32)));
typedef double Vector8 __attribute__((vector_size(64)));

// One body for every level, on whole vectors, and the columns left over one
// at a time.
template <typename Vector>
[[gnu::always_inline]] inline void SubtractMultipleLoop(double* row, const double* pivotRow,
                                                        double f, std::size_t count, double p,
                                                        double inverse) {
    constexpr std::size_t W = sizeof(Vector) / sizeof(double);
    std::size_t j = 0;
    for (; j + W <= count; j += W) {
        Vector r, b;
        std::memcpy(&r, row + j, sizeof r);
        std::memcpy(&b, pivotRow + j, sizeof b);
        const Vector x = r - f * b;
        const Vector q = (x * inverse + kRound) - kRound;
        r = x - q * p;
        std::memcpy(row + j, &r, sizeof r);
    }
    for (; j < count; ++j) {
        const double x = row[j] - f * pivotRow[j];
        const double q = (x * inverse + kRound) - kRound;
        row[j] = x - q * p;
    }
}

// The products summed in W lanes; every lane's sum is a part of the whole,
// so the caller's bound keeps each exact.
template <typename Vector>
[[gnu::always_inline]] inline double DotLoop(const double* a, const double* b, std::size_t count) {
    constexpr std::size_t W = sizeof(Vector) / sizeof(double);
    Vector s = {};
    std::size_t j = 0;
    for (; j + W <= count; j += W) {
        Vector x, y;
        std::memcpy(&x, a + j, sizeof x);
        std::memcpy(&y, b + j, sizeof y);
        s += x * y;
    }
    double total = 0;
    for (std::size_t l = 0; l < W; ++l)
        total += s[l];
    for (; j < count; ++j)
        total += a[j] * b[j];
    return total;
}

void SubtractMultiplePlain(double* row, const double* pivotRow, double f, std::size_t count,
                           double p, double inverse) {
    SubtractMultipleLoop<Vector2>(row, pivotRow, f, count, p, inverse);
}

double DotPlain(const double* a, const double* b, std::size_t count) {
    return DotLoop<Vector2>(a, b, count);
}

#ifdef VORLEN_X86_VECTORS
__attribute__((target("avx2"))) void SubtractMultipleAvx2(double* row, const double* pivotRow,
                                                          double f, std::size_t count, double p,
                                                          double inverse) {
    SubtractMultipleLoop<Vector4>(row, pivotRow, f, count, p, inverse);
}

__attribute__((target("avx512f"))) void SubtractMultipleAvx512(double* row, const double* pivotRow,
                                                               double f, std::size_t count,
                                                               double p, double inverse) {
    SubtractMultipleLoop<Vector8>(row, pivotRow, f, count, p, inverse);
}

__attribute__((target("avx2"))) double DotAvx2(const double* a, const double* b,
                                               std::size_t count) {
    return DotLoop<Vector4>(a, b, count);
}

__attribute__((target("avx512f"))) double DotAvx512(const double* a, const double* b,
                                                    std::size_t count) {
    return DotLoop<Vector8>(a, b, count);
}
#endif

// v mod p within p/2 of zero, for any integer |v| < 2^53: the rounded
// quotient may be one off for large v, which one step each way mends.
double Reduce(double v, std::uint32_t p) {
    const double pd = p;
    double r = v - ((v / pd + kRound) - kRound) * pd;
    if (r > pd / 2)
        r -= pd;
    else if (r < -pd / 2)
        r += pd;
    return r;
}

// A residue in [0, p) moved within p/2 of zero, as a double.
double Centre(std::uint64_t v, std::uint32_t p) {
    return v > p / 2 ? static_cast<double>(v) - p : static_cast<double>(v);
}

// The residue in [0, p) of a centred one.
std::uint64_t Normal(double x, std::uint32_t p) {
    const auto v = static_cast<std::int64_t>(x);
    return static_cast<std::uint64_t>(v < 0 ? v + p : v);
}

// Row i's residues times the product of its denominators (a nonzero
// multiple, which leaves the rank alone): entry j is num_j times the other
// denominators, from prefix and suffix products. False when p divides a
// denominator.
bool RowResidues(const Fraction* row, std::size_t nc, std::uint32_t p, double* out,
                 std::vector<std::uint64_t>& dens) {
    bool integral = true;
    for (std::size_t j = 0; j < nc && integral; ++j)
        integral = row[j].Den().IsOneMagnitude();
    if (integral) {
        for (std::size_t j = 0; j < nc; ++j)
            out[j] = Centre(Residue(row[j].Num(), p), p);
        return true;
    }
    dens.resize(nc);
    for (std::size_t j = 0; j < nc; ++j) {
        dens[j] = Residue(row[j].Den(), p);
        if (dens[j] == 0)
            return false;
    }
    // out[j] holds the product of the denominators before j, then the
    // suffix product after j joins it.
    std::uint64_t prefix = 1;
    for (std::size_t j = 0; j < nc; ++j) {
        out[j] = static_cast<double>(prefix);
        prefix = prefix * dens[j] % p;
    }
    std::uint64_t suffix = 1;
    for (std::size_t j = nc; j-- > 0;) {
        const auto before = static_cast<std::uint64_t>(out[j]);
        const std::uint64_t others = before * suffix % p;
        out[j] = Centre(others * Residue(row[j].Num(), p) % p, p);
        suffix = suffix * dens[j] % p;
    }
    return true;
}

struct Eliminated {
    std::size_t rank = 0;
    bool oddInterchanges = false;
};

// Gaussian elimination in place on the rows reached through `row` (nc
// residues each), each column's pivot the first row with a nonzero residue.
// Rows are interchanged by their pointers. Every row below a pivot keeps
// its multiplier in the pivot's column, so a square matrix of full rank is
// left as its L and U factors.
Eliminated Eliminate(std::vector<double*>& row, std::size_t nc, std::uint32_t p) {
    const std::size_t nr = row.size();
    Eliminated e;
    for (std::size_t c = 0; c < nc && e.rank < nr; ++c) {
        CheckCancelled();
        const std::size_t top = e.rank;
        std::size_t r = top;
        while (r < nr && row[r][c] == 0)
            ++r;
        if (r == nr)
            continue;
        if (r != top) {
            std::swap(row[r], row[top]);
            e.oddInterchanges = !e.oddInterchanges;
        }
        const double* pivotRow = row[top];
        const double inverse = Centre(modular::InvMod(Normal(pivotRow[c], p), p), p);
        for (std::size_t i = top + 1; i < nr; ++i) {
            if (row[i][c] == 0)
                continue;
            const double f = Reduce(row[i][c] * inverse, p);
            row[i][c] = f;
            SubtractMultiple(row[i] + c + 1, pivotRow + c + 1, f, nc - c - 1, p);
        }
        ++e.rank;
    }
    return e;
}

// sum a[j] * b[j] mod p for residues within p/2 of zero: products below
// 2^46, summed 64 at a time so that every sum stays exact.
double DotModP(const double* a, const double* b, std::size_t count, std::uint32_t p) {
    double s = 0;
    for (std::size_t j = 0; j < count; j += 64)
        s = Reduce(s + Dot(a + j, b + j, std::min<std::size_t>(64, count - j)), p);
    return s;
}

} // namespace

std::uint32_t Residue(const BigInt& x, std::uint32_t p) {
    const auto w = x.Words();
    std::uint64_t r = 0;
    if (w.size() == 1) {
        r = w[0] < p ? w[0] : w[0] % p;
    } else {
        for (std::size_t i = w.size(); i-- > 0;)
            r = (r * BigInt::kWordBase + w[i]) % p;
    }
    return static_cast<std::uint32_t>(x.Sign() < 0 && r != 0 ? p - r : r);
}

double Centred(std::int64_t v, std::uint32_t p) {
    const auto pi = static_cast<std::int64_t>(p);
    v %= pi;
    if (v > pi / 2)
        v -= pi;
    else if (v < -pi / 2)
        v += pi;
    return static_cast<double>(v);
}

void SubtractMultiple(double* row, const double* pivotRow, double f, std::size_t count,
                      std::uint32_t p) {
    const double pd = p, inverse = 1.0 / pd;
    VORLEN_COPY_IN_FORCE(SubtractMultiple)(row, pivotRow, f, count, pd, inverse);
}

double Dot(const double* a, const double* b, std::size_t count) {
    return VORLEN_COPY_IN_FORCE(Dot)(a, b, count);
}

std::optional<int> RankModPrime(const std::vector<Fraction>& elements, int rows, int cols,
                                std::uint32_t p) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    std::vector<double> m(nr * nc);
    std::vector<std::uint64_t> dens;
    std::vector<double*> row(nr);
    for (std::size_t i = 0; i < nr; ++i) {
        row[i] = m.data() + i * nc;
        if (!RowResidues(elements.data() + i * nc, nc, p, row[i], dens))
            return std::nullopt;
    }
    return static_cast<int>(Eliminate(row, nc, p).rank);
}

bool LuFactors::Factor(const double* a, std::size_t n, std::uint32_t p) {
    m_n = n;
    m_p = p;
    // The rows stay where they are; the factors are read through m_row.
    m_values.resize(n * n);
    m_row.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_row[i] = m_values.data() + i * n;
        for (std::size_t j = 0; j < n; ++j)
            m_row[i][j] = Centred(static_cast<std::int64_t>(a[i * n + j]), p);
    }
    const Eliminated e = Eliminate(m_row, n, p);
    m_determinant = 0;
    if (e.rank < n)
        return false;
    m_rowOrder.resize(n);
    m_inversePivot.resize(n);
    std::uint64_t det = 1;
    for (std::size_t k = 0; k < n; ++k) {
        m_rowOrder[k] = static_cast<std::size_t>(m_row[k] - m_values.data()) / n;
        const std::uint64_t pivot = Normal(m_row[k][k], p);
        det = det * pivot % p;
        m_inversePivot[k] = Centre(modular::InvMod(pivot, p), p);
    }
    m_determinant = e.oddInterchanges ? (p - det) % p : det;
    return true;
}

std::uint64_t LuFactors::Determinant() const {
    return m_determinant;
}

void LuFactors::Solve(std::vector<double>& b) const {
    const std::size_t n = m_n;
    std::vector<double> y(n);
    // L y = P b, then U x = y.
    for (std::size_t k = 0; k < n; ++k)
        y[k] = Reduce(b[m_rowOrder[k]] - DotModP(m_row[k], y.data(), k, m_p), m_p);
    for (std::size_t k = n; k-- > 0;) {
        const double s = Reduce(y[k] - DotModP(m_row[k] + k + 1, &b[k + 1], n - k - 1, m_p), m_p);
        b[k] = Reduce(s * m_inversePivot[k], m_p);
    }
}

} // namespace small_prime
