// Where the tape's parts stand: the columns of a matrix, the boxes,
// separators, brackets and labels of a placed matrix on the screen and on a
// page, the tape in the window (slots, centre, scrolling, the too-wide
// case), hit testing, and the matrices of a printed page.
#include "layout/TapeLayout.h"
#include "layout/PrintLayout.h"
#include "support/TapeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace view_test;

// -- The columns of one matrix

struct ColumnCase {
    // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter.
    // Without it a failing case would be shown as a dump of its bytes instead of its name.
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string values;
    std::vector<std::string> labels; // none: built without labels
    // Centre of each column, measured from the matrix's own left edge. The expected values fit a
    // half cell of (8 per digit + 16) / 2, no less than 18, after a lead of 4. So "7" stands at 4
    // + 18 = 22, and in "1 22 333" the last centre is 58 + 18 + 20 = 96.
    std::vector<int> colPos;
    // The last column's centre plus half of that column's widest cell: 96 + 20 = 116 for "1 22
    // 333".
    int totalWidth;
    // In these cases 8 for each character of the longest label plus 32: "R2" gives 48 and
    // "R2-3/2R1" gives 96. It is 0 when no row has a label, and the text "NULL" stands for a row
    // without one.
    int labelWidth;
    // Set once an element is too long to draw; 198 digits still pass. The positions and the total
    // are expected even then, as in 22 + 18 + 808 = 848 for the 200-digit case.
    bool tooWide;
};

class Columns : public ::testing::TestWithParam<ColumnCase> {};

// The vector comparison also checks the number of columns, so a layout with a missing or an extra
// column fails here rather than passing on its first entries.
TEST_P(Columns, CentresTotalAndLabels) {
    const ColumnCase& c = GetParam();
    const ColumnLayout layout = LayOutColumns(Matrix(c.values, Normal, c.labels));
    EXPECT_EQ(layout.colPos, c.colPos);
    EXPECT_EQ(layout.totalWidth, c.totalWidth);
    EXPECT_EQ(layout.labelWidth, c.labelWidth);
    EXPECT_EQ(layout.tooWide, c.tooWide);
}

// The prefix makes this suite Examples/Columns, which keeps it apart from the plain TEST cases
// further down that use the bare suite name Columns.
INSTANTIATE_TEST_SUITE_P(
    Examples, Columns,
    ::testing::Values(
        ColumnCase{"SingleSeven", "7", {}, {22}, 40, 0, false},
        // Widths 18, 18 / 32, 18.
        ColumnCase{"TwoByTwo", "1 -3/4; 123456/7 0", {}, {36, 86}, 104, 0, false},
        // The widest pair of neighbours in one row counts, not the widest of
        // each column: 32 + 18 in both rows, not 32 + 32.
        ColumnCase{"WidestPairInARow", "123456/7 0; 0 123456/7", {}, {36, 86}, 118, 0, false},
        ColumnCase{"SingleRow", "1 22 333", {}, {22, 58, 96}, 116, 0, false},
        ColumnCase{"SingleColumn", "1; -12345/2; 7", {}, {32}, 60, 0, false},
        ColumnCase{
            "LabelAndNoLabel", "1 -3/4; 123456/7 0", {"R2", "NULL"}, {36, 86}, 104, 48, false},
        ColumnCase{
            "LongestLabelCounts", "1; 2; 3", {"1/2R1", "R2-3/2R1", "NULL"}, {22}, 40, 96, false},
        ColumnCase{"NoRowLabelled", "1; 2", {"NULL", "NULL"}, {22}, 40, 0, false},
        ColumnCase{"WidestDrawableElement", Digits(198), {}, {804}, 1604, 0, false},
        ColumnCase{"TwoHundredDigitsTooWide", "1 " + Digits(200), {}, {22, 848}, 1656, 0, true}),
    ByName());

