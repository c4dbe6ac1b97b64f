// The main window's menus, accelerators, toolbar, status bar and prompts,
// the Operations Bar as a dock, and the help window.
#include "ShellTestSupport.h"

#include "res/CommandIds.h"
#include "shell/HelpWindow.h"
#include "shell/VorlenButton.h"

#include <QAction>
#include <QDockWidget>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>
#include <gmock/gmock.h>

using namespace shell_test;

namespace {

// One entry of a menu: "-" is a separator; `id` 0 for the items that are
// not commands of their own (the bar toggles, the recent-file placeholder,
// submenus).
struct Item {
    std::string text;
    int id = 0;
    // Compared exactly and in order, so an item listed without keys must have no shortcut at all.
    std::vector<std::string> keys = {};
};

// Portable text spells keys the same on every platform and language, so "Ctrl+X" can be compared
// literally. The order of shortcuts() is kept: Cut must give "Ctrl+X" first, then "Shift+Del".
std::vector<std::string> KeysOf(const QAction* action) {
    std::vector<std::string> keys;
    for (const QKeySequence& key : action->shortcuts())
        keys.push_back(key.toString(QKeySequence::PortableText).toStdString());
    return keys;
}

// Walks down one menu level per title, with titles matched as written, '&' included. {"&Other
// Operations", "&Store Matrix"} first finds the menu on the bar, then searches that menu's actions
// for the submenu. Returns null for an empty path, for a title not found, or for an item that
// opens no menu.
QMenu* MenuAt(CMainFrame& frame, const std::vector<std::string>& path) {
    QList<QAction*> actions = frame.menuBar()->actions();
    QMenu* menu = nullptr;
    for (const std::string& title : path) {
        // Cleared at each level, so that a missing submenu gives null and not the parent menu
        // found one step before.
        menu = nullptr;
        for (QAction* action : actions)
            if (action->text().toStdString() == title && action->menu())
                menu = action->menu();
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

struct MenuCase {
    // GoogleTest finds this friend by argument-dependent lookup and prints the case by name where
    // it would otherwise dump the bytes of the struct.
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Titles from the menu bar downwards; a submenu's path has two.
    std::vector<std::string> path;
    std::vector<Item> items;
};

class Menus : public FrameFixture, public ::testing::WithParamInterface<MenuCase> {};

// Compares what a user would see: hidden actions are dropped first, then text, shortcuts and
// command are checked position by position. A reordered item therefore fails just as a missing one
// does.
TEST_P(Menus, HoldTheirItemsInOrder) {
    const MenuCase& c = GetParam();
    QMenu* menu = MenuAt(*frame, c.path);
    ASSERT_NE(menu, nullptr);
    // A copy, because the parameter is const and the File list may have to shrink. Counting from
    // 0, entry 8 is the separator after Print Setup and entry 9 is Send; erasing both turns 14
    // entries into 12, and the separator at 10 still divides Print Setup from Recent File. Adding
    // an item to File above Send means moving these two indexes.
    std::vector<Item> expected = c.items;
    // Send is left out where the desktop has no mail program.
    if (c.path.front() == "&File" && QStandardPaths::findExecutable("xdg-email").isEmpty())
        expected.erase(expected.begin() + 8, expected.begin() + 10);

    std::vector<QAction*> shown;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            shown.push_back(action);
    // Must be an ASSERT: the loop runs over `shown` and indexes `expected` with the same number,
    // so unequal lengths have to end the test here.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Item& item = expected[i];
        SCOPED_TRACE(item.text);
        if (item.text == "-") {
            EXPECT_TRUE(shown[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(shown[i]->text().toStdString(), item.text);
        EXPECT_EQ(KeysOf(shown[i]), item.keys);
        // Compares pointers, not texts: the item in the menu must be the very action the frame
        // holds for that command, not a second one that looks alike.
        if (item.id != 0) {
            EXPECT_EQ(frame->ActionFor(item.id), shown[i]) << "the item sends " << item.id;
        }
    }
}

// Each submenu is covered twice: as an entry without an id in the list of Other Operations, and as
// a case of its own with a two-step path. A new submenu needs both.
INSTANTIATE_TEST_SUITE_P(
    MenuBar, Menus,
    ::testing::Values(
        MenuCase{"File",
                 {"&File"},
                 {{"&New", ID_FILE_NEW, {"Ctrl+N"}},
                  {"&Open...", ID_FILE_OPEN, {"Ctrl+O"}},
                  {"&Save", ID_FILE_SAVE, {"Ctrl+S"}},
                  {"Save &As...", ID_FILE_SAVE_AS},
                  {"-"},
                  {"&Print...", ID_FILE_PRINT, {"Ctrl+P"}},
                  {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
                  {"P&rint Setup...", ID_FILE_PRINT_SETUP},
                  {"-"},
                  {"Sen&d...", ID_FILE_SEND_MAIL},
                  {"-"},
                  {"Recent File"},
                  {"-"},
                  {"E&xit", ID_APP_EXIT}}},
        MenuCase{"Edit",
                 {"&Edit"},
                 {{"&Enter Matrix", ID_ENTER_MATRIX, {"Ctrl+E"}},
                  {"&Revise Matrix", ID_REVISE_MATRIX, {"Ctrl+R"}},
                  {"&Undo Operation", ID_UNDO_OPERATION, {"Ctrl+Z"}},
                  {"-"},
                  {"Cu&t", ID_EDIT_CUT, {"Ctrl+X", "Shift+Del"}},
                  {"&Copy", ID_EDIT_COPY, {"Ctrl+C", "Ctrl+Ins"}},
                  {"&Paste", ID_EDIT_PASTE, {"Ctrl+V", "Shift+Ins"}}}},
        MenuCase{"View", {"&View"}, {{"&Toolbar"}, {"&Status Bar"}, {"&Operations Bar"}}},
        MenuCase{"MatrixOperations",
                 {"&Matrix Operations"},
                 {{"&Transpose", ID_TRANSPOSE},
                  {"&Inverse", ID_INVERSE},
                  {"&Adjoint", ID_ADJOINT},
                  {"&Determinant", ID_DETERMINANT},
                  {"&Scalar Mult.", ID_SCALAR_MULT},
                  {"&RREF", ID_RREF},
                  {"&Upper Triangular", ID_UPPER_TRIANGULAR}}},
        MenuCase{"RowOperations",
                 {"&Row Operations"},
                 {{"&Interchange", ID_INTERCHANGE},
                  {"&Multiply Row", ID_MULTIPLY_ROW},
                  {"&Add Mult Row", ID_ADD_MULT_ROW},
                  {"&Pivot", ID_PIVOT}}},
        MenuCase{"BinaryOperations",
                 {"&Binary Operations"},
                 {{"&Multiply Matrices", ID_MULTIPLY_MATRICES},
                  {"&Commute Matrices", ID_COMMUTE_MATRICES},
                  {"&Add Matrices", ID_ADD_MATRICES},
                  {"&Subtract Matrices", ID_SUBTRACT_MATRICES}}},
        MenuCase{"OtherOperations",
                 {"&Other Operations"},
                 {{"&Store Matrix"}, {"&Recall Matrix"}, {"&Decimals (toggle)", ID_DECIMALS}}},
        MenuCase{"StoreMatrix",
                 {"&Other Operations", "&Store Matrix"},
                 {{"&A", ID_STORE_A}, {"&B", ID_STORE_B}, {"&C", ID_STORE_C}, {"&D", ID_STORE_D}}},
        MenuCase{
            "RecallMatrix",
            {"&Other Operations", "&Recall Matrix"},
            {{"&A", ID_RECALL_A}, {"&B", ID_RECALL_B}, {"&C", ID_RECALL_C}, {"&D", ID_RECALL_D}}},
        MenuCase{
            "Help",
            {"&Help"},
            {{"&Help Topics", ID_HELP_INDEX, {"F1"}}, {"-"}, {"&About Vorlen...", ID_APP_ABOUT}}}),
    ByName());

using MenuBar = FrameFixture;

// The whole list is compared at once, so an extra, missing or misplaced title fails.
TEST_F(MenuBar, TitlesInOrder) {
    std::vector<std::string> titles;
    for (QAction* action : frame->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Matrix Operations",
                                                "&Row Operations", "&Binary Operations",
                                                "&Other Operations", "&Help"}));
}

// The placeholder has no command id to look it up by, so it is found by its text among the items
// of the File menu.
TEST_F(MenuBar, RecentFilePlaceholderIsGreyed) {
    QAction* placeholder = nullptr;
    for (QAction* action : MenuAt(*frame, {"&File"})->actions())
        if (action->text() == "Recent File")
            placeholder = action;
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());
}

// -- Accelerators: each key belongs to exactly one action of the window.

struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Parsed by QKeySequence, so it must be written in that class's spelling, such as "Ctrl+Ins"
    // or "Shift+Del".
    std::string key;
    int id;
};

class Accelerators : public FrameFixture, public ::testing::WithParamInterface<KeyCase> {};

// Searches all actions below the frame, not just those in menus, since a key can belong to an
// action no menu shows. Two enabled actions with the same key in the same context make the
// shortcut ambiguous in Qt and neither is triggered, so a count of 2 is as much a failure as 0.
TEST_P(Accelerators, BindTheirCommand) {
    const KeyCase& c = GetParam();
    const QKeySequence key(QString::fromStdString(c.key));
    std::vector<QAction*> bound;
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->shortcuts().contains(key))
            bound.push_back(action);
    ASSERT_EQ(bound.size(), 1u) << c.key;
    EXPECT_EQ(bound.front(), frame->ActionFor(c.id));
}

// Copy, Cut and Paste appear twice because each has two keys. Alt+Backspace is tied to
// ID_EDIT_UNDO, a different command from the ID_UNDO_OPERATION of Ctrl+Z, so the two must not be
// merged into one row.
INSTANTIATE_TEST_SUITE_P(
    Table, Accelerators,
    ::testing::Values(
        KeyCase{"CtrlN", "Ctrl+N", ID_FILE_NEW}, KeyCase{"CtrlO", "Ctrl+O", ID_FILE_OPEN},
        KeyCase{"CtrlS", "Ctrl+S", ID_FILE_SAVE}, KeyCase{"CtrlP", "Ctrl+P", ID_FILE_PRINT},
        KeyCase{"CtrlE", "Ctrl+E", ID_ENTER_MATRIX}, KeyCase{"CtrlR", "Ctrl+R", ID_REVISE_MATRIX},
        KeyCase{"CtrlZ", "Ctrl+Z", ID_UNDO_OPERATION}, KeyCase{"CtrlC", "Ctrl+C", ID_EDIT_COPY},
        KeyCase{"CtrlInsert", "Ctrl+Ins", ID_EDIT_COPY}, KeyCase{"CtrlX", "Ctrl+X", ID_EDIT_CUT},
        KeyCase{"ShiftDelete", "Shift+Del", ID_EDIT_CUT}, KeyCase{"CtrlV", "Ctrl+V", ID_EDIT_PASTE},
        KeyCase{"ShiftInsert", "Shift+Ins", ID_EDIT_PASTE},
        KeyCase{"AltBackspace", "Alt+Backspace", ID_EDIT_UNDO}, KeyCase{"F1", "F1", ID_HELP_INDEX},
        KeyCase{"ShiftF1", "Shift+F1", ID_CONTEXT_HELP}, KeyCase{"F6", "F6", ID_NEXT_PANE},
        KeyCase{"ShiftF6", "Shift+F6", ID_PREV_PANE}),
    ByName());

// Starts each test with a shown window and a tape of two matrices, so that a key that takes one
// away can be told from a key that does nothing.
class Keyboard : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ShowFrame();
        OpenTape("ab.vln", {"1 2; 3 4", "5 6; 7 8"});
        frame->activateWindow();
        // Window shortcuts fire only in the active window, and activation is up to the window
        // system, so the test waits for it before a key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
};

