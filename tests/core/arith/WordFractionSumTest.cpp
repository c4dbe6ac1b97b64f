// The one-pass paths behind sums with a one-word fraction: x * m + y * n
// (LinearCombination) against two products and a sum, the product by one
// word against the schoolbook, and Add with a one-word operand against the
// sum by the gcd of the denominators (AddByDenominatorGcd), term by term
// along harmonic sums and on operands chosen to share factors.
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace {

using arith_test::InLowestTerms;
using arith_test::MakeFraction;
namespace k = bigint_kernels;

template <class C> std::string CaseName(const ::testing::TestParamInfo<C>& param) {
    return param.param.name;
}

constexpr std::int64_t kLargestWord = BigInt::kWordBase - 1;

std::string Nines(int words) {
    return std::string(static_cast<std::size_t>(9 * words), '9');
}
std::string PowerOfBase(int words) {
    return "1" + std::string(static_cast<std::size_t>(9 * words), '0');
}

// --- x * m + y * n ----------------------------------------------------------

struct CombinationCase {
    std::string name;
    std::string x;
    std::int64_t m;
    std::string y;
    std::int64_t n;
    friend std::ostream& operator<<(std::ostream& os, const CombinationCase& c) {
        return os << c.x << " * " << c.m << " + " << c.y << " * " << c.n;
    }
};

class Combination : public ::testing::TestWithParam<CombinationCase> {};

void CheckCombination(const BigInt& x, std::int64_t m, const BigInt& y, std::int64_t n) {
    SCOPED_TRACE(x.ToText() + " * " + std::to_string(m) + " + " + y.ToText() + " * " +
                 std::to_string(n));
    const BigInt got = LinearCombination(x, m, y, n);
    ASSERT_TRUE(arith_test::IsNormal(got));
    ASSERT_EQ(got.ToText(), Add(Multiply(x, BigInt(m)), Multiply(y, BigInt(n))).ToText());
}

TEST_P(Combination, MatchesProductsAndSum) {
    const CombinationCase& c = GetParam();
    CheckCombination(BigInt(c.x), c.m, BigInt(c.y), c.n);
    // Both orders of the operands and both signs of the result.
    CheckCombination(BigInt(c.y), c.n, BigInt(c.x), c.m);
    CheckCombination(BigInt(c.x), -c.m, BigInt(c.y), -c.n);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Combination,
    ::testing::Values(
        CombinationCase{"Zeros", "0", 5, "0", 7},
        CombinationCase{"ZeroFactors", "123", 0, "456", 0},
        CombinationCase{"OneLimbEach", "7", 3, "5", 2},
        CombinationCase{"LargestLimbsAdded", Nines(40), kLargestWord, Nines(40), kLargestWord},
        CombinationCase{"LargestLimbsCancel", Nines(40), kLargestWord, Nines(40), -kLargestWord},
        CombinationCase{"DifferenceJustNegative", PowerOfBase(30), 1,
                        "1" + std::string(270, '0') + "1", -1},
        CombinationCase{"DifferenceBorrowsThroughZeros", PowerOfBase(50), 3, Nines(50), -3},
        CombinationCase{"ShortMinusLong", "5", kLargestWord, Nines(70), -2},
        CombinationCase{"CarryRipplesThroughLargestLimbs", Nines(5), 1,
                        "1" + std::string(36, '0') + "999999999", 1},
        CombinationCase{"LongPlusShort", Nines(70), 1, "999999999", 1},
        CombinationCase{"NegativeOperands", "-" + Nines(12), 7, "-" + PowerOfBase(3), -11},
        CombinationCase{"CarryIntoTwoNewLimbs", Nines(5), kLargestWord, Nines(5), kLargestWord}),
    CaseName<CombinationCase>);

TEST(CombinationProperty, MatchesProductsAndSumOnRandomOperands) {
    std::mt19937_64 rng(arith_test::kSeed + 71);
    const int rounds = 800 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const BigInt x = arith_test::RandomBigInt(rng, i % 7 == 0 ? 900 : 60);
        const BigInt y = arith_test::RandomBigInt(rng, i % 5 == 0 ? 900 : 60);
        auto word = [&] {
            const auto kind = rng() % 5;
            const std::int64_t v = kind == 0   ? kLargestWord
                                   : kind == 1 ? std::int64_t(rng() % 3)
                                               : std::int64_t(rng() % BigInt::kWordBase);
            return rng() % 2 == 0 ? v : -v;
        };
        // Factors of 1 take the plain addition.
        const bool units = i % 3 == 0;
        const std::int64_t m = units ? (rng() % 2 == 0 ? 1 : -1) : word();
        const std::int64_t n = units ? (rng() % 2 == 0 ? 1 : -1) : word();
        ASSERT_NO_FATAL_FAILURE(CheckCombination(x, m, y, n));
        // The product by one word takes its own pass as well.
        const k::Limbs reference =
            k::MulSchoolbook(arith_test::KernelLimbs(x), arith_test::KernelLimbs(BigInt(m)));
        ASSERT_EQ(arith_test::KernelLimbs(Multiply(x, BigInt(m))), reference);
        ASSERT_EQ(arith_test::KernelLimbs(Multiply(BigInt(m), x)), reference);
    }
}

