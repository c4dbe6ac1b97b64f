// Command enabling: the buttons' flags are the one record of what can be
// chosen, and the menu items and the Operations Bar follow them together.
// Also: the commands that the menu and the bar send, and what they do.
#include "support/ShellTestSupport.h"

#include "res/CommandIds.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAction>

using namespace shell_test;

namespace {

// Chooses which parts of Check run: the menu item is skipped for BarOnly and the button for
// MenuOnly.
enum Where { MenuOnly, BarOnly, Both };

// A command's state at start (no matrix) and once a file is open and the
// tape was painted. `picture` is what the button shows; it differs from the
// command's state only for the Decimals toggle.
struct EnablingCase {
    friend void PrintTo(const EnablingCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int id;
    Where where;
    // The expected state of the command, its menu item and its button's window before a file is
    // open.
    bool atStart;
    bool opened;
    // The expected m_bEnabled flag of the button, and with it the picture, before a file is open.
    bool pictureAtStart;
    bool pictureOpened;
};

// For a command whose picture follows its state: the two states are used for both pairs, so false,
// true becomes false, true, false, true. A command where the pairs differ has to be written out in
// full, as Decimals is.
EnablingCase Row(std::string name, int id, Where where, bool atStart, bool opened) {
    return {std::move(name), id, where, atStart, opened, atStart, opened};
}

class Enabling : public FrameFixture, public ::testing::WithParamInterface<EnablingCase> {
protected:
    // Compares up to four things for the current row: the frame's answer, the menu item, the
    // button's flag with its picture, and the button's window. They are checked apart because a
    // button can work while it looks disabled.
    void Check(bool command, bool picture) {
        const EnablingCase& c = GetParam();
        EXPECT_EQ(frame->IsCommandEnabled(c.id), command);
        if (c.where != BarOnly) {
            QAction* action = frame->ActionFor(c.id);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->isEnabled(), command) << "menu item";
        }
        if (c.where != MenuOnly) {
            CVorlenButton* button = frame->ButtonFor(c.id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->m_bEnabled, picture) << "flag";
            // One picture to the right and one down, the last quarter of the sheet; with pictures
            // of 33 x 28 that is (33, 28). The enabled picture starts at (0, 0).
            const QPoint disabled(button->m_cxImage, button->m_cyImage);
            EXPECT_EQ(button->SourceOrigin(), picture ? QPoint(0, 0) : disabled) << "picture";
            // Compared with the command's state and not with the flag: Decimals at the start has a
            // cleared flag, yet its window must take clicks.
            EXPECT_EQ(button->isEnabled(), command) << "button window";
        }
    }
};

TEST_P(Enabling, AtStartAndOnceAFileIsOpen) {
    {
        SCOPED_TRACE("at start");
        Check(GetParam().atStart, GetParam().pictureAtStart);
    }
    // Two square matrices of the same size, so the unary and the binary operations all have
    // operands they can work on.
    OpenTape("two.vln", {"1 2; 3 4", "5 6; 7 8"});
    {
        SCOPED_TRACE("after opening a file");
        Check(GetParam().opened, GetParam().pictureOpened);
    }
}

// Off without a matrix and on with the tape open. Store is listed for the bar alone; its menu
// counterparts, one for each memory, stand in the next table.
INSTANTIATE_TEST_SUITE_P(
    Operations, Enabling,
    ::testing::Values(Row("Transpose", ID_TRANSPOSE, Both, false, true),
                      Row("Inverse", ID_INVERSE, Both, false, true),
                      Row("Adjoint", ID_ADJOINT, Both, false, true),
                      Row("Determinant", ID_DETERMINANT, Both, false, true),
                      Row("Rref", ID_RREF, Both, false, true),
                      Row("MultiplyMatrices", ID_MULTIPLY_MATRICES, Both, false, true),
                      Row("CommuteMatrices", ID_COMMUTE_MATRICES, Both, false, true),
                      Row("AddMatrices", ID_ADD_MATRICES, Both, false, true),
                      Row("SubtractMatrices", ID_SUBTRACT_MATRICES, Both, false, true),
                      Row("Undo", ID_UNDO_OPERATION, Both, false, true),
                      Row("ScalarMult", ID_SCALAR_MULT, Both, false, true),
                      Row("Interchange", ID_INTERCHANGE, Both, false, true),
                      Row("MultiplyRow", ID_MULTIPLY_ROW, Both, false, true),
                      Row("AddMultRow", ID_ADD_MULT_ROW, Both, false, true),
                      Row("Pivot", ID_PIVOT, Both, false, true),
                      Row("ReviseMatrix", ID_REVISE_MATRIX, Both, false, true),
                      Row("Store", ID_MEM_STO, BarOnly, false, true)),
    ByName());

// These rows do not wait for a matrix. Upper Triangular is among them, unlike the other operations
// on a matrix, so its item stays on with an empty tape.
INSTANTIATE_TEST_SUITE_P(
    AlwaysAvailable, Enabling,
    ::testing::Values(Row("UpperTriangular", ID_UPPER_TRIANGULAR, MenuOnly, true, true),
                      Row("Recall", ID_MEM_RCL, BarOnly, true, true),
                      Row("MemoryA", ID_MEM_A, BarOnly, true, true),
                      Row("MemoryB", ID_MEM_B, BarOnly, true, true),
                      Row("MemoryC", ID_MEM_C, BarOnly, true, true),
                      Row("MemoryD", ID_MEM_D, BarOnly, true, true),
                      Row("StoreA", ID_STORE_A, MenuOnly, true, true),
                      Row("StoreD", ID_STORE_D, MenuOnly, true, true),
                      Row("RecallA", ID_RECALL_A, MenuOnly, true, true),
                      Row("RecallD", ID_RECALL_D, MenuOnly, true, true),
                      Row("NumPad", ID_NUMPAD, BarOnly, true, true),
                      // Offered while nothing is entered or edited.
                      Row("EnterMatrix", ID_ENTER_MATRIX, Both, true, true),
                      // Works throughout; only its picture follows its flag.
                      EnablingCase{"Decimals", ID_DECIMALS, Both, true, true, false, true}),
    ByName());

// Copying needs a matrix; pasting one is offered on an empty tape too; Redo
// waits for an Undo.
INSTANTIATE_TEST_SUITE_P(
    MatricesInAndOut, Enabling,
    ::testing::Values(Row("CopyMatrix", ID_COPY_MATRIX, MenuOnly, false, true),
                      Row("CopyMatrixAsLatex", ID_COPY_MATRIX_LATEX, MenuOnly, false, true),
                      Row("CopyTapeAsLatex", ID_COPY_TAPE_LATEX, MenuOnly, false, true),
                      Row("ExportAsLatex", ID_EXPORT_LATEX, MenuOnly, false, true),
                      Row("PasteMatrix", ID_PASTE_MATRIX, MenuOnly, true, true),
                      Row("Redo", ID_REDO_OPERATION, MenuOnly, false, false)),
    ByName());

// Printing works on any tape: an empty one prints one empty page.
INSTANTIATE_TEST_SUITE_P(
    Printing, Enabling,
    ::testing::Values(Row("Print", ID_FILE_PRINT, MenuOnly, true, true),
                      Row("PrintPreview", ID_FILE_PRINT_PREVIEW, MenuOnly, true, true),
                      Row("PrintSetup", ID_FILE_PRINT_SETUP, MenuOnly, true, true)),
    ByName());

using EnablingInFrame = FrameFixture;

// Cut, Copy and Paste are offered exactly while an element is edited, and
// their keys reach the editor through the menu's accelerators.
TEST_F(EnablingInFrame, CutCopyAndPasteFollowEditing) {
    const int clipboardCommands[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
    // Asks both the frame and the menu item, so that the two cannot drift apart unnoticed.
    const auto expectClipboard = [&](bool on) {
        for (int id : clipboardCommands) {
            EXPECT_EQ(frame->IsCommandEnabled(id), on) << id;
            EXPECT_EQ(frame->ActionFor(id)->isEnabled(), on) << id;
        }
    };
    OpenTape("edit.vln", {"12 5"});
    ShowFrame();
    frame->activateWindow();
    // Key presses reach the menu's accelerators only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CVorlenView* view = frame->GetView();
    // Unlike update(), repaint() paints before it returns, so the steps below meet a tape already
    // drawn.
    view->viewport()->repaint();
    expectClipboard(false);

    // Gives a point in the viewport for element e of the first matrix: the box's position on the
    // tape, moved by dx, less what is scrolled away. The box is used without a check for null, so
    // e must exist; here 0 is the 12 and 1 is the 5.
    const auto at = [&](int e, int dx) {
        const ElemBox& box = *view->Layout().Box(0, e);
        return QPoint(box.x + dx, box.y) - view->GetDeviceScrollPosition();
    };
    // Sends the four events of a real double-click one by one, then paints, so that the next step
    // sees the result.
    const auto doubleClick = [&](QPoint p) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
        view->viewport()->repaint();
    };
    doubleClick(at(0, -12)); // before the 1
    ASSERT_TRUE(view->IsEditing());
    expectClipboard(true);
    // Editing turns the matrix operations off at the same moment as it turns the clipboard
    // commands on.
    EXPECT_FALSE(frame->IsCommandEnabled(ID_TRANSPOSE));

    // The caret stands before the 1, so two steps with Shift select both digits of the 12.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);        // Copy
    doubleClick(at(1, 0));                                             // the 5, selected as a whole
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(1, 0)); // the caret after the 5
    // With the caret after the 5, pasting 12 gives 512. Had the 5 still been selected as a whole,
    // the paste would have replaced it and given 12, which is why the single click comes first.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);             // Paste
    EXPECT_EQ(doc.m_matrices[0].elems[1].ToText(), "512");

