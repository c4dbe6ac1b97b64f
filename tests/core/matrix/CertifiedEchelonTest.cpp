// The reduced row echelon form from a prime's rank profile against the
// fraction-free reference: seeded random shapes of every rank, integer and
// fractional, and matrices whose profile modulo the first primes is wrong,
// where the certification must refuse rather than answer wrongly.
#include "support/MatrixTestSupport.h"

#include "core/matrix/CertifiedEchelon.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/ModularArith.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Elements = std::vector<Fraction>;

std::string Text(const Elements& e) {
    std::string s;
    for (const Fraction& f : e)
        s += f.ToText() + " ";
    return s;
}

BigInt Big(std::uint64_t v) {
    return BigInt(static_cast<std::int64_t>(v));
}

// rows x cols of rank at most r, as L (rows x r) times R (r x cols), rows
// scaled by random fractions when `fractional`; some columns are left zero.
Elements RandomOfRank(std::mt19937_64& rng, int rows, int cols, int r, bool fractional) {
    auto entry = [&rng] { return static_cast<std::int64_t>(rng() % 11) - 5; };
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols),
               rr = static_cast<std::size_t>(r);
    std::vector<std::int64_t> left(nr * rr), right(rr * nc);
    for (auto& x : left)
        x = entry();
    for (auto& x : right)
        x = entry();
    const std::size_t zeroColumn = rng() % (nc + 2); // beyond nc: none
    Elements a(nr * nc);
    for (std::size_t i = 0; i < nr; ++i) {
        Fraction scale(1);
        if (fractional)
            scale = Fraction(BigInt(1 + static_cast<std::int64_t>(rng() % 9)),
                             BigInt(1 + static_cast<std::int64_t>(rng() % 9)));
        for (std::size_t j = 0; j < nc; ++j) {
            std::int64_t s = 0;
            for (std::size_t k = 0; k < rr; ++k)
                s += left[i * rr + k] * right[k * nc + j];
            a[i * nc + j] = j == zeroColumn ? Fraction() : Multiply(scale, Fraction(s));
        }
    }
    return a;
}

void CheckAgainstReference(const Elements& a, int rows, int cols) {
    SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + ": " + Text(a));
    const auto got = certified_echelon::ReducedRowEchelon(a, rows, cols);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(Text(*got), Text(fraction_free::ReducedRowEchelon(a, rows, cols)));
}

TEST(CertifiedEchelon, EveryShapeAndRank) {
    std::mt19937_64 rng(matrix_test::kSeed + 60);
    for (int m = 0; m < matrix_test::Multiplier(); ++m)
        for (int rows = 1; rows <= 9; ++rows)
            for (int cols = 1; cols <= 9; cols += 1 + (rows + cols) % 2)
                for (int r = 0; r <= std::min(rows, cols); ++r)
                    ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(
                        RandomOfRank(rng, rows, cols, r, (rows + r) % 2 == 0), rows, cols));
}

TEST(CertifiedEchelon, AugmentedWithTheIdentity) {
    std::mt19937_64 rng(matrix_test::kSeed + 61);
    for (int n = 1; n <= 12; ++n) {
        const FractionMatrix m = matrix_test::RandomMatrix(rng, n, n);
        Elements aug;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                aug.push_back(m.At(i, j));
            for (int j = 1; j <= n; ++j)
                aug.push_back(Fraction(i == j ? 1 : 0));
        }
        ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(aug, n, 2 * n));
    }
}

