#include "edit/EditKeys.h"

#include <algorithm>

using namespace edit_text;

namespace {

bool IsOneLine(const CEditState& s) {
    return s.m_strBottom == "0";
}

// A digit '1'..'9'.
void TypeDigit(CEditState& s, char digit) {
    std::string& t = s.m_strEdit;
    const int L = Len(t);
    const int s_ = Find(t, '/');
    const int d = Find(t, '.');
    const int n = s.m_nCaret;
    if (s.m_bTopLine) {
        if (d < 0 && t == "0") {
            t = std::string(1, digit);
            s.m_ptCaret.x += 34;
        } else if (d < 0) {
            t = Left(t, n) + digit + Right(t, L - n);
            s.m_ptCaret.x += 4;
        } else {
            t = Left(t, n + 1) + digit + Right(t, L - n - 1);
            s.m_ptCaret.x += 4;
        }
        return;
    }
    if (d >= 0) {
        // The bottom line of a decimal is its power of ten: a digit goes to
        // the end only with the caret at the end of it.
        if (n == L - d)
            t += digit;
        s.m_ptCaret.y -= 8;
        s.m_ptCaret.x += 4;
        return;
    }
    t = Left(t, s_ + n + 1) + digit + Right(t, L - s_ - n - 1);
    s.m_ptCaret.x += 4;
}

void TypeZero(CEditState& s) {
    std::string& t = s.m_strEdit;
    const int L = Len(t);
    const int n = s.m_nCaret;
    if (t == "0" || (!t.empty() && t.back() == '/'))
        return; // no leading zero, and no denominator starting with one
    if (!s.m_bTopLine)
        t += '0';
    else if (Has(t, '.'))
        t = Left(t, n + 1) + "0" + Right(t, L - n - 1);
    else
        t = Left(t, n) + "0" + Right(t, L - n);
    s.m_ptCaret.x += 4;
}

void Backspace(CEditState& s) {
    std::string& t = s.m_strEdit;
    const int L = Len(t);
    const int n = s.m_nCaret;
    if (s.m_bTopLine) {
        if (Has(t, '.'))
            t = Left(t, n) + Right(t, L - n - 1);
        else
            t = Left(t, n - 1) + Right(t, L - n);
        if (t.empty())
            t = "0";
        s.m_ptCaret.x -= 4;
        return;
    }
    if (Has(t, '.')) {
        s.m_ptCaret.x -= 4;
        return;
    }
    const int sl = Find(t, '/');
    if (n > 0) {
        t = Left(t, sl + n) + Right(t, L - sl - n - 1);
        s.m_ptCaret.x -= 4;
        return;
    }
    // At the start of the denominator the bar goes and the lines join.
    const int topLength = Len(s.m_strTop);
    t = s.m_strTop + s.m_strBottom;
    s.m_ptCaret.x += 4 * topLength;
    s.m_bTopLine = true;
}

void ToggleSign(CEditState& s) {
    std::string& t = s.m_strEdit;
    if (t == "0") {
        t = "-";
        s.m_ptCaret.x += 30;
    } else if (t.empty() || t[0] != '-') {
        t = "-" + t;
        if (s.m_bTopLine)
            s.m_ptCaret.x += 4;
    } else {
        t = Right(t, Len(t) - 1);
        if (t.empty())
            t = "0"; // a lone sign taken away leaves the fresh entry
        if (s.m_bTopLine)
            s.m_ptCaret.x -= 4;
    }
}

void TypePoint(CEditState& s) {
    std::string& t = s.m_strEdit;
    if (Has(t, '.') || Has(t, '/'))
        return;
    if (t == "0")
        t.clear();
    t = Left(t, s.m_nCaret) + "." + Right(t, Len(t) - s.m_nCaret);
    s.m_ptCaret.y -= 8;
    s.m_bTopLine = true;
}

void TypeBar(CEditState& s) {
    std::string& t = s.m_strEdit;
    if (t.empty() || Has(t, '/') || Has(t, '.') || t == "-" || t == "0")
        return;
    const int n = s.m_nCaret;
    t = Left(t, n) + "/" + Right(t, Len(t) - n);
    s.m_ptCaret.x -= 4 * n;
    s.m_ptCaret.y += 16;
    s.m_bTopLine = false;
}

// After the selected characters were deleted: the caret point keeps the
// deletion point while the shorter line recentres.
void AfterSelectionDeleted(CEditState& s) {
    s.m_ptCaret.x += 4 * (s.m_nSelAnchor - s.m_nSelEnd);
    s.m_nSelAnchor = s.m_nSelEnd;
    if (s.m_strEdit.empty())
        s.m_strEdit = "0";
    s.m_bSelection = false;
}

// The whole element selected is cleared to the fresh "0", the caret after
// it (a caret point kept from the old text could lie far off).
void ClearWhole(CEditState& s) {
    s.m_strEdit = "0";
    s.m_strTop = s.m_strBottom = "0";
    s.m_ptCaret = CPoint{s.m_ptCentre.x + 4, s.m_ptCentre.y};
    s.m_bTopLine = true;
    s.m_nCaret = 0;
    s.m_nSelAnchor = s.m_nSelEnd = 0;
    s.m_bSelection = false;
}

// Typing over the whole element: the text starts afresh with the typed
// character; Backspace and the bar only clear it. False for characters that
// do not type (Tab, Enter, Escape and the rest), which leave the selection.
bool TypeOverWhole(CEditState& s, unsigned ch) {
    const bool digit = ch >= '1' && ch <= '9';
    if (!digit && ch != '0' && ch != '-' && ch != '.' && ch != '/' && ch != 8)
        return false;
    ClearWhole(s);
    s.m_bWholeSelected = false;
    if (digit || ch == '-')
        s.m_strEdit = std::string(1, static_cast<char>(ch));
    else if (ch == '.')
        TypePoint(s);
    return true;
}

// Home and End: the start or the end of the caret's line.
void MoveToLineEnd(CEditState& s, bool end) {
    s.m_bSelection = false;
    const int L = Len(s.m_bTopLine ? s.m_strTop : s.m_strBottom);
    s.m_ptCaret.x = s.m_ptCentre.x + (end ? 4 * L : -4 * L);
}

void Delete(CEditState& s) {
    std::string& t = s.m_strEdit;
    const int L = Len(t);
    const int n = s.m_nCaret;
    if (s.m_bWholeSelected) {
        ClearWhole(s); // the whole selection stays
        return;
    }
    const int lo = std::min(s.m_nSelAnchor, s.m_nSelEnd);
    const int hi = std::max(s.m_nSelAnchor, s.m_nSelEnd);
    if (s.m_bTopLine) {
        if (s.m_bSelection) {
            t = Left(t, lo) + Right(t, L - hi);
            s.m_nCaret = lo;
            AfterSelectionDeleted(s);
        } else if (n == 0 && L == 1) {
            t = "0";
        } else {
            // At the end of a numerator this takes the bar: the lines join.
            t = Left(t, n) + Right(t, L - n - 1);
        }
        return;
    }
    const int sl = Find(t, '/');
    if (s.m_bSelection) {
        t = Left(t, sl + lo + 1) + Right(t, L - sl - hi - 1);
        s.m_nCaret = lo;
        AfterSelectionDeleted(s);
    } else {
        t = Left(t, n + sl + 1) + Right(t, L - n - sl - 2);
    }
    if (t.empty())
        t = "0";
}

void MoveLeft(CEditState& s) {
    s.m_bSelection = false;
    if (s.m_bTopLine) {
        if (s.m_nCaret > 0)
            s.m_ptCaret.x -= 8;
    } else if (s.m_nCaret > 0) {
        s.m_ptCaret.x -= 8;
    } else {
        // From the start of the denominator to the end of the numerator.
        s.m_ptCaret.x += 4 * Len(s.m_strEdit) - 4;
        s.m_ptCaret.y -= 16;
        s.m_bTopLine = true;
    }
}

void MoveRight(CEditState& s) {
    s.m_bSelection = false;
    const int L = Len(s.m_strEdit);
    const int sl = Find(s.m_strEdit, '/');
    const int n = s.m_nCaret;
    if (IsOneLine(s)) {
        if (n < L)
            s.m_ptCaret.x += 8;
    } else if (s.m_bTopLine && sl < 0) {
        // The top line of a decimal: its digits, shown without the point.
        if (n < Len(s.m_strTop))
            s.m_ptCaret.x += 8;
    } else if (s.m_bTopLine) {
        if (n < sl) {
            s.m_ptCaret.x += 8;
        } else if (n == sl) {
            // From the end of the numerator to the start of the denominator.
            s.m_ptCaret.x += -4 - 4 * L;
            s.m_ptCaret.y += 16;
            s.m_bTopLine = false;
            if (sl < L - sl - 1)
                s.m_ptCaret.x += 8;
        }
    } else if (n < L - sl - 1) {
        s.m_ptCaret.x += 8;
    }
}

bool ApplyKey(CEditState& s, int vk, bool shiftHeld) {
    // A key that moves the caret ends a whole selection; the caret moves
    // from where it stands.
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
        vk == VK_END)
        s.m_bWholeSelected = false;
    switch (vk) {
    case VK_HOME:
    case VK_END:
        MoveToLineEnd(s, vk == VK_END);
        return true;
    case VK_SHIFT:
        s.m_bSelection = false;
        return true;
    case VK_LEFT:
        MoveLeft(s);
        return true;
    case VK_UP:
        s.m_bSelection = false;
        if (!s.m_bTopLine)
            s.m_ptCaret.y -= 16;
        return true;
    case VK_RIGHT:
        if (shiftHeld) {
            // The moving end may pass the end of the line; whatever reads
            // the selection stops at the line's end.
            ++s.m_nSelEnd;
            s.m_ptCaret.x += 8;
            s.m_bSelection = true;
        } else {
            MoveRight(s);
        }
        return true;
    case VK_DOWN:
        s.m_bSelection = false;
        if (s.m_bTopLine)
            s.m_ptCaret.y += 16;
        return true;
    case VK_DELETE:
        Delete(s);
        return true;
    default:
        return false;
    }
}

