// Fraction matrices modulo a word prime (ModularArith.h), for the quick
// tests that rule a candidate out before exact arithmetic confirms it.
#pragma once

#include "core/matrix/FractionMatrix.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

struct MatrixResidues {
    std::uint64_t prime = 0;
    // One per matrix given, its entries row by row.
    std::vector<std::vector<std::uint64_t>> of;
};

// The residues of every entry of the matrices modulo the first word prime
// that divides none of their denominators, so that every exact relation
// between entries holds for the residues too; nothing when the first four
// primes all divide one.
std::optional<MatrixResidues> ResiduesModuloAPrime(std::initializer_list<const FractionMatrix*> ms);
