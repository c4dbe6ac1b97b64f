// How the tape's texts read aloud and are shown to a screen reader: numbers,
// row labels and captions in words and typeset, and the sentence that names
// a matrix.
#include "model/SpokenText.h"

#include "core/matrix/FractionMatrix.h"
#include "model/Captions.h"
#include "model/ElemMatrix.h"
#include "model/RowLabels.h"
#include "support/MatrixTestSupport.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using matrix_test::M;
using test_support::ByName;

// One text and what it becomes.
struct TextCase {
    // Keeps failure messages to the case's name.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // The number as the program writes it, in ASCII or with the true minus sign.
    std::string text;
    // Words in the NumberSpoken cases, typeset text in the NumberShown cases; both suites share
    // this struct.
    std::string expected;
};

// -- Numbers in words

class NumberSpoken : public ::testing::TestWithParam<TextCase> {};

// Compares the whole string, so spacing and hyphens count as much as the words.
TEST_P(NumberSpoken, ReadsAsWords) {
    EXPECT_EQ(SpokenNumber(GetParam().text), GetParam().expected);
}

// Denominators up to 100 are read as ordinals, larger ones with "over": 3/100 is "3 hundredths",
// 3/101 "3 over 101". The ordinal is singular only beside a numerator of 1, and a compound takes
// its plural at the end, as in "7 twenty-seconds". In exponents the plus sign and leading zeros
// go, so e-04 becomes "minus 4". The true minus is split from "3/4" in the source because a \x
// escape takes in every hex digit that follows, and the 3 would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberSpoken,
    ::testing::Values(
        TextCase{"Integer", "5", "5"}, TextCase{"Zero", "0", "0"},
        TextCase{"NegativeInteger", "-12", "minus 12"}, TextCase{"OneHalf", "1/2", "1 half"},
        TextCase{"ThreeHalves", "3/2", "3 halves"}, TextCase{"OneThird", "1/3", "1 third"},
        TextCase{"MinusThreeQuarters", "-3/4", "minus 3 quarters"},
        TextCase{"TrueMinusThreeQuarters",
                 "\xE2\x88\x92"
                 "3/4",
                 "minus 3 quarters"},
        TextCase{"FiveSevenths", "5/7", "5 sevenths"},
        TextCase{"SevenTwelfths", "7/12", "7 twelfths"},
        TextCase{"Nineteenths", "2/19", "2 nineteenths"},
        TextCase{"Twentieths", "3/20", "3 twentieths"},
        TextCase{"TwentySeconds", "7/22", "7 twenty-seconds"},
        TextCase{"OneTwentyFirst", "1/21", "1 twenty-first"},
        TextCase{"NinetyNinths", "5/99", "5 ninety-ninths"},
        TextCase{"Hundredths", "3/100", "3 hundredths"},
        TextCase{"BigDenominator", "3/101", "3 over 101"},
        TextCase{"HugeDenominator", "-1/123456789012", "minus 1 over 123456789012"},
        TextCase{"Decimal", "0.33333", "0.33333"}, TextCase{"DecimalTrailingPoint", "7.", "7"},
        TextCase{"NegativeExponent", "-3.33e-04", "minus 3.33 times 10 to the minus 4"},
        TextCase{"PositiveExponent", "1.e+120", "1 times 10 to the 120"},
        TextCase{"Infinity", "-inf", "minus infinity"}),
    ByName{});

// -- Numbers as shown

class NumberShown : public ::testing::TestWithParam<TextCase> {};

// Only the minus signs change here. Digits, points and the exponent's leading zero stay as they
// were, whereas the spoken form drops that zero.
TEST_P(NumberShown, UsesTheTrueMinus) {
    EXPECT_EQ(ShownNumber(GetParam().text), GetParam().expected);
}

// The Exponent case has two minus signs, one before the number and one in its exponent, and both
// must be replaced. Its literal is broken before "04" because 0 is a hex digit and would otherwise
// extend the \x92 escape.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberShown,
                         ::testing::Values(TextCase{"Fraction", "-3/4",
                                                    "\xE2\x88\x92"
                                                    "3/4"},
                                           TextCase{"Positive", "3/4", "3/4"},
                                           TextCase{"Integer", "5", "5"},
                                           TextCase{"Decimal", "-0.75",
                                                    "\xE2\x88\x92"
                                                    "0.75"},
                                           TextCase{"Exponent", "-3.33e-04",
                                                    "\xE2\x88\x92"
                                                    "3.33e\xE2\x88\x92"
                                                    "04"}),
                         ByName{});

