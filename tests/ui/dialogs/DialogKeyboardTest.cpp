// Every dialog of the program worked without the mouse: its mnemonics name
// fields and never clash, Tab walks it in reading order, Enter and Escape
// give its default button and Cancel, a screen reader finds a name for each
// control; and each kind of dialog is filled and closed by keys alone.
#include "support/DialogKeyboard.h"
#include "support/DialogTestView.h"
#include "support/TestTables.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/OperandDlgs.h"
#include "ui/dialogs/ReviseDlg.h"
#include "ui/dialogs/ShapeTarget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::ByName;
using test_support::Lines;

// One row of the table. ByName builds the test's name from `name`, so no two rows may share one.
// `make` runs again for each test, so nothing typed into a dialog carries over to the next.
struct DialogCase {
    std::string name;
    // The dialog as its command makes it, initialised, not yet shown.
    std::function<std::unique_ptr<CDialog>(DialogTestView&)> make;
    // Enter closes it with OK (the keypad window's Enter is "Next", which
    // stores the element and leaves the window open).
    bool enterCloses = true;
    // GoogleTest finds this by argument lookup and prints the name in a failure, where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

// The view goes unused and is taken only so that the function fits `make`. The size is set before
// OnInitDialog, and because the template calls SetMatrixSize for each type, a dialog without that
// method can't go through here.
template <typename Dlg> std::unique_ptr<CDialog> Operand(DialogTestView&) {
    auto d = std::make_unique<Dlg>();
    d->SetMatrixSize(3, 3);
    d->OnInitDialog();
    return d;
}

template <typename Dlg> std::unique_ptr<CDialog> OfTheView(DialogTestView& view) {
    auto d = std::make_unique<Dlg>(view, nullptr);
    d->Create();
    return d;
}

// Rows that leave out the last value get `enterCloses` = true from the struct's initializer;
// Keypad alone overrides it.
const DialogCase kDialogs[] = {
    {"Interchange", Operand<CInterchangeDlg>},
    {"MultRow", Operand<CMultRowDlg>},
    {"AddMultRow", Operand<CAddMultRowDlg>},
    {"CombineRows", Operand<CCombineRowsDlg>},
    {"Pivot", Operand<CPivotDlg>},
    {"Scalar", Operand<CScalarDlg>},
    {"CheckDeterminant", Operand<CCheckDeterminantDlg>},
    {"NewMatrix", OfTheView<CNewMatrixDlg>},
    {"Revise", OfTheView<CReviseDlg>},
    {"Keypad", OfTheView<CEnterElemDlg>, false},
};

class Shown : public ::testing::Test {
protected:
    // Takes ownership of the dialog, but the object itself doesn't move, so a reference taken
    // before the call stays good. The wait matters because keys go to the application's focus
    // widget, which needs an active window. A failed ASSERT returns from this function only; when
    // SetUp made the call, GoogleTest then skips the test body too.
    void Show(std::unique_ptr<CDialog> made) {
        dialog = std::move(made);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Looked up afresh for each key, so typing follows the focus after a Tab or a mnemonic has
    // moved it.
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // Alt and the letter, to the control with the focus; a button's
    // mnemonic clicks it a moment later.
    void Alt(Qt::Key letter) {
        QTest::keyClick(Focus(), letter, Qt::AltModifier);
        // The wait runs the event loop, so a button's delayed click has landed before the next key
        // is sent.
        QTest::qWait(150);
    }
    void Type(const char* text) { QTest::keyClicks(Focus(), text); }
    void Press(Qt::Key key) { QTest::keyClick(Focus(), key); }
    void TearDown() override {
        // The pointer is still null if a test ends before it calls Show.
        if (dialog)
            dialog->hide();
    }
    // Declared before `dialog` so that it is destroyed after it: the dialogs made by OfTheView are
    // given a reference to this view, and the keypad window sends its keys there.
    DialogTestView view;
    std::unique_ptr<CDialog> dialog;
};

class EveryDialog : public Shown, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override { Show(GetParam().make(view)); }
};

TEST_P(EveryDialog, MnemonicsNameFieldsAndNeverClash) {
    const test_support::Faults faults =
        test_support::MnemonicFaults(*dialog, dialog->GetDlgItem(IDC_CANCEL));
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_P(EveryDialog, TabWalksTheControlsInReadingOrderAndComesBack) {
    const test_support::Faults faults = test_support::TabOrderFaults(*dialog);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The head of the tab chain stands for the control with the focus. A chain that began at the
// second field would fail here, since the first field is read before it.
TEST_P(EveryDialog, OpensWithTheFocusOnItsFirstControl) {
    // The keypad window has no field: its first control is "Done".
    const std::vector<QWidget*> chain = test_support::TabChain(*dialog);
    ASSERT_FALSE(chain.empty());
    for (QWidget* w : test_support::FocusableControls(*dialog))
        EXPECT_FALSE(test_support::ReadBefore(test_support::PlaceIn(w, *dialog),
                                              test_support::PlaceIn(chain.front(), *dialog)))
            << test_support::Describe(w) << " is read before "
            << test_support::Describe(chain.front()) << ", which has the focus";
}

TEST_P(EveryDialog, EveryControlAndPictureHasAnAccessibleName) {
    const test_support::Faults faults = test_support::UnnamedControls(*dialog);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Both none and two fail: the count must be exactly one.
TEST_P(EveryDialog, HasADefaultButton) {
    int defaults = 0;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        defaults += button->isDefault() ? 1 : 0;
    EXPECT_EQ(defaults, 1);
}

TEST_P(EveryDialog, EscapeCancels) {
    // A spy counts only what is emitted after it is built, so it has to exist before the key is
    // pressed.
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    Press(Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

// Nothing is typed first, so a dialog that closes must accept the values it opened with, for a 3
// by 3 matrix in the case of the operand dialogs.
TEST_P(EveryDialog, EnterFromTheFirstControlGivesTheDefaultButton) {
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    Press(Qt::Key_Return);
    if (GetParam().enterCloses) {
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(dialog->isVisible());
    } else {
        EXPECT_EQ(view.typed, "\r") << "Next: the element is stored and the next one edited";
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_P(EveryDialog, EnterOnCancelCancels) {
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    // Focus is moved directly, with the reason Tab would give, so the test doesn't depend on the
    // tab order.
    dialog->GetDlgItem(IDC_CANCEL)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    if (GetParam().enterCloses) {
        EXPECT_EQ(rejected.count(), 1);
    } else {
        EXPECT_EQ(rejected.count(), 0) << "Enter is Next even on Done";
        EXPECT_EQ(view.typed, "\r");
    }
}

// Each row of kDialogs runs through all the EveryDialog tests, so a dialog added to the table is
// covered without further code.
INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialog, ::testing::ValuesIn(kDialogs), ByName());

// ---------------------------------------------------------------------------
// Each kind of dialog filled and closed by keys alone.

class ByKeys : public Shown {};

TEST_F(ByKeys, AddMultRowFromAMnemonicThroughTabToEnter) {
    auto dlg = std::make_unique<CAddMultRowDlg>();
    // Keeps the concrete type for TargetRow, Scalar and SourceRow, since Show stores the dialog as
    // a plain CDialog.
    CAddMultRowDlg& d = *dlg;
    d.SetMatrixSize(3, 3);
    d.OnInitDialog();
    Show(std::move(dlg));
    Alt(Qt::Key_T);
    EXPECT_EQ(Focus(), d.GetDlgItem(1003)) << "Alt+T: the target row";
    Type("3");
    Press(Qt::Key_Tab);
    Type("-1/2");
    Alt(Qt::Key_R);
    EXPECT_EQ(Focus(), d.GetDlgItem(1004)) << "Alt+R: the row added";
    Type("1");
    QSignalSpy accepted(&d, &QDialog::accepted);
    Press(Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    // Exactly 3, so the typed digit replaced whatever the field held when it got the focus and was
    // not added to it.
    EXPECT_EQ(d.TargetRow(), 3);
    EXPECT_EQ(d.Scalar(), "-1/2");
    EXPECT_EQ(d.SourceRow(), 1);
}

TEST_F(ByKeys, CombineRowsScalarsByTheirLetters) {
    auto dlg = std::make_unique<CCombineRowsDlg>();
    CCombineRowsDlg& d = *dlg;
    d.SetMatrixSize(3, 3);
    d.OnInitDialog();
    Show(std::move(dlg));
    // The source scalar is filled before the target scalar, so the letters alone, not the tab
    // order, decide where each number goes.
    Alt(Qt::Key_B);
    Type("2");
    Alt(Qt::Key_A);
    Type("3");
    Press(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.TargetScalar(), "3");
    EXPECT_EQ(d.SourceScalar(), "2");
    // No key touched the rows: 2 and 1 are the values the dialog opened with.
    EXPECT_EQ(d.TargetRow(), 2);
    EXPECT_EQ(d.SourceRow(), 1);
}

TEST_F(ByKeys, NewMatrixSizeTypeAndChoices) {
    Show(OfTheView<CNewMatrixDlg>(view));
    // The cast holds because OfTheView built this very type one line earlier.
    auto& d = static_cast<CNewMatrixDlg&>(*dialog);
    Alt(Qt::Key_R);
    Type("2");
    Alt(Qt::Key_C);
    Type("3");
    Alt(Qt::Key_A); // Augmented
    Alt(Qt::Key_E); // Enter By Columns
    Alt(Qt::Key_U); // Use Numpad
    Press(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Rows(), 2);
    EXPECT_EQ(d.Cols(), 3);
    EXPECT_EQ(d.Type(), 1);
    EXPECT_TRUE(d.EnterByColumns());
    EXPECT_TRUE(d.UseNumpad());
}

// Alt+D and Alt+C press choices, read back as Action 1 and Which 1. Alt+H and Alt+S lead to
// fields, so the 2 and 3 typed after them become Count and Start, and Alt+P gives Type 2.
TEST_F(ByKeys, ReviseDeleteColumnsCountAndStart) {
    Show(OfTheView<CReviseDlg>(view));
    auto& d = static_cast<CReviseDlg&>(*dialog);
    Alt(Qt::Key_D);
    Alt(Qt::Key_C);
    Alt(Qt::Key_H);
    Type("2");
    Alt(Qt::Key_S);
    Type("3");
    Alt(Qt::Key_P); // Split
    Press(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Action(), 1);
    EXPECT_EQ(d.Which(), 1);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Start(), 3);
    EXPECT_EQ(d.Type(), 2);
    EXPECT_TRUE(d.ApplyDelete());
}

TEST_F(ByKeys, KeypadWindowPassesTypingOnToTheElement) {
    Show(OfTheView<CEnterElemDlg>(view));
    Type("12");
    Press(Qt::Key_Backspace);
    Type("/-3.");
    // The 5 of the numeric pad must arrive as the same character as the 5 of the main row.
    QTest::keyClick(Focus(), Qt::Key_5, Qt::KeypadModifier);
    Type("x"); // no number key: nothing
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    // The view logs keys in order and edits nothing: Backspace is kept as \b after "12", the x
    // leaves no trace, Enter adds \r with the window still open, and Escape then adds <done> and
    // closes it.
    EXPECT_EQ(view.typed, "12\b/-3.5\r<done>");
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
