// CRecordingDC: a device context that draws nothing and keeps every call,
// with the state in force when it was made, so that tests can check the
// exact geometry and colours of a drawing.
#pragma once

#include "seams/DC.h"

#include <string>
#include <vector>

struct DCCall {
    enum class Op {
        SetBkMode,
        SetTextColor,
        SetBkColor,
        SelectPen,
        SelectFont,
        SelectNullBrush,
        DrawText,
        TextOut,
        Line, // a LineTo, with its start point first
        Polyline,
        Rectangle,
        FillRect,
    } op = Op::SetBkMode;
    std::string text;
    CRect rect;
    unsigned format = 0;
    std::vector<CPoint> points;
    COLORREF color = 0; // FillRect's colour, or the colour set
    int value = 0;      // the mode set
    CPen pen;           // the pen selected, or the pen in force
    CFontSpec font;     // the font selected, or the font in force
    int bkMode = OPAQUE;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    bool nullBrush = false;
};

class CRecordingDC : public CDC {
public:
    std::vector<DCCall> calls;

    // The calls of one kind, in order.
    std::vector<DCCall> Of(DCCall::Op op) const;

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
    DCCall& Record(DCCall::Op op);

    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    CPen m_pen;
    CFontSpec m_font;
    bool m_nullBrush = false;
    CPoint m_position;
};
