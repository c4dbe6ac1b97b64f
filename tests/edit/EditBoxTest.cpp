// The edit box drawn on a recording device context: the frame, the lines
// and the bar at their exact coordinates, the highlight colours, the
// selection drawn again character by character, and the device left as the
// caller set it.
#include "edit/EditBox.h"
#include "EditTestSupport.h"
#include "support/RecordingDC.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace edit_test;
using Op = DCCall::Op;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);
// Vertical centring and bottom alignment take effect in DrawText only together with DT_SINGLELINE,
// so both formats carry it. Top alignment works without it.
constexpr unsigned kOneLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kBottom = DT_CENTER | DT_BOTTOM | DT_SINGLELINE;
constexpr unsigned kTop = DT_CENTER | DT_TOP;

// The caller's device state, which no drawing of the box uses itself.
const CPen kCallersPen{CPen::Solid, 3, RGB(1, 2, 3)};
constexpr COLORREF kCallersText = RGB(10, 20, 30);
constexpr COLORREF kCallersBack = RGB(40, 50, 60);
// Highlighted boxes are drawn with this pen, so that the fraction bar shows on the dark blue. Pens
// are compared by style, width and colour.
const CPen kWhitePen{CPen::Solid, 1, kWhite};

// Hands out a device that already carries the caller's colours, mode and pen. Clearing the calls
// at the end means that what a test later finds recorded came from the drawing under test and not
// from this preparation.
CRecordingDC CallersDC() {
    CRecordingDC dc;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kCallersText);
    dc.SetBkColor(kCallersBack);
    dc.SelectPen(kCallersPen);
    dc.calls.clear();
    return dc;
}

// The state in force after the drawing, read through one more call.
DCCall StateAfter(CRecordingDC& dc) {
    // Each recorded call carries the state in force when it was made, so a dummy text reveals the
    // current state. It is removed again so that later counts of calls do not include it.
    dc.TextOut(0, 0, "probe");
    DCCall probe = dc.calls.back();
    dc.calls.pop_back();
    return probe;
}

void ExpectCallersState(const DCCall& call) {
    EXPECT_EQ(call.bkMode, TRANSPARENT);
    EXPECT_EQ(call.textColor, kCallersText);
    EXPECT_EQ(call.bkColor, kCallersBack);
    EXPECT_EQ(call.pen, kCallersPen);
}

void ExpectHighlighted(const DCCall& call) {
    // In OPAQUE mode the background colour is painted behind the characters. In TRANSPARENT mode
    // the dark blue would not appear and white text would stand on a light box.
    EXPECT_EQ(call.bkMode, OPAQUE);
    EXPECT_EQ(call.textColor, kWhite);
    EXPECT_EQ(call.bkColor, kDarkBlue);
}

// One expected DrawText call. A fraction gives two of them sharing one rectangle, the denominator
// first with bottom alignment and then the numerator with top alignment.
struct Text {
    std::string text;
    CRect rect;
    unsigned format;
};

