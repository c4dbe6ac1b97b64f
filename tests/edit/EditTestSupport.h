// Helpers of the editing tests: an element under edit at a fixed centre, key
// sequences written as text, and the edit state printed for failures.
#pragma once

#include "core/arith/NumberText.h"
#include "edit/EditGeometry.h"
#include "edit/EditKeys.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace edit_test {

using test_support::ByName;

// The centre of the element under edit, in document coordinates, and no
// scrolling unless a case says otherwise.
constexpr int kX = 200;
constexpr int kY = 100;

// The caret point the view gives a freshly loaded element (Tab, Enter):
// 4 pixels per character right of the centre, on the centre line.
inline CPoint AtEnd(std::string_view text) {
    return CPoint{kX + 4 * static_cast<int>(text.size()), kY};
}

// Places the caret as the paint after every key does.
inline CPoint Place(CEditState& s, CPoint scroll = {}) {
    return PlaceEditCaret(s, s.m_strEdit, kX, kY, scroll);
}

// An element whose editing starts with the caret point `caret` (at the end
// of the text when none is given): placed once, with both selection ends at
// the caret as a button-down leaves them.
inline CEditState StartEdit(std::string text, std::optional<CPoint> caret = {}) {
    CEditState s;
    s.m_ptCaret = caret ? *caret : AtEnd(text);
    s.m_strEdit = std::move(text);
    Place(s);
    s.m_nSelAnchor = s.m_nSelEnd = s.m_nCaret;
    return s;
}

// Another element loaded into the same editor (the copy, the clipboard
// flags survive), with the caret point at the end of its text.
inline void LoadElement(CEditState& s, std::string text) {
    s.m_ptCaret = AtEnd(text);
    s.m_strEdit = std::move(text);
    s.m_bSelection = false;
    s.m_bWholeSelected = false;
    Place(s);
    s.m_nSelAnchor = s.m_nSelEnd = s.m_nCaret;
}

// An element arrived at by Tab or Enter: the caret point at the end of its
// text, the whole text selected.
inline CEditState Arrived(std::string text) {
    CEditState s = StartEdit(std::move(text));
    s.m_bWholeSelected = true;
    return s;
}

// A character selection made as the mouse makes it: a button-down at
// `down`, then a drag to `to`.
inline CEditState Selected(const std::string& text, CPoint down, CPoint to) {
    CEditState s = StartEdit(text);
    s.m_ptCaret = down;
    ClickEditCaret(s, kX, kY);
    DragEditSelection(s, to.x, to.y, kX, kY);
    Place(s);
    return s;
}

// The whole element selected by a drag across the fraction bar.
inline CEditState WholeSelected(const std::string& text) {
    CEditState s = StartEdit(text);
    s.m_ptCaret = CPoint{kX, kY - 8};
    ClickEditCaret(s, kX, kY);
    const bool crossed = DragEditSelection(s, kX, kY + 8, kX, kY);
    EXPECT_TRUE(crossed);
    Place(s);
    return s;
}

// One key of a sequence: a typed character or a key going down.
struct Key {
    bool isChar = true;
    unsigned code = 0;
    bool shift = false;
};

// A key sequence written as text: every character is typed as it is, and
// the names in braces stand for the other keys: {BS} {TAB} {ENTER} {ESC}
// (typed), {LEFT} {RIGHT} {UP} {DOWN} {HOME} {END} {DEL} {SHIFT} {S-RIGHT}
// (pressed).
inline std::vector<Key> ParseKeys(std::string_view text) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static const Named named[] = {
        {"BS", {true, 8, false}},
        {"TAB", {true, 9, false}},
        {"ENTER", {true, 13, false}},
        {"ESC", {true, 27, false}},
        {"LEFT", {false, VK_LEFT, false}},
        {"RIGHT", {false, VK_RIGHT, false}},
        {"UP", {false, VK_UP, false}},
        {"DOWN", {false, VK_DOWN, false}},
        {"DEL", {false, VK_DELETE, false}},
        {"HOME", {false, VK_HOME, false}},
        {"END", {false, VK_END, false}},
        {"SHIFT", {false, VK_SHIFT, true}},
        {"S-RIGHT", {false, VK_RIGHT, true}},
    };
    std::vector<Key> keys;
    while (!text.empty()) {
        if (text.front() != '{') {
            keys.push_back(Key{true, static_cast<unsigned char>(text.front()), false});
            text.remove_prefix(1);
            continue;
        }
        const auto close = text.find('}');
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed key name");
        const std::string_view name = text.substr(1, close - 1);
        bool found = false;
        for (const Named& n : named) {
            if (n.name == name) {
                keys.push_back(n.key);
                found = true;
            }
        }
        if (!found)
            throw std::invalid_argument("unknown key name " + std::string(name));
        text.remove_prefix(close + 1);
    }
    return keys;
}

inline void Press(CEditState& s, const Key& key) {
    if (key.isChar)
        OnEditChar(s, key.code);
    else
        OnEditKey(s, static_cast<int>(key.code), key.shift);
}

// Each key followed by the placement of the paint it triggers.
inline void Type(CEditState& s, std::string_view keys) {
    for (const Key& key : ParseKeys(keys)) {
        Press(s, key);
        Place(s);
    }
}

// The value the text stores, as "n" or "n/d".
inline std::string Stored(std::string_view text) {
    return ParseFraction(text).ToText();
}

// The line that holds the caret.
inline const std::string& CaretLine(const CEditState& s) {
    return s.m_bTopLine ? s.m_strTop : s.m_strBottom;
}

inline std::string Describe(const CEditState& s) {
    return "text \"" + s.m_strEdit + "\" top \"" + s.m_strTop + "\" bottom \"" + s.m_strBottom +
           "\" " + (s.m_bTopLine ? "top line" : "bottom line") + " caret " +
           std::to_string(s.m_nCaret) + " at (" + std::to_string(s.m_ptCaret.x) + ", " +
           std::to_string(s.m_ptCaret.y) + ") selection " + std::to_string(s.m_nSelAnchor) + ".." +
           std::to_string(s.m_nSelEnd) + (s.m_bSelection ? " shown" : "") +
           (s.m_bWholeSelected ? " whole" : "");
}

} // namespace edit_test
