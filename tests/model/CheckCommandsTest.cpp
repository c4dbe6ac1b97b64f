// Checking work done by hand on the tape: Duplicate Matrix, and Check Step's
// message, the labels a correct step gets, the marks a wrong one leaves and
// how long they last.
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;

// One word per row, with "-" for a row without a label, so the expected texts show positions too.
// A matrix that has no labels at all gives the empty string, which is different from "- -".
std::string Labels(const ElemMatrix& m) {
    std::string text;
    for (const std::string& l : m.labels)
        text += (text.empty() ? "" : " ") + (l == kNoLabel ? std::string("-") : l);
    return text;
}

struct CheckCase {
    const char* name;
    const char* previous;
    const char* next;
    const char* message;
    const char* labels; // of the newest matrix afterwards
    // Rows and columns are counted from 1, so 0 can stand for no slip.
    int slipRow;
    int slipColumn;
    // Rows that are no combinations of the previous ones, counted from 1. Empty when the verdict
    // blames no whole row.
    std::vector<int> markedRows;
};

class CheckStepOnTheTape : public doc_test::DocFixture,
                           public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckStepOnTheTape, SaysHowTheStepFollows) {
    const CheckCase& c = GetParam();
    Push(c.previous);
    Push(c.next);
    doc.OnCommand(ID_CHECK_STEP);
    // Compares the whole list, so a second message would fail the test as well.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Labels(doc.m_matrices.back()), c.labels);
    const CheckMarks* marks = doc.CurrentMarks();
    // Marks are expected when there is a wrong entry or a wrong row to point at. Verdicts such as
    // a correct step or another size leave none.
    const bool marked = c.slipRow != 0 || !c.markedRows.empty();
    // Has to be an assertion, because the block below dereferences the pointer.
    ASSERT_EQ(marks != nullptr, marked);
    if (marked) {
        // Matrices are counted from 1 too: the newest of the two is 2.
        EXPECT_EQ(marks->matrix, 2);
        EXPECT_EQ(marks->slipRow, c.slipRow);
        EXPECT_EQ(marks->slipColumn, c.slipColumn);
        EXPECT_EQ(marks->rows, c.markedRows);
    }
    EXPECT_EQ(doc.m_matrices.size(), 2u) << "a check appends nothing";
}

