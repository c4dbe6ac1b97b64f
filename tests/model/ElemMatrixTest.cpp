// ElemMatrix: construction from computed values and the label-free copy
// kept by memories. (Its layout is tested with the layout.)
#include "model/ElemMatrix.h"

#include "core/matrix/FractionMatrix.h"
#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using matrix_test::F;
using matrix_test::M;

// Commas and rows in the text given to M map to storage order: rows are split by semicolons, so
// element i sits at row i / cols, column i % cols, both counted from 0.
TEST(ElemMatrixConstruction, ElementsInRowMajorOrderWithTypeAndNoLabels) {
    const ElemMatrix m(M("1 -3/4 0; 5 2/3 -7"), Augmented, 0);
    EXPECT_EQ(m.rows, 2);
    EXPECT_EQ(m.cols, 3);
    EXPECT_EQ(m.type, Augmented);
    EXPECT_EQ(m.labelsFlag, 0);
    EXPECT_TRUE(m.labels.empty());
    // The size is asserted rather than expected because the loop below indexes six elements.
    ASSERT_EQ(m.elems.size(), 6u);
    const char* expected[] = {"1", "-3/4", "0", "5", "2/3", "-7"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.elems[static_cast<std::size_t>(i)].ToText(), expected[i]) << "element " << i;
    // ElemMatrix::At counts from 0, unlike FractionMatrix::At, which counts from 1. Here row 1,
    // column 1 is element 1 * 3 + 1 = 4, the text "2/3".
    EXPECT_EQ(m.At(1, 1).ToText(), "2/3");
    EXPECT_TRUE(m.IsConsistent());
}

TEST(ElemMatrixConstruction, LabelsFlagGivesOneNullLabelPerRow) {
    // Three rows of one column, so a label count taken from the columns or the elements' width
    // would not pass as the row count.
    const ElemMatrix m(M("1; 2; 3"), Tableau, 1);
    EXPECT_EQ(m.labelsFlag, 1);
    EXPECT_EQ(m.labels, (std::vector<std::string>{"NULL", "NULL", "NULL"}));
    EXPECT_TRUE(m.IsConsistent());
}

TEST(ElemMatrixConstruction, ValuesSurviveTheTextForm) {
    // The 30-digit numerator is beyond any 64-bit integer, so the round trip has to keep arbitrary
    // precision.
    const FractionMatrix values = M("-3 2/3; 0 123456789012345678901234567890/7");
    EXPECT_EQ(ValuesOf(ElemMatrix(values, Normal, 1)), values);
}

