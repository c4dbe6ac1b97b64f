// The bars of the main window: prompts and tooltips, the status bar, the
// toolbar, the Operations Bar as a dock, the View menu's toggles, and help.
#include "support/ShellTestSupport.h"

#include "app/HelpWindow.h"
#include "res/CommandIds.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAction>
#include <QDockWidget>
#include <QEnterEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QWhatsThis>
#include <gmock/gmock.h>

using namespace shell_test;

namespace {

// -- Prompts and tooltips

struct PromptCase {
    // GoogleTest finds this function through the argument's type and prints the name of a failing
    // case instead of its raw bytes.
    friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int id;
    // True when the command has a menu item to check.
    bool menu;
    // True when the command has a button on the Operations Bar to check.
    bool bar;
    // The expected status tip, the same for the item and the button.
    std::string prompt;
    std::string tooltip; // "" when the string has none
};

class Prompts : public FrameFixture, public ::testing::WithParamInterface<PromptCase> {};

// The two halves are independent: Store has no menu item and checks its button alone, StoreB has
// no button and checks its item alone, and Pivot checks both against the same strings.
TEST_P(Prompts, ComeFromTheStringTable) {
    const PromptCase& c = GetParam();
    if (c.menu) {
        QAction* action = frame->ActionFor(c.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip().toStdString(), c.prompt);
        // A QAction without a tooltip of its own answers with its text, so an empty expectation
        // cannot be compared and is passed over.
        if (!c.tooltip.empty()) {
            EXPECT_EQ(action->toolTip().toStdString(), c.tooltip);
        }
    }
    if (c.bar) {
        CVorlenButton* button = frame->ButtonFor(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->statusTip().toStdString(), c.prompt);
        EXPECT_EQ(button->toolTip().toStdString(), c.tooltip);
    }
}

// The columns are name, command, menu item, bar button, prompt and tooltip. A row with true in the
// button column needs its tooltip filled in as the button has it, since the button's tooltip is
// compared even when the string is empty.
INSTANTIATE_TEST_SUITE_P(
    Commands, Prompts,
    ::testing::Values(
        PromptCase{"Pivot", ID_PIVOT, true, true, "Pivot the matrix on an element", "Pivot"},
        PromptCase{"Undo", ID_UNDO_OPERATION, true, true, "Undo the last computation",
                   "Undo Matrix"},
        PromptCase{"EnterMatrix", ID_ENTER_MATRIX, true, true, "Press to enter a new matrix",
                   "Enter Matrix"},
        PromptCase{"ScalarMult", ID_SCALAR_MULT, true, true, "Multiply the matrix by a scalar",
                   "Scalar Mult"},
        PromptCase{"Commute", ID_COMMUTE_MATRICES, true, true, "Commute the last two matrices",
                   "Commute Matrices"},
        PromptCase{"Store", ID_MEM_STO, false, true, "Press to store the current matrix", "Store"},
        PromptCase{"MemoryC", ID_MEM_C, false, true, "Matrix memory C", "Memory C"},
        PromptCase{"Recall", ID_MEM_RCL, false, true, "Press to recall a stored matrix", "Recall"},
        PromptCase{"NumPad", ID_NUMPAD, false, true, "Press to input or edit matrix elements",
                   "NumPad"},
        PromptCase{"Rref", ID_RREF, true, true, "Put into Reduced Row Echelon Form",
                   "Reduced Row Echelon Form"},
        PromptCase{"Decimals", ID_DECIMALS, true, true, "Toggle to Decimals", "Toggle Decimals"},
        PromptCase{"Transpose", ID_TRANSPOSE, true, true, "Take the transpose of a matrix",
                   "Transpose"},
        PromptCase{"AddMultRow", ID_ADD_MULT_ROW, true, true,
                   "Add a multiple of one row to another row", "Add Mult of Row to Row"},
        PromptCase{"Revise", ID_REVISE_MATRIX, true, true,
                   "Press to revise the matrix size or style", "Revise Matrix"},
        PromptCase{"StoreB", ID_STORE_B, true, false, "Store Matrix in Memory B", ""},
        PromptCase{"RecallD", ID_RECALL_D, true, false, "Recall Matrix in Memory D", ""},
        PromptCase{"New", ID_FILE_NEW, true, false, "Create a new document", "New"},
        PromptCase{"Open", ID_FILE_OPEN, true, false, "Open an existing document", "Open"}),
    ByName());

using StatusBar = FrameFixture;

TEST_F(StatusBar, ShowsTheIdleTextAndTheLockPanes) {
    std::vector<std::string> texts;
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    // A superset is asked for because the bar holds other labels too, among them the Decimals and
    // Zoom panes looked up by the tests below.
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"For Help, press F1", "CAP", "NUM", "SCRL"}));
}

