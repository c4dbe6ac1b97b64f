/*
 * Renders a sequence of matrices as LaTeX, either as one align* block or as a complete document
 * around it. Each matrix with row labels gets a second column beside it, where a label that parses
 * as a row operation becomes math and other text is escaped and set as text. Fractions make rows
 * taller, so matrix and label column exchange invisible struts to keep their rows level.
 */
#include "matrix/LatexTape.h"

#include "arith/NumberText.h"
#include "matrix/MatrixWriter.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A LaTeX subscript takes a single character unless braced, so "12" becomes R_{12} while "3"
// becomes R_3.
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
    // Both parts must be plain digits; a quotient such as "1.5/2" is refused, and the whole label
    // then falls back to text.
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

// Splits at the last 'R', then at the first sign. "R2-3/2R1" gives source R_1, target R_2 and
// magnitude 3/2, so the result is "R_2 - \frac{3}{2}R_1". Anything that does not fit gives
// nullopt.
std::optional<std::string> ParsedLabel(std::string_view label) {
    // The row the label ends with: "...R<u>".
    const std::size_t r = label.rfind('R');
    if (r == std::string_view::npos || !AllDigits(label.substr(r + 1)))
        return std::nullopt;
    const std::string source = RowRef(label.substr(r + 1));
    const std::string_view before = label.substr(0, r);
    if (before.empty())
        return source; // an interchange: "R3"
    if (!before.starts_with('R')) {
        const auto scale = SignedCoefficient(before); // "3/2R2"
        return scale ? std::optional(*scale + source) : std::nullopt;
    }
    // "R<t>+<x>R<u>" or "R<t>-<x>R<u>".
    const std::size_t sign = before.find_first_of("+-");
    if (sign == std::string_view::npos || !AllDigits(before.substr(1, sign - 1)))
        return std::nullopt;
    // Coefficient refuses a leading '-', so a second sign, as in "R2+-3R1", makes the label
    // unparsed.
    const auto magnitude = Coefficient(before.substr(sign + 1));
    if (!magnitude)
        return std::nullopt;
    return RowRef(before.substr(1, sign - 1)) + (before[sign] == '-' ? " - " : " + ") + *magnitude +
           source;
}

bool HasLabels(const ElemMatrix& m) {
    return m.labelsFlag == 1 && std::any_of(m.labels.begin(), m.labels.end(),
                                            [](const std::string& l) { return l != kNoLabel; });
}

// \vphantom takes up the height of its content but no width. Without a fraction no strut is added.
std::string Phantom(const std::string& latex) {
    return latex.find("\\frac") == std::string::npos ? "" : "\\vphantom{" + latex + "}";
}

// The matrix with its labels in a column beside it; each row of either
// carries a phantom of the other's row, so that the rows line up.
std::string LabelledMatrix(const ElemMatrix& m) {
    // The struts carry label heights into the matrix rows, the cells carry entry heights into the
    // label column. Needs a label for each row.
    std::vector<std::string> struts, cells;
    for (int r = 0; r < m.rows; ++r) {
        const std::string& label = m.labels[static_cast<std::size_t>(r)];
        const std::string labelLatex = label == kNoLabel ? "" : LatexLabel(label);
        std::string entries;
        // Entries are joined without separators because only their combined height is used.
        for (int c = 0; c < m.cols; ++c)
            entries += LatexNumber(m.At(r, c));
        struts.push_back(Phantom(labelLatex));
        const std::string cell = labelLatex + Phantom(entries);
        // An empty cell is written as {}: a blank line is a paragraph break,
        // which math mode refuses.
        cells.push_back(cell.empty() ? "{}" : cell);
    }
    std::string text = MatrixAsLatex(m, struts) + "\n\\quad\\begin{array}{l}\n";
    // The last row gets no line break, which would otherwise start another row.
    for (std::size_t r = 0; r < cells.size(); ++r)
        text += cells[r] + (r + 1 < cells.size() ? " \\\\\n" : "\n");
    return text + "\\end{array}";
}

} // namespace

// Each input character is handled once, so the backslashes and braces added here are not escaped
// again. The trailing {} ends a command's name, so a letter that follows does not become part of
// it.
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
        // The sign before a matrix depends on that matrix's own labels: \sim when it has some, \to
        // otherwise. The first matrix has nothing before it.
        if (i > 0)
            text += HasLabels(m) ? " \\\\[4pt]\n\\sim{} " : " \\\\[4pt]\n\\to{} ";
        text += "&";
        text += HasLabels(m) ? LabelledMatrix(m) : MatrixAsLatex(m);
    }
    return text + "\n\\end{align*}\n";
}

// The amsmath package supplies align* and \text, and \allowdisplaybreaks lets a long tape run over
// several pages. The title is plain text and gets escaped here.
std::string LatexDocument(const std::vector<ElemMatrix>& tape, const std::string& title) {
    return "\\documentclass{article}\n"
           "\\usepackage{amsmath}\n"
           "\\usepackage[margin=2cm]{geometry}\n"
           "\\allowdisplaybreaks\n"
           "\\begin{document}\n"
           "\\section*{" +
           LatexText(title) + "}\n" + TapeAsLatex(tape) + "\\end{document}\n";
}
