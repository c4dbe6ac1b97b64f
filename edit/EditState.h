// The state of in-place editing, and the text helpers its rules are written
// in. Kept apart from the view (no Qt), so that the editing rules are plain
// functions of this state that tests can drive by tables.
//
// The caret is kept as a point (m_ptCaret, document coordinates); which line
// of the edit box it is in (m_bTopLine) and before which character
// (m_nCaret) is derived from that point and the element's centre whenever
// the box is placed (PlaceEditCaret). Keys and the mouse move the point.
#pragma once

#include "seams/Geometry.h"

#include <algorithm>
#include <string>
#include <string_view>

struct CEditState {
    std::string m_strEdit;  // the text under edit: [-]digits[/digits | .digits]
    CPoint m_ptCaret;       // (0, 0): not placed yet
    bool m_bTopLine = true; // caret in the numerator (or only) line
    int m_nCaret = 0;       // caret index within its line
    int m_nSelAnchor = 0;   // character selection: fixed end,
    int m_nSelEnd = 0;      // and moving end (indices in the caret's line)
    bool m_bSelection = false;
    bool m_bWholeSelected = false;
    bool m_bWholeCopied = false; // the last copy took a whole element
    std::string m_strCopy;       // what the editor copied or pasted last
    std::string m_strTop;        // the two lines of the box as last placed;
    std::string m_strBottom;     // "0" when there is one line only
    CPoint m_ptCentre;           // the element's centre as last placed
};

// Virtual keys of the key handler.
enum EditKey : int {
    VK_SHIFT = 0x10,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
};

namespace edit_text {

inline int Len(std::string_view t) {
    return static_cast<int>(t.size());
}
// The first k characters (none for k < 0, all for k > length).
inline std::string Left(std::string_view t, int k) {
    return std::string(t.substr(0, static_cast<std::size_t>(std::clamp(k, 0, Len(t)))));
}
// The last k characters, clamped the same way.
inline std::string Right(std::string_view t, int k) {
    const int n = std::clamp(k, 0, Len(t));
    return std::string(t.substr(static_cast<std::size_t>(Len(t) - n)));
}
// k characters from position p, both clamped to the text.
inline std::string Mid(std::string_view t, int p, int k) {
    const int from = std::clamp(p, 0, Len(t));
    const int n = std::clamp(k, 0, Len(t) - from);
    return std::string(t.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
}
// Position of c, or -1.
inline int Find(std::string_view t, char c) {
    const auto p = t.find(c);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}
inline bool Has(std::string_view t, char c) {
    return Find(t, c) >= 0;
}

} // namespace edit_text
