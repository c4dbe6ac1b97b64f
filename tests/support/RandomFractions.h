// Seeded random fractions of many digits, for the round trips of tests.
#pragma once

#include "core/arith/Fraction.h"

#include <cstdint>
#include <random>
#include <string>

namespace test_support {

// A number of 1 to `most` digits, without leading zeros.
inline std::string RandomDigits(std::mt19937_64& rng, std::uint64_t most) {
    std::string d(1, static_cast<char>('1' + rng() % 9));
    for (std::uint64_t i = rng() % most; i > 0; --i)
        d += static_cast<char>('0' + rng() % 10);
    return d;
}

// A fraction of up to `numDigits` over up to `denDigits` digits (in lowest
// terms, so often shorter), either sign.
inline Fraction RandomLongFraction(std::mt19937_64& rng, std::uint64_t numDigits,
                                   std::uint64_t denDigits) {
    const Fraction v(BigInt(RandomDigits(rng, numDigits)), BigInt(RandomDigits(rng, denDigits)));
    return rng() % 2 == 0 ? v : v.Negated();
}

} // namespace test_support