    // A right-click ends the editing, and the two groups of commands change places again.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at(1, 0));
    EXPECT_FALSE(view->IsEditing());
    expectClipboard(false);
    EXPECT_TRUE(frame->IsCommandEnabled(ID_TRANSPOSE));
}

TEST_F(EnablingInFrame, OperationsComeOnOnlyAtThePaintAfterOpening) {
    // The file is written and opened in separate steps, because this test has to look at the frame
    // between the opening and the paint.
    WriteTapeFile(dir.File("one.vln"), {"1 2; 3 4"});
    ASSERT_TRUE(frame->OpenDocumentFile(dir.File("one.vln")));
    EXPECT_FALSE(frame->ActionFor(ID_TRANSPOSE)->isEnabled()) << "before the paint";

    // The matrix is already in the document here; it is the paint that turns the operations on, in
    // the menu and on the bar together.
    PaintView();
    EXPECT_TRUE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
    EXPECT_TRUE(frame->ButtonFor(ID_TRANSPOSE)->isEnabled());
}

TEST_F(EnablingInFrame, ADisabledButtonIgnoresClicks) {
    ShowFrame();
    WriteTapeFile(dir.File("one.vln"), {"1 2; 3 4"});
    // Opened but not yet painted, so there is a matrix to transpose while the button is still off.
    ASSERT_TRUE(frame->OpenDocumentFile(dir.File("one.vln")));
    CVorlenButton* transpose = frame->ButtonFor(ID_TRANSPOSE);
    ASSERT_FALSE(transpose->isEnabled());

    QTest::mouseClick(transpose, Qt::LeftButton);
    // Sends the command past the button. The tape must stay as it is, so the disabled state has to
    // be respected by the dispatch too and not only by the widget.
    frame->OnCommand(ID_TRANSPOSE);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 4"});
}

