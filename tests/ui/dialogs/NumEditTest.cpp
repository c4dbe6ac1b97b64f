// The scalar entry field: the typing filter, the keys it swallows, copy and
// paste through the number clipboard, the keypad's operations, and the
// keys it leaves to its dialog.
#include "ui/dialogs/NumEdit.h"
#include "seams/NumberClipboard.h"
#include "support/TestTables.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::ByName;

// A shown window holding the field and a second line edit, with a number
// clipboard of the test's own installed.
class FieldFixture {
protected:
    // The window is shown and activated before any test body runs, because Qt gives keyboard focus
    // just within an active window, and the typing, focus and shortcut tests below depend on it.
    // The clipboard is swapped first, so it is already in place when the field is built.
    FieldFixture() {
        // The setter hands back what was installed before; the destructor needs it to undo the
        // swap.
        m_previousClip = SetNumberClipboard(&clip);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The parent window owns the field and the second edit, so these raw pointers hold until
        // the window is reset and must not be deleted by a test.
        edit = new CNumEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        // EXPECT and not ASSERT, since googletest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
    }
    // The window and the field in it go first, then the clipboard is swapped back, and both happen
    // before the member `clip` is destroyed. Without the swap the installed pointer would outlive
    // the object it points to and reach the next test.
    ~FieldFixture() {
        window.reset();
        SetNumberClipboard(m_previousClip);
    }

    // Starts the field with `text`, the caret at its end.
    void Start(const std::string& text) { edit->setText(QString::fromStdString(text)); }
    std::string Text() const { return edit->text().toStdString(); }

    // Public members of the clipboard are set and read directly by the tests, so each one can
    // plant a text and see afterwards what the field did to it.
    CNumberClipboard clip;
    std::unique_ptr<QWidget> window;
    CNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;

private:
    CNumberClipboard* m_previousClip = nullptr;
};

// One thing done to the field.
using Step = std::function<void(CNumEdit&)>;

// The lambda keeps the pointer and not the characters, and it runs long after this function has
// returned. Pass string literals, which live as long as the program.
Step Type(const char* keys) {
    return [keys](CNumEdit& e) { QTest::keyClicks(&e, keys); };
}
// Sends one press and release with the given modifiers. It serves for keys without a character,
// and for telling a numpad key from a main one through Qt::KeypadModifier.
Step Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return [key, mods](CNumEdit& e) { QTest::keyClick(&e, key, mods); };
}
Step Ctrl(Qt::Key key) {
    return Key(key, Qt::ControlModifier);
}
// Calls InsertKey directly, with no key event, so what these steps show is the field's own
// handling of a keypad character and not that of its keyboard handler. The character code 8 stands
// for backspace in the tables.
Step Pad(char ch) {
    return [ch](CNumEdit& e) { e.InsertKey(ch); };
}
// The caret put before character n, as a click would.
Step Caret(int n) {
    return [n](CNumEdit& e) { e.setCursorPosition(n); };
}
// After a selection of positive length the caret stands at its end. In "12.5", Select(1, 2) marks
// "2.".
Step Select(int start, int length) {
    return [start, length](CNumEdit& e) { e.setSelection(start, length); };
}
// This constant and the two after it have to stay above the tables that copy them: objects at
// namespace scope in one source file are initialised in the order they are defined, and a table
// placed earlier would copy an empty function.
const Step kClearEntry = [](CNumEdit& e) { e.ClearEntry(); };
const Step kSign = [](CNumEdit& e) { e.ToggleSign(); };
const Step kRecip = [](CNumEdit& e) { e.Reciprocal(); };

// ---------------------------------------------------------------------------
// What the field holds after a sequence of keys and keypad presses.

