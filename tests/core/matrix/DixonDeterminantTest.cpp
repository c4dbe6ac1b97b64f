// The determinant from the divisor p-adic lifting finds, against the
// multimodular determinant of every prime and the fraction-free reference:
// random integer and fractional matrices of every size pushed through the
// lifting, singular matrices, determinants with large prime factors and
// many repeated factors, lifting primes that divide the determinant, entries
// at the method's limit; and rational reconstruction on its own.
#include "support/MatrixTestSupport.h"

#include "core/matrix/DixonDeterminant.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/Multimodular.h"
#include "core/matrix/RationalReconstruction.h"
#include "core/matrix/SmallPrimeElimination.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using matrix_test::kSeed;
using Elements = std::vector<Fraction>;

constexpr int kNever = std::numeric_limits<int>::max();

Elements FromIntegers(const std::vector<std::int64_t>& v) {
    Elements e;
    for (std::int64_t x : v)
        e.emplace_back(x);
    return e;
}

Fraction Whole(const BigInt& x) {
    return Fraction(x, BigInt(1));
}

std::vector<double> AsDoubles(const std::vector<std::int64_t>& v) {
    return {v.begin(), v.end()};
}

// u * b * l for unit triangular u and l with entries in {-1, 0, 1} and b
// the blocks (1 x 1 or 2 x 2, row-major) down the diagonal: a full matrix
// with det b and the invariant factors of b.
struct Mixed {
    std::vector<std::int64_t> a;
    int n = 0;
    BigInt det;
};

Mixed Mix(std::mt19937_64& rng, const std::vector<std::vector<std::int64_t>>& blocks) {
    std::size_t n = 0;
    for (const auto& b : blocks)
        n += b.size() == 1 ? 1 : 2;
    std::vector<std::int64_t> b(n * n, 0), u(n * n, 0), l(n * n, 0), m(n * n, 0), r(n * n, 0);
    BigInt det(1);
    std::size_t at = 0;
    for (const auto& block : blocks) {
        const std::size_t w = block.size() == 1 ? 1 : 2;
        for (std::size_t i = 0; i < w; ++i)
            for (std::size_t j = 0; j < w; ++j)
                b[(at + i) * n + at + j] = block[i * w + j];
        det = Multiply(det, BigInt(w == 1 ? block[0] : block[0] * block[3] - block[1] * block[2]));
        at += w;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            u[i * n + j] = i == j ? 1 : i < j ? static_cast<std::int64_t>(rng() % 3) - 1 : 0;
            l[i * n + j] = i == j ? 1 : i > j ? static_cast<std::int64_t>(rng() % 3) - 1 : 0;
        }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < n; ++k)
                m[i * n + j] += u[i * n + k] * b[k * n + j];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < n; ++k)
                r[i * n + j] += m[i * n + k] * l[k * n + j];
    return {r, static_cast<int>(n), det};
}

TEST(DixonDeterminant, RandomMatricesThroughTheLiftingAgreeWithEveryPrimesDeterminant) {
    std::mt19937_64 rng(kSeed);
    for (int trial = 0; trial < 150 * matrix_test::Multiplier(); ++trial) {
        const int n = 1 + trial % 16;
        FractionMatrix m = matrix_test::RandomMatrix(rng, n, n);
        if (trial % 5 == 0)
            matrix_test::MakeRankDeficient(rng, m);
        const Fraction lifted = multimodular::Determinant(m.Elements(), n, 1);
        ASSERT_EQ(lifted, multimodular::Determinant(m.Elements(), n, kNever))
            << matrix_test::Text(m);
        if (n <= 8) {
            ASSERT_EQ(lifted, fraction_free::Determinant(m.Elements(), n)) << matrix_test::Text(m);
        }
    }
    // Entries across the whole range the lifting takes.
    for (int trial = 0; trial < 40 * matrix_test::Multiplier(); ++trial) {
        const int n = 1 + trial % 20;
        std::vector<std::int64_t> a(static_cast<std::size_t>(n * n));
        for (auto& x : a)
            x = static_cast<std::int64_t>(rng() % (2 * dixon::kMaxEntry + 1)) - dixon::kMaxEntry;
        const Elements e = FromIntegers(a);
        ASSERT_EQ(multimodular::Determinant(e, n, 1), multimodular::Determinant(e, n, kNever));
    }
}

