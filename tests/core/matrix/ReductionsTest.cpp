// The reductions (reduced row echelon form, upper triangular form,
// determinant, inverse, minors, cofactors, adjoint) and the binary
// operations, on worked examples.
#include "core/matrix/FractionMatrix.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using matrix_test::F;
using matrix_test::M;
using matrix_test::PivotRoute;
using matrix_test::Text;

// Start and expected results are kept as text, with spaces between entries and semicolons between
// rows. In the inverse and adjoint suites an empty `expected` does not mean an empty result: it
// tells the test body to check for a refusal.
struct ReductionCase {
    // GoogleTest finds this through argument-dependent lookup, so a failing parameter is reported
    // by its name.
    friend void PrintTo(const ReductionCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string start;
    std::string expected;
};

// -- Reduced row echelon form, reached two ways.

const ReductionCase kRrefExamples[] = {
    {"needs_interchange", "0 2; 1 3", "1 0; 0 1"},
    {"dependent_rows", "1 2 3; 2 4 6", "1 2 3; 0 0 0"},
    {"zero_matrix", "0 0 0; 0 0 0", "0 0 0; 0 0 0"},
    {"single_nonzero", "5", "1"},
    {"single_zero", "0", "0"},
    {"row_with_leading_zero", "0 3 6", "0 1 2"},
    {"column_with_late_nonzero", "0; 0; 4", "1; 0; 0"},
    {"fractions", "1/2 1/3; 1/4 1/5", "1 0; 0 1"},
    {"augmented_system", "1 1 1 6; 0 2 5 -4; 2 5 -1 27", "1 0 0 5; 0 1 0 3; 0 0 1 -2"},
    {"zero_first_column", "0 1 2; 0 2 4; 0 0 0", "0 1 2; 0 0 0; 0 0 0"},
    {"tall", "1 2; 2 4; 3 7; 0 0", "1 0; 0 1; 0 0; 0 0"},
    {"permutation", "0 0 1; 1 0 0; 0 1 0", "1 0 0; 0 1 0; 0 0 1"},
    {"free_column", "1 2 1 4; 2 4 0 2; 3 6 1 6", "1 2 0 1; 0 0 1 3; 0 0 0 0"},
    {"fractions_and_free_column", "2 -3/2 0 1; 0 0 4 -1/3; -4 3 1 0",
     "1 -3/4 0 0; 0 0 1 0; 0 0 0 1"},
    {"pivots_skip_columns", "0 0 3 1; 0 2 1 0; 0 4 2 0", "0 1 0 -1/6; 0 0 1 1/3; 0 0 0 0"},
};

// Both tests below run over the same table. The reduced row echelon form of a matrix is unique, so
// two different routes must end in the same text.
class ReducedRowEchelon : public ::testing::TestWithParam<ReductionCase> {};

// ReduceRowEchelon works in place. In "fractions_and_free_column" adding twice row 1 to row 3
// gives 0 0 1 2; clearing the 1 with row 2 (0 0 1 -1/12) leaves 25/12 in column 4. The pivots are
// therefore in columns 1, 3 and 4, and -3/4 survives in the free column 2.
TEST_P(ReducedRowEchelon, ByReduction) {
    FractionMatrix m = M(GetParam().start);
    m.ReduceRowEchelon();
    EXPECT_EQ(Text(m), GetParam().expected);
}

// PivotRoute takes the matrix and returns the reduced one, so its result can be compared without a
// named variable.
TEST_P(ReducedRowEchelon, ByPivotSteps) {
    EXPECT_EQ(Text(PivotRoute(M(GetParam().start))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, ReducedRowEchelon, ::testing::ValuesIn(kRrefExamples),
                         matrix_test::ByName());

// The second reduction runs on the matrix the first one left, so both must accept a matrix without
// elements and leave it that way.
TEST(ReducedRowEchelonEmpty, StaysEmpty) {
    FractionMatrix m;
    m.ReduceRowEchelon();
    EXPECT_TRUE(m.IsEmpty());
    m.UpperTriangular();
    EXPECT_TRUE(m.IsEmpty());
}

// -- Upper triangular form: no scaling, interchanges counted.

class UpperTriangular : public ::testing::TestWithParam<ReductionCase> {};

// An interchange flips the sign of the determinant. After an odd number of them the entry at the
// bottom right is negated, so for a square matrix the product of the diagonal is still the
// determinant: "0 1; 1 0" becomes "1 0; 0 1" and then "1 0; 0 -1", with product -1.
TEST_P(UpperTriangular, Reduces) {
    FractionMatrix m = M(GetParam().start);
    m.UpperTriangular();
    EXPECT_EQ(Text(m), GetParam().expected);
}

// Only the last entry changes sign, not the whole last row. The non-square case shows the
// difference: "0 1 2; 3 4 5" is interchanged to "3 4 5; 0 1 2" and ends as "3 4 5; 0 1 -2". After
// two interchanges the signs cancel and nothing is negated.
const ReductionCase kUpperTriangularExamples[] = {
    {"no_interchange", "1 2; 3 4", "1 2; 0 -2"},
    {"rows_are_not_scaled", "2 4; 3 5", "2 4; 0 -1"},
    {"one_interchange_negates_last", "0 1; 1 0", "1 0; 0 -1"},
    {"two_interchanges", "0 1 0; 0 0 1; 1 0 0", "1 0 0; 0 1 0; 0 0 1"},
    {"non_square_negates_last", "0 1 2; 3 4 5", "3 4 5; 0 1 -2"},
    {"singular", "1 2; 2 4", "1 2; 0 0"},
    {"negated_zero_is_zero", "0 0 1; 1 0 0; 0 0 0", "1 0 0; 0 0 1; 0 0 0"},
    {"tall", "0 1; 0 2; 3 0", "3 0; 0 2; 0 0"},
    {"pivot_row_used_before_moving", "0 1; 2 3; 4 5", "2 3; 0 1; 0 0"},
    {"zero_matrix", "0 0; 0 0", "0 0; 0 0"},
};

INSTANTIATE_TEST_SUITE_P(Examples, UpperTriangular, ::testing::ValuesIn(kUpperTriangularExamples),
                         matrix_test::ByName());

// Shared by the tests of EliminateBelow, RemoveRowAndColumn and Cofactor. For the first two
// `expected` is the text of a matrix, for Cofactor that of a single number.
struct EliminateCase {
    std::string name;
    std::string start;
    // Row and column count from 1, as in the matrix itself; the Cofactor table also holds
    // positions outside the matrix.
    int r, c;
    std::string expected;
};

// The pivot does not have to lie on the diagonal. In "second_column" the pivot is the 2 at row 1,
// column 2, so row 2 loses 4/2 = 2 times row 1: 3 - 2 = 1 and 4 - 4 = 0. A pivot in the last row
// has nothing to clear and still counts as success.
TEST(EliminateBelow, ClearsTheColumnBelowOnly) {
    const EliminateCase cases[] = {
        {"first_column", "2 4; 3 5", 1, 1, "2 4; 0 -1"},
        {"rows_above_untouched", "1 2; 3 4; 6 8", 2, 1, "1 2; 3 4; 0 0"},
        {"second_column", "1 2; 3 4", 1, 2, "1 2; 1 0"},
        {"last_row_has_nothing_below", "1 2; 3 4", 2, 2, "1 2; 3 4"},
    };
    for (const EliminateCase& c : cases) {
        // All cases run inside one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        FractionMatrix m = M(c.start);
        EXPECT_TRUE(m.EliminateBelow(c.r, c.c));
        EXPECT_EQ(Text(m), c.expected);
    }
}

// -- Determinant.

struct ValueCase {
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string start;
    std::string value;
};

class Determinant : public ::testing::TestWithParam<ValueCase> {};

// The second check compares with the start text itself. Entries in the table must therefore be
// written as Text prints them, with fractions in lowest terms.
TEST_P(Determinant, Value) {
    const FractionMatrix m = M(GetParam().start);
    EXPECT_EQ(m.Determinant().ToText(), GetParam().value);
    EXPECT_EQ(Text(m), GetParam().start);
}

// In "interchange_in_the_middle" rows 1 and 2 are interchanged, then elimination leaves the
// diagonal 1, 2, 3, -5/3. Its product is -10, and the interchange turns it into 10. Matrices that
// are not square are expected to give 0 rather than an error.
const ValueCase kDeterminants[] = {
    {"two_interchanges", "0 1 0; 0 0 1; 1 0 0", "1"},
    {"one_interchange", "0 1; 1 0", "-1"},
    {"two_by_two", "1 2; 3 4", "-2"},
    {"singular", "1 2; 2 4", "0"},
    {"single", "7", "7"},
    {"single_fraction", "-3/4", "-3/4"},
    {"single_zero", "0", "0"},
    {"fractions", "1/2 1/3; 1/4 1/5", "1/60"},
    {"diagonal_fractions", "1/2 0 0; 0 1/3 0; 0 0 1/5", "1/30"},
    {"interchange_in_the_middle", "0 2 1 3; 1 1 0 2; 0 0 3 1; 2 0 1 0", "10"},
    {"mixed_fractions", "2 -1/3 5; 0 7/2 -1; 4 1 0", "-200/3"},
    {"zero_column", "1 0 2; 3 0 4; 5 0 6", "0"},
    {"not_square", "1 2 3; 4 5 6", "0"},
    {"single_row", "1 2", "0"},
};

INSTANTIATE_TEST_SUITE_P(Examples, Determinant, ::testing::ValuesIn(kDeterminants),
                         matrix_test::ByName());

// -- Inverse.

class Invert : public ::testing::TestWithParam<ReductionCase> {};

// A refusal must leave the matrix as it was, so a caller can go on using it after a false return.
TEST_P(Invert, ResultOrRefusal) {
    const ReductionCase& c = GetParam();
    FractionMatrix m = M(c.start);
    const bool done = m.Invert();
    if (!c.expected.empty()) {
        EXPECT_TRUE(done);
        EXPECT_EQ(Text(m), c.expected);
    } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(Text(m), c.start);
    }
}

// The matrix of "mixed_fractions" also appears in the determinant and adjoint tables, and the
// three results belong together: the inverse is the adjoint divided by the determinant. For the
// first entry that is 1 / (-200/3) = -3/200. Change them together.
const ReductionCase kInverses[] = {
    {"two_by_two", "1 2; 3 4", "-2 1; 3/2 -1/2"},
    {"single", "5", "1/5"},
    {"single_fraction", "-3/4", "-4/3"},
    {"interchange", "0 1; 1 0", "0 1; 1 0"},
    {"permutation", "1 0 0; 0 0 1; 0 1 0", "1 0 0; 0 0 1; 0 1 0"},
    {"mixed_fractions", "2 -1/3 5; 0 7/2 -1; 4 1 0",
     "-3/200 -3/40 103/400; 3/50 3/10 -3/100; 21/100 1/20 -21/200"},
};

// An empty `expected` marks a refusal.
const ReductionCase kInverseRefusals[] = {
    {"singular", "1 2; 2 4", ""},
    {"single_zero", "0", ""},
    {"zero_matrix", "0 0 0; 0 0 0; 0 0 0", ""},
    {"rank_two_of_three", "1 2 3; 4 5 6; 7 8 9", ""},
    {"not_square", "1 2 3; 4 5 6", ""},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Examples, Invert, ::testing::ValuesIn(kInverses), matrix_test::ByName());
// The second prefix keeps the names of these tests apart from those of the first table, while the
// same test body handles both.
INSTANTIATE_TEST_SUITE_P(Refused, Invert, ::testing::ValuesIn(kInverseRefusals),
                         matrix_test::ByName());

// -- Minors and cofactors.

TEST(RemoveRowAndColumn, LeavesTheMinor) {
    // Removing the only row and column of a 1 x 1 matrix is a success and leaves the empty matrix,
    // whose text is "".
    const EliminateCase cases[] = {
        {"middle", "1 2 3; 4 5 6; 7 8 9", 2, 2, "1 3; 7 9"},
        {"first", "1 2 3; 4 5 6; 7 8 9", 1, 1, "5 6; 8 9"},
        {"last", "1 2 3; 4 5 6; 7 8 9", 3, 3, "1 2; 4 5"},
        {"corner", "1 2 3; 4 5 6; 7 8 9", 1, 3, "4 5; 7 8"},
        {"two_by_two", "1 2; 3 4", 2, 1, "2"},
        {"single", "7", 1, 1, ""},
    };
    for (const EliminateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FractionMatrix m = M(c.start);
        EXPECT_TRUE(m.RemoveRowAndColumn(c.r, c.c));
        EXPECT_EQ(Text(m), c.expected);
        EXPECT_TRUE(matrix_test::HasConsistentSize(m));
    }
}

// The sign is plus when row and column add up to an even number, minus otherwise. At (2, 3) of "1
// 2 3; 4 5 6; 7 8 9" the minor is "1 2; 7 8" with determinant 8 - 14 = -6, and the odd sum 5 makes
// the cofactor 6. For a 1 x 1 matrix the minor is empty and counts as 1.
TEST(Cofactor, SignedDeterminantOfTheMinor) {
    const EliminateCase cases[] = {
        {"two_by_two_11", "1 2; 3 4", 1, 1, "4"},
        {"two_by_two_12", "1 2; 3 4", 1, 2, "-3"},
        {"two_by_two_21", "1 2; 3 4", 2, 1, "-2"},
        {"two_by_two_22", "1 2; 3 4", 2, 2, "1"},
        {"three_by_three_11", "1 2 3; 4 5 6; 7 8 9", 1, 1, "-3"},
        {"three_by_three_23", "1 2 3; 4 5 6; 7 8 9", 2, 3, "6"},
        {"three_by_three_32", "1 2 3; 4 5 6; 7 8 10", 3, 2, "6"},
        {"fractions_21", "2 -1/3 5; 0 7/2 -1; 4 1 0", 2, 1, "5"},
        {"single_has_empty_minor", "-3/4", 1, 1, "1"},
        // Refusals read as 0.
        {"not_square", "1 2 3; 4 5 6", 1, 1, "0"},
        {"row_zero", "1 2; 3 4", 0, 1, "0"},
        {"row_past_end", "1 2; 3 4", 3, 1, "0"},
        {"column_past_end", "1 2; 3 4", 1, 3, "0"},
    };
    for (const EliminateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FractionMatrix m = M(c.start);
        // A refusal cannot be told from a cofactor that really is 0, since both read as "0".
        EXPECT_EQ(m.Cofactor(c.r, c.c).ToText(), c.expected);
        EXPECT_EQ(Text(m), c.start);
    }
}

// -- Adjoint.

class Adjoint : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(Adjoint, ResultOrRefusal) {
    const ReductionCase& c = GetParam();
    FractionMatrix m = M(c.start);
    int questions = 0;
    // The callback agrees, so a question asked by mistake would show up in the counter and not as
    // a refusal.
    const bool done = m.Adjoint([&] {
        ++questions;
        return true;
    });
    EXPECT_EQ(questions, 0) << "small matrices are never asked about";
    if (!c.expected.empty()) {
        EXPECT_TRUE(done);
        EXPECT_EQ(Text(m), c.expected);
    } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(Text(m), c.start);
    }
}

// The adjoint is the transposed matrix of cofactors, so it exists for singular matrices too. With
// rank n - 1 it is not zero; with a lower rank every minor vanishes and it is the zero matrix. In
// "rank_three_of_four" only the cofactor at (4, 4) survives: (1 * 4 - 2 * 3) * 5 = -10.
const ReductionCase kAdjoints[] = {
    {"invertible", "1 2; 3 4", "4 -2; -3 1"},
    {"singular", "1 2; 2 4", "4 -2; -2 1"},
    {"single", "5", "1"},
    {"single_fraction", "-3/4", "1"},
    {"single_zero", "0", "1"},
    {"rank_two_of_three", "1 2 3; 4 5 6; 7 8 9", "-3 6 -3; 6 -12 6; -3 6 -3"},
    {"rank_one_of_three", "1 2 3; 2 4 6; 3 6 9", "0 0 0; 0 0 0; 0 0 0"},
    {"mixed_fractions", "2 -1/3 5; 0 7/2 -1; 4 1 0", "1 5 -103/6; -4 -20 2; -14 -10/3 7"},
    {"rank_three_of_four", "1 2 0 0; 3 4 0 0; 0 0 5 0; 0 0 0 0",
     "0 0 0 0; 0 0 0 0; 0 0 0 0; 0 0 0 -10"},
    {"zero_six_by_six",
     "0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0",
     "0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0; 0 0 0 0 0 0"},
};

const ReductionCase kAdjointRefusals[] = {
    {"not_square", "1 2 3; 4 5 6", ""},
    {"single_row", "1 2", ""},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Examples, Adjoint, ::testing::ValuesIn(kAdjoints), matrix_test::ByName());
INSTANTIATE_TEST_SUITE_P(Refused, Adjoint, ::testing::ValuesIn(kAdjointRefusals),
                         matrix_test::ByName());

// The question before a long computation: only a singular matrix of more
// than 40 elements takes the long route.
class AdjointQuestion : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the count starts at 0 every time. The
    // callback only counts and returns the prepared answer.
    bool Run(FractionMatrix& m, bool answer) {
        return m.Adjoint([&] {
            ++questions;
            return answer;
        });
    }
    int questions = 0;
};