// Widths must be taken from the elements as they are at the time of the call. "-12345/2" has a
// half width of 28 (five digits, the sign adds nothing), so the centres move to 4 + 28 = 32 and 32
// + 28 + 18 = 78, and the total becomes 78 + 18 = 96.
TEST(Columns, FollowAnEditedElement) {
    ElemMatrix m = Matrix("7 1");
    ASSERT_EQ(LayOutColumns(m).colPos, (std::vector<int>{22, 58}));
    m.At(0, 0) = Elem(ParseFraction("-12345/2"));
    const ColumnLayout edited = LayOutColumns(m);
    EXPECT_EQ(edited.colPos, (std::vector<int>{32, 78}));
    EXPECT_EQ(edited.totalWidth, 96);
}

TEST(Columns, LabellessCopyHasTheSameColumnsAndNoLabelColumn) {
    const ElemMatrix source = Matrix("1 -3/4; 123456/7 0", Split, {"R2", "NULL"});
    // Checked first so that the 0 expected of the copy means the labels were dropped, and not that
    // the source had none to begin with.
    ASSERT_EQ(LayOutColumns(source).labelWidth, 48);
    const ColumnLayout copy = LayOutColumns(ElemMatrix::LabellessCopy(source));
    EXPECT_EQ(copy.colPos, LayOutColumns(source).colPos);
    EXPECT_EQ(copy.totalWidth, 104);
    EXPECT_EQ(copy.labelWidth, 0);
}

// Dropping one element leaves three for a 2 x 2 matrix. The layout must notice the mismatch before
// it indexes: it still returns one position per column, all zero, and the placed matrix reports
// that it can't be drawn.
TEST(Columns, AMatrixWhoseFieldsDisagreeHasNoWidths) {
    ElemMatrix m = Matrix("1 2; 3 4");
    m.elems.pop_back();
    const ColumnLayout layout = LayOutColumns(m);
    EXPECT_EQ(layout.colPos, (std::vector<int>{0, 0}));
    EXPECT_EQ(layout.totalWidth, 0);
    EXPECT_FALSE(PlaceMatrix(m, 200, 50, YDirection::Down, false).Drawable());
}

// -- One placed matrix: separators, brackets, labels

// A matrix placed at centreX 200, first row at y 50 on the screen or -100
// on a page. Single digits are 36 apart, so a 2 x 3 matrix has W = 112 and
// v = 136.
struct PlaceCase {
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string values;
    int type;
    YDirection dir;
    bool decimal;
    // Compared in order: where a tableau has both lines, the vertical one comes first and the
    // horizontal one second.
    std::vector<std::vector<CPoint>> separators; // each from, to
    // Four points, from the tip of the first tick along the spine to the tip of the other. Only
    // the left bracket is compared here.
    std::vector<CPoint> leftBracket;
};

// Turns each line into a plain pair of points, so that the expected lines can be written as nested
// braces and compared with one EXPECT_EQ. The order of the lines is kept.
std::vector<std::vector<CPoint>> SeparatorsOf(const MatrixPlace& p) {
    std::vector<std::vector<CPoint>> lines;
    for (const SeparatorLine& line : p.separators)
        lines.push_back({line.from, line.to});
    return lines;
}

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, SeparatorsAndBrackets) {
    const PlaceCase& c = GetParam();
    // Page coordinates grow upwards, so a page's rows run to ever more negative y; the screen's
    // run to larger y.
    const int y = c.dir == YDirection::Down ? 50 : -100;
    const MatrixPlace p = PlaceMatrix(Matrix(c.values, c.type), 200, y, c.dir, c.decimal);
    EXPECT_EQ(SeparatorsOf(p), c.separators);
    EXPECT_EQ(p.leftBracket, c.leftBracket);
}

// For v = 136 the ticks end at v + 2 and the spine stands at v - 3. It runs from 19 above the
// first row's centre (50 - 19 = 31) to 18 below the last (84 + 18 = 102).
const std::vector<CPoint> kScreenBracket{{138, 31}, {133, 31}, {133, 102}, {138, 102}};

