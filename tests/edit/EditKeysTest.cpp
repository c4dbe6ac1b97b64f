// The character handler and the key handler, driven by key sequences: the
// text, the caret's line and index after each sequence, and the value the
// text stores; then the order in which Tab and Enter visit the elements.
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace edit_test;

// One row of a typing table, shared by Typing and TypingOverArrival. The rows are
// brace-initialised by position, so a new field in the middle or a swap of two fields shifts the
// meaning of every row. TypingOverArrival never reads caret, which is why its rows pass {} there.
struct TypingCase {
    // Also goes into the test's own name through ByName. GoogleTest wants such names unique within
    // one instantiation and made of letters, digits and underscores, so a new row needs a name of
    // that kind.
    std::string name;
    std::string start;           // the element's text when editing starts
    // With {} the caret starts behind the last character, which for "3/4" is in the denominator. A
    // point turns into an index by the centring rule: "45" has L = 2, so it starts at x = 200 - 8
    // = 192, and CPoint{192, 100} is index 0, where a typed 7 gives "745".
    std::optional<CPoint> caret; // the caret point then; none: at the end of the text
    // Plain characters are typed as they stand, while names in braces stand for keys, such as
    // {LEFT}, {BS} or {S-RIGHT} for Right with Shift. One string can mix both: "5{LEFT}{LEFT}7" is
    // four inputs.
    std::string keys;
    std::string text; // afterwards
    // A text of one line counts as the top line, so "12" expects true. As soon as a bar is typed
    // the caret is in the still empty denominator: "12/" expects false and index 0.
    bool topLine;
    // Counted from the start of the caret's own line, not of the whole text: behind the 5 of
    // "12/5" it is 1. In the top line of a decimal the point is not counted, so behind the last
    // digit of "1.25" it is 3.
    int index;         // of the caret in its line
    // Can differ from the text, because the value is a reduced fraction: "3/45" stores "1/15" and
    // "1.25" stores "5/4". Unfinished entries have a value too: "-" and "." store "0", and "3/"
    // stores "3".
    std::string value; // what the text stores
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in a
    // failure instead of a dump of the object's bytes.
    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

// Empty on purpose: it only names the suite. A TEST_P body runs for each instantiation of its
// class, so rows that need another starting state must have a class of their own, as
// TypingOverArrival does.
class Typing : public ::testing::TestWithParam<TypingCase> {};

// Only the state after the last key is compared. To pin an intermediate state, add a row with a
// shorter key string, as "12", "12/" and "12/5" do.
TEST_P(Typing, LeavesTextCaretAndValue) {
    const TypingCase& c = GetParam();
    CEditState s = StartEdit(c.start, c.caret);
    Type(s, c.keys);
    // Placed after Type so that the trace describes the final state; it is added to the message of
    // any check below that fails.
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_strEdit, c.text);
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    EXPECT_EQ(s.m_nCaret, c.index);
    // Computed from the text actually left, not from the expected one, so a wrong text will often
    // fail here as well as in the first check.
    EXPECT_EQ(Stored(s.m_strEdit), c.value);
}