// -- Labels and captions: what is said and what is shown

struct LabelCase {
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A row label or a caption; the same functions have to cope with both.
    std::string label;
    // For a screen reader: signs and arrows become words, as in "R2 minus 3 halves R1".
    std::string spoken;
    // For the eye: fractions stay in figures, with spaces set around the operator and before the
    // row, as in "R2 + 3 R1". A leading minus stays tight against its number.
    std::string shown;
};

// Two lists below instantiate this suite, one of row labels and one of captions, and each entry
// runs through both tests.
class Label : public ::testing::TestWithParam<LabelCase> {};

// Signs are read by their place: at the start "-R2" is "minus R2", between rows "R3+R1" is "R3
// plus R1". Words such as "RREF by Steps" must come through untouched although they contain an R,
// and an empty label stays empty.
TEST_P(Label, ReadsAsWords) {
    EXPECT_EQ(SpokenLabel(GetParam().label), GetParam().spoken);
}

// Captions already typeset, such as kTranspose and kInverse, must come back unchanged, so
// converting them does no harm. In the Operations caption the kNoLabel entry is left out and the
// other two are joined with a comma.
TEST_P(Label, IsTypeset) {
    EXPECT_EQ(ShownLabel(GetParam().label), GetParam().shown);
}

// The labels as the row commands and the worked steps write them.
INSTANTIATE_TEST_SUITE_P(
    RowLabels, Label,
    ::testing::Values(LabelCase{"AddedFraction", AddedLabel(2, "-3/2", 1), "R2 minus 3 halves R1",
                                "R2 \xE2\x88\x92 3/2 R1"},
                      LabelCase{"AddedRow", "R3+R1", "R3 plus R1", "R3 + R1"},
                      LabelCase{"AddedInteger", AddedLabel(2, "3", 1), "R2 plus 3 R1", "R2 + 3 R1"},
                      LabelCase{"ScaledHalf", ScaledLabel("1/2", 1), "1 half R1", "1/2 R1"},
                      LabelCase{"ScaledNegative", ScaledLabel("-1/2", 3), "minus 1 half R3",
                                "\xE2\x88\x92"
                                "1/2 R3"},
                      LabelCase{"NegatedRow", "-R2", "minus R2", "\xE2\x88\x92R2"},
                      LabelCase{"Combined", CombinedLabel("3", 2, "-2", 1), "3 R2 minus 2 R1",
                                "3 R2 \xE2\x88\x92 2 R1"},
                      LabelCase{"CombinedWithOne", CombinedLabel("1", 2, "5/3", 1),
                                "R2 plus 5 thirds R1", "R2 + 5/3 R1"},
                      LabelCase{"Interchanged", RowRef(3), "R3", "R3"},
                      LabelCase{"TypedDecimal", ScaledLabel("0.5", 2), "0.5 R2", "0.5 R2"},
                      LabelCase{"TypedArrow", "R1<->R2", "R1 interchanged with R2",
                                "R1 \xE2\x86\x94 R2"}),
    ByName{});

// The captions that say how a matrix was made.
INSTANTIATE_TEST_SUITE_P(
    Captions, Label,
    ::testing::Values(
        LabelCase{"Rref", caption::kRref, "RREF", "RREF"},
        LabelCase{"Transpose", caption::kTranspose, "A transposed", caption::kTranspose},
        LabelCase{"Inverse", caption::kInverse, "A inverse", caption::kInverse},
        LabelCase{"Difference", caption::kDifference, "A minus B", caption::kDifference},
        LabelCase{"Interchange", caption::Interchanged(1, 3), "R1 interchanged with R3",
                  caption::Interchanged(1, 3)},
        LabelCase{"Scaled", caption::Scaled("-1/2"), "minus 1 half A",
                  "\xE2\x88\x92"
                  "1/2 A"},
        LabelCase{"Pivot", caption::Pivoted(1, 2), "pivot on (1, 2)", "pivot on (1, 2)"},
        LabelCase{"Operations", caption::RowOperation({"R2-3R1", kNoLabel, "R3+R1"}),
                  "R2 minus 3 R1, R3 plus R1", "R2 \xE2\x88\x92 3 R1, R3 + R1"},
        LabelCase{"Step", caption::Step(3, "RREF by Steps"), "step 3 of RREF by Steps",
                  "step 3 of RREF by Steps"},
        LabelCase{"Edited", caption::Edited(caption::kRref), "RREF, edited", "RREF, edited"},
        LabelCase{"Empty", "", "", ""}),
    ByName{});