struct Case {
    std::string name;
    std::string start; // the text before, caret at its end
    std::string clip;  // the number clipboard's text
    std::vector<Step> steps;
    std::string expected; // the text after
    // googletest finds this function by argument lookup and prints a failing case by its name;
    // without it the struct would be dumped as bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// The fixture is a plain class without a googletest base, so that it can be combined with
// TestWithParam here and with Test further down. googletest builds a new object for each case, so
// no text, caret or selection carries over from one row to the next.
class Sequence : public FieldFixture, public ::testing::TestWithParam<Case> {};

// Runs one row of a table: plants the text and the clipboard, performs the steps in order, and
// compares the text at the end. A row about the caret or the selection therefore ends with a typed
// character, which makes the position visible in the text.
TEST_P(Sequence, LeavesTheExpectedText) {
    const Case& c = GetParam();
    Start(c.start);
    clip.m_strClip = c.clip;
    for (const Step& step : c.steps)
        step(*edit);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(clip.m_strClip, c.clip) << "only Ctrl+C and Ctrl+X write the clipboard";
    // None of the tables for this test presses Ctrl+C or Ctrl+X, so the mark that a copy sets must
    // still be clear, even after a paste.
    EXPECT_FALSE(clip.m_bClipFromKeypad);
}

// A key is judged against the text already there: one separator in all, a bar just behind
// something, a minus just into an empty field, and nothing ahead of a leading minus. A selection
// does not excuse a bar or a minus: "/" over the whole of "1.5" is refused although it would
// replace the point. Refused characters are dropped one at a time and the rest go on, so "1a 2
// eE,+x*B3" leaves "123".
const Case kTyping[] = {
    {"DigitsGoIn", "", "", {Type("0123456789")}, "0123456789"},
    {"BarAfterDecimalRefused", "", "", {Type("1.5/")}, "1.5"},
    {"PointAfterDecimalRefused", "", "", {Type("1.5.")}, "1.5"},
    {"PointAfterFractionRefused", "", "", {Type("3/4.")}, "3/4"},
    {"BarAfterFractionRefused", "", "", {Type("3/4/")}, "3/4"},
    {"BarIntoEmptyRefused", "", "", {Type("/")}, ""},
    {"MinusIntoEmptyAccepted", "", "", {Type("-")}, "-"},
    {"MinusIntoNonEmptyRefused", "", "", {Type("5-")}, "5"},
    {"SecondMinusRefused", "", "", {Type("-5-")}, "-5"},

    {"LettersAndSpacesNeverEnter", "", "", {Type("1a 2 eE,+x*B3")}, "123"},
    {"BarOverTheWholeTextRefused", "1.5", "", {Select(0, 3), Type("/")}, "1.5"},
    {"BarOverTheSelectedPointRefused", "1.5", "", {Select(1, 1), Type("/")}, "1.5"},
    {"MinusAtTheStartOfNonEmptyRefused", "5", "", {Caret(0), Type("-")}, "5"},
    {"MinusOverTheWholeSelectionRefused", "5", "", {Select(0, 1), Type("-")}, "5"},
    {"DigitReplacesTheSelection", "1.5", "", {Select(0, 3), Type("7")}, "7"},
    {"DigitAheadOfTheMinusRefused", "-5", "", {Caret(0), Type("3")}, "-5"},
    {"PointAheadOfALoneMinusRefused", "-", "", {Caret(0), Type(".")}, "-"},
    {"DigitOverTheSelectedMinus", "-5", "", {Select(0, 1), Type("3")}, "35"},
    {"DigitInTheMiddle", "15", "", {Caret(1), Type("2")}, "125"},
};
INSTANTIATE_TEST_SUITE_P(Typing, Sequence, ::testing::ValuesIn(kTyping), ByName());

// Most rows prove that a key was swallowed by typing after it. With the caret behind the 1 of
// "123", End and then 9 give "1923"; had End worked, the text would be "1239". Backspace is the
// one editing key that acts. After it removes the point of "1.5" the text is "15" with the caret
// between the digits, and a point is accepted again, so the filter goes by the present text and
// not by what was typed earlier.
const Case kKeys[] = {
    {"CaretKeysDoNotMoveTheCaret",
     "123",
     "",
     {Key(Qt::Key_Left), Key(Qt::Key_Home), Key(Qt::Key_Up), Key(Qt::Key_PageUp), Type("4")},
     "1234"},
    {"EndDoesNotMoveTheCaret", "123", "", {Caret(1), Key(Qt::Key_End), Type("9")}, "1923"},
    {"RightDoesNotMoveTheCaret", "123", "", {Caret(1), Key(Qt::Key_Right), Type("9")}, "1923"},
    {"DeleteDoesNothing", "123", "", {Caret(1), Key(Qt::Key_Delete)}, "123"},
    {"DeleteLeavesASelection", "123", "", {Select(0, 2), Key(Qt::Key_Delete)}, "123"},
    {"ShiftArrowsSelectNothing",
     "123",
     "",
     {Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_Home, Qt::ShiftModifier), Type("4")},
     "1234"},
    {"BackspaceDeletesBeforeTheCaret", "123", "", {Caret(2), Key(Qt::Key_Backspace)}, "13"},
    {"BackspaceAtTheStartDoesNothing", "123", "", {Caret(0), Key(Qt::Key_Backspace)}, "123"},
    {"BackspaceDeletesTheSelection", "12.5", "", {Select(1, 2), Key(Qt::Key_Backspace)}, "15"},
    {"BackspaceThenPointAgain", "1.5", "", {Caret(2), Key(Qt::Key_Backspace), Type(".")}, "1.5"},
    {"OtherCtrlKeysDoNothing",
     "12",
     "7",
     {Ctrl(Qt::Key_Z), Ctrl(Qt::Key_H), Ctrl(Qt::Key_5), Type("3")},
     "123"},
    {"CtrlBackspaceDoesNothing", "12", "", {Ctrl(Qt::Key_Backspace)}, "12"},
    {"AltKeysTypeNothing", "12", "", {Key(Qt::Key_5, Qt::AltModifier)}, "12"},
    {"KeypadDigitsType", "", "", {Key(Qt::Key_7, Qt::KeypadModifier)}, "7"},
};
INSTANTIATE_TEST_SUITE_P(Keys, Sequence, ::testing::ValuesIn(kKeys), ByName());

