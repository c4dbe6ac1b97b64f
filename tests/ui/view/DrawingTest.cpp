// The drawing of elements and matrices, checked call by call on a recording
// device context: coordinates, colours, pens and texts.
#include "layout/DrawingConstants.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace view_test;
using Op = DCCall::Op;

// A pen no drawing uses, selected before drawing to see it restored after.
const CPen kCallersPen{CPen::Solid, 3, RGB(1, 2, 3)};
// Brackets, on screen and inside the separator tests, are compared with this pen as a whole, so a
// change of style, width or colour shows up.
const CPen kSolidBlack{CPen::Solid, 1, RGB(0, 0, 0)};

// Draws m on a fresh recording device. fromEnd is how far m lies before the newest matrix, 0 being
// the newest itself, and picks the card colour; decimal goes to PlaceMatrix, so the painter learns
// of it through the placement.
CRecordingDC DrawOnScreen(const ElemMatrix& m, int centreX, int y, int fromEnd = 0,
                          bool decimal = false) {
    CRecordingDC dc;
    dc.SelectPen(kCallersPen);
    // The device keeps the selected pen but forgets the call that selected it, so a SelectPen
    // found afterwards was made by the painter.
    dc.calls.clear();
    PaintMatrix(dc, m, PlaceMatrix(m, centreX, y, YDirection::Down, decimal), fromEnd);
    return dc;
}

// Gives one point list per call in call order, so comparing the result also checks the number and
// the order of the lines.
std::vector<std::vector<CPoint>> PointsOf(const std::vector<DCCall>& calls) {
    std::vector<std::vector<CPoint>> points;
    for (const DCCall& call : calls)
        points.push_back(call.points);
    return points;
}

// Collects DrawText calls only. The minus of a negative fraction goes through TextOut and is
// therefore missing here: -6/7 yields "7" and "6".
std::vector<std::string> TextsOf(const CRecordingDC& dc) {
    std::vector<std::string> texts;
    for (const DCCall& call : dc.Of(Op::DrawText))
        texts.push_back(call.text);
    return texts;
}

// The coordinates follow from W, the total column width, and v = centreX - W/2 - 8, here 200 - 20
// - 8 = 172. The card spans v - 2 to v + W + 6 (170 to 218), the shadow v + 3 to v + W + 16 (175
// to 228), and the element is centred at v + 22 = 194.
TEST(MatrixDrawing, OneByOneSevenOnItsCard) {
    ElemMatrix m = Matrix("7");
    const CRecordingDC dc = DrawOnScreen(m, 200, 50);
    // One column of half-width 18 plus a margin of 4 makes 40. The coordinates below rest on this
    // width, so a changed column layout stops the test here rather than in a string of rectangle
    // mismatches.
    ASSERT_EQ(LayOutColumns(m).totalWidth, 40);

    // The shadow has to be filled first, because the card overlaps it and a later fill covers an
    // earlier one.
    const auto fills = dc.Of(Op::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (CRect{175, 38, 228, 78})) << "shadow";
    EXPECT_EQ(fills[0].color, RGB(192, 192, 192));
    EXPECT_EQ(fills[1].rect, (CRect{170, 32, 218, 68})) << "card";
    EXPECT_EQ(fills[1].color, RGB(255, 255, 115));

    // The text box reaches 16 above and below y, the hit box 17. With rows 34 apart the hit boxes
    // of neighbouring rows meet without a gap: 33 to 67, then 67 to 101.
    const ElemBox seven = PlaceMatrix(m, 200, 50, YDirection::Down, false).At(0, 0);
    EXPECT_EQ(seven.x, 194);
    EXPECT_EQ(seven.y, 50);
    EXPECT_EQ(seven.drawRect, (CRect{176, 34, 212, 66}));
    EXPECT_EQ(seven.hitRect, (CRect{176, 33, 212, 67}));

    const auto texts = dc.Of(Op::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "7");
    EXPECT_EQ(texts[0].rect, seven.drawRect);
    EXPECT_EQ(texts[0].format, drawing::kCentredLine);
    EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    EXPECT_TRUE(texts[0].nullBrush) << "the null brush is selected once the card is filled";

    // A bracket is a single open polyline from tip to tip. The left spine stands at v - 3 = 169,
    // the right one at v + W + 6 = 218, and both run from y - 19 to y + 18.
    const auto brackets = dc.Of(Op::Polyline);
    ASSERT_EQ(brackets.size(), 2u);
    EXPECT_EQ(brackets[0].points,
              (std::vector<CPoint>{{174, 31}, {169, 31}, {169, 68}, {174, 68}}));
    EXPECT_EQ(brackets[1].points,
              (std::vector<CPoint>{{211, 31}, {218, 31}, {218, 68}, {211, 68}}));
    for (const DCCall& bracket : brackets)
        EXPECT_EQ(bracket.pen, kSolidBlack);

    EXPECT_TRUE(dc.Of(Op::Line).empty()) << "no bar and no separator";
    EXPECT_EQ(dc.Of(Op::SelectPen).back().pen, kCallersPen) << "the caller's pen comes back";
}

