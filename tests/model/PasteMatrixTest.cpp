// Paste Matrix: every form of matrix text the reader understands, with the
// matrix it appends, and every refusal, with its message and the document
// left exactly as it was.
#include "support/DocTestSupport.h"

#include "model/EntryReader.h"

using namespace doc_test;

namespace {

// Copies piece whole each time, its separator included, and gives an empty string for 0.
// Repeated("1, ", 100) therefore ends in a comma, which adds no entry, while the expected row of
// exactly 99 zeros is written as 98 copies and a last "0" with no space after it.
std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

struct PasteCase {
    // Keeps failure output to the case name; one text here runs past 200,000 characters.
    friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
    // GoogleTest wants these names unique within one instantiation, so TwoSigns may stand in both
    // Texts and SymPy.
    std::string name;
    std::string text;
    std::string expected; // the matrix appended, or the refusal's message
};

// One matrix is on the tape before each paste. An accepted paste must land behind it, and a
// refused one must leave it as it is, which an empty tape could not show. The tests also rely on
// Push leaving the document unmodified, since a refusal is checked with IsModified.
class PasteFixture : public DocFixture {
protected:
    void SetUp() override { Push("7 8; 9 10"); }
};

// -- Accepted forms

class PasteAccepts : public PasteFixture, public ::testing::WithParamInterface<PasteCase> {};

// The type is Normal whatever the text suggests, even for a LaTeX array with a bar and a rule: the
// separators are read past and only the entries are kept.
TEST_P(PasteAccepts, AppendsTheNormalMatrix) {
    // Asserted, because on a refusal the last matrix would be the one from SetUp and the checks
    // below would describe the wrong thing.
    ASSERT_TRUE(doc.PasteMatrix(GetParam().text));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const ElemMatrix& pasted = doc.m_matrices.back();
    // Text writes a space between entries and "; " between rows, with fractions in lowest terms,
    // so many spellings share one expected form: -6/8 is expected as -3/4.
    EXPECT_EQ(Text(pasted), GetParam().expected);
    EXPECT_EQ(pasted.type, Normal);
    EXPECT_EQ(pasted.labelsFlag, 0);
    EXPECT_TRUE(doc.IsModified());
}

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

// Python, NumPy and SymPy read as they read themselves: a flat list in a
// SymPy matrix is a column, in a NumPy array a row; entries are exact.
INSTANTIATE_TEST_SUITE_P(
    SymPy, PasteAccepts,
    ::testing::Values(
        PasteCase{"FlatListIsAColumn", "Matrix([4, 4, 4])", "4; 4; 4"},
        PasteCase{"ImmutableFlatList", "ImmutableMatrix([1, 2])", "1; 2"},
        PasteCase{"SparseRows", "SparseMatrix([[1, 0], [0, 2]])", "1 0; 0 2"},
        PasteCase{"WithTheModule", "sympy.Matrix([1, -1/2])", "1; -1/2"},
        PasteCase{"FlatListTrailingComma", "Matrix([1, 2,])", "1; 2"},
        PasteCase{"OneRow", "Matrix([[4, 4, 4]])", "4 4 4"},
        PasteCase{"OverLines", "M = Matrix([\n    [1, 2],\n    [3, 4]])\n", "1 2; 3 4"},
        PasteCase{"RowsColumnsAndList", "Matrix(2, 3, [1, 2, 3, 4, 5, 6])", "1 2 3; 4 5 6"},
        PasteCase{"RowsColumnsFromExpressions", "Matrix(1 + 1, 2**0, (7, 8))", "7; 8"},
        PasteCase{"RowsAsTuples", "Matrix(((1, 2), (3, 4)))", "1 2; 3 4"},
        PasteCase{"ListOfTuples", "Matrix([(1, 2), (3, 4)])", "1 2; 3 4"},
        PasteCase{"OneTuple", "Matrix([(5,)])", "5"},
        PasteCase{"ParenthesisedEntryIsNoRow", "Matrix([(1 + 2)*3, 4])", "9; 4"},
        PasteCase{"Rational", "Matrix([[Rational(1, 3), -Rational(2,4), Rational(5)]])",
                  "1/3 -1/2 5"},
        PasteCase{"SOverInteger", "Matrix([S(1)/3, S.Half, S(-2)/4, sympy.S.NegativeOne])",
                  "1/3; 1/2; -1/2; -1"},
        PasteCase{"Powers", "Matrix([[2**10, (-3)**3, 2**-2, -3**2]])", "1024 -27 1/4 -9"},
        PasteCase{"PowerGroupsFromTheRight", "[[2**3**2, (2/3)**2, 0**0, 2 ** 3]]", "512 4/9 1 8"},
        PasteCase{"NestedParentheses", "[[((((-1)))), -(2*(3 - (4)))]]", "-1 2"},
        PasteCase{"OneToAHugePower", "[[1**10**100, (-1)**(10**100 + 1), 0**10**100]]", "1 -1 0"},
        PasteCase{"Arithmetic", "Matrix([[Integer(3) + S(1)/2, 2*Rational(3, 4) - 1]])", "7/2 1/2"},
        PasteCase{"FloatsAreExact", "Matrix([0.1, 1/3, 2.5e-1])", "1/10; 1/3; 1/4"},
        PasteCase{"PythonFraction", "[[Fraction(3, 6), fractions.Fraction(1, 3)]]", "1/2 1/3"},
        PasteCase{"EntriesAsPlainRows", "Rational(1, 3) 2\n3 S.Half", "1/3 2; 3 1/2"},
        PasteCase{"Eye", "eye(3)", "1 0 0; 0 1 0; 0 0 1"},
        PasteCase{"EyeRowsColumns", "eye(2, 3)", "1 0 0; 0 1 0"},
        PasteCase{"Zeros", "zeros(2, 3)", "0 0 0; 0 0 0"},
        PasteCase{"ZerosSquare", "sympy.zeros(2)", "0 0; 0 0"},
        PasteCase{"ZerosWidest", "zeros(1, 3*33)", Repeated("0 ", 98) + "0"},
        PasteCase{"Ones", "ones(1, 2)", "1 1"},
        PasteCase{"OnesOfANumpyShape", "np.ones((2, 1))", "1; 1"},
        PasteCase{"Diag", "diag(1, 2, 3)", "1 0 0; 0 2 0; 0 0 3"},
        PasteCase{"DiagOfFractions", "diag(S.Half, -Rational(1, 3))", "1/2 0; 0 -1/3"},
        PasteCase{"NumpyFlatStaysARow", "array([1, 2, 3])", "1 2 3"},
        PasteCase{"NumpyTupleStaysARow", "np.array((1, 2))", "1 2"},
        PasteCase{"NumpyTupleRows", "numpy.asarray(((1, 2), (3, 4)), dtype=float)", "1 2; 3 4"}),
    ByName());

// -- Refusals

class PasteRefuses : public PasteFixture, public ::testing::WithParamInterface<PasteCase> {};

// A refusal must show exactly one message, since the whole list of texts is compared, and must
// leave everything Contents reports unchanged, along with the modified flag.
TEST_P(PasteRefuses, SaysWhyAndChangesNothing) {
    // Taken before the paste, as a string, so later changes to the document cannot alter it.
    const std::string before = Contents(doc);
    EXPECT_FALSE(doc.PasteMatrix(GetParam().text));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetParam().expected});
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
}

