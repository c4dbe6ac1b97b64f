/*
 * Scales actual-size geometry by a whole percentage and passes each drawing call on to the target
 * context. The free functions do the rounding and pick zoom steps from one table, which must stay
 * ascending for the binary searches. Pen and font selection also remembers the caller's unscaled
 * value, so that the next selection can return it.
 */
#include "seams/ZoomDC.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::array<int, 13> kSteps{50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

} // namespace

int Zoomed(int v, int percent) {
    const long long scaled = static_cast<long long>(v) * percent;
    // Integer division truncates towards zero, so the half takes the product's sign: -5 at 150
    // gives -750, then -800 / 100 = -8.
    const long long half = scaled >= 0 ? 50 : -50;
    return static_cast<int>((scaled + half) / 100);
}

int Unzoomed(int v, int percent) {
    const long long scaled = static_cast<long long>(v) * 100;
    // Floor division, for points left of or above the origin too.
    long long q = scaled / percent;
    // Truncation leaves a negative inexact quotient one too high: -1 at 150 gives 0, corrected to
    // -1.
    if (scaled % percent != 0 && scaled < 0)
        --q;
    return static_cast<int>(q);
}

CRect Zoomed(const CRect& r, int percent) {
    // Edges are scaled rather than width and height, so rectangles that share an edge still share
    // it after rounding.
    return CRect{Zoomed(r.left, percent), Zoomed(r.top, percent), Zoomed(r.right, percent),
                 Zoomed(r.bottom, percent)};
}

CPoint Zoomed(CPoint p, int percent) {
    return CPoint{Zoomed(p.x, percent), Zoomed(p.y, percent)};
}

int ZoomInStep(int percent) {
    const auto it = std::upper_bound(kSteps.begin(), kSteps.end(), percent);
    return it == kSteps.end() ? kSteps.back() : *it;
}

int ZoomOutStep(int percent) {
    // Finds the first step not below percent, so the one before is strictly smaller: 100 gives 90,
    // 105 gives 100.
    const auto it = std::lower_bound(kSteps.begin(), kSteps.end(), percent);
    return it == kSteps.begin() ? kSteps.front() : *(it - 1);
}

int ValidZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom)
        return kActualZoom;
    // On a tie the earlier, smaller step wins: 105 gives 100.
    return *std::min_element(kSteps.begin(), kSteps.end(), [percent](int a, int b) {
        return std::abs(a - percent) < std::abs(b - percent);
    });
}

CPen CZoomDC::SelectPen(const CPen& pen) {
    CPen zoomed = pen;
    zoomed.width = std::max(1, Zoomed(pen.width, m_percent));
    const CPen before = m_target.SelectPen(zoomed);
    // The first selection has no remembered pen to return, so it hands back what the target held.
    const CPen previous = m_penSelected ? m_pen : before;
    m_pen = pen;
    m_penSelected = true;
    return previous;
}

CFontSpec CZoomDC::SelectFont(const CFontSpec& font) {
    CFontSpec zoomed = font;
    zoomed.height = Zoomed(font.height, m_percent);
    const CFontSpec before = m_target.SelectFont(zoomed);
    const CFontSpec previous = m_fontSelected ? m_font : before;
    m_font = font;
    m_fontSelected = true;
    return previous;
}

void CZoomDC::DrawText(const std::string& text, const CRect& rect, unsigned format) {
    m_target.DrawText(text, Zoomed(rect, m_percent), format);
}

void CZoomDC::TextOut(int x, int y, const std::string& text) {
    m_target.TextOut(Zoomed(x, m_percent), Zoomed(y, m_percent), text);
}

void CZoomDC::MoveTo(int x, int y) {
    m_target.MoveTo(Zoomed(x, m_percent), Zoomed(y, m_percent));
}

void CZoomDC::LineTo(int x, int y) {
    m_target.LineTo(Zoomed(x, m_percent), Zoomed(y, m_percent));
}

void CZoomDC::Polyline(const std::vector<CPoint>& points) {
    std::vector<CPoint> zoomed;
    zoomed.reserve(points.size());
    for (const CPoint p : points)
        zoomed.push_back(Zoomed(p, m_percent));
    m_target.Polyline(zoomed);
}

void CZoomDC::Rectangle(const CRect& rect) {
    m_target.Rectangle(Zoomed(rect, m_percent));
}

void CZoomDC::FillRect(const CRect& rect, COLORREF color) {
    m_target.FillRect(Zoomed(rect, m_percent), color);
}