struct BoxCase {
    std::string name;
    std::string text;
    // Two separate ways to the same highlight: whole is set in the edit state, while highlightAll
    // is passed to DrawEditBox as an argument. A text of exactly "0" is highlighted with neither
    // of them set; "0." is not.
    bool whole, highlightAll;
    // For "-123/45" the longer line is "-123" with its sign, m = 4, so g = 4 * 4 + 8 = 24 and the
    // frame runs from 176 to 224. For "0", m = 1 gives 12, which is raised to 18, hence 182 to
    // 218.
    CRect frame;
    std::vector<Text> texts;                      // in drawing order
    // The bar spans the longer line counted without the sign, 4 pixels to each side per digit:
    // three digits in "-123/45" give 200 - 12 = 188 to 212. A decimal is drawn as a fraction over
    // a power of ten, so "2.5" becomes 25 over 10 with a bar from 192 to 208.
    std::optional<std::pair<CPoint, CPoint>> bar; // from, to
    // The sign stands 7 pixels left of where the bar begins: 181 for a bar from 188, 189 for one
    // from 196. A negative number without a bar has its sign inside the text itself, so this stays
    // empty.
    std::optional<CPoint> minus;                  // the sign left of the bar
    bool highlighted;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class Box : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Box, DrawsLinesBarAndSign) {
    const BoxCase& c = GetParam();
    CRecordingDC dc = CallersDC();
    CEditState s;
    s.m_strEdit = c.text;
    s.m_ptCaret = AtEnd(c.text);
    s.m_bWholeSelected = c.whole;
    // The copy is made before drawing, since DrawEditBox updates the state it is given.
    // PlaceEditCaret then starts from the same state and must reach the same caret point, index
    // and line, so that placing the caret without painting agrees with what is painted.
    CEditState placed = s;
    const CPoint scroll{5, 7};
    const CPoint caret = DrawEditBox(dc, s, c.text, kX, kY, c.highlightAll, scroll);
    EXPECT_EQ(caret, PlaceEditCaret(placed, c.text, kX, kY, scroll));
    EXPECT_EQ(s.m_nCaret, placed.m_nCaret);
    EXPECT_EQ(s.m_bTopLine, placed.m_bTopLine);

    const auto frames = dc.Of(Op::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, c.frame);

    const auto texts = dc.Of(Op::DrawText);
    // This has to be an ASSERT, because the loop indexes the expected texts by the number of
    // recorded ones.
    ASSERT_EQ(texts.size(), c.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        EXPECT_EQ(texts[i].text, c.texts[i].text);
        EXPECT_EQ(texts[i].rect, c.texts[i].rect);
        EXPECT_EQ(texts[i].format, c.texts[i].format);
        if (c.highlighted) {
            ExpectHighlighted(texts[i]);
            EXPECT_EQ(texts[i].pen, kWhitePen);
        } else {
            ExpectCallersState(texts[i]);
        }
    }

    const auto lines = dc.Of(Op::Line);
    // A text without a bar must draw no line at all, and one with a bar exactly one.
    ASSERT_EQ(lines.size(), c.bar ? 1u : 0u);
    if (c.bar) {
        EXPECT_EQ(lines[0].points, (std::vector<CPoint>{c.bar->first, c.bar->second}));
        EXPECT_EQ(lines[0].pen, c.highlighted ? kWhitePen : kCallersPen);
    }

    const auto outs = dc.Of(Op::TextOut);
    // No characters are selected in these cases, so the single TextOut that may occur is the
    // separate minus sign of a negative fraction or decimal.
    ASSERT_EQ(outs.size(), c.minus ? 1u : 0u);
    if (c.minus) {
        EXPECT_EQ(outs[0].text, "-");
        EXPECT_EQ(outs[0].points, std::vector<CPoint>{*c.minus});
    }

    // Checked for highlighted boxes too: the mode, both colours and the pen must be put back
    // before DrawEditBox returns, or the next thing the caller draws would inherit them.
    ExpectCallersState(StateAfter(dc));
}

