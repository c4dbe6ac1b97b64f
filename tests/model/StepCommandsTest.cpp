// The worked-step commands on the tape: the matrices, labels and captions
// they append for worked examples written out in full, the determinant's
// message, the question before a great many matrices, one Undo and one
// Redo for all the matrices of a command; and over seeded random matrices,
// that every label says exactly what changed (the labels are read back and
// applied on their own).
#include "support/DocTestSupport.h"

#include "core/matrix/FractionMatrix.h"
#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;

// A matrix of the tape as a test reads it: "[type] values | labels (caption)".
std::string Line(const ElemMatrix& m) {
    // Indexed by the matrix's type, so the order must follow the numeric values of the types, with
    // Normal first and empty. A new type needs an entry here.
    static const char* const kTypes[] = {"", "Augmented ", "Split ", "Tableau "};
    std::string labels;
    // A row without a label is written "-", so the position in the list still tells the row: "-
    // R2-2R1" means row 1 was left alone and row 2 changed.
    for (const std::string& l : m.labels)
        labels += (labels.empty() ? "" : " ") + (l == kNoLabel ? std::string("-") : l);
    // The bar appears only if the matrix has labels; a matrix that starts or ends a run, such as
    // [A | I], goes without it.
    return kTypes[m.type] + doc_test::Text(m) + (labels.empty() ? "" : " | " + labels) + " (" +
           m.caption + ")";
}

// Takes the matrices from index `from` to the end of the tape. With nothing appended the result is
// empty, which is what the cases that only show a message expect.
std::vector<std::string> AppendedLines(const CVorlenDoc& doc, std::size_t from) {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < doc.m_matrices.size(); ++i)
        lines.push_back(Line(doc.m_matrices[i]));
    return lines;
}

struct StepsCase {
    const char* name;
    const char* matrix;
    int type;
    int command;
    // When set, a row is cleared by combining multiples of two rows: for 2 3; 3 5 the step is
    // 2R2-3R1, where R2-3/2R1 would bring in fractions.
    bool avoidFractions;
    // One line per matrix in the form Line gives. An interchange labels both rows with the row
    // each came from, so "R3 - R1" says rows 1 and 3 changed places. Clearing a column is one
    // step, whatever the number of rows it changes.
    std::vector<std::string> appended;
    // The determinant's message is the product of the diagonal with what the steps did to it
    // undone. One interchange puts (-1) in front and two cancel out. The step 2R2-3R1 doubles the
    // determinant, so 1/2 is put in front: 1/2 · 2 · 1 = 1, which agrees with 2 · 5 - 3 · 3.
    std::vector<std::string> messages;
};

// Each case gets a fresh document and message list from the fixture, so steps and messages of one
// case can't reach another.
class StepsOnTheTape : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<StepsCase> {};

// Runs one command on one pushed matrix and compares everything it leaves behind: the new
// matrices, the messages and the modified flag.
TEST_P(StepsOnTheTape, AppendsTheWorkedSteps) {
    const StepsCase& c = GetParam();
    Push(c.matrix, c.type);
    // Must come before the command, which works out its steps with this setting.
    doc.SetAvoidFractions(c.avoidFractions);
    doc.OnCommand(c.command);
    EXPECT_EQ(AppendedLines(doc, 1), c.appended);
    EXPECT_EQ(messages.Texts(), c.messages);
    // The pushed matrix alone counts as unmodified. So the document is modified exactly when the
    // command appended something, and a refusal or a plain message leaves it as it was.
    EXPECT_EQ(doc.IsModified(), doc.m_matrices.size() > 1);
}

