// The device context on a QPainter: the screen's pixel mapping and the
// printed page's y-up mapping of 0.01 inch per unit, checked on the pixels
// of an image.
#include "qt/PainterDC.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace view_test;

QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(PainterMapping, ScreenIsOnePixelPerUnitDownwards) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    const CPainterDC dc(painter);
    EXPECT_EQ(dc.ToDevice(10, 20), QPointF(10, 20));
    EXPECT_EQ(dc.ToDevice(CRect{10, 20, 30, 50}), QRectF(10, 20, 20, 30));
}

TEST(PainterMapping, PageIsAHundredthOfAnInchUpwards) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    const struct {
        int dpi;
        CPoint logical;
        QPointF device;
    } cases[] = {{100, {10, 20}, {10, -20}},
                 {100, {10, -20}, {10, 20}},
                 {300, {10, -20}, {30, 60}},
                 {600, {10, -20}, {60, 120}},
                 {600, {0, 0}, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const CPainterDC dc(painter, CPainterDC::PageMapping(c.dpi));
        EXPECT_EQ(dc.ToDevice(c.logical.x, c.logical.y), c.device);
    }
    const CPainterDC page(painter, CPainterDC::PageMapping(100));
    EXPECT_EQ(page.ToDevice(CRect{10, -10, 30, -40}), QRectF(10, 10, 20, 30))
        << "a rectangle given top above bottom on the page";
}

TEST(PainterMapping, FillRectCoversExactlyItsDevicePixels) {
    const struct {
        const char* name;
        std::optional<int> dpi; // none: the screen
        CRect logical;
        QRect device; // the pixels filled
    } cases[] = {
        {"screen", {}, {10, 10, 30, 40}, QRect(QPoint(10, 10), QPoint(29, 39))},
        {"100 dpi page", 100, {10, -10, 30, -40}, QRect(QPoint(10, 10), QPoint(29, 39))},
        {"600 dpi page", 600, {1, -1, 3, -2}, QRect(QPoint(6, 6), QPoint(17, 11))},
    };
    const QColor red(255, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(60, 60);
        {
            QPainter painter(&image);
            std::optional<CPainterDC> dc;
            if (c.dpi)
                dc.emplace(painter, CPainterDC::PageMapping(*c.dpi));
            else
                dc.emplace(painter);
            dc->FillRect(c.logical, RGB(255, 0, 0));
        }
        EXPECT_EQ(CountPixels(image, red), c.device.width() * c.device.height());
        EXPECT_EQ(image.pixelColor(c.device.topLeft()), red);
        EXPECT_EQ(image.pixelColor(c.device.bottomRight()), red);
        EXPECT_EQ(image.pixelColor(c.device.topLeft() - QPoint(1, 0)), Qt::white);
        EXPECT_EQ(image.pixelColor(c.device.topLeft() - QPoint(0, 1)), Qt::white);
        EXPECT_EQ(image.pixelColor(c.device.bottomRight() + QPoint(1, 0)), Qt::white);
        EXPECT_EQ(image.pixelColor(c.device.bottomRight() + QPoint(0, 1)), Qt::white);
    }
}

TEST(PainterMapping, TextIsClippedToItsRectangle) {
    QImage image = WhiteImage(100, 70);
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        dc.SelectFont(CFontSpec{"Times New Roman", 18, 600});
        dc.DrawText("WWWWWWWWWW", CRect{40, 20, 60, 50}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool in = x >= 40 && x < 60 && y >= 20 && y < 50;
            if (IsDark(image, x, y)) {
                ASSERT_TRUE(in) << "ink at (" << x << ", " << y << ")";
                ++inside;
            }
        }
    EXPECT_GT(inside, 20);
}