// Distance 0 gets the highlight; older cards alternate by parity, odd distances the darker grey
// and even ones the lighter. Distances 3 and 4 show that the alternation goes on past the first
// pair, while the shadow stays the same.
TEST(MatrixDrawing, CardColourFollowsDistanceFromTheCurrentMatrix) {
    const struct {
        int fromEnd;
        COLORREF card;
    } cases[] = {{0, RGB(255, 255, 115)},
                 {1, RGB(235, 235, 235)},
                 {2, RGB(248, 248, 248)},
                 {3, RGB(235, 235, 235)},
                 {4, RGB(248, 248, 248)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromEnd);
        ElemMatrix m = Matrix("1 2; 3 4");
        const auto fills = DrawOnScreen(m, 200, 50, c.fromEnd).Of(Op::FillRect);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].color, RGB(192, 192, 192));
        EXPECT_EQ(fills[1].color, c.card);
    }
}

// Fills in the texts directly, so a fraction keeps the digits a case needs; as a value, -123/45
// would reduce to -41/15. The width must be set by hand as well, because the placement takes its
// boxes from it.
Elem FromTexts(const std::string& numText, const std::string& denText) {
    Elem e;
    e.numText = numText;
    e.denText = denText;
    e.width = Elem::WidthFor(numText, denText);
    return e;
}

// One element drawn at (100, 50) on screen and at (100, -50) on a page.
struct ElemCase {
    // GoogleTest finds this friend through argument-dependent lookup and prints the case's name on
    // a failure instead of the object's bytes.
    friend void PrintTo(const ElemCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string numText, denText; // as stored: "-123" over "45" is not reduced here
    // Half the width of the element's box. In these cases it is 4 per digit of the longer text
    // plus 8, but at least 18, without counting a sign: three digits give 20, four give 24.
    int width;
    std::vector<std::pair<std::string, unsigned>> texts; // in drawing order
    // Unset for an integer, which has no bar. Otherwise the bar reaches 4 per digit of the longer
    // text to both sides of x = 100, so "123" gives 88 to 112.
    std::optional<std::pair<int, int>> bar;              // x from, x to
    // Unset when no separate sign is drawn; an integer keeps its sign in its text. The sign stands
    // 10 above the centre, 7 left of the bar's start on screen and 6 on a page, so a bar from 84
    // gives 77 and 78.
    std::optional<CPoint> screenMinus, pageMinus;
};

class ElemDrawing : public ::testing::TestWithParam<ElemCase> {};

// Placement and painting are separate steps: PlaceFraction computes the box and PaintFraction
// draws into it, so both are checked against the same expected numbers.
TEST_P(ElemDrawing, OnScreen) {
    const ElemCase& c = GetParam();
    Elem e = FromTexts(c.numText, c.denText);
    ASSERT_EQ(e.width, c.width);
    CRecordingDC dc;
    const ElemBox box = PlaceFraction(e, 100, 50, YDirection::Down);
    PaintFraction(dc, e, box, YDirection::Down);

    EXPECT_EQ(box.drawRect, (CRect{100 - c.width, 34, 100 + c.width, 66}));
    EXPECT_EQ(box.hitRect, (CRect{100 - c.width, 33, 100 + c.width, 67}));
    const auto texts = dc.Of(Op::DrawText);
    ASSERT_EQ(texts.size(), c.texts.size());
    // The order counts: the denominator is drawn before the numerator. Both use the whole box, and
    // the format flag alone moves them to its bottom or top.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, c.texts[i].first);
        EXPECT_EQ(texts[i].format, c.texts[i].second) << texts[i].text;
        EXPECT_EQ(texts[i].rect, box.drawRect);
        EXPECT_EQ(texts[i].bkMode, TRANSPARENT);
    }
    // On screen the bar lies one unit above the centre, at 49 for y = 50.
    const auto lines = dc.Of(Op::Line);
    ASSERT_EQ(lines.size(), c.bar ? 1u : 0u);
    if (c.bar) {
        EXPECT_EQ(lines[0].points, Segment(c.bar->first, 49, c.bar->second, 49));
    }
    const auto minus = dc.Of(Op::TextOut);
    ASSERT_EQ(minus.size(), c.screenMinus ? 1u : 0u);
    if (c.screenMinus) {
        EXPECT_EQ(minus[0].text, "-");
        EXPECT_EQ(minus[0].points, std::vector<CPoint>{*c.screenMinus});
    }
}

