// Number text: reading typed, pasted and stored texts into Fractions, and the
// decimal display text, from tables; then seeded round trips.
#include "core/arith/NumberText.h"
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

using arith_test::InLowestTerms;
using arith_test::MakeFraction;

// Supplies the suffix of each test's name from the case's name field. GoogleTest accepts only
// letters, digits and underscores there and needs the names within one instantiation to differ, so
// a case named "Two Slashes" or a repeated name stops the run.
template <class C> std::string CaseName(const ::testing::TestParamInfo<C>& info) {
    return info.param.name;
}

// --- Reading ----------------------------------------------------------------

struct ParseCase {
    std::string name;
    std::string text;
    std::string expected; // canonical fraction text
    // GoogleTest finds this operator when it prints a case. The quotes around the text keep an
    // empty text or a leading space visible.
    friend std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
        return os << '"' << c.text << "\" -> " << c.expected;
    }
};

class ParseFractionTest : public ::testing::TestWithParam<ParseCase> {};

// Both tables below run through this body, so a malformed text has to yield a value as well: an
// exception from ParseFraction on "abc" would fail the case, which expects 0.
TEST_P(ParseFractionTest, ReadsLowestTerms) {
    const ParseCase& c = GetParam();
    const Fraction f = ParseFraction(c.text);
    EXPECT_TRUE(InLowestTerms(f));
    // The expected side stays plain text and is not parsed, so a misreading in ParseFraction
    // cannot appear on both sides and cancel out.
    EXPECT_EQ(f.ToText(), c.expected);
}

// Texts the editors can produce, including every partial one.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParseFractionTest,
    ::testing::Values(
        ParseCase{"LoneMinus", "-", "0"}, ParseCase{"MinusZero", "-0", "0"},
        ParseCase{"MinusPoint", "-.", "0"}, ParseCase{"LonePoint", ".", "0"},
        ParseCase{"LoneSlash", "/", "0"}, ParseCase{"MinusSlash", "-/", "0"},
        ParseCase{"ZeroOverFive", "0/5", "0"}, ParseCase{"SlashFive", "/5", "0"},
        ParseCase{"PointFive", ".5", "1/2"}, ParseCase{"TrailingZero", "0.50", "1/2"},
        ParseCase{"LeadingZeros", "00.5", "1/2"}, ParseCase{"MinusPointFive", "-.5", "-1/2"},
        ParseCase{"MinusZeroPointFive", "-0.5", "-1/2"}, ParseCase{"FivePoint", "5.", "5"},
        ParseCase{"FiveSlash", "5/", "5"}, ParseCase{"FiveOverOne", "5/1", "5"},
        ParseCase{"ZeroZeroFive", "005", "5"}, ParseCase{"FiveOverZero", "5/0", "5"},
        ParseCase{"MinusFivePoint", "-5.", "-5"}, ParseCase{"Reduces", "12/16", "3/4"},
        ParseCase{"NegativeReduces", "-6/8", "-3/4"}, ParseCase{"Eighth", "0.125", "1/8"},
        ParseCase{"OnePoint", "1234.5", "2469/2"}, ParseCase{"MinusOnePoint", "-1234.5", "-2469/2"},
        ParseCase{"MinusQuarters", "-12345.25", "-49381/4"},
        ParseCase{"MinusThreeQuarters", "-3/4", "-3/4"},
        ParseCase{"MinusZeroPointZero", "-0.0", "0"}, ParseCase{"MinusFiveOverZero", "-5/0", "-5"},
        ParseCase{"MinusZeroOverFive", "-0/5", "0"},
        ParseCase{"TenThousandth", "0.0001", "1/10000"},
        ParseCase{"PaddedDecimal", "-00.500", "-1/2"},
        ParseCase{"LongQuotient", "12345678901234567890/10", "1234567890123456789"},
        ParseCase{"LongDecimal", "0.10000000000000000000001",
                  "10000000000000000000001/100000000000000000000000"}),
    CaseName<ParseCase>);

// Pasted or otherwise malformed texts: read as far as they keep to the form.
INSTANTIATE_TEST_SUITE_P(
    Invalid, ParseFractionTest,
    ::testing::Values(
        ParseCase{"Empty", "", "0"}, ParseCase{"PointThenSlash", "1.53/4", "153/100"},
        ParseCase{"FivePointSlashTwo", "5./2", "5"}, ParseCase{"TwoSlashes", "3/4/5", "3/4"},
        ParseCase{"TwoPoints", "1.5.3", "3/2"}, ParseCase{"TwoMinuses", "--", "0"},
        ParseCase{"Letters", "abc", "0"}, ParseCase{"DigitsThenLetters", "12abc", "12"},
        ParseCase{"Plus", "+5", "0"}, ParseCase{"LeadingSpace", " 5", "0"},
        ParseCase{"NegativeDenominator", "5/-3", "5"}, ParseCase{"InnerMinus", "12-3", "12"}),
    CaseName<ParseCase>);

// --- Decimal text -----------------------------------------------------------

struct DecimalCase {
    std::string name;
    // A value with decimals is written as a quotient, so 99999.7 appears as 999997/10.
    std::string value; // fraction text, "n" or "n/d"
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const DecimalCase& c) {
        return os << c.value << " -> " << c.expected;
    }
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