// A point with no digit before it comes in as "0.", so that ".5" is the
// half the user meant and not 5; Ctrl+A selects the whole field.
const Case kPoint[] = {
    {"PointIntoEmpty", "", "", {Type(".")}, "0."},
    {"PointFive", "", "", {Type(".5")}, "0.5"},
    {"MinusPointFive", "", "", {Type("-.5")}, "-0.5"},
    {"MinusThenPoint", "", "", {Type("-.")}, "-0."},
    {"MinusPointTwentyFive", "", "", {Type("-.25")}, "-0.25"},
    {"SecondPointRefused", "", "", {Type("..5")}, "0.5"},
    {"BarAfterTheZeroPointRefused", "", "", {Type("./5")}, "0.5"},
    {"NumpadPointFive",
     "",
     "",
     {Key(Qt::Key_Period, Qt::KeypadModifier), Key(Qt::Key_5, Qt::KeypadModifier)},
     "0.5"},
    {"PointAheadOfTheDigits", "5", "", {Caret(0), Type(".")}, "0.5"},
    {"PointRightAfterTheMinus", "-5", "", {Caret(1), Type(".")}, "-0.5"},
    {"PointBehindADigitStaysAPoint", "5", "", {Type(".5")}, "5.5"},
    {"PointOverTheWholeText", "1.5", "", {Select(0, 3), Type(".")}, "0."},
    {"PointFiveOverTheWholeFraction", "3/4", "", {Select(0, 3), Type(".5")}, "0.5"},
    {"PointOverTheWholeMinus", "-", "", {Select(0, 1), Type(".")}, "0."},
    {"PointOverPartOfTheTextRefused", "1.5", "", {Select(0, 2), Type(".")}, "1.5"},
    {"KeypadPointFive", "", "", {Pad('.'), Pad('5')}, "0.5"},
    {"KeypadMinusPointFive", "", "", {kSign, Pad('.'), Pad('5')}, "-0.5"},
    {"KeypadPointOverTheWholeText", "12", "", {Select(0, 2), Pad('.'), Pad('5')}, "0.5"},
    {"KeypadBarIntoEmptyRefused", "", "", {Pad('/')}, ""},
    {"CtrlASelectsAll", "12.5", "", {Caret(1), Ctrl(Qt::Key_A), Type("7")}, "7"},
    {"CtrlAThenPointFive", "-3/4", "", {Ctrl(Qt::Key_A), Type(".5")}, "0.5"},
    {"CtrlAThenBackspace", "12.5", "", {Ctrl(Qt::Key_A), Key(Qt::Key_Backspace)}, ""},
    {"CtrlAThenKeypadDigit", "12.5", "", {Ctrl(Qt::Key_A), Pad('4')}, "4"},
};
INSTANTIATE_TEST_SUITE_P(Point, Sequence, ::testing::ValuesIn(kPoint), ByName());

