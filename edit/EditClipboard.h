// Copy, Cut and Paste of number text while an element is edited, through
// the program's number clipboard (never the system clipboard): a character
// selection copies the digits as they are shown in its line, a whole
// selection copies the element's text; Paste inserts at the caret, or
// replaces the whole text after a whole copy.
#pragma once

#include "edit/EditState.h"
#include "seams/NumberClipboard.h"

// Copies the selection (nothing selected: the last copy again) into
// m_strCopy and the clipboard.
void CopyEdit(CEditState& s, CNumberClipboard& clip);

// Copies the selection and deletes it: selected characters go, a whole
// selection leaves "0". With nothing selected only the copy happens.
void CutEdit(CEditState& s, CNumberClipboard& clip);

// Pastes the copy (or what a keypad field copied last). A pasted number
// never brings its sign. A paste that would leave the text empty leaves
// "0"; one whose result would not be a number text (a second "/" or ".",
// a "/" beside a ".") is refused and changes nothing. True when the text
// changed.
bool PasteEdit(CEditState& s, CNumberClipboard& clip);
