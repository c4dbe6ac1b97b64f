// Elimination modulo primes below 2^24 in double precision: the row update
// and the dot product at every vector level against integer arithmetic, the
// rank modulo a prime against the exact rank (equal for the large prime on
// random matrices, never above it for small unlucky primes), the LU
// factors' solutions and determinant, and the full-rank shortcut of the
// reduced row echelon form.
#include "support/MatrixTestSupport.h"
#include "support/VectorLevels.h"

#include "core/arith/VectorLevel.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/Multimodular.h"
#include "core/matrix/SmallPrimeElimination.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using matrix_test::kSeed;
using vector_level::VectorLevel;
using Elements = std::vector<Fraction>;

// The multimodular determinant of every prime, never the lifting.
constexpr int kNever = std::numeric_limits<int>::max();

// The remainder in C++ takes the sign of the dividend, so p is added before a second reduction.
// For v = -5 and p = 3 the steps are -2, 1, 1. The result lies in 0 .. p - 1.
std::int64_t Mod(std::int64_t v, std::int64_t p) {
    return ((v % p) + p) % p;
}

class SmallPrimeAtLevel : public ::testing::TestWithParam<VectorLevel> {};

TEST_P(SmallPrimeAtLevel, RowUpdateAndDotAgreeWithIntegerArithmetic) {
    // The level holds while this object lives, so it has to stay in scope for the whole test.
    const vector_level::ScopedVectorLevel level(GetParam());
    // Without this check a level that did not take effect would let the test pass on different
    // code than its name says.
    ASSERT_EQ(vector_level::LevelInForce(), GetParam());
    std::mt19937_64 rng(kSeed);
    for (const std::uint32_t p : {small_prime::kPrime, 16777199u, 101u, 3u}) {
        // The primes here are odd, so the residues from -half to half are exactly p values: -50 to
        // 50 for 101.
        const std::int64_t half = p / 2;
        const std::vector<std::int64_t> edges = {0, 1, -1, half, -half, half - 1};
        // Every third index draws from the edge values, where rounding and the final correction
        // are most strained; the others are spread over the whole centred range.
        auto residue = [&](std::size_t i) {
            return i % 3 == 0 ? edges[rng() % edges.size()]
                              : static_cast<std::int64_t>(rng() % p) - half;
        };
        for (const std::int64_t f : {std::int64_t(0), std::int64_t(1), -half, half, residue(1)}) {
            // Every length around the widths of two, four and eight.
            for (std::size_t length = 0; length <= 19; ++length) {
                std::vector<double> row(length), pivot(length);
                std::vector<std::int64_t> rowInt(length), pivotInt(length);
                for (std::size_t i = 0; i < length; ++i) {
                    rowInt[i] = residue(i);
                    // The index is shifted by one so that the edge values of the two rows fall on
                    // different columns: 0, 3, 6 in `row` and 2, 5, 8 in `pivot`.
                    pivotInt[i] = residue(i + 1);
                    row[i] = static_cast<double>(rowInt[i]);
                    pivot[i] = static_cast<double>(pivotInt[i]);
                }
                std::int64_t dot = 0;
                for (std::size_t i = 0; i < length; ++i)
                    dot += rowInt[i] * pivotInt[i];
                // Exact equality is justified. Each factor is below 2^23 in size, so 19 products
                // add up to less than 2^51, and a double holds every integer up to 2^53.
                ASSERT_EQ(small_prime::Dot(row.data(), pivot.data(), length),
                          static_cast<double>(dot));
                // The row is overwritten, so the expected values below are computed from the
                // integer copy made before the call.
                small_prime::SubtractMultiple(row.data(), pivot.data(), static_cast<double>(f),
                                              length, p);
                for (std::size_t i = 0; i < length; ++i) {
                    const std::int64_t want = Mod(rowInt[i] - f * pivotInt[i], p);
                    // Two conditions together fix the result: it must lie in the centred range,
                    // and it must belong to the right residue class. Either one alone would accept
                    // wrong values.
                    ASSERT_LE(std::abs(row[i]), static_cast<double>(half)) << "p " << p;
                    ASSERT_EQ(Mod(static_cast<std::int64_t>(row[i]), p), want)
                        << "p " << p << " f " << f << " at " << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallPrimeAtLevel,
                         ::testing::ValuesIn(test_support::VectorLevelsHere()),
                         [](const ::testing::TestParamInfo<VectorLevel>& row) {
                             return std::string(vector_level::LevelName(row.param));
                         });

// The rank is the number of nonzero rows of the exact reduced form. The reduction returns one flat
// vector row by row, so entry (i, j) is at (i - 1) * Cols + j - 1; in a 2 x 3 matrix (2, 1) is at
// index 3.
int ExactRank(const FractionMatrix& m) {
    const Elements r = fraction_free::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
    FractionMatrix reduced(m.Rows(), m.Cols());
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j)
            reduced.Set(i, j, r[static_cast<std::size_t>((i - 1) * m.Cols() + j - 1)]);
    return matrix_test::NonzeroRows(reduced);
}

TEST(SmallPrimeRank, EqualsTheExactRankForTheLargePrimeAndNeverExceedsIt) {
    std::mt19937_64 rng(kSeed);
    for (int trial = 0; trial < 200 * matrix_test::Multiplier(); ++trial) {
        const int rows = 1 + static_cast<int>(rng() % 9), cols = 1 + static_cast<int>(rng() % 9);
        FractionMatrix m = matrix_test::RandomMatrix(rng, rows, cols);
        // Every second matrix gets dependent rows, because random ones would nearly always have
        // full rank.
        if (trial % 2 == 0)
            matrix_test::MakeRankDeficient(rng, m);
        const int exact = ExactRank(m);
        const auto large = small_prime::RankModPrime(m.Elements(), rows, cols);
        ASSERT_TRUE(large.has_value());
        EXPECT_EQ(*large, exact) << matrix_test::Text(m);
        // Small primes divide minors often; the rank can only fall. 7 and
        // 11 never divide the denominators 1 to 6.
        for (const std::uint32_t p : {7u, 11u}) {
            const auto small = small_prime::RankModPrime(m.Elements(), rows, cols, p);
            ASSERT_TRUE(small.has_value());
            // A minor that is not zero modulo p is not zero exactly either, so reduction modulo a
            // prime can lose rank but not gain it.
            EXPECT_LE(*small, exact) << "p " << p << " " << matrix_test::Text(m);
        }
    }
}

TEST(SmallPrimeRank, UnluckyPrimesAndDenominatorsTheyDivide) {
    using matrix_test::M;
    struct Case {
        std::string name;
        std::string matrix;
        std::uint32_t p;
        // No value is expected when p divides a denominator, since such a fraction has no residue
        // modulo p.
        std::optional<int> rank;
    };
    // "14 21; 7 -35" is the zero matrix modulo 7, hence rank 0. In "NegativeEntriesAndFractions"
    // the second row is -1/2 times the first, so its rank is 1 exactly and not because of the
    // prime. The long entry leaves 46 modulo 101 and so keeps the full rank.
    const std::vector<Case> cases = {
        {"PrimeDividesTheDeterminant", "7 0; 0 1", 7, 1},
        {"PrimeDividesEveryEntry", "14 21; 7 -35", 7, 0},
        {"OtherPrimeSeesFullRank", "7 0; 0 1", 11, 2},
        {"LargePrimeDividesTheDeterminant", "16777213 1; 0 1", small_prime::kPrime, 1},
        {"NegativeEntriesAndFractions", "-1/2 1/3; 1/4 -1/6", 11, 1},
        {"PrimeDividesADenominator", "1/7 1; 0 1", 7, std::nullopt},
        {"LongEntries", "123456789012345678901234567890 1; 0 1", 101, 2},
    };
    for (const Case& c : cases) {
        const FractionMatrix m = M(c.matrix);
        EXPECT_EQ(small_prime::RankModPrime(m.Elements(), m.Rows(), m.Cols(), c.p), c.rank)
            << c.name;
    }
}

TEST(SmallPrimeLu, SolvesAndGivesTheDeterminantModuloThePrime) {
    std::mt19937_64 rng(kSeed);
    for (const std::uint32_t p : {small_prime::kPrime, 101u}) {
        // The sizes are 1 to 10 one by one, then 29, 48 and 67.
        for (std::size_t n = 1; n <= 70; n += n < 10 ? 1 : 19) {
            std::vector<double> a(n * n);
            Elements fractions(n * n);
            for (std::size_t i = 0; i < a.size(); ++i) {
                // Values from -1000000 to 1000000 are exact in a double. For p = 101 they lie far
                // outside the centred range, so Factor has to accept entries that are not reduced
                // yet.
                const auto v = static_cast<std::int64_t>(rng() % 2000001) - 1000000;
                a[i] = static_cast<double>(v);
                fractions[i] = Fraction(v);
            }
            small_prime::LuFactors lu;
            // The entries are integers, so the determinant is one as well and its numerator is the
            // whole value.
            const BigInt det =
                multimodular::Determinant(fractions, static_cast<int>(n), kNever).Num();
            const std::uint64_t detModP = small_prime::Residue(det, p);
            // Factor must report failure exactly when the determinant vanishes modulo p.
            // Determinant is compared in that case too and has to give 0.
            ASSERT_EQ(lu.Factor(a.data(), n, p), detModP != 0) << "n " << n;
            EXPECT_EQ(lu.Determinant(), detModP) << "n " << n << " p " << p;
            if (detModP == 0)
                continue;
            std::vector<double> b(n), x(n);
            for (auto& v : b)
                v = small_prime::Centred(static_cast<std::int64_t>(rng() % p), p);
            // Solve replaces the right-hand side by the solution, so `b` is kept for the check.
            x = b;
            lu.Solve(x);
            for (std::size_t i = 0; i < n; ++i) {
                std::int64_t s = 0;
                // The sum is reduced after each term. Both factors are below 2^24, so a product
                // stays below 2^48 and the sum cannot overflow 64 bits.
                for (std::size_t j = 0; j < n; ++j)
                    s = Mod(s + Mod(static_cast<std::int64_t>(a[i * n + j]), p) *
                                    Mod(static_cast<std::int64_t>(x[j]), p),
                            p);
                ASSERT_EQ(s, Mod(static_cast<std::int64_t>(b[i]), p)) << "n " << n << " row " << i;
            }
        }
    }
}

// The reduced form of a matrix of full column rank is written without the
// certified path; a matrix singular modulo the prime takes that path.
TEST(SmallPrimeRank, FullColumnRankReducesToTheIdentityOverZeroRows) {
    using matrix_test::M;
    struct Case {
        std::string name;
        std::string matrix;
    };
    const std::vector<Case> cases = {
        {"OneByOne", "-5/3"},
        {"Square", "2 1 0; 1 3 1; 0 1 4"},
        {"Tall", "1 2; 3 4; 5 6"},
        {"TallWithDependentRows", "1 2; 2 4; 0 1"},
        {"Fractions", "1/2 1/3; 1/5 -1/7; 3 0"},
        {"SingularModuloThePrime", "16777213 0; 0 1"},
        {"RankDeficientSquare", "1 2; 2 4"},
        {"Wide", "1 2 3; 4 5 6"},
    };
    for (const Case& c : cases) {
        FractionMatrix m = M(c.matrix);
        // The reference is computed first, because ReduceRowEchelon overwrites the matrix it is
        // taken from.
        const Elements want = fraction_free::ReducedRowEchelon(m.Elements(), m.Rows(), m.Cols());
        m.ReduceRowEchelon();
        EXPECT_EQ(m.Elements(), want) << c.name;
    }
    std::mt19937_64 rng(kSeed);
    for (int trial = 0; trial < 100 * matrix_test::Multiplier(); ++trial) {
        const int cols = 1 + static_cast<int>(rng() % 8);
        // There are never fewer rows than columns, as full column rank, and with it the shortcut,
        // would otherwise be impossible.
        const int rows = cols + static_cast<int>(rng() % 3);
        FractionMatrix m = matrix_test::RandomMatrix(rng, rows, cols);
        const Elements want = fraction_free::ReducedRowEchelon(m.Elements(), rows, cols);
        m.ReduceRowEchelon();
        ASSERT_EQ(m.Elements(), want) << trial;
    }
}

} // namespace