// On a page y grows upwards, so the vertical offsets change sign and a rectangle's top is the
// larger number: -50 + 16 = -34 at the top and -50 - 16 = -66 at the bottom. Horizontal positions
// stay as on screen, apart from the minus.
TEST_P(ElemDrawing, OnAPageMirrored) {
    const ElemCase& c = GetParam();
    Elem e = FromTexts(c.numText, c.denText);
    CRecordingDC dc;
    const ElemBox box = PlaceFraction(e, 100, -50, YDirection::Up);
    PaintFraction(dc, e, box, YDirection::Up);

    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.y, -50);
    EXPECT_EQ(box.drawRect, (CRect{100 - c.width, -34, 100 + c.width, -66}));
    EXPECT_EQ(box.hitRect, (CRect{100 - c.width, -33, 100 + c.width, -67}));
    const auto texts = dc.Of(Op::DrawText);
    ASSERT_EQ(texts.size(), c.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, c.texts[i].first);
        EXPECT_EQ(texts[i].format, c.texts[i].second) << texts[i].text;
        EXPECT_EQ(texts[i].rect, box.drawRect);
    }
    // Here the bar lies exactly on the centre, at -50, not one unit off it as on screen.
    const auto lines = dc.Of(Op::Line);
    ASSERT_EQ(lines.size(), c.bar ? 1u : 0u);
    if (c.bar) {
        EXPECT_EQ(lines[0].points, Segment(c.bar->first, -50, c.bar->second, -50));
    }
    const auto minus = dc.Of(Op::TextOut);
    ASSERT_EQ(minus.size(), c.pageMinus ? 1u : 0u);
    if (c.pageMinus) {
        EXPECT_EQ(minus[0].points, std::vector<CPoint>{*c.pageMinus});
    }
}

using drawing::kBottomLine;
using drawing::kCentredLine;
using drawing::kTopLine;

// Trailing empty braces leave the bar and the two sign positions unset, and the drawing tests then
// demand that no such call was made. "-123" over "45" ties the rules together: three digits give
// half-width 4 * 3 + 8 = 20, a bar of 100 - 12 to 100 + 12, and a screen sign at 88 - 7 = 81.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElemDrawing,
    ::testing::Values(
        ElemCase{"Integer", "7", "1", 18, {{"7", kCentredLine}}, {}, {}, {}},
        ElemCase{"NegativeIntegerKeepsItsSign", "-5", "1", 18, {{"-5", kCentredLine}}, {}, {}, {}},
        ElemCase{
            "Fraction", "5", "12", 18, {{"12", kBottomLine}, {"5", kTopLine}}, {{92, 108}}, {}, {}},
        ElemCase{"NegativeFraction",
                 "-3",
                 "4",
                 18,
                 {{"4", kBottomLine}, {"3", kTopLine}},
                 {{96, 104}},
                 CPoint{89, 40},
                 CPoint{90, -40}},
        ElemCase{"SignNotCountedInTheBar",
                 "-123",
                 "45",
                 20,
                 {{"45", kBottomLine}, {"123", kTopLine}},
                 {{88, 112}},
                 CPoint{81, 40},
                 CPoint{82, -40}},
        ElemCase{"LongerDenominatorSetsTheBar",
                 "-1",
                 "1000",
                 24,
                 {{"1000", kBottomLine}, {"1", kTopLine}},
                 {{84, 116}},
                 CPoint{77, 40},
                 CPoint{78, -40}}),
    ByName());

// A decimal is a single centred text with its sign inside it, whether it comes out plain or with
// an exponent. The box is 34 to each side of x = 100 however long the text is.
TEST(ElemDecimal, TextOfTheValueCentredInABox68Wide) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"1/3", "0.33333"}, {"-7", "-7."}, {"12345678", "1.23e+07"}, {"-1/3000", "-3.33e-04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The element is built from a parsed value here, not from given texts, because the decimal
        // text is derived from the value.
        Elem e(ParseFraction(c.value));
        CRecordingDC dc;
        const ElemBox box = PlaceDecimal(100, 50);
        PaintDecimal(dc, e, box);
        EXPECT_EQ(box.drawRect, (CRect{66, 34, 134, 66}));
        EXPECT_EQ(box.hitRect, (CRect{66, 33, 134, 67}));
        const auto texts = dc.Of(Op::DrawText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].rect, box.drawRect);
        EXPECT_EQ(texts[0].format, kCentredLine);
        EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
        EXPECT_TRUE(dc.Of(Op::Line).empty());
    }
}

