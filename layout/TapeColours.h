// The tape's palettes: the normal one (the colours of DrawingConstants.h)
// and two high-contrast ones, for a desktop that asks for dark text on a
// light ground or light text on a dark ground. The drawing code keeps
// naming the normal colours; CContrastDC maps every colour that passes
// through it to the palette in force, so the palette is applied in one
// place.
#pragma once

#include "seams/DC.h"

#include <vector>

enum class TapeScheme {
    Normal,
    DarkOnLight, // black text and lines on white, the current card strong yellow
    LightOnDark, // white and yellow text on black, the current card navy
};

// What colour c of the normal drawing becomes in scheme s. The normal
// scheme keeps every colour. A colour the palette does not list becomes the
// scheme's text or ground colour, whichever its lightness is nearer to, so
// that it stays legible.
COLORREF MapTapeColour(TapeScheme s, COLORREF c);

// Every colour scheme s draws with: what its listed colours become and its
// text and ground colours.
std::vector<COLORREF> SchemeColours(TapeScheme s);

// The relative luminance of c, 0 (black) to 1 (white), as contrast ratios
// are reckoned.
double RelativeLuminance(COLORREF c);
// The contrast ratio of two colours: from 1 (the same lightness) to 21
// (black and white). Text is comfortably legible from 7.
double ContrastRatio(COLORREF a, COLORREF b);
// The contrast ratio legible text keeps in a high-contrast palette.
inline constexpr double kHighContrastRatio = 7.0;
// Whether c is near enough to pure white or pure black to be the ground of
// a high-contrast palette (#fafafa and lighter, #0f0f0f and darker).
bool IsHighContrastGround(COLORREF c);

// The scheme the tape's window draws in; returns the one it replaces.
TapeScheme SetActiveTapeScheme(TapeScheme s);
TapeScheme ActiveTapeScheme();

// A device context that draws on another in scheme s: text, background and
// pen colours and filled rectangles are mapped, everything else passes
// through. The colours the inner device had are mapped on the way in and
// put back when this one goes. In the normal scheme it passes every call
// through unchanged and adds none.
class CContrastDC : public CDC {
public:
    CContrastDC(CDC& inner, TapeScheme s);
    ~CContrastDC() override;
    CContrastDC(const CContrastDC&) = delete;
    CContrastDC& operator=(const CContrastDC&) = delete;

    // The setters take and return the colours of the normal drawing.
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
    CPen Mapped(CPen pen) const;

    CDC& m_inner;
    TapeScheme m_scheme;
    bool m_mapping; // false in the normal scheme: every call passes through
    // What the drawing set, in normal colours.
    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 255);
    CPen m_pen;
    // What the inner device had, put back at the end.
    COLORREF m_deviceText = RGB(0, 0, 0);
    COLORREF m_deviceBack = RGB(255, 255, 255);
    CPen m_devicePen;
};
