/*
 * Paints the element under edit as a framed box and reports where its caret belongs. DrawEditBox
 * places the caret first, which refreshes the two lines, the line flag and the caret index in the
 * edit state; text and selection are then laid out from those values. Painting runs from back to
 * front: frame, text with its bar, selected characters. Changed text colours and pen are put back
 * last.
 */
#include "edit/EditBox.h"

#include "edit/EditGeometry.h"
#include "layout/DrawingConstants.h"

#include <algorithm>
#include <optional>

using namespace drawing;
using namespace edit_text;

namespace {

// The selected characters of the caret's line drawn again, highlighted. The
// moving end may lie past the line (Shift+Right): drawing stops at its end.
void DrawSelection(CDC& dc, const CEditState& s, int x, int y) {
    const std::string& line = s.m_bTopLine ? s.m_strTop : s.m_strBottom;
    const int L = Len(line);
    int lo = std::max(0, std::min(s.m_nSelAnchor, s.m_nSelEnd));
    // On "125" an anchor at 1 and an end at 5 give lo 1 and hi 3, so "2" and "5" are drawn.
    const int hi = std::min(L, std::max(s.m_nSelAnchor, s.m_nSelEnd));
    const int m = std::max(Len(s.m_strTop), Len(s.m_strBottom));
    const auto at = [&](int i) { return std::string(1, line[static_cast<std::size_t>(i)]); };

    if (s.m_strBottom == "0") {
        const int shift = Has(s.m_strTop, '-') ? 1 : 0;
        for (int i = lo; i < hi; ++i)
            dc.TextOut(x + 8 * i - 4 * m - shift, y - 9, at(i));
    } else if (s.m_bTopLine && !line.empty() && line[0] == '-') {
        const int w = std::max(m - 1, Len(s.m_strBottom));
        // The sign hangs left of the bar, so it is drawn apart and the loop starts at 1. The extra
        // 4 pixels centre the digits without it: those of "-12" fall at x - 8 and x.
        if (lo == 0 && hi > 0) {
            dc.TextOut(x - 4 * w - 6, y - 8, "-");
            lo = 1;
        }
        for (int i = lo; i < hi; ++i)
            dc.TextOut(x + 8 * i - 4 * L - 4, y - 16, at(i));
    } else if (s.m_bTopLine) {
        for (int i = lo; i < hi; ++i)
            dc.TextOut(x + 8 * i - 4 * L, y - 16, at(i));
    } else {
        for (int i = lo; i < hi; ++i)
            dc.TextOut(x + 8 * i - 4 * L, y - 1, at(i));
    }
}

// White on dark blue, opaque; the colours in force before the first switch
// are kept so that the box leaves the device as it found it.
struct Colours {
    bool saved = false;
    int mode = OPAQUE;
    COLORREF text = kBlack;
    COLORREF back = kWhite;
};

// Can run twice in one paint, for the whole text and for the selection; the saved flag keeps the
// second call from recording the highlight as the colours to restore.
void Highlight(CDC& dc, Colours& before) {
    const int mode = dc.SetBkMode(OPAQUE);
    const COLORREF text = dc.SetTextColor(kWhite);
    const COLORREF back = dc.SetBkColor(kBand);
    if (!before.saved)
        before = Colours{true, mode, text, back};
}

} // namespace

void DrawEditFrame(CDC& dc, const CRect& rect) {
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 1, kEditOutline});
    dc.SelectNullBrush();
    dc.Rectangle(rect);
    dc.SelectPen(previous);
    CRect inner = rect;
    inner.DeflateRect(2);
    CRect light = inner, dark = inner;
    light.OffsetRect(1, 1);
    dark.OffsetRect(-1, -1);
    // The order makes the sunken look: dark covers light and the face covers both, leaving two
    // pixels of shade at the left and top and two of white at the right and bottom.
    dc.FillRect(light, kWhite);
    dc.FillRect(dark, kEditShade);
    CRect face = rect;
    face.DeflateRect(3);
    dc.FillRect(face, kEditFace);
}

CPoint DrawEditBox(CDC& dc, CEditState& s, const std::string& text, int x, int y, bool highlightAll,
                   CPoint scroll) {
    // Placing the caret splits the text into the box's two lines.
    const CPoint caret = PlaceEditCaret(s, text, x, y, scroll);
    const std::string& top = s.m_strTop;
    const std::string& bottom = s.m_strBottom;
    const int m = std::max(Len(top), Len(bottom));
    // Half the width, 4 pixels per character plus a margin of 8: "125" gives 20, while one or two
    // characters get the minimum of 18.
    const int g = std::max(4 * m + 8, 18);
    const CRect box{x - g, y - 16, x + g, y + 16};

    DrawEditFrame(dc, CRect{x - g, y - 17, x + g, y + 17});

    Colours before;
    std::optional<CPen> previousPen;
    const bool fresh = text == "0";
    if (fresh || s.m_bWholeSelected || highlightAll) {
        Highlight(dc, before);
        // The fraction bar is white as well.
        previousPen = dc.SelectPen(CPen{CPen::Solid, 1, kWhite});
    }

    if (bottom == "0") {
        dc.DrawText(top, box, kCentredLine);
    } else if (!top.empty() && top[0] == '-') {
        // The bar spans the digits without the sign: "-12" over "5" gives w = 2, a bar from x - 8
        // to x + 8 and the sign at x - 15.
        const int w = std::max(m - 1, Len(bottom));
        dc.DrawText(bottom, box, kBottomLine);
        dc.DrawText(Right(top, Len(top) - 1), box, DT_CENTER | DT_TOP);
        dc.MoveTo(x - 4 * w, y - 1);
        dc.LineTo(x + 4 * w, y - 1);
        dc.TextOut(x - 4 * w - 7, y - 10, "-");
    } else {
        dc.DrawText(bottom, box, kBottomLine);
        dc.DrawText(top, box, DT_CENTER | DT_TOP);
        dc.MoveTo(x - 4 * m, y - 1);
        dc.LineTo(x + 4 * m, y - 1);
    }

    if (s.m_bSelection) {
        Highlight(dc, before);
        DrawSelection(dc, s, x, y);
    }

    if (previousPen)
        dc.SelectPen(*previousPen);
    if (before.saved) {
        dc.SetBkMode(before.mode);
        dc.SetTextColor(before.text);
        dc.SetBkColor(before.back);
    }
    return caret;
}
