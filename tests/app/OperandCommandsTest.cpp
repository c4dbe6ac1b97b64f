// The row operations and Scalar Mult. from the menu: each opens its dialog,
// the dialog's answer reaches the document's command, and Cancel or a
// refused field changes nothing.
#include "qt/Dialog.h"
#include "res/CommandIds.h"
#include "support/ShellTestSupport.h"
#include "ui/dialogs/NumEdit.h"
#include "ui/dialogs/OperandDlg.h"

#include <QLineEdit>

namespace {

using namespace shell_test;

// Runs a command through its dialog without a user. A test opens a tape, calls Answer() to say
// what will be typed, and then sends the command to the frame; the handler fills in and closes the
// dialog while the command waits, and the test reads the result from the document. Answer() has to
// come before the command.
class OperandCommands : public FrameFixture {
protected:
    void TearDown() override {
        SetModalHandler(m_previous);
        FrameFixture::TearDown();
    }
    // Answers every dialog: types the fields (control number -> text; 0 is
    // the scalar field), then OK, or Cancel when `cancel`; a dialog that
    // refuses its fields is cancelled.
    void Answer(std::map<int, QString> fields, bool cancel = false) {
        // Takes `fields` and `cancel` by value, because the handler runs later, when Answer() has
        // returned. A further call to Answer() sets the answers for the dialogs that follow.
        m_previous = SetModalHandler([this, fields, cancel](CDialog& d) {
            ++shown;
            // A field that is not in the map keeps whatever the dialog put there itself.
            for (const auto& [id, text] : fields) {
                // The casts are unchecked: use 0 only for a dialog that is a COperandDlg, and
                // other numbers only for controls that are line edits.
                if (id == 0)
                    static_cast<COperandDlg&>(d).ScalarEdit()->setText(text);
                else
                    static_cast<QLineEdit*>(d.GetDlgItem(id))->setText(text);
            }
            // The fields are filled in before a Cancel too, so a cancelled case also shows that
            // typed values are dropped.
            if (cancel)
                d.OnCancel();
            else
                d.OnOK();
            // Goes by the dialog's result and not by `cancel`: when OnOK() refuses a field the
            // result is not Accepted, and the command must then get IDCANCEL.
            if (d.result() != QDialog::Accepted) {
                d.OnCancel();
                return IDCANCEL;
            }
            return IDOK;
        });
    }
    // The labels of the newest matrix, one for each row; the tape must not be empty.
    std::vector<std::string> Labels() const { return doc.m_matrices.back().labels; }

    // Adds up over the whole test; a new Answer() does not set it back.
    int shown = 0;

private:
    ModalHandler m_previous;
};

// One command appends one matrix for the whole pivot. R1 is halved to "1 2", and R2 becomes
// 3-3/2*2 = 0 and 5-3/2*4 = -1. The label "R2-3/2R1" therefore means R1 as it was before the
// halving.
TEST_F(OperandCommands, PivotAppendsTheStepWithItsLabels) {
    OpenTape("pivot.vln", {"2 4; 3 5"});
    Answer({{1029, "1"}, {1030, "1"}});
    frame->OnCommand(ID_PIVOT);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Tape(doc), (std::vector<std::string>{"2 4; 3 5", "1 2; 0 -1"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1/2R1", "R2-3/2R1"}));
    EXPECT_TRUE(doc.IsModified());
}

// Each command works on the matrix the one before it appended, so the order of the blocks matters.
// A row that is left alone gets the label "NULL".
TEST_F(OperandCommands, RowOperationsTakeTheirOperandsFromTheDialogs) {
    OpenTape("rows.vln", {"1 2; 3 4; 5 6"});
    Answer({{1003, "1"}, {1004, "3"}});
    frame->OnCommand(ID_INTERCHANGE);
    EXPECT_EQ(Text(doc.m_matrices.back()), "5 6; 3 4; 1 2");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"R3", "NULL", "R1"}));

    // The value is reduced but the label keeps the scalar as typed: 2/4 of "3 4" is "3/2 2",
    // labelled "2/4R2".
    Answer({{0, "2/4"}, {1009, "2"}});
    frame->OnCommand(ID_MULTIPLY_ROW);
    EXPECT_EQ(Text(doc.m_matrices.back()), "5 6; 3/2 2; 1 2");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"NULL", "2/4R2", "NULL"}));

    // Control 1003 takes the row that changes, 1004 the row that is multiplied: 1-2*5 = -9 and
    // 2-2*6 = -10.
    Answer({{1003, "3"}, {0, "-2"}, {1004, "1"}});
    frame->OnCommand(ID_ADD_MULT_ROW);
    EXPECT_EQ(Text(doc.m_matrices.back()), "5 6; 3/2 2; -9 -10");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"NULL", "NULL", "R3-2R1"}));

    Answer({{0, "-1/2"}});
    frame->OnCommand(ID_SCALAR_MULT);
    EXPECT_EQ(Text(doc.m_matrices.back()), "-5/2 -3; -3/4 -1; 9/2 5");
    // The opened matrix and one for each of the four commands.
    EXPECT_EQ(doc.m_matrices.size(), 5u);
}

struct NothingCase {
    std::string name;
    int command;
    std::map<int, QString> fields;
    bool cancel;
};

class DoingNothing : public OperandCommands, public ::testing::WithParamInterface<NothingCase> {};

