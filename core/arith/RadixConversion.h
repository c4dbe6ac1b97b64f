// Conversion between nine-digit limbs (base 10^9) and 64-bit binary words.
// Short numbers go by Horner's rule (quadratic); long ones are split in
// halves at a power of the source base, each half converted, and the high
// half multiplied by that power written in the target base: with the
// subquadratic products the whole conversion is subquadratic. The powers
// are computed once per size and kept per thread. Internal to arith/.
#pragma once

#include "core/arith/BigIntKernels.h"
#include "core/arith/BinaryWords.h"

#include <cstddef>

namespace bigint_kernels {

// The limb count (decimal to binary) and word count (binary to decimal)
// from which the conversion splits, measured on the development machine.
constexpr std::size_t kToWordsSplitLimbs = 160;
constexpr std::size_t kToLimbsSplitWords = 16;

// x = the magnitude in d. Zero gives no words.
void LimbsToWords(const Limbs& d, Words& x, std::size_t splitFrom = kToWordsSplitLimbs);
// The limbs of the magnitude in x (normal form: zero is one 0 limb).
Limbs WordsToLimbs(const Words& x, std::size_t splitFrom = kToLimbsSplitWords);

// Horner's rule both ways: the base cases and the tests' reference.
void LimbsToWordsQuadratic(const Limbs& d, Words& x);
Limbs WordsToLimbsQuadratic(const Words& x);

} // namespace bigint_kernels
