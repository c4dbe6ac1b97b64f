#include "model/SolutionText.h"

#include "model/Elem.h"
#include "model/MatrixWriter.h"
#include "model/ShortenedNumber.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace {

// How one of the three texts writes its parts.
struct Notation {
    // A number, sign included.
    std::function<std::string(const Fraction&)> number;
    // Unknown i (1-based) and parameter k of n (1-based).
    std::function<std::string(int)> unknown;
    std::function<std::string(int k, int n)> parameter;
    // A positive coefficient other than 1 before a parameter.
    std::function<std::string(const Fraction&)> coefficient;
    // Between the items of a list (a long list of plain text is broken
    // into lines), and between the entries of a null space vector.
    std::string separator;
    bool breakLongLists = false;
    std::string entrySeparator;
    // Between the solution and the rank, and the rank and the null space.
    std::string paragraph;
    // The rank, the null space and its lack, and the inconsistent row.
    std::function<std::string(int rank)> rank;
    std::function<std::string(const std::vector<std::string>& vectors)> nullSpace;
    std::string onlyZero;
    std::function<std::string(int row, const std::string& value)> noSolution;
};

// A list is broken after an item once its line is this long.
constexpr std::size_t kLineLength = kDigitsPerLine;

std::string Join(const std::vector<std::string>& items, const std::string& separator,
                 bool breakLongLines) {
    std::string text;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            const bool longLine = breakLongLines && text.size() - lineStart >= kLineLength;
            text += longLine ? ",\n" : separator;
            if (longLine)
                lineStart = text.size();
        }
        text += items[i];
        // A number shown in lines ends a line too.
        const std::size_t newline = text.rfind('\n');
        if (newline != std::string::npos && newline + 1 > lineStart)
            lineStart = newline + 1;
    }
    return text;
}

// constant + sum of coefficients[k] times parameter k: "2 - 3t", "t1 + 1/2t2"
// as the notation writes them; "0" when everything is 0.
std::string Expression(const Fraction& constant, const std::vector<Fraction>& coefficients,
                       const Notation& n) {
    std::string text;
    if (!constant.IsZero())
        text = n.number(constant);
    const int count = static_cast<int>(coefficients.size());
    for (int k = 1; k <= count; ++k) {
        const Fraction& c = coefficients[static_cast<std::size_t>(k - 1)];
        if (c.IsZero())
            continue;
        const bool negative = c.Num().Sign() < 0;
        const Fraction magnitude = negative ? c.Negated() : c;
        if (text.empty())
            text = negative ? "-" : "";
        else
            text += negative ? " - " : " + ";
        if (!magnitude.IsOne())
            text += n.coefficient(magnitude);
        text += n.parameter(k, count);
    }
    return text.empty() ? n.number(Fraction()) : text;
}

std::string Augmented(const SystemSolution& s, const Notation& n) {
    if (!s.Consistent())
        return n.noSolution(s.inconsistentRow,
                            n.number(s.reduced.At(s.inconsistentRow, s.reduced.Cols())));
    // Unknown i is its particular value plus, for each free column k, the
    // k-th direction's entry times parameter k.
    std::vector<std::string> items;
    for (int i = 1; i <= s.unknowns; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        std::vector<Fraction> coefficients;
        for (const std::vector<Fraction>& d : s.directions)
            coefficients.push_back(d[at]);
        items.push_back(n.unknown(i) + " = " + Expression(s.particular[at], coefficients, n));
    }
    std::string text = Join(items, n.separator, n.breakLongLists);
    if (!s.freeColumns.empty())
        text += n.paragraph + n.rank(s.rank);
    return text;
}

std::string Homogeneous(const SystemSolution& s, const Notation& n) {
    std::vector<std::string> vectors;
    for (const std::vector<Fraction>& d : s.directions) {
        std::vector<std::string> entries;
        for (const Fraction& e : d)
            entries.push_back(n.number(e));
        vectors.push_back(Join(entries, n.entrySeparator, false));
    }
    return n.rank(s.rank) + n.paragraph + (vectors.empty() ? n.onlyZero : n.nullSpace(vectors));
}

std::string Written(const SystemSolution& s, bool augmented, const Notation& n) {
    return augmented ? Augmented(s, n) : Homogeneous(s, n);
}

// Plain text, with `number` writing each value.
Notation PlainNotation(std::function<std::string(const Fraction&)> number) {
    Notation n;
    n.number = std::move(number);
    n.unknown = [](int i) { return "x" + std::to_string(i); };
    n.parameter = [](int k, int count) { return count == 1 ? "t" : "t" + std::to_string(k); };
    // "3t", and "(1/2)t" so that a fraction's parameter is not read as part
    // of its denominator.
    n.coefficient = [number = n.number](const Fraction& c) {
        const std::string text = number(c);
        return c.Den().IsOneMagnitude() ? text : "(" + text + ")";
    };
    n.separator = ", ";
    n.breakLongLists = true;
    n.entrySeparator = ", ";
    n.paragraph = "\n\n";
    n.rank = [](int rank) { return "Rank: " + std::to_string(rank); };
    n.nullSpace = [](const std::vector<std::string>& vectors) {
        std::string text = "A basis of the null space (the solutions of Ax = 0):";
        for (std::size_t i = 0; i < vectors.size(); ++i)
            text += "\nv" + std::to_string(i + 1) + " = (" + vectors[i] + ")";
        return text;
    };
    n.onlyZero = "Ax = 0 has only the zero solution.";
    n.noSolution = [](int row, const std::string& value) {
        return "No solution: row " + std::to_string(row) +
               " of the reduced matrix reads 0 = " + value;
    };
    return n;
}

std::string LatexValue(const Fraction& v) {
    return LatexNumber(Elem(v));
}

Notation LatexNotation() {
    Notation n;
    n.number = LatexValue;
    n.unknown = [](int i) { return "x_{" + std::to_string(i) + "}"; };
    n.parameter = [](int k, int count) {
        return count == 1 ? std::string("t") : "t_{" + std::to_string(k) + "}";
    };
    n.coefficient = LatexValue;
    n.separator = ",\\quad ";
    // The entries of a vector one above the other: a column vector.
    n.entrySeparator = " \\\\ ";
    n.paragraph = ",\\qquad ";
    n.rank = [](int rank) { return "\\operatorname{rank} A = " + std::to_string(rank); };
    n.nullSpace = [](const std::vector<std::string>& vectors) {
        std::string text = "\\operatorname{null} A = \\operatorname{span}\\left\\{";
        for (std::size_t i = 0; i < vectors.size(); ++i)
            text += std::string(i > 0 ? ", " : " ") + "\\begin{bmatrix} " + vectors[i] +
                    " \\end{bmatrix}";
        return text + " \\right\\}";
    };
    n.onlyZero = "A\\mathbf{x} = \\mathbf{0} \\text{ only for } \\mathbf{x} = \\mathbf{0}";
    n.noSolution = [](int row, const std::string& value) {
        return "\\text{No solution: row " + std::to_string(row) +
               " of the reduced matrix reads } 0 = " + value;
    };
    return n;
}

} // namespace

SolutionTexts SolutionAsText(const SystemSolution& s, bool augmented) {
    SolutionTexts texts;
    texts.shown =
        Written(s, augmented,
                PlainNotation([](const Fraction& v) { return MessageNumberText(v.ToText()); }));
    texts.whole =
        Written(s, augmented, PlainNotation([](const Fraction& v) { return v.ToText(); }));
    texts.latex = Written(s, augmented, LatexNotation());
    return texts;
}
