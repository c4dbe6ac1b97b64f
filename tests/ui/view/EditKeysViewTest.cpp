// Keys typed into an element of the tape, as real key events on the view:
// the text and the stored value after each sequence, moving between
// elements with Tab and Enter, Escape, and the keypad's CE and 1/x.
#include "EditingFixture.h"
#include "layout/DrawingConstants.h"
#include "ui/dialogs/EnterElemDlg.h"

#include <functional>

namespace {

using namespace view_test;

// Sends the keys of `keys`: characters are typed as they stand, '\b' is
// Backspace, '\x7f' Delete, '>' Shift+Right, '\x1b' Escape.
void SendKeys(QWidget* w, const std::string& keys) {
    for (char c : keys) {
        switch (c) {
        case '\b':
            QTest::keyClick(w, Qt::Key_Backspace);
            break;
        case '\x7f':
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case '>':
            QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
            break;
        case '\x1b':
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(w, c);
            break;
        }
        // repaint() draws at once instead of queuing a paint, so the next key meets a view that
        // already shows the result of this one.
        w->repaint();
    }
}

// One row of the typing table. The text and the stored value are separate because unfinished or
// unreduced text differs from its value: "3/" stores 3, "-" stores 0 and "6/8" stores 3/4.
struct KeyCase {
    std::string name;
    const char* element; // a 1 x 1 matrix
    int dx, dy;          // where to click before typing (after the double-click), from the centre
    std::string keys;
    std::string text;   // the edit text afterwards
    std::string stored; // the element afterwards
    bool editing = true;
};

class TypedKeys : public EditingFixture, public ::testing::TestWithParam<KeyCase> {};

// Checks only the end state after the whole key sequence; the value after each single key is
// covered by EachKeyIsStoredAtOnce.
TEST_P(TypedKeys, GiveTheTextAndStoreItsValue) {
    const KeyCase& c = GetParam();
    ShowTape({c.element});
    Edit(0, 0);
    // Opening the element selects all of its text, and the first key would replace it. This click
    // leaves a plain caret, so "/0" typed after "3" gives "3/" instead of losing the 3.
    Click(At(0, 0, c.dx, c.dy)); // the caret as the click places it
    SendKeys(view.get(), c.keys);
    Paint();
    EXPECT_EQ(view->EditState().m_strEdit, c.text);
    EXPECT_EQ(Stored(0, 0), c.stored);
    EXPECT_EQ(view->IsEditing(), c.editing);
}

// Offsets choose the line and the caret: dy -8 is the numerator, 8 the denominator, 0 the single
// line of an integer. In "123" at dx -11 the caret stands before the 1, so ">>7" selects "12" and
// leaves "73", while ">>/" deletes the selection but adds no bar. A 0 typed at the start of the
// denominator 25 is put at its end, giving 250 and not 025.
INSTANTIATE_TEST_SUITE_P(
    Editing, TypedKeys,
    ::testing::Values(
        KeyCase{"DigitsAndBarIntoAFreshZero", "0", 0, 0, "12/5", "12/5", "12/5"},
        KeyCase{"BarFirstIsIgnored", "0", 0, 0, "/", "0", "0"},
        KeyCase{"ZeroIntoZeroDoesNothing", "0", 0, 0, "0", "0", "0"},
        KeyCase{"ZeroRightAfterTheBarDoesNothing", "3", 0, 0, "/0", "3/", "3"},
        KeyCase{"ZeroInTheDenominatorGoesToItsEnd", "3/25", -8, 8, "0", "3/250", "3/250"},
        KeyCase{"MinusOnZero", "0", 0, 0, "-", "-", "0"},
        KeyCase{"MinusOnAFraction", "3/4", 0, 0, "-", "-3/4", "-3/4"},
        KeyCase{"MinusTwiceRestoresTheSign", "3/4", 0, 0, "--", "3/4", "3/4"},
        KeyCase{"PointThenFiveIsAHalf", "0", 0, 0, ".5", ".5", "1/2"},
        KeyCase{"PointOnAFractionIsIgnored", "3/4", 0, 0, ".", "3/4", "3/4"},
        KeyCase{"BarOnADecimalIsIgnored", "0", 0, 0, "2.5/", "2.5", "5/2"},
        KeyCase{"BackspaceAtTheStartOfTheDenominatorJoins", "3/4", -6, 8, "\b", "34", "34"},
        KeyCase{"BackspaceOnOneCharacterLeavesZero", "7", 0, 0, "\b", "0", "0"},
        KeyCase{"DeleteAtTheEndOfTheNumeratorJoins", "3/4", 2, -8, "\x7f", "34", "34"},
        KeyCase{"SevenReplacesASelection", "123", -11, 0, ">>7", "73", "73"},
        KeyCase{"BarOverASelectionOnlyDeletesIt", "123", -11, 0, ">>/", "3", "3"},
        KeyCase{"SelectionPastTheEndDeletesToTheEnd", "123", -11, 0, ">>>>>\x7f", "0", "0"},
        KeyCase{"TypedTextIsStoredInLowestTerms", "0", 0, 0, "6/8", "6/8", "3/4"},
        KeyCase{"EscapeKeepsWhatWasTyped", "0", 0, 0, "5\x1b", "5", "5", false}),
    ByName());

class Keys : public EditingFixture, public ::testing::Test {};

TEST_F(Keys, EachKeyIsStoredAtOnce) {
    ShowTape({"0"});
    Edit(0, 0);
    // Each pair is a key and the value stored after it. The bar leaves 12 stored, because "12/"
    // has no denominator yet; the 5 then makes it 12/5.
    const char* const steps[][2] = {{"1", "1"}, {"2", "12"}, {"/", "12"}, {"5", "12/5"}};
    std::string texts;
    for (const auto& [key, stored] : steps) {
        Type(key);
        texts += view->EditState().m_strEdit + " ";
        EXPECT_EQ(Stored(0, 0), stored) << "after " << key;
    }
    EXPECT_EQ(texts, "1 12 12/ 12/5 ");
    EXPECT_FALSE(view->EditState().m_bTopLine) << "the 5 went into the denominator";
    // The caret index counts within its own line, so after the 5 it is 1, not 4 as it would be in
    // the whole text "12/5".
    EXPECT_EQ(view->EditState().m_nCaret, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Keys, BackspaceAtTheStartOfTheDenominatorMovesTheCaretUp) {
    ShowTape({"3/4"});
    Edit(0, 0, -6, 8);
    ASSERT_FALSE(view->EditState().m_bTopLine);
    ASSERT_EQ(view->EditState().m_nCaret, 0);
    // With the caret before the 4, Backspace removes the bar itself. The lines join to "34", and
    // the caret lands at index 1, the length of the old numerator.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(view->EditState().m_strEdit, "34");
    EXPECT_TRUE(view->EditState().m_bTopLine);
    EXPECT_EQ(view->EditState().m_nCaret, 1) << "between the 3 and the 4";
}

TEST_F(Keys, ArrowsCrossBetweenTheLines) {
    ShowTape({"12/347"});
    Edit(0, 0, 4, -8); // top line, after "12"
    ASSERT_TRUE(view->EditState().m_bTopLine);
    ASSERT_EQ(view->EditState().m_nCaret, 2);
    // The caret is already behind the last digit of the numerator, so Right goes to index 0 of the
    // denominator without skipping a digit.
    Key(Qt::Key_Right);
    EXPECT_FALSE(view->EditState().m_bTopLine);
    EXPECT_EQ(view->EditState().m_nCaret, 0) << "the start of the denominator";
    Key(Qt::Key_Right);
    EXPECT_EQ(view->EditState().m_nCaret, 1);
    // The first Left goes from index 1 to 0 in the denominator; the second crosses the bar to
    // index 2, the end of "12".
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_TRUE(view->EditState().m_bTopLine) << "Left at the start of the denominator";
    EXPECT_EQ(view->EditState().m_nCaret, 2);
    Key(Qt::Key_Down);
    EXPECT_FALSE(view->EditState().m_bTopLine);
    Key(Qt::Key_Up);
    EXPECT_TRUE(view->EditState().m_bTopLine);
    EXPECT_EQ(Stored(0, 0), "12/347");
    EXPECT_FALSE(doc.IsModified()) << "moving the caret changes no value";
}

TEST_F(Keys, TheCaretIsShownWhereTheIndexSays) {
    ShowTape({"-3/4"});
    Edit(0, 0, -30, -8); // top line, before the sign
    ASSERT_TRUE(view->EditState().m_bTopLine);
    ASSERT_EQ(view->EditState().m_nCaret, 0);
    // The box is in tape coordinates and the caret in those of the window, so the scroll offset is
    // subtracted before comparing.
    const QPoint scroll = view->GetDeviceScrollPosition();
    // Left of the sign, at the height of the bar: x - 4w - 7, y - 8.
    EXPECT_EQ(view->GetCaretPos(), QPoint(Box(0, 0).x - 4 * 1 - 7, Box(0, 0).y - 8) - scroll);
    EXPECT_TRUE(view->IsCaretShown());
}

// Elements are numbered by rows from 0, so in the 2 x 3 matrix used here 0 to 2 are the upper row
// and 3 to 5 the lower. This numbering holds for `from` and `to` even when entry goes by columns.
struct MoveCase {
    std::string name;
    int from;
    bool byColumns;
    Qt::Key key;
    int to; // -1: editing ended
    Qt::KeyboardModifiers modifiers = {};
};

class MovingOn : public EditingFixture, public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovingOn, GoesToTheNextElementOrEnds) {
    const MoveCase& c = GetParam();
    ShowTape({"1 2 3; 4 5 6"});
    Edit(0, c.from);
    view->Entry().SetByColumns(c.byColumns);
    // The text is selected as a whole on opening, so Backspace turns it into "0", and the 9 then
    // replaces that zero. The element is left holding "9" whatever it held before.
    Key(Qt::Key_Backspace);
    Type("9");
    Key(c.key, c.modifiers);
    EXPECT_EQ(Stored(0, c.from), "9") << "the element left keeps what was typed";
    // With editing ended there is no current element to check, so the remaining expectations are
    // skipped.
    if (c.to < 0) {
        EXPECT_FALSE(view->IsEditing());
        return;
    }
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedElement(), c.to);
    // Compares the text with the stored value of the element arrived at, so a move that changed
    // the index but kept the old text would fail. The numbers have one digit each, which is why
    // the end of the text is caret index 1.
    EXPECT_EQ(view->EditState().m_strEdit, Stored(0, c.to));
    EXPECT_EQ(view->EditState().m_nCaret, 1) << "the caret goes to the end of the text";
}

