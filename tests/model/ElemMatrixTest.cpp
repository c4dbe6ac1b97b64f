// ElemMatrix: construction from computed values, the horizontal layout of
// columns and labels, and the label-free copy kept by memories.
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

std::string Digits(int n) {
    return "9" + std::string(static_cast<std::size_t>(n - 1), '0');
}

struct LayoutCase {
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    FractionMatrix values;
    std::vector<std::string> labels; // none: built without labels
    std::vector<int> colPos;
    int totalWidth;
    int labelWidth;
    bool drawable;
};

class ElemMatrixLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ElemMatrixLayout, ColumnsTotalAndLabels) {
    const LayoutCase& c = GetParam();
    ElemMatrix m(c.values, Normal, c.labels.empty() ? 0 : 1);
    if (!c.labels.empty()) {
        m.labels = c.labels;
        m.Layout();
    }
    EXPECT_EQ(m.colPos, c.colPos);
    EXPECT_EQ(m.totalWidth, c.totalWidth);
    EXPECT_EQ(m.labelWidth, c.labelWidth);
    EXPECT_EQ(m.Layout(), c.drawable);
    // Laying out again gives the same layout.
    EXPECT_EQ(m.colPos, c.colPos);
    EXPECT_EQ(m.totalWidth, c.totalWidth);
}