// 7 x 7 has 49 elements, above the limit of 40. The adjoint of this matrix is zero as well, so the
// return value is what separates a declined run from an accepted one.
TEST_F(AdjointQuestion, DeclinedForSevenBySevenZero) {
    FractionMatrix m(7, 7);
    EXPECT_FALSE(Run(m, false));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(m, FractionMatrix(7, 7));
}

TEST_F(AdjointQuestion, AcceptedForSevenBySevenZero) {
    FractionMatrix m(7, 7);
    EXPECT_TRUE(Run(m, true));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(m, FractionMatrix(7, 7));
}

TEST_F(AdjointQuestion, AcceptedForSingularSevenBySeven) {
    // diag(1, 2, ..., 6, 0): only the last cofactor survives, 6! = 720.
    FractionMatrix m(7, 7);
    // The last diagonal entry stays 0. Removing any row and column other than the seventh of both
    // leaves a zero row or a zero column in the minor, so its determinant is 0.
    for (int i = 1; i <= 6; ++i)
        m.Set(i, i, Fraction(i));
    FractionMatrix expected(7, 7);
    expected.Set(7, 7, F("720"));
    EXPECT_TRUE(Run(m, true));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Text(m), Text(expected));
}

// 36 elements stay below the limit. The prepared answer is a refusal, so success also shows that
// it was not used.
TEST_F(AdjointQuestion, NotAskedForSixBySixZero) {
    FractionMatrix m(6, 6);
    EXPECT_TRUE(Run(m, false));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(m, FractionMatrix(6, 6));
}

