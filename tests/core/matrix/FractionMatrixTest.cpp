// FractionMatrix: construction, element access, the row operations, the
// insertion and deletion of rows and columns, and the refusal of every
// request that does not fit the matrix.
#include "core/matrix/FractionMatrix.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using matrix_test::F;
using matrix_test::HasConsistentSize;
using matrix_test::M;
using matrix_test::Text;

// The counts differ, so swapped arguments would show: a 3 by 2 matrix would print as "0 0; 0 0; 0
// 0".
TEST(FractionMatrixConstruction, SizedMatrixHoldsZeros) {
    const FractionMatrix m(2, 3);
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.Cols(), 3);
    EXPECT_EQ(Text(m), "0 0 0; 0 0 0");
    EXPECT_TRUE(HasConsistentSize(m));
}

// One count below 1 is enough to make the whole matrix empty, even if the other is positive: -1 x
// 2 must not keep two columns. Construction must not throw either, as an exception here would fail
// the test.
TEST(FractionMatrixConstruction, CountBelowOneGivesEmptyMatrix) {
    // The first element spells out std::pair because the list's element type is deduced from it;
    // the bare braces after it convert to that type.
    for (const auto& [rows, cols] : {std::pair{0, 3}, {3, 0}, {-1, 2}, {2, -5}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
        const FractionMatrix m(rows, cols);
        EXPECT_TRUE(m.IsEmpty());
        EXPECT_TRUE(HasConsistentSize(m));
    }
}

// Each change goes to one matrix and the other is read back, so elements shared after a copy or an
// assignment would show up in the text of `original`.
TEST(FractionMatrixConstruction, CopiesDoNotShareElements) {
    const FractionMatrix original = M("1 2; 3 4");
    FractionMatrix copy = original;
    copy.Set(1, 1, F("9"));
    EXPECT_EQ(Text(original), "1 2; 3 4");

    // The target starts as 3 x 1 and takes a 2 x 2 value, so assignment has to replace the row and
    // column counts together with the elements.
    FractionMatrix assigned = M("5; 6; 7");
    assigned = original;
    EXPECT_EQ(Text(assigned), "1 2; 3 4");
    assigned.MultiplyBy(F("2"));
    EXPECT_EQ(Text(original), "1 2; 3 4");

    assigned = FractionMatrix();
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_TRUE(HasConsistentSize(assigned));
}

// Positions count from 1, so for this 2 x 3 matrix the valid ones run from (1, 1) to (2, 3). Both
// indices need their own check: (1, 4) has the row-major offset 3, which lies inside the storage
// and belongs to (2, 1). With INT_MAX as the row, an offset computed in int before the check would
// overflow.
TEST(FractionMatrixAccess, PositionsOutsideTheMatrixThrowAndChangeNothing) {
    FractionMatrix m = M("1 2 3; 4 5 6");
    for (const auto& [r, c] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 4}, {-1, -1}, {INT_MAX, 1}}) {
        SCOPED_TRACE("(" + std::to_string(r) + ", " + std::to_string(c) + ")");
        EXPECT_THROW((void)m.At(r, c), std::out_of_range);
        EXPECT_THROW(m.Set(r, c, F("9")), std::out_of_range);
    }
    // One comparison after the loop covers all the refused calls to Set, since a stray write would
    // stay in the matrix.
    EXPECT_EQ(Text(m), "1 2 3; 4 5 6");
    FractionMatrix empty;
    // (1, 1) is valid in any matrix that has elements, so here only the emptiness can cause the
    // exception.
    EXPECT_THROW((void)empty.At(1, 1), std::out_of_range);
    EXPECT_THROW(empty.Set(1, 1, F("1")), std::out_of_range);
}

// Element (r, c) lies at (r - 1) * cols + (c - 1), so (2, 3) is at 1 * 3 + 2 = 5. Indices 2 and 3
// straddle the end of the first row; stored by columns, they would hold 2 and 5 instead of 3 and
// 4.
TEST(FractionMatrixAccess, ElementsAreRowMajor) {
    const FractionMatrix m = M("1 2 3; 4 5 6");
    ASSERT_EQ(m.Elements().size(), 6u);
    EXPECT_EQ(m.Elements()[2], F("3"));
    EXPECT_EQ(m.Elements()[3], F("4"));
    EXPECT_EQ(m.At(2, 3), F("6"));
}

struct TransposeCase {
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the case's name in messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const TransposeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string start;
    std::string expected;
};

class FractionMatrixTranspose : public ::testing::TestWithParam<TransposeCase> {};

