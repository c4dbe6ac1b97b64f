// The zoomed tape: drawn at every zoom as at actual size with every
// coordinate, pen and font scaled; hit in place where it is drawn; and zoomed
// by the commands and by Ctrl with the wheel.
#include "EditingFixture.h"
#include "layout/DrawingConstants.h"
#include "seams/ZoomDC.h"
#include "support/RecordingDC.h"
#include "support/TestTables.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

using namespace view_test;
using test_support::ByName;
using Op = DCCall::Op;

// The view with its drawing open to the test.
class RecordedView : public CVorlenView {
public:
    using CVorlenView::CVorlenView;
    using CVorlenView::OnDraw;
};

enum class TapeKind { Fractions, Decimals, Editing, Selected };

struct ZoomCase {
    std::string name;
    TapeKind tape;
    int percent;
};

// Every call of `zoomed` is the call of `actual` at the same place in the
// list, moved by (dx, dy) at actual size and then zoomed: its text and
// format, its points and rectangle to within a pixel, its pen's width and
// its font's height.
// The drawing calls only: the pens and fonts are compared as each call
// found them in force.
std::vector<DCCall> Drawing(const CRecordingDC& dc) {
    std::vector<DCCall> calls;
    for (const DCCall& call : dc.calls)
        if (call.op != Op::SelectPen && call.op != Op::SelectFont)
            calls.push_back(call);
    return calls;
}

void ExpectScaled(const CRecordingDC& actualDC, const CRecordingDC& zoomedDC, int dx, int dy,
                  int percent) {
    const std::vector<DCCall> actual = Drawing(actualDC), zoomed = Drawing(zoomedDC);
    ASSERT_EQ(actual.size(), zoomed.size());
    auto near = [percent](int a, int b, int shift) {
        return std::abs(Zoomed(a + shift, percent) - b) <= 1;
    };
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const DCCall& a = actual[i];
        const DCCall& z = zoomed[i];
        SCOPED_TRACE("call " + std::to_string(i) + " \"" + a.text + "\"");
        ASSERT_EQ(a.op, z.op);
        EXPECT_EQ(a.text, z.text);
        EXPECT_EQ(a.format, z.format);
        EXPECT_EQ(a.color, z.color);
        EXPECT_EQ(a.textColor, z.textColor);
        EXPECT_EQ(Zoomed(a.font.height, percent), z.font.height);
        if (a.op == Op::Line || a.op == Op::Polyline || a.op == Op::Rectangle) {
            EXPECT_EQ(std::max(1, Zoomed(a.pen.width, percent)), z.pen.width);
            EXPECT_EQ(a.pen.style, z.pen.style);
        }
        if (a.op == Op::DrawText || a.op == Op::Rectangle || a.op == Op::FillRect) {
            EXPECT_TRUE(near(a.rect.left, z.rect.left, dx) &&
                        near(a.rect.right, z.rect.right, dx) && near(a.rect.top, z.rect.top, dy) &&
                        near(a.rect.bottom, z.rect.bottom, dy))
                << "(" << a.rect.left << ", " << a.rect.top << ", " << a.rect.right << ", "
                << a.rect.bottom << ") became (" << z.rect.left << ", " << z.rect.top << ", "
                << z.rect.right << ", " << z.rect.bottom << ")";
        }
        ASSERT_EQ(a.points.size(), z.points.size());
        for (std::size_t k = 0; k < a.points.size(); ++k)
            EXPECT_TRUE(near(a.points[k].x, z.points[k].x, dx) &&
                        near(a.points[k].y, z.points[k].y, dy))
                << "point " << k << " (" << a.points[k].x << ", " << a.points[k].y << ") became ("
                << z.points[k].x << ", " << z.points[k].y << ")";
    }
}

class ZoomedTape : public ::testing::TestWithParam<ZoomCase>, protected EditingFixture {};

