// Solving a system from its reduced form: worked examples with their rank,
// pivots, inconsistent row, particular solution and directions, and seeded
// random systems up to 7 x 8 checked by substitution against an independent
// reduction (the pivot-by-pivot route of MatrixTestSupport.h).
#include "core/matrix/SolveSystem.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace matrix_test;

// The entries of a vector written as a one-row matrix: "3 -1/2 5".
std::vector<Fraction> V(std::string_view text) {
    // Only row 1 is read; a text with several rows would lose the others.
    const FractionMatrix m = M(text);
    std::vector<Fraction> v;
    for (int j = 1; j <= m.Cols(); ++j)
        v.push_back(m.At(1, j));
    return v;
}

// Rows and columns count from 1, so 0 is free to mean "no inconsistent row". With `augmented` set,
// the last column of `matrix` is the right-hand side and not an unknown.
struct ExampleCase {
    friend void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    bool augmented;
    int rank;
    std::vector<int> pivotColumns;
    int inconsistentRow;
    std::string particular;              // "" when there is none
    std::vector<std::string> directions; // in column order of the free columns
};

class SolveExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(SolveExample, ReadsTheSolutionOffTheReducedForm) {
    const ExampleCase& c = GetParam();
    const SystemSolution s = SolveLinearSystem(M(c.matrix), c.augmented);
    EXPECT_EQ(s.rank, c.rank);
    EXPECT_EQ(s.pivotColumns, c.pivotColumns);
    EXPECT_EQ(s.inconsistentRow, c.inconsistentRow);
    // For an inconsistent system the particular solution has to be empty, not a vector of zeros,
    // which would look like a real solution.
    EXPECT_EQ(s.particular, c.particular.empty() ? std::vector<Fraction>{} : V(c.particular));
    std::vector<std::vector<Fraction>> directions;
    for (const std::string& d : c.directions)
        directions.push_back(V(d));
    // The directions belong to the coefficients alone, so they are expected for inconsistent
    // systems too. "NoSolutionInRowThree" still has the direction 1 -2 1.
    EXPECT_EQ(s.directions, directions);
    EXPECT_EQ(s.freeColumns.size(), directions.size());
}

// In "OneFreeColumn" the reduced form is 1 3 0 | 2, 0 0 1 | 5 and a zero row. Setting the free x2
// to 0 gives the particular solution 2 0 5. For the direction x2 is 1 and the right-hand side 0,
// so x1 = -3 and x3 = 0. Free unknowns are 0 in every particular solution here.
INSTANTIATE_TEST_SUITE_P(
    Table, SolveExample,
    ::testing::Values(
        ExampleCase{"UniqueOfTheWorkedSystem",
                    "2 4 -2 2; -3 1 5 8; 1 -1 2 3",
                    true,
                    3,
                    {1, 2, 3},
                    0,
                    "16/27 29/27 47/27",
                    {}},
        ExampleCase{"NoSolutionInRowThree",
                    "1 2 3 4; 2 4 6 9; 1 1 1 1",
                    true,
                    2,
                    {1, 2},
                    3,
                    "",
                    {"1 -2 1"}},
        ExampleCase{"NoSolutionInRowOneOfAZeroMatrix", "0 0 3", true, 0, {}, 1, "", {"1 0", "0 1"}},
        ExampleCase{
            "OneFreeColumn", "1 3 0 2; 0 0 1 5; 2 6 1 9", true, 2, {1, 3}, 0, "2 0 5", {"-3 1 0"}},
        ExampleCase{"TwoFreeColumns",
                    "1 2 0 -1 3; 2 4 1 0 7",
                    true,
                    2,
                    {1, 3},
                    0,
                    "3 0 1 0",
                    {"-2 1 0 0", "1 0 -2 1"}},
        ExampleCase{"ZeroRightHandSide", "0 0; 0 0", true, 0, {}, 0, "0", {"1"}},
        ExampleCase{
            "NormalNullSpace", "1 2 3; 2 4 6; 1 0 1", false, 2, {1, 2}, 0, "0 0 0", {"-1 -1 1"}},
        ExampleCase{"NormalFullRank", "1 2; 3 4", false, 2, {1, 2}, 0, "0 0", {}},
        ExampleCase{"NormalWide", "2 1 4", false, 1, {1}, 0, "0 0 0", {"-1/2 1 0", "-2 0 1"}}),
    ByName());

