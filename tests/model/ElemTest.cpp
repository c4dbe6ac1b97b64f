// Elem: the texts and the box width of an element built from a value, its
// text form, and what a copy takes over.
#include "model/Elem.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

using matrix_test::F;

struct ElemCase {
    friend void PrintTo(const ElemCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    Fraction value;
    std::string numText;
    std::string denText;
    int width;
    std::string text;
};

class ElemFromFraction : public ::testing::TestWithParam<ElemCase> {};

TEST_P(ElemFromFraction, TextsWidthAndTextForm) {
    const ElemCase& c = GetParam();
    const Elem e(c.value);
    EXPECT_EQ(e.numText, c.numText);
    EXPECT_EQ(e.denText, c.denText);
    EXPECT_EQ(e.width, c.width);
    EXPECT_EQ(e.ToText(), c.text);
    // The text form is what the element reader reads back.
    EXPECT_EQ(ParseFraction(e.ToText()), c.value);
}

std::string BigText(int digits) {
    return "1" + std::string(static_cast<std::size_t>(digits - 1), '0');
}

const ElemCase kElemCases[] = {
    {"negative_fraction", F("-3/4"), "-3", "4", 18, "-3/4"},
    {"integer", F("7"), "7", "1", 18, "7"},
    {"zero", F("0"), "0", "1", 18, "0"},
    {"negative_integer", F("-3"), "-3", "1", 18, "-3"},
    // 4 per digit of the longer text plus 8, never below 18.
    {"two_digits_keep_the_minimum", F("-99/10"), "-99", "10", 18, "-99/10"},
    {"three_digits_pass_the_minimum", F("100"), "100", "1", 20, "100"},
    {"minus_sign_not_counted", F("-100"), "-100", "1", 20, "-100"},
    {"five_digits_minus_not_counted", F("-12345/2"), "-12345", "2", 28, "-12345/2"},
    {"six_digit_numerator", F("123456/7"), "123456", "7", 32, "123456/7"},
    {"denominator_longer", F("1/1000"), "1", "1000", 24, "1/1000"},
    {"negative_denominator_longer", F("-1/1000"), "-1", "1000", 24, "-1/1000"},
    {"widest_drawable", F(BigText(198)), BigText(198), "1", 800, BigText(198)},
    {"two_hundred_digits", F(BigText(200)), BigText(200), "1", 808, BigText(200)},
};

INSTANTIATE_TEST_SUITE_P(Values, ElemFromFraction, ::testing::ValuesIn(kElemCases),
                         matrix_test::ByName());

TEST(ElemText, DenominatorOneIsLeftOut) {
    Elem e;
    e.numText = "-5";
    e.denText = "1";
    EXPECT_EQ(e.ToText(), "-5");
    e.denText = "10";
    EXPECT_EQ(e.ToText(), "-5/10");
}

TEST(ElemText, DefaultElementReadsBackAsZero) {
    // An element read from a damaged file may have empty texts; its text form
    // must still be readable.
    const Elem e;
    EXPECT_EQ(ParseFraction(e.ToText()), Fraction());
}

} // namespace

namespace {

Elem WithTexts(std::string num, std::string den) {
    Elem e;
    e.numText = std::move(num);
    e.denText = std::move(den);
    return e;
}

// The value of an element as the decimal display reads it: from the texts
// as they are, whether or not in lowest terms, agreeing with the value of
// the reduced fraction.
TEST(ElemValue, ReadsTheTextsWithoutReducingThem) {
    const std::string big = "31415926535897932384626433832795028841971";
    const struct {
        std::string num, den;
    } cases[] = {{"0", "1"},       {"-0", "7"},       {"1", "3"},
                 {"-22", "7"},     {"2", "4"},        {"123456789", "1"},
                 {big, "1"},       {"1", big},        {"-" + big, big + "0"},
                 {big + big, big}, {"000123", "0010"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num + "/" + c.den);
        const double reduced = ParseFraction(c.num + "/" + c.den).ToDouble();
        EXPECT_NEAR(WithTexts(c.num, c.den).ToDouble(), reduced, std::abs(reduced) * 1e-15);
    }
    // Two numbers of the longest kind a file may hold, with a common factor.
    const std::string zeros(kMaxElemDigits - 1, '0');
    EXPECT_EQ(WithTexts("3" + zeros, "4" + zeros).ToDouble(), 0.75);
    EXPECT_EQ(WithTexts("-1" + zeros, "8").ToDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(WithTexts("1", "8" + zeros).ToDouble(), 0.0);
}

} // namespace
