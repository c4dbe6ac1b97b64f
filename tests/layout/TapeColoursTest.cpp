// The tape's palettes: the normal one keeps every colour, the
// high-contrast ones make text legible on every ground, keep the newest
// matrix distinct, and turn colours they do not list into ink or ground;
// CContrastDC maps what passes through it and leaves the device as it
// found it.
#include "layout/TapeColours.h"
#include "layout/DrawingConstants.h"
#include "support/RecordingDC.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace drawing;
using Op = DCCall::Op;

// Normal is left out because it maps each colour to itself and has tests of its own. The loops
// over this array state what both remaining schemes must hold.
constexpr TapeScheme kHighContrast[] = {TapeScheme::DarkOnLight, TapeScheme::LightOnDark};

// Tells only the two high-contrast schemes apart: Normal would be printed as LightOnDark, so a
// loop that includes it needs a case here.
const char* Name(TapeScheme s) {
    return s == TapeScheme::DarkOnLight ? "DarkOnLight" : "LightOnDark";
}

// Every colour the normal drawing uses.
constexpr COLORREF kNormalColours[] = {
    kCurrentCard, kOddCard,      kEvenCard,    kShadow,         kBlack,          kWhite,
    kBand,        kLabelOutline, kLabelShadow, kLabelLowerEdge, kLabelUpperEdge, kLabelFace,
    kBackground,  kMarkedWrong,  kCaptionText, kEditOutline,    kEditShade,      kEditFace,
};

TEST(TapePalette, NormalKeepsEveryColour) {
    for (COLORREF c : kNormalColours)
        EXPECT_EQ(MapTapeColour(TapeScheme::Normal, c), c) << std::hex << c;
    // And colours it does not list.
    for (COLORREF c : {RGB(1, 2, 3), RGB(120, 40, 200), RGB(250, 250, 250)})
        EXPECT_EQ(MapTapeColour(TapeScheme::Normal, c), c) << std::hex << c;
}

// A colour missing from the palette would not fail to map: the high-contrast schemes would quietly
// turn it into plain ink or ground. This test catches that, but only for colours entered in
// kNormalColours, so a new drawing colour belongs there too.
TEST(TapePalette, ListsEveryColourOfTheNormalDrawing) {
    const std::vector<COLORREF> listed = SchemeColours(TapeScheme::Normal);
    for (COLORREF c : kNormalColours)
        EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end()) << std::hex << c;
}

// Ink and the ground it stands on, in normal colours, and the contrast the
// high-contrast schemes must reach between them.
struct Pair {
    // Found by GoogleTest through the argument's type, so a failing case prints its name rather
    // than its raw bytes.
    friend void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }
    std::string name;
    COLORREF ink;
    COLORREF ground;
    // Inclusive lower bound, on the scale of ContrastRatio from 1 (same colour) to 21 (black on
    // white).
    double least;
};

class HighContrastPair : public ::testing::TestWithParam<Pair> {};

// Both colours are mapped before the ratio is taken, since the table holds normal colours. The
// checks are EXPECTs, so a pair that fails in one scheme is still measured in the other.
TEST_P(HighContrastPair, IsLegibleInBothSchemes) {
    const Pair& p = GetParam();
    for (TapeScheme s : kHighContrast)
        EXPECT_GE(ContrastRatio(MapTapeColour(s, p.ink), MapTapeColour(s, p.ground)), p.least)
            << Name(s);
}

// The least ratio depends on the use: 7 for text and for the card's shadow, 4.5 for the mark, 3
// for the outlines and for the band against the current card.
INSTANTIATE_TEST_SUITE_P(
    Table, HighContrastPair,
    ::testing::Values(
        Pair{"TextOnGround", kBlack, kBackground, 7}, Pair{"TextOnOddCard", kBlack, kOddCard, 7},
        Pair{"TextOnEvenCard", kBlack, kEvenCard, 7},
        Pair{"TextOnCurrentCard", kBlack, kCurrentCard, 7},
        Pair{"TextOnLabel", kBlack, kLabelFace, 7}, Pair{"TextInEditBox", kBlack, kEditFace, 7},
        Pair{"BandText", kWhite, kBand, 7}, Pair{"Caption", kCaptionText, kBackground, 7},
        // The edges that show where a card or a box ends.
        Pair{"CardShadowOnGround", kShadow, kBackground, 7},
        Pair{"LabelOutlineOnCard", kLabelOutline, kCurrentCard, 3},
        Pair{"EditOutlineOnCard", kEditOutline, kCurrentCard, 3},
        Pair{"BandOnCurrentCard", kBand, kCurrentCard, 3},
        // What a check marks stands out on every card.
        Pair{"MarkOnCurrentCard", kMarkedWrong, kCurrentCard, 4.5},
        Pair{"MarkOnOddCard", kMarkedWrong, kOddCard, 4.5},
        Pair{"MarkOnEvenCard", kMarkedWrong, kEvenCard, 4.5}),
    test_support::ByName{});

