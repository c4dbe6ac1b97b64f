#include "core/matrix/ModularTriangular.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/Crt.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/ModularRows.h"
#include "core/matrix/ScaledRows.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace modular_triangular {

namespace {

// The choices of one elimination: for each column visited, the position
// (among the rows as they stand) of the row chosen as pivot, or -1 when
// the column has none; and the row each position ends up holding.
struct Pivots {
    std::vector<int> choice;
    std::vector<std::size_t> origin;
    std::vector<std::size_t> column; // the pivot column of each placed row
    int swaps = 0;
    bool operator==(const Pivots&) const = default;
};

// Gaussian elimination of the residues `a` (rows x cols) modulo p with the
// exact elimination's pivot rule. Leaves in `bareiss` the values Bareiss'
// elimination has in each pivot row from its pivot column on (row-major,
// placed rows only) and in `before` the pivot before each placed row.
Pivots Eliminate(std::vector<std::uint64_t>& a, std::size_t nr, std::size_t nc, std::uint64_t p,
                 std::vector<std::uint64_t>& bareiss, std::vector<std::uint64_t>& before) {
    Pivots pivots;
    pivots.origin.resize(nr);
    for (std::size_t i = 0; i < nr; ++i)
        pivots.origin[i] = i;
    bareiss.assign(nr * nc, 0);
    before.clear();
    std::uint64_t previous = 1; // the product of the Gaussian pivots so far
    std::size_t placed = 0;
    for (std::size_t c = 0; c < nc && placed < nr; ++c) {
        std::size_t i = placed;
        while (i < nr && a[i * nc + c] == 0)
            ++i;
        if (i == nr) {
            pivots.choice.push_back(-1);
            continue;
        }
        pivots.choice.push_back(static_cast<int>(i - placed));
        if (i != placed) {
            for (std::size_t j = c; j < nc; ++j)
                std::swap(a[i * nc + j], a[placed * nc + j]);
            std::swap(pivots.origin[i], pivots.origin[placed]);
            ++pivots.swaps;
        }
        std::uint64_t* pivotRow = &a[placed * nc];
        const std::uint64_t pivot = pivotRow[c];
        const std::uint64_t inverse = modular::InvMod(pivot, p);
        for (std::size_t r = placed + 1; r < nr; ++r) {
            std::uint64_t* row = &a[r * nc];
            if (row[c] == 0)
                continue;
            const std::uint64_t f = modular::MulMod(row[c], inverse, p);
            modular::SubtractMultiple(row, pivotRow, f, c + 1, nc, p);
            row[c] = 0;
        }
        // Bareiss' values are the Gaussian ones times the pivots before.
        const modular::ShoupFactor scale = modular::MakeShoup(previous, p);
        for (std::size_t j = c; j < nc; ++j)
            bareiss[placed * nc + j] = modular::MulShoup(pivotRow[j], scale, p);
        before.push_back(previous);
        pivots.column.push_back(c);
        previous = modular::MulMod(previous, pivot, p);
        ++placed;
    }
    return pivots;
}

} // namespace

std::optional<std::vector<Fraction>> UpperTriangular(const std::vector<Fraction>& elements,
                                                     int rows, int cols, int* interchanges) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    const ScaledRows s = ScaleRowsToIntegers(elements, rows, cols);
    const std::size_t k = modular::PrimesForBound(modular::Log2MinorBound(s.a, rows, cols));
    const modular::Crt crt(k);

    // residues[(t * nc + j) * k + q]: Bareiss' value at (t, j) modulo prime q;
    // pivotResidues[t * k + q]: the pivot before row t.
    std::vector<std::uint64_t> residues, pivotResidues;
    std::vector<std::uint64_t> work, bareiss, before;
    Pivots agreed;
    for (std::size_t q = 0; q < k; ++q) {
        ReportProgress(ProgressUnit::Prime, q, k);
        CheckCancelled();
        const std::uint64_t p = crt.Prime(q);
        modular::Residues(s.a, p, work);
        Pivots pivots = Eliminate(work, nr, nc, p, bareiss, before);
        if (q == 0) {
            agreed = std::move(pivots);
            residues.assign(agreed.column.size() * nc * k, 0);
            pivotResidues.assign(agreed.column.size() * k, 0);
        } else if (!(pivots == agreed)) {
            return std::nullopt;
        }
        for (std::size_t t = 0; t < agreed.column.size(); ++t) {
            pivotResidues[t * k + q] = before[t];
            for (std::size_t j = agreed.column[t]; j < nc; ++j)
                residues[(t * nc + j) * k + q] = bareiss[t * nc + j];
        }
    }
    ReportProgress(ProgressUnit::Prime, k, k);

    // Row t holds its Bareiss values over the pivot before it; the row's
    // scale is undone in the same denominator.
    std::vector<Fraction> result(nr * nc);
    for (std::size_t t = 0; t < agreed.column.size(); ++t) {
        CheckCancelled();
        const BigInt d =
            Multiply(crt.Reconstruct(&pivotResidues[t * k]), s.rowLcm[agreed.origin[t]]);
        for (std::size_t j = agreed.column[t]; j < nc; ++j) {
            BigInt value = crt.Reconstruct(&residues[(t * nc + j) * k]);
            if (!value.IsZero())
                result[t * nc + j] = Fraction(std::move(value), d);
        }
    }
    if (interchanges)
        *interchanges = agreed.swaps;
    return result;
}

} // namespace modular_triangular
