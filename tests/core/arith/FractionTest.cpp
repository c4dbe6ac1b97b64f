// Fraction: the reducing construction, the four operations (division by zero
// included), the texts and the floating value; then seeded checks of every
// operation against cross-multiplication, with lowest terms after each one.
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

using arith_test::InLowestTerms;
using arith_test::MakeFraction;

// Serves the case structs in this file, each of which has a name member. GoogleTest appends the
// result to the test's name, so a name must consist of letters, digits or underscores and be
// unique within one instantiation. "Third" can appear twice below because Moderate and Long are
// separate instantiations.
template <class C> std::string CaseName(const ::testing::TestParamInfo<C>& info) {
    return info.param.name;
}

std::string Pow10(int k) {
    return "1" + std::string(static_cast<std::size_t>(k), '0');
}

// --- Reducing construction ------------------------------------------------

struct ReduceCase {
    std::string name;
    // Kept as decimal text so that a case can hold values beyond any built-in integer, and
    // spellings such as "-0".
    std::string num, den;
    // The exact ToText result: the sign stands on the numerator, and a denominator of one is left
    // out.
    std::string expected;
    // GoogleTest prints the parameter through this operator when a case fails; as a friend it is
    // found by argument-dependent lookup.
    friend std::ostream& operator<<(std::ostream& os, const ReduceCase& c) {
        return os << c.num << " / " << c.den;
    }
};

class FractionReduce : public ::testing::TestWithParam<ReduceCase> {};

// The text pins down the value, while InLowestTerms checks the stored form separately, so a wrong
// internal form is caught even where the text looks right.
TEST_P(FractionReduce, GivesLowestTerms) {
    const ReduceCase& c = GetParam();
    const Fraction f(BigInt(c.num), BigInt(c.den));
    EXPECT_TRUE(InLowestTerms(f));
    EXPECT_EQ(f.ToText(), c.expected);
}

// A zero denominator is expected to leave the numerator as a whole number, so 5/0 reads "5" and
// 0/0 reads "0". In LongCommonFactor both parts divide by 90, for example 9876543210 / 90 =
// 109739369. PowersOfTwoAndSix is 2^100 / 6^50, where 2^50 cancels and 2^50 / 3^50 remains.
INSTANTIATE_TEST_SUITE_P(Cases, FractionReduce,
                         ::testing::Values(ReduceCase{"NegativeDenominator", "6", "-8", "-3/4"},
                                           ReduceCase{"BothNegative", "-6", "-8", "3/4"},
                                           ReduceCase{"ZeroOverNegative", "0", "-5", "0"},
                                           ReduceCase{"MinusZeroOverPositive", "-0", "7", "0"},
                                           ReduceCase{"ZeroDenominator", "5", "0", "5"},
                                           ReduceCase{"NegativeOverZero", "-5", "-0", "-5"},
                                           ReduceCase{"ZeroOverZero", "0", "0", "0"},
                                           ReduceCase{"WholeQuotient", "10", "5", "2"},
                                           ReduceCase{"OneOverMinusOne", "1", "-1", "-1"},
                                           ReduceCase{"EqualLong", "100000000", "-100000000", "-1"},
                                           ReduceCase{"AlreadyReduced", "22", "7", "22/7"},
                                           ReduceCase{"LongCommonFactor", "12345678901234567890",
                                                      "9876543210", "137174210013717421/109739369"},
                                           ReduceCase{"PowersOfTwoAndSix",
                                                      "1267650600228229401496703205376",
                                                      "808281277464764060643139600456536293376",
                                                      "1125899906842624/717897987691852588770249"}),
                         CaseName<ReduceCase>);

