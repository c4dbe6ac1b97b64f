// The main window's own dialogs and the program's message boxes worked
// without the mouse: mnemonics, the Tab order, Enter and Escape, and a name
// for a screen reader on each control and picture.
#include "support/DialogKeyboard.h"
#include "support/ShellTestSupport.h"

#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "qt/QtMessageBox.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

using namespace shell_test;
using test_support::Lines;

namespace {

// What one case checks on the dialog while it is shown.
using Check = std::function<void(QDialog& dialog)>;

// A row of the table the AppDialog tests run over. A test hands `run` a check and gets the dialog
// only inside it, so it need not know whether the dialog is a plain window or a modal message box.
struct AppDialogCase {
    std::string name;
    // Shows the dialog, runs the check on it, and closes it.
    std::function<void(const Check&)> run;
    // The button Escape presses; null: none but the default button.
    std::function<QAbstractButton*(QDialog&)> escapeButton;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name, where it
    // would otherwise print the bytes of the struct.
    friend void PrintTo(const AppDialogCase& c, std::ostream* os) { *os << c.name; }
};

// The dialog lives on the stack and is shown modeless, so the check runs in line without a nested
// event loop. If the window never becomes active, the ASSERT returns and the check is skipped with
// a recorded failure.
template <typename Dlg> void ShowWindow(const Check& check) {
    Dlg dialog;
    dialog.show();
    dialog.activateWindow();
    // The keyboard checks need the active window: until then QApplication::focusWidget() may be
    // null or belong to another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    check(dialog);
    dialog.hide();
}

// Where keys typed into a window go, once it is active.
QWidget* KeysTo(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget the window itself takes the keys.
    return focus ? focus : window;
}

// A box through the program's handler: its buttons, and text to copy.
std::function<void(const Check&)> Box(unsigned type, std::string copyText = {},
                                      std::string latexText = {}) {
    // Captures by value, because the closure is stored in the table and runs long after Box has
    // returned and its parameters are gone.
    return [=](const Check& check) {
        // Setting an empty handler serves to get hold of the current one, which is put back once
        // the box has been answered.
        const MessageBoxHandler previous = SetMessageBoxHandler({});
        InstallQtMessageBoxHandler(nullptr);
        // Has to be arranged before AfxMessageBox is called, since that call does not return until
        // the box is answered.
        AnswerNextModal([check](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            KeysTo(box);
            check(*box);
            // The Enter and Escape check closes the box itself; after the other checks it is still
            // open and must be rejected for AfxMessageBox to return.
            if (box->isVisible())
                box->reject();
        });
        AfxMessageBox("The Matrix Must Be Square", type, copyText, latexText);
        SetMessageBoxHandler(previous);
    };
}

QAbstractButton* NoEscapeButton(QDialog&) {
    return nullptr;
}

QAbstractButton* HelpClose(QDialog& d) {
    return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
}

// The cast holds because Box has already checked that the modal is a QMessageBox. In a box without
// a Cancel button, button() gives null, which the case reads as no Escape button but the default
// one.
QAbstractButton* BoxCancel(QDialog& d) {
    return static_cast<QMessageBox&>(d).button(QMessageBox::Cancel);
}

const AppDialogCase kAppDialogs[] = {
    {"About", ShowWindow<CAboutDlg>, NoEscapeButton},
    {"Help", ShowWindow<CHelpWindow>, HelpClose},
    {"Notice", Box(MB_OK | MB_ICONEXCLAMATION), BoxCancel},
    {"Question", Box(MB_YESNO | MB_ICONQUESTION), BoxCancel},
    {"YesNoCancel", Box(MB_YESNOCANCEL), BoxCancel},
    {"Copy", Box(MB_OK | MB_ICONINFORMATION, "x1 = 1", "x_{1} = 1"), BoxCancel},
    {"Error", Box(MB_OK | MB_ICONSTOP, "1\t2\n"), BoxCancel},
};

class AppDialog : public ::testing::TestWithParam<AppDialogCase> {};

TEST_P(AppDialog, MnemonicsNameFieldsAndNeverClash) {
    GetParam().run([](QDialog& d) {
        const test_support::Faults faults =
            test_support::MnemonicFaults(d, GetParam().escapeButton(d));
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    });
}

TEST_P(AppDialog, TabWalksTheControlsInReadingOrderAndComesBack) {
    GetParam().run([](QDialog& d) {
        const test_support::Faults faults = test_support::TabOrderFaults(d);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    });
}

TEST_P(AppDialog, EveryControlAndPictureHasAnAccessibleName) {
    GetParam().run([](QDialog& d) {
        const test_support::Faults faults = test_support::UnnamedControls(d);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    });
}

// The dialog is run once for each key, since the first key closes it.
TEST_P(AppDialog, EnterGivesTheDefaultButtonAndEscapeCloses) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
        GetParam().run([key](QDialog& d) {
            // Counts the default buttons instead of stopping at the first, so that two of them
            // fail as well as none.
            int defaults = 0;
            for (QPushButton* button : d.findChildren<QPushButton*>())
                defaults += button->isDefault() ? 1 : 0;
            EXPECT_EQ(defaults, 1);
            // Sent to the focused widget, as a real key would be; Qt passes it up to the dialog if
            // that widget ignores it.
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_FALSE(d.isVisible()) << (key == Qt::Key_Return ? "Enter" : "Escape");
        });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AppDialog, ::testing::ValuesIn(kAppDialogs), ByName());

