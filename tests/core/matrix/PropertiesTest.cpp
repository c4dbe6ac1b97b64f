// Seeded property tests of the matrix operations: random small matrices
// (many zeros, some made singular on purpose) checked against identities
// that hold whatever algorithm computes them, and against the independent
// references of MatrixTestSupport.h. VORLEN_TEST_MULTIPLIER raises the
// number of matrices tried.
#include "core/matrix/FractionMatrix.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace matrix_test;

// Draws matrices from a seeded generator and checks each operation of FractionMatrix against an
// algebraic identity or a second route to the same value. GoogleTest builds a new fixture for each
// test, so every test starts from its own seed whatever ran before it. Operations under test
// change their matrix in place, so they run on a copy and the original stays available for the
// comparison. The small shapes cover singular and rectangular input; the parameterized fixture
// repeats the main identities on integer matrices of 12, 16 and 20 rows. SCOPED_TRACE adds the
// matrix at hand to a failure message.
class MatrixProperties : public ::testing::Test {
protected:
    // Helpers draw from this same generator, so adding or removing a draw changes the matrices
    // that follow in that test.
    std::mt19937_64 rng{kSeed};
    const int iterations = 150 * Multiplier();

    // A square matrix of size 1 to 6; about one in three is singular.
    FractionMatrix RandomSquare() {
        const int n = RandomSize(rng, 6);
        FractionMatrix m = RandomMatrix(rng, n, n);
        if (rng() % 3 == 0)
            MakeRankDeficient(rng, m);
        return m;
    }
    // Any shape up to 6 x 6; some with dependent rows.
    FractionMatrix RandomShape() {
        FractionMatrix m = RandomMatrix(rng, RandomSize(rng, 6), RandomSize(rng, 6));
        if (rng() % 3 == 0)
            MakeRankDeficient(rng, m);
        return m;
    }
};

TEST_F(MatrixProperties, InverseTimesMatrixIsIdentity) {
    int inverted = 0;
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomSquare();
        SCOPED_TRACE(Text(a));
        FractionMatrix inverse = a;
        const bool invertible = !a.Determinant().IsZero();
        ASSERT_EQ(inverse.Invert(), invertible);
        if (!invertible) {
            // A refused inversion must leave the matrix as it was.
            EXPECT_EQ(inverse, a);
            continue;
        }
        ++inverted;
        EXPECT_EQ(Product(a, inverse), Identity(a.Rows()));
        EXPECT_EQ(Product(inverse, a), Identity(a.Rows()));
    }
    // Keeps the test from passing on singular matrices alone: with 150 iterations, more than 50
    // must have been inverted.
    EXPECT_GT(inverted, iterations / 3);
}

TEST_F(MatrixProperties, DeterminantIsMultiplicative) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomSquare();
        FractionMatrix b = RandomMatrix(rng, a.Rows(), a.Cols());
        // Singular factors bring in products whose determinant must be exactly zero.
        if (rng() % 4 == 0)
            MakeRankDeficient(rng, b);
        SCOPED_TRACE(Text(a) + " times " + Text(b));
        const auto ab = Product(a, b);
        ASSERT_TRUE(ab);
        EXPECT_EQ(ab->Determinant(), Multiply(a.Determinant(), b.Determinant()));
    }
}

TEST_F(MatrixProperties, DeterminantMatchesLaplaceExpansion) {
    for (int k = 0; k < iterations; ++k) {
        // Sizes stop at 5 because a full Laplace expansion grows like n!: 120 products at 5,
        // already 720 at 6.
        const int n = RandomSize(rng, 5);
        FractionMatrix a = RandomMatrix(rng, n, n);
        if (rng() % 3 == 0)
            MakeRankDeficient(rng, a);
        SCOPED_TRACE(Text(a));
        EXPECT_EQ(a.Determinant(), LaplaceDeterminant(a));
    }
}

TEST_F(MatrixProperties, ReducedRowEchelonHasTheShapeAndIsIdempotent) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomShape();
        SCOPED_TRACE(Text(a));
        FractionMatrix r = a;
        r.ReduceRowEchelon();
        EXPECT_TRUE(IsReducedRowEchelon(r));
        FractionMatrix again = r;
        again.ReduceRowEchelon();
        EXPECT_EQ(again, r);
        if (a.IsSquare()) {
            // A square matrix keeps all its rows nonzero in reduced form exactly when its
            // determinant is nonzero, which ties two separate operations together.
            EXPECT_EQ(NonzeroRows(r) == a.Rows(), !a.Determinant().IsZero());
        }
    }
}

TEST_F(MatrixProperties, ReducedRowEchelonMatchesPivotSteps) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomShape();
        SCOPED_TRACE(Text(a));
        FractionMatrix r = a;
        r.ReduceRowEchelon();
        // The reduced form of a matrix is unique, so both routes must end in the same entries
        // whatever pivots they choose.
        EXPECT_EQ(Text(r), Text(PivotRoute(a)));
    }
}

