// Paste Matrix: every form of matrix text the reader understands, with the
// matrix it appends, and every refusal, with its message and the document
// left exactly as it was.
#include "DocTestSupport.h"

#include "matrix/EntryReader.h"

using namespace doc_test;

namespace {

// Builds the inputs of 100 rows or 100 columns, one beyond the limit of 99. The piece carries its
// own separator, so the result ends with one, which the reader has to ignore.
std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

struct PasteCase {
    // GoogleTest finds this overload through the argument's type and prints the short name in its
    // messages, instead of dumping the raw bytes of the struct.
    friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string text;
    std::string expected; // the matrix appended, or the refusal's message
};

class PasteFixture : public DocFixture {
protected:
    // Each paste meets a tape that already holds one matrix. An accepted paste must therefore make
    // two, and a refused one has existing contents that it could damage.
    void SetUp() override { Push("7 8; 9 10"); }
};

// -- Accepted forms

class PasteAccepts : public PasteFixture, public ::testing::WithParamInterface<PasteCase> {};

// Whatever notation the text came in, the result is a plain matrix: type Normal and no labels,
// even when the source was an augmented array with a bar. The size is asserted first because
// back() is read next.
TEST_P(PasteAccepts, AppendsTheNormalMatrix) {
    ASSERT_TRUE(doc.PasteMatrix(GetParam().text));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const ElemMatrix& pasted = doc.m_matrices.back();
    EXPECT_EQ(Text(pasted), GetParam().expected);
    EXPECT_EQ(pasted.type, Normal);
    EXPECT_EQ(pasted.labelsFlag, 0);
    EXPECT_TRUE(doc.IsModified());
}

// Values are kept as exact reduced fractions: 0.125 is 125/1000 and so 1/8, and 1.5/2 is 3/4. A
// separator at the end of a row adds no empty entry. The length limit applies to the reduced
// number, which is why 250 leading zeros are accepted. In the strings with hex escapes the literal
// is split before the next digit, because a hex escape takes in all hex digits that follow it and
// would swallow that digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, PasteAccepts,
    ::testing::Values(
        // Plain rows, as text files and spreadsheets give them.
        PasteCase{"Spaces", "1 2 3\n4 5 6", "1 2 3; 4 5 6"},
        PasteCase{"RunsOfSpaces", "  1    2\n 3  4  ", "1 2; 3 4"},
        PasteCase{"Tabs", "1\t2\n3\t4\n", "1 2; 3 4"}, PasteCase{"Commas", "1, 2\n3,4", "1 2; 3 4"},
        PasteCase{"Semicolons", "1;2\n3; 4", "1 2; 3 4"},
        PasteCase{"TrailingSeparators", "1\t2\t\n3\t4\t\t\n", "1 2; 3 4"},
        PasteCase{"TrailingCommas", "1, 2,\n3, 4,", "1 2; 3 4"},
        PasteCase{"CrLf", "1 2\r\n3 4\r\n", "1 2; 3 4"},
        PasteCase{"OldMacLineEnds", "1 2\r3 4\r", "1 2; 3 4"},
        PasteCase{"BlankLinesAround", "\n\n1 2\n\n3 4\n\n", "1 2; 3 4"},
        PasteCase{"OneColumn", "1\n-2\n3", "1; -2; 3"},
        // The numbers.
        PasteCase{"Signs", "+3 -0\n-2 +1/2", "3 0; -2 1/2"},
        PasteCase{"DecimalsAreExact", "0.125 1.5\n-.5 2.", "1/8 3/2; -1/2 2"},
        PasteCase{"Exponents", "1e-3 2.5E+2 -4e0", "1/1000 250 -4"},
        PasteCase{"FractionsInLowestTerms", "3/4 -6/8 10/5", "3/4 -3/4 2"},
        PasteCase{"DecimalOverInteger", "1.5/2", "3/4"},
        PasteCase{"UnicodeMinusAndNoBreakSpace",
                  "\xE2\x88\x92"
                  "3\xC2\xA0"
                  "4",
                  "-3 4"},
        PasteCase{"ByteOrderMark",
                  "\xEF\xBB\xBF"
                  "1 2",
                  "1 2"},
        PasteCase{"WidestDrawable", "1 " + std::string(198, '9'), "1 " + std::string(198, '9')},
        PasteCase{"LongButReducible", std::string(250, '0') + "1 1/" + std::string(250, '0') + "2",
                  "1 1/2"},
        // Python, NumPy, SymPy.
        PasteCase{"PythonList", "[[1, 2], [3, 4]]", "1 2; 3 4"},
        PasteCase{"PythonOneRow", "[1, 2, 3]", "1 2 3"},
        PasteCase{"NumpyRepr", "array([[ 1,  2],\n       [ 3,  4]])", "1 2; 3 4"},
        PasteCase{"NumpyFloats", "np.array([[0.5, 1.], [2., 3.25]])", "1/2 1; 2 13/4"},
        PasteCase{"NumpyDtype", "array([[1, 2]], dtype=object)", "1 2"},
        PasteCase{"NumpyPrinted", "[[1 2]\n [3 4]]", "1 2; 3 4"},
        PasteCase{"SympyMatrix", "Matrix([[1, 1/2], [-3, 4]])", "1 1/2; -3 4"},
        // MATLAB and Octave.
        PasteCase{"Matlab", "[1 2; 3 4]", "1 2; 3 4"},
        PasteCase{"MatlabCommas", "[1, 2; 3, 4]", "1 2; 3 4"},
        PasteCase{"MatlabAssignedOverLines", "A = [1 2\n3 4];", "1 2; 3 4"},
        // LaTeX.
        PasteCase{"Bmatrix",
                  "\\begin{bmatrix} 1 & \\frac{1}{2} \\\\ -\\frac{3}{4} & 4 \\end{bmatrix}",
                  "1 1/2; -3/4 4"},
        PasteCase{"PmatrixDfracTfrac",
                  "\\begin{pmatrix}\n\\dfrac{1}{3} & \\tfrac{2}{5}\\\\\n\\frac12 & \\frac{-1}{-2}\n"
                  "\\end{pmatrix}",
                  "1/3 2/5; 1/2 1/2"},
        PasteCase{"MatrixWithTrailingRowEnd", "\\begin{matrix} 1 & 2 \\\\ 3 & 4 \\\\ \\end{matrix}",
                  "1 2; 3 4"},
        PasteCase{"ArrayWithBarAndRule",
                  "\\left[\\begin{array}{cc|c}\n1 & 2 & 3 \\\\\n\\hline\n4 & 5 & 6\n"
                  "\\end{array}\\right]",
                  "1 2 3; 4 5 6"},
        PasteCase{"BareBodyWithSlashes", "1/2 & 3 \\\\[2pt] 4 & -5/6", "1/2 3; 4 -5/6"},
        PasteCase{"MathShiftsAndSpacing",
                  "$\\begin{bmatrix} \\phantom{-}1 & -2 \\\\ 3 & \\,{4} \\end{bmatrix}$",
                  "1 -2; 3 4"}),
    ByName());