// Replacement is R2-3R1: 3-3, 4-6, 5-9 gives 0 -2 -4; Slip has -3 in the last place and is told
// the -4. Step changes two rows with the same row 1 and counts as one step. TwoOperations takes
// R2-3R1 but R3-R2, so its changes use different rows. In WrongRows the previous rows end in 0, so
// no combination of them can end in 1.
const CheckCase kChecks[] = {
    {"Replacement", "1 2 3; 3 4 5", "1 2 3; 0 -2 -4", "Correct: R2-3R1", "- R2-3R1", 0, 0, {}},
    {"Interchange", "1 2; 3 4; 5 6", "5 6; 3 4; 1 2", "Correct: R1 ↔ R3", "R3 - R1", 0, 0, {}},
    {"Scaling", "2 4 6; 1 1 1", "1 2 3; 1 1 1", "Correct: 1/2R1", "1/2R1 -", 0, 0, {}},
    {"Combined", "2 3 1; 3 5 2", "2 3 1; 0 1 1", "Correct: 2R2-3R1", "- 2R2-3R1", 0, 0, {}},
    {"Slip",
     "1 2 3; 3 4 5",
     "1 2 3; 0 -2 -3",
     "Almost: entry (2, 3) should be -4 for R2-3R1",
     "",
     2,
     3,
     {}},
    {"ReducedForm",
     "2 4; 1 3",
     "1 0; 0 1",
     "Correct: the reduced row echelon form of the previous matrix",
     "",
     0,
     0,
     {}},
    {"Step",
     "1 -1 2 3; -3 1 5 8; 2 4 -2 2",
     "1 -1 2 3; 0 -2 11 17; 0 6 -6 -4",
     "Correct: R2+3R1, R3-2R1",
     "- R2+3R1 R3-2R1",
     0,
     0,
     {}},
    {"StepOfCombinedOperations",
     "2 3 1; 3 5 2; 5 1 4",
     "2 3 1; 0 1 1; 0 -13 3",
     "Correct: 2R2-3R1, 2R3-5R1",
     "- 2R2-3R1 2R3-5R1",
     0,
     0,
     {}},
    {"SlipInAStep",
     "1 -1 2 3; -3 1 5 8; 2 4 -2 2",
     "1 -1 2 3; 0 -2 11 17; 0 6 -6 -5",
     "Almost: entry (3, 4) should be -4 for R3-2R1",
     "",
     3,
     4,
     {}},
    {"SlipInACombinedOperation",
     "2 3 1 4; 3 5 2 1",
     "2 3 1 4; 0 1 1 -9",
     "Almost: entry (2, 4) should be -10 for 2R2-3R1",
     "",
     2,
     4,
     {}},
    {"TwoOperations",
     "1 2 3; 3 4 5; 1 1 2",
     "1 2 3; 0 -2 -4; -2 -3 -3",
     "Correct, but more than one row operation",
     "",
     0,
     0,
     {}},
    {"WrongRows",
     "1 0 0; 0 1 0; 0 0 0",
     "1 0 0; 0 1 1; 0 0 1",
     "Not row-equivalent to the previous matrix\n\nRows 2 and 3 are not combinations of the "
     "previous rows.",
     "",
     0,
     0,
     {2, 3}},
    {"Transpose",
     "1 2 3; 4 5 6",
     "1 4; 2 5; 3 6",
     "Correct: the transpose of the previous matrix",
     "",
     0,
     0,
     {}},
    {"OtherSize",
     "1 2 3; 4 5 6",
     "1 2; 3 4",
     "The newest matrix has another size than the previous one and is not its transpose, so it "
     "is no step from it.",
     "",
     0,
     0,
     {}},
    {"Unchanged",
     "1 2; 3 4",
     "1 2; 3 4",
     "The newest matrix is the same as the previous one.",
     "",
     0,
     0,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, CheckStepOnTheTape, ::testing::ValuesIn(kChecks), ByName());

// A check, the newest matrix retyped, and a second check: the labels the
// first check wrote go unless the second verdict writes its own.
struct RecheckCase {
    // Case name, also used as the name of the GoogleTest case, so it must be unique and without
    // spaces.
    const char* name;
    const char* previous;
    const char* checked; // labelled by the first check
    const char* retyped;
    const char* message; // of the second check
    const char* labels;  // afterwards
};

class RecheckOnTheTape : public doc_test::DocFixture,
                         public ::testing::WithParamInterface<RecheckCase> {
protected:
    // The newest matrix's values become `values`; its labels stay.
    void Retype(const char* values) {
        // Only the elements are taken over. Rows and columns stay as they were, so the new values
        // must have the same shape as the old ones.
        const ElemMatrix retyped = doc_test::Stored(values);
        doc.m_matrices.back().elems = retyped.elems;
    }
};

TEST_P(RecheckOnTheTape, KeepsOnlyTheNewVerdictsLabels) {
    const RecheckCase& c = GetParam();
    Push(c.previous);
    Push(c.checked);
    doc.OnCommand(ID_CHECK_STEP);
    // Without labels from the first check the test would prove nothing about taking them away, so
    // it stops here.
    ASSERT_NE(Labels(doc.m_matrices.back()), "") << "the first check labels the step";
    Retype(c.retyped);
    doc.OnCommand(ID_CHECK_STEP);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts().back(), c.message);
    EXPECT_EQ(Labels(doc.m_matrices.back()), c.labels);
}