TEST(FractionBasics, SmallIntegersAndTexts) {
    EXPECT_EQ(Fraction().ToText(), "0");
    EXPECT_TRUE(Fraction().IsZero());
    EXPECT_EQ(Fraction(1).ToText(), "1");
    EXPECT_EQ(Fraction(-1).ToText(), "-1");
    EXPECT_TRUE(Fraction(1).IsOne());
    EXPECT_FALSE(Fraction(-1).IsOne());
    EXPECT_FALSE(Fraction(0).IsOne());
    // Holds only if the common factor 7 has been cancelled or the comparison allows for it.
    EXPECT_TRUE(MakeFraction("7/7").IsOne());
    EXPECT_FALSE(MakeFraction("1/2").IsOne());
    // The minus sign is given on the denominator and must move to the numerator, leaving a
    // positive denominator.
    const Fraction f = MakeFraction("3/-4");
    EXPECT_EQ(f.NumeratorText(), "-3");
    EXPECT_EQ(f.DenominatorText(), "4");
    EXPECT_EQ(MakeFraction("-7/1").ToText(), "-7");
    EXPECT_EQ(f.Negated().ToText(), "3/4");
    // Negating zero must not produce a minus zero, neither in the text nor, by the next check, in
    // the stored form.
    EXPECT_EQ(Fraction().Negated().ToText(), "0");
    EXPECT_TRUE(InLowestTerms(Fraction().Negated()));
    EXPECT_EQ(MakeFraction("6/8"), MakeFraction("-3/-4"));
    EXPECT_FALSE(MakeFraction("3/4") == MakeFraction("-3/4"));
    EXPECT_FALSE(MakeFraction("3/4") == MakeFraction("3/5"));
    EXPECT_FALSE(Fraction() == Fraction(1));
}

// --- Operations -------------------------------------------------------------

enum class Op { Add, Subtract, Multiply, Divide };

struct OpCase {
    std::string name;
    Op op;
    // Operands in the text form MakeFraction reads, either "p/q" or a plain integer.
    std::string a, b;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const OpCase& c) {
        return os << c.a << ", " << c.b << " -> " << c.expected;
    }
};

// Maps the case's enumerator to the free function of the same name; the scoped enum keeps Op::Add
// from clashing with Add. Each enumerator returns inside the switch, so the zero after it is
// reached only by a value outside the enumeration. A new operation needs its own case here, or its
// tests would compare against zero.
Fraction Apply(Op op, const Fraction& a, const Fraction& b) {
    switch (op) {
    case Op::Add:
        return Add(a, b);
    case Op::Subtract:
        return Subtract(a, b);
    case Op::Multiply:
        return Multiply(a, b);
    case Op::Divide:
        return Divide(a, b);
    }
    return Fraction();
}

class FractionOperation : public ::testing::TestWithParam<OpCase> {};

TEST_P(FractionOperation, GivesReducedResult) {
    const OpCase& c = GetParam();
    const Fraction a = MakeFraction(c.a);
    const Fraction b = MakeFraction(c.b);
    const Fraction result = Apply(c.op, a, b);
    EXPECT_TRUE(InLowestTerms(result));
    EXPECT_EQ(result.ToText(), c.expected);
    // The operands are rebuilt from their text and compared after the call, which shows that the
    // operation left its inputs as they were.
    EXPECT_EQ(a, MakeFraction(c.a)) << "operand changed";
    EXPECT_EQ(b, MakeFraction(c.b)) << "operand changed";
}

// One hundred digits, the group 1234567890 ten times over. It is not divisible by 7: the division
// of kA100/7 by zero below expects the whole number back as the numerator.
const std::string kA100 =
    "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678"
    "901234567890";
const std::string kB100 =
    "9876543210987654321098765432109876543210987654321098765432109876543210987654321098765432"
    "109876543210";

