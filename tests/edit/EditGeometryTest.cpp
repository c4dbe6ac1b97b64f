// The geometry of the edit box: the split of the text into its two lines,
// the caret's line, index and window position derived from the caret
// point, and the mouse's click and drag on the element under edit.
#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace edit_test;

struct SplitCase {
    std::string name;
    std::string text, top, bottom;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, IntoTopAndBottomLine) {
    const SplitCase& c = GetParam();
    const EditLines lines = SplitEditText(c.text);
    EXPECT_EQ(lines.top, c.top);
    EXPECT_EQ(lines.bottom, c.bottom);
    EXPECT_EQ(lines.OneLine(), c.bottom == "0");
}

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
    std::string name;
    std::string text;
    CPoint point; // document coordinates; (0, 0): not placed yet
    CPoint scroll;
    bool topLine;
    int caret;
    CPoint client;
    CPoint pointAfter; // (0, 0): the point stays as it was
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PicksLineIndexAndWindowPosition) {
    const PlaceCase& c = GetParam();
    CEditState s;
    s.m_strEdit = c.text;
    s.m_ptCaret = c.point;
    const CPoint client = PlaceEditCaret(s, c.text, kX, kY, c.scroll);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    EXPECT_EQ(s.m_nCaret, c.caret);
    EXPECT_EQ(client, c.client);
    EXPECT_EQ(s.m_ptCaret, c.pointAfter == CPoint{} ? c.point : c.pointAfter);
    const EditLines lines = SplitEditText(c.text);
    EXPECT_EQ(s.m_strTop, lines.top);
    EXPECT_EQ(s.m_strBottom, lines.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    OneLine, Placement,
    ::testing::Values(
        PlaceCase{"ZeroFromFarLeft", "0", {100, 100}, {}, true, 1, {204, 92}, {}},
        PlaceCase{"ZeroFromItsStart", "0", {196, 100}, {}, true, 1, {204, 92}, {}},
        PlaceCase{"ZeroFromFarRightAbove", "0", {500, 50}, {}, true, 1, {204, 92}, {}},
        PlaceCase{"FarLeftClampsToStart", "123", {-1000, 100}, {}, true, 0, {188, 92}, {}},
        PlaceCase{"FarRightClampsToEnd", "123", {5000, 100}, {}, true, 3, {212, 92}, {}},
        PlaceCase{"PlainLineRoundsWithFive", "112", {198, 100}, {}, true, 1, {196, 92}, {}},
        PlaceCase{"SignedLineRoundsWithSix", "-12", {198, 100}, {}, true, 2, {203, 92}, {}},
        PlaceCase{"SignedLineBeforeTheSign", "-12", {100, 100}, {}, true, 0, {187, 92}, {}},
        PlaceCase{"Scrolled", "123", {204, 140}, {30, 40}, true, 2, {174, 52}, {}},
        PlaceCase{"UnplacedOneDigit", "7", {0, 0}, {}, true, 1, {204, 92}, {204, 100}},
        PlaceCase{"UnplacedLongerNumber", "123", {0, 0}, {}, true, 2, {204, 92}, {204, 100}}),
    ByName{});

INSTANTIATE_TEST_SUITE_P(
    TwoLines, Placement,
    ::testing::Values(
        PlaceCase{"SignedBeforeSign", "-3/4", {190, 92}, {}, true, 0, {189, 92}, {}},
        PlaceCase{"SignedBeforeSignScrolled", "-3/4", {190, 92}, {10, 20}, true, 0, {179, 72}, {}},
        PlaceCase{"SignedAfterSign", "-3/4", {200, 92}, {}, true, 1, {195, 84}, {}},
        PlaceCase{"SignedAfterDigit", "-3/4", {210, 92}, {}, true, 2, {203, 84}, {}},
        PlaceCase{"SignedBeforeSignOverLongerDenominator",
                  "-3/456",
                  {150, 80},
                  {},
                  true,
                  0,
                  {181, 92},
                  {}},
        PlaceCase{
            "SignedBeforeSignLongerNumerator", "-12/4", {150, 80}, {}, true, 0, {185, 92}, {}},
        PlaceCase{"SignedDecimalBeforeSign", "-2.5", {150, 90}, {}, true, 0, {185, 92}, {}},
        PlaceCase{"FarLeftInNumerator", "12/5", {-500, 50}, {}, true, 0, {192, 84}, {}},
        PlaceCase{"FarRightInDenominator", "3/45", {9999, 150}, {}, false, 2, {208, 100}, {}},
        PlaceCase{"CentreLineIsBottom", "3/4", {204, 100}, {}, false, 1, {204, 100}, {}},
        PlaceCase{"JustAboveCentreIsTop", "3/4", {204, 99}, {}, true, 1, {204, 84}, {}},
        PlaceCase{"BottomScrolled", "12/5", {204, 100}, {30, 40}, false, 1, {174, 60}, {}},
        PlaceCase{"DecimalDigits", "1.25", {204, 99}, {}, true, 2, {204, 84}, {}},
        PlaceCase{"DecimalPowerOfTen", "1.25", {300, 100}, {}, false, 3, {212, 100}, {}},
        PlaceCase{"EmptyDenominator", "3/", {220, 110}, {}, false, 0, {200, 100}, {}},
        PlaceCase{"UnplacedFraction", "3/4", {0, 0}, {}, false, 1, {204, 100}, {204, 100}}),
    ByName{});

// The caret is put after a one-character line when the text starts with
// "0" (not when the line is "0"), in either line of the box.
INSTANTIATE_TEST_SUITE_P(
    OneCharacterLineAfterZero, Placement,
    ::testing::Values(
        PlaceCase{"PointZeroCaretBeforeTheZero", ".0", {192, 92}, {}, true, 0, {196, 84}, {}},
        PlaceCase{"ZeroOverOneDigit", "0/5", {196, 100}, {}, false, 1, {204, 100}, {}},
        PlaceCase{"ZeroPointPowerOfTen", "0.", {190, 100}, {}, false, 1, {204, 100}, {}}),
    ByName{});

// A button-down on the element under edit: both selection ends at the
// clicked position, the whole selection dropped, the shown selection kept.
struct ClickCase {
    std::string name;
    std::string text;
    CPoint point;
    bool topLine;
    int caret;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class Click : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Click, PutsCaretUnderThePoint) {
    const ClickCase& c = GetParam();
    CEditState s = StartEdit(c.text);
    s.m_bWholeSelected = true;
    s.m_bSelection = true;
    s.m_nSelAnchor = 7;
    s.m_nSelEnd = 9;
    s.m_ptCaret = c.point;
    ClickEditCaret(s, kX, kY);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_bTopLine, c.topLine);
    EXPECT_EQ(s.m_nCaret, c.caret);
    EXPECT_EQ(s.m_nSelAnchor, c.caret);
    EXPECT_EQ(s.m_nSelEnd, c.caret);
    EXPECT_FALSE(s.m_bWholeSelected);
    EXPECT_TRUE(s.m_bSelection) << "a click leaves the shown flag; the selection is empty";
    EXPECT_EQ(s.m_ptCaret, c.point);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Click,
    ::testing::Values(ClickCase{"LeftEdgeOfNumber", "123", {188, 100}, true, 0},
                      ClickCase{"InsideNumber", "123", {199, 100}, true, 2},
                      ClickCase{"FarRightOfNumber", "123", {400, 100}, true, 3},
                      ClickCase{"FarLeftOfNumber", "123", {1, 50}, true, 0},
                      ClickCase{"OnFreshZero", "0", {210, 100}, true, 0},
                      ClickCase{"SignedLineRoundsWithFive", "-12", {198, 100}, true, 1},
                      ClickCase{"Numerator", "12/5", {205, 90}, true, 2},
                      ClickCase{"CentreLineIsDenominator", "12/5", {199, 100}, false, 1},
                      ClickCase{"DenominatorStart", "12/5", {195, 105}, false, 0},
                      ClickCase{"OneDigitDenominator", "3/7", {210, 110}, false, 1},
                      ClickCase{"OneDigitDenominatorUnderZero", "0/7", {210, 110}, false, 0},
                      ClickCase{"DecimalPowerOfTen", "2.5", {220, 110}, false, 2}),
    ByName{});