TEST(DixonDeterminant, SpecialDeterminants) {
    std::mt19937_64 rng(kSeed);
    // 4096^2 - 3 and 4096^2 - 17 are the first two small primes.
    const std::vector<std::int64_t> p0 = {4096, 3, 1, 4096}, p1 = {4096, 17, 1, 4096};
    ASSERT_EQ(modular::SmallPrime(0), 4096u * 4096u - 3);
    ASSERT_EQ(modular::SmallPrime(1), 4096u * 4096u - 17);
    struct Case {
        std::string name;
        std::vector<std::vector<std::int64_t>> blocks; // mixed into a full matrix
        bool lifts; // the lifting answers (else the caller's method)
    };
    const std::vector<Case> cases = {
        {"OneByOne", {{-7}}, true},
        {"TwoByTwo", {{3}, {5}}, true},
        {"LargePrimeFactors", {{1}, {1}, {65521}, {65519}, {65497}, {1}}, true},
        {"ManyRepeatedFactors", {{2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}}, true},
        {"Unimodular", {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}}, true},
        {"NegativeFactors", {{-1}, {3}, {-9}, {27}, {1}, {1}, {1}}, true},
        {"LiftingPrimeDividesTheDeterminant", {{1}, {1}, p0, {1}, {1}}, false},
        {"SecondPrimeDividesTheDeterminant", {{1}, {1}, p1, {1}, {1}, {1}}, true},
        {"SecondPrimeTwiceInTheDeterminant", {{1}, p1, {1}, p1, {1}}, true},
        {"Singular", {{1}, {1}, {0}, {1}, {1}}, false},
        {"ZeroMatrix", {{0}, {0}, {0}}, false},
    };
    for (const Case& c : cases) {
        const Mixed m = Mix(rng, c.blocks);
        const auto lifted = dixon::Determinant(AsDoubles(m.a), m.n);
        ASSERT_EQ(lifted.has_value(), c.lifts) << c.name;
        if (lifted) {
            EXPECT_EQ(*lifted, m.det) << c.name;
        }
        EXPECT_EQ(multimodular::Determinant(FromIntegers(m.a), m.n, 1), Whole(m.det)) << c.name;
    }
}

TEST(DixonDeterminant, SmallLiftingPrimesAnswerRightOrNotAtAll) {
    std::mt19937_64 rng(kSeed);
    for (int trial = 0; trial < 60 * matrix_test::Multiplier(); ++trial) {
        const int n = 1 + trial % 10;
        std::vector<std::int64_t> a(static_cast<std::size_t>(n * n));
        for (auto& x : a)
            x = static_cast<std::int64_t>(rng() % 19) - 9;
        const Fraction want = multimodular::Determinant(FromIntegers(a), n, kNever);
        for (const std::uint32_t p : {3u, 5u, 7u, 101u}) {
            const auto lifted = dixon::Determinant(AsDoubles(a), n, p);
            // It refuses exactly when p divides the determinant.
            ASSERT_EQ(lifted.has_value(), small_prime::Residue(want.Num(), p) != 0)
                << "p " << p << " trial " << trial;
            if (lifted) {
                ASSERT_EQ(Whole(*lifted), want) << "p " << p << " trial " << trial;
            }
        }
    }
}

TEST(DixonDeterminant, EntriesBeyondTheLimitAreLeftToTheCaller) {
    const std::int64_t k = dixon::kMaxEntry;
    EXPECT_EQ(dixon::Determinant({static_cast<double>(k), 1, 1, static_cast<double>(-k)}, 2),
              BigInt(-k * k - 1));
    EXPECT_FALSE(dixon::Determinant({static_cast<double>(k + 1), 0, 0, 1}, 2));
    EXPECT_FALSE(dixon::Determinant({0.5}, 1));
    EXPECT_EQ(dixon::SmallEntry(BigInt(-k)), std::optional<double>(-static_cast<double>(k)));
    EXPECT_FALSE(dixon::SmallEntry(BigInt(k + 1)));
    EXPECT_FALSE(dixon::SmallEntry(BigInt("1000000000000000000000")));
    // The fraction path still answers through the multimodular method.
    const Elements big = {Whole(BigInt("123456789012345678901")), Fraction(2), Fraction(3),
                          Fraction(4)};
    EXPECT_EQ(multimodular::Determinant(big, 2, 1), fraction_free::Determinant(big, 2));
}

TEST(RationalReconstruction, FindsTheOnlySmallFraction) {
    const BigInt bound("1000000000000000"); // N = D = 10^15
    struct Case {
        std::string name;
        std::string numerator, denominator;
    };
    const std::vector<Case> cases = {
        {"Zero", "0", "1"},
        {"Integer", "-123456789", "1"},
        {"AtTheBounds", "1000000000000000", "999999999999999"},
        {"NegativeAtTheBounds", "-1000000000000000", "999999999999989"},
        {"SmallFraction", "22", "7"},
        {"NotInLowestTerms", "44", "14"},
    };
    for (const Case& c : cases) {
        const BigInt a(c.numerator), b(c.denominator);
        // m = b c + 1 > 2 N D, so that b^-1 = -c (mod m) and z = -a c.
        const BigInt k =
            Add(DivideMagnitudes(BigInt("3000000000000000000000000000000"), b), BigInt(1));
        const BigInt m = Add(Multiply(b, k), BigInt(1));
        BigInt z = RemainderOfMagnitudes(Multiply(a, k), m);
        if (a.Sign() > 0 && !z.IsZero())
            z = SubtractMagnitudes(m, z);
        const auto f = rational_reconstruction::Reconstruct(z, m, bound, bound);
        ASSERT_TRUE(f.has_value()) << c.name;
        const Fraction want(a, b);
        EXPECT_EQ(f->numerator, want.Num()) << c.name;
        EXPECT_EQ(f->denominator, want.Den()) << c.name;
    }
    // A residue that stands for no fraction within the bounds: b z is never
    // within 10 of a multiple of m for b up to 10.
    const BigInt m("1000000000000000000000000000057");
    EXPECT_FALSE(rational_reconstruction::Reconstruct(BigInt("500000000000000000000000000000"), m,
                                                      BigInt(10), BigInt(10)));
}

} // namespace