// Centre (200, 100): half width g = max(4m + 8, 18) for the longer line of m
// characters; the frame reaches one pixel further up and down than the text
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Texts, Box,
    ::testing::Values(
        BoxCase{"FreshZero",
                "0",
                false,
                false,
                {182, 83, 218, 117},
                {{"0", {182, 84, 218, 116}, kOneLine}},
                {},
                {},
                true},
        BoxCase{"OneLineNumber",
                "123",
                false,
                false,
                {180, 83, 220, 117},
                {{"123", {180, 84, 220, 116}, kOneLine}},
                {},
                {},
                false},
        BoxCase{"LongNumber",
                "1234567",
                false,
                false,
                {164, 83, 236, 117},
                {{"1234567", {164, 84, 236, 116}, kOneLine}},
                {},
                {},
                false},
        BoxCase{"LoneMinus",
                "-",
                false,
                false,
                {182, 83, 218, 117},
                {{"-", {182, 84, 218, 116}, kOneLine}},
                {},
                {},
                false},
        BoxCase{"Fraction",
                "12/345",
                false,
                false,
                {180, 83, 220, 117},
                {{"345", {180, 84, 220, 116}, kBottom}, {"12", {180, 84, 220, 116}, kTop}},
                std::pair{CPoint{188, 99}, CPoint{212, 99}},
                {},
                false},
        BoxCase{"EmptyDenominator",
                "3/",
                false,
                false,
                {182, 83, 218, 117},
                {{"", {182, 84, 218, 116}, kBottom}, {"3", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{196, 99}, CPoint{204, 99}},
                {},
                false},
        BoxCase{"NegativeFraction",
                "-3/4",
                false,
                false,
                {182, 83, 218, 117},
                {{"4", {182, 84, 218, 116}, kBottom}, {"3", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{196, 99}, CPoint{204, 99}},
                CPoint{189, 90},
                false},
        BoxCase{"NegativeFractionLongNumerator",
                "-123/45",
                false,
                false,
                {176, 83, 224, 117},
                {{"45", {176, 84, 224, 116}, kBottom}, {"123", {176, 84, 224, 116}, kTop}},
                std::pair{CPoint{188, 99}, CPoint{212, 99}},
                CPoint{181, 90},
                false},
        BoxCase{"NegativeFractionLongDenominator",
                "-3/456",
                false,
                false,
                {180, 83, 220, 117},
                {{"456", {180, 84, 220, 116}, kBottom}, {"3", {180, 84, 220, 116}, kTop}},
                std::pair{CPoint{188, 99}, CPoint{212, 99}},
                CPoint{181, 90},
                false},
        BoxCase{"Decimal",
                "2.5",
                false,
                false,
                {182, 83, 218, 117},
                {{"10", {182, 84, 218, 116}, kBottom}, {"25", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{192, 99}, CPoint{208, 99}},
                {},
                false},
        BoxCase{"NegativeDecimal",
                "-2.5",
                false,
                false,
                {180, 83, 220, 117},
                {{"10", {180, 84, 220, 116}, kBottom}, {"25", {180, 84, 220, 116}, kTop}},
                std::pair{CPoint{192, 99}, CPoint{208, 99}},
                CPoint{185, 90},
                false},
        BoxCase{"ZeroWithPointIsNotFresh",
                "0.",
                false,
                false,
                {182, 83, 218, 117},
                {{"1", {182, 84, 218, 116}, kBottom}, {"0", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{196, 99}, CPoint{204, 99}},
                {},
                false},
        BoxCase{"WholeSelectedFraction",
                "3/4",
                true,
                false,
                {182, 83, 218, 117},
                {{"4", {182, 84, 218, 116}, kBottom}, {"3", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{196, 99}, CPoint{204, 99}},
                {},
                true},
        BoxCase{"WholeSelectedNegativeFraction",
                "-3/4",
                true,
                false,
                {182, 83, 218, 117},
                {{"4", {182, 84, 218, 116}, kBottom}, {"3", {182, 84, 218, 116}, kTop}},
                std::pair{CPoint{196, 99}, CPoint{204, 99}},
                CPoint{189, 90},
                true},
        BoxCase{"HighlightAllNumber",
                "45",
                false,
                true,
                {182, 83, 218, 117},
                {{"45", {182, 84, 218, 116}, kOneLine}},
                {},
                {},
                true}),
    ByName{});

// The state starts with no caret point. Drawing places it behind the single digit, 4 pixels right
// of the centre, at (204, 100). The returned point is the top of the caret, 8 pixels higher at 92.
// Both line strings hold the same text, since a number without a bar has just one line.
TEST(Box, FreshZeroCaretStandsAfterTheZero) {
    CRecordingDC dc = CallersDC();
    CEditState s;
    s.m_strEdit = "0";
    const CPoint caret = DrawEditBox(dc, s, "0", kX, kY, false, CPoint{});
    EXPECT_EQ(caret, (CPoint{204, 92}));
    EXPECT_EQ(s.m_ptCaret, (CPoint{204, 100})) << "an unplaced caret point is placed";
    EXPECT_EQ(s.m_nCaret, 1);
    EXPECT_EQ(s.m_strTop, "0");
    EXPECT_EQ(s.m_strBottom, "0");
}

TEST(Box, NegativeFractionCaretBeforeTheSign) {
    CRecordingDC dc = CallersDC();
    CEditState s;
    s.m_strEdit = "-3/4";
    // The point lies above y = 100, which picks the numerator, and left of the digit, whose cell
    // begins at 196. The index is therefore 0, in front of the sign.
    s.m_ptCaret = CPoint{190, 92};
    const CPoint caret = DrawEditBox(dc, s, s.m_strEdit, kX, kY, false, CPoint{10, 20});
    // The returned point is in window coordinates, with the scroll offset taken off: (189, 92)
    // less (10, 20) gives (179, 72). The x of 189 is that of the sign, not of the first digit.
    EXPECT_EQ(caret, (CPoint{179, 72})) << "left of the sign, at the height of the bar";
    EXPECT_TRUE(s.m_bTopLine);
    EXPECT_EQ(s.m_nCaret, 0);
}

struct FrameCase {
    std::string name;
    CRect rect;
    // The three filled areas, in the order they are painted. Each later one covers part of the
    // earlier, so the order matters as much as the rectangles.
    CRect light, dark, face;
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
};

class Frame : public ::testing::TestWithParam<FrameCase> {};

// The sunken look comes from overlap. For the rectangle 10, 20, 50, 60 the white area reaches to
// 49, 59. The grey one, from 11, 21 to 47, 57, leaves two white pixels at the right and bottom,
// and the face from 13, 23 leaves two grey pixels at the left and top. Painted in another order,
// these edges would be covered.
TEST_P(Frame, SunkenBox) {
    const FrameCase& c = GetParam();
    CRecordingDC dc = CallersDC();
    DrawEditFrame(dc, c.rect);

    const auto outlines = dc.Of(Op::Rectangle);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].rect, c.rect);
    EXPECT_EQ(outlines[0].pen, (CPen{CPen::Solid, 1, RGB(245, 245, 245)}));
    EXPECT_TRUE(outlines[0].nullBrush) << "the outline is not filled";

    const auto fills = dc.Of(Op::FillRect);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].rect, c.light);
    EXPECT_EQ(fills[0].color, kWhite);
    EXPECT_EQ(fills[1].rect, c.dark);
    EXPECT_EQ(fills[1].color, RGB(200, 200, 200));
    EXPECT_EQ(fills[2].rect, c.face);
    EXPECT_EQ(fills[2].color, RGB(240, 240, 240));

    // The outline needs its own pen, so the caller's must be selected again afterwards.
    EXPECT_EQ(StateAfter(dc).pen, kCallersPen);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, Frame,
    ::testing::Values(
        FrameCase{"Small", {10, 20, 50, 60}, {13, 23, 49, 59}, {11, 21, 47, 57}, {13, 23, 47, 57}},
        FrameCase{"BoxOfOneDigit",
                  {182, 83, 218, 117},
                  {185, 86, 217, 116},
                  {183, 84, 215, 114},
                  {185, 86, 215, 114}}),
    ByName{});