// The determinant is 1, so the adjoint equals the inverse, and the inverse of the identity with a
// 3 at (1, 7) has -3 there. Size alone does not raise the question: this matrix has 49 elements
// too.
TEST_F(AdjointQuestion, NotAskedForInvertibleSevenBySeven) {
    FractionMatrix m = matrix_test::Identity(7);
    m.Set(1, 7, F("3"));
    FractionMatrix expected = matrix_test::Identity(7);
    expected.Set(1, 7, F("-3"));
    EXPECT_TRUE(Run(m, false));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Text(m), Text(expected));
}

// The prepared answer is yes, so the false result comes from the shape, which is checked before
// anything is asked.
TEST_F(AdjointQuestion, NotAskedForNonSquare) {
    FractionMatrix m(7, 8);
    EXPECT_FALSE(Run(m, true));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(m, FractionMatrix(7, 8));
}

// -- Sum, difference and product of two matrices.

struct BinaryCase {
    friend void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string a, b;
    // No value means that the shapes do not fit: sum and difference need equal shapes, the product
    // needs as many columns in `a` as rows in `b`.
    std::optional<std::string> sum, difference, product;
};

class BinaryOperation : public ::testing::TestWithParam<BinaryCase> {};

// Turns a missing matrix into a missing text, so one comparison covers both the result and its
// absence.
std::optional<std::string> TextOf(const std::optional<FractionMatrix>& m) {
    return m ? std::optional<std::string>(Text(*m)) : std::nullopt;
}

