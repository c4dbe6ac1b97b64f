// Small scanning helpers shared by the readers of pasted matrix text.
#pragma once

#include <string_view>

namespace text_scan {

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Where the bracket opened at s[open] (an `open` character) closes, nested
// pairs counted; npos when it never does.
inline std::size_t Closing(std::string_view s, std::size_t open, char opening, char closing) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == opening)
            ++depth;
        else if (s[i] == closing && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

} // namespace text_scan
