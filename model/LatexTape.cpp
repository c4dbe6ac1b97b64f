#include "model/LatexTape.h"

#include "core/arith/NumberText.h"
#include "model/Captions.h"
#include "model/MatrixWriter.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The rows of a matrix holding fractions are half as high again as a line
// of text: a textstyle fraction's numerator and denominator then clear those
// of the rows above and below by about half a line.
constexpr const char* kFractionRows = "\\def\\arraystretch{1.5}";

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RowRef(std::string_view digits) {
    return "R_" + (digits.size() == 1 ? std::string(digits) : "{" + std::string(digits) + "}");
}

// A scalar's magnitude as a coefficient: "" for 1, "\frac{3}{2}", "1.5".
std::optional<std::string> Coefficient(std::string_view t) {
    if (!IsNumberText(t) || t.empty() || t.front() == '-')
        return std::nullopt;
    const std::size_t bar = t.find('/');
    if (bar == std::string_view::npos) {
        if (t.find_first_of("0123456789") == std::string_view::npos)
            return std::nullopt;
        return t == "1" ? std::string() : std::string(t);
    }
    const std::string_view p = t.substr(0, bar), q = t.substr(bar + 1);
    if (!AllDigits(p) || !AllDigits(q))
        return std::nullopt;
    return "\\frac{" + std::string(p) + "}{" + std::string(q) + "}";
}

// A signed scalar before a row: "-" for -1, "\frac{3}{2}" for 3/2.
std::optional<std::string> SignedCoefficient(std::string_view t) {
    const bool negative = t.starts_with('-');
    const auto magnitude = Coefficient(negative ? t.substr(1) : t);
    if (!magnitude)
        return std::nullopt;
    return (negative ? "-" : "") + *magnitude;
}

// The target row and the sign and magnitude of the added multiple, all of
// a label but its source row: "R<t>+<x>" or "R<t>-<x>", where an empty <x>
// stands for 1.
std::optional<std::string> AddedPart(std::string_view before) {
    const std::size_t sign = before.find_first_of("+-");
    if (!before.starts_with('R') || sign == std::string_view::npos ||
        !AllDigits(before.substr(1, sign - 1)))
        return std::nullopt;
    const std::string_view x = before.substr(sign + 1);
    const auto magnitude = x.empty() ? std::optional<std::string>("") : Coefficient(x);
    if (!magnitude)
        return std::nullopt;
    return RowRef(before.substr(1, sign - 1)) + (before[sign] == '-' ? " - " : " + ") + *magnitude;
}

std::optional<std::string> ParsedLabel(std::string_view label) {
    // The row the label ends with: "...R<u>".
    const std::size_t r = label.rfind('R');
    if (r == std::string_view::npos || !AllDigits(label.substr(r + 1)))
        return std::nullopt;
    const std::string source = RowRef(label.substr(r + 1));
    const std::string_view before = label.substr(0, r);
    if (before.empty())
        return source; // an interchange: "R3"
    const std::size_t target = before.find('R');
    if (target == std::string_view::npos) {
        const auto scale = SignedCoefficient(before); // "3/2R2"
        return scale ? std::optional(*scale + source) : std::nullopt;
    }
    // "R<t>+<x>R<u>", or a combined operation with the target's scalar
    // first: "3R2-2R1", "-1/2R3+R1".
    const auto added = AddedPart(before.substr(target));
    if (!added)
        return std::nullopt;
    if (target == 0)
        return *added + source;
    const auto scale = SignedCoefficient(before.substr(0, target));
    return scale ? std::optional(*scale + *added + source) : std::nullopt;
}

bool HasLabels(const ElemMatrix& m) {
    return m.labelsFlag == 1 && std::any_of(m.labels.begin(), m.labels.end(),
                                            [](const std::string& l) { return l != kNoLabel; });
}

std::string LabelOfRow(const ElemMatrix& m, int r) {
    const std::string& label = m.labels[static_cast<std::size_t>(r)];
    return label == kNoLabel ? "" : LatexLabel(label);
}

// A stacked fraction among the entries or in a label: its rows need more
// height than a line of text.
bool HoldsFraction(const ElemMatrix& m) {
    if (std::any_of(m.elems.begin(), m.elems.end(), [](const Elem& e) { return e.denText != "1"; }))
        return true;
    if (!HasLabels(m))
        return false;
    for (int r = 0; r < m.rows; ++r)
        if (LabelOfRow(m, r).find("\\frac") != std::string::npos)
            return true;
    return false;
}

// The labels in a column beside the matrix, row r of the one beside row r
// of the other. Every row of both arrays is as high as the array strut,
// which is taller than anything either holds, so the two arrays have rows
// of equal height and each label stands on the baseline of its row.
std::string LabelColumn(const ElemMatrix& m) {
    std::string text = "\\quad\\begin{array}{l}\n";
    for (int r = 0; r < m.rows; ++r) {
        const std::string label = LabelOfRow(m, r);
        // An empty cell is written as {}: a blank line is a paragraph break,
        // which math mode refuses.
        text += (label.empty() ? "{}" : label) + (r + 1 < m.rows ? " \\\\\n" : "\n");
    }
    return text + "\\end{array}";
}

