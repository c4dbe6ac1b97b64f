// The zooming device context: every coordinate, rectangle, pen width and
// font height reaches the target scaled and rounded to the nearest unit,
// the setters hand back what the caller selected, and the zoom's steps.
#include "seams/ZoomDC.h"
#include "support/RecordingDC.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

namespace {

using test_support::ByName;
using Op = DCCall::Op;

struct ScaleCase {
    std::string name;
    int value;
    int percent;
    int zoomed;
    int unzoomed; // the actual-size unit `value` lies in at that zoom
};

class ZoomScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ZoomScale, RoundsToNearestAndMapsBackIntoTheUnit) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(Zoomed(c.value, c.percent), c.zoomed);
    EXPECT_EQ(Unzoomed(c.value, c.percent), c.unzoomed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ZoomScale,
    ::testing::Values(
        ScaleCase{"ActualSize", 37, 100, 37, 37}, ScaleCase{"Double", 37, 200, 74, 18},
        ScaleCase{"HalfRoundsUp", 37, 50, 19, 74},
        ScaleCase{"NegativeHalfRoundsAwayFromZero", -37, 50, -19, -74},
        ScaleCase{"NegativeFloorsBack", -1, 200, -2, -1}, ScaleCase{"TwoThirds", 100, 67, 67, 149},
        ScaleCase{"OneAndAQuarter", 18, 125, 23, 14}, ScaleCase{"FourTimes", -16, 400, -64, -4},
        ScaleCase{"LargeStaysExact", 1 << 26, 400, 1 << 28, 1 << 24}),
    ByName());

TEST(ZoomSteps, RunFromHalfToFourTimesAndStopAtTheEnds) {
    int percent = kActualZoom;
    std::vector<int> up;
    for (int i = 0; i < 20 && (up.empty() || up.back() != kMaxZoom); ++i)
        up.push_back(percent = ZoomInStep(percent));
    EXPECT_EQ(up, (std::vector<int>{110, 125, 150, 175, 200, 250, 300, 400}));
    EXPECT_EQ(ZoomInStep(kMaxZoom), kMaxZoom);
    std::vector<int> down;
    percent = kActualZoom;
    for (int i = 0; i < 20 && (down.empty() || down.back() != kMinZoom); ++i)
        down.push_back(percent = ZoomOutStep(percent));
    EXPECT_EQ(down, (std::vector<int>{90, 75, 67, 50}));
    EXPECT_EQ(ZoomOutStep(kMinZoom), kMinZoom);
    // Between steps, each way goes to the neighbouring step.
    EXPECT_EQ(ZoomInStep(160), 175);
    EXPECT_EQ(ZoomOutStep(160), 150);
}

TEST(ZoomSteps, AValueFromOutsideBecomesTheNearestStep) {
    EXPECT_EQ(ValidZoom(200), 200);
    EXPECT_EQ(ValidZoom(199), 200);
    EXPECT_EQ(ValidZoom(66), 67);
    EXPECT_EQ(ValidZoom(49), kActualZoom);
    EXPECT_EQ(ValidZoom(401), kActualZoom);
    EXPECT_EQ(ValidZoom(0), kActualZoom);
    EXPECT_EQ(ValidZoom(-200), kActualZoom);
}