// As fractions the two matrices are 120 and 76 wide, yet both get the same decimal drawing.
// Decimal columns start at v without the margin of 4: the first spans 124 to 192 and the second is
// centred at 124 + 68 + 34 = 226.
TEST(MatrixDrawing, DecimalModeIs68PerColumnWhateverTheTexts) {
    for (const char* text : {"1/3 12345678; -7 2", "1 2; 3 4"}) {
        SCOPED_TRACE(text);
        ElemMatrix m = Matrix(text);
        const int fractionWidth = LayOutColumns(m).totalWidth;
        const CRecordingDC dc = DrawOnScreen(m, 200, 50, 0, true);
        const MatrixPlace p = PlaceMatrix(m, 200, 50, YDirection::Down, true);

        // W = 136, v = 124.
        const auto fills = dc.Of(Op::FillRect);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].rect, (CRect{127, 38, 276, 112}));
        EXPECT_EQ(fills[1].rect, (CRect{122, 32, 266, 102}));
        EXPECT_EQ(p.At(0, 0).drawRect, (CRect{124, 34, 192, 66}));
        EXPECT_EQ(p.At(1, 1).x, 226);
        EXPECT_EQ(p.At(1, 1).y, 84);
        const auto brackets = dc.Of(Op::Polyline);
        ASSERT_EQ(brackets.size(), 2u);
        EXPECT_EQ(brackets[0].points[1], (CPoint{121, 31}));
        EXPECT_EQ(brackets[1].points[1], (CPoint{266, 31}));
        EXPECT_EQ(p.columns.totalWidth, fractionWidth)
            << "the decimal width is for the drawing only";
    }
    ElemMatrix m = Matrix("1/3 12345678; -7 2");
    const CRecordingDC dc = DrawOnScreen(m, 200, 50, 0, true);
    // Texts come row by row. The sign of -7 is part of its text, so no TextOut call may appear.
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"0.33333", "1.23e+07", "-7.", "2."}));
    EXPECT_TRUE(dc.Of(Op::TextOut).empty());
}

// The separators of a matrix drawn at centreX 200, y 50; single digits are
// 36 apart, so a 2 x 3 matrix has W = 112 and v = 136.
struct SeparatorCase {
    friend void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string values;
    int type;
    bool decimal;
    // The expected dotted segments in drawing order; a tableau's vertical line comes before its
    // horizontal one. An empty list demands that there is none.
    std::vector<std::vector<CPoint>> dotted;
};

class Separators : public ::testing::TestWithParam<SeparatorCase> {};

// Separators and fraction bars are both Line calls and differ by pen style. The cases with a
// fraction are drawn as decimals, which have no bar, so a solid line would be an error in every
// case.
TEST_P(Separators, DottedLinesOfTheType) {
    const SeparatorCase& c = GetParam();
    ElemMatrix m = Matrix(c.values, c.type);
    const CRecordingDC dc = DrawOnScreen(m, 200, 50, 0, c.decimal);

    EXPECT_EQ(PointsOf(LinesWith(dc, CPen::Dot)), c.dotted);
    for (const DCCall& line : LinesWith(dc, CPen::Dot))
        EXPECT_EQ(line.pen, (CPen{CPen::Dot, 1, RGB(0, 0, 0)}));
    EXPECT_TRUE(LinesWith(dc, CPen::Solid).empty()) << "integers have no bars";
    for (const DCCall& bracket : dc.Of(Op::Polyline))
        EXPECT_EQ(bracket.pen, kSolidBlack);
}

// Augmented puts its line at the left edge of the last column: 136 + 94 - 18 = 212, or 134 + 96 -
// 20 = 210 when "100" widens that column. Split uses v + W/2, for four columns 118 + 74 = 192.
// Tableau adds a horizontal line from v to v + W, 17 above the centre of the last row, and needs
// at least two rows and two columns.
INSTANTIATE_TEST_SUITE_P(
    Types, Separators,
    ::testing::Values(
        SeparatorCase{"NormalNone", "1 2 3; 4 5 6", Normal, false, {}},
        SeparatorCase{
            "AugmentedLastColumn", "1 2 3; 4 5 6", Augmented, false, {Segment(212, 32, 212, 102)}},
        SeparatorCase{"AugmentedWidestOfLastColumn",
                      "1 2 100; 3 4 5",
                      Augmented,
                      false,
                      {Segment(210, 32, 210, 102)}},
        SeparatorCase{"SplitOddColumnsNone", "1 2 3; 4 5 6", Split, false, {}},
        SeparatorCase{"SplitEvenColumnsHalfway",
                      "1 2 3 4; 5 6 7 8",
                      Split,
                      false,
                      {Segment(192, 32, 192, 102)}},
        SeparatorCase{"TableauOneRowNone", "1 2 3", Tableau, false, {}},
        SeparatorCase{"TableauOneColumnNone", "1; 2; 3", Tableau, false, {}},
        SeparatorCase{"TableauTwoLines",
                      "1 2 3; 4 5 6",
                      Tableau,
                      false,
                      {Segment(212, 32, 212, 102), Segment(136, 67, 248, 67)}},
        SeparatorCase{"TableauBetweenLastTwoRows",
                      "1 2 3; 4 5 6; 7 8 9",
                      Tableau,
                      false,
                      {Segment(212, 32, 212, 136), Segment(136, 101, 248, 101)}},
        SeparatorCase{
            "DecimalSplit", "1/3 12345678; -7 2", Split, true, {Segment(192, 32, 192, 102)}},
        SeparatorCase{
            "DecimalAugmented", "1 2 3; 4 5 6", Augmented, true, {Segment(226, 32, 226, 102)}},
        SeparatorCase{"DecimalTableau",
                      "1 2 3; 4 5 6",
                      Tableau,
                      true,
                      {Segment(226, 32, 226, 102), Segment(90, 67, 294, 67)}}),
    ByName());