// The selected characters drawn again one by one, white on dark blue.
struct SelectionCase {
    std::string name;
    std::string text;
    CPoint caret; // picks the line
    // Indices into the line that the caret point picks, not into the whole text. They may come in
    // either order and may lie beyond the end of the line.
    int anchor, end;
    // Each character with its top left corner, from left to right even when the selection was
    // dragged leftwards.
    std::vector<std::pair<std::string, CPoint>> drawn;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, DrawnHighlightedWithinTheLine) {
    const SelectionCase& c = GetParam();
    CRecordingDC dc = CallersDC();
    CEditState s;
    s.m_strEdit = c.text;
    s.m_ptCaret = c.caret;
    // The selection is written straight into the state instead of being made by mouse or keys,
    // which allows ends that lie past the line.
    s.m_nSelAnchor = c.anchor;
    s.m_nSelEnd = c.end;
    s.m_bSelection = true;
    DrawEditBox(dc, s, c.text, kX, kY, false, CPoint{});

    std::vector<std::pair<std::string, CPoint>> drawn;
    for (const DCCall& call : dc.Of(Op::TextOut)) {
        // White text marks the highlighted characters. The sign of a negative fraction also goes
        // through TextOut but in the caller's colour, so colour is what tells the two apart.
        if (call.textColor != kWhite)
            continue; // the sign of a negative fraction, drawn with the lines
        ExpectHighlighted(call);
        ASSERT_EQ(call.points.size(), 1u);
        drawn.emplace_back(call.text, call.points[0]);
    }
    EXPECT_EQ(drawn, c.drawn);
    // The lines themselves are first drawn in the caller's colours, and the selected characters
    // are then drawn over them. A partial selection must not turn the whole line into a
    // highlighted one.
    for (const DCCall& call : dc.Of(Op::DrawText))
        ExpectCallersState(call);
    ExpectCallersState(StateAfter(dc));
}

