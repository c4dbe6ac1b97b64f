// Copy, Cut and Paste while an element is edited: what reaches the number
// clipboard, what the text becomes, and which pastes are refused.
#include "edit/EditClipboard.h"
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace edit_test;

struct CopyCase {
    std::string name;
    std::string text;
    // Where the mouse goes down and where it is dragged to. The y of the first point decides which
    // line of a fraction is selected.
    CPoint down, to;
    // The characters as drawn on the selected line. From a decimal this gives digits without the
    // point, and its lower line gives the power of ten, as 10 for "1.25" shows.
    std::string copied;
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class CopySelection : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopySelection, TakesTheCharactersAsShown) {
    const CopyCase& c = GetParam();
    CEditState s = Selected(c.text, c.down, c.to);
    ASSERT_TRUE(s.m_bSelection) << Describe(s);
    // The flag and the clipboard start with the opposite of what a character copy must leave, so
    // the checks fail if CopyEdit does not write them.
    s.m_bWholeCopied = true;
    CNumberClipboard clip{"old", true};
    CopyEdit(s, clip);
    EXPECT_EQ(s.m_strCopy, c.copied);
    EXPECT_EQ(clip.m_strClip, c.copied);
    EXPECT_FALSE(clip.m_bClipFromKeypad);
    EXPECT_FALSE(s.m_bWholeCopied);
    EXPECT_EQ(s.m_strEdit, c.text) << "copying changes nothing";
}

// Index i of a line of L characters stands at x = 200 - 4L + 8i; the top
// line lies above y = 100.
INSTANTIATE_TEST_SUITE_P(
    Selections, CopySelection,
    ::testing::Values(CopyCase{"DigitsOfNumerator", "123/45", {196, 90}, {212, 90}, "23"},
                      CopyCase{"DigitsOfDenominator", "123/45", {192, 110}, {200, 110}, "4"},
                      CopyCase{"WholeNumerator", "123/45", {188, 90}, {212, 90}, "123"},
                      CopyCase{"DraggedLeftwards", "123/45", {212, 90}, {196, 90}, "23"},
                      CopyCase{"SignAlone", "-12", {188, 100}, {196, 100}, "-"},
                      CopyCase{"DecimalDigitsAcrossThePoint", "1.25", {188, 90}, {212, 90}, "125"},
                      CopyCase{"DecimalDigitsAfterThePoint", "1.25", {196, 90}, {212, 90}, "25"},
                      CopyCase{"DecimalDigitBeforeThePoint", "1.25", {188, 90}, {196, 90}, "1"},
                      CopyCase{
                          "DecimalDigitsDraggedLeftwards", "1.25", {212, 90}, {188, 90}, "125"},
                      CopyCase{"DecimalPowerOfTenAsShown", "1.25", {188, 110}, {204, 110}, "10"}),
    ByName{});

// The line "12" begins at 192, so x = 200 is index 1. Three steps to the right move the selection
// end to 4, although the numerator has two characters. The end itself is not limited; CopyEdit
// cuts the range to the line and takes only the 2.
TEST(Copy, ShiftRightPastTheLineStopsAtItsEnd) {
    CEditState s = StartEdit("12/5", CPoint{200, 92}); // after the 1
    Type(s, "{S-RIGHT}{S-RIGHT}{S-RIGHT}");
    ASSERT_EQ(s.m_nSelEnd, 4);
    CNumberClipboard clip;
    CopyEdit(s, clip);
    EXPECT_EQ(clip.m_strClip, "2") << "never the bar or the denominator";
}

// Copying the whole element takes the edit text itself, with sign and bar, and sets
// m_bWholeCopied. PasteEdit uses that flag later to tell a complete number from loose digits.
TEST(Copy, WholeElementTakesItsText) {
    CEditState s = WholeSelected("-3/4");
    CNumberClipboard clip{"old", true};
    CopyEdit(s, clip);
    EXPECT_EQ(s.m_strCopy, "-3/4");
    EXPECT_EQ(clip.m_strClip, "-3/4");
    EXPECT_TRUE(s.m_bWholeCopied);
    EXPECT_FALSE(clip.m_bClipFromKeypad);
}