// Rows and entries count from 1, and the first row sets the width: 4 5 under 1 2 3 lacks entry 3.
// Two commas in a row, or a tab at the start of a line, mark an empty entry, where a run of spaces
// is a single separator. A quoted entry is cut after 37 characters: x and 60 y give x, 36 y and
// three dots. The limits are tried one past the edge, 100 rows or columns against 99 and 199
// digits against 198. 1e5000 counts as too long, although its text is short.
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

// The tail of the message for an unknown wrapper, full stop included. It lists what the reader
// accepts, so a wrapper added to the reader's message has to be added here as well. The name
// before it is quoted with its module: np.linalg.inv and not just inv.
const std::string kKnown = "lists, array(...), Matrix(...), ImmutableMatrix(...), "
                           "SparseMatrix(...), eye(...), zeros(...), ones(...) and diag(...).";
// Follows the quoted call in the message. The two cases that use it are a call with sizes but no
// list, and one with sizes and nested rows: rows and columns go only with a flat list of entries.
const std::string kMatrixTakes =
    "Matrix takes a list of rows, a list of entries (a column), or the rows, the columns and a "
    "list of their entries.";
// Follows the place, as in "Row 1, entry 2 ", so it starts in lower case. It serves powers whose
// value does not appear in the message, from 2**700, which has 211 digits, to 10**10**10, which
// groups from the right as 10 to the power 10,000,000,000.
const std::string kTooLong =
    "is too long to draw: a numerator or denominator may have at most 198 digits.";

