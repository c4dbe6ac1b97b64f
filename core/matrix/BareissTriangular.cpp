/*
 * Eliminates on integer-scaled rows, then turns each pivot row back into fractions. Row swaps are
 * mirrored in origin, so that a row's scale can still be found at the end, and divisor keeps the
 * pivot that preceded each placed row. Cancellation leaves the row loop by exception with only
 * local data changed.
 */
#include "core/matrix/BareissTriangular.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/ScaledRows.h"

#include <cstddef>
#include <numeric>
#include <utility>

namespace bareiss {

std::vector<Fraction> UpperTriangular(const std::vector<Fraction>& elements, int rows, int cols,
                                      int* interchanges) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    ScaledRows s = ScaleRowsToIntegers(elements, rows, cols);
    std::vector<BigInt>& m = s.a;
    std::vector<std::size_t> origin(nr); // the input row now at each position
    std::iota(origin.begin(), origin.end(), 0);
    std::vector<BigInt> divisor(nr, BigInt(1)); // the pivot before each placed row
    BigInt previous(1);
    std::size_t placed = 0;
    int swaps = 0;
    for (std::size_t c = 0; c < nc && placed < nr; ++c) {
        ReportProgress(ProgressUnit::Column, c, nc);
        std::size_t i = placed;
        while (i < nr && m[i * nc + c].IsZero())
            ++i;
        // A column without a pivot leaves placed and previous alone, so the next column tries the
        // same row.
        if (i == nr)
            continue;
        if (i != placed) {
            for (std::size_t j = 0; j < nc; ++j)
                std::swap(m[i * nc + j], m[placed * nc + j]);
            std::swap(origin[i], origin[placed]);
            ++swaps;
        }
        divisor[placed] = previous;
        const BigInt pivot = m[placed * nc + c];
        for (std::size_t r = placed + 1; r < nr; ++r) {
            CheckCancelled();
            const BigInt f = m[r * nc + c];
            for (std::size_t j = c + 1; j < nc; ++j) {
                BigInt t = Multiply(pivot, m[r * nc + j]);
                // Even when f is zero the row is multiplied by pivot and divided by previous;
                // skipping it would leave the row out of step with later exact divisions.
                if (!f.IsZero()) {
                    BigInt fy = Multiply(f, m[placed * nc + j]);
                    fy.Negate();
                    t = Add(t, fy);
                }
                m[r * nc + j] = DivideExactly(t, previous);
            }
            m[r * nc + c] = BigInt();
        }
        previous = pivot;
        ++placed;
    }
    ReportProgress(ProgressUnit::Column, nc, nc);
    // Row t holds its Bareiss values over divisor[t]; undo the row's scale.
    std::vector<Fraction> result(nr * nc);
    // Rows from placed on are zero and keep the default Fraction. For rows (2, 3) and (4, 5) the
    // second becomes 2*5 - 4*3 = -2, and over divisor 2 that is -1, as 5 - 2*3 gives.
    for (std::size_t t = 0; t < placed; ++t) {
        const BigInt d = Multiply(divisor[t], s.rowLcm[origin[t]]);
        for (std::size_t j = 0; j < nc; ++j)
            if (!m[t * nc + j].IsZero())
                result[t * nc + j] = Fraction(m[t * nc + j], d);
    }
    if (interchanges)
        *interchanges = swaps;
    return result;
}

} // namespace bareiss