// Mostly zero columns beside a square matrix (the free columns' product goes
// entry by entry there), some with several nonzeros; with the last row the
// sum of the first two, the rows outside the profile are checked against
// that product too.
TEST(CertifiedEchelon, SparseColumnsBesideAMatrix) {
    std::mt19937_64 rng(matrix_test::kSeed + 63);
    for (int n = 2; n <= 12; ++n)
        for (bool dependentRow : {false, true}) {
            const int extra = n + 3, cols = n + extra;
            const Elements a = RandomOfRank(rng, n, n, n, n % 2 == 0);
            Elements m;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    m.push_back(a[static_cast<std::size_t>(i * n + j)]);
                for (int j = 0; j < extra; ++j)
                    m.push_back(rng() % 10 == 0 ? Fraction(static_cast<std::int64_t>(rng() % 9) - 4)
                                                : Fraction());
            }
            if (dependentRow)
                for (int j = 0; j < cols; ++j)
                    m[static_cast<std::size_t>((n - 1) * cols + j)] =
                        Add(m[static_cast<std::size_t>(j)], m[static_cast<std::size_t>(cols + j)]);
            ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(m, n, cols));
        }
}

// Whatever the number of primes allowed, an answer given is the right one;
// the crafted matrices mislead the first primes, so a single attempt must
// refuse them and enough attempts must answer.
TEST(CertifiedEchelon, MisleadingPrimesAreRefused) {
    std::mt19937_64 rng(matrix_test::kSeed + 62);
    const BigInt p0 = Big(modular::WordPrime(0)), p1 = Big(modular::WordPrime(1)),
                 p2 = Big(modular::WordPrime(2));
    const BigInt p012 = Multiply(Multiply(p0, p1), p2);
    struct Case {
        std::string name;
        Elements a;
        int rows, cols;
        int attemptsNeeded; // 0: no attempt count is enough
    };
    auto f = [](const BigInt& x) { return Fraction(x, BigInt(1)); };
    std::vector<Case> cases = {
        // Column 1 vanishes modulo p0: profile {2}, rank 1 instead of 2.
        {"FirstColumnVanishes", {f(p0), Fraction(1), Fraction(), Fraction(1)}, 2, 2, 2},
        // The rows are dependent modulo p0 and p1, not over the integers.
        {"RowsDependentModuloTwo",
         {Fraction(1), Fraction(2), Fraction(3), Fraction(2), Fraction(4),
          f(Add(Multiply(p0, p1), BigInt(6)))},
         2,
         3,
         3},
        // Every one of the three primes misleads.
        {"ThreePrimesMislead", {f(p012), Fraction(1), Fraction(), Fraction(1)}, 2, 2, 0},
        // A zero matrix modulo p0.
        {"ZeroModuloP0", {f(p0), Fraction(), Fraction(), Fraction()}, 2, 2, 2},
    };
    // B + p0 * C with B of low rank: random ranks modulo p0.
    for (int i = 0; i < 20; ++i) {
        const int rows = 2 + i % 5, cols = 2 + (i / 5) % 4;
        Elements a = RandomOfRank(rng, rows, cols, static_cast<int>(rng() % 2), false);
        for (auto& e : a)
            e = Add(e, f(Multiply(p0, BigInt(static_cast<std::int64_t>(rng() % 3) - 1))));
        cases.push_back({"LowRankPlusP0_" + std::to_string(i), a, rows, cols, -1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = Text(fraction_free::ReducedRowEchelon(c.a, c.rows, c.cols));
        for (int attempts = 1; attempts <= 3; ++attempts) {
            const auto got = certified_echelon::ReducedRowEchelon(c.a, c.rows, c.cols, attempts);
            if (got) {
                ASSERT_EQ(Text(*got), expected) << attempts << " attempts";
            }
            if (c.attemptsNeeded >= 0) {
                ASSERT_EQ(got.has_value(), c.attemptsNeeded != 0 && attempts >= c.attemptsNeeded)
                    << attempts << " attempts";
            }
        }
        // The matrix operation answers either way.
        FractionMatrix m(c.rows, c.cols);
        for (int i = 0; i < c.rows; ++i)
            for (int j = 0; j < c.cols; ++j)
                m.Set(i + 1, j + 1, c.a[static_cast<std::size_t>(i * c.cols + j)]);
        m.ReduceRowEchelon();
        ASSERT_EQ(Text(m.Elements()), expected);
    }
}

} // namespace