// By columns the order is 0, 3, 1, 4, 2, 5, so Enter goes from 2 to 5, from 1 to 4 and from 3 to
// 1. Both orders finish at 5, where Enter ends editing but Tab wraps to 0. Shift+Tab ignores the
// column setting: from 3 it goes back to 2, the row order, and not to 0.
INSTANTIATE_TEST_SUITE_P(
    Editing, MovingOn,
    ::testing::Values(
        MoveCase{"EnterByRows", 2, false, Qt::Key_Return, 3},
        MoveCase{"EnterByColumns", 2, true, Qt::Key_Return, 5},
        MoveCase{"EnterByColumnsDownAColumn", 1, true, Qt::Key_Return, 4},
        MoveCase{"EnterByColumnsToTheNextColumn", 3, true, Qt::Key_Return, 1},
        MoveCase{"EnterOnTheLastEnds", 5, false, Qt::Key_Return, -1},
        MoveCase{"EnterOnTheLastByColumnsEnds", 5, true, Qt::Key_Return, -1},
        MoveCase{"TabByRows", 2, false, Qt::Key_Tab, 3},
        MoveCase{"TabOnTheLastWraps", 5, false, Qt::Key_Tab, 0},
        // Shift+Tab comes as Backtab (with Shift held), or as
        // Tab with Shift from some keyboards.
        MoveCase{"ShiftTabInARow", 2, false, Qt::Key_Backtab, 1, Qt::ShiftModifier},
        MoveCase{"ShiftTabToTheRowAbove", 3, false, Qt::Key_Backtab, 2, Qt::ShiftModifier},
        MoveCase{"ShiftTabByColumnsStillByRows", 3, true, Qt::Key_Backtab, 2, Qt::ShiftModifier},
        MoveCase{"ShiftTabOnTheFirstWraps", 0, false, Qt::Key_Backtab, 5, Qt::ShiftModifier},
        MoveCase{"TabWithShift", 4, false, Qt::Key_Tab, 3, Qt::ShiftModifier},
        MoveCase{"KeypadEnter", 0, false, Qt::Key_Enter, 1}),
    ByName());