// Where a column holds a 1, the 1 is fetched as pivot even if the entry in place isn't zero: in
// the first case 2, -3, 1 leads to an interchange with row 3. RREF steps clear above and below the
// pivot at once, echelon and determinant steps only below. An inverse run begins with the
// unlabelled [A | I] and ends with the right half alone. For a singular matrix it stops once the
// left half has a zero row, keeps the steps so far and shows the message.
const StepsCase kStepsCases[] = {
    {.name = "SystemWithOneSolution",
     .matrix = "2 4 -2 2; -3 1 5 8; 1 -1 2 3",
     .type = Augmented,
     .command = ID_RREF_STEPS,
     .avoidFractions = false,
     .appended =
         {"Augmented 1 -1 2 3; -3 1 5 8; 2 4 -2 2 | R3 - R1 (step 1 of RREF by Steps)",
          "Augmented 1 -1 2 3; 0 -2 11 17; 0 6 -6 -4 | - R2+3R1 R3-2R1 (step 2 of RREF by Steps)",
          "Augmented 1 -1 2 3; 0 1 -11/2 -17/2; 0 6 -6 -4 | - -1/2R2 - (step 3 of RREF by Steps)",
          "Augmented 1 0 -7/2 -11/2; 0 1 -11/2 -17/2; 0 0 27 47 | R1+1R2 - R3-6R2 (step 4 of RREF "
          "by Steps)",
          "Augmented 1 0 -7/2 -11/2; 0 1 -11/2 -17/2; 0 0 1 47/27 | - - 1/27R3 (step 5 of RREF by "
          "Steps)",
          "Augmented 1 0 0 16/27; 0 1 0 29/27; 0 0 1 47/27 | R1+7/2R3 R2+11/2R3 - (step 6 of RREF "
          "by "
          "Steps)"},
     .messages = {}},
    {.name = "SystemWithoutSolution",
     .matrix = "1 1 2; 2 2 5",
     .type = Augmented,
     .command = ID_RREF_STEPS,
     .avoidFractions = false,
     .appended = {"Augmented 1 1 2; 0 0 1 | - R2-2R1 (step 1 of RREF by Steps)",
                  "Augmented 1 1 0; 0 0 1 | R1-2R2 - (step 2 of RREF by Steps)"},
     .messages = {}},
    {.name = "SystemWithAFreeVariable",
     .matrix = "1 2 1 4; 2 4 3 11",
     .type = Augmented,
     .command = ID_RREF_STEPS,
     .avoidFractions = false,
     .appended = {"Augmented 1 2 1 4; 0 0 1 3 | - R2-2R1 (step 1 of RREF by Steps)",
                  "Augmented 1 2 0 1; 0 0 1 3 | R1-1R2 - (step 2 of RREF by Steps)"},
     .messages = {}},
    {.name = "InterchangeFirst",
     .matrix = "0 3; 1 2",
     .type = Normal,
     .command = ID_RREF_STEPS,
     .avoidFractions = false,
     .appended = {"1 2; 0 3 | R2 R1 (step 1 of RREF by Steps)",
                  "1 2; 0 1 | - 1/3R2 (step 2 of RREF by Steps)",
                  "1 0; 0 1 | R1-2R2 - (step 3 of RREF by Steps)"},
     .messages = {}},
    {.name = "AvoidingFractionsCombinesRows",
     .matrix = "2 3; 3 5",
     .type = Normal,
     .command = ID_RREF_STEPS,
     .avoidFractions = true,
     .appended = {"2 3; 0 1 | - 2R2-3R1 (step 1 of RREF by Steps)",
                  "2 0; 0 1 | R1-3R2 - (step 2 of RREF by Steps)",
                  "1 0; 0 1 | 1/2R1 - (step 3 of RREF by Steps)"},
     .messages = {}},
    {.name = "EchelonForm",
     .matrix = "2 4 -2; 4 9 -3; -2 -3 7",
     .type = Normal,
     .command = ID_ECHELON_STEPS,
     .avoidFractions = false,
     .appended = {"2 4 -2; 0 1 1; 0 1 5 | - R2-2R1 R3+1R1 (step 1 of Echelon Form by Steps)",
                  "2 4 -2; 0 1 1; 0 0 4 | - - R3-1R2 (step 2 of Echelon Form by Steps)"},
     .messages = {}},
    {.name = "InverseOfThreeByThree",
     .matrix = "2 0 1; 1 1 0; 0 1 1",
     .type = Normal,
     .command = ID_INVERSE_STEPS,
     .avoidFractions = false,
     .appended =
         {"Split 2 0 1 1 0 0; 1 1 0 0 1 0; 0 1 1 0 0 1 ([A | I])",
          "Split 1 1 0 0 1 0; 2 0 1 1 0 0; 0 1 1 0 0 1 | R2 R1 - (step 1 of Inverse by Steps)",
          "Split 1 1 0 0 1 0; 0 -2 1 1 -2 0; 0 1 1 0 0 1 | - R2-2R1 - (step 2 of Inverse by "
          "Steps)",
          "Split 1 1 0 0 1 0; 0 1 1 0 0 1; 0 -2 1 1 -2 0 | - R3 R2 (step 3 of Inverse by Steps)",
          "Split 1 0 -1 0 1 -1; 0 1 1 0 0 1; 0 0 3 1 -2 2 | R1-1R2 - R3+2R2 (step 4 of Inverse "
          "by Steps)",
          "Split 1 0 -1 0 1 -1; 0 1 1 0 0 1; 0 0 1 1/3 -2/3 2/3 | - - 1/3R3 (step 5 of Inverse "
          "by Steps)",
          "Split 1 0 0 1/3 1/3 -1/3; 0 1 0 -1/3 2/3 1/3; 0 0 1 1/3 -2/3 2/3 | R1+1R3 R2-1R3 - "
          "(step 6 of Inverse by Steps)",
          "1/3 1/3 -1/3; -1/3 2/3 1/3; 1/3 -2/3 2/3 (A⁻¹)"},
     .messages = {}},
    {.name = "InverseOfASingularMatrixStops",
     .matrix = "1 2; 2 4",
     .type = Normal,
     .command = ID_INVERSE_STEPS,
     .avoidFractions = false,
     .appended = {"Split 1 2 1 0; 2 4 0 1 ([A | I])",
                  "Split 1 2 1 0; 0 0 -2 1 | - R2-2R1 (step 1 of Inverse by Steps)"},
     .messages = {"The Matrix Is Not Invertible"}},
    {.name = "DeterminantWithTwoInterchanges",
     .matrix = "0 1 2; 0 0 3; 2 1 1",
     .type = Normal,
     .command = ID_DETERMINANT_STEPS,
     .avoidFractions = false,
     .appended = {"2 1 1; 0 0 3; 0 1 2 | R3 - R1 (step 1 of Determinant by Steps)",
                  "2 1 1; 0 1 2; 0 0 3 | - R3 R2 (step 2 of Determinant by Steps)"},
     .messages = {"det = 2 · 1 · 3 = 6"}},
    {.name = "DeterminantWithAnInterchangeAndFractions",
     .matrix = "0 2 1; 2 1 1; 4 -5 2",
     .type = Normal,
     .command = ID_DETERMINANT_STEPS,
     .avoidFractions = false,
     .appended = {"2 1 1; 0 2 1; 4 -5 2 | R2 R1 - (step 1 of Determinant by Steps)",
                  "2 1 1; 0 2 1; 0 -7 0 | - - R3-2R1 (step 2 of Determinant by Steps)",
                  "2 1 1; 0 2 1; 0 0 7/2 | - - R3+7/2R2 (step 3 of Determinant by Steps)"},
     .messages = {"det = (-1) · 2 · 2 · 7/2 = -14"}},
    {.name = "DeterminantDividesOutCombinedOperations",
     .matrix = "2 3; 3 5",
     .type = Normal,
     .command = ID_DETERMINANT_STEPS,
     .avoidFractions = true,
     .appended = {"2 3; 0 1 | - 2R2-3R1 (step 1 of Determinant by Steps)"},
     .messages = {"det = 1/2 · 2 · 1 = 1"}},
    {.name = "DeterminantOfAnEchelonFormNeedsNoStep",
     .matrix = "3 1; 0 -2",
     .type = Normal,
     .command = ID_DETERMINANT_STEPS,
     .avoidFractions = false,
     .appended = {},
     .messages = {"det = 3 · (-2) = -6"}},
    {.name = "NextStepOfAReducedMatrix",
     .matrix = "1 0 2; 0 1 3",
     .type = Normal,
     .command = ID_NEXT_STEP,
     .avoidFractions = false,
     .appended = {},
     .messages = {"The matrix is already in reduced row echelon form."}},
    {.name = "RrefStepsOfAReducedMatrix",
     .matrix = "1 0 2; 0 1 3",
     .type = Normal,
     .command = ID_RREF_STEPS,
     .avoidFractions = false,
     .appended = {},
     .messages = {"The matrix is already in reduced row echelon form."}},
    {.name = "NotSquareHasNoInverse",
     .matrix = "1 2 3; 4 5 6",
     .type = Normal,
     .command = ID_INVERSE_STEPS,
     .avoidFractions = false,
     .appended = {},
     .messages = {"The Matrix Must Be Square To Be Invertible"}},
    {.name = "NotSquareHasNoDeterminant",
     .matrix = "1 2 3; 4 5 6",
     .type = Normal,
     .command = ID_DETERMINANT_STEPS,
     .avoidFractions = false,
     .appended = {},
     .messages = {"The Matrix Must Be Square To Have a Determinant"}},
};

