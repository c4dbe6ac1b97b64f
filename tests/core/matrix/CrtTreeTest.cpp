// The product-tree Chinese remaindering against Garner's mixed radix form,
// with the threshold forced so that few primes go through the tree too (and
// once more with every node product transformed, from one word up), and
// the inverse of long fractions, which takes the tree by default, against
// the fraction-free reference; the residues of many values at once.
#include "core/matrix/Crt.h"
#include "core/matrix/FractionFree.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/Multimodular.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

BigInt Big(std::uint64_t v) {
    return BigInt(static_cast<std::int64_t>(v));
}

BigInt Negated(BigInt v) {
    v.Negate();
    return v;
}

// Values to rebuild modulo the primes' product M: zero, one, the ends of
// the symmetric range and their neighbours, the primes themselves, all-9s
// words, powers of the word base, and random values of every length.
std::vector<BigInt> Values(const std::vector<std::uint64_t>& primes, std::mt19937_64& rng) {
    BigInt product(1);
    for (std::uint64_t p : primes)
        product = Multiply(product, Big(p));
    const BigInt half = DivideMagnitudes(product, BigInt(2));
    const BigInt belowHalf = Add(half, BigInt(-1));
    std::vector<BigInt> values = {BigInt(0),     BigInt(1), BigInt(-1),        half,
                                  Negated(half), belowHalf, Negated(belowHalf)};
    if (primes.size() > 1) {
        values.push_back(Big(primes[0]));
        values.push_back(Negated(Big(primes[1])));
    }
    const std::size_t digits = half.ToText().size();
    for (std::size_t d = 9; d < digits; d *= 2) {
        values.push_back(BigInt(std::string(d, '9')));
        values.push_back(Negated(BigInt("1" + std::string(d, '0'))));
    }
    for (int i = 0; i < 12; ++i) {
        // Random digits of a random length, kept below half of M.
        const std::size_t length = 1 + rng() % digits;
        std::string text;
        for (std::size_t j = 0; j < length; ++j)
            text += static_cast<char>('0' + rng() % 10);
        BigInt v = RemainderOfMagnitudes(BigInt(text), half);
        if (rng() % 2)
            v.Negate();
        values.push_back(v);
    }
    return values;
}

// v mod p in [0, p) by long division.
std::uint64_t ResidueOf(const BigInt& v, std::uint64_t p) {
    BigInt r = RemainderOfMagnitudes(v, Big(p));
    if (v.Sign() < 0 && !r.IsZero())
        r = SubtractMagnitudes(Big(p), r);
    std::uint64_t word = 0;
    r.FitsWord(&word);
    return word;
}

struct PrimeCase {
    const char* name;
    std::vector<std::uint64_t> primes;
};

std::vector<std::uint64_t> First(std::size_t k, std::uint64_t (*prime)(std::size_t)) {
    std::vector<std::uint64_t> primes;
    for (std::size_t i = 0; i < k; ++i)
        primes.push_back(prime(i));
    return primes;
}

class CrtTreeAgainstGarner : public ::testing::TestWithParam<PrimeCase> {};

