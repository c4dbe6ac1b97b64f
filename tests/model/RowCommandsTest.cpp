// The commands that take operands from a dialog — Interchange, Multiply Row,
// Add Mult Row, Combine Rows, Pivot and Scalar Mult — called with the values a dialog
// hands over: what each appends, the row labels it writes, what the values
// of a cancelled dialog leave, and how rows and columns the matrix does not
// have are refused.
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;
using doc_test::Mat;
using doc_test::Text;

// -- One call of a command, as the frame makes it after its dialog.

enum class Op { Interchange, MultiplyRow, AddMultRow, CombineRows, Pivot, ScalarMult };

// The operands of one command held as plain data, so that a table row can carry them and Perform
// can make the call later. Which fields count depends on `op`: Pivot reads `first` and `second`,
// Scalar Mult reads `text` alone, and the fields a command has no use for are not read.
struct Call {
    Op op;
    int first = 0; // row a, r or target
    std::string text = "";
    // Pivot puts its column here, not a second row.
    int second = 0;              // row b, source row or column
    std::string sourceText = ""; // Combine Rows' scalar of the source row
};

Call Interchange(int a, int b) {
    return {Op::Interchange, a, "", b};
}
Call MultRow(int r, std::string t) {
    return {Op::MultiplyRow, r, std::move(t), 0};
}
// The arguments follow the label's order, target, scalar, source: AddMult(2, "-2", 1) on 1 2; 3 4
// adds -2 times row 1 to row 2 and gives 1 0, labelled R2-2R1.
Call AddMult(int target, std::string t, int source) {
    return {Op::AddMultRow, target, std::move(t), source};
}
// `a` scales the target and `b` the source: Combine(2, "3", "-2", 1) on 2 4; 3 5 makes row 2 into
// 3*3 - 2*2 = 5 and 3*5 - 2*4 = 7. Both scalars stay text, because the labels show them as typed.
Call Combine(int target, std::string a, std::string b, int source) {
    return {Op::CombineRows, target, std::move(a), source, std::move(b)};
}
Call PivotOn(int r, int c) {
    return {Op::Pivot, r, "", c};
}
Call Scalar(std::string t) {
    return {Op::ScalarMult, 0, std::move(t), 0};
}

// Turns a Call back into the document's method call. There is no default branch, so a new Op needs
// its own case here: without one the call would do nothing, and a table row that expects an
// unchanged document would still pass.
void Perform(CVorlenDoc& doc, const Call& call) {
    switch (call.op) {
    case Op::Interchange:
        doc.OnInterchange(call.first, call.second);
        break;
    case Op::MultiplyRow:
        doc.OnMultiplyRow(call.first, call.text);
        break;
    case Op::AddMultRow:
        doc.OnAddMultRow(call.first, call.text, call.second);
        break;
    case Op::CombineRows:
        // The two scalars stand together, ahead of the source row, so `sourceText` is passed
        // before `second`, against the order of the fields.
        doc.OnCombineRows(call.first, call.text, call.sourceText, call.second);
        break;
    case Op::Pivot:
        doc.OnPivot(call.first, call.second);
        break;
    case Op::ScalarMult:
        doc.OnScalarMult(call.text);
        break;
    }
}

using Shown = std::pair<std::string, unsigned>;

// Reduces the recorded message boxes to pairs of text and flags in the order they were shown.
// Comparing the whole vector therefore checks number, order, wording and icon at once, and an
// empty expectation means that no box may appear.
std::vector<Shown> ShownOf(const doc_test::MessageRecorder& recorder) {
    std::vector<Shown> shown;
    for (const auto& s : recorder.shown)
        shown.emplace_back(s.text, s.type);
    return shown;
}

// Written out here, while the other fixed messages come from CVorlenDoc's constants, so a change
// of this wording in the document makes the pivot cases fail. It has to stay above kPivotCases,
// which copies it: objects at namespace scope are initialised in the order they are defined in the
// file.
const std::string kZeroPivot = "A Zero Cannot Be Used As The Pivot!";
// The flags of a refusal of bad operands. The zero pivot and the empty tape are reported with
// plain MB_OK instead, so the cases tell the two kinds of box apart.
constexpr unsigned kRefusal = MB_OK | MB_ICONEXCLAMATION;

// -- The table of calls