// -- The sentence that names a matrix

struct MatrixCase {
    friend void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Rows are separated by semicolons, entries by spaces.
    std::string values;
    int type;
    std::vector<std::string> labels; // none: no labels
    std::string caption;
    // Zero-based, while the sentence counts from one: index 4 of 5 is read as "Matrix 5 of 5".
    int index;
    int count;
    // Place, type and size only. The size counts every column, so an augmented matrix with three
    // coefficients per row is still "3 by 4".
    std::string summary;
    // The summary followed by how the matrix was made, when there is something to say.
    std::string announcement;
};

// Plain TestWithParam is enough, as these cases need no document.
class MatrixSpoken : public ::testing::TestWithParam<MatrixCase> {};

// Builds a matrix with the case's labels and caption, then checks the short and the long sentence
// on the same object.
TEST_P(MatrixSpoken, NamesPlaceTypeSizeAndHowItWasMade) {
    const MatrixCase& c = GetParam();
    ElemMatrix m(M(c.values), c.type, c.labels.empty() ? 0 : 1);
    // An empty list leaves the labels as the constructor made them; otherwise the whole list is
    // replaced, one entry per row, with kNoLabel for rows that have none.
    if (!c.labels.empty())
        m.labels = c.labels;
    // Set for labelled cases too, which lets a case show whether the labels or the caption is
    // read.
    m.caption = c.caption;
    EXPECT_EQ(MatrixSummary(c.index, c.count, m), c.summary);
    EXPECT_EQ(MatrixAnnouncement(c.index, c.count, m), c.announcement);
}

// Row labels come before the caption: TwoLabels is announced as "R2, R1" although its caption
// holds the arrow form. If every label is kNoLabel the caption is read instead, as in
// LabelsWithoutAny, which ends in "entered". With neither, as in Tableau, the announcement equals
// the summary and has no trailing comma. A Normal matrix is given without a type word.
INSTANTIATE_TEST_SUITE_P(
    Matrices, MatrixSpoken,
    ::testing::Values(MatrixCase{"LabelledRow",
                                 "1 2 3 4; 0 1 2 3; 5 6 7 8",
                                 Normal,
                                 {kNoLabel, "R2-3/2R1", kNoLabel},
                                 "R2-3/2R1",
                                 4,
                                 5,
                                 "Matrix 5 of 5, 3 by 4",
                                 "Matrix 5 of 5, 3 by 4, R2 minus 3 halves R1"},
                      MatrixCase{"TwoLabels",
                                 "1 2; 3 4",
                                 Normal,
                                 {"R2", "R1"},
                                 "R1 \xE2\x86\x94 R2",
                                 1,
                                 2,
                                 "Matrix 2 of 2, 2 by 2",
                                 "Matrix 2 of 2, 2 by 2, R2, R1"},
                      MatrixCase{"AugmentedCaption",
                                 "1 2 3 4; 0 1 2 3; 5 6 7 8",
                                 Augmented,
                                 {},
                                 caption::kRref,
                                 1,
                                 5,
                                 "Matrix 2 of 5, Augmented 3 by 4",
                                 "Matrix 2 of 5, Augmented 3 by 4, RREF"},
                      MatrixCase{"LabelsWithoutAny",
                                 "1 2",
                                 Split,
                                 {kNoLabel},
                                 caption::kEntered,
                                 0,
                                 1,
                                 "Matrix 1 of 1, Split 1 by 2",
                                 "Matrix 1 of 1, Split 1 by 2, entered"},
                      MatrixCase{"Tableau",
                                 "1 2; 3 4",
                                 Tableau,
                                 {},
                                 "",
                                 2,
                                 3,
                                 "Matrix 3 of 3, Tableau 2 by 2",
                                 "Matrix 3 of 3, Tableau 2 by 2"}),
    ByName{});

} // namespace
