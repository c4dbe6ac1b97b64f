// UpperTriangular through Bareiss' integer elimination against the
// pivot-by-pivot elimination on fractions it replaces (written here with the
// public row operations), on seeded random shapes of every rank with integer
// and fractional entries, zero columns and rows that must move up.
#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reference: for each column the first nonzero element below the rows
// already placed eliminates the column below it, then its row moves up; the
// last element changes sign after an odd number of interchanges.
FractionMatrix PivotByPivot(FractionMatrix m) {
    int placed = 0, interchanges = 0;
    for (int c = 1; c <= m.Cols(); ++c) {
        const int i = m.FirstNonzeroInColumn(c, placed + 1);
        if (i == 0)
            continue;
        m.EliminateBelow(i, c);
        if (i != placed + 1) {
            m.InterchangeRows(placed + 1, i);
            ++interchanges;
        }
        ++placed;
    }
    if (interchanges % 2 == 1)
        m.Set(m.Rows(), m.Cols(), m.At(m.Rows(), m.Cols()).Negated());
    return m;
}

TEST(BareissUpperTriangular, MatchesThePivotByPivotElimination) {
    std::mt19937_64 rng(matrix_test::kSeed + 70);
    for (int round = 0; round < 300 * matrix_test::Multiplier(); ++round) {
        const FractionMatrix m =
            matrix_test::RandomEliminationMatrix(rng, round, 9, "98765432109876543210");
        SCOPED_TRACE("round " + std::to_string(round) + ": " + matrix_test::Text(m));
        FractionMatrix fast = m;
        fast.UpperTriangular();
        ASSERT_EQ(matrix_test::Text(fast), matrix_test::Text(PivotByPivot(m)));
    }
}

} // namespace