// Asks only that the colours differ, not for a contrast between them. Odd and even cards may share
// a colour, or match the ground, without failing here.
TEST(TapePalette, NewestMatrixStandsOutInBothSchemes) {
    for (TapeScheme s : kHighContrast) {
        const COLORREF current = MapTapeColour(s, kCurrentCard);
        EXPECT_NE(current, MapTapeColour(s, kOddCard)) << Name(s);
        EXPECT_NE(current, MapTapeColour(s, kEvenCard)) << Name(s);
        EXPECT_NE(current, MapTapeColour(s, kBackground)) << Name(s);
    }
}

TEST(TapePalette, GroundAndTextFollowTheScheme) {
    EXPECT_EQ(MapTapeColour(TapeScheme::DarkOnLight, kBackground), RGB(255, 255, 255));
    EXPECT_EQ(MapTapeColour(TapeScheme::DarkOnLight, kBlack), RGB(0, 0, 0));
    EXPECT_EQ(MapTapeColour(TapeScheme::LightOnDark, kBackground), RGB(0, 0, 0));
    EXPECT_EQ(MapTapeColour(TapeScheme::LightOnDark, kBlack), RGB(255, 255, 255));
}

// A colour the palette does not list becomes ink or ground by its
// lightness.
struct Unlisted {
    friend void PrintTo(const Unlisted& u, std::ostream* os) { *os << u.name; }
    std::string name;
    COLORREF colour;
    // Expected results, written as final colours and not mapped again.
    COLORREF darkOnLight;
    COLORREF lightOnDark;
};

class UnlistedColour : public ::testing::TestWithParam<Unlisted> {};

TEST_P(UnlistedColour, BecomesInkOrGround) {
    const Unlisted& u = GetParam();
    const std::vector<COLORREF> listed = SchemeColours(TapeScheme::Normal);
    // A listed colour would be answered from the palette and the case would no longer test the
    // rule for unlisted ones, so the test stops here if the palette gains it.
    ASSERT_EQ(std::find(listed.begin(), listed.end(), u.colour), listed.end());
    EXPECT_EQ(MapTapeColour(TapeScheme::DarkOnLight, u.colour), u.darkOnLight);
    EXPECT_EQ(MapTapeColour(TapeScheme::LightOnDark, u.colour), u.lightOnDark);
}

// Named by colour, not by role: black is ink in DarkOnLight and ground in LightOnDark. That is why
// the two expected colours of each row below are opposites.
constexpr COLORREF kInkW = RGB(255, 255, 255), kInkB = RGB(0, 0, 0);
// Lightness is not a plain average of the channels. PureGreen averages 85, far below the middle of
// the scale, yet counts as light. Nor is it the strongest channel: DarkBlue reaches 200 and counts
// as dark, while LightGrey at 170 counts as light.
INSTANTIATE_TEST_SUITE_P(Table, UnlistedColour,
                         ::testing::Values(Unlisted{"DarkBlue", RGB(10, 10, 200), kInkB, kInkW},
                                           Unlisted{"DarkGrey", RGB(60, 60, 60), kInkB, kInkW},
                                           Unlisted{"PalePink", RGB(250, 200, 200), kInkW, kInkB},
                                           Unlisted{"LightGrey", RGB(170, 170, 170), kInkW, kInkB},
                                           Unlisted{"PureGreen", RGB(0, 255, 0), kInkW, kInkB}),
                         test_support::ByName{});

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminances from 0 to 1, so white and
// black give 1.05 / 0.05 = 21, in either argument order. For the grey 118, 4.54 against white
// leaves 21 / 4.54, about 4.63, against black.
TEST(TapePalette, ContrastRatioSpansOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(RGB(90, 90, 90), RGB(90, 90, 90)), 1.0);
    // Mid grey has about the same contrast with black and with white.
    EXPECT_NEAR(ContrastRatio(RGB(118, 118, 118), RGB(255, 255, 255)), 4.54, 0.01);
}

// The active scheme outlives the test, so it must be put back for the tests that run after it.
TEST(TapePalette, ActiveSchemeHookReturnsTheOneItReplaces) {
    const TapeScheme before = SetActiveTapeScheme(TapeScheme::LightOnDark);
    EXPECT_EQ(ActiveTapeScheme(), TapeScheme::LightOnDark);
    // This call also does the restoring, so it cannot be dropped as a mere check.
    EXPECT_EQ(SetActiveTapeScheme(before), TapeScheme::LightOnDark);
    EXPECT_EQ(ActiveTapeScheme(), before);
}

// -- CContrastDC