// Text whose rectangle lies off the image is skipped; the tests here make
// sure that what does show is still drawn: a rectangle reaching in from
// outside, and one placed through a scrolled painter, as the view scrolls,
// on images whose pixels are one, 1.5 or 2 to a unit.
TEST(PainterMapping, TextPartlyInsideOrScrolledIntoViewIsDrawn) {
    const struct {
        const char* name;
        double ratio;
        QPoint scroll;
        CRect rect;
        QRect visible; // where its ink must fall, in units
    } cases[] = {
        {"reaching in from the left", 1, {0, 0}, {-40, 10, 20, 40}, QRect(0, 10, 20, 30)},
        {"reaching in from below", 1, {0, 0}, {10, 40, 90, 90}, QRect(10, 40, 80, 30)},
        {"scrolled into view", 1, {100, 200}, {120, 220, 160, 250}, QRect(20, 20, 40, 30)},
        {"reaching in from below at ratio 2", 2, {0, 0}, {10, 40, 90, 90}, QRect(10, 40, 80, 30)},
        {"scrolled into view at ratio 2",
         2,
         {100, 200},
         {140, 230, 180, 260},
         QRect(40, 30, 40, 30)},
        {"scrolled into view at ratio 1.5",
         1.5,
         {100, 200},
         {140, 230, 180, 260},
         QRect(40, 30, 40, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pixels = [&](int units) { return static_cast<int>(units * c.ratio); };
        QImage image = WhiteImage(pixels(100), pixels(70));
        image.setDevicePixelRatio(c.ratio);
        {
            QPainter painter(&image);
            painter.translate(-c.scroll.x(), -c.scroll.y());
            CPainterDC dc(painter);
            dc.SelectFont(CFontSpec{"Times New Roman", 30, 600});
            dc.DrawText("WWWWWWWWWWWWWWWWWWWW", c.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        const QRect visible(pixels(c.visible.x()), pixels(c.visible.y()), pixels(c.visible.width()),
                            pixels(c.visible.height()));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsDark(image, x, y)) {
                    ASSERT_TRUE(visible.contains(x, y)) << "ink at (" << x << ", " << y << ")";
                    ++ink;
                }
        EXPECT_GT(ink, 20);
    }
}

TEST(PainterMapping, PrintedMatrixStandsUpright) {
    // 1/88888 on a 100-dpi page: the element is 28 half-wide, so W = 60 and
    // v = 62 around centreX 100; the element sits at x 94 with its bar at
    // y -50, that is device row 50; the brackets stand at x 59 and 128.
    const ElemMatrix m = Matrix("1/88888");
    const MatrixPlace p = PlaceMatrix(m, 100, -50, YDirection::Up, false);
    QImage image = WhiteImage(200, 120);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, CPainterDC::PageMapping(100));
        dc.SelectFont(CFontSpec{"Times New Roman", 16, 600});
        PaintPrintedMatrix(dc, m, p);
    }
    ASSERT_EQ(p.At(0, 0).x, 94);

    // Between the brackets: the longest dark row near row 50 is the bar.
    auto darkInRow = [&](int y) {
        int n = 0;
        for (int x = 66; x <= 118; ++x)
            n += IsDark(image, x, y) ? 1 : 0;
        return n;
    };
    int bar = 45;
    for (int y = 45; y <= 55; ++y)
        if (darkInRow(y) > darkInRow(bar))
            bar = y;
    EXPECT_GE(darkInRow(bar), 36) << "the bar spans 94 - 20 to 94 + 20";
    EXPECT_LE(std::abs(bar - 50), 1);

    // Above the bar only the narrow numerator, below it the wide denominator.
    int above = 0, belowWide = 0;
    for (int y = 32; y <= 67; ++y)
        for (int x = 66; x <= 118; ++x) {
            if (!IsDark(image, x, y) || std::abs(y - bar) <= 1)
                continue;
            if (y < bar) {
                ++above;
                EXPECT_LE(std::abs(x - 94), 8) << "ink above the bar at (" << x << ", " << y << ")";
            } else if (std::abs(x - 94) > 12) {
                ++belowWide;
            }
        }
    EXPECT_GT(above, 3) << "the numerator is above the bar";
    EXPECT_GT(belowWide, 10) << "the denominator is below the bar";

    EXPECT_TRUE(IsDark(image, 59, 50)) << "left bracket";
    EXPECT_TRUE(IsDark(image, 128, 50)) << "right bracket";
    EXPECT_FALSE(IsDark(image, 59, 20)) << "the brackets end at device row 31";
}

// Brackets, bars and separators scale with the text: on a screen of
// device pixel ratio 2 a line of width 1 is two device pixels wide, and a
// page drawn at a hundred dots per inch and shown zoomed three times (as a
// preview shows it) has lines three pixels wide; never a hairline.
TEST(PainterMapping, LinesScaleWithTheDrawing) {
    const struct {
        const char* name;
        double devicePixelRatio;
        std::optional<int> dpi; // none: the screen
        CPen::Style style;
        int width; // in device pixels, across a vertical line
    } cases[] = {
        {"screen", 1, {}, CPen::Solid, 1},
        {"screen at ratio 2", 2, {}, CPen::Solid, 2},
        {"dotted at ratio 2", 2, {}, CPen::Dot, 2},
        {"page at 100 dpi", 1, 100, CPen::Solid, 1},
        {"page at 100 dpi zoomed 3 times", 3, 100, CPen::Solid, 3},
        {"page at 300 dpi", 1, 300, CPen::Solid, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int size = static_cast<int>(60 * c.devicePixelRatio * (c.dpi ? *c.dpi / 100 : 1));
        QImage image = WhiteImage(size, size);
        image.setDevicePixelRatio(c.devicePixelRatio);
        {
            QPainter painter(&image);
            std::optional<CPainterDC> dc;
            if (c.dpi)
                dc.emplace(painter, CPainterDC::PageMapping(*c.dpi));
            else
                dc.emplace(painter);
            dc->SelectPen(CPen{c.style, 1, RGB(0, 0, 0)});
            const int sign = c.dpi ? -1 : 1;
            dc->MoveTo(20, sign * 5);
            dc->LineTo(20, sign * 55);
        }
        // The widest run of dark pixels across the line, over its length.
        int widest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = IsDark(image, x, y) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        EXPECT_EQ(widest, c.width);
    }
}

} // namespace