// With no selection the editor's last copy is written to the clipboard again and replaces what was
// there, here 99. The text under edit is not taken.
TEST(Copy, NothingSelectedWritesTheLastCopyAgain) {
    CEditState s = StartEdit("123");
    s.m_strCopy = "45";
    CNumberClipboard clip{"99", false};
    CopyEdit(s, clip);
    EXPECT_EQ(s.m_strCopy, "45");
    EXPECT_EQ(clip.m_strClip, "45");
}

// The copy outlives the change of element, since LoadElement replaces the text and leaves
// m_strCopy alone. In "7/8" the caret starts at the end of the denominator, so the 23 goes there
// and gives 7/823, with the caret at index 3 of the lower line.
TEST(Copy, DigitsPastedIntoAnotherElementGoToTheCaret) {
    CEditState s = Selected("123/45", {196, 90}, {212, 90});
    CNumberClipboard clip;
    CopyEdit(s, clip);
    LoadElement(s, "5");
    EXPECT_TRUE(PasteEdit(s, clip));
    // The paste moves the caret point; the index and the line are worked out from it when the box
    // is placed, so Place has to run before m_nCaret is read.
    Place(s);
    EXPECT_EQ(s.m_strEdit, "523");
    EXPECT_EQ(s.m_nCaret, 3) << "the caret stands behind the pasted digits";

    LoadElement(s, "7/8");
    EXPECT_TRUE(PasteEdit(s, clip));
    Place(s);
    EXPECT_EQ(s.m_strEdit, "7/823");
    EXPECT_FALSE(s.m_bTopLine);
    EXPECT_EQ(s.m_nCaret, 3);
}

// A copy of a whole element replaces the text instead of going in at the caret. Inserting -3/4
// into 12 would put a sign in the middle of a number.
TEST(Copy, WholeElementPastedReplacesAnotherText) {
    CEditState s = WholeSelected("-3/4");
    CNumberClipboard clip;
    CopyEdit(s, clip);
    LoadElement(s, "12");
    const CPoint caret = s.m_ptCaret;
    EXPECT_TRUE(PasteEdit(s, clip));
    EXPECT_EQ(s.m_strEdit, "-3/4");
    EXPECT_EQ(s.m_ptCaret, caret) << "the caret point stays";
    EXPECT_EQ(Stored(s.m_strEdit), "-3/4");
}

// An element cannot be left without a value, so cutting all of it leaves 0. As the selection as a
// whole remains, it counts as a whole copy too.
TEST(Cut, WholeSelectionLeavesZero) {
    CEditState s = WholeSelected("-3/4");
    CNumberClipboard clip;
    CutEdit(s, clip);
    EXPECT_EQ(s.m_strEdit, "0");
    EXPECT_EQ(clip.m_strClip, "-3/4");
    EXPECT_TRUE(s.m_bWholeCopied);
    EXPECT_FALSE(s.m_bSelection);
    EXPECT_TRUE(s.m_bWholeSelected) << "the element stays selected as a whole";
}

TEST(Cut, SelectedCharactersGo) {
    // The line "123" begins at 188, so 196 and 212 are indices 1 and 3. The last two digits go,
    // and the caret ends where the selection began.
    CEditState s = Selected("123", {196, 100}, {212, 100});
    CNumberClipboard clip;
    CutEdit(s, clip);
    Place(s);
    EXPECT_EQ(s.m_strEdit, "1");
    EXPECT_EQ(clip.m_strClip, "23");
    EXPECT_FALSE(s.m_bSelection);
    EXPECT_EQ(s.m_nCaret, 1);
}

TEST(Cut, SelectedDenominatorDigitsGo) {
    // In the denominator "456" the points at 188 and 204 are indices 0 and 2. The cut must count
    // from behind the bar to remove 45 and leave the numerator alone.
    CEditState s = Selected("3/456", {188, 110}, {204, 110});
    CNumberClipboard clip;
    CutEdit(s, clip);
    EXPECT_EQ(s.m_strEdit, "3/6");
    EXPECT_EQ(clip.m_strClip, "45");
}

// Without a selection there is nothing to remove, but the last copy still reaches the clipboard,
// as with a plain Copy.
TEST(Cut, NothingSelectedOnlyCopies) {
    CEditState s = StartEdit("123", CPoint{188, 100});
    s.m_strCopy = "9";
    CNumberClipboard clip;
    CutEdit(s, clip);
    EXPECT_EQ(s.m_strEdit, "123");
    EXPECT_EQ(clip.m_strClip, "9");
}

