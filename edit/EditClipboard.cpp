/*
 * Moves number text between the edit state and the program's clipboard. Cut is a copy followed by
 * the editor's own Delete key, and Paste uses the same key to clear a selection before it inserts.
 * Paste builds its result in a copy of the state, which replaces the real one only once the text
 * passes IsNumberText.
 */
#include "edit/EditClipboard.h"

#include "edit/EditGeometry.h"
#include "edit/EditKeys.h"

#include <algorithm>

using namespace edit_text;

void CopyEdit(CEditState& s, CNumberClipboard& clip) {
    if (s.m_bSelection) {
        s.m_bWholeCopied = false;
        clip.m_bClipFromKeypad = false;
        // The characters of the caret's line as the box shows them: a
        // decimal's digits without the point, never beyond the line's end.
        const EditLines lines = SplitEditText(s.m_strEdit);
        const std::string& line = s.m_bTopLine ? lines.top : lines.bottom;
        const int lo = std::max(0, std::min(s.m_nSelAnchor, s.m_nSelEnd));
        const int hi = std::min(Len(line), std::max(s.m_nSelAnchor, s.m_nSelEnd));
        s.m_strCopy = Mid(line, lo, hi - lo);
    }
    if (s.m_bWholeSelected) {
        s.m_strCopy = s.m_strEdit;
        s.m_bWholeCopied = true;
        clip.m_bClipFromKeypad = false;
    }
    clip.m_strClip = s.m_strCopy;
}

void CutEdit(CEditState& s, CNumberClipboard& clip) {
    CopyEdit(s, clip);
    if (s.m_bSelection || s.m_bWholeSelected)
        OnEditKey(s, VK_DELETE, false);
    // Still needed when OnEditKey has refused the deletion and restored the state together with
    // its selection.
    s.m_bSelection = false;
}

bool PasteEdit(CEditState& s, CNumberClipboard& clip) {
    if (clip.m_bClipFromKeypad)
        s.m_strCopy = clip.m_strClip;
    CEditState after = s;
    std::string& t = after.m_strEdit;
    if (s.m_bWholeCopied) {
        t = s.m_strCopy;
    } else if (!s.m_strCopy.empty()) {
        if (t == "0")
            t.clear();
        if (after.m_bSelection) {
            OnEditKey(after, VK_DELETE, false);
            if (t == "0")
                t.clear();
        }
        if (after.m_bWholeSelected) {
            OnEditKey(after, VK_DELETE, false);
            t.clear();
            after.m_bWholeSelected = false;
        }
        // A pasted number never brings a sign; the sign is the "-" key's.
        std::string& piece = after.m_strCopy;
        if (Has(piece, '-'))
            piece.erase(0, 1);
        const int L = Len(t);
        const int n = after.m_nCaret;
        if (after.m_bTopLine) {
            t = Left(t, n) + piece + Right(t, L - n);
        } else {
            // The caret index counts from behind the bar: pasting "5" at index 1 of "12/34" joins
            // "12/3", "5" and "4" into "12/354".
            const int sl = Find(t, '/');
            t = Left(t, n + sl + 1) + piece + Right(t, L - n - sl - 1);
        }
        after.m_ptCaret.x += 4 * Len(piece);
    }
    if (t.empty())
        t = "0";
    if (!IsNumberText(t))
        return false;
    // Must come before the move: t refers into after, and s then holds the new text.
    const bool changed = t != s.m_strEdit;
    s = std::move(after);
    return changed;
}
