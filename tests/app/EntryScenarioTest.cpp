// From an empty program to a saved worked reduction, the way a person does
// it: Ctrl+E and the keypad window, Ctrl+R to insert a column, RREF and
// Undo, Save As and Open.
#include "res/CommandIds.h"
#include "support/ShellTestSupport.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/Keypad.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using namespace shell_test;

class EntryScenario : public FrameFixture {
protected:
    CVorlenView& View() { return *frame->GetView(); }
    // The ASSERT leaves only this helper, not the test that calls it, so a missing button is
    // reported with its id and the test goes on.
    void Click(CDialog& d, int id) {
        auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        PaintView();
    }
    // Selecting everything first makes the typed text replace what the field holds instead of
    // adding to it.
    void TypeInto(CDialog& d, int id, const char* text) {
        d.GetEdit(id)->selectAll();
        QTest::keyClicks(d.GetEdit(id), text);
    }
    // Types a number on the keypad window, then Next.
    void KeypadNumber(const std::string& number) {
        CEnterElemDlg& keypad = *View().KeypadWindow();
        for (char ch : number) {
            // Zero keeps the starting id. The other digits count up from IDC_KEY_1, so those nine
            // ids must be consecutive: '4' gives IDC_KEY_1 + 3. "1/2" thus clicks 1, the bar and
            // 2, and "-1" clicks the sign before the 1.
            int id = IDC_KEY_0;
            if (ch == '-')
                id = IDC_KEY_SIGN;
            else if (ch == '/')
                id = IDC_KEY_BAR;
            else if (ch != '0')
                id = IDC_KEY_1 + (ch - '1');
            Click(keypad, id);
        }
        Click(keypad, IDC_OK);
    }
    // Adds the type to each matrix's text, so that comparing two tapes also catches a lost
    // augmented mark, not only changed numbers.
    std::vector<std::string> Tape() {
        std::vector<std::string> tape;
        for (const ElemMatrix& m : doc.m_matrices)
            tape.push_back(Text(m) + " type " + std::to_string(m.type));
        return tape;
    }
};

TEST_F(EntryScenario, EnterReviseReduceSaveAndReopen) {
    ShowFrame();
    // Ctrl+E and Ctrl+R are shortcuts, which Qt delivers only in an active window.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_ENTER_MATRIX));
    QTest::keyClick(frame.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(View().Entry().EntryDialog(), nullptr);
    CNewMatrixDlg& entry = *View().Entry().EntryDialog();
    ASSERT_TRUE(entry.isVisible());
    // Entry cannot be started a second time while its dialog is open.
    EXPECT_FALSE(frame->IsCommandEnabled(ID_ENTER_MATRIX));
    // Three rows of four columns make the twelve numbers typed below, which go in row by row: 1 2
    // 0 3, then 2 -1 1 1/2, then 0 1 4 2.
    TypeInto(entry, 1018, "3");
    TypeInto(entry, 1019, "4");
    Click(entry, 1036); // Augmented
    Click(entry, 1079); // Use Numpad
    Click(entry, IDC_OK);
    ASSERT_NE(View().KeypadWindow(), nullptr);
    ASSERT_TRUE(View().KeypadWindow()->isVisible());
    for (const char* n : {"1", "2", "0", "3", "2", "-1", "1", "1/2", "0", "1", "4", "2"})
        KeypadNumber(n);
    // The twelfth number fills the matrix and closes the keypad without a click on Done.
    EXPECT_FALSE(View().KeypadWindow()->isVisible());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RREF));
    EXPECT_EQ(Tape(), std::vector<std::string>{"1 2 0 3; 2 -1 1 1/2; 0 1 4 2 type 1"});

    // A column before the augmented one.
    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(View().Entry().ReviseDialog(), nullptr);
    CReviseDlg& revise = *View().Entry().ReviseDialog();
    ASSERT_TRUE(revise.isVisible());
    Click(revise, 1030); // Columns
    // The new column takes position 4 and pushes the augmented one to 5, so the first row 1 2 0 3
    // becomes 1 2 0 5 3.
    TypeInto(revise, 1087, "4");
    Click(revise, IDC_OK);
    ASSERT_TRUE(View().KeypadWindow()->isVisible());
    for (const char* n : {"5", "0", "-2"})
        KeypadNumber(n);
    // Enter walks on into the next column; Done ends there.
    Click(*View().KeypadWindow(), IDC_CANCEL);
    EXPECT_EQ(Tape(), std::vector<std::string>{"1 2 0 5 3; 2 -1 1 0 1/2; 0 1 4 -2 2 type 1"});

    EXPECT_FALSE(View().IsEditing());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_RREF));
    frame->ActionFor(ID_RREF)->trigger();
    ASSERT_EQ(doc.m_matrices.size(), 2u) << messages.shown.size();
    // Undo takes the reduced matrix away and the second RREF adds it again. Had Undo done nothing,
    // the tape would hold three matrices, not two.
    frame->ActionFor(ID_UNDO_OPERATION)->trigger();
    frame->ActionFor(ID_RREF)->trigger();
    const std::vector<std::string> worked = Tape();
    ASSERT_EQ(worked.size(), 2u);

    // The answer is queued before the command, because the file dialog is asked for while
    // trigger() runs.
    fileDialog.answers.push_back(dir.File("worked.vln").toStdString());
    frame->ActionFor(ID_FILE_SAVE_AS)->trigger();
    EXPECT_FALSE(doc.IsModified());
    // Empties the tape, so that what is compared after Open can only have come from the file. The
    // document was just saved, so New asks nothing.
    frame->ActionFor(ID_FILE_NEW)->trigger();
    EXPECT_TRUE(doc.m_matrices.empty());
    fileDialog.answers.push_back(dir.File("worked.vln").toStdString());
    frame->ActionFor(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Tape(), worked);
    EXPECT_TRUE(messages.shown.empty());
}

// The ENTER button does not stay lit behind the dialog it opened.
TEST_F(EntryScenario, EnterMatrixClearsTheButtonsHover) {
    ShowFrame();
    CVorlenButton* enter = frame->ButtonFor(ID_ENTER_MATRIX);
    ASSERT_NE(enter, nullptr);
    // Set by hand, since click() moves no mouse over the button.
    enter->m_bHover = true;
    enter->click();
    EXPECT_FALSE(enter->m_bHover);
    EXPECT_TRUE(View().Entry().IsEntering());
    EXPECT_FALSE(enter->m_bEnabled) << "offered again once the entry ends";
    Click(*View().Entry().EntryDialog(), IDC_CANCEL);
    EXPECT_TRUE(enter->m_bEnabled);
}

} // namespace