INSTANTIATE_TEST_SUITE_P(Examples, StepsOnTheTape, ::testing::ValuesIn(kStepsCases), ByName());

class StepCommands : public doc_test::DocFixture {};

// Next Step starts from the newest matrix, whatever made it. Its caption therefore carries no step
// number, unlike those of a full run.
TEST_F(StepCommands, NextStepFollowsOnFromAStepMadeByHand) {
    Push("2 4; 1 3");
    doc.OnMultiplyRow(1, "1/2"); // by hand: 1 2; 1 3
    doc.OnCommand(ID_NEXT_STEP);
    ASSERT_EQ(doc.m_matrices.size(), 3u);
    EXPECT_EQ(Line(doc.m_matrices.back()), "1 2; 0 1 | - R2-1R1 (next step of RREF)");
}

TEST_F(StepCommands, OnAnEmptyTapeSayThereIsNoMatrix) {
    // The command counts as handled even with nothing to work on, and each of the five shows the
    // message once. The count in the comparison below must follow this list.
    for (int id :
         {ID_RREF_STEPS, ID_ECHELON_STEPS, ID_INVERSE_STEPS, ID_DETERMINANT_STEPS, ID_NEXT_STEP})
        EXPECT_TRUE(doc.OnCommand(id));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(5, CVorlenDoc::kNoMatrixText));
    EXPECT_TRUE(doc.m_matrices.empty());
}