// A paste goes in whole or not at all, judged by the text it would produce once the selection is
// replaced. "7/" over the "2." of "12.5" gives "17/5", and "/4" over the ".5" of "1.5" gives
// "1/4", which the typing filter would not allow. "3e4" is refused outright and not thinned to
// "34". A pasted ".5" stays as it is, without the zero that typing adds. When "3/4" is refused
// over the selected 1 of "1.5", the selection survives, so the 9 typed next replaces it: "9.5".
const Case kPaste[] = {
    {"FractionBehindADigit", "1", "3/4", {Ctrl(Qt::Key_V)}, "13/4"},
    {"CtrlShiftV", "1", "3/4", {Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier)}, "13/4"},
    {"SeparatorsRefusedAfterThePaste", "1", "3/4", {Ctrl(Qt::Key_V), Type("/.")}, "13/4"},
    {"InsertedAtTheCaret", "15", "3", {Caret(1), Ctrl(Qt::Key_V)}, "135"},
    {"ReplacesTheSelection", "12.5", "7/", {Select(1, 2), Ctrl(Qt::Key_V)}, "17/5"},
    {"IntoAnEmptyField", "", "-3/4", {Ctrl(Qt::Key_V)}, "-3/4"},
    {"PointIntoAnEmptyField", "", ".5", {Ctrl(Qt::Key_V)}, ".5"},
    {"MinusAtTheStart", "5", "-2", {Caret(0), Ctrl(Qt::Key_V)}, "-25"},
    {"MinusNotFirstRefused", "5", "-2", {Ctrl(Qt::Key_V)}, "5"},
    {"FractionBehindADecimalRefused", "1.5", "3/4", {Ctrl(Qt::Key_V)}, "1.5"},
    {"SecondPointRefused", "1.5", "2.5", {Ctrl(Qt::Key_V)}, "1.5"},
    {"SecondBarRefused", "1/2", "/3", {Ctrl(Qt::Key_V)}, "1/2"},
    {"LettersRefused", "12", "3e4", {Ctrl(Qt::Key_V)}, "12"},
    {"RefusedPasteKeepsTheSelection",
     "1.5",
     "3/4",
     {Select(0, 1), Ctrl(Qt::Key_V), Type("9")},
     "9.5"},
    {"SelectedSeparatorMayBeReplaced", "1.5", "/4", {Select(1, 2), Ctrl(Qt::Key_V)}, "1/4"},
    {"EmptyClipboardLeavesTheSelection", "12.5", "", {Select(1, 2), Ctrl(Qt::Key_V)}, "12.5"},
    {"PasteClipDirectly", "2", "/9", {[](CNumEdit& e) { e.PasteClip(); }}, "2/9"},
};
INSTANTIATE_TEST_SUITE_P(Paste, Sequence, ::testing::ValuesIn(kPaste), ByName());

