/*
 * Reads pasted text as a matrix of exact fractions, or says in a sentence why it cannot.
 * ReadMatrixText evens out the characters, RowsOf decides between LaTeX, Python and plain lines
 * and returns row texts with the separators that go with them, SplitRow cuts a row into entries,
 * and ReadEntry turns an entry into a value. The first thing refused ends the reading, so a
 * message names one place, counted from 1. The matrix is built only after the last row has passed.
 */
#include "model/MatrixReader.h"

#include "model/EntryReader.h"
#include "model/PastedRows.h"
#include "model/PythonText.h"
#include "model/TextScan.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr const char* kNothing = "The clipboard holds no matrix to paste.";
using text_scan::IsSpace;
using text_scan::Trim;

// The result can be s.size(), so the position has to be tested before it is read.
std::size_t SkipSpaces(std::string_view s, std::size_t i) {
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// Line ends become '\n'; the Unicode minus, the no-break space and a byte
// order mark, which web pages and word processors put in, become what they
// stand for.
std::string Normalised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The loop's own ++i passes one byte and a branch adds the others: one more for "\r\n" and
        // the no-break space, two more for the minus and the byte order mark, which leaves nothing
        // behind. "\r\n" is tested before '\r', or it would become two line ends.
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\r\n")) {
            out += '\n';
            ++i;
        } else if (rest.front() == '\r') {
            out += '\n';
        } else if (rest.starts_with("\xE2\x88\x92")) {
            out += '-';
            i += 2;
        } else if (rest.starts_with("\xC2\xA0")) {
            out += ' ';
            ++i;
        } else if (rest.starts_with("\xEF\xBB\xBF")) {
            i += 2;
        } else {
            out += rest.front();
        }
    }
    return out;
}

// Whether `c` opens (1) or closes (-1) a group in which separators do not
// count: braces always, parentheses and square brackets with `parens`.
int DepthStep(char c, Separators sep) {
    if (c == '{' || (sep.parens && (c == '(' || c == '[')))
        return 1;
    if (c == '}' || (sep.parens && (c == ')' || c == ']')))
        return -1;
    return 0;
}

bool HasHardSeparator(std::string_view row, Separators sep) {
    int depth = 0;
    for (char c : row) {
        if (depth == 0 && sep.hard.find(c) != std::string_view::npos)
            return true;
        // Depth stops at 0 when a closing bracket has no partner. Below 0 it would hide the
        // separators after it, since they count only at depth 0.
        depth = std::max(0, depth + DepthStep(c, sep));
    }
    return false;
}

// The entries of one row; `emptyAt` is the first empty entry (1-based)
// that has an entry after it, or 0.
std::vector<std::string> SplitRow(std::string_view row, Separators sep, int& emptyAt) {
    std::vector<std::string> entries;
    std::string current;
    int depth = 0;
    int hardSeen = 0; // hard separators since the last entry (or the start)
    emptyAt = 0;
    // With spacesOnlyAlone, blanks split a row only when no hard separator stands outside its
    // groups. Where the comma is one, "3 / 4, 5" keeps "3 / 4" as a single entry.
    const bool spaces = sep.spaces && !(sep.spacesOnlyAlone && HasHardSeparator(row, sep));
    auto finish = [&] {
        const std::string entry(Trim(current));
        current.clear();
        if (entry.empty())
            return;
        // For "1,,3" split at commas, hardSeen is 2 when "3" is finished and one entry is stored,
        // so emptyAt becomes 2. For ",5" one separator is enough, as nothing precedes it, and
        // emptyAt is 1.
        const bool gap = hardSeen >= 2 || (entries.empty() && hardSeen >= 1);
        if (gap && emptyAt == 0)
            emptyAt = static_cast<int>(entries.size()) + 1;
        entries.emplace_back(entry);
        hardSeen = 0;
    };
    for (char c : row) {
        const bool hard = depth == 0 && sep.hard.find(c) != std::string_view::npos;
        const bool soft = depth == 0 && spaces && IsSpace(c);
        if (hard || soft) {
            // The entry is stored before its separator is counted, because finish sets hardSeen
            // back to 0.
            finish();
            hardSeen += hard ? 1 : 0;
            continue;
        }
        depth = std::max(0, depth + DepthStep(c, sep));
        current += c;
    }
    // The last entry has no separator to finish it. Separators at the end of a row have no entry
    // after them, so they are not reported as a gap.
    finish();
    return entries;
}

} // namespace

