// Helpers shared by the tests of the tape's layout and drawing, without Qt:
// matrices written as text and names for the recorded calls.
#pragma once

#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "model/ElemMatrix.h"
#include "support/MatrixText.h"
#include "support/RecordingDC.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace view_test {

// A matrix written row by row: "1 2; 3 -3/4" is 2 x 2.
inline FractionMatrix M(std::string_view text) {
    return test_support::MatrixFromText(text);
}

// The ElemMatrix of a text; with labels, one per row ("NULL" for
// none).
inline ElemMatrix Matrix(std::string_view text, int type = Normal,
                         std::vector<std::string> labels = {}) {
    ElemMatrix m(M(text), type, labels.empty() ? 0 : 1);
    if (!labels.empty())
        m.labels = std::move(labels);
    return m;
}

// A number of n digits.
inline std::string Digits(int n) {
    return "1" + std::string(static_cast<std::size_t>(n - 1), '0');
}

// Names the instances of a parameterised test after the `name` of their case.
using test_support::ByName;

// The lines drawn with a pen of this style.
inline std::vector<DCCall> LinesWith(const CRecordingDC& dc, CPen::Style style) {
    std::vector<DCCall> found;
    for (const DCCall& call : dc.Of(DCCall::Op::Line))
        if (call.pen.style == style)
            found.push_back(call);
    return found;
}

inline std::vector<CPoint> Segment(int x1, int y1, int x2, int y2) {
    return {{x1, y1}, {x2, y2}};
}

} // namespace view_test