// A paste: the copy (or the keypad's text) inserted at the caret of an
// element under edit.
struct PasteCase {
    std::string name;
    std::string start;
    // When empty, StartEdit chooses the place, which is the end of the text: pasting 7 into "3/4"
    // gives 3/47.
    std::optional<CPoint> caret;
    std::string copy;   // the editor's last copy (a character copy)
    std::string keypad; // what a keypad field copied; empty: none
    std::string keys;   // typed before pasting (to make a selection)
    std::string text;   // afterwards
    // What PasteEdit returns: true if the text was changed, false if the paste was refused or had
    // nothing to insert.
    bool changed;
    int caretAfter; // on the line that holds it, after the next paint
    friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, InsertsAtTheCaret) {
    const PasteCase& c = GetParam();
    CEditState s = StartEdit(c.start, c.caret);
    Type(s, c.keys);
    // Set after the keys have been typed, so that it is the copy in force when the paste happens.
    // Clipboard and editor hold the same text here unless a keypad field has copied since.
    s.m_strCopy = c.copy;
    CNumberClipboard clip{c.copy, false};
    // The true marks the text as coming from the keypad, and it then takes precedence over the
    // editor's own copy: with copy 7 and keypad -12, a fresh zero becomes 12.
    if (!c.keypad.empty())
        clip = CNumberClipboard{c.keypad, true};
    EXPECT_EQ(PasteEdit(s, clip), c.changed);
    Place(s);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_strEdit, c.text);
    EXPECT_EQ(s.m_nCaret, c.caretAfter);
    // Whatever is pasted, the text left behind must still have the form of a number, also after a
    // refusal.
    EXPECT_TRUE(IsNumberText(s.m_strEdit));
}

// A fresh 0 is replaced, not extended. A selection is removed first: in "123" two steps from the
// start select 12, and pasting 9 gives 93 with the caret behind the 9. The sign of a copy is
// dropped, so -1 behind 5 gives 51, and a lone sign leaves nothing to insert, which counts as no
// change.
INSTANTIATE_TEST_SUITE_P(
    Copies, Paste,
    ::testing::Values(
        PasteCase{"IntoFreshZeroReplacesIt", "0", {}, "23", "", "", "23", true, 2},
        PasteCase{"AtStartOfNumber", "5", CPoint{196, 100}, "23", "", "", "235", true, 2},
        PasteCase{"IntoDenominator", "7/8", CPoint{196, 100}, "23", "", "", "7/238", true, 2},
        PasteCase{"OverSelection", "123", CPoint{188, 100}, "9", "", "{S-RIGHT}{S-RIGHT}", "93",
                  true, 1},
        PasteCase{"OverWholeLineSelection", "12", CPoint{192, 100}, "5", "", "{S-RIGHT}{S-RIGHT}",
                  "5", true, 1},
        PasteCase{"EmptyCopyChangesNothing", "12", {}, "", "", "", "12", false, 2},
        PasteCase{"SignOfCopyDropped", "5", {}, "-1", "", "", "51", true, 2},
        PasteCase{"LoneSignIntoZeroLeavesZero", "0", {}, "-", "", "", "0", false, 1}),
    ByName{});

INSTANTIATE_TEST_SUITE_P(
    Keypad, Paste,
    ::testing::Values(
        PasteCase{"NegativeNumberLosesItsSign", "5", {}, "", "-12", "", "512", true, 3},
        PasteCase{"NegativeNumberIntoZero", "0", {}, "7", "-12", "", "12", true, 2},
        PasteCase{"FractionIntoZero", "0", {}, "", "3/4", "", "3/4", true, 1},
        PasteCase{"DecimalIntoNumber", "5", {}, "", "2.5", "", "52.5", true, 2},
        PasteCase{"DigitsIntoFraction", "3/4", {}, "", "7", "", "3/47", true, 2},
        PasteCase{"FractionIntoFractionRefused", "3/4", {}, "", "1/2", "", "3/4", false, 1},
        PasteCase{"DecimalIntoFractionRefused", "1/3", {}, "", "2.5", "", "1/3", false, 1},
        PasteCase{"DecimalIntoDecimalRefused", "12.", {}, "", "1.5", "", "12.", false, 1},
        PasteCase{"FractionIntoDecimalRefused", "2.5", {}, "", "1/2", "", "2.5", false, 2},
        PasteCase{"DigitsBeforeSignRefused", "-5", CPoint{100, 100}, "", "12", "", "-5", false, 0}),
    ByName{});