// A QStatusBar hides its ordinary widgets while a temporary message shows and brings them back
// when the message is cleared. The idle text therefore has to be an ordinary label: as a message
// it would be lost at the first prompt.
TEST_F(StatusBar, ShowsTheButtonPromptWhileThePointerRestsOnItThenTheIdleText) {
    ShowFrame();
    QLabel* idle = nullptr;
    // Found by its text while that text is still showing; the pointer then stays good for the
    // checks of its visibility.
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>())
        if (label->text() == "For Help, press F1")
            idle = label;
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isVisible());

    CVorlenButton* recall = frame->ButtonFor(ID_MEM_RCL);
    // The events are made by hand, so the result does not depend on where the real pointer is. The
    // three points are the local, the window and the screen position.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), recall->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(recall, &enter);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Press to recall a stored matrix");
    EXPECT_FALSE(idle->isVisible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(recall, &leave);
    // Leaving clears the message rather than writing the idle text as a new one, which is what
    // lets the label come back.
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
    EXPECT_TRUE(idle->isVisible());
}

// A pane of the status bar by its name.
QLabel* Pane(CMainFrame& frame, const char* name) {
    // findChild goes by the object name, not the shown text, and gives null when no label bears
    // the name.
    return frame.statusBar()->findChild<QLabel*>(name);
}

TEST_F(StatusBar, SaysDecimalsWhileDecimalsShow) {
    ShowFrame();
    OpenTape("one.vln", {"1 2; 3 4"});
    QLabel* pane = Pane(*frame, "Decimals");
    ASSERT_NE(pane, nullptr);
    // The pane holds its text from the start; the command changes only whether it is visible.
    EXPECT_EQ(pane->text(), "Decimals");
    EXPECT_FALSE(pane->isVisible());
    frame->OnCommand(ID_DECIMALS);
    EXPECT_TRUE(pane->isVisible());
    // A prompt hides the panes of the message area only.
    frame->statusBar()->showMessage("Create a new document");
    // The pane must survive a prompt, unlike the idle text, which a prompt hides.
    EXPECT_TRUE(pane->isVisible());
    frame->OnCommand(ID_DECIMALS);
    EXPECT_FALSE(pane->isVisible());
    // A new document starts with fractions.
    frame->OnCommand(ID_DECIMALS);
    ASSERT_TRUE(pane->isVisible());
    // Decimals are on at this point, so the new document has something to reset: both the view's
    // state and the pane must go back.
    frame->OnCommand(ID_FILE_NEW);
    EXPECT_FALSE(frame->GetView()->ShowsDecimals());
    EXPECT_FALSE(pane->isVisible());
}