// The first step is mostly R2+3/2R1: -3+3, 1+6, 1+9 gives 0 7 10. Labels go for the whole matrix:
// in OneRowOfAStepRetyped row 2 is still right but loses its label along with row 3. In
// AnotherOperation the label moves to row 3, where 1-1, 1-2, 1-3 gives 0 -1 -2.
const RecheckCase kRechecks[] = {
    {"NotRowEquivalent", "2 4 6; -3 1 1", "2 4 6; 0 7 10", "2 4 6; 0 8 11",
     "Not row-equivalent to the previous matrix\n\nRow 2 is not a combination of the previous "
     "rows.",
     ""},
    {"Slip", "2 4 6; -3 1 1", "2 4 6; 0 7 10", "2 4 6; 0 7 11",
     "Almost: entry (2, 3) should be 10 for R2+3/2R1", ""},
    {"AnotherRowChangedToo", "2 4 6; -3 1 1; 1 1 1", "2 4 6; 0 7 10; 1 1 1",
     "2 4 6; 0 7 10; 1 -6 -9", "Correct, but more than one row operation", ""},
    {"OneRowOfAStepRetyped", "1 -1 2 3; -3 1 5 8; 2 4 -2 2", "1 -1 2 3; 0 -2 11 17; 0 6 -6 -4",
     "1 -1 2 3; 0 -2 11 17; 0 6 -5 -3",
     "Not row-equivalent to the previous matrix\n\nRow 3 is not a combination of the previous "
     "rows.",
     ""},
    {"AnotherOperation", "2 4 6; -3 1 1; 1 1 1", "2 4 6; 0 7 10; 1 1 1", "2 4 6; -3 1 1; 0 -1 -2",
     "Correct: R3-1/2R1", "- - R3-1/2R1"},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, RecheckOnTheTape, ::testing::ValuesIn(kRechecks), ByName());

class CheckCommands : public doc_test::DocFixture {};

TEST_F(CheckCommands, TakingAChecksLabelsAwayIsOneUndoStep) {
    Push("2 4 6; -3 1 1");
    Push("2 4 6; 0 7 10");
    doc.OnCommand(ID_CHECK_STEP);
    // At counts from 0, so these two lines turn the second row into 0 8 11. They write to the
    // matrix directly and record no undo step.
    doc.m_matrices.back().At(1, 2) = Elem(Fraction(11));
    doc.m_matrices.back().At(1, 1) = Elem(Fraction(8));
    doc.OnCommand(ID_CHECK_STEP);
    ASSERT_EQ(Labels(doc.m_matrices.back()), "");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Labels(doc.m_matrices.back()), "- R2+3/2R1");
    // The labels are back but the values are still the changed ones, so that Undo undid the second
    // check and nothing else.
    EXPECT_EQ(doc_test::Text(doc.m_matrices.back()), "2 4 6; 0 8 11");
}

// Labels a row command wrote are not the check's to take away, also where a
// check wrote its own over them for a while.
TEST_F(CheckCommands, LabelsARowCommandWroteStay) {
    Push("2 4 6; 1 1 1");
    Push("1 2 3; 1 1 1", Normal, {"2/4R1", kNoLabel}); // Multiply Row by "2/4"
    // The label reads R2-1R1, as the row command writes it. The step is correct, so the check puts
    // its own wording over it.
    Push("1 2 3; 0 -1 -2", Normal, {kNoLabel, "R2-1R1"});
    doc.OnCommand(ID_CHECK_STEP);
    // Entry (2, 3) should be -2. With 5 the step is wrong, the check withdraws its label, and the
    // one it had covered must reappear.
    doc.m_matrices.back().At(1, 2) = Elem(Fraction(5));
    doc.OnCommand(ID_CHECK_STEP);
    EXPECT_EQ(Labels(doc.m_matrices.back()), "- R2-1R1");

    // Taking the last matrix away makes the scaled one the newest, compared with 2 4 6; 1 1 1. Its
    // label "2/4R1" becomes the check's "1/2R1" until the entry 4 makes that step wrong as well.
    doc.m_matrices.pop_back();
    doc.OnCommand(ID_CHECK_STEP);
    ASSERT_EQ(Labels(doc.m_matrices.back()), "1/2R1 -");
    doc.m_matrices.back().At(0, 2) = Elem(Fraction(4));
    doc.OnCommand(ID_CHECK_STEP);
    EXPECT_EQ(Labels(doc.m_matrices.back()), "2/4R1 -");
}