TEST_F(StepCommands, ALongDiagonalIsShortenedInTheMessageButCopiedWhole) {
    // Upper triangular with 1 .. 10 on the diagonal: no step, the product.
    std::string text;
    // Writes the rows as text, each ended by a semicolon: i on the diagonal, 1 to the right of it
    // and 0 to the left.
    for (int i = 1; i <= 10; ++i) {
        for (int j = 1; j <= 10; ++j)
            text += (j == i ? std::to_string(i) : j > i ? "1" : "0") + " ";
        text += ";";
    }
    // Drops the last semicolon, which would otherwise stand after the final row with nothing
    // behind it.
    text.pop_back();
    Push(text);
    doc.OnCommand(ID_DETERMINANT_STEPS);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The first six and the last two factors stay and the rest become one ellipsis. The product is
    // 10! = 3628800 and is shown in full.
    EXPECT_EQ(messages.shown[0].text, "det = 1 · 2 · 3 · 4 · 5 · 6 · … · 9 · 10 = 3628800");
    EXPECT_EQ(messages.shown[0].copyText, "det = 1 · 2 · 3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 = 3628800");
    // The matrix is triangular already, so the determinant is read off without appending a step.
    EXPECT_EQ(doc.m_matrices.size(), 1u);
}

// 60 x 60 with 2 on the diagonal and 1 below it: the 1 below is taken as
// the pivot, so every column but the last is an interchange and a
// clearing, and the last a scaling: 120 steps.
std::string Bidiagonal() {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        // Sets the 2 where i == j and the 1 where i == j + 1, one row below; everything else is 0.
        for (int j = 0; j < 60; ++j)
            text += i == j ? "2 " : i == j + 1 ? "1 " : "0 ";
        text += ";";
    }
    text.pop_back();
    return text;
}

TEST_F(StepCommands, AskBeforeAppendingMoreThanAHundredMatrices) {
    Push(Bidiagonal());
    const std::string before = Contents(doc);
    // The reply is laid out before the command runs, because the question is asked and answered
    // inside it.
    messages.answers = {IDNO};
    doc.OnCommand(ID_RREF_STEPS);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "This appends 120 matrices to the tape.\n\nDo you want to continue?");
    // The steps are counted before any is appended, so answering No leaves nothing to take back.
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());

    messages.answers = {IDYES};
    doc.OnCommand(ID_RREF_STEPS);
    // 59 columns take two steps each, and the last a scaling and a clearing above it: 118 + 2 =
    // 120, plus the pushed matrix. The run is the same as before, as the refused one left the tape
    // unchanged.
    EXPECT_EQ(doc.m_matrices.size(), 121u);
    // The matrix is triangular with no zero on its diagonal, so it is invertible and its reduced
    // form must be the identity.
    EXPECT_EQ(doc_test::Text(doc.m_matrices.back()),
              doc_test::Text(ElemMatrix(matrix_test::Identity(60), Normal, 0)));
}