// PasteEdit has to decide before it touches anything. The caret, the line and the selection ends
// are compared with a copy of the state, as a paste that first removed a selection or moved the
// caret and then gave up would lose the user's position.
TEST(Paste, RefusedPasteLeavesTheEditAsItWas) {
    CEditState s = StartEdit("3/4", CPoint{196, 100});
    s.m_bSelection = false;
    const CEditState before = s;
    CNumberClipboard clip{"1/2", true};
    EXPECT_FALSE(PasteEdit(s, clip));
    EXPECT_EQ(s.m_strEdit, before.m_strEdit);
    EXPECT_EQ(s.m_ptCaret, before.m_ptCaret);
    EXPECT_EQ(s.m_nCaret, before.m_nCaret);
    EXPECT_EQ(s.m_bTopLine, before.m_bTopLine);
    EXPECT_EQ(s.m_nSelAnchor, before.m_nSelAnchor);
    EXPECT_EQ(s.m_nSelEnd, before.m_nSelEnd);
    EXPECT_EQ(clip.m_strClip, "1/2");
}

// The sign dropped from a pasted number is dropped from the copy itself, so
// the next Copy with nothing selected hands on the number without it.
TEST(Paste, SignIsDroppedFromTheCopy) {
    CEditState s = StartEdit("5");
    CNumberClipboard clip{"-12", true};
    ASSERT_TRUE(PasteEdit(s, clip));
    EXPECT_EQ(s.m_strEdit, "512");
    // The editor's copy was empty before the paste, so this also shows that PasteEdit takes the
    // keypad's text over into m_strCopy.
    EXPECT_EQ(s.m_strCopy, "12");
    CopyEdit(s, clip);
    EXPECT_EQ(clip.m_strClip, "12");
}

TEST(Paste, OverWholeSelectionReplacesTheText) {
    CEditState s = WholeSelected("-3/4");
    s.m_strCopy = "56";
    // Marks the copy as loose characters. It still replaces everything, because here the target is
    // selected as a whole. Afterwards that selection is over, so further typing edits the 56
    // instead of replacing it.
    s.m_bWholeCopied = false;
    CNumberClipboard clip{"56", false};
    EXPECT_TRUE(PasteEdit(s, clip));
    EXPECT_EQ(s.m_strEdit, "56");
    EXPECT_FALSE(s.m_bWholeSelected);
}

struct EditTextCase {
    std::string name;
    std::string text;
    bool valid;
    friend void PrintTo(const EditTextCase& c, std::ostream* os) { *os << c.name; }
};

class EditTextForm : public ::testing::TestWithParam<EditTextCase> {};

// IsNumberText judges the form and not the value. It has to accept text that is still being typed,
// since an editor passes through such states on the way to a number.
TEST_P(EditTextForm, Recognised) {
    EXPECT_EQ(IsNumberText(GetParam().text), GetParam().valid);
}

// The form is an optional minus at the very start, then digits with at most one bar or one point,
// never both. Any part may be missing, so an empty text, a lone sign and "3/" all pass. A plus, a
// space or a sign behind the bar does not, even though the reader behind Paste Matrix accepts a
// leading plus.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditTextForm,
    ::testing::Values(
        EditTextCase{"Empty", "", true}, EditTextCase{"Zero", "0", true},
        EditTextCase{"LoneMinus", "-", true}, EditTextCase{"LonePoint", ".", true},
        EditTextCase{"LoneBar", "/", true}, EditTextCase{"NegativeFraction", "-12/345", true},
        EditTextCase{"OpenFraction", "3/", true}, EditTextCase{"NegativeDecimal", "-1.25", true},
        EditTextCase{"TwoBars", "1/2/3", false}, EditTextCase{"TwoPoints", "1.2.3", false},
        EditTextCase{"BarAndPoint", "1/2.5", false}, EditTextCase{"PointAndBar", "1.2/5", false},
        EditTextCase{"MinusInside", "5-12", false}, EditTextCase{"TwoMinus", "--5", false},
        EditTextCase{"MinusAfterBar", "3/-4", false}, EditTextCase{"Letter", "12a", false},
        EditTextCase{"Space", "1 2", false}, EditTextCase{"Plus", "+5", false}),
    ByName{});

} // namespace
