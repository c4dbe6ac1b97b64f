// The whole-matrix reductions of FractionMatrix.
#include "core/matrix/BareissTriangular.h"
#include "core/matrix/CancelToken.h"
#include "core/matrix/CertifiedEchelon.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/FractionMatrix.h"
#include "core/matrix/ModularTriangular.h"
#include "core/matrix/Multimodular.h"
#include "core/matrix/SmallPrimeElimination.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

bool FractionMatrix::EliminateBelow(int r, int c) {
    if (!HasRow(r) || !HasColumn(c) || E(r, c).IsZero())
        return false;
    for (int i = r + 1; i <= m_rows; ++i) {
        const Fraction f = Divide(E(i, c), E(r, c));
        if (f.IsZero())
            continue; // subtracting zero times row r changes nothing
        for (int j = 1; j <= m_cols; ++j)
            E(i, j) = Subtract(E(i, j), Multiply(E(r, j), f));
    }
    return true;
}

void FractionMatrix::ReduceRowEchelon() {
    // The form is unique, so it is found without fractions; the result is the
    // one a pivot on the first nonzero element of each column gives.
    if (IsEmpty())
        return;
    // Rank equal to the column count modulo a prime proves it over the
    // rationals: every column has a pivot, and the form is the identity
    // over zero rows. One elimination modulo a small prime settles it.
    if (m_rows >= m_cols && small_prime::RankModPrime(m_elements, m_rows, m_cols) == m_cols) {
        static const Fraction kZero, kOne(1);
        for (int i = 1; i <= m_rows; ++i) {
            CheckCancelled();
            for (int j = 1; j <= m_cols; ++j)
                E(i, j) = i == j ? kOne : kZero;
        }
        return;
    }
    // Otherwise the rank profile modulo a prime, certified; the fraction-free
    // elimination when no prime certifies it.
    if (auto r = certified_echelon::ReducedRowEchelon(m_elements, m_rows, m_cols))
        m_elements = std::move(*r);
    else
        m_elements = fraction_free::ReducedRowEchelon(m_elements, m_rows, m_cols);
}

void FractionMatrix::UpperTriangular() {
    // Elimination without scaling, pivot by pivot in a fixed order, gives
    // the same values as Bareiss' integer elimination over its pivots.
    if (IsEmpty())
        return;
    int interchanges = 0;
    // Modulo primes when the matrix is large enough for the eliminations to
    // cost less than the long products; the integer elimination when it is
    // small, or when the primes disagree on the pivots.
    std::optional<std::vector<Fraction>> modular;
    if (std::min(m_rows, m_cols) >= modular_triangular::kFromSize)
        modular = modular_triangular::UpperTriangular(m_elements, m_rows, m_cols, &interchanges);
    m_elements = modular ? std::move(*modular)
                         : bareiss::UpperTriangular(m_elements, m_rows, m_cols, &interchanges);
    if (interchanges % 2 == 1)
        E(m_rows, m_cols) = E(m_rows, m_cols).Negated();
}

Fraction FractionMatrix::Determinant() const {
    if (!IsSquare() || IsEmpty())
        return Fraction();
    return multimodular::Determinant(m_elements, m_rows);
}

bool FractionMatrix::Invert() {
    if (!IsSquare() || IsEmpty())
        return false;
    std::vector<Fraction> inverse = multimodular::Inverse(m_elements, m_rows);
    if (inverse.empty())
        return false; // singular
    m_elements = std::move(inverse);
    return true;
}

bool FractionMatrix::RemoveRowAndColumn(int r, int c) {
    if (!IsSquare() || !HasRow(r) || !HasColumn(c))
        return false;
    const int n = m_rows - 1;
    FractionMatrix minor;
    if (n > 0) {
        minor = FractionMatrix(n, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                minor.E(i, j) = std::move(E(i < r ? i : i + 1, j < c ? j : j + 1));
    }
    *this = std::move(minor);
    return true;
}

Fraction FractionMatrix::Cofactor(int r, int c) const {
    if (!IsSquare() || !HasRow(r) || !HasColumn(c))
        return Fraction();
    FractionMatrix minor = *this;
    minor.RemoveRowAndColumn(r, c);
    // The empty minor of a 1 x 1 matrix has determinant 1.
    const Fraction d = minor.IsEmpty() ? Fraction(1) : minor.Determinant();
    return (r + c) % 2 == 0 ? d : d.Negated();
}

bool FractionMatrix::Adjoint(const std::function<bool()>& askLongComputation) {
    if (!IsSquare() || IsEmpty())
        return false;
    // The adjugate comes with the determinant, which decides the question;
    // the matrix changes only after it is answered.
    Fraction d;
    std::vector<Fraction> adjugate = multimodular::Adjugate(m_elements, m_rows, &d);
    if (d.IsZero() && m_rows * m_cols > 40 && askLongComputation && !askLongComputation())
        return false;
    m_elements = std::move(adjugate);
    return true;
}