// -- One command, one Undo: every matrix a run appended goes with one Undo
//    and comes back with one Redo.

struct RunCase {
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int command;
    const char* matrix;
    // How many matrices the run adds. For an inverse this includes [A | I] and the final result,
    // not just the steps.
    std::size_t appended;
};

class OneUndoPerRun : public doc_test::DocFixture, public ::testing::WithParamInterface<RunCase> {};

// Takes one run through Undo and Redo and compares the whole tape each time, so labels or captions
// lost on the way back would show as well as a wrong number of matrices.
TEST_P(OneUndoPerRun, UndoTakesTheWholeRunBackAndRedoPutsItBack) {
    const RunCase& c = GetParam();
    // An earlier matrix below the run's own starting point, so that Undo can be seen to stop at
    // the right place.
    Push("5");
    Push(c.matrix);
    const std::string before = Contents(doc);
    doc.OnCommand(c.command);
    ASSERT_EQ(doc.m_matrices.size(), 2 + c.appended);
    const std::string after = Contents(doc);
    // Undo is offered for the newest matrix, though it will take the whole run with it. The
    // address is compared at once, since growing or shrinking the tape can invalidate it.
    EXPECT_EQ(doc.NextUndoMatrix(), &doc.m_matrices.back());

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), before);
    // Undoing the run leads back to the state that counted as unmodified, so the flag has to clear
    // again.
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Contents(doc), after);
    // One Redo has to restore all of the run; if matrices came back singly there would still be
    // something to redo.
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_TRUE(doc.IsModified());

    // Beyond the run the matrices before it go one at a time, as always.
    ASSERT_TRUE(doc.Undo());
    // The Undo before this one took the run away again. This one removes the second pushed matrix,
    // and only "5" is left.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.m_matrices.size(), 1u);
}

// The counts follow from the steps. For 2 1; 1 1 the inverse takes [A | I], an interchange, a
// clearing, a scaling, a second clearing and the result: 6. The singular 1 2; 2 4 stops after [A |
// I] and one clearing: 2. NextStepIsOneStep adds a single matrix, where a run and a matrix are the
// same thing.
INSTANTIATE_TEST_SUITE_P(
    Commands, OneUndoPerRun,
    ::testing::Values(RunCase{"RrefBySteps", ID_RREF_STEPS, "0 3; 1 2", 3},
                      RunCase{"EchelonBySteps", ID_ECHELON_STEPS, "1 2; 3 4; 5 6", 2},
                      RunCase{"InverseBySteps", ID_INVERSE_STEPS, "2 1; 1 1", 6},
                      RunCase{"InverseByStepsOfASingularMatrix", ID_INVERSE_STEPS, "1 2; 2 4", 2},
                      RunCase{"DeterminantBySteps", ID_DETERMINANT_STEPS, "0 2 1; 1 1 1; 2 2 3", 2},
                      RunCase{"NextStepIsOneStep", ID_NEXT_STEP, "2 4; 1 3", 1}),
    ByName());

TEST_F(StepCommands, RunsAndNextStepsAreUndoneOneCommandAtATime) {
    Push("2 4 1; 1 3 0; 0 1 5");
    doc.OnCommand(ID_NEXT_STEP);
    doc.OnCommand(ID_NEXT_STEP);
    const std::size_t afterNextSteps = doc.m_matrices.size();
    // The pushed matrix and one for each Next Step.
    ASSERT_EQ(afterNextSteps, 3u);
    doc.OnCommand(ID_RREF_STEPS);
    // The run must add at least two matrices. With only one, undoing a run and undoing a matrix
    // would look the same.
    ASSERT_GT(doc.m_matrices.size(), afterNextSteps + 1);
    // The sizes expected after each Undo are 3, 2 and 1: the first takes the whole run, the next
    // two take one Next Step each, although all of them came from step commands.
    for (const std::size_t left : {afterNextSteps, afterNextSteps - 1, afterNextSteps - 2}) {
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.m_matrices.size(), left);
    }
}