// The texts of recently seen denominators are reused: whatever order the
// denominators come in (one throughout, alternating with 1, cycling through
// more distinct ones than are kept, returning after being dropped), each
// element has the texts and width it has when made alone.
TEST(ElemMatrixConstruction, ReusedDenominatorTextsMatchTheElementsMadeAlone) {
    // The lengths differ between cases, so a width kept from another denominator shows: these 31
    // digits give 4 * 31 + 8 = 132, while the quotient by 27 has 29 digits and gives 124.
    const BigInt longDen("1234567890123456789012345678901");
    struct Case {
        const char* name;
        std::vector<int> divisors; // the denominator of element e is longDen / divisors[e], 0 for 1
    };
    const Case cases[] = {
        {"one denominator", {1, 1, 1, 1, 1, 1}},
        {"alternating with 1", {0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {"ten distinct, cycled twice",
         {1, 3, 7, 9, 11, 13, 17, 19, 21, 27, 1, 3, 7, 9, 11, 13, 17, 19, 21, 27}},
        {"dropped and seen again", {1, 3, 7, 9, 11, 13, 17, 19, 21, 1, 27, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FractionMatrix m(1, static_cast<int>(c.divisors.size()));
        for (std::size_t e = 0; e < c.divisors.size(); ++e) {
            const BigInt den =
                c.divisors[e] == 0 ? BigInt(1) : DivideMagnitudes(longDen, BigInt(c.divisors[e]));
            // The numerator is 1 or -1, so nothing cancels and the denominator stays exactly den.
            // The alternating sign also checks that reusing a denominator leaves the numerator's
            // text alone.
            m.Set(1, static_cast<int>(e) + 1, Fraction(BigInt(e % 2 == 0 ? 1 : -1), den));
        }
        const ElemMatrix shown(m, Normal, 0);
        ASSERT_EQ(shown.elems.size(), c.divisors.size());
        for (std::size_t e = 0; e < c.divisors.size(); ++e) {
            // An element built by itself has no earlier denominators to draw on, which makes it
            // the reference for the one built within the matrix.
            const Elem alone(m.At(1, static_cast<int>(e) + 1));
            EXPECT_EQ(shown.elems[e].numText, alone.numText) << "element " << e;
            EXPECT_EQ(shown.elems[e].denText, alone.denText) << "element " << e;
            EXPECT_EQ(shown.elems[e].width, alone.width) << "element " << e;
        }
    }
}

TEST(ElemMatrixCopy, LabellessCopyKeepsElementsAndType) {
    ElemMatrix source(M("1 -3/4; 123456/7 0"), Split, 1);
    // One real label and one "NULL", so the copy has to drop both kinds.
    source.labels = {"R2", "NULL"};

    const ElemMatrix copy = ElemMatrix::LabellessCopy(source);
    EXPECT_TRUE(copy.labels.empty());
    EXPECT_EQ(copy.labelsFlag, 0);
    EXPECT_EQ(copy.type, Split);
    EXPECT_EQ(copy.rows, 2);
    EXPECT_EQ(copy.cols, 2);
    ASSERT_EQ(copy.elems.size(), source.elems.size());
    for (std::size_t i = 0; i < copy.elems.size(); ++i) {
        EXPECT_EQ(copy.elems[i].ToText(), source.elems[i].ToText()) << "element " << i;
        EXPECT_EQ(copy.elems[i].width, source.elems[i].width) << "element " << i;
    }
    EXPECT_TRUE(copy.IsConsistent());
    // The source keeps its labels.
    EXPECT_EQ(source.labels, (std::vector<std::string>{"R2", "NULL"}));
}

struct ConsistencyCase {
    friend void PrintTo(const ConsistencyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A plain function pointer suffices because the lambdas in kDamage capture nothing.
    void (*damage)(ElemMatrix&);
};

class ElemMatrixInconsistent : public ::testing::TestWithParam<ConsistencyCase> {};

TEST_P(ElemMatrixInconsistent, IsDetected) {
    ElemMatrix m(M("1 2; 3 4"), Normal, 1);
    // The matrix must start out consistent, otherwise the check after the damage would prove
    // nothing.
    ASSERT_TRUE(m.IsConsistent());
    GetParam().damage(m);
    EXPECT_FALSE(m.IsConsistent());
    // Such a matrix is never read as values.
    EXPECT_TRUE(ValuesOf(m).IsEmpty());
}

// The undamaged matrix has 2 * 2 = 4 elements and two labels. The first two entries leave 3 and 5
// elements with the labels intact, so the element count alone must give them away.
const ConsistencyCase kDamage[] = {
    {"element_missing", [](ElemMatrix& m) { m.elems.pop_back(); }},
    {"element_extra", [](ElemMatrix& m) { m.elems.emplace_back(); }},
    {"no_rows", [](ElemMatrix& m) { m.rows = 0; }},
    {"negative_columns", [](ElemMatrix& m) { m.cols = -2; }},
};

INSTANTIATE_TEST_SUITE_P(Damage, ElemMatrixInconsistent, ::testing::ValuesIn(kDamage),
                         matrix_test::ByName());

TEST(ElemMatrixInconsistentLabels, LabelCountMustMatchTheFlag) {
    ElemMatrix labelled(M("1 2; 3 4"), Normal, 1);
    labelled.labels.pop_back();
    EXPECT_FALSE(labelled.IsConsistent());

    // Two labels for two rows would be the right number if the flag were 1; with the flag at 0
    // their presence is itself the inconsistency.
    ElemMatrix unlabelled(M("1 2; 3 4"), Normal, 0);
    unlabelled.labels = {"R1", "R2"};
    EXPECT_FALSE(unlabelled.IsConsistent());
}

// An ElemMatrix as a file or an edit leaves it: texts only.
ElemMatrix FromTexts(int rows, int cols,
                     const std::vector<std::pair<std::string, std::string>>& t) {
    ElemMatrix m;
    m.rows = rows;
    m.cols = cols;
    // The number of texts is not compared with rows * cols, which lets the tests build matrices of
    // mismatched size.
    for (const auto& [num, den] : t) {
        Elem e;
        e.numText = num;
        e.denText = den;
        m.elems.push_back(e);
    }
    return m;
}

TEST(ValuesOfElemMatrix, ReadsEachElementFromItsTexts) {
    // The last pair is not in lowest terms: "-10" over "4" has to come back as -5/2.
    const ElemMatrix e = FromTexts(2, 2, {{"-3", "1"}, {"2", "3"}, {"0", "1"}, {"-10", "4"}});
    const FractionMatrix m = ValuesOf(e);
    EXPECT_EQ(matrix_test::Text(m), "-3 2/3; 0 -5/2");
    EXPECT_EQ(m.At(1, 1), F("-3"));
    EXPECT_EQ(m.At(1, 2), F("2/3"));
}

TEST(ValuesOfElemMatrix, SizeMismatchGivesEmptyMatrix) {
    EXPECT_TRUE(ValuesOf(FromTexts(2, 2, {{"1", "1"}})).IsEmpty());
    // Zero elements do match 0 * 0, yet the result is still the empty matrix, as it is for a
    // default-constructed one.
    EXPECT_TRUE(ValuesOf(FromTexts(0, 0, {})).IsEmpty());
    EXPECT_TRUE(ValuesOf(ElemMatrix()).IsEmpty());
}

TEST(ValuesOfElemMatrix, SurviveTheElementTextsOfRandomMatrices) {
    std::mt19937_64 rng{matrix_test::kSeed};
    for (int k = 0; k < 150 * test_support::Multiplier(); ++k) {
        FractionMatrix a = matrix_test::RandomMatrix(rng, matrix_test::RandomSize(rng, 6),
                                                     matrix_test::RandomSize(rng, 6));
        if (rng() % 3 == 0)
            matrix_test::MakeRankDeficient(rng, a);
        // The trace is taken after the possible rank change, so a failure prints the matrix that
        // was actually tested.
        SCOPED_TRACE(matrix_test::Text(a));
        const ElemMatrix shown(a, Augmented, 1);
        EXPECT_TRUE(shown.IsConsistent());
        EXPECT_EQ(ValuesOf(shown), a);
        // The copy is made from the labelled matrix, so this also shows that dropping labels
        // leaves the values unchanged.
        EXPECT_EQ(ValuesOf(ElemMatrix::LabellessCopy(shown)), a);
    }
}

} // namespace