// A label's box starts at v + W + 20 and is 8 per character plus 26 wide: "R2" gives 42 and
// "1/2R1" gives 66. With v = 0 the x values below can be read directly as offsets from the
// layout's left edge.
TEST(MatrixDrawing, LabelBoxesBesideTheirRows) {
    // One column of ten digits: W = 100, and v = 0 for centreX 58.
    ElemMatrix m = Matrix("1234567890; 1", Normal, {"1/2R1", "R2"});
    ASSERT_EQ(LayOutColumns(m).totalWidth, 100);
    const CRecordingDC dc = DrawOnScreen(m, 58, 50);

    const auto boxes = dc.Of(Op::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, (CRect{120, 33, 186, 67})) << "five characters";
    EXPECT_EQ(boxes[1].rect, (CRect{120, 67, 162, 101})) << "R2";
    for (const DCCall& box : boxes) {
        EXPECT_EQ(box.pen, (CPen{CPen::Solid, 1, RGB(245, 245, 50)}));
        EXPECT_TRUE(box.nullBrush);
    }

    const auto fills = dc.Of(Op::FillRect);
    // Shadow and card come first, then four fills per label, so the fills of the second label
    // start at index 2 + 4 = 6.
    ASSERT_EQ(fills.size(), 2u + 2 * 4);
    // Listed back to front, as they are painted. The last fill leaves 2 units of the white one
    // showing at the left and top, and the second fill shows 2 units at the right and bottom;
    // reordering them would hide these edges.
    const struct {
        CRect rect;
        COLORREF colour;
    } r2[] = {{{128, 73, 166, 103}, RGB(200, 200, 200)},
              {{123, 70, 161, 100}, RGB(240, 240, 100)},
              {{121, 68, 159, 98}, RGB(255, 255, 255)},
              {{123, 70, 159, 98}, RGB(255, 255, 200)}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fills[6 + i].rect, r2[i].rect) << "fill " << i;
        EXPECT_EQ(fills[6 + i].color, r2[i].colour) << "fill " << i;
    }

    // Elements are drawn before labels, which makes "R2" the last text. It is centred in the
    // innermost fill, not in the outlined box.
    const auto texts = dc.Of(Op::DrawText);
    ASSERT_EQ(texts.size(), 4u) << "two elements and two labels";
    EXPECT_EQ(texts[3].text, "R2");
    EXPECT_EQ(texts[3].rect, (CRect{123, 70, 159, 98}));
    EXPECT_EQ(texts[3].format, kCentredLine);
    EXPECT_EQ(texts[3].bkMode, TRANSPARENT);
    EXPECT_EQ(dc.Of(Op::SelectPen).back().pen, kCallersPen);
}

// The box starts at 16 + 68 + 20 = 104. Were the fraction width of 100 used instead, the label
// would stand away from the narrower decimal card.
TEST(MatrixDrawing, LabelsFollowTheDecimalWidth) {
    // One decimal column: W = 68, v = 58 - 34 - 8 = 16.
    ElemMatrix m = Matrix("1234567890; 1", Normal, {"NULL", "R2"});
    const auto boxes = DrawOnScreen(m, 58, 50, 0, true).Of(Op::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rect, (CRect{104, 67, 146, 101}));
}

// The text "NULL" in the label list means that a row has no label. The texts are counted as well
// as the boxes, so that the word itself cannot be drawn without a box unnoticed.
TEST(MatrixDrawing, RowsWithoutALabelGetNoBox) {
    ElemMatrix m = Matrix("1; 2; 3", Normal, {"NULL", "R2", "NULL"});
    const CRecordingDC dc = DrawOnScreen(m, 200, 50);
    EXPECT_EQ(dc.Of(Op::Rectangle).size(), 1u);
    const auto texts = TextsOf(dc);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "NULL"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "R2"), 1);
}

