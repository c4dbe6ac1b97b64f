// Matrices written out as text and LaTeX, and read back: the forms each
// matrix type takes, the row labels in LaTeX, and seeded round trips of
// random fraction matrices through both writers and the reader.
#include "support/MatrixTestSupport.h"

#include "model/ElemMatrix.h"
#include "model/LatexTape.h"
#include "model/MatrixReader.h"
#include "model/MatrixWriter.h"
#include "support/RandomFractions.h"

using namespace matrix_test;

namespace {

// -- The LaTeX of one matrix, by type and size

struct LatexCase {
    // GoogleTest finds this friend through the argument's type, so a failing case prints as its
    // name and not as the bytes of the struct.
    friend void PrintTo(const LatexCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string values;
    int type;
    std::string latex;
};

class MatrixLatex : public ::testing::TestWithParam<LatexCase> {};

TEST_P(MatrixLatex, ShowsTheSeparatorsTheTapeDraws) {
    const LatexCase& c = GetParam();
    EXPECT_EQ(MatrixAsLatex(ElemMatrix(M(c.values), c.type, 0)), c.latex);
}

// Augmented puts its bar before the last column, so three columns give cc|c and a single column
// gives |c. Split needs an even number of columns: four give cc|cc, three have no middle. Tableau
// adds a rule above the last row, and a single row gets neither rule nor bar. Matrices without
// separators are written as bmatrix, but amsmath's bmatrix takes ten columns by default, so eleven
// become a plain array.
INSTANTIATE_TEST_SUITE_P(
    Types, MatrixLatex,
    ::testing::Values(
        LatexCase{"NormalFractions", "1 -1/2; 3/4 0", Normal,
                  "\\begin{bmatrix}\n1 & -\\frac{1}{2} \\\\\n\\frac{3}{4} & 0\n\\end{bmatrix}"},
        LatexCase{"Augmented", "1 2 3; 4 5 6", Augmented,
                  "\\left[\\begin{array}{cc|c}\n1 & 2 & 3 \\\\\n4 & 5 & 6\n\\end{array}\\right]"},
        LatexCase{"AugmentedOneColumn", "1; 2", Augmented,
                  "\\left[\\begin{array}{|c}\n1 \\\\\n2\n\\end{array}\\right]"},
        LatexCase{"SplitEven", "1 2 3 4", Split,
                  "\\left[\\begin{array}{cc|cc}\n1 & 2 & 3 & 4\n\\end{array}\\right]"},
        LatexCase{"SplitOddDrawsNone", "1 2 3", Split,
                  "\\begin{bmatrix}\n1 & 2 & 3\n\\end{bmatrix}"},
        LatexCase{"Tableau", "1 2; 3 4; 5 6", Tableau,
                  "\\left[\\begin{array}{c|c}\n1 & 2 \\\\\n3 & 4 \\\\\n\\hline\n5 & 6\n"
                  "\\end{array}\\right]"},
        LatexCase{"TableauOneRowDrawsNone", "1 2 3", Tableau,
                  "\\begin{bmatrix}\n1 & 2 & 3\n\\end{bmatrix}"},
        LatexCase{
            "ElevenColumnsIsAnArray", "1 2 3 4 5 6 7 8 9 10 11", Normal,
            "\\left[\\begin{array}{ccccccccccc}\n1 & 2 & 3 & 4 & 5 & 6 & 7 & 8 & 9 & 10 & 11\n"
            "\\end{array}\\right]"}),
    ByName());

// Tabs stand between entries and a line break ends each row, the last one too. The bar of the
// Augmented type leaves no trace in the text.
TEST(MatrixText, IsTabSeparatedRowsOfExactFractions) {
    EXPECT_EQ(MatrixAsText(ElemMatrix(M("1 -1/3; 0 22/7"), Augmented, 0)), "1\t-1/3\n0\t22/7\n");
}

// -- Row labels in LaTeX

struct LabelCase {
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string label;
    std::string latex;
};

class LabelLatex : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelLatex, ReadsAsTheRowOperation) {
    EXPECT_EQ(LatexLabel(GetParam().label), GetParam().latex);
}

// A coefficient is kept as typed, so 2/4 is not reduced, but a 1 or -1 shrinks to its sign: R2-1R1
// gives R_2 - R_1. Zero stays written. Row numbers of two digits need braces, or TeX would lower
// only the first digit. A label that does not parse as a whole, such as 3R22R1 with no sign
// between its terms, goes into \text with TeX's special characters escaped.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelLatex,
    ::testing::Values(
        LabelCase{"Interchange", "R3", "R_3"}, LabelCase{"TwoDigitRow", "R12", "R_{12}"},
        LabelCase{"Scale", "3/2R2", "\\frac{3}{2}R_2"},
        LabelCase{"ScaleAsTyped", "2/4R1", "\\frac{2}{4}R_1"},
        LabelCase{"ScaleDecimal", "1.5R1", "1.5R_1"}, LabelCase{"ScaleByMinusOne", "-1R3", "-R_3"},
        LabelCase{"ScaleByZero", "0R1", "0R_1"}, LabelCase{"AddMultiple", "R2+5R1", "R_2 + 5R_1"},
        LabelCase{"SubtractFraction", "R2-3/2R1", "R_2 - \\frac{3}{2}R_1"},
        LabelCase{"SubtractOnce", "R2-1R1", "R_2 - R_1"},
        LabelCase{"SameRow", "R1+2R1", "R_1 + 2R_1"},
        LabelCase{"AddOnceUnwritten", "R2+R1", "R_2 + R_1"},
        LabelCase{"Combined", "3R2-2R1", "3R_2 - 2R_1"},
        LabelCase{"CombinedNegativeFractionTarget", "-1/2R3+R1", "-\\frac{1}{2}R_3 + R_1"},
        LabelCase{"CombinedMinusOneTarget", "-1R2+4R1", "-R_2 + 4R_1"},
        LabelCase{"CombinedFractionSource", "2R3-3/4R12", "2R_3 - \\frac{3}{4}R_{12}"},
        LabelCase{"CombinedTargetNotANumber", "xR2-2R1", "\\text{xR2-2R1}"},
        LabelCase{"CombinedWithoutSign", "3R22R1", "\\text{3R22R1}"},
        LabelCase{"Foreign", "x_1 & #2", "\\text{x\\_1 \\& \\#2}"},
        LabelCase{"NotANumber", "abcR1", "\\text{abcR1}"},
        LabelCase{"Backslash", "\\R1", "\\text{\\textbackslash{}R1}"}),
    ByName());