// The zoom is changed in three ways, by a command, by a direct call on the view and by Fit Width,
// and the pane must follow them all. One step of Zoom In takes 100 to 110.
TEST_F(StatusBar, ShowsTheZoomHoweverItChanges) {
    ShowFrame();
    OpenTape("one.vln", {"1 2; 3 4"});
    QLabel* pane = Pane(*frame, "Zoom");
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->text(), "100 %");
    frame->OnCommand(ID_ZOOM_IN);
    EXPECT_EQ(pane->text(), "110 %");
    frame->GetView()->SetZoom(150); // as Ctrl with the wheel sets it
    EXPECT_EQ(pane->text(), "150 %");
    frame->OnCommand(ID_FIT_WIDTH);
    // The fitted value depends on the window's width, so the pane is compared with the view's own
    // figure instead of a fixed number. The next check shows that the command did change the zoom
    // from 150.
    EXPECT_EQ(pane->text(), QString("%1 %").arg(frame->GetView()->ZoomPercent()));
    EXPECT_NE(frame->GetView()->ZoomPercent(), 150) << "a 2 x 2 matrix fits larger";
}

TEST_F(StatusBar, ShowsTheZoomRememberedFromTheLastRun) {
    // Written before the second frame is built, since the frame is to pick it up while it is
    // constructed. That frame is never shown, so the pane's text cannot wait for a paint.
    QSettings().setValue("View/Zoom", 250);
    CVorlenDoc other;
    CMainFrame next(other);
    EXPECT_EQ(Pane(next, "Zoom")->text(), "250 %");
}

TEST_F(StatusBar, ShowsTheMenuPromptOfAnItem) {
    ShowFrame();
    // Sends the status tip event that resting on the item would cause, without having to open a
    // menu.
    frame->ActionFor(ID_DETERMINANT)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Compute the determinant of the matrix");
}

// -- The toolbar

using Toolbar = FrameFixture;

TEST_F(Toolbar, HoldsTheFileEditPrintAboutAndHelpButtons) {
    // A zero marks a separator: nine commands and two separators make eleven entries, in the order
    // shown on the bar.
    const int expected[] = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,   0,
                            ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,  0,
                            ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP};
    const QList<QAction*> actions = frame->ToolBar()->actions();
    // Asserted before the loop, which uses the toolbar's positions as indexes into the table.
    ASSERT_EQ(actions.size(), std::size(expected));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (expected[i] == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
        } else {
            // The very same action as the menu's, not a copy, so that the enabled state is shared
            // by the menu and the toolbar.
            EXPECT_EQ(actions[i], frame->ActionFor(expected[i])) << i;
            EXPECT_FALSE(actions[i]->icon().isNull()) << i;
        }
    }
}

// -- The Operations Bar as a dock

using OperationsBarDock = FrameFixture;

// The View menu's toggles: each hides and shows its bar and is checked
// while the bar shows.
struct BarToggleCase {
    friend void PrintTo(const BarToggleCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // The item's text with its ampersand, because it is compared as the action holds it.
    std::string item;
    // A function and not a pointer, since the rows are made without a frame at hand; the test
    // passes its own frame in.
    std::function<QWidget*(CMainFrame&)> bar;
    bool hidesItself; // a dock or toolbar can also be closed without the menu
};

class BarToggles : public FrameFixture, public ::testing::WithParamInterface<BarToggleCase> {};

TEST_P(BarToggles, ShowAndHideTheirBarWithTheCheckMark) {
    const BarToggleCase& c = GetParam();
    // A child of a hidden window does not count as visible, so the frame must be shown before the
    // bars are looked at.
    ShowFrame();
    QAction* toggle = nullptr;
    for (QAction* action : MenuAt(*frame, {"&View"})->actions())
        if (action->text().toStdString() == c.item)
            toggle = action;
    ASSERT_NE(toggle, nullptr);
    QWidget* bar = c.bar(*frame);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());

    // The bar and the check mark are read after each trigger, so a toggle that changes only one of
    // them fails.
    toggle->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(toggle->isChecked());

    toggle->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(toggle->isChecked());

    if (c.hidesItself) {
        // Hides the bar without going through the menu item; the check mark has to follow the bar
        // itself and not just count the triggers.
        bar->hide();
        EXPECT_FALSE(toggle->isChecked());
    }
}

