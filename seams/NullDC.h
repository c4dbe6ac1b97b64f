// CNullDC: a device context that draws nothing. Drawing through it still
// runs the drawing code, so the positions a drawing records are kept
// current for what lies outside the window.
#pragma once

#include "seams/DC.h"

#include <utility>

class CNullDC : public CDC {
public:
    int SetBkMode(int mode) override { return std::exchange(m_bkMode, mode); }
    COLORREF SetTextColor(COLORREF color) override { return std::exchange(m_textColor, color); }
    COLORREF SetBkColor(COLORREF color) override { return std::exchange(m_bkColor, color); }
    CPen SelectPen(const CPen& pen) override { return std::exchange(m_pen, pen); }
    CFontSpec SelectFont(const CFontSpec& font) override { return std::exchange(m_font, font); }
    void SelectNullBrush() override {}
    void DrawText(const std::string&, const CRect&, unsigned) override {}
    void TextOut(int, int, const std::string&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Polyline(const std::vector<CPoint>&) override {}
    void Rectangle(const CRect&) override {}
    void FillRect(const CRect&, COLORREF) override {}

private:
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0;
    CPen m_pen;
    CFontSpec m_font;
};