// The modified flag follows the place of the saved state in the history: it must clear on reaching
// that state from either side, by Undo or by Redo.
TEST_F(StepCommands, ASavedStateBetweenTwoRunsIsOneUndoAway) {
    Push("0 3; 1 2");
    // Appends three matrices and ends in the identity, so four are on the tape when it is saved.
    doc.OnCommand(ID_RREF_STEPS);
    const std::string first = Contents(doc);
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("saved.vln")));
    doc.OnCommand(ID_INVERSE_STEPS); // [I | I] and I
    // The identity needs no steps, so the inverse run adds only its first and last matrix: 4 + 2 =
    // 6.
    ASSERT_EQ(doc.m_matrices.size(), 6u);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Contents(doc), first);
    EXPECT_FALSE(doc.IsModified());
    // Goes back past the save. The tape then holds less than the saved file, so it counts as
    // modified even though this was how it started.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Contents(doc), first);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.m_matrices.size(), 6u);
    EXPECT_TRUE(doc.IsModified());
}

// -- Every label says what changed: the labels are read back and applied to
//    the matrix before, with no help from the program's own row operations.

struct ParsedLabel {
    // Replace turns the target row into a · target + b · source, Scale into a · target, and
    // Interchange takes the source row's old values.
    enum { Interchange, Scale, Replace } kind = Replace;
    // Stays 1 when a label names no factor for its target row, as in "R2-3/2R1".
    Fraction a{1};
    int target = 0;
    Fraction b;
    int source = 0;
};

// "R3" (beside row `row`), "-1/2R2", "R2-3/2R1", "3R2+2R1".
std::optional<ParsedLabel> Parse(const std::string& label, int row) {
    // The place of the last R and whether there is an earlier one decide the kind: "R3" starts
    // with its only R, "-1/2R2" has one R behind a number, and "R2-3/2R1" has two.
    const std::size_t last = label.rfind('R');
    if (last == std::string::npos)
        return std::nullopt;
    ParsedLabel p;
    const int lastRow = std::stoi(label.substr(last + 1));
    p.target = lastRow;
    if (last == 0) {
        p.kind = ParsedLabel::Interchange;
        // A bare "R3" names only where the values came from. The row it changes is the one it
        // stands beside, which is why the caller passes `row`.
        p.target = row;
        p.source = lastRow;
        return p;
    }
    const std::size_t first = label.find('R');
    if (first == last) {
        p.kind = ParsedLabel::Scale;
        // Everything before the R is the factor, sign included: "-1/2R2" gives a = -1/2.
        p.a = matrix_test::F(label.substr(0, first));
        return p;
    }
    // [a]R<t>(+|-)<b>R<s>
    const std::size_t sign = label.find_first_of("+-", first);
    p.kind = ParsedLabel::Replace;
    p.a = first == 0 ? Fraction(1) : matrix_test::F(label.substr(0, first));
    // The row number lies between the first R and the sign after it. The sign is searched for from
    // that R on, so a minus in front of the leading factor isn't mistaken for the operator.
    p.target = std::stoi(label.substr(first + 1, sign - first - 1));
    // Keeps the operator as the sign of b: "R2-3/2R1" gives "-3/2", and "3R2+2R1" gives "+2",
    // whose plus is dropped before conversion. The factor must be written out even when it is 1,
    // as the steps do in "R3+1R1"; without it no number would be left to convert.
    const std::string b = label.substr(sign, last - sign);
    p.b = matrix_test::F(b[0] == '+' ? b.substr(1) : b);
    p.source = lastRow;
    return p;
}

