// Many numerators over one denominator, each fraction in lowest terms.
//
// An inverse, an adjugate over its scale and a reduced echelon form share
// one denominator s across all their entries. Reducing each N_e / s by its
// own gcd costs a long gcd per entry. Instead the nonzero numerators are
// multiplied together modulo s, P = prod N_e mod s, and g = gcd(P, s) is
// found once: any prime power dividing both N_e and s divides the product
// and s, hence P, so gcd(N_e, s) divides g, and gcd(N_e, s) = gcd(N_e, g).
// Mostly g = 1 and every entry is already in lowest terms; when g fits a
// word each entry needs one remainder by a word; otherwise gcd(N_e, g),
// g a divisor of s, stands in for gcd(N_e, s). A short denominator skips
// the product and takes g = s, which is one gcd per entry.
#pragma once

#include "core/arith/Fraction.h"

#include <cstddef>
#include <vector>

namespace common_denominator {

// From this many nine-digit words of s up the product is formed. Measured
// by BM_OverDenominator in instructions, the batch against one gcd per
// entry: 1.8 times at 4 words of s, 0.93 at 7, 0.3 at 20.
inline constexpr std::size_t kBatchFromWords = 6;

// The fractions numerators[e] / s in lowest terms with positive
// denominators, for a nonzero s. Tests pass batchFromWords to push short
// denominators through the product.
std::vector<Fraction> OverDenominator(std::vector<BigInt> numerators, const BigInt& s,
                                      std::size_t batchFromWords = kBatchFromWords);

// The same, one gcd per entry: the reference for the tests.
std::vector<Fraction> OverDenominatorByEntry(std::vector<BigInt> numerators, const BigInt& s);

} // namespace common_denominator