// The second transposition has to restore the start, which also exercises the shape opposite to
// the one in the table. Results are compared as text, so the table must spell matrices just as
// Text prints them.
TEST_P(FractionMatrixTranspose, ExchangesRowsAndColumns) {
    const TransposeCase& c = GetParam();
    FractionMatrix m = M(c.start);
    m.Transpose();
    EXPECT_EQ(Text(m), c.expected);
    EXPECT_TRUE(HasConsistentSize(m));
    m.Transpose();
    EXPECT_EQ(Text(m), c.start);
}

// A single row or column keeps its element order and only swaps its counts, while "wide" has to
// move elements: 1 2 3 4 5 6 becomes 1 4 2 5 3 6 in storage.
const TransposeCase kTransposeCases[] = {
    {"wide", "1 2 3; 4 5 6", "1 4; 2 5; 3 6"},
    {"row_to_column", "1 -2 3/4", "1; -2; 3/4"},
    {"single", "7", "7"},
    {"square", "1 2; 3 4", "1 3; 2 4"},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Shapes, FractionMatrixTranspose, ::testing::ValuesIn(kTransposeCases),
                         matrix_test::ByName());

// One operation on a matrix: either it is carried out and gives `expected`,
// or (no `expected`) it is refused and the matrix stays as it was.
struct OperationCase {
    friend void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string start;
    // Works on the matrix in place and returns whether the request was carried out.
    std::function<bool(FractionMatrix&)> operation;
    std::optional<std::string> expected;
};

class FractionMatrixOperation : public ::testing::TestWithParam<OperationCase> {};

// A refusal needs both signs, a false result and an unchanged matrix; an operation that returned
// false after changing half the rows would fail on the text. As `start` is compared too, it must
// be written in the form Text prints.
TEST_P(FractionMatrixOperation, ResultOrRefusal) {
    const OperationCase& c = GetParam();
    FractionMatrix m = M(c.start);
    const bool done = c.operation(m);
    if (c.expected) {
        EXPECT_TRUE(done);
        EXPECT_EQ(Text(m), *c.expected);
    } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(Text(m), c.start);
    }
    EXPECT_TRUE(HasConsistentSize(m));
}

// The helpers from here on bind the arguments and return a function to be run later on the matrix
// of the case. Their return types are deduced, so they must be defined before the tables that call
// them.
auto Interchange(int a, int b) {
    return [=](FractionMatrix& m) { return m.InterchangeRows(a, b); };
}
// The capture copies the pointer, not the characters, and F reads them only when the case runs.
// Pass string literals, which live as long as the program; a temporary string's buffer would be
// gone by then.
auto MultiplyRow(int r, const char* s) {
    return [=](FractionMatrix& m) { return m.MultiplyRow(r, F(s)); };
}
// Row t is the one that changes and row u the one that is multiplied: with t = 2, s = -3 and u =
// 1, "1 2; 3 4" gives 3 - 3 * 1 = 0 and 4 - 3 * 2 = -2 in the second row.
auto AddMultiple(int t, const char* s, int u) {
    return [=](FractionMatrix& m) { return m.AddMultipleOfRow(t, F(s), u); };
}
// Scaling the whole matrix names no row or column that could fail to fit, so the wrapper reports
// success itself to match the other operations.
auto MultiplyAll(const char* s) {
    return [=](FractionMatrix& m) {
        m.MultiplyBy(F(s));
        return true;
    };
}
auto Pivot(int r, int c) {
    return [=](FractionMatrix& m) { return m.Pivot(r, c); };
}
auto InsertRows(int a, int n) {
    return [=](FractionMatrix& m) { return m.InsertRows(a, n); };
}
auto InsertColumns(int a, int n) {
    return [=](FractionMatrix& m) { return m.InsertColumns(a, n); };
}
// Folds both kinds of refusal, NoWay and NothingLeft, into false; the DeleteRowsCase table below
// tells them apart.
auto DeleteRows(int a, int n) {
    return
        [=](FractionMatrix& m) { return m.DeleteRows(a, n) == FractionMatrix::DeleteResult::Done; };
}
auto DeleteColumns(int a, int n) {
    return [=](FractionMatrix& m) { return m.DeleteColumns(a, n); };
}
auto EliminateBelow(int r, int c) {
    return [=](FractionMatrix& m) { return m.EliminateBelow(r, c); };
}
// A position inside the matrix is not enough: (1, 1) exists in the 2 x 3 case, which is refused
// because the matrix is not square.
auto RemoveRowAndColumn(int r, int c) {
    return [=](FractionMatrix& m) { return m.RemoveRowAndColumn(r, c); };
}

