#include "layout/TapeColours.h"

#include "layout/DrawingConstants.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace drawing;

namespace {

// Each colour of the normal drawing and what it becomes in the two
// high-contrast schemes. The same colour has one role wherever it is used:
// white is the band's text, the label's and the edit box's light edge.
struct ColourRow {
    COLORREF normal;
    COLORREF darkOnLight;
    COLORREF lightOnDark;
};

constexpr COLORREF kHcBlack = RGB(0, 0, 0);
constexpr COLORREF kHcWhite = RGB(255, 255, 255);
constexpr COLORREF kHcYellow = RGB(255, 255, 0);
constexpr COLORREF kHcNavy = RGB(0, 0, 128);

constexpr ColourRow kRows[] = {
    {kBackground, kHcWhite, kHcBlack},
    {kBlack, kHcBlack, kHcWhite}, // text, fraction bars, brackets
    // The other cards are plain; their shadow draws their edge.
    {kOddCard, kHcWhite, kHcBlack},
    {kEvenCard, kHcWhite, kHcBlack},
    {kShadow, kHcBlack, kHcWhite},
    // The newest matrix stands out by its face.
    {kCurrentCard, kHcYellow, kHcNavy},
    // The revise band and the edit box's highlight: white on the band.
    {kBand, kHcNavy, kHcYellow},
    {kWhite, kHcWhite, kHcBlack},
    // A label: outline and lower edges dark (light), the face the ground.
    {kLabelOutline, kHcBlack, kHcYellow},
    {kLabelShadow, kHcBlack, kHcWhite}, // also the edit box's shade
    {kLabelLowerEdge, kHcBlack, kHcYellow},
    {kLabelFace, kHcWhite, kHcBlack},
    {kMarkedWrong, RGB(160, 0, 0), RGB(255, 140, 140)},
    {kCaptionText, kHcBlack, kHcYellow},
    {kEditOutline, kHcBlack, kHcWhite},
    {kEditFace, kHcWhite, kHcBlack},
};
static_assert(kLabelShadow == kEditShade && kLabelUpperEdge == kWhite,
              "a colour used in two places has one row");

// The text and ground colours of a high-contrast scheme.
std::pair<COLORREF, COLORREF> TextAndGround(TapeScheme s) {
    return s == TapeScheme::LightOnDark ? std::pair{kHcWhite, kHcBlack}
                                        : std::pair{kHcBlack, kHcWhite};
}

double Linear(int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

TapeScheme g_active = TapeScheme::Normal;

} // namespace

COLORREF MapTapeColour(TapeScheme s, COLORREF c) {
    if (s == TapeScheme::Normal)
        return c;
    for (const ColourRow& row : kRows)
        if (row.normal == c)
            return s == TapeScheme::DarkOnLight ? row.darkOnLight : row.lightOnDark;
    // A light colour stood for a ground, a dark one for ink. The divide is
    // the luminance that contrasts as much with black as with white.
    const auto [text, ground] = TextAndGround(s);
    return RelativeLuminance(c) > 0.18 ? ground : text;
}

std::vector<COLORREF> SchemeColours(TapeScheme s) {
    std::vector<COLORREF> colours;
    for (const ColourRow& row : kRows)
        colours.push_back(MapTapeColour(s, row.normal));
    if (s != TapeScheme::Normal) {
        const auto [text, ground] = TextAndGround(s);
        colours.push_back(text);
        colours.push_back(ground);
    }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

double RelativeLuminance(COLORREF c) {
    return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) +
           0.0722 * Linear(GetBValue(c));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsHighContrastGround(COLORREF c) {
    const double l = RelativeLuminance(c);
    return l >= 0.95 || l <= 0.005;
}

TapeScheme SetActiveTapeScheme(TapeScheme s) {
    return std::exchange(g_active, s);
}

TapeScheme ActiveTapeScheme() {
    return g_active;
}

// -- CContrastDC

CContrastDC::CContrastDC(CDC& inner, TapeScheme s)
    : m_inner(inner), m_scheme(s), m_mapping(s != TapeScheme::Normal) {
    if (!m_mapping)
        return;
    // The inner device's colours are learnt from what the setters return;
    // the first guess is the usual black on white, so that usually each is
    // set once, to a colour of the palette.
    m_text = m_inner.SetTextColor(MapTapeColour(s, m_text));
    if (MapTapeColour(s, m_text) != MapTapeColour(s, kBlack))
        m_inner.SetTextColor(MapTapeColour(s, m_text));
    m_back = m_inner.SetBkColor(MapTapeColour(s, m_back));
    if (MapTapeColour(s, m_back) != MapTapeColour(s, kWhite))
        m_inner.SetBkColor(MapTapeColour(s, m_back));
    m_pen = m_inner.SelectPen(Mapped(m_pen));
    if (!(Mapped(m_pen) == Mapped(CPen{})))
        m_inner.SelectPen(Mapped(m_pen));
    m_deviceText = m_text;
    m_deviceBack = m_back;
    m_devicePen = m_pen;
}

CContrastDC::~CContrastDC() {
    if (!m_mapping)
        return;
    m_inner.SetTextColor(m_deviceText);
    m_inner.SetBkColor(m_deviceBack);
    m_inner.SelectPen(m_devicePen);
}

CPen CContrastDC::Mapped(CPen pen) const {
    pen.color = MapTapeColour(m_scheme, pen.color);
    return pen;
}

int CContrastDC::SetBkMode(int mode) {
    return m_inner.SetBkMode(mode);
}

COLORREF CContrastDC::SetTextColor(COLORREF color) {
    if (!m_mapping)
        return m_inner.SetTextColor(color);
    m_inner.SetTextColor(MapTapeColour(m_scheme, color));
    return std::exchange(m_text, color);
}

COLORREF CContrastDC::SetBkColor(COLORREF color) {
    if (!m_mapping)
        return m_inner.SetBkColor(color);
    m_inner.SetBkColor(MapTapeColour(m_scheme, color));
    return std::exchange(m_back, color);
}

CPen CContrastDC::SelectPen(const CPen& pen) {
    if (!m_mapping)
        return m_inner.SelectPen(pen);
    m_inner.SelectPen(Mapped(pen));
    return std::exchange(m_pen, pen);
}

CFontSpec CContrastDC::SelectFont(const CFontSpec& font) {
    return m_inner.SelectFont(font);
}

void CContrastDC::SelectNullBrush() {
    m_inner.SelectNullBrush();
}

void CContrastDC::DrawText(const std::string& text, const CRect& rect, unsigned format) {
    m_inner.DrawText(text, rect, format);
}

void CContrastDC::TextOut(int x, int y, const std::string& text) {
    m_inner.TextOut(x, y, text);
}

void CContrastDC::MoveTo(int x, int y) {
    m_inner.MoveTo(x, y);
}

void CContrastDC::LineTo(int x, int y) {
    m_inner.LineTo(x, y);
}

void CContrastDC::Polyline(const std::vector<CPoint>& points) {
    m_inner.Polyline(points);
}

void CContrastDC::Rectangle(const CRect& rect) {
    m_inner.Rectangle(rect);
}

void CContrastDC::FillRect(const CRect& rect, COLORREF color) {
    m_inner.FillRect(rect, MapTapeColour(m_scheme, color));
}
