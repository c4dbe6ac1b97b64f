// The product of two rational matrices through integers: each row of a is
// multiplied by the lcm of its denominators and each column of b by the lcm
// of its own, the integer matrices are multiplied, and each entry is divided
// by its row and column multipliers and put in lowest terms once. Small
// integers are multiplied in 64-bit words with 128-bit sums.
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

namespace cleared_product {

// a (rows x inner) times b (inner x cols), all row-major.
std::vector<Fraction> Product(const std::vector<Fraction>& a, int rows, int inner,
                              const std::vector<Fraction>& b, int cols);

} // namespace cleared_product
