// The reduced row echelon form from the rank profile modulo a prime.
//
// The rows are scaled to integers B. Elimination modulo a word prime gives
// pivot columns P and independent rows Q; then R = B[Q,P]^-1 B[Q,:] is found
// exactly as adj(B[Q,P]) B[Q,:] / det B[Q,P] by the multimodular method. The
// prime may have misled (it divides some minor), so the result is accepted
// only when it is certified: every row of R is zero left of its pivot, and
// det * B = B[:,P] * adj(B[Q,P]) B[Q,:] holds for the rows outside Q, checked
// modulo primes whose product exceeds twice the bound on both sides, which
// makes the check exact. Then R has the row space of B and the shape of the
// reduced form, so it is the reduced form. Otherwise another prime is tried.
#pragma once

#include "core/arith/Fraction.h"

#include <optional>
#include <vector>

namespace certified_echelon {

// The reduced row echelon form of the rows x cols matrix given row-major,
// with its zero rows last; nothing when `attempts` primes in turn all failed
// to certify (the caller then uses another method).
std::optional<std::vector<Fraction>> ReducedRowEchelon(const std::vector<Fraction>& elements,
                                                       int rows, int cols, int attempts = 3);

} // namespace certified_echelon