// The operands are compared with their own text at the end, because the operations must not change
// them.
TEST_P(BinaryOperation, SumDifferenceProduct) {
    const BinaryCase& c = GetParam();
    const FractionMatrix a = M(c.a), b = M(c.b);
    EXPECT_EQ(TextOf(Sum(a, b)), c.sum);
    EXPECT_EQ(TextOf(Difference(a, b)), c.difference);
    EXPECT_EQ(TextOf(Product(a, b)), c.product);
    EXPECT_EQ(Text(a), c.a);
    EXPECT_EQ(Text(b), c.b);
}

const BinaryCase kBinaryCases[] = {
    {"rows_of_same_size", "1 2", "3 4", "4 6", "-2 -2", std::nullopt},
    {"row_times_column", "1 2", "3; 4", std::nullopt, std::nullopt, "11"},
    {"column_times_row", "3; 4", "1 2", std::nullopt, std::nullopt, "3 6; 4 8"},
    {"square_times_wide", "1 2; 3 4", "1 0 2; 0 1 -1", std::nullopt, std::nullopt, "1 2 0; 3 4 2"},
    {"wide_times_square", "1 0 2; 0 1 -1", "1 2; 3 4", std::nullopt, std::nullopt, std::nullopt},
    {"fractions", "1/2 1/3; 0 -1", "1/3 1/3; 1/4 -1", "5/6 2/3; 1/4 -2", "1/6 0; -1/4 0",
     "1/4 -1/6; -1/4 1"},
    {"order_matters", "0 1; 0 0", "0 0; 1 0", "0 1; 1 0", "0 1; -1 0", "1 0; 0 0"},
    {"order_reversed", "0 0; 1 0", "0 1; 0 0", "0 1; 1 0", "0 -1; 1 0", "0 0; 0 1"},
    {"same_count_different_shape", "1 2 3 4", "1 2; 3 4", std::nullopt, std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Examples, BinaryOperation, ::testing::ValuesIn(kBinaryCases),
                         matrix_test::ByName());

} // namespace