// The vertical line of an augmented matrix or tableau is the left edge of the last column's widest
// cell: 230 - 18 = 212, or 230 - 20 = 210 with "100" in it. A split matrix with an even number of
// columns has it at v + W / 2: four columns give W = 148 and v = 118, so 118 + 74 = 192. With
// decimals W = 204 and v = 90; the last centre is 260, and 260 - 34 = 226.
INSTANTIATE_TEST_SUITE_P(
    Types, Placing,
    ::testing::Values(
        PlaceCase{"Normal", "1 2 3; 4 5 6", Normal, YDirection::Down, false, {}, kScreenBracket},
        PlaceCase{"Augmented",
                  "1 2 3; 4 5 6",
                  Augmented,
                  YDirection::Down,
                  false,
                  {{{212, 32}, {212, 102}}},
                  kScreenBracket},
        PlaceCase{"AugmentedWidestOfLastColumn",
                  "1 2 100; 3 4 5",
                  Augmented,
                  YDirection::Down,
                  false,
                  {{{210, 32}, {210, 102}}},
                  {{136, 31}, {131, 31}, {131, 102}, {136, 102}}},
        PlaceCase{"SplitOddColumnsNone",
                  "1 2 3; 4 5 6",
                  Split,
                  YDirection::Down,
                  false,
                  {},
                  kScreenBracket},
        PlaceCase{"SplitEvenColumnsHalfway",
                  "1 2 3 4; 5 6 7 8",
                  Split,
                  YDirection::Down,
                  false,
                  {{{192, 32}, {192, 102}}},
                  {{120, 31}, {115, 31}, {115, 102}, {120, 102}}},
        PlaceCase{"TableauOneRowNone",
                  "1 2 3",
                  Tableau,
                  YDirection::Down,
                  false,
                  {},
                  {{138, 31}, {133, 31}, {133, 68}, {138, 68}}},
        PlaceCase{"TableauTwoLines",
                  "1 2 3; 4 5 6",
                  Tableau,
                  YDirection::Down,
                  false,
                  {{{212, 32}, {212, 102}}, {{136, 67}, {248, 67}}},
                  kScreenBracket},
        PlaceCase{"DecimalAugmented",
                  "1 2 3; 4 5 6",
                  Augmented,
                  YDirection::Down,
                  true,
                  {{{226, 32}, {226, 102}}},
                  {{92, 31}, {87, 31}, {87, 102}, {92, 102}}},
        PlaceCase{"PageTableauMirrored",
                  "1 -3/4 3; 4 5 6",
                  Tableau,
                  YDirection::Up,
                  false,
                  {{{212, -82}, {212, -152}}, {{136, -117}, {248, -117}}},
                  {{138, -81}, {133, -81}, {133, -152}, {138, -152}}}),
    ByName());

