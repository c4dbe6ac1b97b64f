// Multimodular determinant, adjugate and inverse.
//
// A rational matrix is first made integral by scaling each row by the least
// common multiple of its denominators. The integer results (determinant and
// adjugate) are computed modulo enough word-size primes that their product
// exceeds twice Hadamard's bound on the results, and put together by Chinese
// remaindering. Every residue is right for every prime (see
// ModularElimination.h), so the answer is exact, with no trial and no
// probability. The values are those of the fraction-free routines.
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

namespace multimodular {

// From this size up the determinant starts from the divisor that p-adic
// lifting finds (DixonDeterminant.h); below it, and when lifting does not
// apply, every prime's determinant is rebuilt. Measured by
// BM_DeterminantRoute: the lifting is 1.25x slower at 20, 1.35x faster at 40.
inline constexpr int kDixonFrom = 30;

// The determinant of the n x n matrix given row-major (n >= 1). Tests pass
// dixonFrom to push small matrices through either path.
Fraction Determinant(const std::vector<Fraction>& elements, int n, int dixonFrom = kDixonFrom);

// The adjugate of the n x n matrix given row-major (n >= 1), and its
// determinant in *determinant.
std::vector<Fraction> Adjugate(const std::vector<Fraction>& elements, int n, Fraction* determinant);

// The inverse of the n x n matrix given row-major (n >= 1); empty when the
// matrix is singular.
std::vector<Fraction> Inverse(const std::vector<Fraction>& elements, int n);

} // namespace multimodular
