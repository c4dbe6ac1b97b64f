// The Determinant's message: a value too long to take in is shown as its
// first and last digits with the count of those between, a long one in
// lines that fit the box, and the box's Copy gives the whole value.
#include "support/DocTestSupport.h"

#include "model/ShortenedNumber.h"
#include "res/CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using doc_test::ByName;

// `n` digits, none of them zero, in a pattern that does not repeat within
// 60 digits: a shortened number's two ends are told apart from any others.
std::string Digits(std::size_t n, unsigned seed) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('1' + (seed + i * i + i / 7) % 9);
    return s;
}

// The digits in lines of 60.
std::string Lines(const std::string& digits) {
    std::string lines;
    for (std::size_t at = 0; at < digits.size(); at += 60)
        lines += (at > 0 ? "\n" : "") + digits.substr(at, 60);
    return lines;
}

// What a shortened number of these digits reads.
std::string Shortened(const std::string& digits) {
    return digits.substr(0, 60) + "\n\u2026(" + std::to_string(digits.size() - 120) +
           " more digits)\u2026\n" + digits.substr(digits.size() - 60);
}

struct ShortenCase {
    friend void PrintTo(const ShortenCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string value;
    std::string shown;
};

const std::string k59 = Digits(59, 6), k60 = Digits(60, 7), k61 = Digits(61, 8),
                  k300 = Digits(300, 1), k301 = Digits(301, 2), k1000 = Digits(1000, 3),
                  k450 = Digits(450, 4);

const ShortenCase kShortenCases[] = {
    {"short_integer", "-2", "-2"},
    {"short_fraction", "-7/3", "-7/3"},
    {"zero", "0", "0"},
    {"one_line", k60, k60},
    {"negative_one_line", "-" + k60, "-" + k60},
    {"fraction_on_one_line", k60 + "/" + k59, k60 + "/" + k59},
    {"two_lines", k61, k61.substr(0, 60) + "\n" + k61.substr(60)},
    {"300_digits_whole_in_lines", k300, Lines(k300)},
    {"negative_300_digits_whole", "-" + k300, "-" + Lines(k300)},
    {"301_digits", k301, Shortened(k301)},
    {"negative_1000_digits", "-" + k1000, "-" + Shortened(k1000)},
    {"fraction_both_long", "-" + k1000 + "/" + k450,
     "-" + Shortened(k1000) + "\n/" + Shortened(k450)},
    {"fraction_long_numerator", k301 + "/7", Shortened(k301) + "\n/7"},
    {"fraction_long_denominator", "-3/" + k450, "-3\n/" + Shortened(k450)},
    {"fraction_61_over_2", k61 + "/2", Lines(k61) + "\n/2"},
    {"fraction_300_over_301", k300 + "/" + k301, Lines(k300) + "\n/" + Shortened(k301)},
};

class MessageNumber : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(MessageNumber, KeepsBothEndsOfWhatIsTooLongAndBreaksLongLines) {
    EXPECT_EQ(MessageNumberText(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, MessageNumber, ::testing::ValuesIn(kShortenCases), ByName());

TEST(MessageNumber, SaysHowManyDigitsAreLeftOut) {
    EXPECT_EQ(MessageNumberText(Digits(1000, 5)).find("\n\u2026(880 more digits)\u2026\n"), 60u);
}

// The command: the box shows the value, shortened when long, and its Copy
// gives all of it.
struct DeterminantCase {
    friend void PrintTo(const DeterminantCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    std::string value;
};

const DeterminantCase kDeterminantCases[] = {
    {"short", "1 2; 3 4", "-2"},
    {"fraction", "1/2 1/3; 1/4 1/5", "1/60"},
    {"long_negative", "-" + k1000, "-" + k1000},
    {"long_fraction", "-" + k1000 + "/" + k450, "-" + k1000 + "/" + k450},
    {"long_product", k301 + " 0; 0 -1", "-" + k301},
};

class DeterminantMessage : public doc_test::DocFixture,
                           public ::testing::WithParamInterface<DeterminantCase> {};

TEST_P(DeterminantMessage, ShowsTheValueShortenedAndCopiesItWhole) {
    const DeterminantCase& c = GetParam();
    Push(c.matrix);
    EXPECT_TRUE(doc.OnCommand(ID_DETERMINANT));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The Determinant is  " + MessageNumberText(c.value));
    EXPECT_EQ(messages.shown[0].copyText, c.value);
}

INSTANTIATE_TEST_SUITE_P(Matrices, DeterminantMessage, ::testing::ValuesIn(kDeterminantCases),
                         ByName());

} // namespace
