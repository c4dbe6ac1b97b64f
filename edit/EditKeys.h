// The keys of in-place editing as rules on the edit state: the character
// handler (digits, sign, point, fraction bar, Backspace, Tab, Enter,
// Escape) and the key handler (Shift, the arrows, Shift+Right, Home, End,
// Delete).
// Each changes m_strEdit and moves the caret point by whole cells (8
// pixels), half cells (4: a line grows or shrinks around its centre) or
// between the lines (16, or 8 onto the top line of a decimal); the caret's
// index is derived again from the point afterwards (PlaceEditCaret).
//
// The rules use m_bTopLine, m_nCaret, m_strTop and m_strBottom as the last
// placement left them. Every index is clamped to the text, so no caret
// point, however far off, reads or writes outside it.
#pragma once

#include "core/arith/NumberText.h"
#include "edit/EditState.h"

// What the character handler leaves to the view.
enum class EditStep {
    Stay,      // the text or the caret may have changed; editing goes on here
    NextTab,   // Tab: to the next element, wrapping to the first
    PrevTab,   // Shift+Tab: to the previous element, wrapping to the last
    NextEnter, // Enter: to the next element, or the end of editing
    Finish,    // Escape: editing ends with the text as it is
};

// Shift+Tab, which types no character of its own: a code above every
// character a key types, so that no other key can be taken for it.
inline constexpr unsigned kBackTab = 0x100 | 9;

// One typed character (its code as typed: '0'..'9', '-', '.', '/', 8 for
// Backspace, 9 Tab, kBackTab, 13 Enter, 27 Escape; anything else changes
// nothing).
// Over the whole element selected, a digit, "-" or "." starts the text
// afresh and Backspace or "/" clear it to "0".
// A key whose result would leave the form of a number text (a digit, point
// or bar typed in front of the minus sign) is ignored like the others that
// would break it.
EditStep OnEditChar(CEditState& s, unsigned ch);

// The keypad's sign key. Over the whole element selected, other than a
// fresh "0", the value's sign changes and the text stays selected, so the
// next digit still replaces it; otherwise it is the character '-'.
void OnEditSign(CEditState& s);

// One key going down. `shiftHeld` says whether Shift is down with it.
// False for keys the editor does not handle (nothing changed). The arrows,
// Home and End end a whole selection; Home and End put the caret at the
// start or the end of its line.
bool OnEditKey(CEditState& s, int vk, bool shiftHeld);

// The element after `elem` on Tab: the next by rows, the first after the last.
int NextOnTab(int elem, int rows, int cols);
// The element before `elem` on Shift+Tab: the previous by rows, the last
// before the first.
int PreviousOnTab(int elem, int rows, int cols);
// The element after `elem` on Enter, by rows or down the columns; -1 on the
// last element (Enter never wraps).
int NextOnEnter(int elem, int rows, int cols, bool byColumns);
