// Drawing only the elements that reach into the window: a matrix of long
// fractions is many windows wide, and every text drawn costs its shaping.
// Leaving the others out must not change one pixel of what shows.
#include "qt/PainterDC.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace view_test;

// Ten by ten fractions of 20 to 40 digits, both signs, so that boxes are
// wide and minus signs stand left of the bars.
ElemMatrix LongFractions() {
    std::string text;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const int digits = 20 + (r * 7 + c * 3) % 21;
            text += (r + c) % 3 == 0 ? " -" : " ";
            text += std::string(static_cast<std::size_t>(digits), char('1' + (r + c) % 9));
            text += "/" + std::string(static_cast<std::size_t>(digits - 5), '7');
        }
        text += r < 9 ? ";" : "";
    }
    return Matrix(text);
}

QImage Paint(const ElemMatrix& m, const MatrixPlace& p, const CRect* visible) {
    QImage image(p.shadow.right + 400, p.shadow.bottom + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPainterDC dc(painter);
    dc.SelectFont(CFontSpec{"Times New Roman", 18, 600});
    PaintMatrix(dc, m, p, 0, visible);
    return image;
}

struct VisibleCase {
    friend void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // The window's part of the matrix's card, in hundredths of its size.
    int left, top, right, bottom;
};

class VisibleArea : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleArea, ShowsExactlyWhatTheWholeMatrixShowsThere) {
    const VisibleCase& c = GetParam();
    const ElemMatrix m = LongFractions();
    const MatrixPlace p = PlaceMatrix(m, 3000, 40, YDirection::Down, false);
    const int w = p.card.right - p.card.left, h = p.card.bottom - p.card.top;
    const CRect visible{p.card.left + w * c.left / 100, p.card.top + h * c.top / 100,
                        p.card.left + w * c.right / 100, p.card.top + h * c.bottom / 100};

    const QImage whole = Paint(m, p, nullptr), part = Paint(m, p, &visible);
    const QRect shown =
        QRect(QPoint(visible.left, visible.top), QPoint(visible.right - 1, visible.bottom - 1))
            .intersected(whole.rect());
    int differing = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            differing += whole.pixel(x, y) != part.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels inside the window differ";

    CRecordingDC all, some;
    PaintMatrix(all, m, p, 0);
    PaintMatrix(some, m, p, 0, &visible);
    EXPECT_LT(some.Of(DCCall::Op::DrawText).size(), all.Of(DCCall::Op::DrawText).size() / 2)
        << "elements far from the window were drawn";
}

INSTANTIATE_TEST_SUITE_P(Windows, VisibleArea,
                         ::testing::Values(VisibleCase{"Middle", 40, 40, 55, 55},
                                           VisibleCase{"TopLeftCorner", 0, 0, 20, 20},
                                           VisibleCase{"RightEdgeStrip", 90, 0, 100, 100},
                                           VisibleCase{"BetweenTwoColumns", 33, 10, 34, 90},
                                           VisibleCase{"OneRowBand", 0, 48, 100, 50}),
                         ByName());

} // namespace