TEST_P(ZoomedTape, DrawsEveryCallOfTheActualSizeScaled) {
    const ZoomCase& c = GetParam();
    // Small enough to show whole at 400 %, so that the same matrices are
    // drawn at every zoom: fractions with signs, labels, a type's
    // separators and two cards.
    doc.AppendMatrix(M("2 -4/3 1 7; -3/5 1 5 8; 1 -1 22/7 -1/2"), Augmented, 1);
    doc.m_matrices.back().labels = {"1/2R1", "R2+3/5R1", "R3-R1"};
    doc.AppendMatrix(M("-1/2 3; 4 5/6"), Normal, 0);
    auto shown = std::make_unique<RecordedView>(doc);
    RecordedView& v = *shown;
    v.OnInitialUpdate();
    v.resize(1700, 1500);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QCoreApplication::processEvents();
    if (c.tape == TapeKind::Decimals)
        v.OnDecimals();
    if (c.tape == TapeKind::Selected)
        v.SelectMatrix(0);
    if (c.tape == TapeKind::Editing) {
        QTest::keyClick(&v, Qt::Key_F2);
        QTest::keyClicks(&v, "-12/5");
        ASSERT_TRUE(v.IsEditing());
    }
    v.viewport()->repaint();
    const TapeLayout before = v.Layout();
    const QPoint caretBefore = v.GetCaretPos() + v.GetDeviceScrollPosition();
    CRecordingDC actual;
    v.OnDraw(actual);

    v.SetZoom(c.percent);
    ASSERT_EQ(v.ZoomPercent(), c.percent);
    v.viewport()->repaint();
    CRecordingDC zoomed;
    v.OnDraw(zoomed);

    // The layout is at actual size in a window that holds less of it (or
    // more): the tape is centred anew and its first slot is as high as the
    // window, so it stands elsewhere by whole units.
    const TapeLayout& after = v.Layout();
    const int dx = after.CentreX() - before.CentreX();
    const int dy = after.MatrixTop(0) - before.MatrixTop(0);
    ExpectScaled(actual, zoomed, dx, dy, c.percent);
    ASSERT_FALSE(zoomed.Of(Op::DrawText).empty());
    EXPECT_EQ(zoomed.Of(Op::SelectFont).front().font.height,
              Zoomed(CVorlenView::TapeFont().height, c.percent));

    // The scroll area is the layout's, zoomed.
    EXPECT_EQ(v.GetTotalSize(), QSize(Zoomed(after.ScrollWidth(), c.percent),
                                      Zoomed(after.ScrollHeight(), c.percent)));
    if (c.tape == TapeKind::Editing) {
        const QPoint caret = v.GetCaretPos() + v.GetDeviceScrollPosition();
        EXPECT_LE(std::abs(caret.x() - Zoomed(caretBefore.x() + dx, c.percent)), 1);
        EXPECT_LE(std::abs(caret.y() - Zoomed(caretBefore.y() + dy, c.percent)), 1);
    }
}

std::vector<ZoomCase> ZoomCases() {
    const std::pair<const char*, TapeKind> tapes[] = {{"Fractions", TapeKind::Fractions},
                                                      {"Decimals", TapeKind::Decimals},
                                                      {"Editing", TapeKind::Editing},
                                                      {"Selected", TapeKind::Selected}};
    std::vector<ZoomCase> cases;
    for (const auto& [name, tape] : tapes)
        for (int percent : {50, 67, 150, 200, 400})
            cases.push_back({std::string(name) + "At" + std::to_string(percent), tape, percent});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelsAndTapes, ZoomedTape, ::testing::ValuesIn(ZoomCases()), ByName());

struct LevelCase {
    std::string name;
    int percent;
};

class ZoomedHits : public ::testing::TestWithParam<LevelCase>, protected EditingFixture {};

// A double-click at the zoomed centre of an element edits that element,
// and typing there changes it, at every zoom.
TEST_P(ZoomedHits, ADoubleClickAtTheZoomedCentreEditsThatElement) {
    ShowTape({"1 2 3; 4 5 6", "7/8 -9; 10 11/12"});
    view->SetZoom(GetParam().percent);
    Paint();
    for (int m = 0; m < 2; ++m)
        for (int e = 0; e < 4; ++e) {
            SCOPED_TRACE("matrix " + std::to_string(m) + " element " + std::to_string(e));
            const QRect drawn = view->ClientRect(Box(m, e).hitRect);
            if (!Surface()->rect().contains(drawn))
                continue; // scrolled out of the window at this zoom
            DoubleClick(drawn.center());
            ASSERT_TRUE(view->IsEditing());
            EXPECT_EQ(view->EditedMatrix(), m);
            EXPECT_EQ(view->EditedElement(), e);
            RightClick(drawn.center());
            ASSERT_FALSE(view->IsEditing());
        }
    // The newest matrix always shows: its elements were hit.
    DoubleClick(view->ClientRect(Box(1, 3).hitRect).center());
    Type("5");
    EXPECT_EQ(Stored(1, 3), "5");
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomedHits,
                         ::testing::Values(LevelCase{"Half", 50}, LevelCase{"TwoThirds", 67},
                                           LevelCase{"Actual", 100}, LevelCase{"OneAndAHalf", 150},
                                           LevelCase{"Double", 200}, LevelCase{"FourTimes", 400}),
                         ByName());

class Zooming : public ::testing::Test, protected EditingFixture {
protected:
    void Wheel(int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(100, 100);
        QWheelEvent event(at, Surface()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Surface(), &event);
        Paint();
    }
};

TEST_F(Zooming, TheCommandsStepThroughTheZoomAndStopAtItsEnds) {
    ShowTape({"1 2; 3 4"});
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        view->OnCommand(ID_ZOOM_IN);
        seen.push_back(view->ZoomPercent());
    }
    EXPECT_EQ(seen, (std::vector<int>{110, 125, 150, 175, 200, 250, 300, 400, 400, 400}));
    view->OnCommand(ID_ACTUAL_SIZE);
    EXPECT_EQ(view->ZoomPercent(), 100);
    for (int i = 0; i < 6; ++i)
        view->OnCommand(ID_ZOOM_OUT);
    EXPECT_EQ(view->ZoomPercent(), 50);
}

