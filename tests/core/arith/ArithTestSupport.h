// Helpers shared by the arithmetic tests: building values from text, the
// lowest-terms check, and the seeded generators of the property tests.
#pragma once

#include "core/arith/BigInt.h"
#include "core/arith/BigIntKernels.h"
#include "core/arith/Fraction.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace arith_test {

// The fixed seed of every property test; a failure reproduces exactly.
constexpr std::uint64_t kSeed = 0x5eed'0f'4a71'7bULL;

using test_support::Multiplier;

// The limbs of |x|, least significant first, as the kernels take them.
inline bigint_kernels::Limbs KernelLimbs(const BigInt& x) {
    const auto words = x.Words();
    return bigint_kernels::Limbs(words.begin(), words.end());
}

// "n" or "n/d" built through the BigInt text reader and the reducing
// construction only, so that Fraction tests do not rest on ParseFraction.
inline Fraction MakeFraction(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return Fraction(BigInt(text), BigInt(1));
    return Fraction(BigInt(text.substr(0, slash)), BigInt(text.substr(slash + 1)));
}

// No limb above 9999 and no leading zero limb except in zero itself.
inline ::testing::AssertionResult IsNormal(const BigInt& x) {
    if (x.Count() < 1)
        return ::testing::AssertionFailure() << "no limbs";
    if (x.Count() > 1 && x.Limb(0) == 0)
        return ::testing::AssertionFailure() << "leading zero limb in " << x.Count() << " limbs";
    for (int i = 0; i < x.Count(); ++i) {
        if (x.Limb(i) >= BigInt::kBase)
            return ::testing::AssertionFailure() << "limb " << i << " is " << x.Limb(i);
    }
    if (x.Sign() != 1 && x.Sign() != -1)
        return ::testing::AssertionFailure() << "sign " << x.Sign();
    return ::testing::AssertionSuccess();
}

// The Fraction invariant: normal parts, positive denominator, and a gcd of
// 1, checked with the plain Euclid of the kernels rather than BigInt's Gcd.
inline ::testing::AssertionResult InLowestTerms(const Fraction& f) {
    const BigInt& n = f.Num();
    const BigInt& d = f.Den();
    if (!IsNormal(n) || !IsNormal(d))
        return ::testing::AssertionFailure() << f.ToText() << ": parts not in normal form";
    if (d.IsZero() || d.Sign() != 1)
        return ::testing::AssertionFailure() << f.ToText() << ": denominator not positive";
    const bigint_kernels::Limbs g = bigint_kernels::GcdEuclid(KernelLimbs(n), KernelLimbs(d));
    if (g != bigint_kernels::Limbs{1})
        return ::testing::AssertionFailure() << f.ToText() << ": not in lowest terms";
    if (n.IsZero() && f.ToText() != "0")
        return ::testing::AssertionFailure() << "zero reads " << f.ToText();
    return ::testing::AssertionSuccess();
}

// Random limbs, with 0 and the largest limb much more frequent than their
// fair share so that carries, borrows and estimate corrections come up often.
inline bigint_kernels::Limb RandomLimb(std::mt19937_64& rng) {
    switch (rng() % 8) {
    case 0:
        return 0;
    case 1:
        return bigint_kernels::kBase - 1;
    case 2:
        return static_cast<bigint_kernels::Limb>(rng() % 3); // 0, 1, 2
    default:
        return static_cast<bigint_kernels::Limb>(rng() % bigint_kernels::kBase);
    }
}

// A magnitude of exactly `n` limbs (least significant first) in normal form.
inline bigint_kernels::Limbs RandomLimbs(std::mt19937_64& rng, int n) {
    bigint_kernels::Limbs a(static_cast<std::size_t>(n));
    for (auto& limb : a)
        limb = RandomLimb(rng);
    if (n > 1 && a.back() == 0)
        a.back() = 1 + static_cast<bigint_kernels::Limb>(rng() % (bigint_kernels::kBase - 1));
    return a;
}

// The operands that stress the carries and the lengths: random limbs, every
// limb 999999999, a power of the base, zero.
enum class Operand { Random, Largest, PowerOfBase, Zero };

inline bigint_kernels::Limbs MakeOperand(Operand kind, std::mt19937_64& rng, int n) {
    using bigint_kernels::Limbs;
    switch (kind) {
    case Operand::Largest:
        return Limbs(static_cast<std::size_t>(n), bigint_kernels::kBase - 1);
    case Operand::PowerOfBase: {
        Limbs a(static_cast<std::size_t>(n), 0);
        a.back() = 1;
        return a;
    }
    case Operand::Zero:
        return Limbs{0};
    case Operand::Random:
        break;
    }
    return RandomLimbs(rng, n);
}

// (B^n - 1)(B^m - 1) = B^(n+m) - B^n - B^m + 1 for the base B and n >= m >= 1,
// whose limbs from the least significant are 1, then m - 1 zeros, n - m
// largest limbs, B - 2 and m - 1 largest limbs. Every limb of the factors
// is the largest, so every column sum is as large as it can be.
inline bigint_kernels::Limbs ProductOfLargestLimbs(std::size_t n, std::size_t m) {
    bigint_kernels::Limbs r{1};
    r.insert(r.end(), m - 1, 0);
    r.insert(r.end(), n - m, bigint_kernels::kBase - 1);
    r.push_back(bigint_kernels::kBase - 2);
    r.insert(r.end(), m - 1, bigint_kernels::kBase - 1);
    return r;
}

// A decimal text of `digits` digits, possibly with leading zeros.
inline std::string RandomDigits(std::mt19937_64& rng, int digits) {
    std::string s;
    for (int i = 0; i < digits; ++i) {
        const auto kind = rng() % 6;
        s += kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + rng() % 10);
    }
    return s;
}

// A signed BigInt of 1 to `maxDigits` digits; zero and small values included.
inline BigInt RandomBigInt(std::mt19937_64& rng, int maxDigits) {
    std::string text = (rng() % 2 == 0) ? "-" : "";
    if (rng() % 10 == 0)
        text += std::to_string(rng() % 3); // 0, 1, 2
    else
        text += RandomDigits(rng, 1 + static_cast<int>(rng() % maxDigits));
    return BigInt(text);
}

// A Fraction through the reducing construction, zero denominators included.
inline Fraction RandomFraction(std::mt19937_64& rng, int maxDigits) {
    return Fraction(RandomBigInt(rng, maxDigits), RandomBigInt(rng, maxDigits));
}

} // namespace arith_test
