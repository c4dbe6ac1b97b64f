// Helpers shared by the matrix tests: matrices written as text, seeded
// random matrices, and the independent references (Laplace expansion, the
// pivot-by-pivot reduction, the echelon shape checks) the tests compare with.
#pragma once

#include "core/arith/Fraction.h"
#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"
#include "support/MatrixText.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Failure messages show matrices and values as text.
inline void PrintTo(const Fraction& f, std::ostream* os) {
    *os << f.ToText();
}

namespace matrix_test {

// The fixed seed of every property test; a failure reproduces exactly.
constexpr std::uint64_t kSeed = 0x7a11'0f'3d9e'51ULL;

// VORLEN_TEST_MULTIPLIER raises the iteration count of the property tests.
using test_support::Multiplier;

// Names the instances of a parameterised test after the `name` of their case.
using test_support::ByName;

inline Fraction F(std::string_view text) {
    return ParseFraction(text);
}

// A matrix written row by row: "1 2; 3 -3/4" is 2 x 2, "1; 2" is 2 x 1.
// The empty text gives the empty matrix.
inline FractionMatrix M(std::string_view text) {
    return test_support::MatrixFromText(text);
}

// The inverse of M: "1 2; 0 -2". The empty matrix gives "".
inline std::string Text(const FractionMatrix& m) {
    return test_support::TextOf(m);
}

inline FractionMatrix Identity(int n) {
    FractionMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        m.Set(i, i, Fraction(1));
    return m;
}

inline FractionMatrix Times(const Fraction& s, FractionMatrix m) {
    m.MultiplyBy(s);
    return m;
}

// The element array agrees with the size, and an empty matrix is 0 x 0.
inline ::testing::AssertionResult HasConsistentSize(const FractionMatrix& m) {
    const auto expected = static_cast<std::size_t>(m.Rows()) * static_cast<std::size_t>(m.Cols());
    if (m.Elements().size() != expected)
        return ::testing::AssertionFailure() << m.Elements().size() << " elements in a " << m.Rows()
                                             << " x " << m.Cols() << " matrix";
    if (m.IsEmpty() != (m.Rows() == 0 && m.Cols() == 0))
        return ::testing::AssertionFailure()
               << "empty " << m.IsEmpty() << " but " << m.Rows() << " x " << m.Cols();
    return ::testing::AssertionSuccess();
}

// The determinant by expansion along the first row, written independently of
// the elimination the matrix class uses.
inline Fraction LaplaceDeterminant(const std::vector<std::vector<Fraction>>& a) {
    const std::size_t n = a.size();
    if (n == 0)
        return Fraction(1);
    Fraction sum;
    for (std::size_t j = 0; j < n; ++j) {
        if (a[0][j].IsZero())
            continue;
        std::vector<std::vector<Fraction>> minor;
        for (std::size_t i = 1; i < n; ++i) {
            std::vector<Fraction> row;
            for (std::size_t k = 0; k < n; ++k)
                if (k != j)
                    row.push_back(a[i][k]);
            minor.push_back(row);
        }
        const Fraction term = Multiply(a[0][j], LaplaceDeterminant(minor));
        sum = j % 2 == 0 ? Add(sum, term) : Subtract(sum, term);
    }
    return sum;
}

inline Fraction LaplaceDeterminant(const FractionMatrix& m) {
    std::vector<std::vector<Fraction>> a(static_cast<std::size_t>(m.Rows()));
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j)
            a[static_cast<std::size_t>(i - 1)].push_back(m.At(i, j));
    return LaplaceDeterminant(a);
}

// The reduced row echelon form the way a user reaches it with the Pivot
// command: for each column the first nonzero element at or below the rows
// already placed is pivoted on and its row moved up.
inline FractionMatrix PivotRoute(FractionMatrix m) {
    int placed = 0;
    for (int c = 1; c <= m.Cols(); ++c) {
        const int i = m.FirstNonzeroInColumn(c, placed + 1);
        if (i == 0)
            continue;
        EXPECT_TRUE(m.Pivot(i, c)) << "pivot (" << i << ", " << c << ")";
        EXPECT_TRUE(m.InterchangeRows(placed + 1, i));
        ++placed;
    }
    return m;
}

// Column of the first nonzero element of row i, or 0 for a zero row.
inline int LeadingColumn(const FractionMatrix& m, int i) {
    for (int j = 1; j <= m.Cols(); ++j)
        if (!m.At(i, j).IsZero())
            return j;
    return 0;
}