// --- Add with a one-word operand -----------------------------------------

void CheckSum(const Fraction& x, const Fraction& y) {
    SCOPED_TRACE("x = " + x.ToText() + ", y = " + y.ToText());
    const Fraction reference = AddByDenominatorGcd(x, y);
    const Fraction sum = Add(x, y), swapped = Add(y, x);
    ASSERT_TRUE(InLowestTerms(sum));
    ASSERT_EQ(sum, reference);
    ASSERT_EQ(swapped, reference);
    ASSERT_EQ(Subtract(x, y), AddByDenominatorGcd(x, y.Negated()));
}

struct SumCase {
    std::string name;
    std::string x, y;
    friend std::ostream& operator<<(std::ostream& os, const SumCase& c) {
        return os << c.x << " + " << c.y;
    }
};

class WordFractionSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(WordFractionSum, MatchesTheSumByTheDenominatorGcd) {
    const SumCase& c = GetParam();
    CheckSum(MakeFraction(c.x), MakeFraction(c.y));
}

// 2^40 3^20 5^10 7^5 11^3, and that times 13: long denominators full of small
// factors, as in a harmonic sum.
const std::string kSmooth = "837516206845401707399086080000000000";
const std::string kSmooth13 = "10887710688990222196188119040000000000";

INSTANTIATE_TEST_SUITE_P(
    Cases, WordFractionSum,
    ::testing::Values(SumCase{"DenominatorDividesLong", "1/" + kSmooth, "1/12"},
                      SumCase{"CoprimeDenominators", "1/" + kSmooth, "5/13"},
                      SumCase{"PartlyShared", "1/" + kSmooth, "1/26"},
                      SumCase{"ShareFactorWithNumerator", "7/" + kSmooth13, "1/91"},
                      SumCase{"IntegerOperand", "12345678901234567891/" + kSmooth, "1"},
                      SumCase{"NegativeLong", "-1/" + kSmooth, "1/12"},
                      SumCase{"NegativeWord", "1/" + kSmooth, "-1/12"},
                      SumCase{"BothNegative", "-11/" + kSmooth, "-1/13"},
                      SumCase{"SumIsZero", "-1/12", "1/12"},
                      SumCase{"OneLimbDenominators", "5/6", "1/3"},
                      SumCase{"OneLimbLongDenominatorBelowWord", "1/7", "1/999999999"},
                      SumCase{"ReducesToInteger", "1/2", "1/2"},
                      SumCase{"ReducesByTheWholeWord", "1/" + kSmooth, "-1/" + kSmooth},
                      // 1/6 + 1/3 = 1/2 and 1/4 + 1/12 = 1/3: the sum cancels part of
                      // the shared factor.
                      SumCase{"ReducesByPartOfTheGcd", "1/4", "1/12"},
                      SumCase{"ReducesLong", "1/" + kSmooth, "2/" + kSmooth.substr(0, 3)},
                      SumCase{"LargestWords", "999999999/" + Nines(8) + "8",
                              "999999999/999999998"}),
    CaseName<SumCase>);

// H_n = 1 + 1/2 + ... + 1/n term by term, each step against the reference;
// past 600 terms the denominators exceed 64 limbs, where the one-word
// division runs in blocks.
TEST(WordFractionSumProperty, HarmonicSumsStepByStep) {
    Fraction h, alternating;
    for (int k = 1; k <= 800; ++k) {
        const Fraction term(BigInt(1), BigInt(k));
        ASSERT_NO_FATAL_FAILURE(CheckSum(h, term));
        ASSERT_NO_FATAL_FAILURE(CheckSum(alternating, k % 2 == 0 ? term.Negated() : term));
        h = Add(h, term);
        alternating = Add(alternating, k % 2 == 0 ? term.Negated() : term);
    }
}

TEST(WordFractionSumProperty, MatchesOnRandomOperands) {
    std::mt19937_64 rng(arith_test::kSeed + 72);
    const int rounds = 600 * arith_test::Multiplier();
    const std::int64_t smallPrimes[] = {2, 3, 5, 7, 11, 13, 999999937};
    for (int i = 0; i < rounds; ++i) {
        // A long denominator built from small factors, so that the word's
        // denominator shares some of them, and a random long numerator.
        BigInt den(1 + std::int64_t(rng() % 1000));
        const int factors = 5 + int(rng() % (i % 4 == 0 ? 900 : 60));
        for (int f = 0; f < factors; ++f)
            den = Multiply(den, BigInt(smallPrimes[rng() % 6] * (1 + std::int64_t(rng() % 50))));
        const Fraction x(arith_test::RandomBigInt(rng, 1 + 10 * den.Count()), den);
        std::int64_t wordDen = 1;
        while (wordDen < 100000000 && rng() % 4 != 0)
            wordDen *= smallPrimes[rng() % 7];
        wordDen %= BigInt::kWordBase;
        const auto num = std::int64_t(rng() % 2000) - 1000;
        ASSERT_NO_FATAL_FAILURE(
            CheckSum(x, Fraction(BigInt(num), BigInt(wordDen == 0 ? 1 : wordDen))));
    }
}

} // namespace
