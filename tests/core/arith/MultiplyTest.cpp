// The product's methods (schoolbook, Karatsuba, number-theoretic
// transforms) and their squaring paths, checked against the schoolbook
// product at every vector level this processor has: operands around each
// measured threshold, and the same methods forced down to a few limbs so
// that small operands reach every branch, with the largest limbs (the
// largest column sums), zeros, powers of the base and single limbs.
#include "ArithTestSupport.h"
#include "core/arith/BigIntNtt.h"
#include "support/TestTables.h"
#include "support/VectorLevels.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace k = bigint_kernels;
using arith_test::RandomLimbs;
using k::Limbs;
using k::MulThresholds;

constexpr std::size_t kNever = std::size_t(1) << 40;

using arith_test::Operand;

Limbs Make(Operand kind, std::mt19937_64& rng, int n) {
    return arith_test::MakeOperand(kind, rng, n);
}

struct Case {
    const char* name;
    MulThresholds thresholds;
    std::vector<int> sizes; // limb counts; every pair of them is multiplied
};

// The thresholds in force, and each method forced in at small sizes: the
// transform straight after the schoolbook, after Karatsuba's first splits,
// and Karatsuba alone. The sizes straddle each threshold and, for the
// transform, the lengths where its power of two doubles (a + b - 1 = 2^k)
// and those of three times a power of two.
const Case kCases[] = {
    {"measured thresholds",
     {},
     {1, 2, int(k::kKaratsubaThreshold) - 1, int(k::kKaratsubaThreshold), int(k::kNttThreshold) - 1,
      int(k::kNttThreshold), int(k::kNttThreshold) + 1}},
    {"transform from two limbs", {kNever, 2}, {1, 2, 3, 4, 5, 8, 9, 16, 17, 31, 33, 64, 65, 100}},
    {"transform under Karatsuba", {4, 24}, {3, 4, 23, 24, 25, 47, 48, 49, 64, 65, 97, 130}},
    // Products of 513 to 768 and 1025 to 1536 columns take transforms of
    // three blocks of 256 and 512.
    {"lengths of three blocks", {4, 24}, {257, 300, 384, 385, 600}},
    {"Karatsuba without the transform", {4, kNever}, {3, 4, 5, 7, 8, 9, 33, 64, 65, 131}},
};

class MultiplyMethods : public ::testing::TestWithParam<Case> {};

// a * b and b * a, and a * a through the squaring paths, equal the
// schoolbook's products.
TEST_P(MultiplyMethods, MatchTheSchoolbook) {
    const Case& c = GetParam();
    std::mt19937_64 rng(arith_test::kSeed + 40);
    for (const auto level : test_support::VectorLevelsHere()) {
        vector_level::ScopedVectorLevel scoped(level);
        for (const Operand kind : {Operand::Random, Operand::Largest, Operand::PowerOfBase}) {
            for (const int na : c.sizes) {
                const Limbs a = Make(kind, rng, na);
                SCOPED_TRACE(std::string(vector_level::LevelName(level)) + ", " +
                             std::to_string(na) + " limbs of kind " +
                             std::to_string(static_cast<int>(kind)));
                ASSERT_EQ(k::MulWithThresholds(a, a, c.thresholds), k::MulSchoolbook(a, a));
                for (const int nb : c.sizes) {
                    SCOPED_TRACE("times " + std::to_string(nb) + " limbs");
                    const Limbs b = Make(nb % 2 ? Operand::Random : kind, rng, nb);
                    const Limbs expected = k::MulSchoolbook(a, b);
                    ASSERT_EQ(k::MulWithThresholds(a, b, c.thresholds), expected);
                    ASSERT_EQ(k::MulWithThresholds(b, a, c.thresholds), expected);
                }
                const Limbs zero = Make(Operand::Zero, rng, 1);
                ASSERT_EQ(k::MulWithThresholds(a, zero, c.thresholds), zero);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, MultiplyMethods, ::testing::ValuesIn(kCases),
                         test_support::ByName());

// Long factors of the largest limbs: the columns reach n * (B - 1)^2, the
// largest the primes must carry, and every carry runs through the product.
// The answer is known in closed form.
TEST(MultiplyTransform, LargestColumnsOfLongProducts) {
    for (const auto level : test_support::VectorLevelsHere()) {
        vector_level::ScopedVectorLevel scoped(level);
        for (const auto& [n, m] : {std::pair<std::size_t, std::size_t>{30000, 30000},
                                   {40000, 24000},
                                   {32769, 32768},
                                   {20000, 4000},
                                   {5000, 1200}}) {
            SCOPED_TRACE(std::string(vector_level::LevelName(level)) + ", " + std::to_string(n) +
                         " x " + std::to_string(m));
            const Limbs a(n, k::kBase - 1), b(m, k::kBase - 1);
            ASSERT_EQ(k::MulAbs(a, b), arith_test::ProductOfLargestLimbs(n, m));
            ASSERT_EQ(k::MulAbs(b, a), arith_test::ProductOfLargestLimbs(n, m));
        }
        const Limbs a(20000, k::kBase - 1);
        ASSERT_EQ(k::MulAbs(a, a), arith_test::ProductOfLargestLimbs(20000, 20000));
    }
}

// Random long factors against Karatsuba alone, which the cases above check
// against the schoolbook.
TEST(MultiplyTransform, LongRandomFactorsMatchKaratsuba) {
    std::mt19937_64 rng(arith_test::kSeed + 41);
    const MulThresholds karatsubaOnly{k::kKaratsubaThreshold, kNever};
    for (const auto& [na, nb] :
         {std::pair<int, int>{11112, 11112}, {16385, 16384}, {20000, 3000}, {9000, 1001}}) {
        SCOPED_TRACE(std::to_string(na) + " x " + std::to_string(nb));
        const Limbs a = RandomLimbs(rng, na), b = RandomLimbs(rng, nb);
        ASSERT_EQ(k::MulAbs(a, b), k::MulWithThresholds(a, b, karatsubaOnly));
        ASSERT_EQ(k::MulAbs(a, a), k::MulWithThresholds(a, a, karatsubaOnly));
    }
}

// A product longer than the primes can carry is refused before any limb is
// read, so the dispatch must send it elsewhere.
TEST(MultiplyTransform, RefusesProductsBeyondItsPrimes) {
    const Limbs one{1};
    std::vector<k::Limb> out(2);
    EXPECT_THROW(k::MulNtt(one.data(), k::kNttMaxLimbs, one.data(), 1, out.data()),
                 std::length_error);
}

} // namespace
