// Small scanning helpers shared by the readers of pasted matrix text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The parts of s between the separator characters (empty ones too).
inline std::vector<std::string> SplitOn(std::string_view s, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
            parts.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// A piece of pasted text as a message quotes it: in double quotes, cut to
// at most 40 characters.
inline std::string Quoted(std::string_view text) {
    return "\"" + (text.size() > 40 ? std::string(text.substr(0, 37)) + "..." : std::string(text)) +
           "\"";
}

} // namespace text_scan