struct Case {
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
    // The tables fill this struct with designated initialisers, which must follow the order of
    // declaration. Moving a field here stops every table that names it out of order from
    // compiling.
    std::string name;
    std::string matrix = ""; // the current matrix; empty: an empty tape
    int type = Normal;       // its type
    std::vector<std::string> matrixLabels = {};
    // A harmless default: multiplying by the text "1" appends nothing, which agrees with the empty
    // default of `appended`.
    Call call = Scalar("1");
    std::string appended = ""; // empty: nothing appended
    // Does not follow `type`: a case whose result keeps a special type has to say so here, and one
    // that leaves this out expects Normal.
    int appendedType = Normal;
    // One entry for each row of the result, with "NULL" for a row the command left alone.
    std::vector<std::string> labels = {}; // empty: appended without labels
    std::vector<Shown> messages = {};
    // Set to true, it shows that a refused command does not clear the flag either; starting from
    // false could show only that the command does not set it.
    bool modifiedBefore = false;
};

// One fixture for all six commands. Each table below is instantiated on it under its own prefix,
// so the same test body judges every case, and a new case needs only a table row.
class RowCommand : public doc_test::DocFixture, public ::testing::WithParamInterface<Case> {};

// One body for both outcomes, chosen by `appended`. When it is empty, the command was a cancel or
// a refusal and must leave no trace but its messages; otherwise exactly one matrix must be added
// and everything before it stay as it was.
TEST_P(RowCommand, AppendsOrLeavesTheDocument) {
    const Case& c = GetParam();
    // With no matrix given, the earlier one is left out too, because it would otherwise become the
    // current matrix and the tape would not be empty.
    if (!c.matrix.empty()) {
        // An earlier, labelled matrix of another shape of data, there only to reveal a command
        // that touches more than the end of the tape.
        Push("7 7; 7 7", Split, {"R2", "NULL"});
        Push(c.matrix, c.type, c.matrixLabels);
    }
    // Gives the comparison of contents a filled memory to watch. It has to be stored before
    // `before` is taken.
    doc.m_memories[2] = doc_test::Stored("42");
    // Set after the pushes and the stored memory, so that the flag the command starts from is the
    // one the case asks for, whatever the setup did to it.
    doc.SetModifiedFlag(c.modifiedBefore);
    const std::string before = Contents(doc);
    const std::size_t count = doc.m_matrices.size();
    int updates = 0;
    // Added after the setup, so that `updates` counts only the notifications of the command
    // itself.
    doc.AddUpdateListener([&] { ++updates; });

    Perform(doc, c.call);

    // Checked ahead of the branch, so it holds for successful commands as well: a result that
    // arrives together with an unexpected message box fails.
    EXPECT_EQ(ShownOf(messages), c.messages);
    if (c.appended.empty()) {
        // Cancel values and refused operands meet the same conditions here; only the expected
        // messages tell them apart. A listener call counts as a trace too, even if the contents
        // are unchanged.
        EXPECT_EQ(Contents(doc), before);
        EXPECT_EQ(doc.IsModified(), c.modifiedBefore);
        EXPECT_EQ(updates, 0);
        return;
    }
    // Fatal on purpose: back() and pop_back() below need the appended matrix, and without it they
    // would work on an earlier one or on an empty vector.
    ASSERT_EQ(doc.m_matrices.size(), count + 1);
    const ElemMatrix& result = doc.m_matrices.back();
    EXPECT_EQ(Text(result), c.appended);
    EXPECT_EQ(result.type, c.appendedType);
    if (c.labels.empty()) {
        // The flag and the vector must agree: an unlabelled result has flag 0 and no entries,
        // rather than a list of "NULL".
        EXPECT_EQ(result.labelsFlag, 0);
        EXPECT_TRUE(result.labels.empty());
    } else {
        EXPECT_EQ(result.labelsFlag, 1);
        EXPECT_EQ(result.labels, c.labels);
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(updates, 1);
    // With the result taken off again, the contents can be compared whole with the snapshot.
    // `result` refers to the removed element and must not be used after this.
    doc.m_matrices.pop_back();
    EXPECT_EQ(Contents(doc), before) << "the earlier matrices or the memories changed";
}

// A label names the row whose values now stand there. Interchange(3, 1) on 1; 2; 3 gives 3; 2; 1:
// row 1 is labelled R3, row 3 is labelled R1, and row 2, which did not move, gets "NULL".
const Case kInterchangeCases[] = {
    {.name = "same_row_twice", .matrix = "1 2; 3 4; 5 6", .call = Interchange(2, 2)},
    {.name = "cancel_values", .matrix = "1 2; 3 4; 5 6", .call = Interchange(1, 1)},
    // The same row twice asks for nothing, even one the matrix lacks.
    {.name = "same_missing_row_twice", .matrix = "1 2; 3 4; 5 6", .call = Interchange(5, 5)},
    {.name = "rows_1_2_of_augmented",
     .matrix = "1 2 3; 4 5 6; 7 8 9",
     .type = Augmented,
     .call = Interchange(1, 2),
     .appended = "4 5 6; 1 2 3; 7 8 9",
     .appendedType = Augmented,
     .labels = {"R2", "R1", "NULL"}},
    {.name = "rows_3_1",
     .matrix = "1; 2; 3",
     .call = Interchange(3, 1),
     .appended = "3; 2; 1",
     .labels = {"R3", "NULL", "R1"}},
    {.name = "earlier_labels_not_carried",
     .matrix = "1 0; 0 1; 2 2",
     .type = Tableau,
     .matrixLabels = {"NULL", "R2+R1", "3R3"},
     .call = Interchange(1, 2),
     .appended = "0 1; 1 0; 2 2",
     .appendedType = Tableau,
     .labels = {"R2", "R1", "NULL"}},
    {.name = "two_digit_rows",
     .matrix = "1; 2; 3; 4; 5; 6; 7; 8; 9; 10; 11",
     .call = Interchange(11, 2),
     .appended = "1; 11; 3; 4; 5; 6; 7; 8; 9; 10; 2",
     .labels = {"NULL", "R11", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                "R2"}},
};

// The first argument becomes the front of the test names and must differ between the
// instantiations of RowCommand; it also lets a filter pick the cases of one command.
INSTANTIATE_TEST_SUITE_P(Interchange, RowCommand, ::testing::ValuesIn(kInterchangeCases), ByName());

// A row of zeros is no row operation: 0, however it is written, is refused.
Case ZeroRefused(std::string name, int row, std::string scalar) {
    // `row` must be 1 or 2, a row this matrix has. A missing row is reported before the zero
    // scalar is, as multiply_row_0 below shows, and the expected message would then be another
    // one.
    return {.name = std::move(name),
            .matrix = "2 4; 6 8",
            .call = MultRow(row, std::move(scalar)),
            .messages = {{CVorlenDoc::kZeroRowScalarText, kRefusal}}};
}

// Whether anything happens depends on the text, not the value: "1" and the empty text are the
// cancel values, while "1/1" is carried out and labelled although the entries stay the same. The
// cancel test precedes the range check, so "1" on missing row 5 shows no message. Values are
// reduced but labels are not: 2/4 times 2 4 gives 1 2 under the label 2/4R1.
const Case kMultiplyRowCases[] = {
    {.name = "one_does_nothing", .matrix = "2 4; 6 8", .call = MultRow(1, "1")},
    {.name = "empty_text_reads_as_one", .matrix = "2 4; 6 8", .call = MultRow(1, "")},
    {.name = "one_on_missing_row_does_nothing", .matrix = "2 4; 6 8", .call = MultRow(5, "1")},
    {.name = "two_fourths_label_as_typed",
     .matrix = "2 4; 6 8",
     .call = MultRow(1, "2/4"),
     .appended = "1 2; 6 8",
     .labels = {"2/4R1", "NULL"}},
    ZeroRefused("zero_refused", 1, "0"),
    ZeroRefused("zero_over_five_refused", 2, "0/5"),
    ZeroRefused("minus_zero_refused", 1, "-0"),
    ZeroRefused("zero_point_zero_refused", 1, "0.0"),
    {.name = "one_over_one_is_carried_out",
     .matrix = "2 4; 6 8",
     .call = MultRow(2, "1/1"),
     .appended = "2 4; 6 8",
     .labels = {"NULL", "1/1R2"}},
    {.name = "minus_one_keeps_type",
     .matrix = "1 2; 3 4; 5 -6",
     .type = Augmented,
     .call = MultRow(3, "-1"),
     .appended = "1 2; 3 4; -5 6",
     .appendedType = Augmented,
     .labels = {"NULL", "NULL", "-1R3"}},
    {.name = "three_halves",
     .matrix = "2 4; 6 8",
     .matrixLabels = {"R2", "R1"},
     .call = MultRow(2, "3/2"),
     .appended = "2 4; 9 12",
     .labels = {"NULL", "3/2R2"}},
    // Text beyond the number form: the value is what ParseFraction reads
    // (153/100), the label the text as typed.
    {.name = "text_beyond_number_form",
     .matrix = "100 200; 1 1",
     .call = MultRow(1, "1.53/4"),
     .appended = "153 306; 1 1",
     .labels = {"1.53/4R1", "NULL"}},
    {.name = "decimal_text",
     .matrix = "4 1",
     .call = MultRow(1, ".5"),
     .appended = "2 1/2",
     .labels = {".5R1"}},
};

INSTANTIATE_TEST_SUITE_P(MultiplyRow, RowCommand, ::testing::ValuesIn(kMultiplyRowCases), ByName());

// The label is the target, a plus unless the text has a minus sign, the text as typed, and the
// source. With "2/6" from row 2, row 1 of 1 2; 3 4 becomes 1 + 1 = 2 and 2 + 4/3 = 10/3, labelled
// R1+2/6R2. For "1-2" the value read is 1, so row 2 becomes 4 6, while the label joins the raw
// text into R21-2R1. The text "0" does nothing even when both rows are missing.
const Case kAddMultRowCases[] = {
    {.name = "zero_does_nothing", .matrix = "1 2; 3 4", .call = AddMult(2, "0", 1)},
    {.name = "empty_text_reads_as_zero", .matrix = "1 2; 3 4", .call = AddMult(2, "", 1)},
    {.name = "zero_on_missing_rows_does_nothing", .matrix = "1 2; 3 4", .call = AddMult(9, "0", 0)},
    {.name = "minus_two",
     .matrix = "1 2; 3 4",
     .call = AddMult(2, "-2", 1),
     .appended = "1 2; 1 0",
     .labels = {"NULL", "R2-2R1"}},
    {.name = "five",
     .matrix = "1 2; 3 4",
     .call = AddMult(2, "5", 1),
     .appended = "1 2; 8 14",
     .labels = {"NULL", "R2+5R1"}},
    {.name = "minus_half_from_lower_row_keeps_type",
     .matrix = "2 4; 0 1; 1 1",
     .type = Split,
     .call = AddMult(3, "-1/2", 1),
     .appended = "2 4; 0 1; 0 -1",
     .appendedType = Split,
     .labels = {"NULL", "NULL", "R3-1/2R1"}},
    {.name = "source_below_target",
     .matrix = "1 2; 3 4",
     .call = AddMult(1, "2/6", 2),
     .appended = "2 10/3; 3 4",
     .labels = {"R1+2/6R2", "NULL"}},
    {.name = "target_is_source",
     .matrix = "1 2; 3 4",
     .call = AddMult(1, "2", 1),
     .appended = "3 6; 3 4",
     .labels = {"R1+2R1", "NULL"}},
    // Only the text "0" means Cancel; another spelling of zero is carried out.
    {.name = "zero_spelled_00",
     .matrix = "1 2; 3 4",
     .call = AddMult(2, "00", 1),
     .appended = "1 2; 3 4",
     .labels = {"NULL", "R2+00R1"}},
    // A minus sign anywhere in the text leaves out the plus.
    {.name = "minus_inside_text",
     .matrix = "1 2; 3 4",
     .call = AddMult(2, "1-2", 1),
     .appended = "1 2; 4 6",
     .labels = {"NULL", "R21-2R1"}},
    {.name = "text_beyond_number_form",
     .matrix = "100 200; 1 1",
     .call = AddMult(2, "1.53/4", 1),
     .appended = "100 200; 154 307",
     .labels = {"NULL", "R2+1.53/4R1"}},
};

INSTANTIATE_TEST_SUITE_P(AddMultRow, RowCommand, ::testing::ValuesIn(kAddMultRowCases), ByName());

// Multipliers in the labels refer to the pivot row as it was before scaling. For 2 4; 3 5 pivoted
// at (1, 1), row 1 is halved to 1 2, and row 2 loses 3/2 times the old 2 4, which leaves 0 -1 and
// the label R2-3/2R1. Row 0 stands for a cancelled dialog and is accepted silently whatever the
// column, so it comes before the column check.
const Case kPivotCases[] = {
    {.name = "zero_element",
     .matrix = "0 1; 1 0",
     .call = PivotOn(1, 1),
     .messages = {{kZeroPivot, MB_OK}}},
    {.name = "zero_element_keeps_modified_flag",
     .matrix = "0 1; 1 0",
     .call = PivotOn(2, 2),
     .messages = {{kZeroPivot, MB_OK}},
     .modifiedBefore = true},
    {.name = "row_zero_is_cancel", .matrix = "2 4; 3 5", .call = PivotOn(0, 1)},
    {.name = "row_zero_with_missing_column", .matrix = "2 4; 3 5", .call = PivotOn(0, 9)},
    {.name = "example_2x2",
     .matrix = "2 4; 3 5",
     .call = PivotOn(1, 1),
     .appended = "1 2; 0 -1",
     .labels = {"1/2R1", "R2-3/2R1"}},
    // A pivot of 1 scales nothing, and a row with 0 in the column is left.
    {.name = "element_equal_to_one",
     .matrix = "1 2; 3 4; 0 5",
     .call = PivotOn(1, 1),
     .appended = "1 2; 0 -2; 0 5",
     .labels = {"NULL", "R2-3R1", "NULL"}},
    {.name = "column_already_clear",
     .matrix = "1 0; 0 1",
     .call = PivotOn(2, 2),
     .appended = "1 0; 0 1",
     .labels = {"NULL", "NULL"}},
    {.name = "positive_multiplier_gets_plus",
     .matrix = "2 1; -4 3",
     .call = PivotOn(1, 1),
     .appended = "1 1/2; 0 5",
     .labels = {"1/2R1", "R2+2R1"}},
    {.name = "negative_pivot",
     .matrix = "-2 4; 6 1",
     .call = PivotOn(1, 1),
     .appended = "1 -2; 0 13",
     .labels = {"-1/2R1", "R2+3R1"}},
    {.name = "last_row_last_column_keeps_type",
     .matrix = "1 2 3; 4 5 6",
     .type = Augmented,
     .matrixLabels = {"R2", "R1"},
     .call = PivotOn(2, 3),
     .appended = "-1 -1/2 0; 2/3 5/6 1",
     .appendedType = Augmented,
     .labels = {"R1-1/2R2", "1/6R2"}},
    // The labels are in lowest terms, whatever the entries were.
    {.name = "multipliers_reduced",
     .matrix = "4 1; 6 0; -2 1",
     .call = PivotOn(1, 1),
     .appended = "1 1/4; 0 -3/2; 0 3/2",
     .labels = {"1/4R1", "R2-3/2R1", "R3+1/2R1"}},
};

// The target's scalar leads its row in the label, except that the text "1" is dropped and the
// label reads like that of Add Mult Row: R1-3/2R2. Nothing happens only when both scalars have
// their cancel values, "1" and "0"; "-1" with "0" still scales the target. A target equal to the
// source is refused here, whereas Add Mult Row carries it out.
const Case kCombineRowsCases[] = {
    {.name = "three_r2_minus_two_r1",
     .matrix = "2 4; 3 5",
     .call = Combine(2, "3", "-2", 1),
     .appended = "2 4; 5 7",
     .labels = {"NULL", "3R2-2R1"}},
    {.name = "scalars_as_typed_values_as_read",
     .matrix = "2 4; 3 5; 1 1",
     .type = Augmented,
     .call = Combine(1, "2/4", "0.5", 3),
     .appended = "3/2 5/2; 3 5; 1 1",
     .appendedType = Augmented,
     .labels = {"2/4R1+0.5R3", "NULL", "NULL"}},
    {.name = "target_scalar_one_is_an_added_multiple",
     .matrix = "1 0; 0 1",
     .type = Tableau,
     .call = Combine(1, "1", "-3/2", 2),
     .appended = "1 -3/2; 0 1",
     .appendedType = Tableau,
     .labels = {"R1-3/2R2", "NULL"}},
    {.name = "source_scalar_zero_scales_the_target",
     .matrix = "1 2; 3 4",
     .call = Combine(2, "-1", "0", 1),
     .appended = "1 2; -3 -4",
     .labels = {"NULL", "-1R2+0R1"}},
    {.name = "cancel_values_do_nothing", .matrix = "1 2; 3 4", .call = Combine(2, "1", "0", 1)},
    {.name = "empty_texts_do_nothing", .matrix = "1 2; 3 4", .call = Combine(2, "", "", 1)},
    {.name = "target_scalar_zero_refused",
     .matrix = "1 2; 3 4",
     .call = Combine(2, "0", "5", 1),
     .messages = {{CVorlenDoc::kZeroTargetScalarText, kRefusal}}},
    {.name = "target_scalar_zero_over_three_refused",
     .matrix = "1 2; 3 4",
     .call = Combine(2, "0/3", "1", 1),
     .messages = {{CVorlenDoc::kZeroTargetScalarText, kRefusal}}},
    {.name = "same_row_refused",
     .matrix = "1 2; 3 4",
     .call = Combine(2, "3", "1", 2),
     .messages = {{CVorlenDoc::kSameRowsText, kRefusal}}},
    {.name = "target_row_beyond",
     .matrix = "1 2; 3 4",
     .call = Combine(3, "2", "1", 1),
     .messages = {{"There is no row 3 in this matrix: its rows are 1 to 2.", kRefusal}}},
    {.name = "source_row_zero",
     .matrix = "1 2; 3 4",
     .call = Combine(1, "2", "1", 0),
     .messages = {{"There is no row 0 in this matrix: its rows are 1 to 2.", kRefusal}}},
    {.name = "empty_tape",
     .call = Combine(2, "3", "1", 1),
     .messages = {{CVorlenDoc::kNoMatrixText, MB_OK}}},
};

INSTANTIATE_TEST_SUITE_P(CombineRows, RowCommand, ::testing::ValuesIn(kCombineRowsCases), ByName());

INSTANTIATE_TEST_SUITE_P(Pivot, RowCommand, ::testing::ValuesIn(kPivotCases), ByName());

// The result is a plain matrix: an Augmented operand gives a Normal result, and no row gets a
// label, so the cases leave `appendedType` and `labels` at their defaults. Zero is allowed, unlike
// in Multiply Row. As there, only the text "1" or an empty one does nothing, and "2/2" appends an
// equal matrix.
const Case kScalarMultCases[] = {
    {.name = "one_does_nothing", .matrix = "2 4", .call = Scalar("1")},
    {.name = "empty_text_reads_as_one", .matrix = "2 4", .call = Scalar("")},
    {.name = "zero", .matrix = "2 4; -1 3", .call = Scalar("0"), .appended = "0 0; 0 0"},
    {.name = "minus_half", .matrix = "2 4", .call = Scalar("-1/2"), .appended = "-1 -2"},
    {.name = "two_halves_is_carried_out",
     .matrix = "2 4",
     .call = Scalar("2/2"),
     .appended = "2 4"},
    {.name = "augmented_gives_normal_without_labels",
     .matrix = "1 2; 3 4",
     .type = Augmented,
     .matrixLabels = {"R2", "2R1"},
     .call = Scalar("3"),
     .appended = "3 6; 9 12"},
    {.name = "text_beyond_number_form",
     .matrix = "100 -1",
     .call = Scalar("1.53/4"),
     .appended = "153 -153/100"},
};

INSTANTIATE_TEST_SUITE_P(ScalarMult, RowCommand, ::testing::ValuesIn(kScalarMultCases), ByName());

// Rows and columns the matrix does not have are refused by name and range;
// nothing outside the matrix is read or written.
const Case kOutOfRangeCases[] = {
    {.name = "interchange_row_5_of_3",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = Interchange(1, 5),
     .messages = {{"There is no row 5 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "interchange_row_0",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = Interchange(0, 2),
     .messages = {{"There is no row 0 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "interchange_negative_row",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = Interchange(2, -1),
     .messages = {{"There is no row -1 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "interchange_both_missing_names_first",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = Interchange(4, 5),
     .messages = {{"There is no row 4 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "multiply_row_5_of_3",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = MultRow(5, "2"),
     .messages = {{"There is no row 5 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "multiply_row_0",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = MultRow(0, "0"),
     .messages = {{"There is no row 0 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "multiply_negative_row",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = MultRow(-3, "-1"),
     .messages = {{"There is no row -3 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "multiply_row_2_of_1",
     .matrix = "5",
     .call = MultRow(2, "3"),
     .messages = {{"There is no row 2 in this matrix: its only row is 1.", kRefusal}}},
    {.name = "add_mult_target_missing",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = AddMult(4, "2", 1),
     .messages = {{"There is no row 4 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "add_mult_source_0",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = AddMult(1, "2", 0),
     .messages = {{"There is no row 0 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "add_mult_negative_source",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = AddMult(3, "-1", -2),
     .messages = {{"There is no row -2 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "pivot_row_past_last",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(4, 1),
     .messages = {{"There is no row 4 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "pivot_negative_row",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(-1, 1),
     .messages = {{"There is no row -1 in this matrix: its rows are 1 to 3.", kRefusal}}},
    {.name = "pivot_column_7_of_4",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(1, 7),
     .messages = {{"There is no column 7 in this matrix: its columns are 1 to 4.", kRefusal}}},
    {.name = "pivot_column_5_of_4",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(3, 5),
     .messages = {{"There is no column 5 in this matrix: its columns are 1 to 4.", kRefusal}}},
    {.name = "pivot_column_0",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(2, 0),
     .messages = {{"There is no column 0 in this matrix: its columns are 1 to 4.", kRefusal}}},
    {.name = "pivot_negative_column",
     .matrix = "1 2 3 4; 5 6 7 8; 9 10 11 12",
     .call = PivotOn(2, -4),
     .messages = {{"There is no column -4 in this matrix: its columns are 1 to 4.", kRefusal}}},
    // The element just past the last column of row 1 would be e(2, 1) = 0;
    // the column is refused before any element is read.
    {.name = "pivot_column_past_last_not_read_as_next_row",
     .matrix = "1 2; 0 1",
     .call = PivotOn(1, 3),
     .messages = {{"There is no column 3 in this matrix: its columns are 1 to 2.", kRefusal}}},
    {.name = "pivot_column_2_of_1",
     .matrix = "5; 6",
     .call = PivotOn(1, 2),
     .messages = {{"There is no column 2 in this matrix: its only column is 1.", kRefusal}}},
};

// These cases also fix which fault is named when there are several: Interchange(4, 5) on three
// rows reports row 4, and MultRow(0, "0") reports the row rather than the zero scalar. A matrix
// with a single row or column has its own wording, "its only row is 1".
INSTANTIATE_TEST_SUITE_P(OutOfRange, RowCommand, ::testing::ValuesIn(kOutOfRangeCases), ByName());

// With an empty tape there is nothing to work on, as for every operation.
const std::vector<Shown> kNoMatrix = {{CVorlenDoc::kNoMatrixText, MB_OK}};

// No case sets `matrix`, so the test pushes nothing. The operands are ones that ask for work, not
// cancel values, so that it is the empty tape that calls forth the message.
const Case kEmptyTapeCases[] = {
    {.name = "interchange", .call = Interchange(1, 2), .messages = kNoMatrix},
    {.name = "multiply_row", .call = MultRow(1, "2"), .messages = kNoMatrix},
    {.name = "add_mult_row", .call = AddMult(2, "3", 1), .messages = kNoMatrix},
    {.name = "pivot", .call = PivotOn(1, 1), .messages = kNoMatrix},
    {.name = "scalar_mult", .call = Scalar("2"), .messages = kNoMatrix},
};

INSTANTIATE_TEST_SUITE_P(EmptyTape, RowCommand, ::testing::ValuesIn(kEmptyTapeCases), ByName());

// -- A labelled result loses its labels when it is transposed, stored or
//    recalled.

struct FollowUpCase {
    friend void PrintTo(const FollowUpCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Command ids, sent to the document one after another in this order.
    std::vector<int> commands;
    std::string last; // the current matrix afterwards
    // Also the index into m_memories: 2 goes with ID_STORE_B, and 3 with ID_MEM_C.
    int memory = 0;   // the memory stored into, 0 for none
};

class LabelledResult : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<FollowUpCase> {};

// The tape holds the pushed matrix at index 0 and the labelled pivot result at index 1; what the
// commands append comes after these, which is why the last check can look at index 1.
TEST_P(LabelledResult, LosesItsLabels) {
    const FollowUpCase& c = GetParam();
    Push("2 4; 3 5", Augmented);
    doc.OnPivot(1, 1);
    // Fatal, because without labels on the starting matrix the checks for their absence further
    // down would prove nothing.
    ASSERT_EQ(doc.m_matrices.back().labels, (std::vector<std::string>{"1/2R1", "R2-3/2R1"}));

    for (int id : c.commands)
        EXPECT_TRUE(doc.OnCommand(id)) << id;

    EXPECT_TRUE(messages.shown.empty());
    const ElemMatrix& last = doc.m_matrices.back();
    EXPECT_EQ(Text(last), c.last);
    EXPECT_EQ(last.type, Augmented);
    // For the stored cases `last` has the same text and type as the labelled matrix, so it is the
    // missing labels that show that the recalled copy, not the pivot result, stands at the end of
    // the tape.
    EXPECT_EQ(last.labelsFlag, 0);
    EXPECT_TRUE(last.labels.empty());
    if (c.memory != 0) {
        const auto& stored = doc.m_memories[static_cast<std::size_t>(c.memory)];
        // Must hold before `stored` is dereferenced, since an unfilled memory is an empty
        // optional.
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->labelsFlag, 0);
        EXPECT_TRUE(stored->labels.empty());
    }
    // The labelled matrix itself keeps its labels.
    EXPECT_EQ(doc.m_matrices[1].labels, (std::vector<std::string>{"1/2R1", "R2-3/2R1"}));
}

// In the last case ID_MEM_C comes twice and means what the key before it says: after ID_MEM_STO it
// stores into memory 3, after ID_MEM_RCL it recalls from there. The order of the ids is therefore
// part of the case.
const FollowUpCase kFollowUpCases[] = {
    {"transposed", {ID_TRANSPOSE}, "1 0; 2 -1"},
    {"stored_and_recalled", {ID_STORE_B, ID_RECALL_B}, "1 2; 0 -1", 2},
    {"stored_and_recalled_by_keys", {ID_MEM_STO, ID_MEM_C, ID_MEM_RCL, ID_MEM_C}, "1 2; 0 -1", 3},
};

INSTANTIATE_TEST_SUITE_P(RowCommands, LabelledResult, ::testing::ValuesIn(kFollowUpCases),
                         ByName());

// -- The commands that need operands are not the document's to claim: the
//    frame routes them to their dialogs, which call the commands above.

struct IdCase {
    friend void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int id;
};

class OperandCommandId : public doc_test::DocFixture,
                         public ::testing::WithParamInterface<IdCase> {};

// A false return is how the document leaves an id to others; the ids in LabelledResult return
// true. The matrix is pushed so that a command wrongly carried out would have something to change.
TEST_P(OperandCommandId, IsNotClaimed) {
    Push("2 4; 3 5");
    const std::string before = Contents(doc);
    EXPECT_FALSE(doc.OnCommand(GetParam().id));
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.shown.empty());
}

const IdCase kOperandIds[] = {
    {"interchange", ID_INTERCHANGE},   {"multiply_row", ID_MULTIPLY_ROW},
    {"add_mult_row", ID_ADD_MULT_ROW}, {"pivot", ID_PIVOT},
    {"scalar_mult", ID_SCALAR_MULT},
};

INSTANTIATE_TEST_SUITE_P(RowCommands, OperandCommandId, ::testing::ValuesIn(kOperandIds), ByName());

// -- A hand reduction with Interchange and Pivot ends where RREF does: for
//    each column, the first nonzero entry at or below the next pivot row is
//    brought up to that row and pivoted on.

struct ReductionCase {
    friend void PrintTo(const ReductionCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    int type = Normal;
};

class HandReduction : public doc_test::DocFixture,
                      public ::testing::WithParamInterface<ReductionCase> {
protected:
    // Returns a copy of the values. The loop below keeps such a copy while commands append to
    // m_matrices, and growth of that vector could invalidate a reference into it.
    FractionMatrix Current() { return ValuesOf(doc.m_matrices.back()); }
};

// The document's own RREF serves as the expected result. A matrix has just one reduced row echelon
// form, so the two ways must agree in every entry even if they take different steps.
TEST_P(HandReduction, EndsAtTheRref) {
    const ReductionCase& c = GetParam();
    Push(c.matrix, c.type);
    doc.OnRref();
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const std::string rref = Text(doc.m_matrices.back());

    // Pushed a second time because the commands work on the last matrix, which at this point is
    // the finished RREF.
    Push(c.matrix, c.type);
    // Used for its size alone, which the row operations do not change.
    const FractionMatrix start = Current();
    int pivotRow = 1;
    for (int col = 1; col <= start.Cols() && pivotRow <= start.Rows(); ++col) {
        const FractionMatrix m = Current();
        // Rows count from 1, so 0 can stand for "no nonzero entry found"; it also keeps the search
        // going until the first hit.
        int found = 0;
        for (int i = pivotRow; i <= m.Rows() && found == 0; ++i)
            if (!m.At(i, col).IsZero())
                found = i;
        // Moves on to the next column but keeps `pivotRow`. In 1 2 1; 2 4 0; 3 6 1 the first pivot
        // leaves 0 0 -2 in rows 2 and 3, so column 2 offers nothing and column 3 takes its pivot
        // in row 2.
        if (found == 0)
            continue;
        if (found != pivotRow) {
            doc.OnInterchange(pivotRow, found);
            // `m` was read before the interchange, so this compares the entry's new place with its
            // old one. It is fatal because the pivot below relies on a nonzero entry there.
            ASSERT_EQ(Current().At(pivotRow, col), m.At(found, col)) << "column " << col;
        }
        // The search guarantees a nonzero element, so the zero pivot message cannot be due here;
        // the check that no messages were shown depends on this. Columns cleared earlier stay
        // clear, because the pivot row already has zeros in them.
        doc.OnPivot(pivotRow, col);
        ++pivotRow;
    }

    EXPECT_TRUE(messages.shown.empty());
    // If no column had a pivot, as in zero_matrix, nothing was appended and the matrix compared is
    // the one just pushed, which is already its own RREF.
    EXPECT_EQ(Text(doc.m_matrices.back()), rref);
    EXPECT_EQ(doc.m_matrices.back().type, c.type);
}

// In interchange_past_zero_rows the first nonzero entry of column 1 is in row 3, so rows 1 and 3
// change places. In first_column_zero the first pivot is in column 2, and the loop ends with
// column 3 because both rows are used up.
const ReductionCase kReductionCases[] = {
    {"square_2x2", "2 4; 3 5"},
    {"needs_interchange", "0 2; 1 3", Augmented},
    {"dependent_rows", "1 2 3; 2 4 6"},
    {"zero_matrix", "0 0; 0 0"},
    {"first_column_zero", "0 0 3 1; 0 2 0 4"},
    {"column_without_pivot", "1 2 1; 2 4 0; 3 6 1", Split},
    {"interchange_past_zero_rows", "0 1 2; 0 2 5; 1 1 1"},
    {"tall_with_fractions", "1/2 -1/3 2; 3/4 1 0; 0 0 5; 1 1 1"},
    {"singular_3x3", "1 2 3; 4 5 6; 7 8 9", Tableau},
    {"augmented_system", "2 1 -1 8; -3 -1 2 -11; -2 1 2 -3", Augmented},
    {"one_row", "-3/7 2 1/9"},
    {"one_by_one", "5"},
};

INSTANTIATE_TEST_SUITE_P(RowCommands, HandReduction, ::testing::ValuesIn(kReductionCases),
                         ByName());

} // namespace
