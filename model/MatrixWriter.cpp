/*
 * Turns a matrix into text in two independent ways, both built row by row from the strings the
 * elements already carry, so nothing is rounded. The LaTeX path first derives column letters from
 * the matrix type, and that string then decides the environment, the bars and the rule above the
 * last row.
 */
#include "model/MatrixWriter.h"

namespace {

// The array's column letters with the separators the tape draws for this matrix, or ""
// when it draws none.
std::string SeparatedColumns(const ElemMatrix& m) {
    const auto cs = [](int n) { return std::string(static_cast<std::size_t>(n), 'c'); };
    switch (m.type) {
    case Augmented:
        return cs(m.cols - 1) + "|c";
    case Split:
        // An odd count has no middle, so 5 columns give "" and are written without a bar, while 4
        // give "cc|cc".
        return m.cols % 2 == 0 ? cs(m.cols / 2) + "|" + cs(m.cols / 2) : "";
    case Tableau:
        return m.cols > 1 && m.rows > 1 ? cs(m.cols - 1) + "|c" : "";
    default:
        return "";
    }
}

constexpr int kMaxBmatrixCols = 10;

} // namespace

std::string MatrixAsText(const ElemMatrix& m) {
    std::string text;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            if (c > 0)
                text += '\t';
            text += m.At(r, c).ToText();
        }
        text += '\n';
    }
    return text;
}

std::string LatexNumber(const Elem& e) {
    if (e.denText == "1")
        return e.numText;
    // The sign moves in front of the fraction: "-1" over "2" becomes -\frac{1}{2}.
    const bool negative = !e.numText.empty() && e.numText.front() == '-';
    return std::string(negative ? "-" : "") + "\\frac{" + e.numText.substr(negative ? 1 : 0) +
           "}{" + e.denText + "}";
}

std::string MatrixAsLatex(const ElemMatrix& m, const std::vector<std::string>& rowStruts) {
    std::string columns = SeparatedColumns(m);
    // Decided before the fill below, because an empty string is what marks a matrix without
    // separators.
    const bool bmatrix = columns.empty() && m.cols <= kMaxBmatrixCols;
    if (columns.empty())
        columns.assign(static_cast<std::size_t>(m.cols), 'c');
    std::string text = bmatrix ? "\\begin{bmatrix}\n" : "\\left[\\begin{array}{" + columns + "}\n";
    // The bar test excludes a Tableau of one row and 12 columns, which becomes an array but has no
    // separators.
    const bool ruleAboveLast =
        m.type == Tableau && !bmatrix && columns.find('|') != std::string::npos;
    for (int r = 0; r < m.rows; ++r) {
        if (ruleAboveLast && r == m.rows - 1)
            text += "\\hline\n";
        for (int c = 0; c < m.cols; ++c)
            text += (c > 0 ? " & " : "") + LatexNumber(m.At(r, c));
        if (static_cast<std::size_t>(r) < rowStruts.size())
            text += rowStruts[static_cast<std::size_t>(r)];
        text += r + 1 < m.rows ? " \\\\\n" : "\n";
    }
    text += bmatrix ? "\\end{bmatrix}" : "\\end{array}\\right]";
    return text;
}