// Several cases need a cancellation after or during the operation: 1/6 + 1/3 is 3/6 before it
// becomes 1/2, and 6 * -5/4 loses a factor 2 to give -15/2. SubtractCloseNeighbours leaves a tiny
// numerator over a large denominator: (9999 - 10000) / (10000 * 9999) = -1/99990000.
// MultiplyHundredDigits keeps the full denominator 7 * 11 = 77, as nothing cancels.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, FractionOperation,
    ::testing::Values(
        OpCase{"AddHalfAndThird", Op::Add, "1/2", "1/3", "5/6"},
        OpCase{"AddReduces", Op::Add, "1/6", "1/3", "1/2"},
        OpCase{"AddOpposites", Op::Add, "-1/2", "1/2", "0"},
        OpCase{"AddLong", Op::Add, "100000000000000000000000000000000000000000000000001/3",
               "-99999999999999999999999999999999999999999999999998/6",
               "50000000000000000000000000000000000000000000000002/3"},
        OpCase{"AddIntegers", Op::Add, "-7", "12", "5"},
        OpCase{"AddIntegersToZero", Op::Add, "-7", "7", "0"},
        OpCase{"AddIntegerToFraction", Op::Add, "-3", "7/4", "-5/4"},
        OpCase{"AddFractionToInteger", Op::Add, "-7/4", "2", "1/4"},
        OpCase{"SubtractEqual", Op::Subtract, "1/2", "1/2", "0"},
        OpCase{"SubtractFromZero", Op::Subtract, "0", "5/7", "-5/7"},
        OpCase{"SubtractNegative", Op::Subtract, "1/4", "-3/4", "1"},
        OpCase{"SubtractCloseNeighbours", Op::Subtract, "1/10000", "1/9999", "-1/99990000"},
        OpCase{"MultiplySigns", Op::Multiply, "-2/3", "3/4", "-1/2"},
        OpCase{"MultiplyByZero", Op::Multiply, "0", "-5", "0"},
        OpCase{"MultiplyNegativeByZero", Op::Multiply, "-5/3", "0", "0"},
        OpCase{"MultiplyToOne", Op::Multiply, "-7/9", "-9/7", "1"},
        OpCase{"MultiplyIntegers", Op::Multiply, "-12", "99999999", "-1199999988"},
        OpCase{"MultiplyIntegerCancels", Op::Multiply, "6", "-5/4", "-15/2"},
        OpCase{"MultiplyHundredDigits", Op::Multiply, kA100 + "/7", kB100 + "/11",
               "12193263113702179522618503273386678859451150739156363359236761164455788599298790"
               "10821520013565005212360920580111263525898643499378616064616736777929561194939744"
               "8712086533622923332237463801111263526900/77"},
        OpCase{"DivideByNegative", Op::Divide, "3/4", "-3/8", "-2"},
        OpCase{"DivideNegatives", Op::Divide, "-2/3", "-4/9", "3/2"},
        OpCase{"DivideZero", Op::Divide, "0", "-4/9", "0"}),
    CaseName<OpCase>);

// A zero divisor gives the dividend's numerator.
INSTANTIATE_TEST_SUITE_P(DivideByZero, FractionOperation,
                         ::testing::Values(OpCase{"ThreeQuarters", Op::Divide, "3/4", "0", "3"},
                                           OpCase{"One", Op::Divide, "1", "0", "1"},
                                           OpCase{"NegativeThreeQuarters", Op::Divide, "-3/4", "0",
                                                  "-3"},
                                           OpCase{"Zero", Op::Divide, "0", "0", "0"},
                                           OpCase{"Long", Op::Divide, kA100 + "/7", "0", kA100}),
                         CaseName<OpCase>);

// --- Floating value ---------------------------------------------------------

struct DoubleCase {
    std::string name;
    std::string num, den;
    double expected; // relative tolerance 1e-15; infinities and zero exactly
    friend std::ostream& operator<<(std::ostream& os, const DoubleCase& c) {
        return os << c.name << " -> " << c.expected;
    }
};

class FractionToDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FractionToDouble, IsCloseToTheQuotient) {
    const DoubleCase& c = GetParam();
    const double got = Fraction(BigInt(c.num), BigInt(c.den)).ToDouble();
    // Infinity and zero cannot go through the ratio below, because inf/inf and 0/0 are NaN. The
    // exact comparison distinguishes the two infinities but accepts minus zero as zero, so
    // MinusVanishing passes with either sign of zero.
    if (std::isinf(c.expected) || c.expected == 0.0) {
        EXPECT_EQ(got, c.expected);
    } else {
        // Dividing by the expected value makes the tolerance relative, so one bound serves 1e300 /
        // 7 and 1e-300 / 3 alike, and negative values too. 1e-15 is between four and five times
        // the double epsilon of about 2.2e-16.
        EXPECT_NEAR(got / c.expected, 1.0, 1e-15) << "got " << got;
    }
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Moderate, FractionToDouble,
                         ::testing::Values(DoubleCase{"Third", "1", "3", 1.0 / 3.0},
                                           DoubleCase{"MinusSevenHalves", "-7", "2", -3.5},
                                           DoubleCase{"Zero", "0", "1", 0.0},
                                           DoubleCase{"Integer", "123456789", "1", 123456789.0},
                                           DoubleCase{"PowerOfTwoExact", "1", "1024", 1.0 / 1024.0},
                                           DoubleCase{"TwentyDigits", "12345678901234567890", "7",
                                                      12345678901234567890.0 / 7.0}),
                         CaseName<DoubleCase>);