// One undo takes off only the newest matrix: "5 6; 7 8" goes and "1 2; 3 4" stays.
TEST_F(Keyboard, CtrlZUndoesTheLastMatrix) {
    QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 4"});
}

// These three keys are bound to actions in the table above, yet pressing them must leave both
// matrices on the tape, raise no message box and keep the main window active.
TEST_F(Keyboard, KeysWithoutACommandDoNothing) {
    QTest::keyClick(frame.get(), Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(frame.get(), Qt::Key_F6);
    QTest::keyClick(frame.get(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2; 3 4", "5 6; 7 8"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
}

// The window is looked up among the frame's children, so it must be created with the frame as its
// parent or ancestor.
TEST_F(Keyboard, F1OpensTheHelp) {
    QTest::keyClick(frame.get(), Qt::Key_F1);
    auto* help = frame->findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// -- Prompts and tooltips

struct PromptCase {
    friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int id;
    // Says whether the command's action is checked; `bar` says the same for its button. With both
    // set, action and button must carry the same prompt and tooltip.
    bool menu;
    bool bar;
    std::string prompt;
    std::string tooltip; // "" when the string has none
};

class Prompts : public FrameFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompts, ComeFromTheStringTable) {
    const PromptCase& c = GetParam();
    if (c.menu) {
        QAction* action = frame->ActionFor(c.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip().toStdString(), c.prompt);
        // Skipped when no tooltip is expected, because QAction::toolTip() falls back on the
        // action's text and would not be empty. A button has no such fallback, so its tooltip is
        // compared without this test.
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

// Asks for a superset, so the status bar may hold further labels, and in any order.
TEST_F(StatusBar, ShowsTheIdleTextAndTheLockPanes) {
    std::vector<std::string> texts;
    for (QLabel* label : frame->statusBar()->findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"For Help, press F1", "CAP", "NUM", "SCRL"}));
}

// The enter and leave events are sent by hand, so the result does not depend on where the real
// pointer is. sendEvent() returns after the event is handled, which lets the message be read on
// the next line.
TEST_F(StatusBar, ShowsTheButtonPromptWhileThePointerRestsOnIt) {
    ShowFrame();
    CVorlenButton* recall = frame->ButtonFor(ID_MEM_RCL);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), recall->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(recall, &enter);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Press to recall a stored matrix");

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(recall, &leave);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
}

TEST_F(StatusBar, ShowsTheMenuPromptOfAnItem) {
    ShowFrame();
    // Sends the status tip as hovering over the item would, without having to open the menu.
    frame->ActionFor(ID_DETERMINANT)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Compute the determinant of the matrix");
}

// -- The toolbar

TEST_F(MenuBar, ToolbarHoldsTheFileEditPrintAboutAndHelpButtons) {
    // A 0 stands for a separator; the other entries are commands whose toolbar action must be the
    // same object as the frame's own.
    const int expected[] = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,   0,
                            ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,  0,
                            ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP};
    const QList<QAction*> actions = frame->ToolBar()->actions();
    ASSERT_EQ(actions.size(), std::size(expected));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (expected[i] == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
        } else {
            EXPECT_EQ(actions[i], frame->ActionFor(expected[i])) << i;
        }
    }
}

