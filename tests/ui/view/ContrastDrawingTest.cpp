// The tape drawn through CContrastDC: in each high-contrast palette every
// colour that reaches the device is one of the palette's, and the normal
// drawing uses only colours the palette lists, so none falls back on a
// guess.
#include "edit/EditBox.h"
#include "layout/DrawingConstants.h"
#include "layout/TapeColours.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace view_test;
using Op = DCCall::Op;

// A tape of three cards (the older two in both card colours, one with
// labels and one with a caption), a check's marks, the edit box with a
// selection and the revise band, drawn in scheme s in the window's order.
CRecordingDC DrawTape(TapeScheme s) {
    CRecordingDC device;
    CContrastDC dc(device, s);
    const ElemMatrix first = Matrix("1 -3/4; 2 5");
    MatrixPlace firstPlace = PlaceMatrix(first, 200, 40, YDirection::Down, false);
    firstPlace.captionText = "Entered";
    firstPlace.captionBox = CRect{260, 30, 400, 50};
    PaintMatrix(dc, first, firstPlace, 2);

    const ElemMatrix second = Matrix("1 2 3; 0 1 -1/2", Augmented, {"NULL", "R2-2R1"});
    const MatrixPlace secondPlace = PlaceMatrix(second, 200, 140, YDirection::Down, false);
    PaintMatrix(dc, second, secondPlace, 1);

    const ElemMatrix third = Matrix("1 2; 3 4");
    const MatrixPlace thirdPlace = PlaceMatrix(third, 200, 240, YDirection::Down, true);
    PaintMatrix(dc, third, thirdPlace, 0);
    PaintMarks(dc, third, thirdPlace, 1, 2, {2});

    CEditState edit;
    edit.m_bSelection = true;
    edit.m_nSelAnchor = 0;
    edit.m_nSelEnd = 1;
    DrawEditBox(dc, edit, "-12/5", 180, 240, false, CPoint{});
    DrawEditBox(dc, edit, "0", 220, 240, false, CPoint{});
    // The band comes last, as in the window.
    PaintBand(dc, second, secondPlace, 0, 1, 1);
    return device;
}

// Every colour the device drew with: fills, the text and, behind opaque
// text, its ground, and the pens of lines and outlines.
std::set<COLORREF> ColoursDrawn(const CRecordingDC& dc) {
    std::set<COLORREF> colours;
    for (const DCCall& call : dc.calls)
        switch (call.op) {
        case Op::FillRect:
            colours.insert(call.color);
            break;
        case Op::DrawText:
        case Op::TextOut:
            colours.insert(call.textColor);
            if (call.bkMode == OPAQUE)
                colours.insert(call.bkColor);
            break;
        case Op::Line:
        case Op::Polyline:
        case Op::Rectangle:
            colours.insert(call.pen.color);
            break;
        default:
            break;
        }
    return colours;
}

struct SchemeCase {
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    TapeScheme scheme;
};

class TapeInScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(TapeInScheme, DrawsOnlyThePalettesColours) {
    const TapeScheme s = GetParam().scheme;
    const std::vector<COLORREF> palette = SchemeColours(s);
    const std::set<COLORREF> drawn = ColoursDrawn(DrawTape(s));
    for (COLORREF c : drawn)
        EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end())
            << std::hex << "colour " << c << " is not the palette's";
    // The newest matrix's face is among them: the highlight is drawn.
    EXPECT_TRUE(drawn.count(MapTapeColour(s, drawing::kCurrentCard)));
}

INSTANTIATE_TEST_SUITE_P(Table, TapeInScheme,
                         ::testing::Values(SchemeCase{"Normal", TapeScheme::Normal},
                                           SchemeCase{"DarkOnLight", TapeScheme::DarkOnLight},
                                           SchemeCase{"LightOnDark", TapeScheme::LightOnDark}),
                         ByName{});

// In a high-contrast palette the text stands out from every fill it is
// drawn over: each text's colour against the last fill under its box.
class TapeInHighContrast : public TapeInScheme {};

TEST_P(TapeInHighContrast, TextContrastsWithTheFillUnderIt) {
    const TapeScheme s = GetParam().scheme;
    const CRecordingDC dc = DrawTape(s);
    std::vector<DCCall> fills;
    for (const DCCall& call : dc.calls) {
        if (call.op == Op::FillRect)
            fills.push_back(call);
        if (call.op != Op::DrawText)
            continue;
        const CPoint centre{(call.rect.left + call.rect.right) / 2,
                            (call.rect.top + call.rect.bottom) / 2};
        const auto under = std::find_if(fills.rbegin(), fills.rend(),
                                        [&](const DCCall& f) { return f.rect.Contains(centre); });
        const COLORREF ground =
            under != fills.rend() ? under->color : MapTapeColour(s, drawing::kBackground);
        const COLORREF back = call.bkMode == OPAQUE ? call.bkColor : ground;
        EXPECT_GE(ContrastRatio(call.textColor, back), 7.0) << '"' << call.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TapeInHighContrast,
                         ::testing::Values(SchemeCase{"DarkOnLight", TapeScheme::DarkOnLight},
                                           SchemeCase{"LightOnDark", TapeScheme::LightOnDark}),
                         ByName{});

} // namespace