// DecimalText sees only the double, not the fraction, so the expected text describes the rounded
// floating value: 1/3 reaches it as the nearest double and comes out as 0.33333.
TEST_P(DecimalTextTest, FormatsTheFloatingValue) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(DecimalText(MakeFraction(c.value).ToDouble()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, DecimalTextTest,
    ::testing::Values(
        DecimalCase{"Seven", "7", "7."}, DecimalCase{"Zero", "0", "0."},
        DecimalCase{"Eighth", "1/8", "0.125"}, DecimalCase{"Third", "1/3", "0.33333"},
        DecimalCase{"TwoThirds", "2/3", "0.66667"}, DecimalCase{"MinusSevenHalves", "-7/2", "-3.5"},
        DecimalCase{"MinusHalf", "-1/2", "-0.5"}, DecimalCase{"Tenth", "1/10", "0.1"},
        DecimalCase{"FiveDigits", "12345", "12345"}, DecimalCase{"FiveNines", "99999", "99999"},
        DecimalCase{"RoundsIntoSixDigits", "999997/10", "100000"},
        DecimalCase{"MinusRoundsIntoSixDigits", "-999997/10", "-100000"},
        DecimalCase{"TwoPointFive", "5/2", "2.5"}, DecimalCase{"Two", "2", "2."},
        DecimalCase{"Seventh", "1/7", "0.14286"}, DecimalCase{"HundredThirds", "100/3", "33.333"},
        DecimalCase{"OneDecimalPlace", "2469/2", "1234.5"},
        DecimalCase{"NoDecimalPlaces", "123456/10", "12346"}),
    CaseName<DecimalCase>);

// Values from 100000 up or below a tenth keep three significant digits and an exponent of at least
// two digits: 123456 gives 1.23e+05. Rounding can carry into the next power, as when 999600, or
// 9.996e+05, becomes 1.e+06. The lower edge is also judged before rounding: 0.099999 gives 1.e-01,
// while exactly 1/10 gives 0.1 in the table above.
INSTANTIATE_TEST_SUITE_P(
    Exponent, DecimalTextTest,
    ::testing::Values(DecimalCase{"HundredThousand", "100000", "1.e+05"},
                      DecimalCase{"SixDigits", "123456", "1.23e+05"},
                      DecimalCase{"Twentieth", "1/20", "5.e-02"},
                      DecimalCase{"Hundredth", "1/100", "1.e-02"},
                      DecimalCase{"MinusThreeThousandth", "-1/3000", "-3.33e-04"},
                      DecimalCase{"TenToThe120", "1" + std::string(120, '0'), "1.e+120"},
                      DecimalCase{"BelowATenthRoundsUp", "99999/1000000", "1.e-01"},
                      DecimalCase{"RoundsToNextPower", "999600", "1.e+06"},
                      DecimalCase{"HundredThousandth", "1/100000", "1.e-05"},
                      DecimalCase{"MinusTenTo300", "-1" + std::string(300, '0'), "-1.e+300"},
                      DecimalCase{"SmallWithDigits", "3/2" + std::string(200, '0'), "1.5e-200"}),
    CaseName<DecimalCase>);

TEST(DecimalTextInfinity, ReadsInf) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(DecimalText(inf), "inf");
    EXPECT_EQ(DecimalText(-inf), "-inf");
    EXPECT_EQ(DecimalText(MakeFraction("1" + std::string(500, '0')).ToDouble()), "inf");
    EXPECT_EQ(DecimalText(MakeFraction("-1" + std::string(500, '0')).ToDouble()), "-inf");
}

// --- Seeded round trips -----------------------------------------------------

TEST(NumberTextProperty, FractionTextReadsBack) {
    // The offset differs from the one in the next test, so the two draw different sequences from
    // the same base seed.
    std::mt19937_64 rng(arith_test::kSeed + 30);
    const int rounds = 2000 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        // One round in ten asks for the larger size, 150 instead of 20, which mixes long operands
        // in without making each round pay for them.
        const Fraction x = arith_test::RandomFraction(rng, i % 10 == 0 ? 150 : 20);
        SCOPED_TRACE(x.ToText());
        const Fraction back = ParseFraction(x.ToText());
        ASSERT_TRUE(InLowestTerms(back));
        ASSERT_EQ(back, x);
    }
}

// The text and its expected value are put together from the same sign and digit strings, and the
// expected side goes through the constructors of BigInt and Fraction, not through ParseFraction. A
// failure therefore shows the two ways of reading the digits disagreeing.
TEST(NumberTextProperty, TypedTextsReadAsTheirValue) {
    std::mt19937_64 rng(arith_test::kSeed + 31);
    const int rounds = 2000 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const std::string sign = rng() % 2 == 0 ? "-" : "";
        // The requested length runs from 0 to 24, here and for the second part, so either side of
        // the mark can be empty and texts such as "-." and "/5" turn up among the long ones.
        const std::string whole = arith_test::RandomDigits(rng, static_cast<int>(rng() % 25));
        const std::string part = arith_test::RandomDigits(rng, static_cast<int>(rng() % 25));
        Fraction expected;
        std::string text;
        if (rng() % 2 == 0) {
            // sign, digits, '.', digits: (whole * 10^k + part) / 10^k.
            text = sign + whole + "." + part;
            // With "-", "12" and "50" the text is "-12.50" and the value BigInt("-1250") over
            // BigInt("100"), which reduces to -25/2. Putting the sign before the joined digits
            // keeps it when the whole part is zero, as in "-0.5". An empty part leaves the
            // denominator "1".
            expected =
                Fraction(BigInt(sign + whole + part), BigInt("1" + std::string(part.size(), '0')));
        } else {
            // sign, digits, '/', digits, an empty or zero denominator read as 1.
            text = sign + whole + "/" + part;
            // When both digit strings are empty this builds BigInt("-") or BigInt("") over
            // BigInt(""), so the expected value relies on BigInt reading a string without digits
            // as zero.
            expected = Fraction(BigInt(sign + whole), BigInt(part));
        }
        SCOPED_TRACE("\"" + text + "\"");
        const Fraction got = ParseFraction(text);
        ASSERT_TRUE(InLowestTerms(got));
        ASSERT_EQ(got, expected);
    }
}

} // namespace
