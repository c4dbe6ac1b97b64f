// Arithmetic modulo word-size primes, for the multimodular matrix methods.
//
// The primes are the largest ones below 2^50: a sum of two residues never
// overflows 64 bits, a product fits 128 bits, and a product split into two
// doubles by FMA is exact, which lets the row updates work four residues at
// a time (ModularRows.h). A product by a
// multiplier that stays fixed over a loop uses Shoup's precomputed quotient:
// one high product and two low ones instead of a 128-bit division.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modular {

__extension__ using U128 = unsigned __int128;

// The i-th prime counted down from 2^50 (i = 0 is the largest below 2^50).
inline constexpr int kPrimeBits = 50;
// Thread-safe; the list grows on demand and is kept.
std::uint64_t WordPrime(std::size_t i);
// The i-th prime counted down from 2^24, for the eliminations in double
// precision (SmallPrimeElimination.h); thread-safe like WordPrime.
inline constexpr int kSmallPrimeBits = 24;
std::uint64_t SmallPrime(std::size_t i);

inline std::uint64_t AddMod(std::uint64_t a, std::uint64_t b, std::uint64_t p) {
    const std::uint64_t s = a + b;
    return s >= p ? s - p : s;
}

inline std::uint64_t SubMod(std::uint64_t a, std::uint64_t b, std::uint64_t p) {
    return a >= b ? a - b : a + (p - b);
}

inline std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t p) {
    return static_cast<std::uint64_t>(U128(a) * b % p);
}

// a^-1 mod p for a nonzero a < p (p prime).
std::uint64_t InvMod(std::uint64_t a, std::uint64_t p);

// A multiplier w < p with its quotient floor(w * 2^64 / p).
struct ShoupFactor {
    std::uint64_t w = 0, quotient = 0;
};

inline ShoupFactor MakeShoup(std::uint64_t w, std::uint64_t p) {
    return {w, static_cast<std::uint64_t>((U128(w) << 64) / p)};
}

// w * x mod p for any 64-bit x: the estimated quotient is at most one short.
inline std::uint64_t MulShoup(std::uint64_t x, ShoupFactor f, std::uint64_t p) {
    const auto q = static_cast<std::uint64_t>((U128(f.quotient) * x) >> 64);
    const std::uint64_t r = f.w * x - q * p;
    return r >= p ? r - p : r;
}

} // namespace modular