// Numerators and denominators far beyond a double, quotients within its range.
INSTANTIATE_TEST_SUITE_P(
    Long, FractionToDouble,
    ::testing::Values(
        DoubleCase{"Third", Pow10(400).substr(0, 400) + "1", "3" + Pow10(400).substr(1), 1.0 / 3.0},
        DoubleCase{"MinusThird", "-" + Pow10(400).substr(0, 400) + "1", "3" + Pow10(400).substr(1),
                   -1.0 / 3.0},
        DoubleCase{"Ten", Pow10(400), Pow10(399), 10.0},
        DoubleCase{"TenCoprime", Pow10(400).substr(0, 400) + "1", Pow10(399), 10.0},
        DoubleCase{"MinusTenCoprime", "-" + Pow10(400).substr(0, 400) + "1", Pow10(399), -10.0},
        DoubleCase{"NearDoubleMaximum", "17" + Pow10(308).substr(1, 307) + "1", "10", 1.7e308},
        DoubleCase{"LargeQuotient", Pow10(700).substr(0, 700) + "1", "7" + Pow10(400).substr(1),
                   1e300 / 7.0},
        DoubleCase{"SmallQuotient", Pow10(100).substr(0, 100) + "1", "3" + Pow10(400).substr(1),
                   1e-300 / 3.0}),
    CaseName<DoubleCase>);

// A double ends near 1.8e308 and its smallest subnormal is near 4.9e-324, so 10^500 must become
// infinite and 10^-500 must become zero. InfiniteOverLong has a quotient near 10^600, with both
// parts long.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FractionToDouble,
    ::testing::Values(DoubleCase{"Infinite", Pow10(500), "1", kInf},
                      DoubleCase{"MinusInfinite", "-" + Pow10(500), "1", -kInf},
                      DoubleCase{"InfiniteOverLong", Pow10(900).substr(0, 900) + "1", Pow10(300),
                                 kInf},
                      DoubleCase{"Vanishing", "1", Pow10(500), 0.0},
                      DoubleCase{"MinusVanishing", "-1", Pow10(500), 0.0}),
    CaseName<DoubleCase>);

// The quotient from the leading 19 digits of each part, in long double.
double ReferenceQuotient(const Fraction& f) {
    // The sign is cut off first, so that the leading characters counted below are all digits; it
    // is put back on the result.
    std::string n = f.NumeratorText();
    const bool negative = n[0] == '-';
    if (negative)
        n.erase(0, 1);
    const std::string d = f.DenominatorText();
    // Dropping the digits after the nineteenth changes a part by less than one in 10^18, far below
    // the tolerance of 1e-15 used with this reference.
    const auto lead = [](const std::string& s) { return std::stold(s.substr(0, 19)); };
    // The number of digits that lead leaves out. The size is cast before the subtraction, because
    // a shorter text must give a negative number and not wrap around.
    const auto exponent = [](const std::string& s) { return static_cast<int>(s.size()) - 19; };
    // Each part is its leading digits times ten to the count left out, so the counts subtract. A
    // text shorter than 19 digits is read whole, hence the clamp to zero: 25 digits over 10 digits
    // gives counts 6 and -9, and the scale is 10^6 and not 10^15.
    const long double q = lead(n) / lead(d) *
                          std::pow(10.0L, static_cast<long double>(std::max(exponent(n), 0) -
                                                                   std::max(exponent(d), 0)));
    return static_cast<double>(negative ? -q : q);
}

TEST(FractionProperty, ToDoubleMatchesTheQuotient) {
    // The fixed seed makes a failure repeatable, and the added offset differs from that of the
    // other property test, so the two do not start from the same seed.
    std::mt19937_64 rng(arith_test::kSeed + 20);
    const int rounds = 3000 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        // Moderate parts are exact doubles, so their quotient is the nearest one.
        const auto n =
            static_cast<std::int64_t>(rng() % 1'000'000'000'000'000) - 500'000'000'000'000;
        // The remainder is at most 999'999'999'999'998, so d runs from 1 to 999'999'999'999'999:
        // never zero, and below 2^53, up to which a double holds every integer.
        const auto d = static_cast<std::int64_t>(1 + rng() % 999'999'999'999'999);
        // The braces matter: with parentheses, BigInt(n) and BigInt(d) would be read as parameter
        // declarations and the line would declare a function.
        const Fraction f{BigInt(n), BigInt(d)};
        SCOPED_TRACE(std::to_string(n) + "/" + std::to_string(d));
        const double expected = static_cast<double>(n) / static_cast<double>(d);
        // The bound is scaled by the expected value instead of dividing by it, so n = 0 needs no
        // special case: the tolerance becomes zero and the result must be exactly zero.
        ASSERT_LE(std::abs(f.ToDouble() - expected), 1e-15 * std::abs(expected));
    }
    for (int i = 0; i < rounds / 10; ++i) {
        const Fraction f = arith_test::RandomFraction(rng, 400);
        SCOPED_TRACE(f.ToText());
        const double expected = ReferenceQuotient(f);
        // Leaves out quotients near or beyond the ends of the double range, where subnormals lose
        // digits and infinities make the relative bound meaningless. A zero fraction is skipped
        // here as well.
        if (std::abs(expected) < 1e-300 || std::abs(expected) > 1e300)
            continue;
        ASSERT_LE(std::abs(f.ToDouble() - expected), 1e-15 * std::abs(expected));
    }
}