TEST(ZoomDC, EveryDrawingCallReachesTheTargetScaled) {
    CRecordingDC target;
    CZoomDC dc(target, 150);
    dc.SelectFont(CFontSpec{"Times New Roman", 18, 600});
    dc.SelectPen(CPen{CPen::Dot, 1, RGB(1, 2, 3)});
    dc.DrawText("3", CRect{10, 20, 30, 41}, DT_CENTER);
    dc.TextOut(-7, 9, "-");
    dc.MoveTo(2, 4);
    dc.LineTo(6, 8);
    dc.Polyline({{0, 0}, {3, 5}, {-3, 7}});
    dc.Rectangle(CRect{1, 1, 11, 21});
    dc.FillRect(CRect{4, 4, 5, 5}, RGB(9, 9, 9));

    EXPECT_EQ(target.Of(Op::SelectFont).front().font.height, 27);
    const DCCall pen = target.Of(Op::SelectPen).back();
    EXPECT_EQ(pen.pen.width, 2);
    EXPECT_EQ(pen.pen.style, CPen::Dot);
    EXPECT_EQ(pen.pen.color, RGB(1, 2, 3));
    const DCCall text = target.Of(Op::DrawText).front();
    EXPECT_EQ(text.rect, (CRect{15, 30, 45, 62}));
    EXPECT_EQ(text.format, static_cast<unsigned>(DT_CENTER));
    EXPECT_EQ(target.Of(Op::TextOut).front().points.front(), (CPoint{-11, 14}));
    EXPECT_EQ(target.Of(Op::Line).front().points, (std::vector<CPoint>{{3, 6}, {9, 12}}));
    EXPECT_EQ(target.Of(Op::Polyline).front().points,
              (std::vector<CPoint>{{0, 0}, {5, 8}, {-5, 11}}));
    EXPECT_EQ(target.Of(Op::Rectangle).front().rect, (CRect{2, 2, 17, 32}));
    const DCCall fill = target.Of(Op::FillRect).front();
    EXPECT_EQ(fill.rect, (CRect{6, 6, 8, 8}));
    EXPECT_EQ(fill.color, RGB(9, 9, 9));
}

TEST(ZoomDC, HandsBackWhatTheCallerSelectedNotTheZoomedForm) {
    CRecordingDC target;
    const CFontSpec original = target.SelectFont(CFontSpec{"Arial", 12, 400});
    (void)original;
    CZoomDC dc(target, 200);
    const CFontSpec tape{"Times New Roman", 18, 600};
    // The first selection hands back the target's font as it was.
    EXPECT_EQ(dc.SelectFont(tape), (CFontSpec{"Arial", 12, 400}));
    // A drawing that puts back what it found puts back the caller's size,
    // which the decorator zooms again.
    EXPECT_EQ(dc.SelectFont(CFontSpec{"Arial", 9, 400}), tape);
    EXPECT_EQ(target.Of(Op::SelectFont).back().font.height, 18);

    const CPen thin{CPen::Solid, 1, RGB(0, 0, 0)};
    dc.SelectPen(thin);
    EXPECT_EQ(dc.SelectPen(CPen{CPen::Solid, 3, RGB(0, 0, 0)}), thin);
    EXPECT_EQ(target.Of(Op::SelectPen).back().pen.width, 6);
}

TEST(ZoomDC, ThePenInForceIsZoomedForItsTimeAndPutBack) {
    CRecordingDC target;
    const CPen before{CPen::Solid, 1, RGB(7, 7, 7)};
    target.SelectPen(before);
    {
        CZoomDC dc(target, 300);
        dc.MoveTo(0, 0);
        dc.LineTo(1, 0); // with the pen that was in force, as a fraction's bar is drawn
        const DCCall line = target.Of(Op::Line).back();
        EXPECT_EQ(line.pen, (CPen{CPen::Solid, 3, RGB(7, 7, 7)}));
        // The caller sees the pen at its own size.
        EXPECT_EQ(dc.SelectPen(CPen{CPen::Dot, 1, RGB(0, 0, 0)}), before);
    }
    EXPECT_EQ(target.Of(Op::SelectPen).back().pen, before);

    // At actual size the target sees nothing but the drawing.
    CRecordingDC untouched;
    {
        CZoomDC dc(untouched, kActualZoom);
        dc.LineTo(1, 1);
    }
    EXPECT_TRUE(untouched.Of(Op::SelectPen).empty());
}

TEST(ZoomDC, APenNeverVanishesWhenZoomedOut) {
    CRecordingDC target;
    CZoomDC dc(target, 50);
    dc.SelectPen(CPen{CPen::Solid, 1, RGB(0, 0, 0)});
    EXPECT_EQ(target.Of(Op::SelectPen).back().pen.width, 1);
}

} // namespace