// An element's x is v plus its column position: 136 + 58 = 194. The drawn box reaches 16 above and
// below the row's centre, the hit box 17. As rows are 34 apart, the hit boxes of neighbouring rows
// meet without a gap.
TEST(Placing, ElementBoxesOnTheScreenAndOnAPage) {
    const ElemMatrix m = Matrix("1 -3/4 3; 4 5 6");
    const MatrixPlace screen = PlaceMatrix(m, 200, 50, YDirection::Down, false);
    EXPECT_EQ(screen.At(0, 1).x, 194);
    EXPECT_EQ(screen.At(0, 1).drawRect, (CRect{176, 34, 212, 66}));
    EXPECT_EQ(screen.At(0, 1).hitRect, (CRect{176, 33, 212, 67}));
    EXPECT_EQ(screen.At(1, 2).x, 230);
    EXPECT_EQ(screen.At(1, 2).y, 84);
    // The card runs from v - 2 to v + W + 6, and from 18 above the first row's centre to 18 below
    // the last. The shadow is set off to the right and downwards, so it is the outermost part on
    // the right, which matters to the captions.
    EXPECT_EQ(screen.card, (CRect{134, 32, 254, 102}));
    EXPECT_EQ(screen.shadow, (CRect{139, 38, 264, 112}));

    const MatrixPlace page = PlaceMatrix(m, 200, -100, YDirection::Up, false);
    // On a page top is the larger number: -100 + 16 = -84 above -100 - 16 = -116. Code that takes
    // these boxes can't assume top < bottom.
    EXPECT_EQ(page.At(0, 1).drawRect, (CRect{176, -84, 212, -116}));
    EXPECT_EQ(page.At(1, 2).y, -134);

    const MatrixPlace decimal = PlaceMatrix(m, 200, 50, YDirection::Down, true);
    EXPECT_EQ(decimal.width, 3 * kDecimalPitch);
    // With decimals each column takes the same pitch whatever its elements' digits, so positions
    // come from the pitch and not from the column layout.
    EXPECT_EQ(decimal.At(0, 1).x - decimal.At(0, 0).x, kDecimalPitch);
    EXPECT_EQ(decimal.At(0, 0).drawRect.Width(), kDecimalPitch);
    EXPECT_EQ(decimal.columns.totalWidth, screen.columns.totalWidth)
        << "the fractions' columns stay as they are";
}

struct LabelCase {
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> labels;
    YDirection dir;
    bool decimal;
    // One box per row, so that an index into the boxes is also a row number. A matrix built
    // without labels has an empty list instead.
    std::vector<CRect> boxes; // an empty rectangle for a row without a label
};

class Labels : public ::testing::TestWithParam<LabelCase> {};