// The status bar passes false and skips the last step, so its check mark is tried through the menu
// alone.
INSTANTIATE_TEST_SUITE_P(
    ViewMenu, BarToggles,
    ::testing::Values(BarToggleCase{"OperationsBar", "&Operations Bar",
                                    [](CMainFrame& f) -> QWidget* { return f.OperationsBar(); },
                                    true},
                      BarToggleCase{"Toolbar", "&Toolbar",
                                    [](CMainFrame& f) -> QWidget* { return f.ToolBar(); }, true},
                      BarToggleCase{"StatusBar", "&Status Bar",
                                    [](CMainFrame& f) -> QWidget* { return f.statusBar(); },
                                    false}),
    ByName());

// The left and right areas are checked as allowed and the top and bottom as refused, so the column
// of buttons stays at a side. Features are bit flags, hence the masks.
TEST_F(OperationsBarDock, DocksRightAndMayMoveOnlyToTheLeftOrFloat) {
    QDockWidget* bar = frame->OperationsBar();
    EXPECT_EQ(frame->dockWidgetArea(bar), Qt::RightDockWidgetArea);
    EXPECT_TRUE(bar->isAreaAllowed(Qt::LeftDockWidgetArea));
    EXPECT_TRUE(bar->isAreaAllowed(Qt::RightDockWidgetArea));
    EXPECT_FALSE(bar->isAreaAllowed(Qt::TopDockWidgetArea));
    EXPECT_FALSE(bar->isAreaAllowed(Qt::BottomDockWidgetArea));
    EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetMovable);
}

TEST_F(OperationsBarDock, HoldsTwentyFiveButtonsTheSizeOfOnePicture) {
    // Each button shows a quarter of its sheet.
    const struct {
        int id;
        // The size of the whole sheet, which holds two pictures across and two down.
        QSize sheet;
    } buttons[] = {
        {ID_ADD_MULT_ROW, {66, 56}},
        {ID_MULTIPLY_ROW, {66, 56}},
        {ID_INTERCHANGE, {66, 56}},
        {ID_PIVOT, {66, 56}},
        {ID_ENTER_MATRIX, {116, 60}},
        {ID_REVISE_MATRIX, {86, 60}},
        {ID_TRANSPOSE, {78, 56}},
        {ID_UNDO_OPERATION, {122, 60}},
        {ID_INVERSE, {78, 56}},
        {ID_RREF, {76, 56}},
        {ID_SCALAR_MULT, {66, 56}},
        {ID_ADJOINT, {66, 56}},
        {ID_DETERMINANT, {66, 56}},
        {ID_ADD_MATRICES, {56, 50}},
        {ID_SUBTRACT_MATRICES, {56, 50}},
        {ID_MULTIPLY_MATRICES, {56, 50}},
        {ID_COMMUTE_MATRICES, {56, 50}},
        {ID_MEM_STO, {58, 50}},
        {ID_MEM_RCL, {58, 50}},
        {ID_MEM_A, {56, 46}},
        {ID_MEM_B, {56, 46}},
        {ID_MEM_C, {56, 46}},
        {ID_MEM_D, {56, 46}},
        {ID_DECIMALS, {76, 56}},
        {ID_NUMPAD, {42, 56}},
    };
    // The table has 25 rows, so a button added to the bar without a row here is caught by the
    // count.
    EXPECT_EQ(frame->OperationsBar()->findChildren<CVorlenButton*>().size(), 25);
    for (const auto& b : buttons) {
        // Adds the command's number to a failure message, since the checks below are the same for
        // all rows.
        SCOPED_TRACE(b.id);
        CVorlenButton* button = frame->ButtonFor(b.id);
        ASSERT_NE(button, nullptr);
        // Dividing by 2 halves both sides: a sheet of 66 x 56 gives a button of 33 x 28. The sides
        // in the table are all even, so nothing is rounded.
        EXPECT_EQ(button->size(), b.sheet / 2);
        EXPECT_TRUE(frame->OperationsBar()->isAncestorOf(button));
    }
}

// -- Help

using Help = FrameFixture;

