#include "model/PythonText.h"

#include "model/EntryReader.h"
#include "model/MatrixReader.h"
#include "model/TextScan.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

using text_scan::IsSpace;
using text_scan::Quoted;
using text_scan::Trim;

constexpr std::size_t npos = std::string_view::npos;

bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.';
}

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// The end of the (dotted) name that starts at s[i]; i when none does.
std::size_t NameEnd(std::string_view s, std::size_t i) {
    if (i >= s.size() || !IsNameStart(s[i]))
        return i;
    while (i < s.size() && IsNameChar(s[i]))
        ++i;
    return i;
}

// The name without the module in front: "np.array" is "array".
std::string_view ShortName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == npos ? name : name.substr(dot + 1);
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Where the list or tuple opened at s[open] closes; npos when it never does.
std::size_t GroupEnd(std::string_view s, std::size_t open) {
    return text_scan::Closing(s, open, s[open], s[open] == '[' ? ']' : ')');
}

bool Opens(char c) {
    return c == '(' || c == '[' || c == '{';
}
bool Closes(char c) {
    return c == ')' || c == ']' || c == '}';
}

// The parts of s between its commas outside brackets, each trimmed. A comma
// at the end, which Python allows, makes no part; so "" has none.
std::vector<std::string_view> Parts(std::string_view s) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || (depth == 0 && s[i] == ',')) {
            parts.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        } else if (Opens(s[i])) {
            ++depth;
        } else if (Closes(s[i]) && depth > 0) {
            --depth;
        }
    }
    if (parts.back().empty())
        parts.pop_back();
    return parts;
}

bool HasOuterComma(std::string_view s) {
    int depth = 0;
    for (char c : s) {
        if (depth == 0 && c == ',')
            return true;
        if (Opens(c))
            ++depth;
        else if (Closes(c) && depth > 0)
            --depth;
    }
    return false;
}

// The inside of the list or tuple that is the whole of s; nullopt when s is
// not one.
std::optional<std::string_view> Enclosed(std::string_view s) {
    s = Trim(s);
    if (s.empty() || (s.front() != '[' && s.front() != '(') || GroupEnd(s, 0) != s.size() - 1)
        return std::nullopt;
    return s.substr(1, s.size() - 2);
}

// Whether the item at s[i] is a row: a list, or a tuple, which is a
// parenthesised group with a comma in it ("(1 + 2) * 3" is a number).
bool IsRowAt(std::string_view s, std::size_t i) {
    if (s[i] == '[')
        return true;
    if (s[i] != '(')
        return false;
    const std::size_t close = GroupEnd(s, i);
    return close == npos || HasOuterComma(s.substr(i + 1, close - i - 1));
}

// The items of a list or tuple, given its inside: rows, each a list or a
// tuple, with commas or (as NumPy prints them) only spaces between; or
// entries, as one flat row. With `matlab`, a flat inside that holds ';' or
// line ends is MATLAB's rows.
struct Items {
    std::vector<std::string> rows;
    bool flat = false;
    std::string refusal;
};

