// The multimodular determinant, adjugate and inverse against the
// fraction-free reference routines, on seeded random matrices of every size
// from 1 to 12 and every rank, with integer and fractional entries, and on
// matrices built so that the primes the method uses divide their entries,
// their determinant or their minors. Also the Chinese remaindering on its
// own.
#include "support/MatrixTestSupport.h"

#include "core/matrix/Crt.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/Multimodular.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using matrix_test::kSeed;
using Elements = std::vector<Fraction>;

BigInt Big(std::uint64_t v) {
    return BigInt(static_cast<std::int64_t>(v));
}

// The adjugate as the transposed cofactors, each minor's determinant by the
// fraction-free elimination; the 1 x 1 matrix has the adjugate [1].
Elements ReferenceAdjugate(const Elements& a, int n) {
    const auto w = static_cast<std::size_t>(n);
    Elements adj(w * w);
    for (std::size_t r = 0; r < w; ++r)
        for (std::size_t c = 0; c < w; ++c) {
            Elements minor;
            for (std::size_t i = 0; i < w; ++i)
                for (std::size_t j = 0; j < w; ++j)
                    if (i != r && j != c)
                        minor.push_back(a[i * w + j]);
            const Fraction d = n == 1 ? Fraction(1) : fraction_free::Determinant(minor, n - 1);
            adj[c * w + r] = (r + c) % 2 == 0 ? d : d.Negated();
        }
    return adj;
}

// The inverse as the right half of the reduced [A | I]; empty when singular.
Elements ReferenceInverse(const Elements& a, int n) {
    const auto w = static_cast<std::size_t>(n);
    Elements aug(w * 2 * w);
    for (std::size_t i = 0; i < w; ++i) {
        for (std::size_t j = 0; j < w; ++j)
            aug[i * 2 * w + j] = a[i * w + j];
        aug[i * 2 * w + w + i] = Fraction(1);
    }
    const Elements r = fraction_free::ReducedRowEchelon(aug, n, 2 * n);
    if (!r[(w - 1) * 2 * w + w - 1].IsOne())
        return {};
    Elements inv;
    for (std::size_t i = 0; i < w; ++i)
        for (std::size_t j = 0; j < w; ++j)
            inv.push_back(r[i * 2 * w + w + j]);
    return inv;
}

std::string Text(const Elements& e) {
    std::string s;
    for (const Fraction& f : e)
        s += f.ToText() + " ";
    return s;
}

// Every result of the multimodular routines equals the reference.
void CheckAgainstReference(const Elements& a, int n) {
    SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(n) + ": " + Text(a));
    const Fraction det = fraction_free::Determinant(a, n);
    ASSERT_EQ(multimodular::Determinant(a, n), det);
    Fraction adjDet;
    ASSERT_EQ(Text(multimodular::Adjugate(a, n, &adjDet)), Text(ReferenceAdjugate(a, n)));
    ASSERT_EQ(adjDet, det);
    const Elements inverse = multimodular::Inverse(a, n);
    ASSERT_EQ(inverse.empty(), det.IsZero());
    ASSERT_EQ(Text(inverse), Text(ReferenceInverse(a, n)));
}

// An n x n matrix of rank at most r (L times R with L n x r and R r x n),
// its rows then scaled by random nonzero fractions when `fractional`.
Elements RandomOfRank(std::mt19937_64& rng, int n, int r, bool fractional) {
    auto entry = [&rng] { return static_cast<std::int64_t>(rng() % 15) - 7; };
    const auto w = static_cast<std::size_t>(n), rr = static_cast<std::size_t>(r);
    std::vector<std::int64_t> left(w * rr), right(rr * w);
    for (auto& x : left)
        x = entry();
    for (auto& x : right)
        x = entry();
    Elements a(w * w);
    for (std::size_t i = 0; i < w; ++i) {
        Fraction scale(1);
        if (fractional)
            scale = Fraction(BigInt(1 + static_cast<std::int64_t>(rng() % 12)),
                             BigInt(1 + static_cast<std::int64_t>(rng() % 12)));
        for (std::size_t j = 0; j < w; ++j) {
            std::int64_t s = 0;
            for (std::size_t k = 0; k < rr; ++k)
                s += left[i * rr + k] * right[k * w + j];
            a[i * w + j] = Multiply(scale, Fraction(s));
        }
    }
    // A fractional entry in a row of its own keeps the rank but gives the
    // row a denominator that differs from its neighbours'.
    if (fractional && rng() % 2 == 0)
        for (std::size_t j = 0; j < w; ++j)
            a[j] = Multiply(a[j], Fraction(BigInt(7), BigInt(3)));
    return a;
}

TEST(MultimodularDifferential, EverySizeAndRank) {
    std::mt19937_64 rng(kSeed + 40);
    for (int m = 0; m < matrix_test::Multiplier(); ++m)
        for (int n = 1; n <= 12; ++n)
            for (int r = 0; r <= n; ++r)
                for (const bool fractional : {false, true})
                    ASSERT_NO_FATAL_FAILURE(
                        CheckAgainstReference(RandomOfRank(rng, n, r, fractional), n));
}

TEST(MultimodularDifferential, SmallRandomEntriesAndLongEntries) {
    std::mt19937_64 rng(kSeed + 41);
    for (int round = 0; round < 60 * matrix_test::Multiplier(); ++round) {
        const int n = matrix_test::RandomSize(rng, 12);
        FractionMatrix m = matrix_test::RandomMatrix(rng, n, n);
        if (round % 3 == 0)
            matrix_test::MakeRankDeficient(rng, m);
        Elements a = m.Elements();
        // Long entries make the bound need several primes.
        if (round % 4 == 1)
            for (auto& e : a)
                e = Multiply(e, Fraction(BigInt("123456789012345678901234567890" +
                                                std::to_string(rng() % 1000)),
                                         BigInt(std::to_string(1 + rng() % 99999))));
        ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(a, n));
    }
}

