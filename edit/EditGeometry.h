// Where the caret of the edit box stands: the split of the edit text into
// the box's two lines, and the caret's line and index derived from the
// caret point, for painting and for the mouse. Character cells count 8
// pixels, every line is centred on the element's centre x.
#pragma once

#include "edit/EditState.h"

#include <string>
#include <string_view>

// The two lines of the edit box. An integer is one line (bottom "0"); a
// fraction shows numerator over denominator; a decimal shows its digits
// without the point over the power of ten it stands for ("1.25": 125 over
// 100, "12.": 12 over 1).
struct EditLines {
    std::string top;
    std::string bottom;
    bool OneLine() const { return bottom == "0"; }
};
EditLines SplitEditText(std::string_view text);

// Places the caret for `text` drawn centred at (x, y), as every paint does:
// sets m_strTop, m_strBottom and m_ptCentre, puts a caret point not placed
// yet 4 pixels right of the centre, derives m_bTopLine and m_nCaret (clamped
// to the line) from the caret point, and returns the caret's window position
// for the scroll position `scroll`.
CPoint PlaceEditCaret(CEditState& s, std::string_view text, int x, int y, CPoint scroll);

// A button-down at the caret point on the element centred at (x, y): picks
// the line and the character position under the point from the lines last
// placed, collapses the character selection there and drops a whole-element
// selection.
void ClickEditCaret(CEditState& s, int x, int y);

// A drag to document x `px` and document y `py` from the button-down on the
// element centred at (x, y): moves the selection's moving end (kept when the
// pointer is beyond the line), and true when the drag crossed the fraction
// bar, which selects the whole element instead.
bool DragEditSelection(CEditState& s, int px, int py, int x, int y);

// The index of the character cell under document x `px` on a line of
// length L centred at x, with `u` the rounding the line uses (5, or 6 on a
// line that holds a minus sign); not clamped.
int CellIndex(int px, int x, int L, int u = 5);
