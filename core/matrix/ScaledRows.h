// A rational matrix made integral row by row: each row multiplied by the
// least common multiple of its denominators. Neither the reduced row echelon
// form nor, beyond the known factor, the determinant and adjugate change.
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

struct ScaledRows {
    std::vector<BigInt> a;      // rows x cols integers, row-major
    std::vector<BigInt> rowLcm; // the multiplier of each row
    BigInt scale;               // the product of the multipliers
};

ScaledRows ScaleRowsToIntegers(const std::vector<Fraction>& elements, int rows, int cols);