// Pivoting divides the pivot row by the pivot and then clears the rest of the column. In
// "pivot_middle_of_three" the pivot is 4, so row 2 becomes 3/4 0 1; row 1 less twice that is -3/2
// 1 0, and row 3 has a zero there and stays. Multiplying by zero and interchanging a row with
// itself count as carried out, not refused.
const OperationCase kRowOperations[] = {
    {"interchange_first_and_last", "1 2; 3 4; 5 6", Interchange(1, 3), "5 6; 3 4; 1 2"},
    {"interchange_same_row", "1 2; 3 4", Interchange(2, 2), "1 2; 3 4"},
    {"multiply_row_by_half", "2 3", MultiplyRow(1, "1/2"), "1 3/2"},
    {"multiply_second_row_by_minus_one", "1 2; 3 -4", MultiplyRow(2, "-1"), "1 2; -3 4"},
    {"multiply_row_by_zero", "1 2; 3 4", MultiplyRow(1, "0"), "0 0; 3 4"},
    {"add_multiple_below", "1 2; 3 4", AddMultiple(2, "-3", 1), "1 2; 0 -2"},
    {"add_multiple_above", "1 2; 4 6", AddMultiple(1, "1/2", 2), "3 5; 4 6"},
    {"add_multiple_of_itself", "1 2", AddMultiple(1, "2", 1), "3 6"},
    {"add_minus_one_times_itself", "1 2; 3 4", AddMultiple(2, "-1", 2), "1 2; 0 0"},
    {"multiply_all", "2 4; -1 1/3", MultiplyAll("-1/2"), "-1 -2; 1/2 -1/6"},
    {"multiply_all_by_zero", "2 4", MultiplyAll("0"), "0 0"},
    {"pivot_clears_below", "2 4; 3 5", Pivot(1, 1), "1 2; 0 -1"},
    {"pivot_clears_above", "1 2; 3 4", Pivot(2, 2), "-1/2 0; 3/4 1"},
    {"pivot_middle_of_three", "0 1 2; 3 0 4; 5 6 0", Pivot(2, 3), "-3/2 1 0; 3/4 0 1; 5 6 0"},
    {"pivot_on_one_leaves_zero_rows", "1 2 3; 0 4 5; 6 7 8", Pivot(1, 1), "1 2 3; 0 4 5; 0 -5 -10"},
    {"pivot_tall", "1 -2; 0 1; 3 5", Pivot(2, 2), "1 0; 0 1; 3 0"},
};

// New rows or columns go in front of the given position, so one past the last appends: 3 for a
// matrix of two rows. Deletion takes the first position and a count, so (2, 2) on four rows leaves
// the first and the fourth. Column cases with two rows check that the shift is applied in every
// row, not just once in the storage.
const OperationCase kStructureOperations[] = {
    {"insert_rows_at_bottom", "1 2; 3 4", InsertRows(3, 2), "1 2; 3 4; 0 0; 0 0"},
    {"insert_row_on_top", "1 2; 3 4", InsertRows(1, 1), "0 0; 1 2; 3 4"},
    {"insert_row_in_middle", "1 2; 3 4", InsertRows(2, 1), "1 2; 0 0; 3 4"},
    {"insert_column_in_middle", "1 2", InsertColumns(2, 1), "1 0 2"},
    {"insert_columns_at_right", "1 2", InsertColumns(3, 2), "1 2 0 0"},
    {"insert_column_first_in_every_row", "1 2; 3 4", InsertColumns(1, 1), "0 1 2; 0 3 4"},
    {"delete_first_row", "1 2; 3 4", DeleteRows(1, 1), "3 4"},
    {"delete_middle_rows", "1; 2; 3; 4", DeleteRows(2, 2), "1; 4"},
    {"delete_last_row", "1; 2; 3", DeleteRows(3, 1), "1; 2"},
    {"delete_first_column", "1 2; 3 4", DeleteColumns(1, 1), "2; 4"},
    {"delete_middle_columns", "1 2 3 4; 5 6 7 8", DeleteColumns(2, 2), "1 4; 5 8"},
    {"delete_last_column", "1 2 3; 4 5 6", DeleteColumns(3, 1), "1 2; 4 5"},
};