TEST_F(Zooming, CtrlWithTheWheelZoomsAndTheWheelAloneScrolls) {
    ShowTape({"1 2; 3 4", "5 6; 7 8", "1 0; 0 1", "2 0; 0 2", "3 0; 0 3", "4 0; 0 4", "5 0; 0 5",
              "6 0; 0 6", "7 0; 0 7", "8 0; 0 8"});
    std::vector<int> changes;
    QObject::connect(view.get(), &CVorlenView::zoomChanged,
                     [&changes](int percent) { changes.push_back(percent); });
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 110);
    // A touchpad's small turns add up to a step.
    Wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 110);
    Wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(view->ZoomPercent(), 100);
    EXPECT_EQ(changes, (std::vector<int>{110, 100}));

    const int top = view->GetDeviceScrollPosition().y();
    Wheel(120, Qt::NoModifier);
    EXPECT_EQ(view->ZoomPercent(), 100);
    EXPECT_LT(view->GetDeviceScrollPosition().y(), top) << "the wheel scrolls the tape up";
}

TEST_F(Zooming, TheNewestMatrixStaysAtTheBottomOfTheWindow) {
    ShowTape({"1 2; 3 4", "5 6; 7 8", "1 0; 0 1", "2 0; 0 2", "3 0; 0 3"});
    for (int percent : {50, 200, 400}) {
        view->SetZoom(percent);
        Paint();
        const QRect newest = view->ClientRect(Box(4, 3).hitRect);
        EXPECT_TRUE(Surface()->rect().contains(newest)) << percent;
        EXPECT_GT(newest.bottom(), Surface()->height() - Zoomed(60, percent)) << percent;
    }
}

// Fit Width chooses the largest step at which every matrix, with its
// labels, shows whole across the window without scrolling; the smallest
// when even that is too narrow.
struct FitCase {
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    const char* widest; // the widest matrix, older than a small one
    std::vector<std::string> labels;
    bool decimals;
    int zoom; // 0: some step between the ends
};

class FitWidth : public Zooming, public ::testing::WithParamInterface<FitCase> {
protected:
    // Whether every matrix and its labels lie in the window, with nothing
    // to scroll across.
    bool ShowsWholeAcross() {
        if (view->horizontalScrollBar()->maximum() != 0)
            return false;
        for (const MatrixPlace& p : view->Layout().Matrices()) {
            CRect whole = SelectionOutline(p);
            for (const CRect& label : p.labelBoxes)
                whole.right = std::max(whole.right, label.right);
            const QRect shown = view->ClientRect(whole);
            if (shown.left() < 0 || shown.right() >= Surface()->width())
                return false;
        }
        return true;
    }
};

TEST_P(FitWidth, ChoosesTheLargestStepThatShowsTheTapeWholeAcross) {
    const FitCase& c = GetParam();
    doc.AppendMatrix(M(c.widest), Normal, c.labels.empty() ? 0 : 1);
    if (!c.labels.empty())
        doc.m_matrices.back().labels = c.labels;
    ShowTape({"1 2; 3 4"});
    if (c.decimals)
        view->OnDecimals();
    int chosen = 0;
    for (int from : {kMinZoom, kActualZoom, kMaxZoom}) {
        view->SetZoom(from);
        Paint();
        view->OnCommand(ID_FIT_WIDTH);
        Paint();
        if (from == kMinZoom)
            chosen = view->ZoomPercent();
        EXPECT_EQ(view->ZoomPercent(), chosen) << "the same from " << from << " %";
    }
    if (c.zoom != 0) {
        EXPECT_EQ(chosen, c.zoom);
    } else {
        EXPECT_GT(chosen, kMinZoom);
        EXPECT_LT(chosen, kMaxZoom);
    }
    if (chosen > kMinZoom) {
        EXPECT_TRUE(ShowsWholeAcross()) << "at " << chosen << " %";
    }
    if (chosen < kMaxZoom) {
        view->SetZoom(ZoomInStep(chosen));
        Paint();
        EXPECT_FALSE(ShowsWholeAcross()) << "one step larger, at " << view->ZoomPercent() << " %";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tapes, FitWidth,
    ::testing::Values(FitCase{"SmallMatrixAtTheLargest", "5 6; 7 8", {}, false, kMaxZoom},
                      FitCase{"WideFractions", "123456/7 -98765/43 1 2 3; 4 5 6 7 8", {}, false, 0},
                      FitCase{"LabelsCount",
                              "1 2 3; 4 5 6",
                              {"R1+123456789/1000R2", "R2-987654321/1000R1"},
                              false,
                              0},
                      FitCase{"Decimals", "1 2 3 4 5 6 7 8", {}, true, 0},
                      FitCase{"TooWideForAnyStep",
                              "12345678901234567890 12345678901234567890 12345678901234567890 "
                              "12345678901234567890 12345678901234567890 12345678901234567890 "
                              "12345678901234567890 12345678901234567890 12345678901234567890",
                              {},
                              false,
                              kMinZoom}),
    ByName());

TEST_F(Zooming, FitWidthOnAnEmptyTapeLeavesTheZoom) {
    ShowTape({});
    view->SetZoom(150);
    view->OnCommand(ID_FIT_WIDTH);
    EXPECT_EQ(view->ZoomPercent(), 150);
}

} // namespace
