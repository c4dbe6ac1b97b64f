// CPainterDC: the device context on a QPainter, for the screen and for the
// printed page.
//
// On the screen one unit is one pixel and y grows downwards. On a page one
// unit is 0.01 inch and y grows upwards from the top edge, so a page's
// drawing has negative y; text is still upright. Both come from one
// mapping: device point = (x * scale, ±y * scale).
#pragma once

#include "seams/DC.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>

class CPainterDC : public CDC {
public:
    struct Mapping {
        double scale = 1.0; // device pixels per unit
        bool yUp = false;
    };

    // The screen: pixels, y downwards.
    explicit CPainterDC(QPainter& painter);
    // A page with the given resolution: 0.01 inch per unit, y upwards.
    static Mapping PageMapping(int dotsPerInch) { return Mapping{dotsPerInch / 100.0, true}; }
    CPainterDC(QPainter& painter, Mapping mapping);

    QPointF ToDevice(int x, int y) const;
    // The device rectangle of a logical one, whichever way round its
    // corners are given.
    QRectF ToDevice(const CRect& r) const;

    int SetBkMode(int mode) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    CPen SelectPen(const CPen& pen) override;
    CFontSpec SelectFont(const CFontSpec& font) override;
    void SelectNullBrush() override;
    void DrawText(const std::string& text, const CRect& rect, unsigned format) override;
    void TextOut(int x, int y, const std::string& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint>& points) override;
    void Rectangle(const CRect& rect) override;
    void FillRect(const CRect& rect, COLORREF color) override;

private:
    void ApplyTextState();
    // Whether a rectangle in the painter's coordinates meets the pixels the
    // painter draws into (and, in a paint event, the part repainted). Text
    // is clipped to its rectangle, so text in one that does not shows
    // nothing and is not laid out: on a large matrix most elements lie
    // outside the window, and shaping their text would be most of a repaint.
    bool MayShow(const QRectF& box) const;

    QPainter& m_painter;
    Mapping m_mapping;
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    CPen m_pen;
    CFontSpec m_font;
    QFont m_initialFont;
    CPoint m_position;
};

QColor ToQColor(COLORREF c);