// The rank an independent reduction finds.
int Rank(const FractionMatrix& m) {
    // Does not go through SolveLinearSystem, so a mistake there cannot hide itself in the expected
    // rank.
    return NonzeroRows(PivotRoute(m));
}

// The columns 1 .. n of m.
FractionMatrix Left(const FractionMatrix& m, int n) {
    // With n one less than the number of columns this cuts the right-hand side off an augmented
    // matrix.
    FractionMatrix a(m.Rows(), n);
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= n; ++j)
            a.Set(i, j, m.At(i, j));
    return a;
}

// A times x, as a vector.
std::vector<Fraction> Apply(const FractionMatrix& a, const std::vector<Fraction>& x) {
    // Matrix indices start at 1 and vector indices at 0, hence the j - 1. `x` needs at least as
    // many entries as `a` has columns.
    std::vector<Fraction> y;
    for (int i = 1; i <= a.Rows(); ++i) {
        Fraction sum;
        for (int j = 1; j <= a.Cols(); ++j)
            sum = Add(sum, Multiply(a.At(i, j), x[static_cast<std::size_t>(j - 1)]));
        y.push_back(sum);
    }
    return y;
}

class SolveProperties : public ::testing::TestWithParam<bool> {
protected:
    // The fixed seed makes a failing run repeatable.
    std::mt19937_64 rng{kSeed};
    const int iterations = 300 * Multiplier();

    // Up to 7 x 8: integers only or small fractions (the parameter), some
    // with dependent rows, and for an augmented system a right-hand side
    // that is often a combination of the columns, so that there is a
    // solution.
    FractionMatrix RandomSystem(bool augmented) {
        // The right-hand side adds a column, but the total is capped at 8 when the matrix is made.
        const int rows = RandomSize(rng, 7), cols = RandomSize(rng, 8) + (augmented ? 1 : 0);
        FractionMatrix m = RandomMatrix(rng, rows, std::min(cols, 8));
        // Zeros stay zero, so the pattern of the random matrix is kept; other entries become
        // integers from -9 to 9, which may be 0 as well.
        if (GetParam())
            for (int i = 1; i <= m.Rows(); ++i)
                for (int j = 1; j <= m.Cols(); ++j)
                    m.Set(
                        i, j,
                        Fraction(m.At(i, j).Num().IsZero() ? 0 : static_cast<int>(rng() % 19) - 9));
        if (rng() % 2 == 0)
            MakeRankDeficient(rng, m);
        // The right-hand side is computed last, from the coefficients as they finally stand.
        // Changing the coefficients afterwards could break A x = b, and the system would no longer
        // be solvable by construction.
        if (augmented && m.Cols() >= 2 && rng() % 2 == 0) {
            std::vector<Fraction> x;
            for (int j = 1; j < m.Cols(); ++j)
                x.push_back(SmallFraction(rng));
            const std::vector<Fraction> b = Apply(Left(m, m.Cols() - 1), x);
            for (int i = 1; i <= m.Rows(); ++i)
                m.Set(i, m.Cols(), b[static_cast<std::size_t>(i - 1)]);
        }
        return m;
    }
};

