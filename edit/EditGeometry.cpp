/*
 * Turns pixel positions into character indices and back for the lines of the edit box.
 * PlaceEditCaret splits the text, stores lines and centre in the state, and picks line and index
 * from the caret point. The click and drag functions measure against those stored lines, so a
 * placement must have gone before. Points stay in document coordinates; the scroll position is
 * taken off only in the returned value.
 */
#include "edit/EditGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace edit_text;

EditLines SplitEditText(std::string_view text) {
    const int s = Find(text, '/');
    if (s >= 0)
        return {Left(text, s), Right(text, Len(text) - s - 1)};
    const int d = Find(text, '.');
    if (d < 0)
        return {std::string(text), "0"};
    // Zeros before the point are kept: "-0.5" has k = 1 and becomes "-05" over "10".
    const int k = Len(text) - d - 1;
    return {Left(text, d) + Right(text, k), "1" + std::string(static_cast<std::size_t>(k), '0')};
}

// The line starts at x - 4 * L, and u sets how far into a cell the index steps on. With x = 100, L
// = 3 and u = 5 the start is 88: px 90 gives 7 / 8 = 0, px 91 gives 8 / 8 = 1. Division truncates
// towards zero, so a point up to 12 pixels left of the start still counts as 0.
int CellIndex(int px, int x, int L, int u) {
    // Computed wide: a pointer far outside the window must not overflow.
    const std::int64_t cell = (std::int64_t{px} - x + 4 * std::int64_t{L} + u) / 8;
    return static_cast<int>(std::clamp<std::int64_t>(cell, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

namespace {

// The caret index of a line from the caret point, clamped to the line; on a
// one-character line of a text that starts with "0" (the fresh entry,
// replaced by the first digit) it stands after that character.
int LineCaret(const std::string& line, std::string_view text, int px, int x, int u) {
    const int L = Len(line);
    if (L == 1 && !text.empty() && text[0] == '0')
        return 1;
    return std::clamp(CellIndex(px, x, L, u), 0, L);
}

} // namespace

CPoint PlaceEditCaret(CEditState& s, std::string_view text, int x, int y, CPoint scroll) {
    EditLines lines = SplitEditText(text);
    s.m_strTop = std::move(lines.top);
    s.m_strBottom = std::move(lines.bottom);
    s.m_ptCentre = CPoint{x, y};
    if (s.m_ptCaret == CPoint{0, 0})
        s.m_ptCaret = CPoint{x + 4, y};

    const int sx = scroll.x, sy = scroll.y;
    const std::string& top = s.m_strTop;
    const bool signedTop = Has(top, '-');

    if (s.m_strBottom == "0") {
        s.m_bTopLine = true;
        const int L = Len(top);
        s.m_nCaret = LineCaret(top, text, s.m_ptCaret.x, x, signedTop ? 6 : 5);
        return {x - 4 * L + 8 * s.m_nCaret - sx - (signedTop ? 1 : 0), y - sy - 8};
    }
    // A point exactly at the centre's height belongs to the denominator, which is where a caret
    // point set just above lands in a fraction.
    if (s.m_ptCaret.y < y) {
        s.m_bTopLine = true;
        const int L = Len(top);
        const int n = s.m_nCaret = LineCaret(top, text, s.m_ptCaret.x, x, 5);
        if (!top.empty() && top[0] == '-') {
            // The sign stands left of the bar: before it the caret sits at
            // the bar's height.
            const int m = std::max(L, Len(s.m_strBottom));
            const int w = std::max(m - 1, Len(s.m_strBottom));
            if (n == 0)
                return {x - 4 * w - 7 - sx, y - sy - 8};
            // One pixel left of the digits, which are centred without their sign: for "-12" they
            // start at x - 8 and index 1 gives x - 9.
            return {x - 4 * L + 8 * n - 5 - sx, y - sy - 16};
        }
        return {x - 4 * L + 8 * n - sx, y - sy - 16};
    }
    s.m_bTopLine = false;
    const int L = Len(s.m_strBottom);
    s.m_nCaret = LineCaret(s.m_strBottom, text, s.m_ptCaret.x, x, 5);
    return {x - 4 * L + 8 * s.m_nCaret - sx, y - sy};
}

void ClickEditCaret(CEditState& s, int x, int y) {
    const bool bottom = s.m_strBottom != "0" && s.m_ptCaret.y >= y;
    s.m_bTopLine = !bottom;
    const std::string& line = bottom ? s.m_strBottom : s.m_strTop;
    const int L = Len(line);
    s.m_nCaret = std::clamp(CellIndex(s.m_ptCaret.x, x, L), 0, L);
    // A click on a lone "0" anchors before it whichever side was hit, so a drag to the right can
    // select it.
    if (L == 1 && !s.m_strTop.empty() && s.m_strTop[0] == '0')
        s.m_nCaret = 0;
    s.m_nSelAnchor = s.m_nSelEnd = s.m_nCaret;
    s.m_bWholeSelected = false;
}

bool DragEditSelection(CEditState& s, int px, int py, int x, int y) {
    s.m_ptCaret.x = px;
    const bool oneLine = s.m_strBottom == "0";
    int e = 0, L = 0;
    if (oneLine) {
        L = Len(s.m_strTop);
        e = CellIndex(px, x, L, Has(s.m_strTop, '-') ? 6 : 5);
    } else {
        L = Len(s.m_ptCaret.y < y ? s.m_strTop : s.m_strBottom);
        e = CellIndex(px, x, L);
    }
    // May lie outside the line for now; the next PlaceEditCaret derives a clamped index from the
    // point.
    s.m_nCaret = e;
    if (e >= 0 && e <= L)
        s.m_nSelEnd = e;
    s.m_bSelection = s.m_nSelAnchor != s.m_nSelEnd;
    // Only the pointer's height is compared, strictly, so resting on the centre line does not yet
    // count as crossing.
    if (!oneLine && ((s.m_bTopLine && py > y) || (!s.m_bTopLine && py < y))) {
        s.m_bWholeSelected = true;
        s.m_bSelection = false;
        return true;
    }
    return false;
}