// The Decimals button works while the operations are off, looking
// disabled then; while decimals show it stays pressed instead, and its item
// is checked.
TEST_F(EnablingInFrame, DecimalsSwitchesTheOperationsAndStillWorksWhileItLooksDisabled) {
    ShowFrame();
    OpenTape("one.vln", {"1 2; 3 4"});
    CVorlenButton* decimals = frame->ButtonFor(ID_DECIMALS);
    CVorlenButton* transpose = frame->ButtonFor(ID_TRANSPOSE);
    QAction* item = frame->ActionFor(ID_DECIMALS);
    const QPoint disabled(decimals->m_cxImage, decimals->m_cyImage);
    // One picture to the right in the upper row. The test thus tells three quarters of the sheet
    // apart: normal at (0, 0), pressed here, and disabled one picture across and down.
    const QPoint pressed(decimals->m_cxImage, 0);

    // Editing switches the operations off: the button looks disabled.
    frame->GetView()->OnEditSelectedMatrix();
    ASSERT_TRUE(frame->GetView()->IsEditing());
    EXPECT_FALSE(decimals->m_bEnabled);
    EXPECT_EQ(decimals->SourceOrigin(), disabled);
    EXPECT_FALSE(item->isChecked());

    // One click does two things: it ends the editing and switches to decimals. The operations stay
    // off throughout, first for the editing and then for the decimals.
    QTest::mouseClick(decimals, Qt::LeftButton);
    EXPECT_TRUE(frame->GetView()->ShowsDecimals());
    EXPECT_FALSE(frame->GetView()->IsEditing());
    EXPECT_FALSE(transpose->isEnabled());
    EXPECT_FALSE(frame->ActionFor(ID_TRANSPOSE)->isEnabled());
    EXPECT_FALSE(decimals->m_bEnabled);
    EXPECT_TRUE(decimals->isChecked());
    // The flag is still cleared, so the flag alone would give the disabled picture; the checked
    // state has to come first when the picture is chosen.
    EXPECT_EQ(decimals->SourceOrigin(), pressed) << "pressed while decimals show";
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(decimals->isEnabled());
    EXPECT_TRUE(item->isEnabled());

    // The second click restores everything at once: fractions, the operations, the flag, the
    // normal picture and the unchecked item.
    QTest::mouseClick(decimals, Qt::LeftButton);
    EXPECT_FALSE(frame->GetView()->ShowsDecimals());
    EXPECT_TRUE(transpose->isEnabled());
    EXPECT_TRUE(decimals->m_bEnabled);
    EXPECT_FALSE(decimals->isChecked());
    EXPECT_EQ(decimals->SourceOrigin(), QPoint(0, 0));
    EXPECT_FALSE(item->isChecked());
}