EditStep ApplyChar(CEditState& s, unsigned ch) {
    if (ch >= '1' && ch <= '9') {
        TypeDigit(s, static_cast<char>(ch));
        return EditStep::Stay;
    }
    switch (ch) {
    case '0':
        TypeZero(s);
        break;
    case 8:
        Backspace(s);
        break;
    case '-':
        ToggleSign(s);
        break;
    case '.':
        TypePoint(s);
        break;
    case '/':
        TypeBar(s);
        break;
    case 9:
        return EditStep::NextTab;
    case kBackTab:
        return EditStep::PrevTab;
    case 13:
        return EditStep::NextEnter;
    case 27:
        return EditStep::Finish;
    default:
        break;
    }
    return EditStep::Stay;
}

} // namespace

bool OnEditKey(CEditState& s, int vk, bool shiftHeld) {
    CEditState before = s;
    const bool handled = ApplyKey(s, vk, shiftHeld);
    if (!IsNumberText(s.m_strEdit))
        s = std::move(before);
    return handled;
}

EditStep OnEditChar(CEditState& s, unsigned ch) {
    if (s.m_bWholeSelected && TypeOverWhole(s, ch))
        return EditStep::Stay;
    if (s.m_bSelection) {
        // Typing over a selection deletes it first; the bar and Backspace
        // then do nothing more.
        OnEditKey(s, VK_DELETE, false);
        if (ch == '/' || ch == 8)
            return EditStep::Stay;
    }
    CEditState before = s;
    const EditStep step = ApplyChar(s, ch);
    if (!IsNumberText(s.m_strEdit))
        s = std::move(before);
    return step;
}

void OnEditSign(CEditState& s) {
    if (!s.m_bWholeSelected || s.m_strEdit == "0") {
        OnEditChar(s, '-');
        return;
    }
    ToggleSign(s);
}

int NextOnTab(int elem, int rows, int cols) {
    return elem >= rows * cols - 1 ? 0 : elem + 1;
}

int PreviousOnTab(int elem, int rows, int cols) {
    return elem <= 0 ? std::max(rows * cols - 1, 0) : elem - 1;
}

int NextOnEnter(int elem, int rows, int cols, bool byColumns) {
    if (cols <= 0 || elem >= rows * cols - 1)
        return -1;
    if (!byColumns)
        return elem + 1;
    const int q = elem / cols, r = elem % cols;
    return q < rows - 1 ? (q + 1) * cols + r : r + 1;
}