// Caret points used below (centre 200, 100): the top line of a fraction lies
// above y = 100, the bottom line at or below it; on a line of L characters
// index i stands at x = 200 - 4L + 8i.
INSTANTIATE_TEST_SUITE_P(
    Digits, Typing,
    ::testing::Values(
        TypingCase{"OneIntoFreshZero", "0", {}, "1", "1", true, 1, "1"},
        TypingCase{"TwelveIntoFreshZero", "0", {}, "12", "12", true, 2, "12"},
        TypingCase{"TwelveThenBar", "0", {}, "12/", "12/", false, 0, "12"},
        TypingCase{"TwelveOverFive", "0", {}, "12/5", "12/5", false, 1, "12/5"},
        TypingCase{"BarFirstIsIgnored", "0", {}, "/", "0", true, 1, "0"},
        TypingCase{"ZeroIntoZeroIsIgnored", "0", {}, "0", "0", true, 1, "0"},
        TypingCase{"ZeroAfterADigit", "0", {}, "10", "10", true, 2, "10"},
        TypingCase{"FirstDigitPutsCaretFarRight", "0", {}, "5{LEFT}{LEFT}7", "57", true, 2, "57"},
        TypingCase{"FirstDigitCaretReachedAfterFiveLefts",
                   "0",
                   {},
                   "5{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}7",
                   "75",
                   true,
                   1,
                   "75"},
        TypingCase{"ZeroRightAfterBarIsIgnored", "0", {}, "3/0", "3/", false, 0, "3"},
        TypingCase{"ZeroInDenominatorGoesToItsEnd", "3/25", CPoint{192, 100}, "0", "3/250", false,
                   1, "3/250"},
        TypingCase{"DigitAtStartOfNumber", "45", CPoint{192, 100}, "7", "745", true, 1, "745"},
        TypingCase{"DigitInsideDenominator", "3/45", CPoint{200, 100}, "7", "3/475", false, 2,
                   "3/475"},
        TypingCase{"DecimalTypedFromZero", "0", {}, "1.25", "1.25", true, 3, "5/4"},
        TypingCase{
            "DigitAtEndOfDecimalBottomStaysThere", "12", {}, ".{DOWN}5", "12.5", false, 2, "25/2"},
        TypingCase{"DigitInDecimalTopGoesBehindThePoint", "1.25", CPoint{196, 92}, "7", "1.725",
                   true, 2, "69/40"},
        TypingCase{
            "DigitAtEndOfDecimalBottomIsAppended", "2.5", {}, "7", "2.57", true, 3, "257/100"},
        TypingCase{"DigitInsideDecimalBottomIsIgnored", "2.5", CPoint{192, 100}, "7", "2.5", true,
                   1, "5/2"}),
    ByName{});

// Toggling the sign shifts the index only when the caret shares a line with it: in "12" the index
// goes from 2 to 3 and back, while in the denominator of "3/4" it stays 1. After "-" on a fresh
// zero the caret point lies well right of the text, so in "-5" two Lefts still leave index 2.
INSTANTIATE_TEST_SUITE_P(
    SignPointBar, Typing,
    ::testing::Values(
        TypingCase{"MinusOnZero", "0", {}, "-", "-", true, 1, "0"},
        TypingCase{"MinusThenDigit", "0", {}, "-5", "-5", true, 2, "-5"},
        TypingCase{"MinusOnFraction", "3/4", {}, "-", "-3/4", false, 1, "-3/4"},
        TypingCase{"MinusTwiceOnFraction", "3/4", {}, "--", "3/4", false, 1, "3/4"},
        TypingCase{"MinusKeepsCaretBehindItsDigit", "12", {}, "-", "-12", true, 3, "-12"},
        TypingCase{"MinusTwiceKeepsCaretBehindItsDigit", "12", {}, "--", "12", true, 2, "12"},
        TypingCase{"MinusInsideNumberKeepsCaretBehindItsDigit", "123", CPoint{196, 100}, "-",
                   "-123", true, 2, "-123"},
        TypingCase{"MinusTwiceInsideNumberKeepsCaretBehindItsDigit", "123", CPoint{196, 100}, "--",
                   "123", true, 1, "123"},
        TypingCase{"MinusOnZeroPutsCaretFarRight", "0", {}, "-5{LEFT}{LEFT}", "-5", true, 2, "-5"},
        TypingCase{"PointOnZero", "0", {}, ".", ".", true, 0, "0"},
        TypingCase{"PointOnZeroThenFive", "0", {}, ".5", ".5", true, 1, "1/2"},
        TypingCase{"PointInsideNumber", "123", CPoint{196, 100}, ".", "1.23", true, 1, "123/100"},
        TypingCase{"PointOnFractionIsIgnored", "3/4", {}, ".", "3/4", false, 1, "3/4"},
        TypingCase{"SecondPointIsIgnored", "2.5", {}, ".", "2.5", false, 2, "5/2"},
        TypingCase{"BarOnDecimalIsIgnored", "2.5", {}, "/", "2.5", false, 2, "5/2"},
        TypingCase{"SecondBarIsIgnored", "3/4", {}, "/", "3/4", false, 1, "3/4"},
        TypingCase{"BarOnLoneMinusIsIgnored", "0", {}, "-/", "-", true, 1, "0"},
        TypingCase{"BarInsideNumberSplitsIt", "123", CPoint{196, 100}, "/", "1/23", false, 0,
                   "1/23"}),
    ByName{});

