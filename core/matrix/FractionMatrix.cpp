/*
 * Stores the matrix elements and carries out the row operations, changes of shape and arithmetic
 * on them. Operations that take row or column numbers check them before using the unchecked E, so
 * a refusal comes before any write. The element vector must hold rows times columns values, and E
 * finds its place from the column count. Rows are therefore inserted and erased in place, while a
 * change of column count moves the elements into a new matrix that replaces this one.
 */
#include "core/matrix/FractionMatrix.h"

#include "core/arith/NumberText.h"
#include "core/matrix/CancelToken.h"
#include "core/matrix/ClearedProduct.h"

#include <stdexcept>
#include <utility>

FractionMatrix::FractionMatrix(int rows, int cols) {
    if (rows < 1 || cols < 1)
        return;
    m_rows = rows;
    m_cols = cols;
    m_elements.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), Fraction());
}

FractionMatrix::FractionMatrix(int rows, int cols, std::vector<Fraction> elements) {
    // The sign tests must come first: converted to size_t, -1 times -1 wraps to 1 and would match
    // a single element.
    if (rows < 1 || cols < 1 ||
        elements.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
        return;
    m_rows = rows;
    m_cols = cols;
    m_elements = std::move(elements);
}

const Fraction& FractionMatrix::At(int r, int c) const {
    if (!HasRow(r) || !HasColumn(c))
        throw std::out_of_range("matrix element outside the matrix");
    return E(r, c);
}

void FractionMatrix::Set(int r, int c, Fraction v) {
    if (!HasRow(r) || !HasColumn(c))
        throw std::out_of_range("matrix element outside the matrix");
    E(r, c) = std::move(v);
}

void FractionMatrix::Transpose() {
    FractionMatrix t;
    t.m_rows = m_cols;
    t.m_cols = m_rows;
    t.m_elements.resize(m_elements.size());
    // Both counts of t are set by now, as its E needs them: in a 2 x 3 matrix, (1, 3) at index 2
    // moves to (3, 1) at index 4.
    for (int i = 1; i <= t.m_rows; ++i)
        for (int j = 1; j <= t.m_cols; ++j)
            t.E(i, j) = std::move(E(j, i));
    *this = std::move(t);
}

bool FractionMatrix::InterchangeRows(int a, int b) {
    if (!HasRow(a) || !HasRow(b))
        return false;
    if (a != b)
        for (int j = 1; j <= m_cols; ++j)
            std::swap(E(a, j), E(b, j));
    return true;
}

// s must not refer to an element of this matrix, such as a result of At, because the loop
// overwrites it: elements 2 and 3 scaled by the first would become 4 and 12.
void FractionMatrix::MultiplyBy(const Fraction& s) {
    for (Fraction& e : m_elements) {
        CheckCancelled();
        e = Multiply(s, e);
    }
}

bool FractionMatrix::MultiplyRow(int r, const Fraction& s) {
    if (!HasRow(r))
        return false;
    for (int j = 1; j <= m_cols; ++j)
        E(r, j) = Multiply(s, E(r, j));
    return true;
}

bool FractionMatrix::AddMultipleOfRow(int t, const Fraction& s, int u) {
    if (!HasRow(t) || !HasRow(u))
        return false;
    // Each element is read before it is written, so t = u multiplies the row by s + 1: with s = 2,
    // 5 becomes 15.
    for (int j = 1; j <= m_cols; ++j)
        E(t, j) = Add(Multiply(s, E(u, j)), E(t, j));
    return true;
}

bool FractionMatrix::Pivot(int r, int c) {
    if (!HasRow(r) || !HasColumn(c) || E(r, c).IsZero())
        return false;
    // A copy, because the loop turns E(r, c) into 1; through a reference, the row 2 4 6 with c = 1
    // would end as 1 4 6 instead of 1 2 3.
    const Fraction p = E(r, c);
    for (int j = 1; j <= m_cols; ++j)
        E(r, j) = Divide(E(r, j), p);
    for (int i = 1; i <= m_rows; ++i) {
        if (i == r)
            continue;
        CheckCancelled();
        // Also a copy: column c becomes zero partway through the row, and the later columns still
        // need the old factor.
        const Fraction f = E(i, c);
        if (f.IsZero())
            continue; // subtracting zero times the row changes nothing
        for (int j = 1; j <= m_cols; ++j)
            E(i, j) = Subtract(E(i, j), Multiply(E(r, j), f));
    }
    return true;
}

std::vector<Fraction> FractionMatrix::PivotMultipliers(int r, int c) const {
    if (!HasRow(r) || !HasColumn(c) || E(r, c).IsZero())
        return {};
    const Fraction& p = E(r, c);
    std::vector<Fraction> m;
    m.reserve(static_cast<std::size_t>(m_rows));
    // The factor for row i lands at index i - 1. A column 2, 6 with its pivot in row 1 gives 1/2
    // and -3.
    for (int i = 1; i <= m_rows; ++i)
        m.push_back(i == r ? Divide(Fraction(1), p) : Divide(E(i, c).Negated(), p));
    return m;
}

bool FractionMatrix::InsertRows(int a, int n) {
    if (IsEmpty() || a < 1 || a > m_rows + 1 || n < 1)
        return false;
    // For a = m_rows + 1 the index equals the element count, so this is end() and the rows are
    // appended. It must be computed before m_rows changes.
    const auto at = m_elements.begin() + static_cast<std::ptrdiff_t>(Index(a, 1));
    m_elements.insert(at, static_cast<std::size_t>(n) * static_cast<std::size_t>(m_cols),
                      Fraction());
    m_rows += n;
    return true;
}

bool FractionMatrix::InsertColumns(int a, int n) {
    if (IsEmpty() || a < 1 || a > m_cols + 1 || n < 1)
        return false;
    FractionMatrix wider(m_rows, m_cols + n);
    // Columns from a on shift right by n, and the gap keeps the constructor's zeros: with a = 2
    // and n = 1, columns 1, 2, 3 go to 1, 3, 4.
    for (int i = 1; i <= m_rows; ++i)
        for (int j = 1; j <= m_cols; ++j)
            wider.E(i, j < a ? j : j + n) = std::move(E(i, j));
    *this = std::move(wider);
    return true;
}

FractionMatrix::DeleteResult FractionMatrix::DeleteRows(int a, int n) {
    // The sum is taken in long long so that a huge n cannot overflow int. With 4 rows, a = 3 and n
    // = 2 reach row 4 and pass; a = 4 is refused.
    if (a < 1 || n < 1 || (a - 1) + static_cast<long long>(n) > m_rows)
        return DeleteResult::NoWay;
    if (a == 1 && n == m_rows)
        return DeleteResult::NothingLeft;
    const auto first = m_elements.begin() + static_cast<std::ptrdiff_t>(Index(a, 1));
    m_elements.erase(first, first + static_cast<std::ptrdiff_t>(n) * m_cols);
    m_rows -= n;
    return DeleteResult::Done;
}

bool FractionMatrix::DeleteColumns(int a, int n) {
    if (a < 1 || n < 1 || (a - 1) + static_cast<long long>(n) > m_cols || n == m_cols)
        return false;
    FractionMatrix narrower(m_rows, m_cols - n);
    // The shift is on the source side here: removing 2 columns from a = 2 out of 5 keeps columns
    // 1, 4 and 5.
    for (int i = 1; i <= m_rows; ++i)
        for (int j = 1; j <= narrower.m_cols; ++j)
            narrower.E(i, j) = std::move(E(i, j < a ? j : j + n));
    *this = std::move(narrower);
    return true;
}

int FractionMatrix::FirstNonzeroInColumn(int c, int fromRow) const {
    if (!HasColumn(c))
        return 0;
    // A start below 1 counts as row 1, and one past the last row finds nothing. The result 0 is
    // unambiguous because rows begin at 1.
    for (int i = std::max(fromRow, 1); i <= m_rows; ++i)
        if (!E(i, c).IsZero())
            return i;
    return 0;
}

namespace {

// Applies op to every pair of elements of two matrices of the same size.
template <typename Op>
std::optional<FractionMatrix> ElementWise(const FractionMatrix& a, const FractionMatrix& b, Op op) {
    // Two empty matrices pass this test and give an empty result, not nullopt.
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return std::nullopt;
    FractionMatrix r(a.Rows(), a.Cols());
    for (int i = 1; i <= a.Rows(); ++i) {
        CheckCancelled();
        for (int j = 1; j <= a.Cols(); ++j)
            r.Set(i, j, op(a.At(i, j), b.At(i, j)));
    }
    return r;
}

} // namespace

std::optional<FractionMatrix> Sum(const FractionMatrix& a, const FractionMatrix& b) {
    return ElementWise(a, b, [](const Fraction& x, const Fraction& y) { return Add(x, y); });
}

std::optional<FractionMatrix> Difference(const FractionMatrix& a, const FractionMatrix& b) {
    return ElementWise(a, b, [](const Fraction& x, const Fraction& y) { return Subtract(x, y); });
}

std::optional<FractionMatrix> Product(const FractionMatrix& a, const FractionMatrix& b) {
    // Two empty matrices agree in their counts, 0 and 0, so emptiness is tested separately.
    if (a.Cols() != b.Rows() || a.IsEmpty() || b.IsEmpty())
        return std::nullopt;
    return FractionMatrix(
        a.Rows(), b.Cols(),
        cleared_product::Product(a.Elements(), a.Rows(), a.Cols(), b.Elements(), b.Cols()));
}
