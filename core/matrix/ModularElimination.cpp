#include "core/matrix/ModularElimination.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/ModularRows.h"

#include <cstddef>
#include <utility>

namespace modular {

namespace {

void SwapRows(std::vector<std::uint64_t>& a, std::size_t width, std::size_t i, std::size_t k) {
    for (std::size_t j = 0; j < width; ++j)
        std::swap(a[i * width + j], a[k * width + j]);
}

// The pivot search of every elimination here: the first row from `top` down
// with a nonzero entry in column c is brought up to row `top`, and det
// changes sign when two rows trade places (det is never 0 then: it is a
// product of pivots). Returns the row found, or `rows` when there is none.
std::size_t RaisePivot(std::vector<std::uint64_t>& a, std::size_t width, std::size_t rows,
                       std::size_t top, std::size_t c, std::uint64_t& det, std::uint64_t p) {
    std::size_t r = top;
    while (r < rows && a[r * width + c] == 0)
        ++r;
    if (r != rows && r != top) {
        SwapRows(a, width, r, top);
        det = p - det;
    }
    return r;
}

// In-place Gauss-Jordan inversion (n^3 products rather than the 1.5 n^3 of
// reducing [a | I]): each pivot's column is replaced by the column the
// inverse has there, and row interchanges become column interchanges at the
// end. Returns det(a), with `a` holding a^-1; returns 0 when some column has
// no nonzero pivot, leaving `a` spoiled.
std::uint64_t InvertInPlace(std::vector<std::uint64_t>& a, std::size_t w, std::uint64_t p) {
    std::vector<std::size_t> swappedWith(w);
    std::uint64_t det = 1;
    for (std::size_t k = 0; k < w; ++k) {
        CheckCancelled();
        const std::size_t r = RaisePivot(a, w, w, k, k, det, p);
        if (r == w)
            return 0;
        swappedWith[k] = r;
        std::uint64_t* pivotRow = &a[k * w];
        det = MulMod(det, pivotRow[k], p);
        const std::uint64_t invPivot = InvMod(pivotRow[k], p);
        const ShoupFactor inv = MakeShoup(invPivot, p);
        pivotRow[k] = 1;
        for (std::size_t j = 0; j < w; ++j)
            pivotRow[j] = MulShoup(pivotRow[j], inv, p);
        for (std::size_t i = 0; i < w; ++i) {
            const std::uint64_t e = a[i * w + k];
            if (i == k || e == 0)
                continue;
            a[i * w + k] = 0;
            SubtractMultiple(&a[i * w], pivotRow, e, 0, w, p);
        }
    }
    for (std::size_t k = w; k-- > 0;) {
        if (swappedWith[k] != k)
            for (std::size_t i = 0; i < w; ++i)
                std::swap(a[i * w + k], a[i * w + swappedWith[k]]);
    }
    return det;
}

} // namespace

std::uint64_t DeterminantInPlace(std::vector<std::uint64_t>& a, int n, std::uint64_t p) {
    const auto w = static_cast<std::size_t>(n);
    std::uint64_t det = 1;
    for (std::size_t k = 0; k < w; ++k) {
        CheckCancelled();
        if (RaisePivot(a, w, w, k, k, det, p) == w)
            return 0;
        const std::uint64_t pivot = a[k * w + k];
        det = MulMod(det, pivot, p);
        const ShoupFactor inv = MakeShoup(InvMod(pivot, p), p);
        for (std::size_t i = k + 1; i < w; ++i) {
            const std::uint64_t e = a[i * w + k];
            if (e != 0)
                SubtractMultiple(&a[i * w], &a[k * w], MulShoup(e, inv, p), k + 1, w, p);
        }
    }
    return det;
}

std::uint64_t Adjugate(const std::vector<std::uint64_t>& a, int n, std::uint64_t p,
                       std::vector<std::uint64_t>& adjugate) {
    const auto w = static_cast<std::size_t>(n), w2 = 2 * w;
    // The usual case, a matrix invertible modulo p: adj = det * a^-1.
    adjugate = a;
    if (const std::uint64_t det = InvertInPlace(adjugate, w, p); det != 0) {
        const ShoupFactor d = MakeShoup(det, p);
        for (std::uint64_t& e : adjugate)
            e = MulShoup(e, d, p);
        return det;
    }
    adjugate.assign(w * w, 0);
    // Gauss-Jordan on [a | I]: the right half collects the row operations E
    // with E a = R, the reduced form.
    std::vector<std::uint64_t> m(w * w2, 0);
    for (std::size_t i = 0; i < w; ++i) {
        for (std::size_t j = 0; j < w; ++j)
            m[i * w2 + j] = a[i * w + j];
        m[i * w2 + w + i] = 1;
    }
    std::uint64_t det = 1;
    std::size_t rank = 0, freeColumn = 0;
    std::vector<std::size_t> pivotColumn;
    for (std::size_t c = 0; c < w; ++c) {
        CheckCancelled();
        if (RaisePivot(m, w2, w, rank, c, det, p) == w) {
            freeColumn = c;
            continue;
        }
        std::uint64_t* pivotRow = &m[rank * w2];
        det = MulMod(det, pivotRow[c], p);
        const ShoupFactor inv = MakeShoup(InvMod(pivotRow[c], p), p);
        for (std::size_t j = c; j < w2; ++j)
            pivotRow[j] = MulShoup(pivotRow[j], inv, p);
        for (std::size_t i = 0; i < w; ++i) {
            const std::uint64_t e = m[i * w2 + c];
            if (i != rank && e != 0)
                SubtractMultiple(&m[i * w2], pivotRow, e, c, w2, p);
        }
        pivotColumn.push_back(c);
        ++rank;
    }
    if (rank == w) {
        for (std::size_t i = 0; i < w; ++i)
            for (std::size_t j = 0; j < w; ++j)
                adjugate[i * w + j] = MulMod(det, m[i * w2 + w + j], p);
        return det;
    }
    if (rank + 1 < w)
        return 0;

    // Rank n - 1: x spans the kernel (x at the free column is 1), y is the
    // last row of E, whose row of R is zero.
    std::vector<std::uint64_t> x(w, 0), y(w);
    x[freeColumn] = 1;
    for (std::size_t k = 0; k < rank; ++k)
        x[pivotColumn[k]] = m[k * w2 + freeColumn] == 0 ? 0 : p - m[k * w2 + freeColumn];
    for (std::size_t j = 0; j < w; ++j)
        y[j] = m[(w - 1) * w2 + w + j];
    std::size_t row = 0;
    while (y[row] == 0)
        ++row; // E is invertible, so y is not zero
    // adj(i, j) is (-1)^(i+j) times the minor without row j and column i;
    // with i the free column, mu = adj(i, row) / (x_i * y_row).
    const std::size_t col = freeColumn;
    std::vector<std::uint64_t> minor;
    minor.reserve((w - 1) * (w - 1));
    for (std::size_t i = 0; i < w; ++i)
        for (std::size_t j = 0; j < w && i != row; ++j)
            if (j != col)
                minor.push_back(a[i * w + j]);
    std::uint64_t cofactor = w == 1 ? 1 : DeterminantInPlace(minor, n - 1, p);
    if ((row + col) % 2 == 1 && cofactor != 0)
        cofactor = p - cofactor;
    const std::uint64_t mu = MulMod(cofactor, InvMod(y[row], p), p);
    for (std::size_t i = 0; i < w; ++i) {
        const std::uint64_t mx = MulMod(mu, x[i], p);
        for (std::size_t j = 0; j < w; ++j)
            adjugate[i * w + j] = MulMod(mx, y[j], p);
    }
    return 0;
}

} // namespace modular
