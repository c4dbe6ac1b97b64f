// What the readers of pasted matrix text hand on: the text of each row,
// still to be split into entries, and how to split it; or why the text was
// refused before any row was looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the entries of a row are separated: any run of spaces separates
// softly (when `spaces`, and with `spacesOnlyAlone` only in a row that has
// no hard separator); each `hard` separator stands between two entries, so
// two of them in a row leave an empty entry. Separators inside braces do not
// count, nor, with `parens`, inside parentheses and square brackets.
struct Separators {
    std::string_view hard;
    bool spaces;
    bool parens;
    bool spacesOnlyAlone;
};
inline constexpr Separators kPlainRows{"\t,;", true, true, false};
// Python and MATLAB: "[1, 2]", "[1 2]"; an entry between commas may hold
// spaces ("S(1) / 3").
inline constexpr Separators kBracketRows{",", true, true, true};
inline constexpr Separators kLatexRows{"&", false, false, false};

inline constexpr const char* kUnmatchedBrackets =
    "The brackets of the pasted text do not match: each row needs its own [ and ].";

struct RowTexts {
    std::vector<std::string> rows;
    Separators separators = kPlainRows;
    std::string refusal; // not empty: the text is refused with this message
};