// -- The Operations Bar as a dock

class OperationsBarDock : public FrameFixture {
protected:
    // Null when the View menu has no such item, which callers must check before using the result.
    QAction* Toggle() {
        for (QAction* action : MenuAt(*frame, {"&View"})->actions())
            if (action->text() == "&Operations Bar")
                return action;
        return nullptr;
    }
};

TEST_F(OperationsBarDock, MenuItemTogglesTheBarAndItsCheckMark) {
    // The window has to be shown first: isVisible() is false for any child of a hidden window,
    // whatever the bar's own state.
    ShowFrame();
    QAction* toggle = Toggle();
    ASSERT_NE(toggle, nullptr);
    QDockWidget* bar = frame->OperationsBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());

    toggle->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(toggle->isChecked());

    toggle->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(toggle->isChecked());

    // Hides the dock without going through the action, so the check mark has to follow the bar's
    // visibility and not merely flip when the item is triggered.
    bar->hide(); // closed by its own button
    EXPECT_FALSE(toggle->isChecked());
}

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
        // The size of the whole picture sheet, not of the button.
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
    // The loop below only proves that the listed buttons exist; the count is what catches one
    // added to the bar but not to this table.
    EXPECT_EQ(frame->OperationsBar()->findChildren<CVorlenButton*>().size(), 25);
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        CVorlenButton* button = frame->ButtonFor(b.id);
        ASSERT_NE(button, nullptr);
        // Halving both sides gives a quarter of the area: a 66 by 56 sheet makes a 33 by 28
        // button. The listed sizes are all even, so nothing is rounded.
        EXPECT_EQ(button->size(), b.sheet / 2);
        EXPECT_TRUE(frame->OperationsBar()->isAncestorOf(button));
    }
}