// A button-down followed by drags: the moving end, the caret index (not
// clamped), whether a selection shows, and the switch to the whole element
// when the drag crosses the fraction bar.
struct DragCase {
    std::string name;
    std::string text;
    CPoint down;
    std::vector<CPoint> drags;
    int anchor, selEnd, caret;
    bool selection, whole, crossed;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, MovesTheSelectionEnd) {
    const DragCase& c = GetParam();
    CEditState s = StartEdit(c.text);
    s.m_ptCaret = c.down;
    ClickEditCaret(s, kX, kY);
    bool crossed = false;
    for (const CPoint& p : c.drags)
        crossed = DragEditSelection(s, p.x, p.y, kX, kY);
    SCOPED_TRACE(Describe(s));
    EXPECT_EQ(s.m_nSelAnchor, c.anchor);
    EXPECT_EQ(s.m_nSelEnd, c.selEnd);
    EXPECT_EQ(s.m_nCaret, c.caret);
    EXPECT_EQ(s.m_bSelection, c.selection);
    EXPECT_EQ(s.m_bWholeSelected, c.whole);
    EXPECT_EQ(crossed, c.crossed);
    EXPECT_EQ(s.m_ptCaret, (CPoint{c.drags.back().x, c.down.y}))
        << "the caret point follows the pointer in x only";
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, Drag,
    ::testing::Values(
        DragCase{"InsideNumerator", "12/5", {192, 92}, {{208, 92}}, 0, 2, 2, true, false, false},
        DragCase{"AcrossBarFromNumerator",
                 "12/5",
                 {192, 92},
                 {{208, 92}, {208, 110}},
                 0,
                 2,
                 2,
                 false,
                 true,
                 true},
        DragCase{
            "AcrossBarFromDenominator", "3/4", {204, 108}, {{196, 90}}, 1, 0, 0, false, true, true},
        DragCase{"OntoCentreLineFromNumeratorDoesNotCross",
                 "12/5",
                 {192, 92},
                 {{208, 100}},
                 0,
                 2,
                 2,
                 true,
                 false,
                 false},
        DragCase{"JustBelowCentreLineCrosses",
                 "12/5",
                 {192, 92},
                 {{208, 101}},
                 0,
                 2,
                 2,
                 false,
                 true,
                 true},
        DragCase{
            "InsideDenominator", "3/456", {188, 104}, {{212, 120}}, 0, 3, 3, true, false, false},
        DragCase{"BeyondRightKeepsLastEnd",
                 "123",
                 {188, 100},
                 {{212, 100}, {260, 100}},
                 0,
                 3,
                 9,
                 true,
                 false,
                 false},
        DragCase{"BeyondLeftKeepsLastEnd",
                 "123",
                 {212, 100},
                 {{196, 100}, {100, 100}},
                 3,
                 1,
                 -10,
                 true,
                 false,
                 false},
        DragCase{"SlightlyLeftOfLineIsItsStart",
                 "123",
                 {212, 100},
                 {{181, 100}},
                 3,
                 0,
                 0,
                 true,
                 false,
                 false},
        DragCase{"BackToAnchorShowsNothing",
                 "123",
                 {188, 100},
                 {{212, 100}, {188, 100}},
                 0,
                 0,
                 0,
                 false,
                 false,
                 false},
        DragCase{"SignedLineRoundsWithSix",
                 "-12",
                 {188, 100},
                 {{198, 100}},
                 0,
                 2,
                 2,
                 true,
                 false,
                 false},
        DragCase{"OneLineNeverSelectsWhole",
                 "123",
                 {188, 100},
                 {{212, 160}},
                 0,
                 3,
                 3,
                 true,
                 false,
                 false}),
    ByName{});

} // namespace