// Printing keeps the screen's horizontal layout and mirrors the vertical one. It leaves out the
// fills and the label outlines, while brackets, separators, bars and label texts remain.
TEST(MatrixDrawing, PrintedIsMirroredWithoutCard) {
    // W = 112, v = 136; rows at y -100 and -134, yb = -152.
    ElemMatrix m = Matrix("1 -3/4 3; 4 5 6", Tableau, {"NULL", "R2"});
    CRecordingDC dc;
    dc.SelectPen(kCallersPen);
    const MatrixPlace p = PlaceMatrix(m, 200, -100, YDirection::Up, false);
    PaintPrintedMatrix(dc, m, p);

    EXPECT_TRUE(dc.Of(Op::FillRect).empty());
    EXPECT_TRUE(dc.Of(Op::Rectangle).empty());

    // The middle column's centre is 136 + 58 = 194. The bar of -3/4 then starts at 190, and its
    // sign stands 6 to the left and 10 above the centre, at (184, -90).
    const ElemBox& fraction = p.At(0, 1);
    EXPECT_EQ(fraction.x, 194);
    EXPECT_EQ(fraction.y, -100);
    EXPECT_EQ(fraction.drawRect, (CRect{176, -84, 212, -116}));
    EXPECT_EQ(p.At(1, 2).x, 230);
    EXPECT_EQ(p.At(1, 2).y, -134);
    const auto minus = dc.Of(Op::TextOut);
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_EQ(minus[0].points, std::vector<CPoint>{(CPoint{184, -90})});
    EXPECT_EQ(PointsOf(LinesWith(dc, CPen::Solid)),
              std::vector<std::vector<CPoint>>{Segment(190, -100, 198, -100)});

    EXPECT_EQ(PointsOf(LinesWith(dc, CPen::Dot)),
              (std::vector<std::vector<CPoint>>{Segment(212, -82, 212, -152),
                                                Segment(136, -117, 248, -117)}));
    EXPECT_EQ(
        PointsOf(dc.Of(Op::Polyline)),
        (std::vector<std::vector<CPoint>>{{{138, -81}, {133, -81}, {133, -152}, {138, -152}},
                                          {{247, -81}, {254, -81}, {254, -152}, {247, -152}}}));

    // The printed label keeps the place its box has on screen: 136 + 112 + 20 = 268, 42 wide, and
    // 17 above and below the row's centre at -134.
    const auto texts = dc.Of(Op::DrawText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "R2");
    EXPECT_EQ(texts.back().rect, (CRect{268, -117, 310, -151}));
    EXPECT_EQ(texts.back().format, kCentredLine);
    EXPECT_EQ(dc.Of(Op::SelectPen).back().pen, kCallersPen);
}

// The band on a 3 x 3 matrix at centreX 200, y 50.
CRecordingDC DrawBand(const ElemMatrix& m, int mode, int first, int count) {
    CRecordingDC dc;
    dc.SelectPen(kCallersPen);
    dc.calls.clear();
    // mode 0 marks rows and mode 1 columns. first counts from 1, unlike the indices of
    // MatrixPlace::At.
    PaintBand(dc, m, PlaceMatrix(m, 200, 50, YDirection::Down, false), mode, first, count);
    return dc;
}

// The band starts at v + 4 = 140, past the left margin, and ends at v + W = 248. Row 2 is centred
// at y = 84, which gives 67 to 101.
TEST(MatrixBand, RowsAreFilledAndRedrawnInWhite) {
    ElemMatrix m = Matrix("1 2 3; 1/2 5 -6/7; 7 8 9"); // W = 112, v = 136
    const CRecordingDC dc = DrawBand(m, 0, 2, 1);

    ASSERT_FALSE(dc.Of(Op::SetBkMode).empty());
    EXPECT_EQ(dc.Of(Op::SetBkMode).front().value, OPAQUE);
    const auto fills = dc.Of(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (CRect{140, 67, 248, 101}));
    EXPECT_EQ(fills[0].color, RGB(0, 0, 128));

    // Just the elements of the marked row are drawn again, the denominator before the numerator.
    // The minus of -6/7 is a TextOut call and so is not in this list.
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"2", "1", "5", "7", "6"}));
    for (const DCCall& text : dc.Of(Op::DrawText)) {
        EXPECT_EQ(text.textColor, RGB(255, 255, 255)) << text.text;
        // Opaque text paints its own ground, so its background colour has to equal the band's
        // fill; otherwise a block of another colour would appear behind the digits.
        EXPECT_EQ(text.bkColor, RGB(0, 0, 128)) << text.text;
    }
    const auto bars = dc.Of(Op::Line);
    ASSERT_EQ(bars.size(), 2u);
    for (const DCCall& bar : bars)
        EXPECT_EQ(bar.pen, (CPen{CPen::Solid, 1, RGB(255, 255, 255)}));
    // The redrawn elements stand where the matrix's layout places them.
    const MatrixPlace p = PlaceMatrix(m, 200, 50, YDirection::Down, false);
    ASSERT_EQ(p.At(1, 2).x, 230);
    ASSERT_EQ(p.At(1, 2).y, 84);
    const auto texts = dc.Of(Op::DrawText);
    EXPECT_EQ(texts.front().rect, p.At(1, 0).drawRect);
    EXPECT_EQ(texts.back().rect, p.At(1, 2).drawRect);

    // Ending on the null brush matters to whatever is drawn next: a rectangle outlined afterwards
    // stays hollow instead of being filled.
    EXPECT_EQ(dc.calls.back().op, Op::SelectNullBrush);
    EXPECT_EQ(dc.Of(Op::SelectPen).back().pen, kCallersPen);
}