TEST_P(CrtTreeAgainstGarner, SameValueForEveryResidueVector) {
    const std::vector<std::uint64_t>& primes = GetParam().primes;
    const modular::Crt garner(primes, kNever), tree(primes, 1), transformed(primes, 1, 1);
    std::mt19937_64 rng(20261216 + primes.size());
    for (const BigInt& v : Values(primes, rng)) {
        SCOPED_TRACE(v.ToText());
        std::vector<std::uint64_t> residues(primes.size());
        for (std::size_t i = 0; i < primes.size(); ++i)
            residues[i] = ResidueOf(v, primes[i]);
        ASSERT_EQ(garner.Reconstruct(residues.data()), v);
        ASSERT_EQ(tree.Reconstruct(residues.data()).ToText(), v.ToText());
        ASSERT_EQ(transformed.Reconstruct(residues.data()).ToText(), v.ToText());
    }
    // Residues of no particular value, each the largest or random: both
    // methods give the same member of the symmetric range.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint64_t> residues(primes.size());
        for (std::size_t i = 0; i < primes.size(); ++i)
            residues[i] = round == 0 ? primes[i] - 1 : rng() % primes[i];
        const std::string expected = garner.Reconstruct(residues.data()).ToText();
        ASSERT_EQ(tree.Reconstruct(residues.data()).ToText(), expected);
        ASSERT_EQ(transformed.Reconstruct(residues.data()).ToText(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primes, CrtTreeAgainstGarner,
    ::testing::Values(PrimeCase{"OnePrime", First(1, modular::WordPrime)},
                      PrimeCase{"TwoPrimes", First(2, modular::WordPrime)},
                      PrimeCase{"OneGroup", First(16, modular::WordPrime)},
                      PrimeCase{"OneGroupAndOne", First(17, modular::WordPrime)},
                      PrimeCase{"Uneven", First(37, modular::WordPrime)},
                      PrimeCase{"AroundTheThreshold",
                                First(modular::kCrtTreeFrom, modular::WordPrime)},
                      PrimeCase{"Many", First(300, modular::WordPrime)},
                      PrimeCase{"SmallPrimes", First(70, modular::SmallPrime)}),
    [](const ::testing::TestParamInfo<PrimeCase>& c) { return std::string(c.param.name); });

// Trees are kept between uses for the last few sets of primes: sets of the
// same size but other primes, more sets than are kept, and each set again
// after the others rebuild with their own primes.
TEST(CrtTreeKept, EachSetOfPrimesRebuildsWithItsOwnTree) {
    const std::vector<std::vector<std::uint64_t>> sets = {
        First(70, modular::WordPrime),  First(70, modular::SmallPrime),
        First(71, modular::WordPrime),  First(90, modular::WordPrime),
        First(80, modular::SmallPrime), First(100, modular::WordPrime)};
    const BigInt value("-123456789012345678901234567890123456789");
    for (int round = 0; round < 2; ++round)
        for (const std::vector<std::uint64_t>& primes : sets) {
            std::vector<std::uint64_t> residues(primes.size());
            for (std::size_t i = 0; i < primes.size(); ++i)
                residues[i] = ResidueOf(value, primes[i]);
            ASSERT_EQ(modular::Crt(primes, 1).Reconstruct(residues.data()).ToText(), value.ToText())
                << round << " " << primes.size();
        }
}

// The residues of many values at once (four at a time and the rest one by
// one, two words a step), for values of odd and even word counts side by
// side, modulo word primes and primes below a word.
TEST(CrtResidues, EveryValueAsOnItsOwn) {
    std::mt19937_64 rng(20261218);
    std::vector<std::uint64_t> primes = First(3, modular::WordPrime);
    primes.push_back(modular::SmallPrime(0));
    primes.push_back(3);
    std::vector<BigInt> values = {BigInt(0), BigInt(-1), BigInt(std::string(40, '9')),
                                  Negated(BigInt("1" + std::string(27, '0'))), Big(primes[0])};
    for (int i = 0; i < 14; ++i)
        values.push_back(Values(primes, rng).back());
    for (std::size_t count = 0; count <= values.size(); ++count) {
        const std::vector<BigInt> some(values.begin(), values.begin() + count);
        for (std::uint64_t p : primes) {
            std::vector<std::uint64_t> out;
            modular::Residues(some, p, out);
            ASSERT_EQ(out.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(out[i], ResidueOf(some[i], p)) << some[i].ToText();
                ASSERT_EQ(modular::Residue(some[i], p), out[i]) << some[i].ToText();
            }
        }
    }
}

// x m + v in words against the BigInt product, for multipliers and addends
// on either side of 10^18 (two or three pieces) up to the largest allowed.
TEST(CrtResidues, MulAddWordMatchesTheProduct) {
    const std::uint64_t top = (std::uint64_t(1) << 62) - 1, e18 = 1000000000000000000ULL;
    const std::uint64_t edges[] = {0, 1, 999999999, 1000000000, e18 - 1, e18, top};
    const std::vector<std::string> starts = {"0", "7", "999999999", std::string(27, '9'),
                                             "1" + std::string(40, '0')};
    for (const std::string& start : starts)
        for (std::uint64_t m : edges)
            for (std::uint64_t v : edges) {
                const BigInt x(start);
                std::vector<std::uint32_t> words(x.Words().begin(), x.Words().end());
                modular::MulAddWord(words, m, v);
                ASSERT_EQ(BigInt::FromWordsLowFirst(1, words).ToText(),
                          Add(Multiply(x, Big(m)), Big(v)).ToText())
                    << start << " " << m << " " << v;
                ASSERT_TRUE(words.size() == 1 || words.back() != 0);
            }
}

// The n x n inverse of fractions with 30-digit numerators and denominators
// needs well over the threshold's primes.
TEST(CrtTreeInverse, LongFractionsMatchTheReference) {
    std::mt19937_64 rng(20261217);
    auto digits = [&rng](int count) {
        std::string s(1, static_cast<char>('1' + rng() % 9));
        while (static_cast<int>(s.size()) < count)
            s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    for (const int n : {1, 3, 6}) {
        const auto w = static_cast<std::size_t>(n);
        std::vector<Fraction> a;
        for (std::size_t i = 0; i < w * w; ++i)
            a.emplace_back(BigInt((rng() % 2 ? "-" : "") + digits(30)), BigInt(digits(30)));
        const std::vector<Fraction> inverse = multimodular::Inverse(a, n);
        std::vector<Fraction> augmented;
        for (std::size_t i = 0; i < w; ++i) {
            for (std::size_t j = 0; j < w; ++j)
                augmented.push_back(a[i * w + j]);
            for (std::size_t j = 0; j < w; ++j)
                augmented.push_back(Fraction(i == j ? 1 : 0));
        }
        const std::vector<Fraction> r = fraction_free::ReducedRowEchelon(augmented, n, 2 * n);
        ASSERT_EQ(inverse.size(), w * w);
        for (std::size_t i = 0; i < w; ++i)
            for (std::size_t j = 0; j < w; ++j)
                ASSERT_EQ(inverse[i * w + j], r[i * 2 * w + w + j]) << n << " " << i << j;
    }
}

} // namespace
