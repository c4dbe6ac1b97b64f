// The main window's menus and accelerators, and the keys at work.
#include "support/ShellTestSupport.h"

#include "app/HelpWindow.h"
#include "res/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

using namespace shell_test;

namespace {

// One entry of a menu: "-" is a separator; `id` 0 for the items that are
// not commands of their own (the bar toggles, the recent-file placeholder,
// submenus).
struct Item {
    std::string text;
    // With 0 the test still checks the item's text and keys, but not which action the frame holds
    // for it.
    int id = 0;
    // The order counts, as the list is compared whole. Left empty, it demands that the item has no
    // shortcut, so a key added to a menu item must be added here too.
    std::vector<std::string> keys = {};
};

// Gives the action's shortcuts in their own order. PortableText keeps the spelling the same on
// every platform and in every language, so the result can be compared with the literals in the
// tables.
std::vector<std::string> KeysOf(const QAction* action) {
    std::vector<std::string> keys;
    for (const QKeySequence& key : action->shortcuts())
        keys.push_back(key.toString(QKeySequence::PortableText).toStdString());
    return keys;
}

// One menu with all that it should hold. `path` gives the titles from the menu bar down, so
// {"&Other Operations", "&Store Matrix"} names a submenu, which has a case of its own beside its
// parent's.
struct MenuCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the bytes of the struct.
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> path;
    std::vector<Item> items;
};

// The fixture brings the test base class already, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second test base.
class Menus : public FrameFixture, public ::testing::WithParamInterface<MenuCase> {};

// Reads the menu as the user would see it and compares it item by item with the table: text, keys,
// and the action behind the command.
TEST_P(Menus, HoldTheirItemsInOrder) {
    const MenuCase& c = GetParam();
    QMenu* menu = MenuAt(*frame, c.path);
    ASSERT_NE(menu, nullptr);
    // A copy, since the parameter is const and the File list may have to be shortened. Counting
    // from 0, Send is item 10 and the separator before it item 9, so erasing from 9 up to but not
    // including 11 takes out both and leaves 13 of the 15 items. An item added to the File case
    // above Send moves these positions.
    std::vector<Item> expected = c.items;
    // Send is left out where the desktop has no mail program.
    if (c.path.front() == "&File" && QStandardPaths::findExecutable("xdg-email").isEmpty())
        expected.erase(expected.begin() + 9, expected.begin() + 11);

    // A hidden action stays in the menu's list of actions, so the hidden ones are passed over
    // before positions are compared.
    std::vector<QAction*> shown;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            shown.push_back(action);
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Item& item = expected[i];
        SCOPED_TRACE(item.text);
        // A separator has no text or keys worth comparing; its place in the order is what counts.
        if (item.text == "-") {
            EXPECT_TRUE(shown[i]->isSeparator());
            continue;
        }
        // The text is compared with its "&", so a changed mnemonic letter fails here as well.
        EXPECT_EQ(shown[i]->text().toStdString(), item.text);
        EXPECT_EQ(KeysOf(shown[i]), item.keys);
        if (item.id != 0) {
            // Compares pointers, not texts: the menu must show the very action that the frame
            // returns for the id. A second action with the same text would pass the checks above
            // and fail here.
            EXPECT_EQ(frame->ActionFor(item.id), shown[i]) << "the item sends " << item.id;
        }
    }
}

