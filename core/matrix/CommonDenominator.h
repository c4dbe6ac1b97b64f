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
// g a divisor of s, stands in for gcd(N_e, s).
#pragma once

#include "core/arith/Fraction.h"

#include <vector>

namespace common_denominator {

// The fractions numerators[e] / s in lowest terms with positive
// denominators, for a nonzero s.
std::vector<Fraction> OverDenominator(std::vector<BigInt> numerators, const BigInt& s);

// The same, one gcd per entry: the reference for the tests.
std::vector<Fraction> OverDenominatorByEntry(std::vector<BigInt> numerators, const BigInt& s);

} // namespace common_denominator
