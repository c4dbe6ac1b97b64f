// Copy, Cut and Paste of number text while elements are edited, through
// the number clipboard shared with the keypad fields.
#include "EditingFixture.h"

namespace {

using namespace view_test;

// Drives the view's edit commands against the clipboard object `clip`, which the tests both read
// and preset. A typical test shows a tape, opens an element for editing, makes a selection with
// the mouse or Shift+Right, runs a command, then compares the clipboard, the edit text and the
// stored element. Cut and Paste repaint after the command because they can change what is drawn;
// Copy does not. What Paste does depends on the selection: a whole selected text is replaced,
// while a plain caret gets the text inserted.
class Clipboard : public EditingFixture, public ::testing::Test {
protected:
    void Copy() { view->OnCommand(ID_EDIT_COPY); }
    void Cut() {
        view->OnCommand(ID_EDIT_CUT);
        Paint();
    }
    void Paste() {
        view->OnCommand(ID_EDIT_PASTE);
        Paint();
    }
};

TEST_F(Clipboard, DigitsCopiedFromANumeratorArePastedAtTheCaret) {
    ShowTape({"123/47 5"});
    Edit(0, 0);
    Drag(At(0, 0, -4, -8), At(0, 0, 8, -8)); // over "23"
    Release(At(0, 0, 8, -8));
    Copy();
    EXPECT_EQ(clip.m_strClip, "23");
    EXPECT_FALSE(clip.m_bClipFromKeypad);
    EXPECT_EQ(Stored(0, 0), "123/47") << "copying changes nothing";

    DoubleClick(At(0, 1));
    // The double-click alone leaves the whole text selected, and the paste would then replace the
    // 5. The click turns that into a caret, so "5" and "23" give "523".
    Click(At(0, 1)); // caret after the 5
    Paste();
    EXPECT_EQ(view->EditState().m_strEdit, "523");
    EXPECT_EQ(Stored(0, 1), "523");
}

TEST_F(Clipboard, AWholeElementReplacesTheTextItIsPastedInto) {
    ShowTape({"-3/4 71"});
    Edit(0, 0);
    // A drag from the numerator's height down to the denominator's selects the whole element, not
    // digits of one line, so the sign and the bar are copied too.
    Drag(At(0, 0, 0, -8), At(0, 0, 0, 8));
    ASSERT_TRUE(view->EditState().m_bWholeSelected);
    Copy();
    EXPECT_EQ(clip.m_strClip, "-3/4");
    EXPECT_TRUE(view->EditState().m_bWholeCopied);

    DoubleClick(At(0, 1));
    Paste();
    EXPECT_EQ(view->EditState().m_strEdit, "-3/4");
    EXPECT_EQ(Stored(0, 1), "-3/4");
}

TEST_F(Clipboard, CutOfAWholeSelectionLeavesZero) {
    ShowTape({"5/9"});
    Edit(0, 0);
    // The same drag upwards, to show that the direction does not matter for a whole selection.
    Drag(At(0, 0, 0, 8), At(0, 0, 0, -8));
    ASSERT_TRUE(view->EditState().m_bWholeSelected);
    Cut();
    EXPECT_EQ(clip.m_strClip, "5/9");
    EXPECT_EQ(view->EditState().m_strEdit, "0");
    EXPECT_EQ(Stored(0, 0), "0");
}

TEST_F(Clipboard, CutOfSelectedDigitsRemovesThem) {
    ShowTape({"1234"});
    Edit(0, 0, -19, 0); // before the 1
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Cut();
    EXPECT_EQ(clip.m_strClip, "12");
    EXPECT_EQ(Stored(0, 0), "34");
    EXPECT_FALSE(view->EditState().m_bSelection);
}

TEST_F(Clipboard, CutWithNothingSelectedDeletesNothing) {
    ShowTape({"1234"});
    clip.m_strClip = "9";
    Edit(0, 0, -19, 0);
    Cut();
    EXPECT_EQ(Stored(0, 0), "1234");
}

TEST_F(Clipboard, PasteIntoAFreshZeroReplacesIt) {
    ShowTape({"48 0"});
    Edit(0, 0, -10, 0);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Copy();
    // No click follows, so the zero is still selected as a whole and "48" takes its place instead
    // of giving "048" or "480".
    DoubleClick(At(0, 1));
    Paste();
    EXPECT_EQ(view->EditState().m_strEdit, "48");
}

struct KeypadCase {
    std::string name;
    const char* element;
    std::string clipText;
    std::string text; // afterwards
};

class KeypadPaste : public Clipboard, public ::testing::WithParamInterface<KeypadCase> {};

// The clipboard is filled directly, as though a keypad field had copied the text. The expected
// stored value goes through ParseFraction because text and value may be written differently: "2.5"
// stays in the edit text while the element holds 5/2.
TEST_P(KeypadPaste, InsertsAtTheCaret) {
    const KeypadCase& c = GetParam();
    ShowTape({c.element});
    Edit(0, 0);
    Click(At(0, 0)); // the caret at the end of the text
    clip.m_strClip = c.clipText;
    clip.m_bClipFromKeypad = true;
    Paste();
    EXPECT_EQ(view->EditState().m_strEdit, c.text);
    EXPECT_EQ(Stored(0, 0), ParseFraction(c.text).ToText());
}

INSTANTIATE_TEST_SUITE_P(Editing, KeypadPaste,
                         ::testing::Values(KeypadCase{"SignIsDropped", "5", "-12", "512"},
                                           KeypadCase{"FractionIntoAnInteger", "5", "3/4", "53/4"},
                                           KeypadCase{"DecimalIntoZero", "0", "2.5", "2.5"},
                                           // A second bar or point would show one value and store
                                           // another: such a paste is refused.
                                           KeypadCase{"SecondBarIsRefused", "3/4", "1/2", "3/4"},
                                           KeypadCase{"PointBesideABarIsRefused", "3/4", "0.5",
                                                      "3/4"},
                                           KeypadCase{"LoneSignIntoZeroLeavesZero", "0", "-", "0"}),
                         ByName());

TEST_F(Clipboard, DecimalDigitsAreCopiedAsShownWithoutThePoint) {
    ShowTape({"0"});
    Edit(0, 0);
    Type("1.25"); // shown as 125 over 100
    // Covers the first two digits of the 125 on the top line. In the edit text these are "1.2",
    // but the copy holds the digits on display, "12".
    Drag(At(0, 0, -10, -8), At(0, 0, 0, -8));
    Copy();
    EXPECT_EQ(clip.m_strClip, "12");
    Release(At(0, 0, 0, -8));
    Drag(At(0, 0, -2, -8), At(0, 0, 10, -8));
    Copy();
    EXPECT_EQ(clip.m_strClip, "25");
}

TEST_F(Clipboard, ShiftRightPastTheLineCopiesOnlyTheLine) {
    ShowTape({"12/5"});
    Edit(0, 0, -8, -8); // top line, before the 1
    // Five steps over a line of two digits: the extra three must neither extend the selection nor
    // carry it into the denominator.
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    Copy();
    EXPECT_EQ(clip.m_strClip, "12");
}

TEST_F(Clipboard, CommandsDoNothingOutsideEditing) {
    ShowTape({"5"});
    // Known values are set first so that any change shows. The flag matters as well, since a Copy
    // that did run in the view would reset it to false.
    clip.m_strClip = "7";
    clip.m_bClipFromKeypad = true;
    Paste();
    Cut();
    Copy();
    EXPECT_EQ(Stored(0, 0), "5");
    EXPECT_EQ(clip.m_strClip, "7");
    EXPECT_TRUE(clip.m_bClipFromKeypad);
}

} // namespace
