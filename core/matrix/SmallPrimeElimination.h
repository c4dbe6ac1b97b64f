// Elimination modulo primes below 2^24 in double precision. Residues are
// kept between -p/2 and p/2, so a product of two is below 2^46 and exact in
// a double, and the nearest quotient by p is found exactly from one product
// by 1/p; the row update is then three operations a residue, which the
// compiler spreads over the vector units of the level in force.
//
// A minor that is nonzero modulo p is nonzero, so the rank modulo p is a
// proven lower bound of the true rank, and a square matrix of full rank
// modulo p is invertible.
#pragma once

#include "core/arith/Fraction.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace small_prime {

// The largest prime below 2^24 (modular::SmallPrime(0)).
inline constexpr std::uint32_t kPrime = 16777213;

// The rank modulo p of the rows x cols matrix given row-major; nothing when
// p divides a denominator (the matrix has no value modulo p). Any odd prime
// p < 2^24 may be given; tests use small ones to make a prime unlucky.
std::optional<int> RankModPrime(const std::vector<Fraction>& elements, int rows, int cols,
                                std::uint32_t p = kPrime);

// The LU factors modulo p of a square integer matrix with row interchanges,
// for solving systems modulo p and the determinant modulo p.
class LuFactors {
public:
    // Factors the n x n matrix a (row-major, integers below 2^53 in
    // magnitude) modulo the odd prime p < 2^24, reusing the storage of an
    // earlier call. False when a is singular modulo p (Determinant() is
    // then 0).
    bool Factor(const double* a, std::size_t n, std::uint32_t p);
    // det(a) mod p, in [0, p).
    std::uint64_t Determinant() const;
    // x with a x = b (mod p): b holds residues within p/2 of zero and is
    // replaced by x, the same way.
    void Solve(std::vector<double>& b) const;

private:
    std::size_t m_n = 0;
    std::uint32_t m_p = 0;
    std::vector<double> m_values;        // the rows as given, reduced in place
    std::vector<double*> m_row;          // row k of the factors: L left of k, U from k
    std::vector<std::size_t> m_rowOrder; // the original row of each
    std::vector<double> m_inversePivot;  // 1 / U(k, k) mod p, centred
    std::uint64_t m_determinant = 0;
};

// x mod p in [0, p), for any odd prime p < 2^24.
std::uint32_t Residue(const BigInt& x, std::uint32_t p);

// The residue of v within p/2 of zero, as a double.
double Centred(std::int64_t v, std::uint32_t p);

// row[j] -= f * pivotRow[j], reduced to the nearest residue, for j < count;
// every value and f within p/2 of zero. Exposed for the tests that compare
// the vector copies with the plain one at every level.
void SubtractMultiple(double* row, const double* pivotRow, double f, std::size_t count,
                      std::uint32_t p);

// sum a[j] * b[j] for j < count, exact while every partial sum stays below
// 2^53 in magnitude (the caller's bound).
double Dot(const double* a, const double* b, std::size_t count);

} // namespace small_prime
