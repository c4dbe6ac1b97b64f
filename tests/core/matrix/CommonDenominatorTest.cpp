// Numerators over one denominator in lowest terms: the batch reduction
// against one gcd per entry, on denominators whose factors the numerators
// share (small primes, primes beyond a word, the whole denominator), on
// denominators of one and of many words, and on numerators longer than the
// denominator.
#include "core/matrix/CommonDenominator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using common_denominator::OverDenominator;
using common_denominator::OverDenominatorByEntry;

BigInt Big(const std::string& text) {
    return BigInt(text);
}

BigInt Times(const BigInt& a, const BigInt& b) {
    return Multiply(a, b);
}

// A number of `digits` random decimal digits, the first nonzero, with a
// random sign.
BigInt RandomNumber(std::mt19937_64& rng, int digits) {
    std::string text = rng() % 2 ? "-" : "";
    text += static_cast<char>('1' + rng() % 9);
    for (int i = 1; i < digits; ++i)
        text += static_cast<char>('0' + rng() % 10);
    return BigInt(text);
}

struct Case {
    const char* name;
    std::string denominator;
    // Factors some of the numerators are given: each numerator is a random
    // number times one of these (or times 1).
    std::vector<std::string> shared;
    int numeratorDigits;
    int count;
    bool withZeros;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CommonDenominatorTest : public testing::TestWithParam<Case> {};

TEST_P(CommonDenominatorTest, MatchesOneGcdPerEntry) {
    const Case& c = GetParam();
    std::mt19937_64 rng(20261216);
    std::vector<BigInt> factors{BigInt(1)};
    for (const std::string& f : c.shared)
        factors.push_back(Big(f));
    std::vector<BigInt> numerators;
    for (int e = 0; e < c.count; ++e) {
        if (c.withZeros && e % 5 == 2) {
            numerators.emplace_back();
            continue;
        }
        const int digits = 1 + static_cast<int>(rng() % static_cast<unsigned>(c.numeratorDigits));
        numerators.push_back(Times(RandomNumber(rng, digits), factors[rng() % factors.size()]));
    }
    for (const BigInt& s : {Big(c.denominator), Times(Big(c.denominator), BigInt(-1))}) {
        const std::vector<Fraction> expected = OverDenominatorByEntry(numerators, s);
        // Every denominator through the product, and as it would go.
        for (std::size_t batchFrom : {std::size_t{1}, common_denominator::kBatchFromWords}) {
            const std::vector<Fraction> got = OverDenominator(numerators, s, batchFrom);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t e = 0; e < got.size(); ++e)
                EXPECT_EQ(got[e].ToText(), expected[e].ToText())
                    << "entry " << e << " = " << numerators[e].ToText() << " over " << s.ToText()
                    << ", the product from " << batchFrom << " words";
        }
    }
}

// 2305843009213693951 = 2^61 - 1 is prime and too long for a word (10^18);
// 1000000007 and 1000000009 are primes whose product is a word.
const std::string kMersenne61 = "2305843009213693951";
const std::string kWordPrimes = "1000000016000000063";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommonDenominatorTest,
    testing::Values(Case{"One", "1", {}, 30, 40, true},
                    Case{"OneWordCoprime", "999999937", {}, 25, 60, false},
                    Case{"SmallPrimes", "2880", {"2", "3", "5", "16", "9"}, 12, 80, true},
                    Case{"SmallPrimesOfALongDenominator",
                         "1267650600228229401496703205376000000000729",
                         {"2", "3", "4", "1024", "729", "10"},
                         60,
                         120,
                         true},
                    Case{"WordSizeCommonFactor",
                         "1000000016000000063123456789012345678901234567891",
                         {"1000000007", "1000000009", kWordPrimes},
                         70,
                         80,
                         false},
                    Case{"PrimeBeyondAWord",
                         "2305843009213693951000000000000000000000000000003",
                         {kMersenne61, "3"},
                         60,
                         80,
                         true},
                    Case{"NumeratorsAreMultiplesOfTheDenominator",
                         "12345678901234567890123456789",
                         {"12345678901234567890123456789", "3"},
                         40,
                         50,
                         true},
                    Case{"ManyWords",
                         "170141183460469231731687303715884105727"
                         "000000000000000000000000000000000000000000000000000000000000001",
                         {},
                         200,
                         150,
                         false},
                    // More distinct gcds than the reduction keeps quotients
                    // for: 2^10 3^6 5^3 7^2 11 13 (2^61 - 1)^3.
                    Case{"ManyDistinctCommonFactors",
                         "8016020551458477532018787589118158447099934903828145167185427584000",
                         {"2", "4", "8", "1024", "3", "9", "729", "5", "125", "7", "49", "11", "13",
                          "143", "10", "90", kMersenne61},
                         30,
                         200,
                         true},
                    Case{"SingleEntries", "6", {"2", "3", "6"}, 3, 1, false},
                    Case{"Empty", "35", {}, 3, 0, false}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

} // namespace
