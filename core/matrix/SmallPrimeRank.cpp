#include "core/matrix/SmallPrimeRank.h"

#include "core/arith/VectorLevel.h"
#include "core/matrix/CancelToken.h"
#include "core/matrix/ModularArith.h"

#include <cstring>
#include <utility>

namespace small_prime {

namespace {

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 in
// magnitude to the nearest integer. The quotient v / p is never within
// 1 / (2p) of a half (p is odd), far more than the error of v * (1 / p)
// for |v| < 2^47, so the rounded quotient is the nearest one exactly.
constexpr double kRound = 6755399441055744.0;

// One body for every level, on vectors of W doubles (the compiler's vector
// extension): plain (SSE2, two), AVX2 (four) and AVX-512 (eight) copies
// below, and the columns left over one at a time.
template <int W>
[[gnu::always_inline]] inline void SubtractMultipleLoop(double* row, const double* pivotRow,
                                                        double f, std::size_t count, double p,
                                                        double inverse) {
    typedef double Vector __attribute__((vector_size(W * sizeof(double))));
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

void SubtractMultiplePlain(double* row, const double* pivotRow, double f, std::size_t count,
                           double p, double inverse) {
    SubtractMultipleLoop<2>(row, pivotRow, f, count, p, inverse);
}

#ifdef VORLEN_X86_VECTORS
__attribute__((target("avx2"))) void SubtractMultipleAvx2(double* row, const double* pivotRow,
                                                          double f, std::size_t count, double p,
                                                          double inverse) {
    SubtractMultipleLoop<4>(row, pivotRow, f, count, p, inverse);
}

__attribute__((target("avx512f"))) void SubtractMultipleAvx512(double* row, const double* pivotRow,
                                                               double f, std::size_t count,
                                                               double p, double inverse) {
    SubtractMultipleLoop<8>(row, pivotRow, f, count, p, inverse);
}
#endif

// |x| mod p with x's sign, for p below every word of the magnitude's base.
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

// The residue nearest zero, as a double.
double Centred(std::uint64_t v, std::uint32_t p) {
    return v > p / 2 ? static_cast<double>(v) - p : static_cast<double>(v);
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
            out[j] = Centred(Residue(row[j].Num(), p), p);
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
        out[j] = Centred(others * Residue(row[j].Num(), p) % p, p);
        suffix = suffix * dens[j] % p;
    }
    return true;
}

// The residue in [0, p) of a centred one.
std::uint64_t Normal(double x, std::uint32_t p) {
    const auto v = static_cast<std::int64_t>(x);
    return static_cast<std::uint64_t>(v < 0 ? v + p : v);
}

} // namespace

void SubtractMultiple(double* row, const double* pivotRow, double f, std::size_t count,
                      std::uint32_t p) {
    const double pd = p, inverse = 1.0 / pd;
#ifdef VORLEN_X86_VECTORS
    switch (vector_level::LevelInForce()) {
    case vector_level::VectorLevel::Avx512:
        return SubtractMultipleAvx512(row, pivotRow, f, count, pd, inverse);
    case vector_level::VectorLevel::Avx2:
        return SubtractMultipleAvx2(row, pivotRow, f, count, pd, inverse);
    case vector_level::VectorLevel::Plain:
        break;
    }
#endif
    SubtractMultiplePlain(row, pivotRow, f, count, pd, inverse);
}

std::optional<int> RankModPrime(const std::vector<Fraction>& elements, int rows, int cols,
                                std::uint32_t p) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    std::vector<double> m(nr * nc);
    std::vector<std::uint64_t> dens;
    for (std::size_t i = 0; i < nr; ++i)
        if (!RowResidues(elements.data() + i * nc, nc, p, m.data() + i * nc, dens))
            return std::nullopt;
    // Rows are reached through pointers, so an interchange moves two.
    std::vector<double*> row(nr);
    for (std::size_t i = 0; i < nr; ++i)
        row[i] = m.data() + i * nc;
    std::size_t rank = 0;
    for (std::size_t c = 0; c < nc && rank < nr; ++c) {
        CheckCancelled();
        std::size_t r = rank;
        while (r < nr && row[r][c] == 0)
            ++r;
        if (r == nr)
            continue;
        std::swap(row[r], row[rank]);
        const double* pivotRow = row[rank];
        const std::uint64_t inverse = modular::InvMod(Normal(pivotRow[c], p), p);
        // Column c is not read again below the pivot, so the update starts
        // after it.
        for (std::size_t i = rank + 1; i < nr; ++i) {
            if (row[i][c] == 0)
                continue;
            const double f = Centred(Normal(row[i][c], p) * inverse % p, p);
            SubtractMultiple(row[i] + c + 1, pivotRow + c + 1, f, nc - c - 1, p);
        }
        ++rank;
    }
    return static_cast<int>(rank);
}

} // namespace small_prime
