// CDC: the device context every drawing goes through. One interface, three
// backends: the screen (a QPainter on the view), the printed page (the same
// operations with y growing upwards in units of 0.01 inch) and a recording
// one that keeps every call for the tests.
#pragma once

#include "seams/Geometry.h"

#include <string>
#include <vector>

// Background modes.
enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// DrawText formats; combine one horizontal, one vertical and SINGLELINE.
enum DrawTextFormat : unsigned {
    DT_TOP = 0x00,
    DT_LEFT = 0x00,
    DT_CENTER = 0x01,
    DT_VCENTER = 0x04,
    DT_BOTTOM = 0x08,
    DT_SINGLELINE = 0x20,
};

struct CPen {
    enum Style { Solid, Dot, Null } style = Solid;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CFontSpec {
    std::string face;
    int height = 0; // in device units
    int weight = 400;
    friend bool operator==(const CFontSpec&, const CFontSpec&) = default;
};

class CDC {
public:
    virtual ~CDC() = default;

    // Each setter returns the previous value.
    virtual int SetBkMode(int mode) = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual CPen SelectPen(const CPen& pen) = 0;
    virtual CFontSpec SelectFont(const CFontSpec& font) = 0;
    // Rectangles drawn with Rectangle are not filled after this.
    virtual void SelectNullBrush() = 0;

    // Text in a rectangle, aligned by `format`, clipped to the rectangle.
    virtual void DrawText(const std::string& text, const CRect& rect, unsigned format) = 0;
    // Text with its top left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current position to (x, y), which becomes current.
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const std::vector<CPoint>& points) = 0;
    // The outline with the current pen (and fill with the current brush).
    virtual void Rectangle(const CRect& rect) = 0;
    // The rectangle filled with a solid colour, no outline.
    virtual void FillRect(const CRect& rect, COLORREF color) = 0;
};