TEST_F(EnablingInFrame, UndoOfTheLastMatrixSwitchesTheOperationsOff) {
    OpenTape("one.vln", {"1 2; 3 4"});
    // Undo also removes a matrix that came from the file, so one step empties this tape.
    frame->ActionFor(ID_UNDO_OPERATION)->trigger();
    EXPECT_TRUE(doc.m_matrices.empty());
    EXPECT_FALSE(frame->ActionFor(ID_UNDO_OPERATION)->isEnabled());
    EXPECT_FALSE(frame->ButtonFor(ID_TRANSPOSE)->m_bEnabled);
    // Emptying the tape leads back to the state at the start, where Upper Triangular stays on.
    EXPECT_TRUE(frame->ActionFor(ID_UPPER_TRIANGULAR)->isEnabled());
}

// -- The commands sent by the menu and the Operations Bar

// Commands sent in turn to a tape of A = "1 2; 3 4" and B = "5 6; 7 8",
// each through its menu item or, with viaBar, its Operations Bar button.
struct CommandCase {
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Sent one after another; the tape is compared only after the last.
    std::vector<int> ids;
    bool viaBar;
    // The whole tape expected at the end, oldest matrix first, with semicolons between the rows.
    std::vector<std::string> tape;
    // The message texts expected, in order. An empty list also demands that no message appeared.
    std::vector<std::string> messages;
};

class Commands : public FrameFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, RunOnTheTape) {
    const CommandCase& c = GetParam();
    ShowFrame();
    OpenTape("ab.vln", {"1 2; 3 4", "5 6; 7 8"});
    for (int id : c.ids) {
        if (c.viaBar) {
            CVorlenButton* button = frame->ButtonFor(id);
            ASSERT_NE(button, nullptr) << id;
            // A disabled button ignores the click, as a disabled item ignores trigger(), so a
            // command that is off shows up as an unchanged tape.
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QAction* action = frame->ActionFor(id);
            ASSERT_NE(action, nullptr) << id;
            action->trigger();
        }
    }
    EXPECT_EQ(Tape(doc), c.tape);
    EXPECT_EQ(messages.Texts(), c.messages);
}