// What a check wrote on an earlier tape is forgotten with it: a row
// command's label at the same place on a new tape stays.
TEST_F(CheckCommands, ANewTapeHasNoChecksLabels) {
    Push("2 4 6; -3 1 1");
    Push("2 4 6; 0 7 10");
    doc.OnCommand(ID_CHECK_STEP);
    ASSERT_EQ(Labels(doc.m_matrices.back()), "- R2+3/2R1");
    ASSERT_TRUE(doc.OnNewDocument());
    Push("2 4 6; -3 1 1");
    // The same label at the same place as on the old tape, but above a wrong step. If the document
    // still remembered the earlier check, it would take this label for its own and remove it.
    Push("2 4 6; 0 8 11", Normal, {kNoLabel, "R2+3/2R1"});
    doc.OnCommand(ID_CHECK_STEP);
    EXPECT_EQ(Labels(doc.m_matrices.back()), "- R2+3/2R1");
}

TEST_F(CheckCommands, ACorrectStepsLabelsAreOneUndoAway) {
    Push("1 2 3; 3 4 5");
    Push("1 2 3; 0 -2 -4");
    // Taken before the check, so the comparison after Undo covers the labels and everything else
    // Contents reports.
    const std::string before = Contents(doc);
    doc.OnCommand(ID_CHECK_STEP);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), before);
    // Undo after a check takes back the labels, not the matrix pushed before it.
    EXPECT_EQ(doc.m_matrices.size(), 2u);
}

TEST_F(CheckCommands, MarksLastUntilTheMatrixChangesOrAnotherIsAppended) {
    Push("1 2 3; 3 4 5");
    Push("1 2 3; 0 -2 -3");
    doc.OnCommand(ID_CHECK_STEP);
    ASSERT_NE(doc.CurrentMarks(), nullptr);
    // Corrected in place: the marks go.
    doc.m_matrices.back().At(1, 2) = Elem(Fraction(-4));
    // No command ran in between, so CurrentMarks itself notices that the matrix differs from the
    // one that was checked.
    EXPECT_EQ(doc.CurrentMarks(), nullptr);
    // Putting the wrong value back brings the marks back: they were hidden while the matrix
    // differed, not thrown away.
    doc.m_matrices.back().At(1, 2) = Elem(Fraction(-3));
    ASSERT_NE(doc.CurrentMarks(), nullptr);
    // The marks belong to matrix 2, which stops being the newest once the copy is appended,
    // although its values are unchanged.
    doc.OnCommand(ID_DUPLICATE_MATRIX);
    EXPECT_EQ(doc.CurrentMarks(), nullptr);
}

TEST_F(CheckCommands, DuplicateAppendsAnUnlabelledCopy) {
    // A type and labels that differ from the defaults, to show that the copy keeps the first and
    // drops the second.
    Push("1 2; 3 4", Augmented, {"R2", "R1"});
    doc.OnCommand(ID_DUPLICATE_MATRIX);
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const ElemMatrix& copy = doc.m_matrices.back();
    EXPECT_EQ(doc_test::Text(copy), "1 2; 3 4");
    EXPECT_EQ(copy.type, Augmented);
    EXPECT_EQ(copy.labelsFlag, 0);
    EXPECT_EQ(copy.caption, "duplicated");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    // Undoing the one change also returns the document to its unmodified state.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CheckCommands, NeedMatricesToWorkOn) {
    doc.OnCommand(ID_DUPLICATE_MATRIX);
    doc.OnCommand(ID_CHECK_STEP);
    Push("1 2; 3 4");
    doc.OnCommand(ID_CHECK_STEP);
    // One message for each of the three calls, in order: both commands on an empty tape, then the
    // check on a tape with one matrix, which has its own text.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  CVorlenDoc::kNoMatrixText, CVorlenDoc::kNoMatrixText,
                  "Check Step needs two matrices: the previous one and the step made from it."}));
    // The refused commands leave the tape alone: its one matrix is the one pushed here.
    EXPECT_EQ(doc.m_matrices.size(), 1u);
}

} // namespace
