// A field refused with a message gets the keyboard back: the message box,
// closing, hands the activation to the main window it belongs to, and the
// dialog that refused the field takes it back, with the focus on that field
// and its text selected, whichever dialog it is.
#include "support/DialogTestView.h"
#include "support/TestTables.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/OperandDlgs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Waits until `window` is the active window. (QWindow::isActive, which
// QTest::qWaitForWindowActive asks, counts a dialog active while its owner
// is.)
bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Answers every message box as a person closing a real one does: the main
// window is active afterwards.
class BoxClosedToTheMainWindow {
public:
    explicit BoxClosedToTheMainWindow(QWidget& mainWindow) {
        m_previous = SetMessageBoxHandler([this, &mainWindow](const std::string& text, unsigned) {
            texts.push_back(text);
            mainWindow.activateWindow();
            EXPECT_TRUE(BecomesActive(&mainWindow)) << "the box's owner";
            return static_cast<int>(IDOK);
        });
    }
    ~BoxClosedToTheMainWindow() { SetMessageBoxHandler(std::move(m_previous)); }
    BoxClosedToTheMainWindow(const BoxClosedToTheMainWindow&) = delete;
    BoxClosedToTheMainWindow& operator=(const BoxClosedToTheMainWindow&) = delete;

    std::vector<std::string> texts;

private:
    MessageBoxHandler m_previous;
};

// The view behind Enter Matrix while a matrix is being entered, so that
// what is typed is read at once.
class EnteringView : public DialogTestView {
public:
    bool IsEntering() const override { return true; }
};

struct FocusCase {
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::function<std::unique_ptr<CDialog>(QWidget& parent, EnteringView& view)> make;
    int field;
    QString typed;
    bool pressOk; // after typing; else the typing itself is refused
};

template <class Dialog> std::unique_ptr<CDialog> Operand(QWidget& parent, EnteringView&) {
    auto dialog = std::make_unique<Dialog>(&parent);
    dialog->SetMatrixSize(3, 4);
    return dialog;
}

std::unique_ptr<CDialog> EnterMatrix(QWidget& parent, EnteringView& view) {
    return std::make_unique<CNewMatrixDlg>(view, &parent);
}

class RefusedField : public ::testing::TestWithParam<FocusCase> {};

TEST_P(RefusedField, GetsTheFocusBackWithItsTextSelected) {
    const FocusCase& c = GetParam();
    QWidget mainWindow;
    mainWindow.resize(300, 200);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    EnteringView view;
    const std::unique_ptr<CDialog> dialog = c.make(mainWindow, view);
    // Shown as Enter Matrix is, without a modal loop of its own.
    dialog->setModal(false);
    dialog->Create();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(BecomesActive(dialog.get()));
    QLineEdit* field = dialog->GetEdit(c.field);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();

    BoxClosedToTheMainWindow boxes(mainWindow);
    QTest::keyClicks(field, c.typed);
    if (c.pressOk)
        dialog->OnOK();
    ASSERT_EQ(boxes.texts.size(), 1u) << "one refusal";

    EXPECT_TRUE(BecomesActive(dialog.get()));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), c.typed);
    // Typing reaches the field again and replaces what was refused.
    QTest::keyClick(QApplication::focusWidget(), '3');
    EXPECT_EQ(field->text(), "3");
    EXPECT_EQ(boxes.texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, RefusedField,
    ::testing::Values(FocusCase{"EnterMatrixRowsBeyondTheRange", EnterMatrix, 1018, "150", false},
                      FocusCase{"EnterMatrixColumnsNotANumber", EnterMatrix, 1019, "4x", false},
                      FocusCase{"InterchangeRowBeyond", Operand<CInterchangeDlg>, 1004, "5", true},
                      FocusCase{"MultiplyRowByZero", Operand<CMultRowDlg>, 1010, "0/5", true},
                      FocusCase{"CombineRowsSameRows", Operand<CCombineRowsDlg>, 1004, "2", true}),
    test_support::ByName());

} // namespace