// Escape answers a box as its closing button would: No where there is no
// Cancel, and OK in a notice, whatever else it has to copy.
struct EscapeCase {
    std::string name;
    unsigned type;
    std::string copyText;
    std::string latexText;
    int answer;
};

class EscapeAnswer : public ::testing::TestWithParam<EscapeCase> {};

// AfxMessageBox blocks while the prepared answer types Escape into the box, then returns the id of
// the button that counted as pressed.
TEST_P(EscapeAnswer, IsTheBoxsClosingButton) {
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBoxHandler(nullptr);
    AnswerNextModal([](QWidget* modal) {
        QTest::keyClick(KeysTo(modal), Qt::Key_Escape);
        // A box that ignores Escape would block AfxMessageBox for good, so the failure is recorded
        // and the box is rejected to let the run go on.
        if (modal->isVisible()) {
            ADD_FAILURE() << "Escape left the box open";
            static_cast<QDialog*>(modal)->reject();
        }
    });
    const int answer =
        AfxMessageBox("Save changes?", GetParam().type, GetParam().copyText, GetParam().latexText);
    SetMessageBoxHandler(previous);
    EXPECT_EQ(answer, GetParam().answer);
}

// YesNo must give IDNO, as it has no Cancel, while YesNoCancel gives IDCANCEL. The two notices
// with text to copy must still give IDOK.
INSTANTIATE_TEST_SUITE_P(
    MessageBoxes, EscapeAnswer,
    ::testing::Values(EscapeCase{"Notice", MB_OK, "", "", IDOK},
                      EscapeCase{"NoticeWithCopy", MB_OK | MB_ICONINFORMATION, "1/2", "", IDOK},
                      EscapeCase{"NoticeWithLatex", MB_OK, "1/2", "\\frac{1}{2}", IDOK},
                      EscapeCase{"YesNo", MB_YESNO, "", "", IDNO},
                      EscapeCase{"YesNoCancel", MB_YESNOCANCEL, "", "", IDCANCEL}),
    ByName());

TEST(MessageBoxKeys, AltCCopiesAndTheBoxStaysForEnter) {
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBoxHandler(nullptr);
    // A known text to start from, so that a clipboard left over from elsewhere cannot pass for a
    // copy.
    QGuiApplication::clipboard()->setText("before");
    QString copied, latex;
    // Capturing by reference is fine here: the lambda runs inside AfxMessageBox below, while the
    // locals are alive.
    AnswerNextModal([&](QWidget* modal) {
        QTest::keyClick(KeysTo(modal), Qt::Key_C, Qt::AltModifier);
        // Qt answers a mnemonic with an animated click that releases the button about 100 ms
        // later, so the copy happens after the key; 150 ms covers it.
        QTest::qWait(150);
        copied = QGuiApplication::clipboard()->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QTest::qWait(150);
        latex = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(modal->isVisible());
        // Both copies must leave the box open for this key, which ends it with IDOK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const int answer = AfxMessageBox("x1 = 1/2", MB_OK, "x1 = 1/2", "x_{1} = \\frac{1}{2}");
    SetMessageBoxHandler(previous);
    EXPECT_EQ(copied, "x1 = 1/2");
    EXPECT_EQ(latex, "x_{1} = \\frac{1}{2}");
    EXPECT_EQ(answer, IDOK);
}

} // namespace