// An element arrived at by Tab or Enter has its whole text selected: what
// is typed replaces it, Backspace, Delete and the bar clear it to "0"; the
// arrows, Home and End end the selection and move the caret from the end of
// the text, where the arrival put it.
class TypingOverArrival : public ::testing::TestWithParam<TypingCase> {};

// Differs from the Typing test in two ways: the start comes from Arrived, with the whole text
// selected, and the selection flag is checked at the end.
TEST_P(TypingOverArrival, LeavesTextCaretAndValue) {
    const TypingCase& c = GetParam();
    CEditState s = Arrived(c.start);
    Type(s, c.keys);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_strEdit, c.text);
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    EXPECT_EQ(s.m_nCaret, c.index);
    EXPECT_EQ(Stored(s.m_strEdit), c.value);
    // The flag may stay set only in rows that end in "0", because a cleared text is again a
    // selected fresh zero. This check accepts either state for those rows; that the flag really is
    // set after Delete is pinned in WholeSelection below.
    EXPECT_FALSE(s.m_bWholeSelected && c.text != "0") << "a changed text is no longer selected";
}

// The movement rows type a digit after the key to show where the caret went. In "16" it arrives at
// index 2, Left takes it to 1, and the 9 gives "196" with index 2. In "16/27" the arrival is in
// the denominator, so Home goes to the start of "27" and the 9 gives "16/927", not "916/27".
INSTANTIATE_TEST_SUITE_P(
    WholeText, TypingOverArrival,
    ::testing::Values(
        TypingCase{"DigitReplacesAFraction", "16/27", {}, "7", "7", true, 1, "7"},
        TypingCase{"DigitsGoOnAfterTheFirst", "16/27", {}, "73", "73", true, 2, "73"},
        TypingCase{"DigitsMakeANewFraction", "16/27", {}, "2/3", "2/3", false, 1, "2/3"},
        TypingCase{"MinusStartsANegative", "16/27", {}, "-5", "-5", true, 2, "-5"},
        TypingCase{"PointStartsADecimal", "16/27", {}, ".5", ".5", true, 1, "1/2"},
        TypingCase{"ZeroLeavesTheFreshZero", "16/27", {}, "0", "0", true, 1, "0"},
        TypingCase{"BackspaceClearsToZero", "-3/4", {}, "{BS}", "0", true, 1, "0"},
        TypingCase{"DeleteClearsToZero", "-3/4", {}, "{DEL}", "0", true, 1, "0"},
        TypingCase{"BarClearsToZero", "16/27", {}, "/", "0", true, 1, "0"},
        TypingCase{"ClearedThenTyped", "16/27", {}, "{DEL}4", "4", true, 1, "4"},
        TypingCase{"LeftMovesTheCaret", "16", {}, "{LEFT}9", "196", true, 2, "196"},
        TypingCase{"RightKeepsTheCaretAtTheEnd", "16", {}, "{RIGHT}9", "169", true, 3, "169"},
        TypingCase{"HomeGoesToTheStart", "16", {}, "{HOME}9", "916", true, 1, "916"},
        TypingCase{"EndGoesToTheEnd", "16", {}, "{LEFT}{LEFT}{END}9", "169", true, 3, "169"},
        TypingCase{"HomeInTheDenominator", "16/27", {}, "{HOME}9", "16/927", false, 1, "16/927"},
        TypingCase{"UpToTheNumerator", "16/27", {}, "{UP}9", "169/27", true, 3, "169/27"}),
    ByName{});