// -- Help

using Help = FrameFixture;

// Triggered twice on purpose: the second call must reuse the first window, not add another.
TEST_F(Help, HelpTopicsOpensOneHelpWindow) {
    frame->ActionFor(ID_HELP_INDEX)->trigger();
    frame->ActionFor(ID_HELP_INDEX)->trigger();
    const QList<CHelpWindow*> windows = frame->findChildren<CHelpWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
}

TEST_F(Help, TextExplainsTheTapeTheOperationsAndTheKeys) {
    const QString text = CHelpWindow::HelpText();
    // contains() is case-sensitive here, so the topics must appear in the text exactly as spelled.
    for (const char* topic : {"tape", "Transpose", "Inverse", "RREF", "Commute", "Decimals", "STO",
                              "RCL", "Ctrl+Z", "F1", "Shift+F1"})
        EXPECT_TRUE(text.contains(topic)) << topic;
}

TEST_F(Help, ContextHelpEntersWhatsThisMode) {
    frame->ActionFor(ID_CONTEXT_HELP)->trigger();
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // What's This mode belongs to the whole application, so it is left here lest it carry over
    // into later tests.
    QWhatsThis::leaveWhatsThisMode();
    EXPECT_EQ(frame->ButtonFor(ID_PIVOT)->whatsThis(), "Pivot the matrix on an element");
}

} // namespace