// A stated size is checked before the list is counted: Matrix(100, 1, [1]) is refused for its 100
// rows, not for having one entry where 100 are needed. 10**9 columns are written out, but 10**1000
// rows are quoted as typed. A size of 0 counts as no matrix. Within the limits the list must hold
// rows times columns entries, so Matrix(2, 3, ...) needs 6. Places are those in the matrix, not
// the list: in Matrix(2, 2, [1, 2, , 4]) the gap is third, which is row 2, entry 1.
INSTANTIATE_TEST_SUITE_P(
    SymPy, PasteRefuses,
    ::testing::Values(
        PasteCase{"UnknownWrapper", "foo([[1, 2]])",
                  "Paste Matrix does not know \"foo\": it reads " + kKnown},
        PasteCase{"UnknownWithItsModule", "np.linalg.inv([[1, 2], [3, 4]])",
                  "Paste Matrix does not know \"np.linalg.inv\": it reads " + kKnown},
        PasteCase{"EyeTooLarge", "eye(100000)",
                  "The pasted matrix would have 100000 rows: a matrix has at most 99 rows."},
        PasteCase{"EyeOneTooMany", "eye(99, 100)",
                  "The pasted matrix would have 100 columns: a matrix has at most 99 columns."},
        PasteCase{"ZerosTooWide", "zeros(5, 10**9)",
                  "The pasted matrix would have 1000000000 columns: a matrix has at most 99 "
                  "columns."},
        PasteCase{"OnesOfAHugeSize", "ones(10**1000, 2)",
                  "The pasted matrix would have \"10**1000\" rows: a matrix has at most 99 rows."},
        PasteCase{"MatrixTooLarge", "Matrix(100, 1, [1])",
                  "The pasted matrix would have 100 rows: a matrix has at most 99 rows."},
        PasteCase{"DiagTooLarge", "diag(" + Repeated("1, ", 100) + ")",
                  "The pasted matrix would have 100 rows: a matrix has at most 99 rows."},
        PasteCase{"FlatColumnTooLong", "Matrix([" + Repeated("1, ", 100) + "])",
                  "Row 100 is one too many: a matrix has at most 99 rows."},
        PasteCase{"SizeNotWhole", "zeros(2.5, 2)", "\"2.5\" is not a number of rows."},
        PasteCase{"SizeNegative", "eye(-2)", "\"-2\" is not a number of rows."},
        PasteCase{"SizeASymbol", "ones(2, n)", "\"n\" is not a number of columns."},
        PasteCase{"SizeZero", "zeros(0, 3)", "The clipboard holds no matrix to paste."},
        PasteCase{"EmptyMatrix", "Matrix([])", "The clipboard holds no matrix to paste."},
        PasteCase{"CountTooSmall", "Matrix(2, 3, [1, 2, 3, 4, 5])",
                  "Matrix(2, 3, ...) needs 6 entries but its list has 5."},
        PasteCase{"CountTooLarge", "ImmutableMatrix(1, 1, [1, 2])",
                  "ImmutableMatrix(1, 1, ...) needs 1 entry but its list has 2."},
        PasteCase{"MatrixWithoutAList", "Matrix(1, 2)",
                  "\"Matrix(1, 2)\" cannot be read: " + kMatrixTakes},
        PasteCase{"MatrixOfNestedRowsAndSize", "Matrix(1, 2, [[1, 2]])",
                  "\"Matrix(1, 2, [[1, 2]])\" cannot be read: " + kMatrixTakes},
        PasteCase{"EyeOfNothing", "eye()",
                  "\"eye()\" cannot be read: eye takes a size, or rows and columns."},
        PasteCase{"DiagOfAList", "diag([1, 2])",
                  "\"diag([1, 2])\" cannot be read: diag takes the entries of its diagonal."},
        PasteCase{"NumpyOfANumber", "array(5)",
                  "\"array(5)\" cannot be read: array takes a list of rows or a list of "
                  "entries."},
        PasteCase{"ColumnWithAnEmptyEntry", "Matrix([1, , 2])", "Row 2, entry 1 is empty."},
        PasteCase{"ListWithAnEmptyEntry", "Matrix(2, 2, [1, 2, , 4])", "Row 2, entry 1 is empty."},
        PasteCase{"TextAfterTheCall", "Matrix([[1]]) * 2",
                  "The brackets of the pasted text do not match: each row needs its own [ and ]."},
        PasteCase{"UnclosedCall", "Matrix([[1, 2]]",
                  "The brackets of the pasted text do not match: each row needs its own [ and ]."},
        PasteCase{"ASymbol", "Matrix([[x, 1]])", "Row 1, entry 1 is not a number: \"x\"."},
        PasteCase{"TwoSigns", "[[1, --2]]", "Row 1, entry 2 is not a number: \"--2\"."},
        PasteCase{"ARoot", "[[2**(1/2)]]", "Row 1, entry 1 is not a number: \"2**(1/2)\"."},
        PasteCase{"IntegerOfAFraction", "[[Integer(1/2)]]",
                  "Row 1, entry 1 is not a number: \"Integer(1/2)\"."},
        PasteCase{"HugePower", "Matrix([2**100000])", "Row 1, entry 1 " + kTooLong},
        PasteCase{"TowerOfPowers", "[[10**10**10]]", "Row 1, entry 1 " + kTooLong},
        PasteCase{"PowerTooLongToDraw", "[[1, 2**700]]", "Row 1, entry 2 " + kTooLong},
        PasteCase{"ZeroToANegativePower", "[[0**-1]]",
                  "Row 1, entry 1 divides by zero: \"0**-1\"."},
        PasteCase{"RationalOverZero", "Matrix([Rational(1, 0)])",
                  "Row 1, entry 1 divides by zero: \"Rational(1, 0)\"."},
        PasteCase{"SOverZero", "[[S(1)/0]]", "Row 1, entry 1 divides by zero: \"S(1)/0\"."},
        // Nesting is limited, so no text runs the reader out of stack.
        PasteCase{"DeepParentheses",
                  "[[" + Repeated("(", 100000) + "1" + Repeated(")", 100000) + "]]",
                  "Row 1, entry 1 is not a number: \"" + Repeated("(", 37) + "...\"."}),
    ByName());