// Labels start at v + W + 20, here 120. A box is 8 per character plus 26 wide, so "R2" ends at 120
// + 42 = 162 and "1/2R1" at 120 + 66 = 186. It reaches 17 above and below its row's centre, the
// same as a hit box.
TEST_P(Labels, BoxesBesideTheirRows) {
    // One column of ten digits: W = 100, and v = 0 for centreX 58.
    const LabelCase& c = GetParam();
    const int y = c.dir == YDirection::Down ? 50 : -100;
    const MatrixPlace p =
        PlaceMatrix(Matrix("1234567890; 1", Normal, c.labels), 58, y, c.dir, c.decimal);
    EXPECT_EQ(p.labelBoxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Labels,
    ::testing::Values(
        LabelCase{"TwoLabels",
                  {"1/2R1", "R2"},
                  YDirection::Down,
                  false,
                  {{120, 33, 186, 67}, {120, 67, 162, 101}}},
        LabelCase{
            "NoLabelNoBox", {"NULL", "R2"}, YDirection::Down, false, {{}, {120, 67, 162, 101}}},
        // One decimal column: W = 68, v = 58 - 34 - 8 = 16.
        LabelCase{"FollowTheDecimalWidth",
                  {"NULL", "R2"},
                  YDirection::Down,
                  true,
                  {{}, {104, 67, 146, 101}}},
        LabelCase{"OnAPage", {"NULL", "R2"}, YDirection::Up, false, {{}, {120, -117, 162, -151}}},
        LabelCase{"WithoutLabelsNone", {}, YDirection::Down, false, {}}),
    ByName());

// -- The tape in the window

struct TapeCase {
    friend void PrintTo(const TapeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> tape;
    TapeMetrics metrics;
    // Where the first matrix's slot ends. It is the window's height unless the matrix needs more
    // room.
    int firstSlot;
    // The y of each matrix's first row centre, not the edge of its card. The first is the slot's
    // end less 34 per row: 400 - 68 = 332 for two rows.
    std::vector<int> tops;
    // These are in the tape's coordinates. ScrollLeft is (ScrollWidth - window width) / 2, cut
    // towards zero, so a tape that fits gives (383 - 400) / 2 = -8, a negative offset that is
    // expected.
    int centreX, scrollWidth, scrollHeight, scrollLeft, scrollTop;
    bool tooWide;
};

class Tapes : public ::testing::TestWithParam<TapeCase> {};

// The newest matrix is brought to the window's lower edge. In the case of three, the first slot
// ends at 300; the next ones take 20 plus 34 per row, so they end at 300 + 122 = 422 and 422 + 54
// = 476. That gives tops of 320 and 442, a scroll height of 476 + 18 = 494 and a scroll top of 476
// - 300 = 176.
TEST_P(Tapes, SlotsCentreAndScrolling) {
    const TapeCase& c = GetParam();
    std::vector<ElemMatrix> tape;
    for (const std::string& values : c.tape)
        tape.push_back(Matrix(values));
    const TapeLayout layout(tape, c.metrics);
    EXPECT_EQ(layout.FirstSlot(), c.firstSlot);
    std::vector<int> tops;
    for (std::size_t i = 0; i < tape.size(); ++i)
        tops.push_back(layout.MatrixTop(static_cast<int>(i)));
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(layout.CentreX(), c.centreX);
    EXPECT_EQ(layout.ScrollWidth(), c.scrollWidth);
    EXPECT_EQ(layout.ScrollHeight(), c.scrollHeight);
    EXPECT_EQ(layout.ScrollLeft(), c.scrollLeft);
    EXPECT_EQ(layout.ScrollTop(), c.scrollTop);
    EXPECT_EQ(layout.TooWide(), c.tooWide);
    // One centre is shared by the whole tape, so a wide matrix moves the narrow ones too: in the
    // TooWide case the "5" is also centred at 809.
    for (const MatrixPlace& p : layout.Matrices())
        EXPECT_EQ(p.centreX, c.centreX);
}

// The widest matrix sets the scroll width once it outgrows the window. 100 digits give W = 4 + 816
// = 820, hence a scroll width of 822, a centre of 410 + 3 = 413 and a scroll left of (822 - 300) /
// 2 = 261.
INSTANTIATE_TEST_SUITE_P(
    Windows, Tapes,
    ::testing::Values(TapeCase{"Empty", {}, {400, 300}, 300, {}, 202, 383, 318, -8, 0, false},
                      TapeCase{"OneAtTheBottomOfItsSlot",
                               {"1 2; 3 4"},
                               {500, 400},
                               400,
                               {332},
                               252,
                               483,
                               418,
                               -8,
                               0,
                               false},
                      TapeCase{"ThreeScrollTheNewestToTheBottom",
                               {"1 2; 3 4", "1; 2; 3", "5"},
                               {400, 300},
                               300,
                               {232, 320, 442},
                               202,
                               383,
                               494,
                               -8,
                               176,
                               false},
                      // 10 rows need 340 + 35 of the first slot, more than the window.
                      TapeCase{"TallFirstMatrixTakesALongerSlot",
                               {"1;2;3;4;5;6;7;8;9;10", "5"},
                               {400, 300},
                               375,
                               {35, 395},
                               202,
                               383,
                               447,
                               -8,
                               129,
                               false},
                      TapeCase{"WiderThanTheWindowScrollsAcross",
                               {Digits(100)},
                               {300, 300},
                               300,
                               {266},
                               413,
                               822,
                               318,
                               261,
                               0,
                               false},
                      TapeCase{"TooWide",
                               {"5", Digits(199)},
                               {400, 300},
                               300,
                               {266, 320},
                               809,
                               1614,
                               372,
                               607,
                               54,
                               true}),
    ByName());

// An index past the end gives the last matrix and a negative one the first, so a caller may pass
// an index that has gone stale. An empty tape gives 0.
TEST(Tapes, MatrixTopOutsideTheTapeIsTheLastOrNone) {
    const TapeLayout layout({Matrix("1"), Matrix("2; 3")}, TapeMetrics{400, 300});
    EXPECT_EQ(layout.MatrixTop(5), layout.MatrixTop(1));
    EXPECT_EQ(layout.MatrixTop(-1), layout.MatrixTop(0));
    EXPECT_EQ(TapeLayout({}, TapeMetrics{400, 300}).MatrixTop(0), 0);
}

TEST(Tapes, DecimalsPlaceEveryElement68Apart) {
    const TapeLayout layout({Matrix("1/3 2")}, TapeMetrics{400, 300, true});
    // Stops the test before the next line dereferences the pointer. Box returns null for an
    // element or a matrix past the end, as the last two checks show.
    ASSERT_NE(layout.Box(0, 1), nullptr);
    EXPECT_EQ(layout.Box(0, 1)->x - layout.Box(0, 0)->x, 68);
    EXPECT_EQ(layout.Box(0, 2), nullptr);
    EXPECT_EQ(layout.Box(1, 0), nullptr);
}

// -- Hit testing

struct HitCase {
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // The x is relative because the centre depends on the window and the widest matrix. The y is a
    // tape coordinate, not a window one: 442 lies below a window 300 high that has not been
    // scrolled.
    int dx, y; // dx from the centre of the tape
    // Matrix index, then the element's index counted row by row: {0, 3} is row 1, column 1 of the
    // 2 x 2 matrix.
    std::optional<std::pair<int, int>> hit;
};

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, ElementUnderThePoint) {
    // Tops 232, 320 and 442 in a window 400 x 300; the "5" is centred at
    // CentreX - 6 and its hit rectangle reaches 17 above and below.
    const HitCase& c = GetParam();
    const TapeLayout layout({Matrix("1 2; 3 4"), Matrix("1; 2; 3"), Matrix("5")},
                            TapeMetrics{400, 300});
    const auto hit = layout.HitTest(CPoint{layout.CentreX() + c.dx, c.y});
    // An assertion, so that the comparisons below run only when a hit is both expected and found.
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (hit) {
        EXPECT_EQ(hit->matrix, c.hit->first);
        EXPECT_EQ(hit->elem, c.hit->second);
    }
}

// Left and top edges belong to the box, right and bottom ones don't: for the "5" at y 442, 442 -
// 17 = 425 hits and 442 + 17 = 459 misses. That way a point on the border of two rows belongs to
// one of them. At 410 the point is below the middle matrix's last box, which ends at 405, and
// above 425.
INSTANTIATE_TEST_SUITE_P(
    Points, Hits,
    ::testing::Values(HitCase{"TheNewestElement", -6, 442, std::pair{2, 0}},
                      HitCase{"TopEdgeIsInside", -24, 425, std::pair{2, 0}},
                      HitCase{"BottomEdgeIsOutside", -6, 459, std::nullopt},
                      HitCase{"SecondRowOfTheFirstMatrix", 12, 266, std::pair{0, 3}},
                      HitCase{"ThirdRowOfTheMiddleMatrix", -6, 388, std::pair{1, 2}},
                      HitCase{"BetweenMatrices", -6, 410, std::nullopt}),
    ByName());

// -- Captions

struct CaptionCase {
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string caption;
    std::vector<std::string> labels; // none: built without labels
    YDirection dir;
    // The furthest x the caption's box may reach; a box that ends exactly there still fits.
    int rightEdge;
    std::string shown; // "" when none is shown
    CRect box;
};

class Caption : public ::testing::TestWithParam<CaptionCase> {};

// A box is 8 per character plus 8 wide. With the edge at 200 there is room for (80 - 8) / 8 = 9
// characters, so the text is cut to eight and the ellipsis: "upper tr…". Counting goes by
// characters, as a cut by bytes could split a UTF-8 sequence.
TEST_P(Caption, StandsInTheMarginOrIsShortened) {
    // One column of ten digits: W = 100, and v = 0 for centreX 58; the
    // caption starts where labels would, at 120.
    const CaptionCase& c = GetParam();
    ElemMatrix m = Matrix("1234567890; 1", Normal, c.labels);
    m.caption = c.caption;
    MatrixPlace p = PlaceMatrix(m, 58, c.dir == YDirection::Down ? 50 : -100, c.dir, false);
    // Needs the matrix already placed, since the start of the caption follows from its position
    // and width. It writes the text and the box into the same placement.
    PlaceCaption(m, c.rightEdge, p);
    EXPECT_EQ(p.captionText, c.shown);
    EXPECT_EQ(p.captionBox, c.box);
    if (!c.shown.empty()) {
        EXPECT_LE(p.captionBox.right, c.rightEdge);
        // Here the shadow ends at v + W + 16 = 116, four short of the caption's start at 120.
        EXPECT_GT(p.captionBox.left, p.shadow.right) << "clear of the card and its shadow";
        EXPECT_GT(p.captionBox.left, p.rightBracket[1].x) << "clear of the bracket";
    }
}

// With the edge at 152 there is room for three characters. "AB" fits whole and is shown, but the
// long caption would be cut to two letters and an ellipsis and is left out. Labels stand in the
// same place, so a single labelled row suppresses the caption, while rows that are all "NULL"
// don't.
INSTANTIATE_TEST_SUITE_P(
    Margin, Caption,
    ::testing::Values(
        CaptionCase{"Whole", "RREF", {}, YDirection::Down, 400, "RREF", {120, 33, 160, 67}},
        CaptionCase{"JustFits", "RREF", {}, YDirection::Down, 160, "RREF", {120, 33, 160, 67}},
        CaptionCase{"Shortened",
                    "upper triangular form",
                    {},
                    YDirection::Down,
                    200,
                    "upper tr…",
                    {120, 33, 200, 67}},
        CaptionCase{
            "CharactersNotBytes", "Aᵀ", {}, YDirection::Down, 400, "Aᵀ", {120, 33, 144, 67}},
        CaptionCase{"ShortenedBetweenCharacters",
                    "A⁻¹A⁻¹A⁻¹",
                    {},
                    YDirection::Down,
                    168,
                    "A⁻¹A…",
                    {120, 33, 168, 67}},
        CaptionCase{
            "TooLittleRoomLeftOut", "upper triangular form", {}, YDirection::Down, 152, "", {}},
        CaptionCase{"NoRoomAtAll", "AB", {}, YDirection::Down, 100, "", {}},
        CaptionCase{
            "ShortCaptionInLittleRoom", "AB", {}, YDirection::Down, 152, "AB", {120, 33, 144, 67}},
        CaptionCase{"BesideLabelsNone", "RREF", {"R1", "NULL"}, YDirection::Down, 400, "", {}},
        CaptionCase{"AllLabelsNull",
                    "RREF",
                    {"NULL", "NULL"},
                    YDirection::Down,
                    400,
                    "RREF",
                    {120, 33, 160, 67}},
        CaptionCase{"NoCaption", "", {}, YDirection::Down, 400, "", {}},
        CaptionCase{"OnAPage", "RREF", {}, YDirection::Up, 400, "RREF", {120, -83, 160, -117}}),
    ByName());

// Ordered top below bottom, whichever way y grows.
CRect Normalised(CRect r) {
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// The comparisons are strict, so boxes that merely share an edge don't overlap.
bool Overlap(const CRect& a, const CRect& b) {
    const CRect p = Normalised(a), q = Normalised(b);
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

TEST(TapeCaptions, StayInTheMarginClearOfEveryMatrix) {
    std::vector<ElemMatrix> tape{Matrix("1 2; 3 4"), Matrix("5"), Matrix("1/2 3; 4 5; 6 7"),
                                 Matrix("8 9", Normal, {"R1"})};
    const char* captions[] = {"entered", "recalled from A", "A⁻¹", "R1"};
    for (std::size_t i = 0; i < tape.size(); ++i)
        tape[i].caption = captions[i];
    const TapeLayout layout(tape, TapeMetrics{500, 300, false});
    const auto& places = layout.Matrices();
    ASSERT_EQ(places.size(), tape.size());
    EXPECT_TRUE(places[3].captionText.empty()) << "a labelled matrix shows none";
    // Leaves out the last matrix, whose label suppresses its caption. The inner loop still visits
    // it, so the other captions are checked against its label, and each caption against its own
    // card too.
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        const CRect box = places[i].captionBox;
        EXPECT_EQ(places[i].captionText, captions[i]);
        EXPECT_LE(box.right, layout.ScrollWidth() - 8);
        EXPECT_EQ(box.top, places[i].y - 17) << "level with the first row";
        for (std::size_t j = 0; j < places.size(); ++j) {
            EXPECT_FALSE(Overlap(box, places[j].card)) << "card of matrix " << j;
            EXPECT_FALSE(Overlap(box, places[j].shadow)) << "shadow of matrix " << j;
            for (const CRect& label : places[j].labelBoxes)
                EXPECT_FALSE(Overlap(box, label)) << "label of matrix " << j;
        }
    }
}

// The fourth argument is the centre, 200, so the page is taken to be 400 wide and captions must
// end a margin before that. The first matrix is narrow enough to keep its caption whole; 30 digits
// leave room for a part of the second.
TEST(PrintedPage, CaptionsReachNoFurtherThanThePage) {
    std::vector<ElemMatrix> tape{Matrix("1 2"), Matrix(Digits(30))};
    tape[0].caption = "RREF";
    tape[1].caption = "a caption far too long for what is left of the page";
    const auto places = printing::PlacePage(tape, {0, 2}, 1, 200);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].place.captionText, "RREF");
    const CRect box = places[0].place.captionBox;
    // The box mirrors the screen's: its top is above the row's centre and has the larger y.
    EXPECT_EQ(box.top, printing::kFirstRowY + 17);
    EXPECT_EQ(box.bottom, printing::kFirstRowY - 17);
    const std::string& cut = places[1].place.captionText;
    ASSERT_FALSE(cut.empty());
    EXPECT_TRUE(cut.ends_with("…")) << cut;
    EXPECT_LE(places[1].place.captionBox.right, 400 - printing::kWidthMargin);
}