// The dialog must have been shown once, so that an unchanged tape is due to the answer and not to
// a command that never ran.
TEST_P(DoingNothing, AppendsNothing) {
    const NothingCase& c = GetParam();
    OpenTape("nothing.vln", {"1 2; 3 4; 5 6"});
    Answer(c.fields, c.cancel);
    frame->OnCommand(c.command);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

// The tape has three rows and two columns, so row 4 and column 3 are the first ones outside it. An
// empty map leaves the scalar as the dialog shows it. Multiplying by 1 is accepted input, yet it
// adds no matrix.
INSTANTIATE_TEST_SUITE_P(
    Commands, DoingNothing,
    ::testing::Values(NothingCase{"InterchangeCancelled", ID_INTERCHANGE, {{1004, "3"}}, true},
                      NothingCase{"InterchangeSameRow", ID_INTERCHANGE, {{1004, "1"}}, false},
                      NothingCase{
                          "InterchangeRowTheMatrixLacks", ID_INTERCHANGE, {{1004, "4"}}, false},
                      NothingCase{"MultiplyRowEmptyScalar", ID_MULTIPLY_ROW, {}, false},
                      NothingCase{"MultiplyRowCancelled", ID_MULTIPLY_ROW, {{0, "5"}}, true},
                      // Refused by the dialog, which the answer then cancels.
                      NothingCase{"MultiplyRowZero", ID_MULTIPLY_ROW, {{0, "0/5"}}, false},
                      NothingCase{"AddMultRowEmptyScalar", ID_ADD_MULT_ROW, {}, false},
                      NothingCase{"PivotCancelled", ID_PIVOT, {}, true},
                      NothingCase{"PivotColumnTheMatrixLacks", ID_PIVOT, {{1030, "3"}}, false},
                      NothingCase{"ScalarOne", ID_SCALAR_MULT, {{0, "1"}}, false}),
    ByName());

// The element at row 1, column 1 is 0. The command gives its message and does not swap rows to
// find another pivot.
TEST_F(OperandCommands, AZeroPivotIsRefused) {
    OpenTape("zero.vln", {"0 1; 1 0"});
    Answer({{1029, "1"}, {1030, "1"}});
    frame->OnCommand(ID_PIVOT);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"A Zero Cannot Be Used As The Pivot!"});
    EXPECT_EQ(doc.m_matrices.size(), 1u);
}

// Check Determinant: the value typed in its dialog reaches the check, and
// the answer never shows the determinant; Cancel checks nothing, and a
// matrix that is not square is refused before any value is asked for.
struct CheckCase {
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    // Kept apart from an empty text: with none, the field is not touched at all.
    std::optional<QString> typed; // none: nothing typed
    bool cancel;
    int dialogs;                       // the dialogs shown
    std::vector<std::string> messages; // the messages shown
};

class CheckDeterminantDialog : public OperandCommands,
                               public ::testing::WithParamInterface<CheckCase> {};

// Worked out, the determinants are 3*2-1*4 = 2 and 1/2*2-1*1/3 = 2/3. Whatever the answer, the
// check leaves the tape and its modified mark alone.
TEST_P(CheckDeterminantDialog, AnswersWhatWasTyped) {
    const CheckCase& c = GetParam();
    OpenTape("check.vln", {c.matrix});
    std::map<int, QString> fields;
    if (c.typed)
        fields[0] = *c.typed;
    Answer(fields, c.cancel);
    // True even when the dialog is cancelled or the matrix refused: it tells that the command was
    // available, not that the check succeeded.
    EXPECT_TRUE(frame->OnCommand(ID_CHECK_DETERMINANT));
    EXPECT_EQ(shown, c.dialogs);
    EXPECT_EQ(messages.Texts(), c.messages);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{c.matrix});
    EXPECT_FALSE(doc.IsModified());
}

// The determinant of "3 1; 4 2" is 2, of "1/2 1; 1/3 2" it is 2/3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDeterminantDialog,
    ::testing::Values(
        CheckCase{"RightValue", "3 1; 4 2", "2", false, 1, {"Correct"}},
        CheckCase{"WrongValue", "3 1; 4 2", "-2", false, 1, {"Not the determinant"}},
        CheckCase{"RightFraction", "1/2 1; 1/3 2", "2/3", false, 1, {"Correct"}},
        CheckCase{"WrongFraction", "1/2 1; 1/3 2", "3/2", false, 1, {"Not the determinant"}},
        CheckCase{
            "NothingTyped", "3 1; 4 2", std::nullopt, false, 1, {CVorlenDoc::kNotANumberText}},
        CheckCase{"OnlyASign", "3 1; 4 2", "-", false, 1, {CVorlenDoc::kNotANumberText}},
        CheckCase{"Cancelled", "3 1; 4 2", "2", true, 1, {}},
        CheckCase{
            "NotSquare", "3 1 5; 4 2 6", "2", false, 0, {CVorlenDoc::kNotSquareDeterminantText}}),
    ByName());

// Here the command itself is refused, with false and no dialog, unlike the matrix that is not
// square, where it runs and gives a message.
TEST_F(OperandCommands, CheckDeterminantIsUnavailableOnAnEmptyTape) {
    Answer({{0, "0"}});
    EXPECT_FALSE(frame->OnCommand(ID_CHECK_DETERMINANT));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(doc.m_matrices.empty());
}

} // namespace