// Keys that would put anything in front of the minus sign are ignored; the
// sign itself still toggles.
INSTANTIATE_TEST_SUITE_P(
    BeforeTheSign, Typing,
    ::testing::Values(
        TypingCase{"DigitIgnored", "-12", CPoint{100, 100}, "5", "-12", true, 0, "-12"},
        TypingCase{"ZeroIgnored", "-12", CPoint{100, 100}, "0", "-12", true, 0, "-12"},
        TypingCase{"PointIgnored", "-12", CPoint{100, 100}, ".", "-12", true, 0, "-12"},
        TypingCase{"BarIgnored", "-12", CPoint{100, 100}, "/", "-12", true, 0, "-12"},
        TypingCase{"DigitBeforeSignOfFractionIgnored", "-3/4", CPoint{100, 92}, "5", "-3/4", true,
                   0, "-3/4"},
        TypingCase{"DigitBeforeSignOfDecimalGoesBehindIt", "-2.5", CPoint{100, 92}, "7", "-72.5",
                   true, 0, "-145/2"},
        TypingCase{"MinusRemovesTheSign", "-12", CPoint{100, 100}, "-", "12", true, 0, "12"},
        TypingCase{"DeleteRemovesTheSign", "-12", CPoint{100, 100}, "{DEL}", "12", true, 0, "12"}),
    ByName{});

// An emptied text becomes "0" (the fresh entry, shown selected): the sign
// toggled off a lone "-" must not leave "".
INSTANTIATE_TEST_SUITE_P(
    SignOffLoneMinus, Typing,
    ::testing::Values(TypingCase{"MinusTwiceOnZero", "0", {}, "--", "0", true, 1, "0"},
                      TypingCase{"MinusOnLoneMinus", "-", {}, "-", "0", true, 1, "0"}),
    ByName{});

// The caret goes after a one-character line only when the text itself
// starts with "0": in ".0" Left reaches the place before the 0, and under a
// text starting with "0" a one-digit denominator has the caret after it.
INSTANTIATE_TEST_SUITE_P(
    OneCharacterLineAfterZero, Typing,
    ::testing::Values(
        TypingCase{
            "LeftTwiceInPointZeroThenFive", "0", {}, ".0{LEFT}{LEFT}5", ".50", true, 1, "1/2"},
        TypingCase{"BarAfterLeadingZeroThenSeven", "5", CPoint{196, 100}, "0/7", "0/57", false, 1,
                   "0"}),
    ByName{});

// Lines are centred, so gaining or losing one character moves every index position by 4, half a
// character. That matters when a Delete keeps the caret point: in "3/4" the numerator's end is x =
// 204, and in the joined "34", which starts at 192, this is (204 - 192) / 8 = 1.5, expected as
// index 2. Backspace from the denominator's start at x = 196 joins the same text but expects index
// 1.
INSTANTIATE_TEST_SUITE_P(
    BackspaceDelete, Typing,
    ::testing::Values(
        TypingCase{"BackspaceAtDenominatorStartJoinsLines", "3/4", CPoint{196, 100}, "{BS}", "34",
                   true, 1, "34"},
        TypingCase{"BackspaceOnOneDigit", "7", {}, "{BS}", "0", true, 1, "0"},
        TypingCase{"BackspaceInsideNumber", "123", CPoint{196, 100}, "{BS}", "23", true, 0, "23"},
        TypingCase{"BackspaceAtNumeratorEnd", "12/5", CPoint{208, 92}, "{BS}", "1/5", true, 1,
                   "1/5"},
        TypingCase{"BackspaceAtDenominatorEnd", "3/45", {}, "{BS}", "3/4", false, 1, "3/4"},
        TypingCase{"BackspaceInDecimalTop", "1.25", CPoint{212, 92}, "{BS}", "1.2", true, 2, "6/5"},
        TypingCase{
            "BackspaceInDecimalBottomChangesNothing", "2.5", {}, "{BS}", "2.5", false, 2, "5/2"},
        TypingCase{"BackspaceOnLonePointLeavesZero", "0", {}, ".{BS}", "0", true, 1, "0"},
        TypingCase{"DeleteAtNumeratorEndJoinsLines", "3/4", CPoint{204, 92}, "{DEL}", "34", true, 2,
                   "34"},
        TypingCase{"DeleteAtDenominatorStart", "3/45", CPoint{192, 100}, "{DEL}", "3/5", false, 0,
                   "3/5"},
        TypingCase{"DeleteOnOneDigit", "7", CPoint{196, 100}, "{DEL}", "0", true, 1, "0"},
        TypingCase{"DeleteInsideNumber", "123", CPoint{196, 100}, "{DEL}", "13", true, 1, "13"},
        TypingCase{"DeleteAtEndChangesNothing", "123", {}, "{DEL}", "123", true, 3, "123"}),
    ByName{});

