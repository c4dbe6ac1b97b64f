// The geometry of the edit box: the split of the text into its two lines,
// the caret's line, index and window position derived from the caret
// point, and the mouse's click and drag on the element under edit.
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace edit_test;

// One row of the split table. The rows are filled by position, in the order name, text, top,
// bottom. All four are strings, so a change in the order of the fields would still compile and
// would quietly give each row another meaning.
struct SplitCase {
    std::string name;
    // The two lines expected from the text. A bottom of "0" marks a text with no second line, such
    // as "123" or a lone "-". An empty bottom is something else: "3/" already has its second line,
    // with nothing in it yet.
    std::string text, top, bottom;
    // gtest finds this friend through the argument's type and calls it to print the parameter.
    // Without it a struct with no stream operator would be shown as raw bytes in the test output.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state of its own. TEST_P and INSTANTIATE_TEST_SUITE_P are tied together by this class
// name, so a new name has to be given in all three places.
class Split : public ::testing::TestWithParam<SplitCase> {};

// A fraction is cut at the slash. A decimal becomes its digits without the point over a power of
// ten with one zero for each decimal place: "1.25" gives "125" over "100", and "12." has no
// decimals and gives "12" over "1". Trailing zeros count as places, so "-2.50" gives "-250" over
// "100", not "-25" over "10". A minus sign stays in the top line.
TEST_P(Split, IntoTopAndBottomLine) {
    const SplitCase& c = GetParam();
    const EditLines lines = SplitEditText(c.text);
    EXPECT_EQ(lines.top, c.top);
    EXPECT_EQ(lines.bottom, c.bottom);
    // Ties the one-line test to the "0" in the bottom line and not to an empty one: "123" must
    // answer true, while "3/" with its empty bottom and "." with "1" below must answer false.
    EXPECT_EQ(lines.OneLine(), c.bottom == "0");
}

// The last argument generates the test names. gtest wants them unique within the instantiation and
// made of ASCII letters, digits or underscores, so the name of a new row has to keep to that. The
// rows cover texts as they stand halfway through typing as well as finished numbers: a lone sign,
// a lone point, and a slash with one side still empty.
INSTANTIATE_TEST_SUITE_P(Texts, Split,
                         ::testing::Values(SplitCase{"Integer", "123", "123", "0"},
                                           SplitCase{"FreshZero", "0", "0", "0"},
                                           SplitCase{"LoneMinus", "-", "-", "0"},
                                           SplitCase{"Fraction", "3/4", "3", "4"},
                                           SplitCase{"NegativeFraction", "-3/4", "-3", "4"},
                                           SplitCase{"EmptyDenominator", "3/", "3", ""},
                                           SplitCase{"EmptyNumerator", "/7", "", "7"},
                                           SplitCase{"DecimalOneDigit", "2.5", "25", "10"},
                                           SplitCase{"DecimalTwoDigits", "1.25", "125", "100"},
                                           SplitCase{"DecimalEndingInPoint", "12.", "12", "1"},
                                           SplitCase{"DecimalStartingWithPoint", ".5", "5", "10"},
                                           SplitCase{"LonePoint", ".", "", "1"},
                                           SplitCase{"NegativeDecimal", "-2.50", "-250", "100"}),
                         ByName{});

// A caret point placed on a text: the line and index it picks and the
// caret's window position.
struct PlaceCase {
    // The tables fill this struct with designated initialisers, which C++ accepts only in the
    // order of declaration. Moving a field here therefore means moving it in every row of the
    // Placement tables.
    std::string name;
    std::string text;
    // The x picks the index and the y picks the line, but the y matters only when the text has two
    // lines. In the one-line rows it ranges from 50 to 140 without any effect on the result.
    CPoint point; // document coordinates; (0, 0): not placed yet
    // Taken off the document position to get the window position; it has no part in picking the
    // line or the index. "-3/4" with the point at (190, 92) picks index 0 with and without a
    // scroll of (10, 20), and only the client position moves, from (189, 92) to (179, 72).
    CPoint scroll;
    bool topLine;
    // Counts the characters before the caret within its own line, from 0 to the line's length, and
    // not within the whole text. For "0/5" at x 196 rounding alone would give (0 + 5) / 8 = 0, yet
    // 1 is expected because the text starts with "0". The text ".0" starts with the point, so its
    // top line "0" keeps the rounded index: (192 - 196 + 5) / 8 = 0.
    int caret;
    // Lies at the character boundary that was picked, not at the point itself: for "112" a point
    // at x 198 gives a caret at x 196. The y depends on the line: 92 for a single line, 84 for the
    // top of two and 100 for the bottom, before the scroll is taken off.
    CPoint client;
    // Filled in only by the rows that start with an unplaced point. Since (0, 0) means no change
    // here, a row cannot use this field to ask for a point that moves to (0, 0).
    CPoint pointAfter; // (0, 0): the point stays as it was
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

// The expected positions fit characters 8 wide in lines centred on x 200, so "123" runs from 188
// to 212 and "0" from 196 to 204. One call has to yield the line, the index, the window position
// and the split strings. For "123" with the point at (204, 140) and a scroll of (30, 40), the
// index is (204 - 188 + 5) / 8 = 2, the caret stands at 188 + 2 * 8 = 204 in the document, and the
// client position is (204 - 30, 92 - 40) = (174, 52).
TEST_P(Placement, PicksLineIndexAndWindowPosition) {
    const PlaceCase& c = GetParam();
    CEditState s;
    // Only the text and the point are set beforehand. The text also goes in as an argument below,
    // and the two must agree, as they do after this line.
    s.m_strEdit = c.text;
    s.m_ptCaret = c.point;
    const CPoint client = PlaceEditCaret(s, c.text, kX, kY, c.scroll);
    // The message is built here, after the call, so a failed check below reports the state as the
    // call left it and not the input.
    SCOPED_TRACE(Describe(s));
    // With two lines the centre line y 100 already belongs to the bottom: "3/4" at (204, 100)
    // picks the denominator and at (204, 99) the numerator. A text of one line stays on the top
    // line wherever the point is, even at y 140.
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    // The distance from the line's left end gets a small addition, is divided by the width of 8
    // and is then held within the line. The addition is 5 for a plain line and 6 for a single line
    // with a sign. At x 198 "112" gives (10 + 5) / 8 = 1, while "-12" gives (10 + 6) / 8 = 2.
    // Points at -1000 and 5000 end at 0 and 3 for "123".
    EXPECT_EQ(s.m_nCaret, c.caret);
    EXPECT_EQ(client, c.client);
    // A placed point must come back untouched even when the caret was held within the line: -1000
    // stays -1000 although the caret stands at 188. Only an unplaced point is replaced, by (204,
    // 100) in the rows given here.
    EXPECT_EQ(s.m_ptCaret, c.pointAfter == CPoint{} ? c.point : c.pointAfter);
    // The split strings are compared with what SplitEditText returns for the same text, so this
    // checks that the state agrees with the splitter. Whether the splitter itself is right is
    // settled by the literal strings in the Split table.
    const EditLines lines = SplitEditText(c.text);
    EXPECT_EQ(s.m_strTop, lines.top);
    EXPECT_EQ(s.m_strBottom, lines.bottom);
}

// Rows with a single line. "0" gets index 1 from the left, from its own start and from the far
// right alike. A signed line is drawn one unit further left than a plain one of the same length:
// "-12" has index 0 at 187 and index 2 at 203, where "123" has them at 188 and 204. The unplaced
// rows start from (204, 100), which is the end of a one-digit number but falls inside a longer
// one: "7" gets index 1, "123" gets index 2.
INSTANTIATE_TEST_SUITE_P(OneLine, Placement,
                         ::testing::Values(PlaceCase{.name = "ZeroFromFarLeft",
                                                     .text = "0",
                                                     .point = {100, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {204, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "ZeroFromItsStart",
                                                     .text = "0",
                                                     .point = {196, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {204, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "ZeroFromFarRightAbove",
                                                     .text = "0",
                                                     .point = {500, 50},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {204, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "FarLeftClampsToStart",
                                                     .text = "123",
                                                     .point = {-1000, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {188, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "FarRightClampsToEnd",
                                                     .text = "123",
                                                     .point = {5000, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 3,
                                                     .client = {212, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "PlainLineRoundsWithFive",
                                                     .text = "112",
                                                     .point = {198, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {196, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedLineRoundsWithSix",
                                                     .text = "-12",
                                                     .point = {198, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 2,
                                                     .client = {203, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedLineBeforeTheSign",
                                                     .text = "-12",
                                                     .point = {100, 100},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {187, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "Scrolled",
                                                     .text = "123",
                                                     .point = {204, 140},
                                                     .scroll = {30, 40},
                                                     .topLine = true,
                                                     .caret = 2,
                                                     .client = {174, 52},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "UnplacedOneDigit",
                                                     .text = "7",
                                                     .point = {0, 0},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {204, 92},
                                                     .pointAfter = {204, 100}},
                                           PlaceCase{.name = "UnplacedLongerNumber",
                                                     .text = "123",
                                                     .point = {0, 0},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 2,
                                                     .client = {204, 92},
                                                     .pointAfter = {204, 100}}),
                         ByName{});

// In a signed fraction the sign stands apart from the digits. Before it the caret is at the
// single-line height, y 92, and 7 left of the wider of the two lines without the sign: 196 - 7 =
// 189 for "-3/4", 188 - 7 = 181 for "-3/456" and 192 - 7 = 185 for "-12/4". After the sign it
// moves up to y 84 and follows the numerator's digits, centred without the sign and shifted left
// by one: 195 and 203 for "-3/4". An empty denominator has no width, so its caret stands on the
// centre, x 200.
INSTANTIATE_TEST_SUITE_P(TwoLines, Placement,
                         ::testing::Values(PlaceCase{.name = "SignedBeforeSign",
                                                     .text = "-3/4",
                                                     .point = {190, 92},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {189, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedBeforeSignScrolled",
                                                     .text = "-3/4",
                                                     .point = {190, 92},
                                                     .scroll = {10, 20},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {179, 72},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedAfterSign",
                                                     .text = "-3/4",
                                                     .point = {200, 92},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {195, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedAfterDigit",
                                                     .text = "-3/4",
                                                     .point = {210, 92},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 2,
                                                     .client = {203, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{
                                               .name = "SignedBeforeSignOverLongerDenominator",
                                               .text = "-3/456",
                                               .point = {150, 80},
                                               .scroll = {},
                                               .topLine = true,
                                               .caret = 0,
                                               .client = {181, 92},
                                               .pointAfter = {}},
                                           PlaceCase{.name = "SignedBeforeSignLongerNumerator",
                                                     .text = "-12/4",
                                                     .point = {150, 80},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {185, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "SignedDecimalBeforeSign",
                                                     .text = "-2.5",
                                                     .point = {150, 90},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {185, 92},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "FarLeftInNumerator",
                                                     .text = "12/5",
                                                     .point = {-500, 50},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {192, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "FarRightInDenominator",
                                                     .text = "3/45",
                                                     .point = {9999, 150},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 2,
                                                     .client = {208, 100},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "CentreLineIsBottom",
                                                     .text = "3/4",
                                                     .point = {204, 100},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 1,
                                                     .client = {204, 100},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "JustAboveCentreIsTop",
                                                     .text = "3/4",
                                                     .point = {204, 99},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 1,
                                                     .client = {204, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "BottomScrolled",
                                                     .text = "12/5",
                                                     .point = {204, 100},
                                                     .scroll = {30, 40},
                                                     .topLine = false,
                                                     .caret = 1,
                                                     .client = {174, 60},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "DecimalDigits",
                                                     .text = "1.25",
                                                     .point = {204, 99},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 2,
                                                     .client = {204, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "DecimalPowerOfTen",
                                                     .text = "1.25",
                                                     .point = {300, 100},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 3,
                                                     .client = {212, 100},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "EmptyDenominator",
                                                     .text = "3/",
                                                     .point = {220, 110},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 0,
                                                     .client = {200, 100},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "UnplacedFraction",
                                                     .text = "3/4",
                                                     .point = {0, 0},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 1,
                                                     .client = {204, 100},
                                                     .pointAfter = {204, 100}}),
                         ByName{});

// The caret is put after a one-character line when the text starts with
// "0" (not when the line is "0"), in either line of the box.
INSTANTIATE_TEST_SUITE_P(OneCharacterLineAfterZero, Placement,
                         ::testing::Values(PlaceCase{.name = "PointZeroCaretBeforeTheZero",
                                                     .text = ".0",
                                                     .point = {192, 92},
                                                     .scroll = {},
                                                     .topLine = true,
                                                     .caret = 0,
                                                     .client = {196, 84},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "ZeroOverOneDigit",
                                                     .text = "0/5",
                                                     .point = {196, 100},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 1,
                                                     .client = {204, 100},
                                                     .pointAfter = {}},
                                           PlaceCase{.name = "ZeroPointPowerOfTen",
                                                     .text = "0.",
                                                     .point = {190, 100},
                                                     .scroll = {},
                                                     .topLine = false,
                                                     .caret = 1,
                                                     .client = {204, 100},
                                                     .pointAfter = {}}),
                         ByName{});

// A button-down on the element under edit: both selection ends at the
// clicked position, the whole selection dropped, the shown selection kept.
struct ClickCase {
    std::string name;
    std::string text;
    // In document coordinates, like the point of a placement. The click takes no scroll, so
    // whoever has a window position must add the scroll before storing it as the caret point.
    CPoint point;
    bool topLine;
    // Serves as the expected value for the caret and for both ends of the selection, since a click
    // must leave all three equal.
    int caret;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

// Kept apart from Placement because the same point can give a different index in the two: "-12" at
// x 198 is index 1 for a click and index 2 for a placement.
class Click : public ::testing::TestWithParam<ClickCase> {};

// The index is rounded as in a placement but with 5 for signed lines too: "-12" at x 198 gives (10
// + 5) / 8 = 1. The result is held within the line, so "2.5" clicked at (220, 110) gives (220 -
// 192 + 5) / 8 = 4, cut to 2, the length of "10". A one-character line in a text starting with "0"
// goes the other way from a placement: "0" and "0/7" clicked at x 210 expect index 0, where "3/7"
// gives 1.
TEST_P(Click, PutsCaretUnderThePoint) {
    const ClickCase& c = GetParam();
    CEditState s = StartEdit(c.text);
    // Both flags start as true so that the checks can tell them apart afterwards: the click has to
    // clear this one and leave the next one alone. Starting from false, neither result would prove
    // anything.
    s.m_bWholeSelected = true;
    s.m_bSelection = true;
    // No row expects 7 or 9, so an end of the selection that the click failed to write would show
    // up in every row.
    s.m_nSelAnchor = 7;
    s.m_nSelEnd = 9;
    // The click reads its position from the state and not from an argument, so the point must be
    // stored before the call.
    s.m_ptCaret = c.point;
    ClickEditCaret(s, kX, kY);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    EXPECT_EQ(s.m_nCaret, c.caret);
    EXPECT_EQ(s.m_nSelAnchor, c.caret);
    EXPECT_EQ(s.m_nSelEnd, c.caret);
    EXPECT_FALSE(s.m_bWholeSelected);
    EXPECT_TRUE(s.m_bSelection) << "a click leaves the shown flag; the selection is empty";
    // The point is not moved to the boundary that was picked: a click on "123" at x 199 picks
    // index 2, which lies at x 204, and the point still reads 199.
    EXPECT_EQ(s.m_ptCaret, c.point);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Click,
    ::testing::Values(
        ClickCase{.name = "LeftEdgeOfNumber",
                  .text = "123",
                  .point = {188, 100},
                  .topLine = true,
                  .caret = 0},
        ClickCase{.name = "InsideNumber",
                  .text = "123",
                  .point = {199, 100},
                  .topLine = true,
                  .caret = 2},
        ClickCase{.name = "FarRightOfNumber",
                  .text = "123",
                  .point = {400, 100},
                  .topLine = true,
                  .caret = 3},
        ClickCase{.name = "FarLeftOfNumber",
                  .text = "123",
                  .point = {1, 50},
                  .topLine = true,
                  .caret = 0},
        ClickCase{
            .name = "OnFreshZero", .text = "0", .point = {210, 100}, .topLine = true, .caret = 0},
        ClickCase{.name = "SignedLineRoundsWithFive",
                  .text = "-12",
                  .point = {198, 100},
                  .topLine = true,
                  .caret = 1},
        ClickCase{
            .name = "Numerator", .text = "12/5", .point = {205, 90}, .topLine = true, .caret = 2},
        ClickCase{.name = "CentreLineIsDenominator",
                  .text = "12/5",
                  .point = {199, 100},
                  .topLine = false,
                  .caret = 1},
        ClickCase{.name = "DenominatorStart",
                  .text = "12/5",
                  .point = {195, 105},
                  .topLine = false,
                  .caret = 0},
        ClickCase{.name = "OneDigitDenominator",
                  .text = "3/7",
                  .point = {210, 110},
                  .topLine = false,
                  .caret = 1},
        ClickCase{.name = "OneDigitDenominatorUnderZero",
                  .text = "0/7",
                  .point = {210, 110},
                  .topLine = false,
                  .caret = 0},
        ClickCase{.name = "DecimalPowerOfTen",
                  .text = "2.5",
                  .point = {220, 110},
                  .topLine = false,
                  .caret = 2}),
    ByName{});

// A button-down followed by drags: the moving end, the caret index (not
// clamped), whether a selection shows, and the switch to the whole element
// when the drag crosses the fraction bar.
struct DragCase {
    std::string name;
    std::string text;
    CPoint down;
    // Needs at least one entry, because the test reads back() from it for the expected caret
    // point. The entries are applied in order to the same state, so a later drag starts from what
    // the earlier ones left.
    std::vector<CPoint> drags;
    // The anchor comes from the button-down and no drag moves it. The other two usually agree, but
    // part when the pointer leaves the line: selEnd stays at its last index inside the line while
    // caret goes on counting.
    int anchor, selEnd, caret;
    // The three flags describe the end of the whole sequence. In these rows whole and crossed go
    // together, and selection is false whenever whole is true.
    bool selection, whole, crossed;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class Drag : public ::testing::TestWithParam<DragCase> {};

// Runs the real order of a mouse selection: the button-down fixes the line and the anchor, then
// each drag moves the other end. For "12/5" pressed at (192, 92), the numerator's left end, the
// anchor is (0 + 5) / 8 = 0, and a drag to x 208 moves the end to (16 + 6) / 8 = 2, so both digits
// are selected.
TEST_P(Drag, MovesTheSelectionEnd) {
    const DragCase& c = GetParam();
    CEditState s = StartEdit(c.text);
    s.m_ptCaret = c.down;
    // Has to come before the first drag: it sets the anchor and the line against which the drags
    // are measured.
    ClickEditCaret(s, kX, kY);
    // Overwritten by each drag, so the check below sees the answer of the last one. A row that
    // tests a crossing therefore puts the crossing drag at the end, as the one from (208, 92) to
    // (208, 110) does.
    bool crossed = false;
    for (const CPoint& p : c.drags)
        crossed = DragEditSelection(s, p.x, p.y, kX, kY);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_nSelAnchor, c.anchor);
    // Takes the new index only while that lies within the line. For "123" a drag to x 212 sets it
    // to 3, and the next one to x 260 works out to 9 and leaves it at 3. To the left, 196 sets it
    // to 1 and 100 works out to -10 and leaves it at 1.
    EXPECT_EQ(s.m_nSelEnd, c.selEnd);
    // Keeps the raw quotient, here with 6 added for a signed line and 5 for the plain "123": x 260
    // gives (72 + 5) / 8 = 9 and x 100 gives (-88 + 5) / 8 = -10. Integer division drops the
    // fraction towards zero, so x 181, a little left of the line, gives (-7 + 5) / 8 = 0 and still
    // counts as the start. Code that uses the index after a drag has to allow for values outside
    // the text.
    EXPECT_EQ(s.m_nCaret, c.caret);
    // Shows only while the two ends differ and the whole element is not selected. Dragging "123"
    // from 188 to 212 and back to 188 brings the end to the anchor at 0, and the flag must go off
    // again.
    EXPECT_EQ(s.m_bSelection, c.selection);
    EXPECT_EQ(s.m_bWholeSelected, c.whole);
    // From the numerator the bar is crossed only below the centre line: y 100 does not cross, y
    // 101 does. A click at y 100, by contrast, lands in the denominator. In a text of one line
    // there is no bar to cross, so a drag of "123" down to y 160 just selects its digits.
    EXPECT_EQ(crossed, c.crossed);
    // The y stays that of the button-down even after a crossing. Since a placement picks the line
    // by the y of this point, the kept value still stands for the line where the drag began.
    EXPECT_EQ(s.m_ptCaret, (CPoint{c.drags.back().x, c.down.y}))
        << "the caret point follows the pointer in x only";
}

// The rows come in groups: drags within a line and across the bar from either side, the two points
// around the centre line, and pointers beyond the ends of a line. A crossing still updates the
// end: "3/4" pressed at (204, 108) and dragged to (196, 90) moves from anchor 1 to end 0 and
// selects the whole element as well. The signed row has the anchor at 0 and expects (10 + 6) / 8 =
// 2 at x 198, where a click at the same x would give 1.
INSTANTIATE_TEST_SUITE_P(Pointer, Drag,
                         ::testing::Values(DragCase{.name = "InsideNumerator",
                                                    .text = "12/5",
                                                    .down = {192, 92},
                                                    .drags = {{208, 92}},
                                                    .anchor = 0,
                                                    .selEnd = 2,
                                                    .caret = 2,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "AcrossBarFromNumerator",
                                                    .text = "12/5",
                                                    .down = {192, 92},
                                                    .drags = {{208, 92}, {208, 110}},
                                                    .anchor = 0,
                                                    .selEnd = 2,
                                                    .caret = 2,
                                                    .selection = false,
                                                    .whole = true,
                                                    .crossed = true},
                                           DragCase{.name = "AcrossBarFromDenominator",
                                                    .text = "3/4",
                                                    .down = {204, 108},
                                                    .drags = {{196, 90}},
                                                    .anchor = 1,
                                                    .selEnd = 0,
                                                    .caret = 0,
                                                    .selection = false,
                                                    .whole = true,
                                                    .crossed = true},
                                           DragCase{
                                               .name = "OntoCentreLineFromNumeratorDoesNotCross",
                                               .text = "12/5",
                                               .down = {192, 92},
                                               .drags = {{208, 100}},
                                               .anchor = 0,
                                               .selEnd = 2,
                                               .caret = 2,
                                               .selection = true,
                                               .whole = false,
                                               .crossed = false},
                                           DragCase{.name = "JustBelowCentreLineCrosses",
                                                    .text = "12/5",
                                                    .down = {192, 92},
                                                    .drags = {{208, 101}},
                                                    .anchor = 0,
                                                    .selEnd = 2,
                                                    .caret = 2,
                                                    .selection = false,
                                                    .whole = true,
                                                    .crossed = true},
                                           DragCase{.name = "InsideDenominator",
                                                    .text = "3/456",
                                                    .down = {188, 104},
                                                    .drags = {{212, 120}},
                                                    .anchor = 0,
                                                    .selEnd = 3,
                                                    .caret = 3,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "BeyondRightKeepsLastEnd",
                                                    .text = "123",
                                                    .down = {188, 100},
                                                    .drags = {{212, 100}, {260, 100}},
                                                    .anchor = 0,
                                                    .selEnd = 3,
                                                    .caret = 9,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "BeyondLeftKeepsLastEnd",
                                                    .text = "123",
                                                    .down = {212, 100},
                                                    .drags = {{196, 100}, {100, 100}},
                                                    .anchor = 3,
                                                    .selEnd = 1,
                                                    .caret = -10,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "SlightlyLeftOfLineIsItsStart",
                                                    .text = "123",
                                                    .down = {212, 100},
                                                    .drags = {{181, 100}},
                                                    .anchor = 3,
                                                    .selEnd = 0,
                                                    .caret = 0,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "BackToAnchorShowsNothing",
                                                    .text = "123",
                                                    .down = {188, 100},
                                                    .drags = {{212, 100}, {188, 100}},
                                                    .anchor = 0,
                                                    .selEnd = 0,
                                                    .caret = 0,
                                                    .selection = false,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "SignedLineRoundsWithSix",
                                                    .text = "-12",
                                                    .down = {188, 100},
                                                    .drags = {{198, 100}},
                                                    .anchor = 0,
                                                    .selEnd = 2,
                                                    .caret = 2,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false},
                                           DragCase{.name = "OneLineNeverSelectsWhole",
                                                    .text = "123",
                                                    .down = {188, 100},
                                                    .drags = {{212, 160}},
                                                    .anchor = 0,
                                                    .selEnd = 3,
                                                    .caret = 3,
                                                    .selection = true,
                                                    .whole = false,
                                                    .crossed = false}),
                         ByName{});

} // namespace