TEST_F(MatrixProperties, UpperTriangularKeepsTheDeterminantAndRowSpace) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomShape();
        SCOPED_TRACE(Text(a));
        FractionMatrix u = a;
        u.UpperTriangular();
        EXPECT_TRUE(IsRowEchelon(u));
        if (!a.IsSquare())
            continue;
        // The diagonal alone must give the signed determinant, so row swaps have to show in the
        // entries. For [[0, 1], [1, 0]] one swap gives the identity, and negating its last row
        // makes the product -1, as it should be.
        Fraction diagonal(1);
        for (int i = 1; i <= u.Rows(); ++i)
            diagonal = Multiply(diagonal, u.At(i, i));
        EXPECT_EQ(diagonal, a.Determinant());
        // For a square matrix the final sign change scales a row, so the
        // reduced form is that of the input.
        FractionMatrix ru = u, ra = a;
        ru.ReduceRowEchelon();
        ra.ReduceRowEchelon();
        EXPECT_EQ(ru, ra);
    }
}

TEST_F(MatrixProperties, AdjointTimesMatrixIsDeterminantTimesIdentity) {
    int singular = 0;
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomSquare();
        SCOPED_TRACE(Text(a));
        FractionMatrix adj = a;
        ASSERT_TRUE(adj.Adjoint([] { return true; }));
        // For a singular matrix this is the zero matrix, so one expectation serves both cases.
        const FractionMatrix expected = Times(a.Determinant(), Identity(a.Rows()));
        EXPECT_EQ(Product(a, adj), expected);
        EXPECT_EQ(Product(adj, a), expected);
        singular += a.Determinant().IsZero() ? 1 : 0;
    }
    // With 150 iterations more than 30 must be singular, so the zero determinant case is really
    // exercised.
    EXPECT_GT(singular, iterations / 5);
}

TEST_F(MatrixProperties, AdjointIsTransposedLaplaceCofactors) {
    // For a singular matrix adj(A) A = 0 holds for the zero matrix too, so
    // the entries are checked one by one.
    for (int k = 0; k < iterations; ++k) {
        const int n = RandomSize(rng, 5);
        FractionMatrix a = RandomMatrix(rng, n, n);
        if (rng() % 2 == 0)
            MakeRankDeficient(rng, a);
        SCOPED_TRACE(Text(a));
        FractionMatrix adj = a;
        ASSERT_TRUE(adj.Adjoint([] { return true; }));
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                FractionMatrix minor = a;
                // The adjoint is the transposed cofactor matrix, so entry (r, c) leaves out row c
                // and column r. Entry (1, 2) is minus the minor without row 2 and column 1;
                // Cofactor below takes its indices swapped for the same reason.
                ASSERT_TRUE(minor.RemoveRowAndColumn(c, r));
                const Fraction d = LaplaceDeterminant(minor);
                const Fraction cofactor = (r + c) % 2 == 0 ? d : d.Negated();
                EXPECT_EQ(adj.At(r, c), cofactor) << "at (" << r << ", " << c << ")";
                EXPECT_EQ(a.Cofactor(c, r), cofactor) << "cofactor (" << c << ", " << r << ")";
            }
        }
    }
}

TEST_F(MatrixProperties, TransposeReversesProducts) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomShape();
        // Taking a.Cols() rows makes the product defined, which the dereference of Product(a, b)
        // below relies on. A 2 x 3 times a 3 x 4 matrix transposes to 4 x 2, the shape of a 4 x 3
        // times a 3 x 2.
        const FractionMatrix b = RandomMatrix(rng, a.Cols(), RandomSize(rng, 6));
        SCOPED_TRACE(Text(a) + " times " + Text(b));
        FractionMatrix at = a, bt = b;
        at.Transpose();
        bt.Transpose();
        FractionMatrix abt = *Product(a, b);
        abt.Transpose();
        EXPECT_EQ(Product(bt, at), abt);
        at.Transpose();
        EXPECT_EQ(at, a);
    }
}

TEST_F(MatrixProperties, PivotMultipliersDescribeThePivot) {
    for (int k = 0; k < iterations; ++k) {
        const FractionMatrix a = RandomShape();
        const int r = RandomSize(rng, a.Rows()), c = RandomSize(rng, a.Cols());
        SCOPED_TRACE(Text(a) + " at (" + std::to_string(r) + ", " + std::to_string(c) + ")");
        const auto m = a.PivotMultipliers(r, c);
        FractionMatrix pivoted = a;
        // A zero element can't be a pivot: the multipliers come back empty and Pivot returns
        // false.
        if (a.At(r, c).IsZero()) {
            EXPECT_TRUE(m.empty());
            EXPECT_FALSE(pivoted.Pivot(r, c));
            continue;
        }
        ASSERT_EQ(m.size(), static_cast<std::size_t>(a.Rows()));
        // Pivot(r, c) is: row i += m(i) * row r for i != r, then row r *= m(r).
        FractionMatrix byRowOperations = a;
        // Row r is scaled last because the other multipliers refer to it unscaled. Pivoting [[2,
        // 4], [3, 5]] at (1, 1) uses -3/2 for row 2, giving (0, -1), and then 1/2 for row 1,
        // giving (1, 2). Scaling first would leave 3 - 3/2 = 3/2 in the pivot column.
        for (int i = 1; i <= a.Rows(); ++i)
            if (i != r)
                byRowOperations.AddMultipleOfRow(i, m[static_cast<std::size_t>(i - 1)], r);
        byRowOperations.MultiplyRow(r, m[static_cast<std::size_t>(r - 1)]);
        ASSERT_TRUE(pivoted.Pivot(r, c));
        EXPECT_EQ(pivoted, byRowOperations);
        EXPECT_TRUE(pivoted.At(r, c).IsOne());
    }
}