// --- Seeded comparison against cross-multiplication ------------------------

// n/d equals p/q exactly.
bool SameValue(const BigInt& n, const BigInt& d, const BigInt& p, const BigInt& q) {
    // Needs nonzero denominators but not positive ones, which the division check relies on. For x
    // = 1/2 and y = -1/3 the quotient is -3/2 and the unreduced form is 3/-2: -3 * -2 and 3 * 2
    // are both 6.
    return Multiply(n, q) == Multiply(p, d);
}

TEST(FractionProperty, OperationsAgreeWithCrossMultiplication) {
    std::mt19937_64 rng(arith_test::kSeed + 21);
    const int rounds = 1500 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        // Every fifth round uses much longer operands, so both sizes are covered without making
        // all rounds slow.
        const int digits = i % 5 == 0 ? 120 : 25;
        const Fraction x = arith_test::RandomFraction(rng, digits);
        const Fraction y = arith_test::RandomFraction(rng, digits);
        // The operands are random, so the trace is what identifies the failing pair.
        SCOPED_TRACE("x = " + x.ToText() + ", y = " + y.ToText());
        ASSERT_TRUE(InLowestTerms(x));
        ASSERT_TRUE(InLowestTerms(y));
        const BigInt &xn = x.Num(), &xd = x.Den(), &yn = y.Num(), &yd = y.Den();
        // Negates a copy, so y stays intact for the later checks. The expected difference can then
        // be built with the integer Add and Multiply alone, as (xn * yd + minusYn * xd) / (xd *
        // yd).
        BigInt minusYn = yn;
        minusYn.Negate();

        const Fraction sum = Add(x, y);
        ASSERT_TRUE(InLowestTerms(sum));
        ASSERT_TRUE(SameValue(sum.Num(), sum.Den(), Add(Multiply(xn, yd), Multiply(yn, xd)),
                              Multiply(xd, yd)));
        const Fraction difference = Subtract(x, y);
        ASSERT_TRUE(InLowestTerms(difference));
        ASSERT_TRUE(SameValue(difference.Num(), difference.Den(),
                              Add(Multiply(xn, yd), Multiply(minusYn, xd)), Multiply(xd, yd)));
        const Fraction product = Multiply(x, y);
        ASSERT_TRUE(InLowestTerms(product));
        ASSERT_TRUE(SameValue(product.Num(), product.Den(), Multiply(xn, yn), Multiply(xd, yd)));
        const Fraction quotient = Divide(x, y);
        ASSERT_TRUE(InLowestTerms(quotient));
        // With y zero, the cross-multiplied denominator xd * yn would be zero and SameValue would
        // prove nothing, so the dividend's numerator over one is expected directly.
        if (y.IsZero()) {
            ASSERT_EQ(quotient, Fraction(xn, BigInt(1)));
        } else {
            ASSERT_TRUE(
                SameValue(quotient.Num(), quotient.Den(), Multiply(xn, yd), Multiply(xd, yn)));
            // Holds only for a nonzero divisor: 3/4 divided by zero gives 3, and 3 times zero is
            // not 3/4.
            ASSERT_EQ(Multiply(quotient, y), x);
        }
        // The operations undo one another.
        ASSERT_EQ(Subtract(sum, y), x);
        ASSERT_EQ(Add(difference, y), x);
        // Ties subtraction to addition of the negated operand, so Negated is checked on random
        // values too, zero included whenever it is drawn.
        ASSERT_EQ(Add(x, y.Negated()), difference);
        ASSERT_EQ(Add(y, x), sum);
        ASSERT_EQ(Multiply(y, x), product);
    }
}

} // namespace