// Every request that does not fit the matrix, including a zero pivot and
// counts that are zero, negative, or so large that a careless range check
// overflows.
const OperationCase kRefusals[] = {
    {"interchange_row_zero", "1 2; 3 4", Interchange(0, 1), std::nullopt},
    {"interchange_row_past_end", "1 2; 3 4", Interchange(1, 3), std::nullopt},
    {"interchange_negative_row", "1 2; 3 4", Interchange(-1, 2), std::nullopt},
    {"multiply_row_zero", "1 2; 3 4", MultiplyRow(0, "2"), std::nullopt},
    {"multiply_row_past_end", "1 2; 3 4", MultiplyRow(3, "2"), std::nullopt},
    {"add_to_row_past_end", "1 2; 3 4", AddMultiple(3, "1", 1), std::nullopt},
    {"add_from_row_zero", "1 2; 3 4", AddMultiple(1, "1", 0), std::nullopt},
    {"add_from_row_past_end", "1 2; 3 4", AddMultiple(1, "1", 3), std::nullopt},
    {"pivot_row_past_end", "1 2; 3 4", Pivot(3, 1), std::nullopt},
    {"pivot_column_zero", "1 2; 3 4", Pivot(1, 0), std::nullopt},
    {"pivot_column_past_end", "1 2; 3 4", Pivot(1, 3), std::nullopt},
    {"pivot_on_zero", "0 1; 1 0", Pivot(1, 1), std::nullopt},
    {"insert_rows_at_zero", "1 2; 3 4", InsertRows(0, 1), std::nullopt},
    {"insert_rows_beyond_end", "1 2; 3 4", InsertRows(4, 1), std::nullopt},
    {"insert_no_rows", "1 2; 3 4", InsertRows(1, 0), std::nullopt},
    {"insert_negative_rows", "1 2; 3 4", InsertRows(1, -1), std::nullopt},
    {"insert_rows_into_empty", "", InsertRows(1, 1), std::nullopt},
    {"insert_columns_at_zero", "1 2", InsertColumns(0, 1), std::nullopt},
    {"insert_columns_beyond_end", "1 2", InsertColumns(4, 1), std::nullopt},
    {"insert_no_columns", "1 2", InsertColumns(2, 0), std::nullopt},
    {"insert_negative_columns", "1 2", InsertColumns(1, -2), std::nullopt},
    {"insert_columns_into_empty", "", InsertColumns(1, 1), std::nullopt},
    {"delete_all_columns", "1 2; 3 4", DeleteColumns(1, 2), std::nullopt},
    {"delete_columns_past_end", "1 2; 3 4", DeleteColumns(2, 2), std::nullopt},
    {"delete_column_zero", "1 2; 3 4", DeleteColumns(0, 1), std::nullopt},
    {"delete_column_beyond_end", "1 2; 3 4", DeleteColumns(3, 1), std::nullopt},
    {"delete_no_columns", "1 2; 3 4", DeleteColumns(1, 0), std::nullopt},
    {"delete_negative_columns", "1 2 3", DeleteColumns(2, -1), std::nullopt},
    {"delete_huge_column_count", "1 2 3", DeleteColumns(2, INT_MAX), std::nullopt},
    {"eliminate_on_zero", "0 1; 1 0", EliminateBelow(1, 1), std::nullopt},
    {"eliminate_row_past_end", "1 2; 3 4", EliminateBelow(3, 1), std::nullopt},
    {"eliminate_column_past_end", "1 2; 3 4", EliminateBelow(1, 3), std::nullopt},
    {"remove_from_non_square", "1 2 3; 4 5 6", RemoveRowAndColumn(1, 1), std::nullopt},
    {"remove_row_past_end", "1 2; 3 4", RemoveRowAndColumn(3, 1), std::nullopt},
    {"remove_column_zero", "1 2; 3 4", RemoveRowAndColumn(1, 0), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(RowOperations, FractionMatrixOperation,
                         ::testing::ValuesIn(kRowOperations), matrix_test::ByName());
INSTANTIATE_TEST_SUITE_P(Structure, FractionMatrixOperation,
                         ::testing::ValuesIn(kStructureOperations), matrix_test::ByName());
INSTANTIATE_TEST_SUITE_P(Refused, FractionMatrixOperation, ::testing::ValuesIn(kRefusals),
                         matrix_test::ByName());

struct DeleteRowsCase {
    friend void PrintTo(const DeleteRowsCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int first;
    int count;
    // The refusal expected: NothingLeft if the range fits but covers every row, NoWay if it does
    // not fit.
    FractionMatrix::DeleteResult result;
};

class FractionMatrixDeleteRowsRefused : public ::testing::TestWithParam<DeleteRowsCase> {};

// The matrix is fixed at two rows, so `first` and `count` in the table are to be read against 2.
TEST_P(FractionMatrixDeleteRowsRefused, ReportsWhyAndChangesNothing) {
    const DeleteRowsCase& c = GetParam();
    FractionMatrix m = M("1 2; 3 4");
    EXPECT_EQ(m.DeleteRows(c.first, c.count), c.result);
    EXPECT_EQ(Text(m), "1 2; 3 4");
}

using Result = FractionMatrix::DeleteResult;
// A valid range has first >= 1, count >= 1 and its last row, first + count - 1, at most 2. For
// "huge_count" that sum is 2 + INT_MAX - 1, which does not fit an int, so the check has to be
// arranged without forming it.
const DeleteRowsCase kDeleteRowsRefusals[] = {
    {"range_past_last_row", 2, 2, Result::NoWay},
    // The range is checked before the "every row" rule.
    {"more_rows_than_there_are", 1, 3, Result::NoWay},
    {"every_row", 1, 2, Result::NothingLeft},
    {"row_zero", 0, 1, Result::NoWay},
    {"start_beyond_end", 3, 1, Result::NoWay},
    {"no_rows", 1, 0, Result::NoWay},
    {"negative_count", 2, -1, Result::NoWay},
    {"huge_count", 2, INT_MAX, Result::NoWay},
    {"huge_start", INT_MAX, 1, Result::NoWay},
};

INSTANTIATE_TEST_SUITE_P(Requests, FractionMatrixDeleteRowsRefused,
                         ::testing::ValuesIn(kDeleteRowsRefusals), matrix_test::ByName());

// The pivot row's factor is 1 / pivot and any other row's is minus its element in the pivot column
// over the pivot. For "2 4; 3 5" at (1, 1) these are 1/2 and -3/2. They apply to the pivot row as
// it was before the division: 5 - 3/2 * 4 = -1, as in "pivot_clears_below".
TEST(FractionMatrixPivotMultipliers, FactorsOfEachRowTakenBeforeThePivot) {
    struct Case {
        std::string name, start;
        int r, c;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"first_element", "2 4; 3 5", 1, 1, {"1/2", "-3/2"}},
        {"row_above_the_pivot", "1 2; 3 4", 2, 2, {"-1/2", "1/4"}},
        {"zero_in_pivot_column", "0 1 2; 3 0 4; 5 6 0", 2, 3, {"-1/2", "1/4", "0"}},
        {"pivot_one", "1 -2; 0 1; 3 5", 2, 2, {"2", "1", "-5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FractionMatrix m = M(c.start);
        std::vector<std::string> texts;
        for (const Fraction& f : m.PivotMultipliers(c.r, c.c))
            texts.push_back(f.ToText());
        // Comparing whole lists also checks that there is one factor per row, in row order, with a
        // "0" kept for a row that needs no change.
        EXPECT_EQ(texts, c.expected);
    }
}

// An empty list is the sign of refusal and cannot be mistaken for an answer, which has a factor
// for each row. (1, 1) lies inside the matrix but holds zero; the other positions lie just outside
// it.
TEST(FractionMatrixPivotMultipliers, NoneForAPivotThatIsRefused) {
    const FractionMatrix m = M("0 1; 1 0");
    for (const auto& [r, c] : {std::pair{1, 1}, {0, 1}, {3, 1}, {1, 0}, {1, 3}}) {
        SCOPED_TRACE("(" + std::to_string(r) + ", " + std::to_string(c) + ")");
        EXPECT_TRUE(m.PivotMultipliers(r, c).empty());
    }
}

// The column comes first and the start row second, the reverse of Pivot's order. The result is a
// row counted from 1, which leaves 0 free to mean that nothing was found.
TEST(FractionMatrixPivotSearch, FirstNonzeroAtOrBelowTheStartRow) {
    const FractionMatrix m = M("0 1; 0 0; 5 0; 7 0");
    EXPECT_EQ(m.FirstNonzeroInColumn(1, 1), 3);
    EXPECT_EQ(m.FirstNonzeroInColumn(1, 3), 3);
    EXPECT_EQ(m.FirstNonzeroInColumn(1, 4), 4);
    // Starting below the last of the four rows is an empty search, not an error.
    EXPECT_EQ(m.FirstNonzeroInColumn(1, 5), 0);
    EXPECT_EQ(m.FirstNonzeroInColumn(2, 1), 1);
    // The only nonzero element of column 2 is in row 1, above the start row, so it must not be
    // reported.
    EXPECT_EQ(m.FirstNonzeroInColumn(2, 2), 0);
    EXPECT_EQ(m.FirstNonzeroInColumn(3, 1), 0); // no such column
    EXPECT_EQ(m.FirstNonzeroInColumn(0, 1), 0);
}

} // namespace