const LayoutCase kLayoutCases[] = {
    {"single_seven", M("7"), {}, {22}, 40, 0, true},
    // Widths 18, 18 / 32, 18.
    {"two_by_two", M("1 -3/4; 123456/7 0"), {}, {36, 86}, 104, 0, true},
    // The widest pair of neighbours in one row counts, not the widest of
    // each column: 32 + 18 in both rows, not 32 + 32.
    {"widest_pair_in_a_row", M("123456/7 0; 0 123456/7"), {}, {36, 86}, 118, 0, true},
    {"single_row", M("1 22 333"), {}, {22, 58, 96}, 116, 0, true},
    {"single_column", M("1; -12345/2; 7"), {}, {32}, 60, 0, true},
    {"label_and_no_label", M("1 -3/4; 123456/7 0"), {"R2", "NULL"}, {36, 86}, 104, 48, true},
    {"longest_label_counts", M("1; 2; 3"), {"1/2R1", "R2-3/2R1", "NULL"}, {22}, 40, 96, true},
    {"no_row_labelled", M("1; 2"), {"NULL", "NULL"}, {22}, 40, 0, true},
    {"widest_drawable_element", M(Digits(198)), {}, {804}, 1604, 0, true},
    {"two_hundred_digits", M("1 " + Digits(200)), {}, {22, 848}, 1656, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Examples, ElemMatrixLayout, ::testing::ValuesIn(kLayoutCases),
                         matrix_test::ByName());

TEST(ElemMatrixConstruction, ElementsInRowMajorOrderWithTypeAndNoLabels) {
    const ElemMatrix m(M("1 -3/4 0; 5 2/3 -7"), Augmented, 0);
    EXPECT_EQ(m.rows, 2);
    EXPECT_EQ(m.cols, 3);
    EXPECT_EQ(m.type, Augmented);
    EXPECT_EQ(m.labelsFlag, 0);
    EXPECT_TRUE(m.labels.empty());
    ASSERT_EQ(m.elems.size(), 6u);
    const char* expected[] = {"1", "-3/4", "0", "5", "2/3", "-7"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.elems[static_cast<std::size_t>(i)].ToText(), expected[i]) << "element " << i;
    EXPECT_EQ(m.At(1, 1).ToText(), "2/3");
    EXPECT_TRUE(m.IsConsistent());
}

TEST(ElemMatrixConstruction, LabelsFlagGivesOneNullLabelPerRow) {
    const ElemMatrix m(M("1; 2; 3"), Tableau, 1);
    EXPECT_EQ(m.labelsFlag, 1);
    EXPECT_EQ(m.labels, (std::vector<std::string>{"NULL", "NULL", "NULL"}));
    EXPECT_EQ(m.labelWidth, 0);
    EXPECT_TRUE(m.IsConsistent());
}

TEST(ElemMatrixConstruction, ValuesSurviveTheTextForm) {
    const FractionMatrix values = M("-3 2/3; 0 123456789012345678901234567890/7");
    EXPECT_EQ(ValuesOf(ElemMatrix(values, Normal, 1)), values);
}

TEST(ElemMatrixLayoutUpdate, EditedElementGetsANewLayout) {
    ElemMatrix m(M("7 1"), Normal, 0);
    ASSERT_EQ(m.colPos, (std::vector<int>{22, 58}));
    m.At(0, 0) = Elem(F("-12345/2"));
    EXPECT_TRUE(m.Layout());
    EXPECT_EQ(m.colPos, (std::vector<int>{32, 78}));
    EXPECT_EQ(m.totalWidth, 96);
}

TEST(ElemMatrixCopy, LabellessCopyKeepsElementsTypeAndLayout) {
    ElemMatrix source(M("1 -3/4; 123456/7 0"), Split, 1);
    source.labels = {"R2", "NULL"};
    source.Layout();
    ASSERT_EQ(source.labelWidth, 48);
    source.At(0, 1).x = 150; // drawn

    const ElemMatrix copy = ElemMatrix::LabellessCopy(source);
    EXPECT_TRUE(copy.labels.empty());
    EXPECT_EQ(copy.labelsFlag, 0);
    EXPECT_EQ(copy.labelWidth, 0);
    EXPECT_EQ(copy.type, Split);
    EXPECT_EQ(copy.rows, 2);
    EXPECT_EQ(copy.cols, 2);
    EXPECT_EQ(copy.colPos, source.colPos);
    EXPECT_EQ(copy.totalWidth, 104);
    ASSERT_EQ(copy.elems.size(), source.elems.size());
    for (std::size_t i = 0; i < copy.elems.size(); ++i) {
        EXPECT_EQ(copy.elems[i].ToText(), source.elems[i].ToText()) << "element " << i;
        EXPECT_EQ(copy.elems[i].width, source.elems[i].width) << "element " << i;
    }
    EXPECT_EQ(copy.At(0, 1).x, 0); // placed when the copy is drawn
    EXPECT_TRUE(copy.IsConsistent());
    // The source keeps its labels.
    EXPECT_EQ(source.labels, (std::vector<std::string>{"R2", "NULL"}));
}

struct ConsistencyCase {
    friend void PrintTo(const ConsistencyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    void (*damage)(ElemMatrix&);
};

class ElemMatrixInconsistent : public ::testing::TestWithParam<ConsistencyCase> {};

TEST_P(ElemMatrixInconsistent, IsDetected) {
    ElemMatrix m(M("1 2; 3 4"), Normal, 1);
    ASSERT_TRUE(m.IsConsistent());
    GetParam().damage(m);
    EXPECT_FALSE(m.IsConsistent());
    // Such a matrix is never read as values.
    EXPECT_TRUE(ValuesOf(m).IsEmpty());
}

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
    for (const auto& [num, den] : t) {
        Elem e;
        e.numText = num;
        e.denText = den;
        m.elems.push_back(e);
    }
    return m;
}

TEST(ValuesOfElemMatrix, ReadsEachElementFromItsTexts) {
    const ElemMatrix e = FromTexts(2, 2, {{"-3", "1"}, {"2", "3"}, {"0", "1"}, {"-10", "4"}});
    const FractionMatrix m = ValuesOf(e);
    EXPECT_EQ(matrix_test::Text(m), "-3 2/3; 0 -5/2");
    EXPECT_EQ(m.At(1, 1), F("-3"));
    EXPECT_EQ(m.At(1, 2), F("2/3"));
}

TEST(ValuesOfElemMatrix, SizeMismatchGivesEmptyMatrix) {
    EXPECT_TRUE(ValuesOf(FromTexts(2, 2, {{"1", "1"}})).IsEmpty());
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
        SCOPED_TRACE(matrix_test::Text(a));
        const ElemMatrix shown(a, Augmented, 1);
        EXPECT_TRUE(shown.IsConsistent());
        EXPECT_EQ(ValuesOf(shown), a);
        EXPECT_EQ(ValuesOf(ElemMatrix::LabellessCopy(shown)), a);
    }
}

} // namespace
