// Products with a factor transformed once (BigIntNtt's NttFactor and
// MulAddNtt, and FixedFactor over them) against the schoolbook product, at
// every vector level this processor has: transform lengths of a power of
// two and of three times one, at and just past the column counts where the
// length grows, other factors far shorter than the prepared one, the
// largest limbs (the largest column sums, here of two products), powers of
// the base and zero.
#include "core/arith/FixedFactor.h"
#include "ArithTestSupport.h"
#include "core/arith/BigIntNtt.h"
#include "support/TestTables.h"
#include "support/VectorLevels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

namespace k = bigint_kernels;
using k::Limbs;

using Kind = arith_test::Operand;

Limbs Make(Kind kind, std::mt19937_64& rng, std::size_t n) {
    return arith_test::MakeOperand(kind, rng, static_cast<int>(n));
}

// a1 b1 + a2 b2 by the schoolbook, in nout limbs.
Limbs Reference(const Limbs& a1, const Limbs& b1, const Limbs& a2, const Limbs& b2,
                std::size_t nout) {
    Limbs sum = k::AddAbs(k::MulSchoolbook(a1, b1), k::MulSchoolbook(a2, b2));
    sum.resize(nout, 0);
    return sum;
}

struct Case {
    const char* name;
    std::size_t size1, size2; // the prepared factors' limb counts
    std::size_t longestOther; // the first's; the second's makes the same columns
};

// Column counts size1 + longestOther - 1 of 1, 2, 256 (a power of two),
// 257 (the next), 768 (three blocks of 256), 769 and 1536 (three of 512).
const Case kCases[] = {
    {"one limb", 1, 1, 1},
    {"two columns", 1, 2, 2},
    {"power of two", 3, 200, 254},
    {"just past a power of two", 200, 57, 58},
    {"three blocks", 500, 268, 269},
    {"just past three blocks", 700, 70, 70},
    {"three longer blocks", 1000, 1000, 537},
};

class PreparedProducts : public ::testing::TestWithParam<Case> {};

TEST_P(PreparedProducts, MatchTheSchoolbook) {
    const Case& c = GetParam();
    const std::size_t columns = c.size1 + c.longestOther - 1;
    const std::size_t other2 = columns + 1 - c.size2; // the same columns
    std::mt19937_64 rng(arith_test::kSeed + 60);
    for (const auto level : test_support::VectorLevelsHere()) {
        vector_level::ScopedVectorLevel scoped(level);
        for (const Kind kind : {Kind::Random, Kind::Largest, Kind::PowerOfBase}) {
            const Limbs b1 = Make(kind, rng, c.size1), b2 = Make(kind, rng, c.size2);
            const k::NttFactor f1(b1.data(), b1.size(), c.longestOther);
            const k::NttFactor f2(b2.data(), b2.size(), other2);
            ASSERT_EQ(f1.Length(), f2.Length());
            // The length is rounded up, so the factors may take longer others.
            ASSERT_GE(f1.LongestOther(), c.longestOther);
            ASSERT_GE(f2.LongestOther(), other2);
            // The others at their longest, far shorter, one limb and zero.
            for (const std::size_t n1 : {f1.LongestOther(), c.longestOther / 3 + 1, std::size_t(1)})
                for (const Kind otherKind : {kind, Kind::Random, Kind::Zero}) {
                    SCOPED_TRACE(std::string(vector_level::LevelName(level)) + ", kind " +
                                 std::to_string(static_cast<int>(kind)) + ", other " +
                                 std::to_string(static_cast<int>(otherKind)) + " of " +
                                 std::to_string(n1));
                    const Limbs a1 = Make(otherKind, rng, n1);
                    const Limbs a2 = Make(kind, rng, n1 == 1 ? f2.LongestOther() : 1);
                    const std::size_t nout =
                        std::max(a1.size() + b1.size(), a2.size() + b2.size()) + 1;
                    std::vector<k::Limb> out(nout);
                    k::MulAddNtt(a1.data(), a1.size(), f1, a2.data(), a2.size(), f2, out.data(),
                                 nout);
                    ASSERT_EQ(Limbs(out.begin(), out.end()), Reference(a1, b1, a2, b2, nout));
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, PreparedProducts, ::testing::ValuesIn(kCases),
                         test_support::ByName());

BigInt Digits(std::mt19937_64& rng, std::size_t n, bool negative) {
    std::string text(1, static_cast<char>('1' + rng() % 9));
    while (text.size() < n)
        text += static_cast<char>('0' + rng() % 10);
    BigInt v(text);
    if (negative)
        v.Negate();
    return v;
}

BigInt Magnitude(BigInt v) {
    if (v.Sign() < 0)
        v.Negate();
    return v;
}

// The BigInt form, transformed from one word up, against Multiply: signs
// are dropped, and factors too long for the preparation, zeros and factors
// prepared at different lengths take Multiply with the same result.
TEST(FixedFactor, MagnitudesOfSumsOfProducts) {
    std::mt19937_64 rng(arith_test::kSeed + 61);
    const BigInt b1 = Digits(rng, 900, true), b2 = Digits(rng, 700, false);
    const std::size_t w1 = b1.Words().size(), w2 = b2.Words().size();
    // Products with others of w2 + 1 and w1 + 1 words have the same columns.
    const FixedFactor f1(b1, w2 + 1, 1), f2(b2, w1 + 1, 1);
    const FixedFactor apart(b2, 3 * w1, 1), untransformed(b2, w1 + 1, std::size_t(1) << 40);
    ASSERT_TRUE(f1.Transformed() && f2.Transformed() && apart.Transformed());
    ASSERT_FALSE(untransformed.Transformed());
    const BigInt nines(std::string(9 * (w2 + 1), '9'));
    const std::vector<std::pair<BigInt, BigInt>> others = {
        {Digits(rng, 9 * (w2 + 1), false), Digits(rng, 9 * (w1 + 1), true)},
        {nines, BigInt(std::string(9 * (w1 + 1), '9'))},
        {BigInt(0), Digits(rng, 300, false)},
        {Digits(rng, 5, true), BigInt(0)},
        {Digits(rng, 9 * (w2 + 1) + 1, false), BigInt(1)}, // beyond the preparation
    };
    for (const auto& [a1, a2] : others) {
        SCOPED_TRACE(a1.ToText().substr(0, 12) + " " + a2.ToText().substr(0, 12));
        const BigInt expected = Add(Magnitude(Multiply(a1, b1)), Magnitude(Multiply(a2, b2)));
        for (const FixedFactor* second : {&f2, &apart, &untransformed}) {
            const BigInt sum = MulAddMagnitudes(a1, f1, a2, *second);
            ASSERT_EQ(sum.ToText(), expected.ToText());
            ASSERT_TRUE(arith_test::IsNormal(sum));
        }
    }
}

} // namespace