// A row band spans the full width, 125 + 4 to 125 + 134, and a column band the full height. The
// second column has its centre at 60 and half-width 20, so it covers 125 + 40 = 165 to 125 + 80 =
// 205. Three texts per marked row or column show that no neighbour is redrawn.
TEST(MatrixBand, BandRectangles) {
    // Column half-widths 18, 20, 28: colPos 22, 60, 106, W = 134, v = 125.
    const ElemMatrix columns = Matrix("1 100 3; 4 5 12345; 7 8 9");
    const struct {
        const char* name;
        int mode, first, count;
        CRect band;
        std::size_t texts;
    } cases[] = {
        {"one row", 0, 1, 1, {129, 33, 259, 67}, 3},
        {"two rows", 0, 2, 2, {129, 67, 259, 135}, 6},
        {"first column", 1, 1, 1, {129, 33, 165, 135}, 3},
        {"one column", 1, 2, 1, {165, 33, 205, 135}, 3},
        {"two columns to the widest", 1, 2, 2, {165, 33, 259, 135}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRecordingDC dc = DrawBand(columns, c.mode, c.first, c.count);
        const auto fills = dc.Of(Op::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect, c.band);
        EXPECT_EQ(dc.Of(Op::DrawText).size(), c.texts);
    }
}

// A range that is partly outside is dropped whole, not clipped: rows 3 and 4 of a matrix with
// three rows draw nothing. The same holds for a start of 0 and a count of 0. An empty call list
// also means that no pen, brush or mode was touched.
TEST(MatrixBand, RangeOutsideTheMatrixDrawsNothing) {
    const struct {
        int mode, first, count;
    } cases[] = {{0, 3, 2}, {0, 4, 1}, {0, 0, 1}, {0, 1, 0}, {1, 3, 2}, {1, 4, 1}, {1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.first << " " << c.count);
        ElemMatrix m = Matrix("1 2 3; 4 5 6; 7 8 9");
        EXPECT_TRUE(DrawBand(m, c.mode, c.first, c.count).calls.empty());
    }
}

// -- Captions

// Matrix "7" with a caption, placed at (200, 50) with room to the right:
// W = 40, v = 172, so the caption starts at 232.
CRecordingDC DrawCaptioned(bool printed) {
    ElemMatrix m = Matrix("7");
    m.caption = "RREF";
    MatrixPlace p = PlaceMatrix(m, 200, printed ? -100 : 50,
                                printed ? YDirection::Up : YDirection::Down, false);
    // PlaceCaption completes the placement that PlaceMatrix began, so it has to run after it and
    // before the painting.
    PlaceCaption(m, 400, p);
    CRecordingDC dc;
    dc.SelectPen(kCallersPen);
    dc.calls.clear();
    if (printed)
        PaintPrintedMatrix(dc, m, p);
    else
        PaintMatrix(dc, m, p, 0);
    return dc;
}

struct CaptionDrawingCase {
    friend void PrintTo(const CaptionDrawingCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    bool printed;
    // The expected caption box starts at v + W + 20 = 172 + 40 + 20 = 232 and reaches 17 above and
    // below the row's centre: 33 to 67 on screen, -83 to -117 on the page.
    CRect box;
    CFontSpec font;
};

class CaptionDrawing : public ::testing::TestWithParam<CaptionDrawingCase> {};

// The caption is the second and last text, after the element. Font, colour and background mode are
// read from the state recorded with the call, so they are the ones in force when the text was
// drawn.
TEST_P(CaptionDrawing, IsItsTextInItsBoxInTheCaptionFaceLast) {
    const CaptionDrawingCase& c = GetParam();
    const CRecordingDC dc = DrawCaptioned(c.printed);
    const auto texts = dc.Of(Op::DrawText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "7");
    const DCCall& caption = texts[1];
    EXPECT_EQ(caption.text, "RREF");
    EXPECT_EQ(caption.rect, c.box);
    EXPECT_EQ(caption.format, drawing::kLeftLine);
    EXPECT_EQ(caption.font, c.font);
    EXPECT_EQ(caption.textColor, drawing::kCaptionText);
    EXPECT_EQ(caption.bkMode, TRANSPARENT);
    // The element's font and colour come back afterwards.
    const DCCall& last = dc.calls.back();
    // Selecting the old font again is the final call, and a recorded call also carries the text
    // colour of that moment, so this one entry shows both restored.
    EXPECT_EQ(last.op, Op::SelectFont);
    EXPECT_EQ(last.font, CFontSpec{});
    EXPECT_EQ(last.textColor, RGB(0, 0, 0));
    // Nothing else is drawn where the caption stands.
    for (const DCCall& fill : dc.Of(Op::FillRect))
        EXPECT_GE(caption.rect.left, fill.rect.right) << "card or shadow";
    // The right bracket's spine at 218 is the nearest point, well short of the caption at 232.
    for (const DCCall& line : dc.Of(Op::Polyline))
        for (const CPoint& point : line.points)
            EXPECT_LT(point.x, caption.rect.left) << "bracket";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CaptionDrawing,
    ::testing::Values(CaptionDrawingCase{"Screen", false, {232, 33, 272, 67}, kCaptionFont},
                      CaptionDrawingCase{"Page", true, {232, -83, 272, -117}, kPrintedCaptionFont}),
    ByName());

// The caption repeats the row's label on purpose: if it were drawn as well, "R1" would appear
// twice in the list.
TEST(CaptionDrawing, NothingWithoutAPlacedCaption) {
    ElemMatrix m = Matrix("7", Normal, {"R1"});
    m.caption = "R1";
    MatrixPlace p = PlaceMatrix(m, 200, 50, YDirection::Down, false);
    PlaceCaption(m, 400, p);
    CRecordingDC dc;
    PaintMatrix(dc, m, p, 0);
    EXPECT_EQ(TextsOf(dc), (std::vector<std::string>{"7", "R1"})) << "the label only";
}

} // namespace

namespace {

// -- The marks of a check

// "1 2 3; 4 5 6" placed at (200, 50): elements 18 half-wide in columns 40
// apart, rows 34 apart; each element is hit in a box 36 wide and 32 high.
MatrixPlace MarkedPlace(const ElemMatrix& m) {
    return PlaceMatrix(m, 200, 50, YDirection::Down, false);
}

// Rows and columns count from 0 in these two functions. The last element is centred at (230, 84)
// with a hit box of 212 to 248 by 67 to 101, so its outline is 209 to 251 by 64 to 104.
TEST(CheckMarksLayout, OutlineTheElementAndTheWholeRow) {
    const ElemMatrix m = Matrix("1 2 3; 4 5 6");
    const MatrixPlace p = MarkedPlace(m);
    const CRect slip = p.At(1, 2).hitRect;
    EXPECT_EQ(MarkAroundElement(p, 1, 2),
              (CRect{slip.left - 3, slip.top - 3, slip.right + 3, slip.bottom + 3}));
    const CRect first = p.At(0, 0).hitRect, last = p.At(0, 2).hitRect;
    EXPECT_EQ(MarkAroundRow(p, 0),
              (CRect{first.left - 3, first.top - 3, last.right + 3, last.bottom + 3}));
    // Rows lie one pitch apart and do not touch.
    EXPECT_EQ(MarkAroundRow(p, 1).top - MarkAroundRow(p, 0).top, drawing::kRowPitch);
    // Hit boxes are 34 high, so the row outlines run from 30 to 70 and from 64 to 104. The
    // allowance of 8 accepts this shared strip of 6; a margin above 3 would use it up.
    EXPECT_LT(MarkAroundRow(p, 0).bottom, MarkAroundRow(p, 1).top + 8);
    // Outside the matrix there is nothing to outline.
    EXPECT_EQ(MarkAroundElement(p, 2, 0), CRect{});
    // An index past the end and a negative one both give the empty rectangle, so a caller can test
    // for it instead of checking the range first.
    EXPECT_EQ(MarkAroundRow(p, -1), CRect{});
}

TEST(CheckMarksDrawing, RedOutlinesAndTheSlipRedrawnInRed) {
    const ElemMatrix m = Matrix("1 2 3; 4 5 6");
    const MatrixPlace p = MarkedPlace(m);
    CRecordingDC dc;
    dc.SelectPen(kCallersPen);
    dc.calls.clear();
    // Here positions count from 1: row 2, column 3 is the element At(1, 2), and the list {1} names
    // the row MarkAroundRow calls 0.
    PaintMarks(dc, m, p, 2, 3, {1});
    const auto boxes = dc.Of(Op::Rectangle);
    // The row outlines come before the outline of the single element, so the order of the two
    // boxes is part of the check.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rect, MarkAroundRow(p, 0));
    EXPECT_EQ(boxes[1].rect, MarkAroundElement(p, 1, 2));
    for (const DCCall& box : boxes)
        EXPECT_EQ(box.pen, (CPen{CPen::Solid, 2, drawing::kMarkedWrong}));
    const auto texts = dc.Of(Op::DrawText);
    // Just the wrong element is drawn again in red; the elements of the outlined row are left as
    // they were.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "6");
    EXPECT_EQ(texts[0].textColor, drawing::kMarkedWrong);
    // The caller's pen and text colour come back.
    EXPECT_EQ(dc.calls.back().pen, kCallersPen);
    // The last recorded call carries the device's state at the end of the drawing, so it is enough
    // to show that the colour is back.
    EXPECT_EQ(dc.calls.back().textColor, RGB(0, 0, 0));
}

// With two rows, row 3 is past the end for the element, and 0 and 5 lie on both sides of the range
// for the row list. They are skipped without an outline or a redrawn text.
TEST(CheckMarksDrawing, PositionsOutsideTheMatrixDrawNothing) {
    const ElemMatrix m = Matrix("1 2; 3 4");
    const MatrixPlace p = MarkedPlace(m);
    CRecordingDC dc;
    PaintMarks(dc, m, p, 3, 1, {0, 5});
    EXPECT_TRUE(dc.Of(Op::Rectangle).empty());
    EXPECT_TRUE(dc.Of(Op::DrawText).empty());
}

} // namespace