// Here the operations are called as the keypad does. InsertKey drops '-' because the sign has its
// own operation, which works on the whole text and turns a lone minus back into nothing. The
// reciprocal is written as a fraction in lowest terms: "2/6" becomes 6/2 and so "3", and "0.25"
// becomes "4" and then "1/4", not the decimal again. Zero, an empty field and a lone minus all
// give "1". Sign and reciprocal leave the caret at the end, wherever it was before: "2/6" with the
// caret in front, inverted and followed by 1, reads "31".
const Case kKeypad[] = {
    {"Digits", "", "", {Pad('1'), Pad('2'), Pad('0')}, "120"},
    {"DecimalThenBarRefused", "", "", {Pad('1'), Pad('.'), Pad('5'), Pad('/')}, "1.5"},
    {"DecimalThenPointRefused", "", "", {Pad('1'), Pad('.'), Pad('5'), Pad('.')}, "1.5"},
    {"FractionThenPointRefused", "", "", {Pad('3'), Pad('/'), Pad('4'), Pad('.')}, "3/4"},
    {"PointOverTheSelectedBarRefused", "3/4", "", {Select(1, 1), Pad('.')}, "3/4"},
    {"BarIntoEmptyRefused", "", "", {Pad('/')}, ""},
    {"NoMinusKey", "", "", {Pad('-')}, ""},
    {"OtherCharactersDropped", "1", "", {Pad('a'), Pad(' '), Pad('\r'), Pad(0)}, "1"},
    {"Backspace", "123", "", {Pad(8)}, "12"},
    {"BackspaceBeforeTheCaret", "123", "", {Caret(1), Pad(8)}, "23"},
    {"DigitAtTheCaret", "15", "", {Caret(1), Pad('2')}, "125"},
    {"DigitAheadOfTheMinusRefused", "-5", "", {Caret(0), Pad('3')}, "-5"},
    {"ClearEntry", "12.5", "", {kClearEntry}, ""},
    {"ClearEntryThenType", "12.5", "", {kClearEntry, Pad('7')}, "7"},
    {"SignOnFraction", "3/4", "", {kSign}, "-3/4"},
    {"SignTwice", "3/4", "", {kSign, kSign}, "3/4"},
    {"SignOnEmpty", "", "", {kSign}, "-"},
    {"SignOnALoneMinus", "-", "", {kSign}, ""},
    {"SignLeavesTheCaretAtTheEnd", "3/4", "", {Caret(0), kSign, Pad('1')}, "-3/41"},
    {"SignRemovedLeavesTheCaretAtTheEnd", "-12", "", {Caret(1), kSign, Pad('5')}, "125"},
    {"ReciprocalOfNegativeInteger", "-4", "", {kRecip}, "-1/4"},
    {"ReciprocalInLowestTerms", "2/6", "", {kRecip}, "3"},
    {"ReciprocalOfDecimal", "0.5", "", {kRecip}, "2"},
    {"ReciprocalOfFraction", "-3/4", "", {kRecip}, "-4/3"},
    {"ReciprocalOfZero", "0", "", {kRecip}, "1"},
    {"ReciprocalOfEmpty", "", "", {kRecip}, "1"},
    {"ReciprocalOfALoneMinus", "-", "", {kRecip}, "1"},
    {"ReciprocalTwice", "0.25", "", {kRecip, kRecip}, "1/4"},
    {"ReciprocalLeavesTheCaretAtTheEnd", "2/6", "", {Caret(0), kRecip, Pad('1')}, "31"},
};
INSTANTIATE_TEST_SUITE_P(Keypad, Sequence, ::testing::ValuesIn(kKeypad), ByName());

// ---------------------------------------------------------------------------
// Ctrl+C and Ctrl+X: the whole text goes to the number clipboard.

struct CopyCase {
    std::string name;
    std::string start;
    // Positions count characters from 0.
    int from; // the selection's start, or the caret when `length` is 0
    int length;
    Qt::Key key;       // with Ctrl
    std::string field; // the field after
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class Copy : public FieldFixture, public ::testing::TestWithParam<CopyCase> {};

// What is stored and what is deleted differ: the clipboard receives the full text, while Ctrl+X
// removes just the selection. With "2." selected in "12.5", a cut stores "12.5" and leaves "15".
TEST_P(Copy, StoresTheWholeTextAndMarksTheKeypad) {
    const CopyCase& c = GetParam();
    Start(c.start);
    // A length of 0 means that there is no selection, just a caret, which is the case where a cut
    // must delete nothing.
    if (c.length > 0)
        edit->setSelection(c.from, c.length);
    else
        edit->setCursorPosition(c.from);
    // Both values are set to something a copy has to change. Otherwise the copy of an empty field
    // could not be told from a key that did nothing.
    clip.m_strClip = "99";
    clip.m_bClipFromKeypad = false;
    QTest::keyClick(edit, c.key, Qt::ControlModifier);
    EXPECT_EQ(clip.m_strClip, c.start);
    EXPECT_TRUE(clip.m_bClipFromKeypad);
    EXPECT_EQ(Text(), c.field);
}

const CopyCase kCopies[] = {
    {"CopyPartOfDecimal", "12.5", 1, 2, Qt::Key_C, "12.5"},
    {"CopyWithoutSelection", "-3/4", 2, 0, Qt::Key_C, "-3/4"},
    {"CopyEmpty", "", 0, 0, Qt::Key_C, ""},
    {"CutPartOfDecimal", "12.5", 1, 2, Qt::Key_X, "15"},
    {"CutAll", "12.5", 0, 4, Qt::Key_X, ""},
    {"CutWithoutSelectionDeletesNothing", "12.5", 1, 0, Qt::Key_X, "12.5"},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, Copy, ::testing::ValuesIn(kCopies), ByName());

// The same fixture for tests that do not come from a table.
class Field : public FieldFixture, public ::testing::Test {};

TEST_F(Field, CutThenPasteRestoresTheText) {
    Start("12.5");
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Text(), "15");
    // The remaining "15" has to go first; pasted at the caret between its digits, "12.5" would
    // give "112.55".
    edit->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "12.5");
}