// Matrices that look singular or of low rank modulo the first primes:
// B + p*C with B of low rank and p one of the primes used, entries that are
// multiples of those primes, and determinants and minors divisible by them.
TEST(MultimodularDifferential, UnluckyPrimesGiveNoWrongAnswer) {
    std::mt19937_64 rng(kSeed + 42);
    const std::uint64_t p0 = modular::WordPrime(0), p1 = modular::WordPrime(1);
    for (int round = 0; round < 40 * matrix_test::Multiplier(); ++round) {
        const int n = 1 + round % 8;
        const int r = static_cast<int>(rng() % static_cast<std::uint64_t>(n));
        const Elements low = RandomOfRank(rng, n, r, false);
        const auto w = static_cast<std::size_t>(n);
        // B + p0 * C: rank r modulo p0, usually n over the integers.
        Elements a = low;
        for (std::size_t i = 0; i < w * w; ++i) {
            const std::int64_t c = static_cast<std::int64_t>(rng() % 3) - 1;
            a[i] = Add(a[i], Fraction(Multiply(Big(p0), BigInt(c)), BigInt(1)));
        }
        ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(a, n));
        // Every entry a multiple of p0 or of p0 * p1.
        Elements multiples = RandomOfRank(rng, n, n, round % 2 == 1);
        const BigInt factor = round % 3 == 0 ? Multiply(Big(p0), Big(p1)) : Big(p0);
        for (auto& e : multiples)
            e = Multiply(e, Fraction(factor, BigInt(1)));
        ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(multiples, n));
        // Diagonal p0, p1, 1, ... mixed by a unimodular row operation: the
        // determinant is p0 * p1 and the rank drops modulo each prime.
        Elements d(w * w);
        for (std::size_t i = 0; i < w; ++i)
            d[i * w + i] = Fraction(i == 0 ? Big(p0) : i == 1 ? Big(p1) : BigInt(1), BigInt(1));
        if (n > 1)
            for (std::size_t j = 0; j < w; ++j)
                d[w + j] = Add(d[w + j], Multiply(Fraction(3), d[j]));
        ASSERT_NO_FATAL_FAILURE(CheckAgainstReference(d, n));
    }
}

TEST(MultimodularCrt, ResiduesRebuildTheValueInTheSymmetricRange) {
    std::mt19937_64 rng(kSeed + 43);
    for (const std::size_t k : {1u, 2u, 3u, 7u}) {
        const modular::Crt crt(k);
        BigInt product(1);
        for (std::size_t i = 0; i < k; ++i)
            product = Multiply(product, Big(crt.Prime(i)));
        const BigInt half = DivideMagnitudes(product, BigInt(2));
        BigInt minusHalf = half;
        minusHalf.Negate();
        std::vector<BigInt> values = {BigInt(0), BigInt(1), BigInt(-1), half, minusHalf};
        if (k > 1) {
            values.push_back(Big(crt.Prime(0)));
            values.push_back(Add(Big(crt.Prime(1)), BigInt(-1)));
        }
        for (int i = 0; i < 20; ++i) {
            // Random values below half the product.
            BigInt v = DivideMagnitudes(
                half, BigInt(static_cast<std::int64_t>(1 + rng() % 1000000000000ULL)));
            if (rng() % 2 == 0)
                v.Negate();
            values.push_back(v);
        }
        for (const BigInt& v : values) {
            SCOPED_TRACE(std::to_string(k) + " primes, value " + v.ToText());
            std::vector<std::uint64_t> residues(k);
            for (std::size_t i = 0; i < k; ++i) {
                residues[i] = modular::Residue(v, crt.Prime(i));
                ASSERT_LT(residues[i], crt.Prime(i));
                // The residue agrees with the BigInt remainder.
                BigInt rem = RemainderOfMagnitudes(v, Big(crt.Prime(i)));
                if (v.Sign() < 0 && !rem.IsZero())
                    rem = SubtractMagnitudes(Big(crt.Prime(i)), rem);
                ASSERT_EQ(Big(residues[i]), rem);
            }
            ASSERT_EQ(crt.Reconstruct(residues.data()), v);
        }
    }
}

TEST(MultimodularCrt, EnoughPrimesForTheBound) {
    // The product of the primes chosen exceeds twice the bound.
    for (const double bits : {0.0, 1.0, 60.0, 61.0, 62.0, 500.0, 5000.0}) {
        const std::size_t k = modular::PrimesForBound(bits);
        double have = 0;
        for (std::size_t i = 0; i < k; ++i)
            have += std::log2(static_cast<double>(modular::WordPrime(i)));
        EXPECT_GT(have, bits + 1) << bits;
    }
    // Hadamard: the rows of [[3, 4], [0, 1]] have norms 5 and 1, its columns
    // 3 and sqrt(17); the smaller product is 5.
    EXPECT_NEAR(modular::Log2MinorBound({BigInt(3), BigInt(4), BigInt(0), BigInt(1)}, 2),
                std::log2(5.0), 1e-9);
    // A zero row counts as 1: the minors without it can be nonzero. Rows
    // give 1 * 10, columns 6 * 8.
    EXPECT_NEAR(modular::Log2MinorBound({BigInt(0), BigInt(0), BigInt(-6), BigInt(8)}, 2),
                std::log2(10.0), 1e-9);
}

} // namespace
