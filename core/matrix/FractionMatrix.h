// FractionMatrix: rows x cols exact Fraction values, row-major; every
// calculation runs on one.
//
// Row and column numbers in the operations are 1-based, as the user types
// them. An operation given numbers outside the matrix (or counts that make
// no sense) refuses: it returns false and changes nothing, so no caller can
// make it read or write outside the elements.
#pragma once

#include "core/arith/Fraction.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class FractionMatrix {
public:
    // Empty: 0 x 0, no elements.
    FractionMatrix() = default;
    // rows x cols zeros; a count below 1 gives the empty matrix.
    FractionMatrix(int rows, int cols);
    // rows x cols with the given elements, row-major; elements of another
    // count give the empty matrix.
    FractionMatrix(int rows, int cols, std::vector<Fraction> elements);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    bool IsEmpty() const { return m_elements.empty(); }
    bool IsSquare() const { return m_rows == m_cols; }
    bool HasRow(int r) const { return r >= 1 && r <= m_rows; }
    bool HasColumn(int c) const { return c >= 1 && c <= m_cols; }

    // Element (r, c), 1-based. Numbers outside the matrix throw
    // std::out_of_range.
    const Fraction& At(int r, int c) const;
    void Set(int r, int c, Fraction v);
    // All elements in row-major order.
    const std::vector<Fraction>& Elements() const { return m_elements; }

    friend bool operator==(const FractionMatrix&, const FractionMatrix&) = default;

    // Element (i, j) becomes the old (j, i); a 1 x n matrix becomes n x 1.
    void Transpose();
    // Rows a and b exchange their elements.
    bool InterchangeRows(int a, int b);
    // Every element e becomes s * e.
    void MultiplyBy(const Fraction& s);
    // Every element e of row r becomes s * e.
    bool MultiplyRow(int r, const Fraction& s);
    // Row t becomes s * (row u) + (row t); t = u is allowed.
    bool AddMultipleOfRow(int t, const Fraction& s, int u);
    // Gauss-Jordan step on (r, c): row r is divided by the pivot, then column
    // c is cleared in every other row, above and below. Refuses a zero pivot.
    bool Pivot(int r, int c);
    // The factors a pivot on (r, c) applies, taken before it changes the
    // matrix: for row i != r the multiple -e(i, c)/p of the unscaled pivot
    // row added to row i, and for row r the scale 1/p (p = e(r, c)). Empty
    // when (r, c) is outside the matrix or the pivot is zero.
    std::vector<Fraction> PivotMultipliers(int r, int c) const;

    // n zero rows inserted to become rows a .. a+n-1 (a may be rows + 1).
    bool InsertRows(int a, int n);
    // n zero columns inserted to become columns a .. a+n-1 (a may be cols + 1).
    bool InsertColumns(int a, int n);
    enum class DeleteResult { Done, NoWay, NothingLeft };
    // Removes rows a .. a+n-1. NoWay when the range is not inside the
    // matrix, NothingLeft when it would remove every row; both change
    // nothing and the caller shows "No Way" or "Nothing Left".
    DeleteResult DeleteRows(int a, int n);
    // Removes columns a .. a+n-1; refuses a range outside the matrix or one
    // that leaves no column.
    bool DeleteColumns(int a, int n);

    // -- Reductions. Pivots are chosen by position: the first nonzero
    //    element of a column, never the largest.

    // Subtracts multiples of row r from every row below it so that column c
    // becomes 0 there; row r is not scaled. Refuses a zero e(r, c).
    bool EliminateBelow(int r, int c);
    // The reduced row echelon form.
    void ReduceRowEchelon();
    // Gaussian elimination without scaling, in a fixed pivot order; the last
    // element is negated when the number of row interchanges is odd, so the
    // diagonal product of a square result is the determinant.
    void UpperTriangular();
    // The determinant; 0 for a matrix that is not square. Unchanged matrix.
    Fraction Determinant() const;
    // The inverse. Refuses (false, unchanged) a matrix that is not square or
    // is singular.
    bool Invert();
    // The minor without row r and column c of a square matrix; a 1 x 1
    // matrix becomes empty.
    bool RemoveRowAndColumn(int r, int c);
    // (-1)^(r+c) times the determinant of the minor without row r and column
    // c; the determinant of the empty minor of a 1 x 1 matrix is 1. Returns 0
    // for a matrix that is not square or a position outside it.
    Fraction Cofactor(int r, int c) const;
    // The adjoint (adjugate), the transposed matrix of cofactors. For a
    // singular matrix of more than 40 elements it first calls
    // askLongComputation; when that answers false (or the matrix is not
    // square) it returns false and leaves the matrix unchanged.
    bool Adjoint(const std::function<bool()>& askLongComputation);

    // Index of the first row i >= fromRow whose element in column c is not
    // zero, or 0 when there is none. The one pivot search of every reduction.
    int FirstNonzeroInColumn(int c, int fromRow) const;

private:
    std::size_t Index(int r, int c) const {
        return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(m_cols) +
               static_cast<std::size_t>(c - 1);
    }
    Fraction& E(int r, int c) { return m_elements[Index(r, c)]; }
    const Fraction& E(int r, int c) const { return m_elements[Index(r, c)]; }

    std::vector<Fraction> m_elements;
    int m_cols = 0;
    int m_rows = 0;
};

// The element-wise sum a + b; nothing when the sizes differ.
std::optional<FractionMatrix> Sum(const FractionMatrix& a, const FractionMatrix& b);
// The element-wise difference a - b; nothing when the sizes differ.
std::optional<FractionMatrix> Difference(const FractionMatrix& a, const FractionMatrix& b);
// The product a x b; nothing when a's columns differ from b's rows.
std::optional<FractionMatrix> Product(const FractionMatrix& a, const FractionMatrix& b);