// Calls the operation without a key event; the selected "7" must not narrow what is stored.
TEST_F(Field, CopyToClipTakesTheWholeText) {
    Start("7/8");
    edit->setSelection(0, 1);
    edit->CopyToClip();
    EXPECT_EQ(clip.m_strClip, "7/8");
    EXPECT_TRUE(clip.m_bClipFromKeypad);
}

// The mark tells where the text came from, and a paste does not depend on it: with the mark clear,
// "5/6" still goes in.
TEST_F(Field, PasteReadsTheClipboardWhoeverWroteIt) {
    clip.m_strClip = "5/6";
    clip.m_bClipFromKeypad = false; // written by the view
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "5/6");
}

TEST_F(Field, SystemClipboardIsNeverUsed) {
    QClipboard* system = QGuiApplication::clipboard();
    // A text of its own makes any write to the system clipboard visible, and being letters, it
    // would also be refused if a paste read it by mistake.
    system->setText("system");
    Start("12.5");
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(system->text().toStdString(), "system") << "Ctrl+C";
    // The cut relies on the copy before it having left "2." selected; that is why "15" remains
    // below.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(system->text().toStdString(), "system") << "Ctrl+X";
    EXPECT_EQ(Text(), "15");

    edit->clear();
    clip.m_strClip = "4";
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "4") << "Ctrl+V types the number clipboard";
    EXPECT_EQ(system->text().toStdString(), "system");

    // Keys are not the only way to the system clipboard in a QLineEdit: its context menu, dragging
    // text out and dropping text in would get round the number clipboard too.
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu)
        << "no menu with the system clipboard's commands";
    EXPECT_FALSE(edit->dragEnabled());
    EXPECT_FALSE(edit->acceptDrops());
}

TEST_F(Field, ClickPlacesTheCaret) {
    Start("12");
    // One pixel from the left edge lies before the first digit, so the 7 lands in front and gives
    // "712". The mouse still moves the caret, although the caret keys do not.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(1, edit->height() / 2));
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(Text(), "712");
}

// The window's own Copy, Cut and Paste must not take Ctrl+C, X and V from
// the field.
TEST_F(Field, WindowShortcutsDoNotTakeTheClipboardKeys) {
    // An action's shortcut works for the whole window by default. Qt first offers the key to the
    // focused widget as a ShortcutOverride event, and the shortcut fires if the widget does not
    // claim it.
    auto* action = new QAction(window.get());
    action->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+X"), QKeySequence("Ctrl+V"),
                          QKeySequence("Ctrl+Shift+V")});
    window->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);

    // This is the control half of the test: it shows that the action really fires, for otherwise
    // an unchanged count further down would prove nothing. The keys are sent to the window itself,
    // because a plain QLineEdit also claims the standard clipboard keys.
    other->setFocus();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(triggered.count(), 2) << "the shortcuts work outside the field";

    edit->setFocus();
    Start("12.5");
    edit->setSelection(1, 2);
    // The clipboard starts empty, so the text pasted below can just have come from the copy and
    // the cut.
    clip.m_strClip = "";
    // The order matters. Ctrl+C keeps "2." selected, Ctrl+X stores "12.5" again and leaves the
    // caret between 1 and 5, and Ctrl+V inserts there: 1, 12.5, 5.
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V})
        QTest::keyClick(edit, key, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_EQ(clip.m_strClip, "12.5");
    EXPECT_EQ(Text(), "112.55") << "\"2.\" cut, then the whole text pasted at the caret";

    // The clipboard still holds "12.5" from the cut, and the caret is behind the 3.
    Start("3");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered.count(), 2) << "Ctrl+Shift+V";
    EXPECT_EQ(Text(), "312.5");
}