// -- Refusals

class PasteRefuses : public PasteFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteRefuses, SaysWhyAndChangesNothing) {
    // Contents is taken as text before the call and compared after it, so a paste that changed the
    // document and then failed would be noticed. The modified flag is checked separately.
    const std::string before = Contents(doc);
    EXPECT_FALSE(doc.PasteMatrix(GetParam().text));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetParam().expected});
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
}

// Rows and entries are counted from 1 in the messages. A row's length is judged against row 1, so
// a third row of three entries under rows of two has entry 3 too many. Long words are cut when
// quoted: x and 60 y come back as the first 37 characters and three dots. Two separators in a row,
// or one at the start of a row, mean an empty entry, unlike separators at the end. 1e5000 would
// need 5001 digits, far beyond the 198 that can be drawn.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteRefuses,
    ::testing::Values(
        PasteCase{"Empty", "", "The clipboard holds no matrix to paste."},
        PasteCase{"OnlyBlanks", "  \r\n\t\n", "The clipboard holds no matrix to paste."},
        PasteCase{"EmptyBrackets", "[]", "The clipboard holds no matrix to paste."},
        PasteCase{"AWord", "1 2\n3 four", "Row 2, entry 2 is not a number: \"four\"."},
        PasteCase{"ASentence", "Hello", "Row 1, entry 1 is not a number: \"Hello\"."},
        PasteCase{"TwoSigns", "1 --2", "Row 1, entry 2 is not a number: \"--2\"."},
        PasteCase{"LongWordQuotedShort", "x" + std::string(60, 'y'),
                  "Row 1, entry 1 is not a number: \"x" + std::string(36, 'y') + "...\"."},
        PasteCase{"RowTooShort", "1 2 3\n4 5",
                  "Row 2 has 2 entries but row 1 has 3 entries: entry 3 is missing."},
        PasteCase{"RowTooLong", "1 2\n3 4\n5 6 7",
                  "Row 3 has 3 entries but row 1 has 2 entries: entry 3 is one too many."},
        PasteCase{"RaggedLatex", "1 & 2 \\\\ 3",
                  "Row 2 has 1 entry but row 1 has 2 entries: entry 2 is missing."},
        PasteCase{"EmptyCell", "1,,2", "Row 1, entry 2 is empty."},
        PasteCase{"EmptyFirstCell", "1\t2\n\t3", "Row 2, entry 1 is empty."},
        PasteCase{"EmptyLatexCell", "1 & & 3", "Row 1, entry 2 is empty."},
        PasteCase{"ZeroDenominator", "1 2/0", "Row 1, entry 2 divides by zero: \"2/0\"."},
        PasteCase{"ZeroFrac", "\\frac{1}{0}", "Row 1, entry 1 divides by zero: \"\\frac{1}{0}\"."},
        PasteCase{"HundredRows", Repeated("1\n", 100),
                  "Row 100 is one too many: a matrix has at most 99 rows."},
        PasteCase{"HundredColumns", Repeated("1 ", 100),
                  "Row 1, entry 100 is one too many: a matrix has at most 99 columns."},
        PasteCase{"TooWideToDraw", "1 " + std::string(199, '9'),
                  "Row 1, entry 2 is too long to draw: a numerator or denominator may have at "
                  "most 198 digits."},
        PasteCase{"DenominatorTooWide", "1/" + std::string(199, '7'),
                  "Row 1, entry 1 is too long to draw: a numerator or denominator may have at "
                  "most 198 digits."},
        PasteCase{"HugeExponent", "1e5000",
                  "Row 1, entry 1 is too long to draw: a numerator or denominator may have at "
                  "most 198 digits."},
        PasteCase{"UnclosedBracket", "[[1, 2], [3, 4]",
                  "The brackets of the pasted text do not match: each row needs its own [ and ]."},
        PasteCase{"EntryOutsideRowBrackets", "[[1, 2], 3]",
                  "The brackets of the pasted text do not match: each row needs its own [ and ]."},
        PasteCase{"TextAfterBrackets", "[1 2] 3",
                  "The brackets of the pasted text do not match: each row needs its own [ and ]."},
        PasteCase{"LatexUnknownCommand", "\\begin{bmatrix} \\pi & 1 \\end{bmatrix}",
                  "Row 1, entry 1 is not a number: \"\\pi\"."}),
    ByName());

// The reader and the message agree on the widest element the tape draws.
TEST(PasteLimits, WidestEntryIsTheWidestTheTapeDraws) {
    // Nines in the numerator over a denominator of 1 make the test element. At MaxDrawableDigits()
    // digits it must still fit kMaxElemWidth, and one digit more must not, which pins the limit
    // from both sides. If the font metrics or the maximum width change, the limit and the number
    // quoted in the refusal messages have to follow.
    const std::string widest(static_cast<std::size_t>(MaxDrawableDigits()), '9');
    EXPECT_LE(Elem::WidthFor(widest, "1"), kMaxElemWidth);
    EXPECT_GT(Elem::WidthFor(widest + "9", "1"), kMaxElemWidth);
}

TEST_F(PasteFixture, ClearsWhatCouldBeRedone) {
    // Appending a matrix and undoing it leaves one step to redo. CanRedo is asserted before the
    // paste, so the final false can only come from the paste itself. Without this rule, a redo
    // could bring back a matrix that belongs to a different history.
    doc.AppendMatrix(FractionMatrix(1, 1), Normal, 0);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.CanRedo());
    ASSERT_TRUE(doc.PasteMatrix("5"));
    EXPECT_FALSE(doc.CanRedo());
}

} // namespace