// Both determinants are -2, from 1*4 - 2*3 and 5*8 - 6*7. As neither is zero, the inverse exists
// and the reduced row echelon form is the identity.
const std::string A = "1 2; 3 4", B = "5 6; 7 8";

// Unary operations take B, the last matrix. Its adjoint 8 -6; -7 5 divided by -2 gives the inverse
// -4 3; 7/2 -5/2. Upper Triangular subtracts 7/5 of the first row from the second: 8 - 42/5 is
// -2/5. Binary operations take A first: 1 - 5 is -4, and 1*5 + 2*7 is 19. Commute swaps the two
// without adding a matrix, and Determinant only reports. In the last row B is stored, undone and
// recalled, which gives the starting tape again.
INSTANTIATE_TEST_SUITE_P(
    MenuItems, Commands,
    ::testing::Values(
        CommandCase{"Transpose", {ID_TRANSPOSE}, false, {A, B, "5 7; 6 8"}, {}},
        CommandCase{"Inverse", {ID_INVERSE}, false, {A, B, "-4 3; 7/2 -5/2"}, {}},
        CommandCase{"Adjoint", {ID_ADJOINT}, false, {A, B, "8 -6; -7 5"}, {}},
        CommandCase{"Determinant", {ID_DETERMINANT}, false, {A, B}, {"The Determinant is  -2"}},
        CommandCase{"Rref", {ID_RREF}, false, {A, B, "1 0; 0 1"}, {}},
        CommandCase{"UpperTriangular", {ID_UPPER_TRIANGULAR}, false, {A, B, "5 6; 0 -2/5"}, {}},
        CommandCase{"Add", {ID_ADD_MATRICES}, false, {A, B, "6 8; 10 12"}, {}},
        CommandCase{"Subtract", {ID_SUBTRACT_MATRICES}, false, {A, B, "-4 -4; -4 -4"}, {}},
        CommandCase{"Multiply", {ID_MULTIPLY_MATRICES}, false, {A, B, "19 22; 43 50"}, {}},
        CommandCase{"Commute", {ID_COMMUTE_MATRICES}, false, {B, A}, {}},
        CommandCase{"Undo", {ID_UNDO_OPERATION}, false, {A}, {}},
        CommandCase{"TransposeThenUndo", {ID_TRANSPOSE, ID_UNDO_OPERATION}, false, {A, B}, {}},
        CommandCase{
            "StoreThenRecall", {ID_STORE_C, ID_UNDO_OPERATION, ID_RECALL_C}, false, {A, B}, {}}),
    ByName());

// A few commands again, now by clicks on the bar. A memory key takes its meaning from the key
// before it: after STO it stores B, after RCL it puts back the copy that Undo had removed from the
// tape. Five clicks therefore end with the tape they began with.
INSTANTIATE_TEST_SUITE_P(
    BarButtons, Commands,
    ::testing::Values(CommandCase{"Transpose", {ID_TRANSPOSE}, true, {A, B, "5 7; 6 8"}, {}},
                      CommandCase{
                          "Multiply", {ID_MULTIPLY_MATRICES}, true, {A, B, "19 22; 43 50"}, {}},
                      CommandCase{"Undo", {ID_UNDO_OPERATION}, true, {A}, {}},
                      CommandCase{"StoreThenRecall",
                                  {ID_MEM_STO, ID_MEM_B, ID_UNDO_OPERATION, ID_MEM_RCL, ID_MEM_B},
                                  true,
                                  {A, B},
                                  {}},
                      // A memory key alone neither stores nor recalls.
                      CommandCase{"MemoryKeyAlone", {ID_MEM_A}, true, {A, B}, {}}),
    ByName());

} // namespace