TEST_F(Keys, EditingSwitchesTheOperationsOffUntilItEnds) {
    ShowTape({"1 2"});
    // Nothing has been typed when the commands are checked, so it is the editing state that
    // disables them, not a changed value.
    Edit(0, 0);
    EXPECT_FALSE(Enabled(ID_TRANSPOSE));
    EXPECT_FALSE(Enabled(ID_UNDO_OPERATION));
    EXPECT_FALSE(Enabled(ID_ENTER_MATRIX)) << "Enter Matrix waits while editing";
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Enabled(ID_TRANSPOSE));
    EXPECT_TRUE(Enabled(ID_ENTER_MATRIX));
    EXPECT_FALSE(view->IsCaretShown());
}

TEST_F(Keys, KeysOutsideEditingChangeNothing) {
    ShowTape({"5"});
    // Without an open element these keys have no target; the modified flag is checked too, since
    // an edit that stored the same value would not show in the text.
    Type("7/");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Stored(0, 0), "5");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Keys, EditingAnOlderMatrixChangesOnlyIt) {
    ShowTape({"1 2", "3 4"});
    Edit(0, 1);
    // The whole "2" is selected on opening, so the 5 replaces it. The second matrix is checked
    // element by element because a store that always went to the newest matrix would change it.
    Type("5");
    EXPECT_EQ(Stored(0, 1), "5");
    EXPECT_EQ(Stored(1, 0), "3");
    EXPECT_EQ(Stored(1, 1), "4");
    EXPECT_TRUE(doc.IsModified());
}

