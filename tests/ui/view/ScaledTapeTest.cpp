// The tape painted as a scaled screen paints it, into images of device
// pixel ratio 1, 1.5 and 2 through a scrolled view: every text the drawing
// places (each element's numerator and denominator, each row label) leaves
// ink where a recording of the same drawing says it went.
#include "model/VorlenDoc.h"
#include "seams/MessageBox.h"
#include "support/ViewTestSupport.h"
#include "ui/view/VorlenView.h"

#include <QCoreApplication>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace view_test;
using Op = DCCall::Op;

// The view with its drawing open to the test.
class RecordedView : public CVorlenView {
public:
    using CVorlenView::CVorlenView;
    using CVorlenView::OnDraw;
};

QRect Bounds(const std::vector<CPoint>& points) {
    QRect box;
    for (const CPoint& p : points)
        box |= QRect(QPoint(p.x, p.y), QSize(1, 1));
    return box;
}

// Where the recording says text was drawn, in the view's logical pixels:
// the half of its rectangle the alignment puts a line of text in.
QRect TextArea(const DCCall& call, QPoint scroll) {
    QRect r(QPoint(call.rect.left, call.rect.top),
            QPoint(call.rect.right - 1, call.rect.bottom - 1));
    r.translate(-scroll);
    if (call.format & DT_VCENTER)
        return r;
    const int half = r.height() / 2;
    return call.format & DT_BOTTOM ? r.adjusted(0, half, 0, 0) : r.adjusted(0, 0, 0, -half);
}

// Everything other than text that darkens pixels: bars, brackets,
// separators and the minus signs written beside fractions, with a margin.
QRegion NonTextInk(const CRecordingDC& dc, QPoint scroll) {
    QRegion ink;
    auto add = [&](QRect box) { ink += box.translated(-scroll).adjusted(-2, -2, 2, 2); };
    for (const DCCall& call : dc.calls) {
        if (call.op == Op::Line || call.op == Op::Polyline) {
            for (std::size_t i = 1; i < call.points.size(); ++i)
                add(Bounds({call.points[i - 1], call.points[i]}));
        } else if (call.op == Op::TextOut) {
            const CPoint at = call.points.front();
            add(QRect(at.x, at.y, 8 * static_cast<int>(call.text.size()), call.font.height));
        } else if (call.op == Op::Rectangle) {
            // Only the outline.
            const CRect& r = call.rect;
            for (const QRect side : {QRect(r.left, r.top, r.right - r.left, 1),
                                     QRect(r.left, r.bottom - 1, r.right - r.left, 1),
                                     QRect(r.left, r.top, 1, r.bottom - r.top),
                                     QRect(r.right - 1, r.top, 1, r.bottom - r.top)})
                add(side);
        }
    }
    return ink;
}

struct RatioCase {
    friend void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    double ratio;
};

class ScaledTape : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ScaledTape, EveryTextHasInkWhereItWasPlaced) {
    const double ratio = GetParam().ratio;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([](const std::string&, unsigned) { return IDOK; });

    // Fractions everywhere, row labels, and a matrix wider than the window,
    // so that the window scrolls both ways and text lies in all four
    // quarters of it.
    CVorlenDoc doc;
    const char* augmented = "2 4 -2 2; -3 1 5 8; 1 -1 2 3";
    doc.AppendMatrix(M(augmented), Augmented, 0);
    FractionMatrix pivoted = M(augmented);
    ASSERT_TRUE(pivoted.Pivot(1, 1));
    doc.AppendMatrix(pivoted, Augmented, 1);
    doc.m_matrices.back().labels = {"1/2R1", "R2+3/2R1", "R3-1/2R1"};
    doc.AppendMatrix(M("1/3 -2/7 5/11 13/17 -19/23 29/31 37/41 -43/47 53/59 61/67 71/73 79/83;"
                       "2 3 5 7 11 13 17 19 23 29 31 -37"),
                     Normal, 1);
    doc.m_matrices.back().labels = {"-5/3R1", "R2-7R1"};
    doc.AppendMatrix(M("-22/7 1/2; 3/4 5; -6 7/8"), Normal, 0);

    RecordedView view(doc);
    view.OnInitialUpdate();
    view.resize(560, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    const QPoint scroll = view.GetDeviceScrollPosition();
    ASSERT_GT(scroll.x(), 0) << "the wide matrix scrolls the window sideways";
    ASSERT_GT(scroll.y(), 0) << "the tape scrolls the window down";

    const QSize size = view.viewport()->size();
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    view.viewport()->render(&image);

    CRecordingDC dc;
    view.OnDraw(dc);
    const QRegion nonText = NonTextInk(dc, scroll);
    const QRect window(QPoint(0, 0), size);

    std::set<std::string> checked;
    int rightOfMiddle = 0, belowMiddle = 0;
    for (const DCCall& call : dc.Of(Op::DrawText)) {
        const QRect area = TextArea(call, scroll);
        if (!window.contains(area))
            continue; // cut by the window's edge
        int ink = 0;
        for (int y = static_cast<int>(area.top() * ratio); y < (area.bottom() + 1) * ratio; ++y)
            for (int x = static_cast<int>(area.left() * ratio); x < (area.right() + 1) * ratio;
                 ++x) {
                const QPoint logical(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
                if (!nonText.contains(logical) && IsDark(image, x, y))
                    ++ink;
            }
        EXPECT_GE(ink, 3) << "no ink for \"" << call.text << "\" at (" << area.x() << ", "
                          << area.y() << ") of a " << size.width() << " x " << size.height()
                          << " window";
        checked.insert(call.text);
        rightOfMiddle += area.left() > size.width() / 2 ? 1 : 0;
        belowMiddle += area.top() > size.height() / 2 ? 1 : 0;
    }
    EXPECT_GT(rightOfMiddle, 5);
    EXPECT_GT(belowMiddle, 5);
    for (const char* label : {"1/2R1", "R2+3/2R1", "R3-1/2R1"})
        EXPECT_TRUE(checked.count(label)) << label << " was not drawn whole in the window";
    for (const char* number : {"22", "7", "8", "79", "83"})
        EXPECT_TRUE(checked.count(number)) << number << " was not drawn whole in the window";

    SetMessageBoxHandler(previous);
}

INSTANTIATE_TEST_SUITE_P(DevicePixelRatios, ScaledTape,
                         ::testing::Values(RatioCase{"One", 1.0}, RatioCase{"OneAndAHalf", 1.5},
                                           RatioCase{"Two", 2.0}),
                         ByName());

} // namespace