TEST_P(SolveProperties, SolutionsSatisfyTheSystemAndTheDirectionsSpanTheNullSpace) {
    int consistent = 0, inconsistent = 0, free = 0;
    for (int k = 0; k < iterations; ++k) {
        // Every third system is taken without a right-hand side.
        const bool augmented = k % 3 != 0;
        const FractionMatrix m = RandomSystem(augmented);
        // An augmented matrix of one column has a right-hand side but no unknowns.
        if (augmented && m.Cols() < 2)
            continue;
        SCOPED_TRACE(Text(m) + (augmented ? " augmented" : ""));
        const SystemSolution s = SolveLinearSystem(m, augmented);
        const int n = augmented ? m.Cols() - 1 : m.Cols();
        const FractionMatrix a = Left(m, n);
        // Stays zero for a system that is not augmented, so the check A x = b below serves both
        // kinds.
        std::vector<Fraction> b(static_cast<std::size_t>(m.Rows()), Fraction());
        if (augmented)
            for (int i = 1; i <= m.Rows(); ++i)
                b[static_cast<std::size_t>(i - 1)] = m.At(i, m.Cols());

        ASSERT_EQ(s.unknowns, n);
        EXPECT_EQ(s.rank, Rank(a));
        // A system has a solution exactly when the right-hand side does not raise the rank of the
        // coefficients. Without one the comparison is trivially true, as x = 0 always solves it.
        const bool solvable = Rank(a) == (augmented ? Rank(m) : Rank(a));
        EXPECT_EQ(s.Consistent(), solvable);
        if (s.Consistent()) {
            ++consistent;
            ASSERT_EQ(s.particular.size(), static_cast<std::size_t>(n));
            EXPECT_EQ(Apply(a, s.particular), b) << "A x = b";
        } else {
            ++inconsistent;
            EXPECT_TRUE(s.particular.empty());
            // The row named reads 0 = nonzero, and it is the first such row.
            const int r = s.inconsistentRow;
            // The row must exist before its entries are looked at, so this check ends the test on
            // failure.
            ASSERT_TRUE(s.reduced.HasRow(r));
            EXPECT_EQ(LeadingColumn(s.reduced, r), m.Cols());
            for (int i = 1; i < r; ++i)
                EXPECT_LT(LeadingColumn(s.reduced, i), m.Cols()) << "row " << i;
        }
        // The null space has dimension n minus the rank: 4 unknowns with rank 2 give 2 directions.
        // This count, A v = 0 and the independence checked below together prove that the
        // directions are a basis.
        ASSERT_EQ(s.directions.size(), static_cast<std::size_t>(n - Rank(a)));
        EXPECT_EQ(s.freeColumns.size(), s.directions.size());
        free += s.directions.empty() ? 0 : 1;
        const std::vector<Fraction> zero(static_cast<std::size_t>(m.Rows()), Fraction());
        for (const std::vector<Fraction>& v : s.directions)
            EXPECT_EQ(Apply(a, v), zero) << "A v = 0";
        if (!s.directions.empty()) {
            FractionMatrix rows(static_cast<int>(s.directions.size()), n);
            for (int i = 1; i <= rows.Rows(); ++i)
                for (int j = 1; j <= n; ++j)
                    rows.Set(i, j,
                             s.directions[static_cast<std::size_t>(i - 1)]
                                         [static_cast<std::size_t>(j - 1)]);
            // The directions are written as the rows of a matrix; they are independent when its
            // rank equals their number.
            EXPECT_EQ(Rank(rows), rows.Rows()) << "independent directions";
        }
    }
    // Every kind of system was met.
    EXPECT_GT(consistent, iterations / 10);
    // Guards against a generator that stops producing some kind of system, which would leave the
    // checks above passing without being run. For 300 iterations more than 30 consistent, 15
    // inconsistent and 30 underdetermined systems are needed; skipped ones count as iterations
    // only.
    EXPECT_GT(inconsistent, iterations / 20);
    EXPECT_GT(free, iterations / 10);
}

// The parameter is what RandomSystem reads to choose between integer entries and fractions.
INSTANTIATE_TEST_SUITE_P(Entries, SolveProperties, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Integers" : "Fractions");
                         });

} // namespace