::testing::AssertionResult LabelsSayWhatChanged(const FractionMatrix& before,
                                                const ElemMatrix& after) {
    const FractionMatrix got = ValuesOf(after);
    for (int i = 1; i <= before.Rows(); ++i) {
        // Rows count from 1 and labels from 0. at() throws if there are fewer labels than rows, so
        // a matrix without its labels can't pass.
        const std::string& label = after.labels.at(static_cast<std::size_t>(i - 1));
        // A row without a label gets no operation and so must be exactly as it was, which catches
        // changes a step fails to mention.
        const std::optional<ParsedLabel> p = label == kNoLabel ? std::nullopt : Parse(label, i);
        for (int j = 1; j <= before.Cols(); ++j) {
            // Expected values are taken only from the matrix before, so both rows of an
            // interchange and all rows of a clearing start from the same state. For 1 2; 2 4 and
            // "R2-2R1" row 2 becomes 2 - 2 · 1 = 0 and 4 - 2 · 2 = 0.
            Fraction expected = before.At(i, j);
            if (p && p->kind == ParsedLabel::Interchange)
                expected = before.At(p->source, j);
            else if (p && p->kind == ParsedLabel::Scale)
                expected = Multiply(p->a, before.At(i, j));
            else if (p)
                expected =
                    Add(Multiply(p->a, before.At(i, j)), Multiply(p->b, before.At(p->source, j)));
            // A label that changes a row must stand beside that row. Interchanges are left out, as
            // Parse sets their target from the row itself.
            if (p && p->kind != ParsedLabel::Interchange && p->target != i)
                return ::testing::AssertionFailure() << "label " << label << " beside row " << i;
            if (got.At(i, j) != expected)
                return ::testing::AssertionFailure()
                       << "row " << i << " (" << label << ") of " << doc_test::Text(after)
                       << " does not follow from " << matrix_test::Text(before);
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(StepCommands, EveryLabelSaysExactlyWhatChanged) {
    // A fixed seed, so a failing matrix comes up again on the next run.
    std::mt19937_64 rng{matrix_test::kSeed};
    for (int n = 0; n < 60 * matrix_test::Multiplier(); ++n) {
        FractionMatrix m = matrix_test::RandomMatrix(rng, matrix_test::RandomSize(rng, 7),
                                                     matrix_test::RandomSize(rng, 8));
        // About a third of the matrices are made rank deficient, so that columns without a pivot
        // and zero rows turn up regularly.
        if (rng() % 3 == 0)
            matrix_test::MakeRankDeficient(rng, m);
        CVorlenDoc d;
        // Placed straight on the tape of a local document, so each round starts with a single
        // matrix at index 0.
        d.m_matrices.emplace_back(m, Normal, 0);
        // Odd rounds avoid fractions and every third round asks for the echelon form. Six rounds
        // in a row therefore cover each command with the setting on and off.
        d.SetAvoidFractions(n % 2 == 1);
        d.OnCommand(n % 3 == 2 ? ID_ECHELON_STEPS : ID_RREF_STEPS);
        // Checks each matrix against the one just before it. If the matrix was reduced already
        // nothing was appended, and the loop has nothing to do.
        for (std::size_t k = 1; k < d.m_matrices.size(); ++k)
            ASSERT_TRUE(LabelsSayWhatChanged(ValuesOf(d.m_matrices[k - 1]), d.m_matrices[k]))
                << "step " << k << " of " << matrix_test::Text(m);
        if (n % 3 != 2) {
            FractionMatrix rref = m;
            // The reduced row echelon form of a matrix is unique, so the end must agree whatever
            // pivots were chosen and whether or not fractions were avoided.
            rref.ReduceRowEchelon();
            EXPECT_EQ(ValuesOf(d.m_matrices.back()), rref) << matrix_test::Text(m);
        }
        // Next Step from the start reaches the same end in as many steps.
        if (n % 3 != 2) {
            CVorlenDoc next;
            next.m_matrices.emplace_back(m, Normal, 0);
            // Must match the setting of the full run, or the two could take different steps and
            // differ in number.
            next.SetAvoidFractions(n % 2 == 1);
            // Normally ends at the break, when Next Step has nothing to append. The bound stops
            // the loop if Next Step goes on past the full run, and the size check after it then
            // fails instead of the test hanging.
            while (next.m_matrices.size() <= d.m_matrices.size()) {
                const std::size_t size = next.m_matrices.size();
                next.OnCommand(ID_NEXT_STEP);
                if (next.m_matrices.size() == size)
                    break;
            }
            EXPECT_EQ(next.m_matrices.size(), d.m_matrices.size()) << matrix_test::Text(m);
            EXPECT_EQ(ValuesOf(next.m_matrices.back()), ValuesOf(d.m_matrices.back()));
        }
    }
}

} // namespace