namespace {

// -- LaTeX

bool LooksLikeLatex(std::string_view s) {
    // A lone "\frac{1}{2}" has none of these marks and is not split as LaTeX; ReadEntry still
    // understands it.
    return s.find('&') != std::string_view::npos || s.find("\\\\") != std::string_view::npos ||
           s.find("\\begin") != std::string_view::npos;
}

// The body of the first environment (after its optional argument and, for
// array, its column letters), or the whole text when there is none.
std::string_view LatexBody(std::string_view s) {
    const std::size_t begin = s.find("\\begin{");
    if (begin == std::string_view::npos)
        return s;
    // 7 is the length of "\begin{".
    const std::size_t nameStart = begin + 7;
    const std::size_t nameEnd = s.find('}', nameStart);
    if (nameEnd == std::string_view::npos)
        return s.substr(nameStart);
    const std::string name(s.substr(nameStart, nameEnd - nameStart));
    std::size_t pos = SkipSpaces(s, nameEnd + 1);
    if (pos < s.size() && s[pos] == '[') {
        const std::size_t close = s.find(']', pos);
        // An opening '[' that does not close is no argument, so the body starts at it.
        pos = close == std::string_view::npos ? pos : SkipSpaces(s, close + 1);
    }
    if ((name == "array" || name == "tabular") && pos < s.size() && s[pos] == '{') {
        const std::size_t close = text_scan::Closing(s, pos, '{', '}');
        // The column letters are passed as one group, nested braces included; if it does not
        // close, the body is empty.
        pos = close == std::string_view::npos ? s.size() : close + 1;
    }
    // The search is for the end of the same environment by name. When it is absent, as in a
    // partial copy, the body runs to the end of the text.
    const std::size_t end = s.find("\\end{" + name + "}", pos);
    return s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

// A row of a LaTeX body without its rules and the spacing argument a
// preceding \\ may have had ("\\[2pt]").
std::string LatexRow(std::string_view row) {
    std::string_view t = Trim(row);
    if (t.starts_with('[')) {
        const std::size_t close = t.find(']');
        t.remove_prefix(close == std::string_view::npos ? t.size() : close + 1);
    }
    std::string out(t);
    // Each rule is searched for again until it is gone, since a row may hold several, such as a
    // doubled \hline.
    for (const char* rule : {"\\hline", "\\hdashline", "\\midrule", "\\toprule", "\\bottomrule"})
        for (std::size_t at; (at = out.find(rule)) != std::string::npos;)
            out.erase(at, std::char_traits<char>::length(rule));
    // \cline goes with its column range, "\cline{2-3}"; without a closing brace the rest of the
    // row goes too.
    for (std::size_t at; (at = out.find("\\cline{")) != std::string::npos;) {
        const std::size_t close = out.find('}', at);
        out.erase(at, close == std::string::npos ? std::string::npos : close + 1 - at);
    }
    return out;
}

RowTexts LatexRows(std::string_view s) {
    RowTexts texts;
    texts.separators = kLatexRows;
    const std::string_view body = LatexBody(s);
    std::size_t start = 0;
    for (std::size_t at; (at = body.find("\\\\", start)) != std::string_view::npos; start = at + 2)
        texts.rows.push_back(LatexRow(body.substr(start, at - start)));
    texts.rows.push_back(LatexRow(body.substr(start)));
    return texts;
}

RowTexts RowsOf(std::string_view s) {
    // The order matters: LaTeX marks are looked for first, then PythonRows may claim the text, and
    // what neither takes is split at line ends with the default separators.
    if (LooksLikeLatex(s))
        return LatexRows(s);
    if (std::optional<RowTexts> rows = PythonRows(s))
        return std::move(*rows);
    RowTexts texts;
    texts.rows = text_scan::SplitOn(s, "\n");
    return texts;
}

// -- The refusals

std::string At(int row, int entry) {
    return "Row " + std::to_string(row) + ", entry " + std::to_string(entry);
}

using text_scan::Quoted;

// Called only for a status other than Read; the default case words NotANumber.
std::string EntryRefusal(EntryReading::Status status, int row, int entry, const std::string& text) {
    switch (status) {
    case EntryReading::Status::ZeroDivisor:
        return At(row, entry) + " divides by zero: " + Quoted(text) + ".";
    case EntryReading::Status::TooWide:
        return At(row, entry) +
               " is too long to draw: a numerator or denominator may have at most " +
               std::to_string(MaxDrawableDigits()) + " digits.";
    default:
        return At(row, entry) + " is not a number: " + Quoted(text) + ".";
    }
}

// The counts must differ. With 2 entries against 3 the message ends "entry 3 is missing."; with 4
// against 3 it ends "entry 4 is one too many."
std::string RaggedRefusal(int row, int count, int expected) {
    const auto entries = [](int n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); };
    const std::string head = "Row " + std::to_string(row) + " has " + entries(count) +
                             " but row 1 has " + entries(expected) + ": entry ";
    if (count < expected)
        return head + std::to_string(count + 1) + " is missing.";
    return head + std::to_string(expected + 1) + " is one too many.";
}

MatrixReading Refused(std::string refusal) {
    return MatrixReading{FractionMatrix(), std::move(refusal)};
}

} // namespace