// -- Round trips

// A fraction of 1 to 30 digits over 1 to 20 digits, either sign, or one of
// the small entries (zeros and integers among them).
Fraction RandomEntry(std::mt19937_64& rng) {
    return rng() % 3 == 0 ? SmallFraction(rng) : test_support::RandomLongFraction(rng, 30, 20);
}

ElemMatrix RandomStored(std::mt19937_64& rng) {
    FractionMatrix m(RandomSize(rng, 12), RandomSize(rng, 12));
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j)
            m.Set(i, j, RandomEntry(rng));
    // The type is drawn as well, from 0 to 3, because the LaTeX form depends on it.
    return ElemMatrix(m, static_cast<int>(rng() % 4), 0);
}

struct WriterCase {
    friend void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A plain function pointer: the lambdas below capture nothing, so they convert to it.
    std::string (*write)(const ElemMatrix&);
};

class RoundTrip : public ::testing::TestWithParam<WriterCase> {};

TEST_P(RoundTrip, ReadsBackTheSameMatrix) {
    // Seeded inside the test, so both writers work through the same sequence of matrices,
    // whichever runs first or alone.
    std::mt19937_64 rng{kSeed};
    for (int trial = 0; trial < 200 * Multiplier(); ++trial) {
        const ElemMatrix m = RandomStored(rng);
        const std::string text = GetParam().write(m);
        const MatrixReading back = ReadMatrixText(text);
        // Checked before the values, so a text the reader turns down fails with the reader's own
        // message.
        ASSERT_EQ(back.refusal, "") << text;
        // Only the values are compared, since the text form does not carry the type.
        ASSERT_EQ(back.matrix, ValuesOf(m)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, RoundTrip,
    ::testing::Values(WriterCase{"Text", [](const ElemMatrix& m) { return MatrixAsText(m); }},
                      WriterCase{"Latex", [](const ElemMatrix& m) { return MatrixAsLatex(m); }}),
    ByName());

} // namespace
