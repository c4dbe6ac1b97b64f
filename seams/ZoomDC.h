// CZoomDC: a device context that draws on another one magnified. The tape
// is laid out at actual size; drawing it through this scales every
// coordinate, rectangle, pen width and font height by the zoom, so that the
// text is drawn at the larger size (crisp, never a magnified bitmap) and
// every line stays where the layout puts it, times the zoom.
#pragma once

#include "seams/DC.h"

// The zoom's bounds and steps, in percent of the actual size.
inline constexpr int kMinZoom = 50;
inline constexpr int kMaxZoom = 400;
inline constexpr int kActualZoom = 100;

// v at `percent` of its size, rounded to the nearest unit (halves away
// from zero, so that -v zooms to minus v's zoom).
int Zoomed(int v, int percent);
// The inverse, for points: the unit at the zoomed size `v` lies in, rounded
// down, so that every zoomed pixel maps into the actual-size box it shows.
int Unzoomed(int v, int percent);
CRect Zoomed(const CRect& r, int percent);
CPoint Zoomed(CPoint p, int percent);
// The next step up from `percent`, and down; the bounds stay where they are.
int ZoomInStep(int percent);
int ZoomOutStep(int percent);
// A zoom read from anywhere, brought to the nearest step (the actual size
// for a value that is no zoom at all).
int ValidZoom(int percent);

class CZoomDC : public CDC {
public:
    CZoomDC(CDC& target, int percent) : m_target(target), m_percent(percent) {}

    int SetBkMode(int mode) override { return m_target.SetBkMode(mode); }
    COLORREF SetTextColor(COLORREF color) override { return m_target.SetTextColor(color); }
    COLORREF SetBkColor(COLORREF color) override { return m_target.SetBkColor(color); }
    CPen SelectPen(const CPen& pen) override;
    CFontSpec SelectFont(const CFontSpec& font) override;
    void SelectNullBrush() override { m_target.SelectNullBrush(); }

    void DrawText(const std::string& text, const CRect& rect, unsigned format) override;
    void TextOut(int x, int y, const std::string& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint>& points) override;
    void Rectangle(const CRect& rect) override;
    void FillRect(const CRect& rect, COLORREF color) override;

private:
    CDC& m_target;
    int m_percent;
    // What the caller selected, at actual size: the setters hand these
    // back, never the zoomed forms the target holds.
    CPen m_pen;
    CFontSpec m_font;
    bool m_penSelected = false;
    bool m_fontSelected = false;
};