MatrixReading ReadMatrixText(std::string_view text) {
    const std::string s = Normalised(text);
    const RowTexts texts = RowsOf(s);
    if (!texts.refusal.empty())
        return Refused(texts.refusal);

    std::vector<std::vector<Fraction>> values;
    for (const std::string& rowText : texts.rows) {
        int emptyAt = 0;
        const std::vector<std::string> entries = SplitRow(rowText, texts.separators, emptyAt);
        // A row of nothing but separators also has no entries and no gap, so it is skipped like a
        // blank line.
        if (entries.empty() && emptyAt == 0)
            continue; // a blank line
        // Counts the rows kept so far, so blank lines do not shift the numbers in the messages.
        const int row = static_cast<int>(values.size()) + 1;
        const int count = static_cast<int>(entries.size());
        if (row > kMaxPastedSize)
            return Refused("Row " + std::to_string(row) +
                           " is one too many: a matrix has at most " +
                           std::to_string(kMaxPastedSize) + " rows.");
        // Tested before the lengths are compared: "1,,3" yields two entries and would otherwise be
        // refused as lacking its third, not for its empty second.
        if (emptyAt != 0)
            return Refused(At(row, emptyAt) + " is empty.");
        if (count > kMaxPastedSize)
            return Refused(At(row, kMaxPastedSize + 1) + " is one too many: a matrix has at most " +
                           std::to_string(kMaxPastedSize) + " columns.");
        // Row 1 sets the width for the others. The row > 1 test also keeps front() from being
        // called while values is empty.
        if (row > 1 && count != static_cast<int>(values.front().size()))
            return Refused(RaggedRefusal(row, count, static_cast<int>(values.front().size())));
        std::vector<Fraction>& rowValues = values.emplace_back();
        rowValues.reserve(entries.size());
        for (int c = 0; c < count; ++c) {
            const std::string& entry = entries[static_cast<std::size_t>(c)];
            EntryReading reading = ReadEntry(entry);
            if (reading.status != EntryReading::Status::Read)
                return Refused(EntryRefusal(reading.status, row, c + 1, entry));
            rowValues.push_back(std::move(reading.value));
        }
    }
    if (values.empty())
        return Refused(kNothing);

    MatrixReading reading;
    reading.matrix =
        FractionMatrix(static_cast<int>(values.size()), static_cast<int>(values.front().size()));
    // Set counts rows and columns from 1, the vectors from 0. The rows are equally long by now, so
    // every element is set.
    for (std::size_t r = 0; r < values.size(); ++r)
        for (std::size_t c = 0; c < values[r].size(); ++c)
            reading.matrix.Set(static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                               std::move(values[r][c]));
    return reading;
}
