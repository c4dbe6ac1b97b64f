// Matrices written as text in tests: rows separated by ';', entries by
// spaces, each entry a number text ("1 2; 3 -3/4" is 2 x 2).
#pragma once

#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/ElemMatrix.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The matrix the text describes; "" gives the empty matrix. Rows of
// different lengths fail the test.
inline FractionMatrix MatrixFromText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream all{std::string(text)};
    for (std::string rowText; std::getline(all, rowText, ';');) {
        std::stringstream row(rowText);
        rows.emplace_back(std::istream_iterator<std::string>(row),
                          std::istream_iterator<std::string>());
    }
    if (rows.empty())
        return FractionMatrix();
    FractionMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != rows[0].size())
            ADD_FAILURE() << "ragged test matrix: " << text;
        for (std::size_t j = 0; j < rows[i].size() && j < rows[0].size(); ++j)
            m.Set(static_cast<int>(i) + 1, static_cast<int>(j) + 1, ParseFraction(rows[i][j]));
    }
    return m;
}

// The text MatrixFromText reads, of a fraction matrix or a stored one.
inline std::string TextOf(const FractionMatrix& m) {
    std::string s;
    for (int i = 1; i <= m.Rows(); ++i) {
        if (i > 1)
            s += "; ";
        for (int j = 1; j <= m.Cols(); ++j)
            s += (j > 1 ? " " : "") + m.At(i, j).ToText();
    }
    return s;
}

inline std::string TextOf(const ElemMatrix& m) {
    std::string s;
    for (int r = 0; r < m.rows; ++r) {
        if (r > 0)
            s += "; ";
        for (int c = 0; c < m.cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * m.cols + c);
            s += (c > 0 ? " " : "") + (i < m.elems.size() ? m.elems[i].ToText() : std::string("?"));
        }
    }
    return s;
}

} // namespace test_support