// -- Larger integer matrices, where values grow to many digits.

class LargeMatrixProperties : public ::testing::TestWithParam<int> {
protected:
    // Adding the size gives each parameter a random sequence of its own.
    std::mt19937_64 rng{kSeed + static_cast<std::uint64_t>(GetParam())};

    // Entries run from -9 to 9, and about one position in six is skipped and stays zero. The cast
    // comes before the subtraction because rng() is unsigned: a draw of 3 must become -6, not wrap
    // around.
    FractionMatrix RandomInteger(int n) {
        FractionMatrix m(n, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (rng() % 6 != 0)
                    m.Set(i, j, Fraction(static_cast<std::int64_t>(rng() % 19) - 9));
        return m;
    }
    // The product of the diagonal of the upper triangular form: a route to
    // the determinant through plain fraction arithmetic.
    static Fraction EliminationDeterminant(FractionMatrix m) {
        // The matrix was passed by value, so the caller's one is untouched.
        m.UpperTriangular();
        Fraction d(1);
        for (int i = 1; i <= m.Rows(); ++i)
            d = Multiply(d, m.At(i, i));
        return d;
    }
};

TEST_P(LargeMatrixProperties, DeterminantAndInverse) {
    const int n = GetParam();
    for (int k = 0; k < Multiplier(); ++k) {
        const FractionMatrix a = RandomInteger(n);
        const FractionMatrix b = RandomInteger(n);
        SCOPED_TRACE(Text(a));
        const Fraction det = a.Determinant();
        EXPECT_EQ(det, EliminationDeterminant(a));
        EXPECT_EQ(Product(a, b)->Determinant(), Multiply(det, b.Determinant()));
        FractionMatrix inverse = a;
        ASSERT_EQ(inverse.Invert(), !det.IsZero());
        FractionMatrix r = a;
        r.ReduceRowEchelon();
        // The reduced form gives a verdict independent of the determinant: a zero row when
        // singular, the identity otherwise.
        if (det.IsZero()) {
            EXPECT_LT(NonzeroRows(r), n);
            continue;
        }
        EXPECT_EQ(Product(a, inverse), Identity(n));
        EXPECT_EQ(inverse.Determinant(), Divide(Fraction(1), det));
        EXPECT_EQ(r, Identity(n));
    }
}

TEST_P(LargeMatrixProperties, SingularAdjointByCofactors) {
    const int n = GetParam();
    FractionMatrix a = RandomInteger(n);
    MakeRankDeficient(rng, a);
    SCOPED_TRACE(Text(a));
    ASSERT_TRUE(a.Determinant().IsZero());
    int questions = 0;
    FractionMatrix adj = a;
    ASSERT_TRUE(adj.Adjoint([&] {
        ++questions;
        return true;
    }));
    // Pins down that Adjoint consults its callback exactly once for a singular matrix of these
    // sizes.
    EXPECT_EQ(questions, 1);
    const FractionMatrix zero(n, n);
    EXPECT_EQ(Product(a, adj), zero);
    EXPECT_EQ(Product(adj, a), zero);
    // A matrix of rank n - 1 has an adjoint of rank 1.
    FractionMatrix r = adj;
    r.ReduceRowEchelon();
    // This also rules out the zero matrix, which would satisfy both products above. It relies on
    // MakeRankDeficient lowering the rank by just one here, since the adjoint of a matrix of rank
    // n - 2 or less is zero.
    EXPECT_EQ(NonzeroRows(r), 1);
    // Spot checks against the determinant of the minor by elimination.
    for (int k = 0; k < 3; ++k) {
        const int row = RandomSize(rng, n), col = RandomSize(rng, n);
        FractionMatrix minor = a;
        ASSERT_TRUE(minor.RemoveRowAndColumn(col, row));
        // Elimination replaces the Laplace expansion here, as even the smallest minor is 11 x 11
        // and would need 11! products, about 40 million.
        const Fraction d = EliminationDeterminant(minor);
        EXPECT_EQ(adj.At(row, col), (row + col) % 2 == 0 ? d : d.Negated())
            << "at (" << row << ", " << col << ")";
    }
}

// The generator names the cases n12, n16 and n20.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeMatrixProperties, ::testing::Values(12, 16, 20),
                         [](const auto& p) { return "n" + std::to_string(p.param); });

} // namespace
