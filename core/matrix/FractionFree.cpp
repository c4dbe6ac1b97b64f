/*
 * Reduces a rational matrix in integers: ScaledToIntegers makes the working copy, Update changes
 * its entries one pivot column at a time, and Fractions reappear when the result is built.
 * Determinant clears just the rows below each pivot, while ReducedRowEchelon clears those above as
 * well. Both must divide by the pivot of the step before, starting from 1, or the division in
 * Update would not be exact. Pivots are the first nonzero entry found, whatever its size.
 */
#include "core/matrix/FractionFree.h"

#include "core/matrix/CancelToken.h"

#include <utility>

namespace fraction_free {

namespace {

struct IntegerMatrix {
    int rows = 0, cols = 0;
    std::vector<BigInt> a;
    BigInt& At(int i, int j) { return a[static_cast<std::size_t>(i) * cols + j]; }
    void SwapRows(int i, int k) {
        for (int j = 0; j < cols; ++j)
            std::swap(At(i, j), At(k, j));
    }
};

// (p * x - f * y) / d, the Bareiss update.
BigInt Update(const BigInt& p, const BigInt& x, const BigInt& f, const BigInt& y, const BigInt& d) {
    BigInt fy = Multiply(f, y);
    fy.Negate();
    return DivideExactly(Add(Multiply(p, x), fy), d);
}

// Each row times the lcm of its denominators; *scale receives the product
// of those multipliers.
IntegerMatrix ScaledToIntegers(const std::vector<Fraction>& e, int rows, int cols, BigInt* scale) {
    IntegerMatrix m{rows, cols, {}};
    m.a.reserve(e.size());
    BigInt total(1);
    for (int i = 0; i < rows; ++i) {
        CheckCancelled();
        const Fraction* row = e.data() + static_cast<std::size_t>(i) * cols;
        BigInt lcm(1);
        for (int j = 0; j < cols; ++j) {
            const BigInt& d = row[j].Den();
            // Dividing by the gcd first keeps the lcm minimal: denominators 4 and 6 give 4, then 4
            // * (6 / 2) = 12, so 1/4 and 5/6 become 3 and 10.
            if (!d.IsOneMagnitude())
                lcm = Multiply(lcm, DivideMagnitudes(d, Gcd(lcm, d)));
        }
        for (int j = 0; j < cols; ++j)
            m.a.push_back(Multiply(row[j].Num(), DivideMagnitudes(lcm, row[j].Den())));
        total = Multiply(total, lcm);
    }
    if (scale)
        *scale = std::move(total);
    return m;
}

} // namespace

Fraction Determinant(const std::vector<Fraction>& elements, int n) {
    if (n < 1)
        return Fraction(1); // the empty product
    BigInt scale;
    IntegerMatrix m = ScaledToIntegers(elements, n, n, &scale);
    BigInt previous(1);
    bool negate = false;
    for (int k = 0; k < n; ++k) {
        ReportProgress(ProgressUnit::Column, k, n);
        int p = k;
        while (p < n && m.At(p, k).IsZero())
            ++p;
        // No pivot means a zero determinant; stopping here also keeps `previous` from ever being
        // zero.
        if (p == n)
            return Fraction();
        if (p != k) {
            m.SwapRows(p, k);
            negate = !negate;
        }
        // Column k keeps its old values below the pivot, since later steps read only columns to
        // the right of it.
        for (int i = k + 1; i < n; ++i) {
            CheckCancelled();
            for (int j = k + 1; j < n; ++j)
                m.At(i, j) = Update(m.At(k, k), m.At(i, j), m.At(i, k), m.At(k, j), previous);
        }
        previous = m.At(k, k);
    }
    ReportProgress(ProgressUnit::Column, n, n);
    // The last pivot alone is the scaled determinant, not the product of the diagonal. Rows (1/2,
    // 1/3) and (1/4, 1) scale to (3, 2) and (1, 4), giving 10 over scale 24, or 5/12.
    BigInt det = m.At(n - 1, n - 1);
    if (negate)
        det.Negate();
    return Fraction(std::move(det), std::move(scale));
}

std::vector<Fraction> ReducedRowEchelon(const std::vector<Fraction>& elements, int rows, int cols) {
    IntegerMatrix m = ScaledToIntegers(elements, rows, cols, nullptr);
    // Gauss-Jordan: after each pivot every pivot entry so far equals `den`,
    // and every entry is a minor of the scaled matrix, so each division by
    // the previous pivot is exact.
    BigInt den(1);
    int placed = 0;
    for (int c = 0; c < cols && placed < rows; ++c) {
        ReportProgress(ProgressUnit::Column, c, cols);
        int p = placed;
        while (p < rows && m.At(p, c).IsZero())
            ++p;
        if (p == rows)
            continue;
        m.SwapRows(p, placed);
        const BigInt pivot = m.At(placed, c);
        // Rows with a zero in column c need the update too: it raises earlier pivot entries to the
        // new common value. With den 2 and pivot 6, an old pivot entry 2 becomes 6 * 2 / 2 = 6.
        for (int i = 0; i < rows; ++i) {
            if (i == placed)
                continue;
            CheckCancelled();
            const BigInt f = m.At(i, c);
            for (int j = 0; j < cols; ++j)
                if (j != c)
                    m.At(i, j) = Update(pivot, m.At(i, j), f, m.At(placed, j), den);
            m.At(i, c) = BigInt();
        }
        den = pivot;
        ++placed;
    }
    ReportProgress(ProgressUnit::Column, cols, cols);

    // Rows without a pivot stay at the zeros set here.
    std::vector<Fraction> result(elements.size());
    for (int i = 0; i < placed; ++i)
        for (int j = 0; j < cols; ++j)
            result[static_cast<std::size_t>(i) * cols + j] = Fraction(m.At(i, j), den);
    return result;
}

} // namespace fraction_free
