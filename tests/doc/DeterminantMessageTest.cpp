// The Determinant's message: a value too long to take in is shown as its
// first and last digits with the count of those between, and the box's Copy
// gives the whole value.
#include "DocTestSupport.h"

#include "doc/ShortenedNumber.h"
#include "res/CommandIds.h"

#include <gtest/gtest.h>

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

// What a shortened number of these digits reads.
std::string Shortened(const std::string& digits) {
    return digits.substr(0, 60) + "\u2026(" + std::to_string(digits.size() - 120) +
           " more digits)\u2026" + digits.substr(digits.size() - 60);
}

struct ShortenCase {
    std::string name;
    std::string value;
    std::string shown;
};

const std::string k300 = Digits(300, 1), k301 = Digits(301, 2), k1000 = Digits(1000, 3),
                  k450 = Digits(450, 4);

const ShortenCase kShortenCases[] = {
    {"short_integer", "-2", "-2"},
    {"short_fraction", "-7/3", "-7/3"},
    {"zero", "0", "0"},
    {"300_digits_whole", k300, k300},
    {"negative_300_digits_whole", "-" + k300, "-" + k300},
    {"301_digits", k301, Shortened(k301)},
    {"negative_1000_digits", "-" + k1000, "-" + Shortened(k1000)},
    {"fraction_both_long", "-" + k1000 + "/" + k450,
     "-" + Shortened(k1000) + "/" + Shortened(k450)},
    {"fraction_long_numerator", k301 + "/7", Shortened(k301) + "/7"},
    {"fraction_long_denominator", "-3/" + k450, "-3/" + Shortened(k450)},
    {"fraction_300_over_301", k300 + "/" + k301, k300 + "/" + Shortened(k301)},
};

class ShortenNumber : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenNumber, KeepsBothEndsOfWhatIsTooLong) {
    EXPECT_EQ(ShortenedNumberText(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, ShortenNumber, ::testing::ValuesIn(kShortenCases), ByName());

TEST(ShortenNumber, SaysHowManyDigitsAreLeftOut) {
    EXPECT_EQ(ShortenedNumberText(Digits(1000, 5)).find("\u2026(880 more digits)\u2026"), 60u);
}

// The command: the box shows the value, shortened when long, and its Copy
// gives all of it.
struct DeterminantCase {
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
    EXPECT_EQ(messages.shown[0].text, "The Determinant is  " + ShortenedNumberText(c.value));
    EXPECT_EQ(messages.shown[0].copyText, c.value);
}

INSTANTIATE_TEST_SUITE_P(Matrices, DeterminantMessage, ::testing::ValuesIn(kDeterminantCases),
                         ByName());

} // namespace