// The reader and the message agree on the widest element the tape draws.
TEST(PasteLimits, WidestEntryIsTheWidestTheTapeDraws) {
    // The cases above write the limit out as 198 digits, so a different MaxDrawableDigits() would
    // call for new texts and messages there.
    const std::string widest(static_cast<std::size_t>(MaxDrawableDigits()), '9');
    // Both sides are needed. The first check alone would pass with a limit set too low, which
    // would refuse entries the tape could draw; the second alone would pass with one set too high.
    // Together they put the limit at the last digit count that fits.
    EXPECT_LE(Elem::WidthFor(widest, "1"), kMaxElemWidth);
    EXPECT_GT(Elem::WidthFor(widest + "9", "1"), kMaxElemWidth);
}

// The paste counts as a new edit. Appending and undoing leaves a step that could be redone, and
// the paste has to drop it.
TEST_F(PasteFixture, ClearsWhatCouldBeRedone) {
    doc.AppendMatrix(FractionMatrix(1, 1), Normal, 0);
    ASSERT_TRUE(doc.Undo());
    // Without this the last check would prove nothing, since CanRedo() could have been false all
    // along.
    ASSERT_TRUE(doc.CanRedo());
    ASSERT_TRUE(doc.PasteMatrix("5"));
    EXPECT_FALSE(doc.CanRedo());
}

} // namespace
