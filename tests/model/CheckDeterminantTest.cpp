// Check Determinant: the value typed is compared exactly with the
// determinant of the newest matrix; the answer is "Correct" or "Not the
// determinant" and never shows the value; text that is no number, a matrix
// that is not square and an empty tape are refused with their messages.
// The tape is never changed.
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;

struct CheckCase {
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> tape; // oldest first; the last one is checked
    std::string typed;
    std::string message;
    unsigned type;
};

class CheckDeterminant : public doc_test::DocFixture,
                         public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckDeterminant, AnswersWithoutGivingTheValueAway) {
    const CheckCase& c = GetParam();
    for (const std::string& values : c.tape)
        Push(values);
    const std::string before = Contents(doc);
    doc.OnCheckDeterminant(c.typed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, c.message);
    EXPECT_EQ(messages.shown.front().type, c.type);
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
    if (!c.tape.empty() && doc_test::Mat(c.tape.back()).IsSquare()) {
        const std::string value = doc_test::Mat(c.tape.back()).Determinant().ToText();
        const auto& box = messages.shown.front();
        for (const std::string& said : {box.text, box.copyText, box.latexText})
            EXPECT_EQ(said.find(value), std::string::npos) << "the answer shows " << value;
    }
}

constexpr unsigned kInfo = MB_OK | MB_ICONINFORMATION;
constexpr unsigned kWarn = MB_OK | MB_ICONEXCLAMATION;
const std::string kCorrect = CVorlenDoc::kCorrectDeterminantText;
const std::string kWrong = CVorlenDoc::kNotTheDeterminantText;
const std::string kNotANumber = CVorlenDoc::kNotANumberText;

// The determinant of "2 7; 3 4" is -13; of "1/2 1/3; 1/4 1/5" it is 1/60.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDeterminant,
    ::testing::Values(
        CheckCase{"RightInteger", {"2 7; 3 4"}, "-13", kCorrect, kInfo},
        CheckCase{"WrongSign", {"2 7; 3 4"}, "13", kWrong, kWarn},
        CheckCase{"WrongByOne", {"2 7; 3 4"}, "-12", kWrong, kWarn},
        CheckCase{"RightFraction", {"1/2 1/3; 1/4 1/5"}, "1/60", kCorrect, kInfo},
        CheckCase{"RightFractionNotInLowestTerms", {"1/2 1/3; 1/4 1/5"}, "2/120", kCorrect, kInfo},
        CheckCase{"WrongFraction", {"1/2 1/3; 1/4 1/5"}, "1/6", kWrong, kWarn},
        CheckCase{"RightAsADecimal", {"1/2 0; 0 3"}, "1.5", kCorrect, kInfo},
        CheckCase{"SpacesAroundAreIgnored", {"2 7; 3 4"}, " -13 ", kCorrect, kInfo},
        CheckCase{"OnlyTheNewestMatrixCounts", {"1 0; 0 1", "2 7; 3 4"}, "1", kWrong, kWarn},
        CheckCase{"OneByOne", {"-5/3"}, "-5/3", kCorrect, kInfo},
        CheckCase{"SingularIsZero", {"1 2; 2 4"}, "0", kCorrect, kInfo},
        CheckCase{"Letters", {"2 7; 3 4"}, "minus thirteen", kNotANumber, kWarn},
        CheckCase{"NumberWithTextAfter", {"2 7; 3 4"}, "-13x", kNotANumber, kWarn},
        CheckCase{"Nothing", {"2 7; 3 4"}, "", kNotANumber, kWarn},
        CheckCase{"OnlyASign", {"2 7; 3 4"}, "-", kNotANumber, kWarn},
        CheckCase{"OnlyASlash", {"2 7; 3 4"}, "/", kNotANumber, kWarn},
        CheckCase{"NotSquare", {"1 2 3; 4 5 6"}, "0", CVorlenDoc::kNotSquareDeterminantText, MB_OK},
        CheckCase{"EmptyTape", {}, "0", CVorlenDoc::kNoMatrixText, MB_OK}),
    ByName());

} // namespace