// The rows stand in menu order, separators included. A submenu appears in its parent's list as an
// item without an id, like "&Store Matrix", and its contents are checked through its own path.
INSTANTIATE_TEST_SUITE_P(
    MenuBar, Menus,
    ::testing::Values(
        MenuCase{"File",
                 {"&File"},
                 {{"&New", ID_FILE_NEW, {"Ctrl+N"}},
                  {"&Open...", ID_FILE_OPEN, {"Ctrl+O"}},
                  {"&Save", ID_FILE_SAVE, {"Ctrl+S"}},
                  {"Save &As...", ID_FILE_SAVE_AS},
                  {"Export as &LaTeX...", ID_EXPORT_LATEX},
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
                  {"Re&do Operation", ID_REDO_OPERATION, {"Ctrl+Y", "Ctrl+Shift+Z"}},
                  {"-"},
                  {"Cu&t", ID_EDIT_CUT, {"Ctrl+X", "Shift+Del"}},
                  {"&Copy", ID_EDIT_COPY, {"Ctrl+C", "Ctrl+Ins"}},
                  {"&Paste", ID_EDIT_PASTE, {"Ctrl+V", "Shift+Ins"}},
                  {"-"},
                  {"Copy &Matrix", ID_COPY_MATRIX, {"Ctrl+Shift+C"}},
                  {"Paste Matri&x", ID_PASTE_MATRIX, {"Ctrl+Shift+V"}},
                  {"Copy Matrix as &LaTeX", ID_COPY_MATRIX_LATEX},
                  {"Copy Tape &as LaTeX", ID_COPY_TAPE_LATEX},
                  {"-"},
                  {"Dupl&icate Matrix", ID_DUPLICATE_MATRIX, {"Ctrl+D"}}}},
        MenuCase{"View",
                 {"&View"},
                 {{"&Toolbar"},
                  {"&Status Bar"},
                  {"&Operations Bar"},
                  {"-"},
                  {"&Practice", ID_PRACTICE},
                  {"-"},
                  {"&High Contrast", ID_HIGH_CONTRAST},
                  {"-"},
                  {"&Zoom In", ID_ZOOM_IN, {"Ctrl++", "Ctrl+="}},
                  {"Zoom O&ut", ID_ZOOM_OUT, {"Ctrl+-"}},
                  {"&Actual Size", ID_ACTUAL_SIZE, {"Ctrl+0"}},
                  {"&Fit Width", ID_FIT_WIDTH},
                  {"-"},
                  {"Pre&vious Matrix", ID_PREVIOUS_MATRIX, {"Alt+Up"}},
                  {"&Next Matrix", ID_NEXT_MATRIX, {"Alt+Down"}},
                  {"&Edit Selected Matrix", ID_EDIT_SELECTED_MATRIX, {"F2"}}}},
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
                  {"&Combine Rows", ID_COMBINE_ROWS, {"Ctrl+B"}},
                  {"&Pivot", ID_PIVOT}}},
        MenuCase{"Steps",
                 {"&Steps"},
                 {{"&RREF by Steps", ID_RREF_STEPS, {"Ctrl+Shift+R"}},
                  {"&Echelon Form by Steps", ID_ECHELON_STEPS, {"Ctrl+Shift+E"}},
                  {"&Inverse by Steps", ID_INVERSE_STEPS, {"Ctrl+Shift+I"}},
                  {"&Determinant by Steps", ID_DETERMINANT_STEPS, {"Ctrl+Shift+D"}},
                  {"-"},
                  {"&Next Step", ID_NEXT_STEP, {"Ctrl+Shift+N"}},
                  {"-"},
                  {"&Solve System", ID_SOLVE_SYSTEM, {"Ctrl+L"}},
                  {"-"},
                  {"&Check Step", ID_CHECK_STEP, {"Ctrl+K"}},
                  {"Check De&terminant...", ID_CHECK_DETERMINANT},
                  {"-"},
                  {"&Avoid Fractions", ID_AVOID_FRACTIONS}}},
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

// Compares the whole list at once, so a missing, added or moved menu fails.
TEST_F(MenuBar, TitlesInOrder) {
    std::vector<std::string> titles;
    for (QAction* action : frame->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    // The extra parentheses keep the commas between the braces from being read as further
    // arguments of the macro.
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Matrix Operations",
                                                "&Row Operations", "&Steps", "&Binary Operations",
                                                "&Other Operations", "&Help"}));
}

TEST_F(MenuBar, RecentFilePlaceholderIsGreyed) {
    QAction* placeholder = nullptr;
    for (QAction* action : MenuAt(*frame, {"&File"})->actions())
        if (action->text() == "Recent File")
            placeholder = action;
    // Stops here if no item has that text, as the next line uses the pointer.
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());
}

// -- Accelerators: each key belongs to exactly one action of the window.

struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores; hence "CtrlShiftZ" and not "Ctrl+Shift+Z".
    std::string name;
    std::string key;
    int id;
};

class Accelerators : public FrameFixture, public ::testing::WithParamInterface<KeyCase> {};

// Looks for the key from the other side than the menu test: it searches all actions below the
// frame, in a menu or not. That is how Shift+F1, which no menu case lists, is covered.
TEST_P(Accelerators, BindTheirCommand) {
    const KeyCase& c = GetParam();
    const QKeySequence key(QString::fromStdString(c.key));
    std::vector<QAction*> bound;
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->shortcuts().contains(key))
            bound.push_back(action);
    // Zero means the key is lost. Two or more means that Qt finds the shortcut ambiguous and
    // triggers none of the actions. The check also has to come before front(), which needs an
    // element.
    ASSERT_EQ(bound.size(), 1u) << c.key;
    // Id 0: a key the window takes and ignores.
    EXPECT_EQ(bound.front(), c.id != 0 ? frame->ActionFor(c.id) : frame->IgnoredKeysAction());
}