// One matrix of the tape, with its labels when it has any. Textstyle
// fractions are taller and deeper than the strut of an array row, so in
// adjacent rows they would touch; a matrix holding one gets its rows
// stretched, in a group so that the stretch stays with this matrix.
std::string TapeMatrix(const ElemMatrix& m) {
    std::string text = MatrixAsLatex(m);
    if (HasLabels(m))
        text += "\n" + LabelColumn(m);
    if (HoldsFraction(m))
        text = "{" + std::string(kFractionRows) + "\n" + text + "}";
    return text;
}

// A caption that only repeats the labels beside the rows ("R2-3R1") adds
// nothing to them and is left out.
bool ShowsCaption(const ElemMatrix& m) {
    return !m.caption.empty() && !(HasLabels(m) && m.caption == caption::RowOperation(m.labels));
}

// What is written between a matrix and the one before it: nothing when it
// was not made from that matrix (a new line, its caption before it), \sim
// for a row operation's result or a reduction, an arrow carrying the
// caption for a matrix computed from it.
enum class Relation { None, RowEquivalent, Derived };

bool SameElems(const ElemMatrix& a, int aFirstColumn, const ElemMatrix& b) {
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            const Elem& x = a.At(r, aFirstColumn + c);
            const Elem& y = b.At(r, c);
            if (x.numText != y.numText || x.denText != y.denText)
                return false;
        }
    return true;
}

bool IsIdentityLeftHalf(const ElemMatrix& a, int n) {
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (a.At(r, c).numText != (r == c ? "1" : "0") || a.At(r, c).denText != "1")
                return false;
    return true;
}

// m is the right half of [I | m]: taken out of the matrix before it, not
// computed from it (the last matrix of Inverse by Steps).
bool TakenFromIdentityBeside(const ElemMatrix& previous, const ElemMatrix& m) {
    return m.rows == m.cols && previous.rows == m.rows && previous.cols == 2 * m.cols &&
           IsIdentityLeftHalf(previous, m.rows) && SameElems(previous, m.cols, m);
}

Relation RelationTo(const ElemMatrix& previous, const ElemMatrix& m) {
    if (HasLabels(m))
        return Relation::RowEquivalent;
    switch (caption::OriginOf(m.caption)) {
    case caption::Origin::RowEquivalent:
        return Relation::RowEquivalent;
    case caption::Origin::Derived:
        return TakenFromIdentityBeside(previous, m) ? Relation::None : Relation::Derived;
    case caption::Origin::Unrelated:
        break;
    }
    return Relation::None;
}

} // namespace

std::string LatexText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string LatexCaption(const std::string& caption) {
    // The characters the captions use beyond ASCII, longest first, and
    // ASCII that the text font would set as another sign.
    static constexpr std::pair<std::string_view, std::string_view> kSigns[] = {
        {"⁻¹", "$^{-1}$"},
        {"ᵀ", "$^{\\mathsf{T}}$"},
        {"⁻", "$^{-}$"},
        {"¹", "$^{1}$"},
        {"−", "$-$"},
        {"↔", "$\\leftrightarrow$"},
        {"…", "\\ldots{}"},
        {"<", "\\textless{}"},
        {">", "\\textgreater{}"},
        {"|", "\\textbar{}"},
    };
    std::string out;
    const std::string_view text = caption;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns),
                                       [rest](const auto& s) { return rest.starts_with(s.first); });
        if (sign != std::end(kSigns)) {
            out += sign->second;
            i += sign->first.size();
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            // Any other character (or a byte that starts none) has no sure
            // rendering with the document's packages: it is shown as "?".
            out += '?';
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        // Control characters (a line break would end the math) are blanks.
        out += byte < 0x20 || byte == 0x7F ? std::string(" ") : LatexText(std::string(1, text[i]));
        ++i;
    }
    return out;
}

std::string LatexLabel(const std::string& label) {
    if (auto parsed = ParsedLabel(label))
        return *parsed;
    return "\\text{" + LatexText(label) + "}";
}

std::string TapeAsLatex(const std::vector<ElemMatrix>& tape) {
    if (tape.empty())
        return "";
    std::string text = "\\begin{align*}\n";
    for (std::size_t i = 0; i < tape.size(); ++i) {
        const ElemMatrix& m = tape[i];
        if (i > 0)
            text += " \\\\[6pt]\n";
        const std::string caption = ShowsCaption(m) ? LatexCaption(m.caption) : "";
        switch (i == 0 ? Relation::None : RelationTo(tape[i - 1], m)) {
        case Relation::None:
            text += caption.empty() ? "&" : "\\text{" + caption + "}\\quad &";
            break;
        case Relation::RowEquivalent:
            text += caption.empty() ? "\\sim{} &" : "\\overset{\\text{" + caption + "}}{\\sim}{} &";
            break;
        case Relation::Derived:
            text += "\\xrightarrow{\\text{" + caption + "}}{} &";
            break;
        }
        text += TapeMatrix(m);
    }
    return text + "\n\\end{align*}\n";
}

std::string LatexDocument(const std::vector<ElemMatrix>& tape, const std::string& title) {
    return "\\documentclass{article}\n"
           "\\usepackage{amsmath}\n"
           "\\usepackage[margin=2cm]{geometry}\n"
           "\\allowdisplaybreaks\n"
           "\\begin{document}\n"
           "\\section*{" +
           LatexText(title) + "}\n" + TapeAsLatex(tape) + "\\end{document}\n";
}