// Zero rows last and the leading element of each row strictly right of the
// one above.
inline ::testing::AssertionResult IsRowEchelon(const FractionMatrix& m) {
    int previous = 0;
    bool zeroRowSeen = false;
    for (int i = 1; i <= m.Rows(); ++i) {
        const int lead = LeadingColumn(m, i);
        if (lead == 0) {
            zeroRowSeen = true;
            continue;
        }
        if (zeroRowSeen)
            return ::testing::AssertionFailure() << "row " << i << " follows a zero row";
        if (lead <= previous)
            return ::testing::AssertionFailure() << "row " << i << " leads in column " << lead
                                                 << ", the row above in " << previous;
        previous = lead;
    }
    return ::testing::AssertionSuccess();
}

// Row echelon, every leading element 1 and alone in its column.
inline ::testing::AssertionResult IsReducedRowEchelon(const FractionMatrix& m) {
    if (auto echelon = IsRowEchelon(m); !echelon)
        return echelon;
    for (int i = 1; i <= m.Rows(); ++i) {
        const int lead = LeadingColumn(m, i);
        if (lead == 0)
            continue;
        if (!m.At(i, lead).IsOne())
            return ::testing::AssertionFailure()
                   << "row " << i << " leads with " << m.At(i, lead).ToText();
        for (int k = 1; k <= m.Rows(); ++k)
            if (k != i && !m.At(k, lead).IsZero())
                return ::testing::AssertionFailure()
                       << "column " << lead << " is not cleared in row " << k;
    }
    return ::testing::AssertionSuccess();
}

// Number of nonzero rows of a row echelon matrix.
inline int NonzeroRows(const FractionMatrix& m) {
    int n = 0;
    for (int i = 1; i <= m.Rows(); ++i)
        n += LeadingColumn(m, i) != 0 ? 1 : 0;
    return n;
}

// A small entry: zero about two times in five, otherwise a numerator of -9 to
// 9 over a denominator of 1 to 6 (mostly 1).
inline Fraction SmallFraction(std::mt19937_64& rng) {
    if (rng() % 5 < 2)
        return Fraction();
    const auto num = static_cast<std::int64_t>(rng() % 19) - 9;
    const auto den = rng() % 2 == 0 ? 1 : static_cast<std::int64_t>(1 + rng() % 6);
    return Divide(Fraction(num), Fraction(den));
}

inline FractionMatrix RandomMatrix(std::mt19937_64& rng, int rows, int cols) {
    FractionMatrix m(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.Set(i, j, SmallFraction(rng));
    return m;
}

// Makes the rows dependent: one row becomes a combination of two others (or
// zero when there are not enough rows).
inline void MakeRankDeficient(std::mt19937_64& rng, FractionMatrix& m) {
    const int n = m.Rows();
    const int target = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(n));
    for (int j = 1; j <= m.Cols(); ++j)
        m.Set(target, j, Fraction());
    for (int k = 0; k < 2 && n > 1; ++k) {
        int source = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(n));
        if (source == target)
            source = source % n + 1;
        m.AddMultipleOfRow(target, SmallFraction(rng), source);
    }
}

// A random matrix for the elimination tests, round by round: up to
// `largest` rows and columns; every third round rank-deficient; every
// fourth with a zero first column and a zero first row, so the pivots skip
// a column and fetch rows from below; every fifth integers only, times
// `longFactor`, so the values run to many words.
inline FractionMatrix RandomEliminationMatrix(std::mt19937_64& rng, int round, int largest,
                                              const char* longFactor);

// A random size from 1 to `largest`.
inline int RandomSize(std::mt19937_64& rng, int largest) {
    return 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(largest));
}

inline FractionMatrix RandomEliminationMatrix(std::mt19937_64& rng, int round, int largest,
                                              const char* longFactor) {
    const int rows = RandomSize(rng, largest), cols = RandomSize(rng, largest);
    FractionMatrix m = RandomMatrix(rng, rows, cols);
    if (round % 3 == 0)
        MakeRankDeficient(rng, m);
    if (round % 4 == 1) {
        for (int i = 1; i <= rows; ++i)
            m.Set(i, 1, Fraction());
        for (int j = 1; j <= cols; ++j)
            m.Set(1, j, Fraction());
    }
    if (round % 5 == 2)
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j)
                m.Set(i, j,
                      Multiply(Fraction(m.At(i, j).Num(), BigInt(1)),
                               Fraction(BigInt(longFactor), BigInt(1))));
    return m;
}

} // namespace matrix_test

inline void PrintTo(const FractionMatrix& m, std::ostream* os) {
    *os << "[" << matrix_test::Text(m) << "]";
}
