// The edit box: the element under edit drawn over its normal drawing as a
// small sunken box with the text being typed (numerator over denominator,
// a decimal over its power of ten), the selection, and the place of the
// caret.
#pragma once

#include "edit/EditState.h"
#include "seams/DC.h"

#include <string>

// Draws the box for `text` centred on (x, y) and places the caret there
// (PlaceEditCaret); returns the caret's window position for the scroll
// position `scroll`. The text is drawn white on dark blue when it is the
// fresh "0", when the whole element is selected, or with `highlightAll`.
CPoint DrawEditBox(CDC& dc, CEditState& s, const std::string& text, int x, int y, bool highlightAll,
                   CPoint scroll);

// The light sunken frame of the box.
void DrawEditFrame(CDC& dc, const CRect& rect);