// A window's Select All does not take Ctrl+A from the field.
TEST_F(Field, WindowSelectAllDoesNotTakeCtrlA) {
    auto* action = new QAction(window.get());
    action->setShortcut(QKeySequence("Ctrl+A"));
    window->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    Start("12.5");
    // Both results count: the action stays silent and the field has handled the key itself, with
    // its whole text selected.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(edit->selectedText().toStdString(), "12.5");
}

// ---------------------------------------------------------------------------
// The keypad's operations give the focus back to the field.

struct FocusCase {
    std::string name;
    Step step;
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

class Focus : public FieldFixture, public ::testing::TestWithParam<FocusCase> {};

// The focus is first moved to the other edit, and the ASSERT makes sure that it got there; else
// the last check could pass without the operation doing anything. The steps call the field
// directly, so it is the operation itself that brings the focus back.
TEST_P(Focus, ReturnsToTheField) {
    Start("2");
    other->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), other);
    GetParam().step(*edit);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// The '-' row inserts nothing, as the keypad table shows, yet the focus has to return even so.
const FocusCase kFocus[] = {
    {"Digit", Pad('5')},         {"Backspace", Pad(8)}, {"RefusedSeparator", Pad('-')},
    {"ClearEntry", kClearEntry}, {"Sign", kSign},       {"Reciprocal", kRecip},
};
INSTANTIATE_TEST_SUITE_P(Keypad, Focus, ::testing::ValuesIn(kFocus), ByName());

// ---------------------------------------------------------------------------
// Tab, Enter and Escape reach the dialog the field is in.

enum class Outcome { Accepted, Rejected, NextControl };

struct DialogKeyCase {
    std::string name;
    Qt::Key key;
    Outcome outcome;
    friend void PrintTo(const DialogKeyCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a dialog of its own in place of the fixture's window, since what matters here is what the
// keys do outside the field.
class DialogKey : public ::testing::TestWithParam<DialogKeyCase> {};

TEST_P(DialogKey, ReachesTheDialog) {
    const DialogKeyCase& c = GetParam();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new CNumEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    // QDialog clicks its default button on Return and Enter, provided the field lets the key
    // through. The click leads to accept() by the connection below, while Escape reaches reject()
    // by QDialog itself.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // show() and not exec(), which would start an event loop and hold the test until the dialog
    // closed.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    field->setText("12");

    QTest::keyClick(field, c.key);
    // A key passed on to the dialog must not also leave a character in the field.
    EXPECT_EQ(field->text().toStdString(), "12");
    EXPECT_EQ(accepted.count(), c.outcome == Outcome::Accepted ? 1 : 0);
    EXPECT_EQ(rejected.count(), c.outcome == Outcome::Rejected ? 1 : 0);
    // The comparison covers both directions: Tab has to land on the button, and with the other
    // keys it must not have the focus.
    EXPECT_EQ(QApplication::focusWidget() == ok, c.outcome == Outcome::NextControl);
}

const DialogKeyCase kDialogKeys[] = {
    {"Return", Qt::Key_Return, Outcome::Accepted},
    {"Enter", Qt::Key_Enter, Outcome::Accepted},
    {"Escape", Qt::Key_Escape, Outcome::Rejected},
    {"Tab", Qt::Key_Tab, Outcome::NextControl},
};
INSTANTIATE_TEST_SUITE_P(Field, DialogKey, ::testing::ValuesIn(kDialogKeys), ByName());

} // namespace