Items ItemsOf(std::string_view inner, bool matlab) {
    Items items;
    const std::size_t first = SkipSpaces(inner, 0);
    if (first == inner.size() || !IsRowAt(inner, first)) {
        if (inner.find('[') != npos)
            items.refusal = kUnmatchedBrackets;
        else if (matlab && inner.find_first_of(";\n") != npos)
            items.rows = text_scan::SplitOn(inner, ";\n");
        else
            items.rows.emplace_back(inner);
        items.flat = items.rows.size() == 1;
        return items;
    }
    for (std::size_t i = first; i < inner.size();) {
        if (IsSpace(inner[i]) || inner[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t close = IsRowAt(inner, i) ? GroupEnd(inner, i) : npos;
        const std::string_view row =
            close == npos ? std::string_view() : inner.substr(i + 1, close - i - 1);
        if (close == npos || row.find('[') != npos) {
            items.refusal = kUnmatchedBrackets;
            return items;
        }
        items.rows.emplace_back(row);
        i = close + 1;
    }
    return items;
}

// -- Calls

enum class Maker { NumPy, SymPy, Identity, Zeros, Ones, Diagonal, Entry, Unknown };

Maker MakerOf(std::string_view name) {
    if (OneOf(name, {"array", "asarray", "matrix"}))
        return Maker::NumPy;
    if (OneOf(name, {"Matrix", "ImmutableMatrix", "SparseMatrix", "MutableMatrix", "DenseMatrix",
                     "MutableDenseMatrix", "ImmutableDenseMatrix", "MutableSparseMatrix",
                     "ImmutableSparseMatrix"}))
        return Maker::SymPy;
    if (name == "eye")
        return Maker::Identity;
    if (name == "zeros")
        return Maker::Zeros;
    if (name == "ones")
        return Maker::Ones;
    if (name == "diag")
        return Maker::Diagonal;
    // An entry on its own, not a matrix: read as plain rows.
    if (OneOf(name, {"Rational", "Fraction", "Integer", "S"}))
        return Maker::Entry;
    return Maker::Unknown;
}

// What a maker takes, for the message that refuses anything else.
std::string Takes(Maker maker, std::string_view name) {
    const std::string n(name);
    switch (maker) {
    case Maker::NumPy:
        return n + " takes a list of rows or a list of entries.";
    case Maker::SymPy:
        return n + " takes a list of rows, a list of entries (a column), or the rows, the columns "
                   "and a list of their entries.";
    case Maker::Diagonal:
        return n + " takes the entries of its diagonal.";
    default:
        return n + " takes a size, or rows and columns.";
    }
}

std::string TooMany(const std::string& count, const char* what) {
    return "The pasted matrix would have " + count + " " + what + ": a matrix has at most " +
           std::to_string(kMaxPastedSize) + " " + what + ".";
}

// A number of rows or columns (`what`), 0 to kMaxPastedSize, or why not.
struct Count {
    int value = 0;
    std::string refusal;
};

Count CountOf(std::string_view text, const char* what) {
    const EntryReading r = ReadEntry(text);
    if (r.status == EntryReading::Status::TooWide)
        return {0, TooMany(Quoted(text), what)};
    if (r.status != EntryReading::Status::Read || !r.value.Den().IsOneMagnitude() ||
        r.value.Num().Sign() < 0)
        return {0, Quoted(text) + " is not a number of " + what + "."};
    const auto words = r.value.Num().Words();
    if (words.size() > 1 || words[0] > static_cast<std::uint32_t>(kMaxPastedSize))
        return {0, TooMany(r.value.ToText(), what)};
    return {static_cast<int>(words[0]), ""};
}

// The rows of an r x c matrix whose entry in row i, column j is entry(i, j).
std::vector<std::string> Made(int r, int c, const std::function<std::string(int, int)>& entry) {
    std::vector<std::string> rows;
    for (int i = 0; i < r; ++i) {
        std::string row;
        for (int j = 0; j < c; ++j)
            row += (j > 0 ? ", " : "") + entry(i, j);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string EmptyAt(int row, int entry) {
    return "Row " + std::to_string(row) + ", entry " + std::to_string(entry) + " is empty.";
}

// The entries of a flat list in rows of `cols` each (a column for 1), or
// why not.
std::string InRows(const std::vector<std::string_view>& entries, int cols,
                   std::vector<std::string>& rows) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int row = static_cast<int>(k) / cols, col = static_cast<int>(k) % cols;
        if (entries[k].empty())
            return EmptyAt(row + 1, col + 1);
        if (col == 0)
            rows.emplace_back();
        rows.back() += (col > 0 ? ", " : "") + std::string(entries[k]);
    }
    return "";
}

bool IsKeyword(std::string_view arg) {
    const std::size_t end = NameEnd(arg, 0);
    const std::size_t eq = SkipSpaces(arg, end);
    return end > 0 && eq < arg.size() && arg[eq] == '=' &&
           (eq + 1 == arg.size() || arg[eq + 1] != '=');
}

class Call {
public:
    Call(std::string_view name, std::string_view text, std::vector<std::string_view> args)
        : m_name(name), m_short(ShortName(name)), m_maker(MakerOf(m_short)), m_text(text),
          m_args(std::move(args)) {
        m_texts.separators = kBracketRows;
    }

    RowTexts Rows() {
        switch (m_maker) {
        case Maker::NumPy:
            return NumPyRows();
        case Maker::SymPy:
            return SymPyRows();
        case Maker::Diagonal:
            return DiagonalRows();
        case Maker::Identity:
        case Maker::Zeros:
        case Maker::Ones:
            return FilledRows();
        default:
            return Refused("Paste Matrix does not know \"" + std::string(m_name) +
                           "\": it reads lists, array(...), Matrix(...), ImmutableMatrix(...), "
                           "SparseMatrix(...), eye(...), zeros(...), ones(...) and diag(...).");
        }
    }

private:
    RowTexts Refused(std::string why) {
        m_texts.rows.clear();
        m_texts.refusal = std::move(why);
        return m_texts;
    }
    RowTexts CannotRead() {
        return Refused(Quoted(m_text) + " cannot be read: " + Takes(m_maker, m_short));
    }

    RowTexts WithItems(Items items) {
        m_texts.rows = std::move(items.rows);
        m_texts.refusal = std::move(items.refusal);
        return m_texts;
    }

    // A flat list stays a row.
    RowTexts NumPyRows() {
        std::erase_if(m_args, IsKeyword);
        const auto inner = m_args.size() == 1 ? Enclosed(m_args[0]) : std::nullopt;
        return inner ? WithItems(ItemsOf(*inner, false)) : CannotRead();
    }

    RowTexts SymPyRows() {
        if (m_args.size() == 1) {
            const auto inner = Enclosed(m_args[0]);
            if (!inner)
                return CannotRead();
            Items items = ItemsOf(*inner, false);
            if (!items.flat || !items.refusal.empty())
                return WithItems(std::move(items));
            // A flat list is a column.
            const std::string why = InRows(Parts(items.rows.front()), 1, m_texts.rows);
            return why.empty() ? m_texts : Refused(why);
        }
        if (m_args.size() != 3)
            return CannotRead();
        const Count rows = CountOf(m_args[0], "rows");
        if (!rows.refusal.empty())
            return Refused(rows.refusal);
        const Count cols = CountOf(m_args[1], "columns");
        if (!cols.refusal.empty())
            return Refused(cols.refusal);
        const auto inner = Enclosed(m_args[2]);
        const Items items = inner ? ItemsOf(*inner, false) : Items();
        if (!items.flat || !items.refusal.empty())
            return CannotRead();
        const std::vector<std::string_view> entries = Parts(items.rows.front());
        const std::size_t needed = static_cast<std::size_t>(rows.value) * cols.value;
        if (entries.size() != needed)
            return Refused(std::string(m_name) + "(" + std::to_string(rows.value) + ", " +
                           std::to_string(cols.value) + ", ...) needs " + std::to_string(needed) +
                           (needed == 1 ? " entry" : " entries") + " but its list has " +
                           std::to_string(entries.size()) + ".");
        if (needed == 0)
            return m_texts; // no rows: nothing to paste
        const std::string why = InRows(entries, cols.value, m_texts.rows);
        return why.empty() ? m_texts : Refused(why);
    }

    // eye, zeros and ones: of a size n (n x n), of rows and columns, or of
    // NumPy's shape (rows, columns).
    RowTexts FilledRows() {
        std::vector<std::string_view> sizes = m_args;
        if (sizes.size() == 1)
            if (const auto shape = Enclosed(sizes[0]))
                sizes = Parts(*shape);
        if (sizes.empty() || sizes.size() > 2)
            return CannotRead();
        const Count rows = CountOf(sizes[0], "rows");
        if (!rows.refusal.empty())
            return Refused(rows.refusal);
        const Count cols = sizes.size() == 2 ? CountOf(sizes[1], "columns") : rows;
        if (!cols.refusal.empty())
            return Refused(cols.refusal);
        const Maker maker = m_maker;
        m_texts.rows = Made(rows.value, cols.value, [maker](int i, int j) {
            return maker == Maker::Ones || (maker == Maker::Identity && i == j) ? "1" : "0";
        });
        return m_texts;
    }

    RowTexts DiagonalRows() {
        if (m_args.empty() || std::any_of(m_args.begin(), m_args.end(), [](std::string_view a) {
                return a.empty() || Enclosed(a).has_value();
            }))
            return CannotRead();
        if (m_args.size() > static_cast<std::size_t>(kMaxPastedSize))
            return Refused(TooMany(std::to_string(m_args.size()), "rows"));
        const int n = static_cast<int>(m_args.size());
        const std::vector<std::string_view>& args = m_args;
        m_texts.rows =
            Made(n, n, [&args](int i, int j) { return i == j ? std::string(args[i]) : "0"; });
        return m_texts;
    }

    std::string_view m_name, m_short;
    Maker m_maker;
    std::string_view m_text;
    std::vector<std::string_view> m_args;
    RowTexts m_texts;
};

// The whole of the text after the group that closes at `close`: nothing,
// or the ';' that ends a MATLAB line.
bool EndsAt(std::string_view s, std::size_t close) {
    if (close == npos)
        return false;
    const std::string_view after = Trim(s.substr(close + 1));
    return after.empty() || after == ";";
}

RowTexts Unmatched() {
    RowTexts texts;
    texts.refusal = kUnmatchedBrackets;
    return texts;
}

} // namespace

std::optional<RowTexts> PythonRows(std::string_view s) {
    std::size_t i = SkipSpaces(s, 0);
    std::size_t j = NameEnd(s, i);
    if (j > i) {
        // "A = ..."
        const std::size_t k = SkipSpaces(s, j);
        if (k < s.size() && s[k] == '=' && (k + 1 == s.size() || s[k + 1] != '=')) {
            i = SkipSpaces(s, k + 1);
            j = NameEnd(s, i);
        }
    }
    if (j > i) {
        const std::size_t open = SkipSpaces(s, j);
        const std::string_view name = s.substr(i, j - i);
        if (open == s.size() || s[open] != '(' || MakerOf(ShortName(name)) == Maker::Entry)
            return std::nullopt;
        const std::size_t close = text_scan::Closing(s, open, '(', ')');
        if (!EndsAt(s, close))
            return Unmatched();
        return Call(name, s.substr(i, close + 1 - i), Parts(s.substr(open + 1, close - open - 1)))
            .Rows();
    }
    if (i == s.size() || s[i] != '[')
        return std::nullopt;
    const std::size_t close = GroupEnd(s, i);
    if (!EndsAt(s, close))
        return Unmatched();
    RowTexts texts;
    texts.separators = kBracketRows;
    Items items = ItemsOf(s.substr(i + 1, close - i - 1), true);
    texts.rows = std::move(items.rows);
    texts.refusal = std::move(items.refusal);
    return texts;
}