// A short drawing with text, a band colour, a pen and fills.
void Draw(CDC& dc) {
    dc.FillRect(CRect{0, 0, 10, 10}, kCurrentCard);
    dc.DrawText("7", CRect{0, 0, 10, 10}, kCentredLine);
    // Each setter returns the value it replaces; these are kept to undo the changes below.
    const COLORREF text = dc.SetTextColor(kWhite);
    const COLORREF back = dc.SetBkColor(kBand);
    const CPen pen = dc.SelectPen(CPen{CPen::Dot, 2, kLabelOutline});
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.SelectPen(pen);
    dc.SetBkColor(back);
    dc.SetTextColor(text);
    // Drawn after the restoring, so its recorded text colour shows whether the values handed back
    // were the right ones.
    dc.TextOut(5, 5, "-");
}

TEST(ContrastDC, NormalSchemePassesEveryCallThrough) {
    CRecordingDC direct, wrapped;
    Draw(direct);
    {
        // The inner scope ends the wrapper before the counts are compared, so calls made by its
        // constructor or destructor would show up as extra ones.
        CContrastDC dc(wrapped, TapeScheme::Normal);
        Draw(dc);
    }
    // Must be an ASSERT: the loop indexes both lists by the length of the direct one.
    ASSERT_EQ(wrapped.calls.size(), direct.calls.size());
    for (std::size_t i = 0; i < direct.calls.size(); ++i) {
        EXPECT_EQ(wrapped.calls[i].op, direct.calls[i].op) << i;
        EXPECT_EQ(wrapped.calls[i].color, direct.calls[i].color) << i;
        EXPECT_EQ(wrapped.calls[i].pen, direct.calls[i].pen) << i;
        EXPECT_EQ(wrapped.calls[i].textColor, direct.calls[i].textColor) << i;
    }
}

TEST(ContrastDC, MapsEveryColourAndHandsBackTheDrawingsOwn) {
    for (TapeScheme s : kHighContrast) {
        SCOPED_TRACE(Name(s));
        CRecordingDC device;
        {
            CContrastDC dc(device, s);
            dc.FillRect(CRect{0, 0, 10, 10}, kCurrentCard);
            dc.DrawText("7", CRect{0, 0, 10, 10}, kCentredLine);
            // The device itself holds the mapped colour by now. In LightOnDark that is white, so
            // passing on the device's own answer would fail here.
            EXPECT_EQ(dc.SetTextColor(kWhite), kBlack) << "the drawing sees its own colours";
            EXPECT_EQ(dc.SetBkColor(kBand), kWhite);
            EXPECT_EQ(dc.SelectPen(CPen{CPen::Dot, 2, kLabelOutline}), CPen{});
            dc.MoveTo(1, 2);
            dc.LineTo(3, 4);
            // The drawing ends without restoring anything, which leaves that work to the wrapper's
            // destructor.
            dc.TextOut(5, 5, "-");
        }
        EXPECT_EQ(device.Of(Op::FillRect).at(0).color, MapTapeColour(s, kCurrentCard));
        // This text was drawn before any colour was set through the wrapper, so its colour can
        // only come from what the device already had.
        EXPECT_EQ(device.Of(Op::DrawText).at(0).textColor, MapTapeColour(s, kBlack))
            << "the device's first text colour is mapped too";
        EXPECT_EQ(device.Of(Op::DrawText).at(0).pen.color, MapTapeColour(s, kBlack))
            << "and its first pen";
        // Only the pen's colour is mapped; its style and width arrive unchanged.
        const DCCall line = device.Of(Op::Line).at(0);
        EXPECT_EQ(line.pen, (CPen{CPen::Dot, 2, MapTapeColour(s, kLabelOutline)}));
        const DCCall minus = device.Of(Op::TextOut).at(0);
        EXPECT_EQ(minus.textColor, MapTapeColour(s, kWhite));
        EXPECT_EQ(minus.bkColor, MapTapeColour(s, kBand));
        // The device is left with the colours it had.
        EXPECT_EQ(device.Of(Op::SetTextColor).back().color, kBlack);
        // The last recorded call must carry the device's original, unmapped value.
        EXPECT_EQ(device.Of(Op::SetBkColor).back().color, kWhite);
        EXPECT_EQ(device.Of(Op::SelectPen).back().pen, CPen{});
    }
}

TEST(ContrastDC, LearnsColoursTheDeviceHadBefore) {
    CRecordingDC device;
    device.SetTextColor(kCaptionText);
    // Clears the record only; the device keeps kCaptionText as its text colour, which the wrapper
    // has to pick up.
    device.calls.clear();
    {
        CContrastDC dc(device, TapeScheme::LightOnDark);
        dc.DrawText("x", CRect{0, 0, 5, 5}, kCentredLine);
        // Changing the colour here means the final check passes only if the wrapper remembers the
        // device's first colour, not the last one set.
        EXPECT_EQ(dc.SetTextColor(kBlack), kCaptionText);
    }
    EXPECT_EQ(device.Of(Op::DrawText).at(0).textColor,
              MapTapeColour(TapeScheme::LightOnDark, kCaptionText));
    EXPECT_EQ(device.Of(Op::SetTextColor).back().color, kCaptionText);
}

} // namespace
