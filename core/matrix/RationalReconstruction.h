// Rational reconstruction: the fraction a / b that a residue z modulo m
// stands for, when a and b are known to be small enough to be unique.
#pragma once

#include "core/arith/BigInt.h"

#include <optional>

namespace rational_reconstruction {

struct Reconstructed {
    BigInt numerator;   // signed, in lowest terms with the denominator
    BigInt denominator; // positive
};

// Given 0 <= z < m and bounds with 2 * numBound * denBound < m, the fraction
// a / b with |a| <= numBound, 0 < b <= denBound and a = b z (mod m) is
// unique, and Euclid's remainders of m and z find it: at the first
// remainder r <= numBound, with cofactor t, a / b = r / t (Wang). Nothing
// when there is no such fraction.
std::optional<Reconstructed> Reconstruct(const BigInt& z, const BigInt& m, const BigInt& numBound,
                                         const BigInt& denBound);

} // namespace rational_reconstruction