struct ValueCase {
    std::string name;
    const char* element;
    bool reciprocal; // otherwise CE
    std::string text;
    std::string stored;
};

class KeypadValue : public EditingFixture, public ::testing::TestWithParam<ValueCase> {};

// Calls the two operations on the view directly, without the keypad window. The reciprocal keeps
// the sign on the numerator, so -3/4 becomes -4/3 and not 4/-3, and zero, which has no reciprocal,
// is left as it is.
TEST_P(KeypadValue, ChangesTheElement) {
    const ValueCase& c = GetParam();
    ShowTape({c.element});
    Edit(0, 0);
    if (c.reciprocal)
        view->Reciprocal();
    else
        view->ClearEntry();
    EXPECT_EQ(view->EditState().m_strEdit, c.text);
    EXPECT_EQ(Stored(0, 0), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, KeypadValue,
    ::testing::Values(ValueCase{"ReciprocalOfANegative", "-3/4", true, "-4/3", "-4/3"},
                      ValueCase{"ReciprocalOfAnInteger", "5", true, "1/5", "1/5"},
                      ValueCase{"ReciprocalOfZeroDoesNothing", "0", true, "0", "0"},
                      ValueCase{"ClearEntry", "-7/2", false, "0", "0"}),
    ByName());

// The removal after the warning is an Undo: it takes back the editing that
// made the number, and the element is as it was before.
TEST_F(Keys, ANumberTooWideToDrawIsTakenBack) {
    ShowTape({"1", "2"});
    Edit(1, 0);
    Type(std::string(200, '9').c_str());
    // Delivers the events the typing left queued before the paint and the checks, so a warning
    // that was only posted has had its chance to appear. Exactly one is expected, although 200
    // keys were typed.
    QCoreApplication::processEvents();
    Paint();
    ASSERT_EQ(messages, std::vector<std::string>{"WARNING: CPU May be Melting."});
    EXPECT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(Stored(1, 0), "2");
    EXPECT_FALSE(doc.CanRedo()) << "the number too wide is not offered back";
    // Editing goes on with the element as it was.
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditState().m_strEdit, "2");
    // The restored text is replaced by the digit, so the result is "5" and not "25". This also
    // shows that the edit still belongs to the second matrix after the Undo.
    Type("5");
    EXPECT_EQ(Stored(0, 0), "1");
    EXPECT_EQ(Stored(1, 0), "5");
}

// The warning's Copy gives the matrix its Undo changes: here the older one
// whose element was edited, with the number as typed, not the newest.
TEST_F(Keys, TheWarningCopiesTheEditedOlderMatrix) {
    ShowTape({"1", "2"});
    Edit(0, 0);
    // Kept in a variable because the same digits are looked for in the copied text below.
    const std::string nines(200, '9');
    Type(nines.c_str());
    QCoreApplication::processEvents();
    Paint();
    ASSERT_EQ(messages, std::vector<std::string>{"WARNING: CPU May be Melting."});
    ASSERT_EQ(copies.size(), 1u);
    // The element itself is back to "1" by the end of the test, so finding the nines proves that
    // the copy holds the matrix as it was before the Undo.
    EXPECT_NE(copies[0].find(nines), std::string::npos) << copies[0];
    EXPECT_EQ(Stored(0, 0), "1");
    EXPECT_EQ(doc.m_matrices.size(), 2u);
}

// -- Arriving at an element selects its whole text

// The pixels of the element's edit box painted in the selection's colour.
int HighlightedPixels(CVorlenView& view, const ElemBox& box) {
    // Grabs what is really painted, so a selection that was recorded but never drawn is caught.
    // The conversion to RGB32 drops the alpha channel, leaving plain colours to compare with the
    // band.
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The box is placed in tape coordinates, while the image starts at the visible corner, so the
    // scroll position has to come off.
    const QPoint centre = QPoint(box.x, box.y) - view.GetDeviceScrollPosition();
    const QColor band = ToColor(drawing::kBand);
    int count = 0;
    // Scans 61 by 33 pixels around the centre. Pixels outside the image are skipped, so a box
    // partly scrolled out gives a smaller count instead of an invalid read.
    for (int y = centre.y() - 16; y <= centre.y() + 16; ++y)
        for (int x = centre.x() - 30; x <= centre.x() + 30; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == band)
                ++count;
    return count;
}