// Left and Right cross the bar of a fraction whatever the lengths of its lines: in "12/5" Right
// goes from index 2 of the top line to index 0 below, and Left goes back to index 2. In a decimal
// Right stops at the last digit of the top line instead. The rows with surplus key presses check
// that the caret does not run on past an edge: after an Up in the numerator a single Down still
// reaches the denominator.
INSTANTIATE_TEST_SUITE_P(
    Arrows, Typing,
    ::testing::Values(
        TypingCase{"RightAtNumeratorEndGoesToDenominator", "3/4", CPoint{204, 92}, "{RIGHT}", "3/4",
                   false, 0, "3/4"},
        TypingCase{"RightAtShorterNumeratorEndGoesToDenominator", "3/45", CPoint{204, 92},
                   "{RIGHT}", "3/45", false, 0, "1/15"},
        TypingCase{"RightAtLongerNumeratorEndGoesToDenominator", "12/5", CPoint{208, 92}, "{RIGHT}",
                   "12/5", false, 0, "12/5"},
        TypingCase{"LeftAtDenominatorStartGoesToNumeratorEnd", "3/4", CPoint{196, 100}, "{LEFT}",
                   "3/4", true, 1, "3/4"},
        TypingCase{"LeftAtDenominatorStartUnderLongerNumerator", "12/5", CPoint{196, 100}, "{LEFT}",
                   "12/5", true, 2, "12/5"},
        TypingCase{"LeftAtDenominatorStartUnderShorterNumerator", "3/45", CPoint{192, 100},
                   "{LEFT}", "3/45", true, 1, "1/15"},
        TypingCase{"LeftTwiceFromDenominatorStart", "3/4", CPoint{196, 100}, "{LEFT}{LEFT}", "3/4",
                   true, 0, "3/4"},
        TypingCase{"RightIntoEqualDenominatorThenDigit", "3/4", CPoint{204, 92}, "{RIGHT}7", "3/74",
                   false, 0, "3/74"},
        TypingCase{"RightIntoLongerDenominatorThenDigit", "3/45", CPoint{204, 92}, "{RIGHT}7",
                   "3/745", false, 1, "3/745"},
        TypingCase{"RightOnOneLine", "123", CPoint{188, 100}, "{RIGHT}{RIGHT}", "123", true, 2,
                   "123"},
        TypingCase{"RightStopsAtLineEnd", "123", CPoint{188, 100},
                   "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "123", true, 3, "123"},
        TypingCase{"LeftStopsAtLineStart",
                   "123",
                   {},
                   "{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}",
                   "123",
                   true,
                   0,
                   "123"},
        TypingCase{"RightStopsAtDenominatorEnd", "3/45", {}, "{RIGHT}", "3/45", false, 2, "1/15"},
        TypingCase{"RightThroughDecimalDigits", "1.25", CPoint{188, 92}, "{RIGHT}{RIGHT}", "1.25",
                   true, 2, "5/4"},
        TypingCase{"RightStopsAtDecimalDigitsEnd", "1.25", CPoint{188, 92},
                   "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", "1.25", true, 3, "5/4"},
        TypingCase{"UpFromDenominator", "3/4", {}, "{UP}", "3/4", true, 1, "3/4"},
        TypingCase{"UpInNumeratorStays", "3/4", CPoint{204, 92}, "{UP}", "3/4", true, 1, "3/4"},
        TypingCase{"UpInNumeratorThenDown", "3/4", CPoint{204, 92}, "{UP}{DOWN}", "3/4", false, 1,
                   "3/4"},
        TypingCase{"DownFromNumerator", "3/4", CPoint{204, 92}, "{DOWN}", "3/4", false, 1, "3/4"},
        TypingCase{"DownInDenominatorStays", "3/4", {}, "{DOWN}", "3/4", false, 1, "3/4"},
        TypingCase{"DownInDenominatorThenUp", "3/4", {}, "{DOWN}{UP}", "3/4", true, 1, "3/4"},
        TypingCase{"DownOnOneLineStaysInIt", "12", {}, "{DOWN}", "12", true, 2, "12"},
        TypingCase{"TypingAfterLeftAcrossTheBar", "12/5", CPoint{196, 100}, "{LEFT}3", "123/5",
                   true, 3, "123/5"}),
    ByName{});

// Backspace and the bar only remove a selection; neither goes on to do its usual work, so "/" over
// the "12" of "123" gives "3", not "/3". A digit removes the selection and then goes in, giving
// "73". Left or Shift alone drops the selection and keeps its characters: after {S-RIGHT} the
// caret is at index 1, so {SHIFT}7 gives "1723", while {LEFT}7 goes back to index 0 and gives
// "7123".
INSTANTIATE_TEST_SUITE_P(
    Selections, Typing,
    ::testing::Values(TypingCase{"ShiftRightPastLineEndThenDelete", "123", CPoint{196, 100},
                                 "{S-RIGHT}{S-RIGHT}{S-RIGHT}{DEL}", "1", true, 1, "1"},
                      TypingCase{"ShiftRightFromStartThenDelete", "123", CPoint{188, 100},
                                 "{S-RIGHT}{S-RIGHT}{DEL}", "3", true, 0, "3"},
                      TypingCase{"SevenReplacesSelection", "123", CPoint{188, 100},
                                 "{S-RIGHT}{S-RIGHT}7", "73", true, 1, "73"},
                      TypingCase{"BarOverSelectionOnlyDeletes", "123", CPoint{188, 100},
                                 "{S-RIGHT}{S-RIGHT}/", "3", true, 0, "3"},
                      TypingCase{"BackspaceOverSelectionOnlyDeletes", "123", CPoint{188, 100},
                                 "{S-RIGHT}{S-RIGHT}{BS}", "3", true, 0, "3"},
                      TypingCase{"WholeLineSelectedThenDeleteLeavesZero", "12", CPoint{192, 100},
                                 "{S-RIGHT}{S-RIGHT}{S-RIGHT}{DEL}", "0", true, 1, "0"},
                      TypingCase{"SelectionInDenominatorDeleted", "3/456", CPoint{188, 100},
                                 "{S-RIGHT}{S-RIGHT}{DEL}", "3/6", false, 0, "1/2"},
                      TypingCase{"LeftDropsTheSelection", "123", CPoint{188, 100},
                                 "{S-RIGHT}{LEFT}7", "7123", true, 1, "7123"},
                      TypingCase{"ShiftAloneDropsTheSelection", "123", CPoint{188, 100},
                                 "{S-RIGHT}{SHIFT}7", "1723", true, 2, "1723"}),
    ByName{});

// One state is carried through three inputs, so the order of the steps matters: each one relies on
// the selection flag left by the step before.
TEST(WholeSelection, DeleteLeavesZeroAndTheElementSelected) {
    CEditState s = WholeSelected("-3/4");
    Type(s, "{DEL}");
    EXPECT_EQ(s.m_strEdit, "0");
    // The new zero must be selected as well, so that the 5 typed next replaces it.
    EXPECT_TRUE(s.m_bWholeSelected);
    Type(s, "5");
    EXPECT_EQ(s.m_strEdit, "5") << "typed over the selection";
    EXPECT_FALSE(s.m_bWholeSelected);
    // Had the selection survived the 5, this Delete would clear the text to "0" again. An
    // unchanged "5" shows that the selection is gone and that the caret stands behind the digit.
    Type(s, "{DEL}");
    EXPECT_EQ(s.m_strEdit, "5") << "nothing after the caret to delete";
}

// Tab, Enter and Escape leave the text to the view; any other character is
// ignored.
struct StepCase {
    std::string name;
    // Wider than a char, since the table also passes 0x263A, which does not fit in one byte.
    unsigned ch;
    // What OnEditChar must return. It only tells the caller what to do next; the state passed in
    // stays on the same element with the same text.
    EditStep step;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterStep : public ::testing::TestWithParam<StepCase> {};

// Starts in the numerator of a signed fraction, so a wrongly accepted character would have a text
// and a caret to disturb.
TEST_P(CharacterStep, LeavesTextAndCaret) {
    const StepCase& c = GetParam();
    CEditState s = StartEdit("-3/4", CPoint{196, 92});
    // Copied before the call, because the handler works on s itself and the old values are needed
    // for the comparison.
    const CEditState before = s;
    EXPECT_EQ(OnEditChar(s, c.ch), c.step);
    EXPECT_EQ(s.m_strEdit, before.m_strEdit);
    // Compares the point rather than the index, which is stricter: a shift of a few units could
    // still fall on the same index and go unnoticed.
    EXPECT_EQ(s.m_ptCaret, before.m_ptCaret);
}

// Tab and Enter get separate steps because they visit the elements in different orders, as the
// NextElement rows show. Escape asks to finish, and even then the text is left as it is.
INSTANTIATE_TEST_SUITE_P(Characters, CharacterStep,
                         ::testing::Values(StepCase{"Tab", 9, EditStep::NextTab},
                                           StepCase{"Enter", 13, EditStep::NextEnter},
                                           StepCase{"Escape", 27, EditStep::Finish},
                                           StepCase{"Letter", 'a', EditStep::Stay},
                                           StepCase{"Space", ' ', EditStep::Stay},
                                           StepCase{"Plus", '+', EditStep::Stay},
                                           StepCase{"Nul", 0, EditStep::Stay},
                                           StepCase{"Wide", 0x263A, EditStep::Stay}),
                         ByName{});

struct KeyCase {
    std::string name;
    // A Windows virtual-key code, not a character. For letter keys the code equals the capital
    // letter, hence 'A' in the table.
    int vk;
    // The expected return value. True means that the key belongs to the editor, not that something
    // must have changed.
    bool handled;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyHandled : public ::testing::TestWithParam<KeyCase> {};

// The caret starts inside the numerator: "12" begins at x = 192, so x = 200 is index 1. For a key
// reported as not handled, text and caret point must be untouched; for a handled key only the
// return value is checked here, as its effects are covered by the typing tables.
TEST_P(KeyHandled, ReportsWhetherItActed) {
    const KeyCase& c = GetParam();
    CEditState s = StartEdit("12/5", CPoint{200, 92});
    const CEditState before = s;
    EXPECT_EQ(OnEditKey(s, c.vk, false), c.handled);
    if (!c.handled) {
        EXPECT_EQ(s.m_strEdit, before.m_strEdit);
        EXPECT_EQ(s.m_ptCaret, before.m_ptCaret);
    }
}

// Shift counts as handled although it types nothing, in line with the Selections row where Shift
// alone drops the selection. The A key is not handled here.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyHandled,
    ::testing::Values(KeyCase{"Shift", VK_SHIFT, true}, KeyCase{"Left", VK_LEFT, true},
                      KeyCase{"Up", VK_UP, true}, KeyCase{"Right", VK_RIGHT, true},
                      KeyCase{"Down", VK_DOWN, true}, KeyCase{"Delete", VK_DELETE, true},
                      KeyCase{"Home", VK_HOME, true}, KeyCase{"End", VK_END, true},
                      KeyCase{"Insert", 0x2D, false}, KeyCase{"LetterA", 'A', false}),
    ByName{});

// The element after `elem` on Tab and on Enter, in a matrix of rows x cols.
struct NextCase {
    std::string name;
    // Elements are numbered from 0 along the rows, so row r and column k give r * cols + k; in a 2
    // x 3 matrix the second row starts at 3.
    int rows, cols, elem;
    // The expected next element for each way of moving on. For Enter, -1 means that there is no
    // next element and editing ends; Tab has no such end and wraps to 0.
    int tab, enterByRows, enterByColumns;
    friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
};

class NextElement : public ::testing::TestWithParam<NextCase> {};

// The last argument of NextOnEnter picks the order: false goes along the rows, true down the
// columns.
TEST_P(NextElement, OnTabAndEnter) {
    const NextCase& c = GetParam();
    EXPECT_EQ(NextOnTab(c.elem, c.rows, c.cols), c.tab);
    EXPECT_EQ(NextOnEnter(c.elem, c.rows, c.cols, false), c.enterByRows);
    EXPECT_EQ(NextOnEnter(c.elem, c.rows, c.cols, true), c.enterByColumns);
}

// In the 2 x 3 matrix the rows are 0 1 2 and 3 4 5. From 2, Enter by columns goes down to 5; from
// 3, the foot of the first column, it goes to 1, the head of the second. From 5 Tab returns to 0
// and Enter gives -1 in both orders. With a single row or column the two orders agree.
INSTANTIATE_TEST_SUITE_P(Matrices, NextElement,
                         ::testing::Values(NextCase{"TwoByThreeFirst", 2, 3, 0, 1, 1, 3},
                                           NextCase{"TwoByThreeEndOfFirstRow", 2, 3, 2, 3, 3, 5},
                                           NextCase{"TwoByThreeStartOfSecondRow", 2, 3, 3, 4, 4, 1},
                                           NextCase{"TwoByThreeInSecondRow", 2, 3, 4, 5, 5, 2},
                                           NextCase{"TwoByThreeLast", 2, 3, 5, 0, -1, -1},
                                           NextCase{"OneByOne", 1, 1, 0, 0, -1, -1},
                                           NextCase{"OneRow", 1, 3, 1, 2, 2, 2},
                                           NextCase{"OneColumn", 3, 1, 1, 2, 2, 2},
                                           NextCase{"OneColumnLast", 3, 1, 2, 0, -1, -1}),
                         ByName{});

// Enter from the first element visits every element once, in row or column
// order, and then ends editing; Tab goes round.
struct WalkCase {
    std::string name;
    int rows, cols;
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class EnterWalk : public ::testing::TestWithParam<WalkCase> {};

// Complements the single steps of NextElement by following whole chains, where each result is the
// input of the next call.
TEST_P(EnterWalk, VisitsEveryElementOnce) {
    const WalkCase& c = GetParam();
    std::vector<int> byRows, byColumns, expectRows, expectColumns;
    // The expected orders come from plain nested loops, independent of the functions under test.
    for (int r = 0; r < c.rows; ++r)
        for (int k = 0; k < c.cols; ++k)
            expectRows.push_back(r * c.cols + k);
    // Same index formula with the loops swapped, so the row changes fastest: a 2 x 3 matrix gives
    // 0, 3, 1, 4, 2, 5.
    for (int k = 0; k < c.cols; ++k)
        for (int r = 0; r < c.rows; ++r)
            expectColumns.push_back(r * c.cols + k);
    const int n = c.rows * c.cols;
    // Follows Enter from element 0 until a negative result. The bound on the size keeps a chain
    // that never ends from hanging the test: it stops after n + 1 elements, one too many, and the
    // comparison below then fails.
    const auto walk = [&](bool columns) {
        std::vector<int> seen;
        for (int e = 0; e >= 0 && static_cast<int>(seen.size()) <= n;
             e = NextOnEnter(e, c.rows, c.cols, columns))
            seen.push_back(e);
        return seen;
    };
    byRows = walk(false);
    byColumns = walk(true);
    // Comparing whole vectors catches a wrong order, a skipped element, a repeated one and an
    // early or late end alike.
    EXPECT_EQ(byRows, expectRows);
    EXPECT_EQ(byColumns, expectColumns);

    // Tab never reports an end, so it is stepped a fixed n times, after which it must be back at
    // 0.
    int e = 0;
    for (int i = 0; i < n; ++i)
        e = NextOnTab(e, c.rows, c.cols);
    EXPECT_EQ(e, 0) << "Tab returns to the first element after every other";
}

// 2 x 3 and 3 x 2 are both here because a mix-up of rows and columns would not show in a square
// matrix. In 1 x 5 and 5 x 1 both orders are simply 0 to 4, which tests the wrap at lines of a
// single element.
INSTANTIATE_TEST_SUITE_P(Sizes, EnterWalk,
                         ::testing::Values(WalkCase{"TwoByThree", 2, 3},
                                           WalkCase{"ThreeByTwo", 3, 2},
                                           WalkCase{"FourByFour", 4, 4},
                                           WalkCase{"OneByFive", 1, 5},
                                           WalkCase{"FiveByOne", 5, 1}),
                         ByName{});

} // namespace