TEST_F(Help, HelpTopicsOpensOneHelpWindow) {
    frame->ActionFor(ID_HELP_INDEX)->trigger();
    // The second trigger has to reuse the first window. The search goes through the frame's
    // children, so the help window must have the frame as its parent to be found.
    frame->ActionFor(ID_HELP_INDEX)->trigger();
    const QList<CHelpWindow*> windows = frame->findChildren<CHelpWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
}

// This search runs over the HTML source and minds upper and lower case: a topic broken by a tag or
// a line end would not be found, so the topics here are short.
TEST_F(Help, TextExplainsTheTapeTheOperationsAndTheKeys) {
    const QString text = CHelpWindow::HelpText();
    for (const char* topic :
         {"tape", "Transpose", "Inverse", "RREF", "Commute", "Decimals", "STO", "RCL", "Ctrl+Z",
          "F1", "Shift+F1", "Check Determinant", "Practice", "--practice"})
        EXPECT_TRUE(text.contains(topic)) << topic;
}

// The help as the reader sees it: how elements are edited, with every key
// that does so, the keypad's keys, and the texts Paste Matrix reads.
TEST_F(Help, TextExplainsEditingTheKeypadAndPasting) {
    // Going through a document removes the tags, turns entities into their characters and joins
    // lines within a paragraph by spaces. A phrase such as "whole text is selected" is thus found
    // even when the source wraps it or writes part of it in bold.
    QTextDocument document;
    document.setHtml(CHelpWindow::HelpText());
    const QString text = document.toPlainText();
    const char* const topics[] = {
        // Editing in place.
        "Double-click", "whole text is selected", "Tab", "Enter", "Escape", "Left and Right arrows",
        "Up and Down arrows", "Shift+Right", "Backspace", "Delete", "Ctrl+Z while editing",
        "when its editing began", "right-click", "takes back the element edits and revisions",
        // The keypad.
        "NumPad", "keypad", "+/-", "<--", "CE", "1/x", "Next", "Done",
        // Pasting a matrix.
        "Paste Matrix", "spreadsheet", "[[1, 2], [3, 4]]", "array([1, 2, 3])", "Matrix([4, 4, 4])",
        "is a column", "Matrix(2, 3, [1, 2, 3, 4, 5, 6])", "ImmutableMatrix", "SparseMatrix",
        "eye(3)", "zeros(2, 3)", "ones(2, 3)", "diag(1, 2, 3)", "Rational(1, 3)", "S(1)/3",
        "S.Half", "2**10", "[1 2; 3 4]", "\\frac", "refused with a message"};
    for (const char* topic : topics)
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
}

TEST_F(Help, ContextHelpEntersWhatsThisMode) {
    frame->ActionFor(ID_CONTEXT_HELP)->trigger();
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // The mode belongs to the whole application; left on, it would take the next click away from a
    // later test.
    QWhatsThis::leaveWhatsThisMode();
    // The same string as the Pivot row of the prompt table.
    EXPECT_EQ(frame->ButtonFor(ID_PIVOT)->whatsThis(), "Pivot the matrix on an element");
}

// A picture button of the Operations Bar, double-clicked.
using ButtonInFrame = FrameFixture;

TEST_F(ButtonInFrame, ADoubleClickSendsTheCommandTwice) {
    ShowFrame();
    OpenTape("one.vln", {"1 2"});
    CVorlenButton* transpose = frame->ButtonFor(ID_TRANSPOSE);
    QTest::mouseClick(transpose, Qt::LeftButton);
    // On a widget this sends the double-click event alone, which takes the place of the second
    // press; the release after it completes the second click. The first click turns the row 1 2
    // into the column 1; 2 and the second turns it back, so the tape ends with three matrices. A
    // button that ignored the double-click event would leave two.
    QTest::mouseDClick(transpose, Qt::LeftButton);
    QTest::mouseRelease(transpose, Qt::LeftButton);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2", "1; 2", "1 2"}));
}

} // namespace