// The ways to reach an element. The tests of Arrival run once for each, since all of them must
// leave the same selection behind.
enum class Way { Tab, Enter, KeypadNext, DoubleClick };

struct ArrivalCase {
    std::string name;
    Way way; // to element 1 of "5 16/27"
};

class Arrival : public EditingFixture, public ::testing::TestWithParam<ArrivalCase> {
protected:
    // Every branch ends with element 1 open for editing. Tab and Enter first open element 0 and
    // move on from it, and the double-click opens element 1 directly. The final Paint draws the
    // new selection, which the pixel counts depend on.
    void ArriveAtSecond(Way way) {
        switch (way) {
        case Way::Tab:
            Edit(0, 0);
            Key(Qt::Key_Tab);
            break;
        case Way::Enter:
            Edit(0, 0);
            Key(Qt::Key_Return);
            break;
        // NumPad opens the keypad on the matrix and starts editing at element 0; OnOK is its Next
        // key and moves on to element 1. The window exists only after the command, so the order
        // cannot be swapped.
        case Way::KeypadNext:
            view->OnCommand(ID_NUMPAD);
            Paint();
            view->KeypadWindow()->OnOK();
            break;
        case Way::DoubleClick:
            Edit(0, 1);
            break;
        }
        Paint();
    }
};

TEST_P(Arrival, SelectsTheWholeTextAndTypingReplacesIt) {
    ShowTape({"5 16/27"});
    ArriveAtSecond(GetParam().way);
    ASSERT_TRUE(view->IsEditing());
    ASSERT_EQ(view->EditedElement(), 1);
    EXPECT_TRUE(view->EditState().m_bWholeSelected);
    // Looks at the screen as well as the flag. After the 7 the count must be exactly 0, so no
    // trace of the old highlight may remain.
    EXPECT_GT(HighlightedPixels(*view, Box(0, 1)), 20) << "the selection shows";
    Type("7");
    EXPECT_EQ(view->EditState().m_strEdit, "7");
    EXPECT_EQ(Stored(0, 1), "7");
    EXPECT_EQ(Stored(0, 0), "5");
    EXPECT_EQ(HighlightedPixels(*view, Box(0, 1)), 0) << "typed text is not selected";
}

TEST_P(Arrival, BackspaceOrDeleteClearsToZero) {
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key);
        // Empties the tape so that matrix 0 is the fresh "5 16/27" in each pass, not the one the
        // previous key cleared.
        doc.m_matrices.clear();
        ShowTape({"5 16/27"});
        ArriveAtSecond(GetParam().way);
        Key(key);
        EXPECT_EQ(view->EditState().m_strEdit, "0");
        EXPECT_EQ(Stored(0, 1), "0");
    }
}

// Placing the caret must drop the whole selection, or the 9 would replace everything and each case
// would end as "9".
TEST_P(Arrival, AClickOrAnArrowPlacesTheCaretAsBefore) {
    // The expected texts show where the caret went. The click lands behind the numerator's 16,
    // giving 169/27. Home and End work within the line the caret is on, and arrival leaves it in
    // the denominator, so the 9 goes before or after the 27: 16/927 or 16/279.
    const struct {
        const char* name;
        // Stored as a function because the caret can be placed only after the arrival, which
        // happens anew in each pass of the loop.
        std::function<void()> place;
        const char* after; // "9" typed then
    } ways[] = {
        {"Click", [this] { Click(At(0, 1, 4, -8)); }, "169/27"},
        {"Home", [this] { Key(Qt::Key_Home); }, "16/927"},
        {"End", [this] { Key(Qt::Key_End); }, "16/279"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        doc.m_matrices.clear();
        ShowTape({"5 16/27"});
        ArriveAtSecond(GetParam().way);
        w.place();
        EXPECT_FALSE(view->EditState().m_bWholeSelected);
        EXPECT_EQ(HighlightedPixels(*view, Box(0, 1)), 0);
        Type("9");
        EXPECT_EQ(view->EditState().m_strEdit, w.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Editing, Arrival,
                         ::testing::Values(ArrivalCase{"Tab", Way::Tab},
                                           ArrivalCase{"Enter", Way::Enter},
                                           ArrivalCase{"KeypadNext", Way::KeypadNext},
                                           ArrivalCase{"DoubleClick", Way::DoubleClick}),
                         ByName());

} // namespace