using Drawn = std::vector<std::pair<std::string, CPoint>>;

// Characters are 8 pixels wide and the line is centred: "1234" begins at 200 - 16 = 184, so
// indices 1 and 2 stand at 192 and 200. In a signed numerator index 0 is the sign, so the range 1
// to 2 covers just the first digit. In "1.25" the point is not drawn and takes no index, which
// makes 0 to 3 the digits 1, 2 and 5. Ranges are cut at the end of the line, and one that starts
// beyond it draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, Selection,
    ::testing::Values(
        SelectionCase{
            "OneLine", "1234", {200, 100}, 1, 3, Drawn{{"2", {192, 91}}, {"3", {200, 91}}}},
        SelectionCase{"OneLineDraggedLeftwards",
                      "1234",
                      {200, 100},
                      3,
                      1,
                      Drawn{{"2", {192, 91}}, {"3", {200, 91}}}},
        SelectionCase{
            "OneLinePastItsEnd", "12", {200, 100}, 0, 5, Drawn{{"1", {192, 91}}, {"2", {200, 91}}}},
        SelectionCase{
            "OneLineSigned", "-12", {200, 100}, 0, 2, Drawn{{"-", {187, 91}}, {"1", {195, 91}}}},
        SelectionCase{
            "Numerator", "12/5", {200, 92}, 0, 2, Drawn{{"1", {192, 84}}, {"2", {200, 84}}}},
        SelectionCase{"NumeratorPastItsEnd", "12/5", {200, 92}, 1, 4, Drawn{{"2", {200, 84}}}},
        SelectionCase{"SignedNumeratorFromTheSign",
                      "-12/5",
                      {200, 92},
                      0,
                      3,
                      Drawn{{"-", {186, 92}}, {"1", {192, 84}}, {"2", {200, 84}}}},
        SelectionCase{
            "SignedNumeratorAfterTheSign", "-12/5", {200, 92}, 1, 2, Drawn{{"1", {192, 84}}}},
        SelectionCase{
            "Denominator", "3/456", {200, 108}, 1, 3, Drawn{{"5", {196, 99}}, {"6", {204, 99}}}},
        SelectionCase{"DenominatorPastItsEnd",
                      "3/45",
                      {200, 108},
                      0,
                      9,
                      Drawn{{"4", {192, 99}}, {"5", {200, 99}}}},
        SelectionCase{"DecimalDigits",
                      "1.25",
                      {200, 92},
                      0,
                      3,
                      Drawn{{"1", {188, 84}}, {"2", {196, 84}}, {"5", {204, 84}}}},
        SelectionCase{"AnchorPastTheLine", "12", {200, 100}, 4, 6, Drawn{}}),
    ByName{});

} // namespace
