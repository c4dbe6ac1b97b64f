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

// The determinant of the n x n matrix given row-major (n >= 1).
Fraction Determinant(const std::vector<Fraction>& elements, int n);

// The adjugate of the n x n matrix given row-major (n >= 1), and its
// determinant in *determinant.
std::vector<Fraction> Adjugate(const std::vector<Fraction>& elements, int n, Fraction* determinant);

// The inverse of the n x n matrix given row-major (n >= 1); empty when the
// matrix is singular.
std::vector<Fraction> Inverse(const std::vector<Fraction>& elements, int n);

} // namespace multimodular