// One row for each key, so a command with two keys has two rows: Ctrl+C and Ctrl+Ins both lead to
// ID_EDIT_COPY. The three rows with id 0 must all lead to the same action.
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
        KeyCase{"AltBackspace", "Alt+Backspace", 0}, KeyCase{"F1", "F1", ID_HELP_INDEX},
        KeyCase{"ShiftF1", "Shift+F1", ID_CONTEXT_HELP}, KeyCase{"F6", "F6", 0},
        KeyCase{"ShiftF6", "Shift+F6", 0}, KeyCase{"CtrlY", "Ctrl+Y", ID_REDO_OPERATION},
        KeyCase{"CtrlShiftZ", "Ctrl+Shift+Z", ID_REDO_OPERATION},
        KeyCase{"CtrlShiftC", "Ctrl+Shift+C", ID_COPY_MATRIX},
        KeyCase{"CtrlShiftV", "Ctrl+Shift+V", ID_PASTE_MATRIX},
        KeyCase{"CtrlShiftR", "Ctrl+Shift+R", ID_RREF_STEPS},
        KeyCase{"CtrlShiftE", "Ctrl+Shift+E", ID_ECHELON_STEPS},
        KeyCase{"CtrlShiftI", "Ctrl+Shift+I", ID_INVERSE_STEPS},
        KeyCase{"CtrlShiftD", "Ctrl+Shift+D", ID_DETERMINANT_STEPS},
        KeyCase{"CtrlShiftN", "Ctrl+Shift+N", ID_NEXT_STEP}),
    ByName());

// Sends real key events to a shown window, so that Qt's own shortcut handling is tested along with
// the bindings.
class Keyboard : public FrameFixture {
protected:
    // The base class comes first, as the steps after it use the frame. The window must be shown
    // and active before a test types, because a window's shortcuts work only while it is active.
    // If the wait fails, the ASSERT here keeps the test body from running.
    void SetUp() override {
        FrameFixture::SetUp();
        ShowFrame();
        OpenTape("ab.vln", {"1 2; 3 4", "5 6; 7 8"});
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
};

// The matrix taken off is one that came with the opened tape, not one added by a command.
TEST_F(Keyboard, CtrlZUndoesTheLastMatrix) {
    QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 4"});
}

// The reduction starts from the last matrix, "5 6; 7 8", and appends a matrix for each step: R1
// times 1/5 gives "1 6/5"; R2-7R1 gives 8-42/5 = -2/5; R2 times -5/2 gives "0 1"; R1-6/5R2 gives
// "1 0". The tape grows from two matrices to six.
TEST_F(Keyboard, CtrlShiftRWritesTheReductionOntoTheTape) {
    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2; 3 4", "5 6; 7 8", "1 6/5; 7 8",
                                                   "1 6/5; 0 -2/5", "1 6/5; 0 1", "1 0; 0 1"}));
}

TEST_F(Keyboard, KeysWithoutACommandDoNothing) {
    QTest::keyClick(frame.get(), Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(frame.get(), Qt::Key_F6);
    QTest::keyClick(frame.get(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 2; 3 4", "5 6; 7 8"}));
    EXPECT_TRUE(messages.shown.empty());
    // The main window is still the active one, so no key has brought up another window.
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
}

// Alt+Backspace is one of the desktop's Undo keys: reaching the element
// under edit, it would give back the value the editing began with.
TEST_F(Keyboard, AltBackspaceLeavesTheElementUnderEditAlone) {
    // This command puts the view into editing, which the check on IsEditing() confirms before any
    // key is sent.
    ASSERT_TRUE(frame->OnCommand(ID_NUMPAD));
    CVorlenView* view = frame->GetView();
    ASSERT_TRUE(view->IsEditing());
    // Activation and focus are set again after the command, so that the keys below meet the view
    // as the focused widget of the active window.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_7);
    // Shows that typing reaches the element. Without this the comparison after Alt+Backspace would
    // prove nothing.
    ASSERT_EQ(view->EditState().m_strEdit, "7");

    QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(view->EditState().m_strEdit, "7");
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    // The counterpart to the check above: Undo does work in this state, so the "7" survived
    // because Alt+Backspace was kept away and not because there was nothing to undo.
    EXPECT_NE(view->EditState().m_strEdit, "7") << "Ctrl+Z gives the value back";
}

TEST_F(Keyboard, F1OpensTheHelp) {
    QTest::keyClick(frame.get(), Qt::Key_F1);
    // Searches below the frame, so the help window must have the frame among its parents to be
    // found.
    auto* help = frame->findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

} // namespace