// -- A printed page

TEST(PrintedPage, MatricesOfAPageFromItsTopDown) {
    const std::vector<ElemMatrix> tape{Matrix("1 2"), Matrix("3; 4"), Matrix("5")};
    // Page p, counted from 1, holds the matrices from starts[p - 1] up to but not including
    // starts[p]. The last entry is the tape's length, so page 1 has matrices 0 and 1 and page 2
    // has matrix 2.
    const std::vector<int> starts{0, 2, 3};

    const auto first = printing::PlacePage(tape, starts, 1, 300);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].matrix, 0);
    EXPECT_EQ(first[0].place.y, printing::kFirstRowY);
    EXPECT_EQ(first[1].matrix, 1);
    // The step down is 34 per row of the matrix above, here one row, plus the gap. Rows inside a
    // matrix also go down by 34.
    EXPECT_EQ(first[1].place.y, printing::kFirstRowY - 34 - printing::kMatrixGap);
    EXPECT_EQ(first[1].place.dir, YDirection::Up);
    EXPECT_EQ(first[1].place.centreX, 300);
    EXPECT_EQ(first[1].place.At(1, 0).y, first[1].place.y - 34);

    const auto second = printing::PlacePage(tape, starts, 2, 300);
    ASSERT_EQ(second.size(), 1u);
    // The index refers to the whole tape and doesn't restart on each page, though the position
    // does.
    EXPECT_EQ(second[0].matrix, 2);
    EXPECT_EQ(second[0].place.y, printing::kFirstRowY);

    // With three starts there are two pages, so 0, 3 and -1 all lie outside and must give an empty
    // page rather than read past the list. An empty list of starts has no pages at all.
    for (int outside : {0, 3, -1})
        EXPECT_TRUE(printing::PlacePage(tape, starts, outside, 300).empty()) << outside;
    EXPECT_TRUE(printing::PlacePage(tape, {}, 1, 300).empty()) << "a job never prepared";
}

} // namespace
