// The product through cleared denominators against the sum of fraction
// products entry by entry, on seeded random shapes, with small fractions
// (the 64-bit words), entries of four and five limbs (the edge of the words
// and the long integers beyond it) and long fractions.
#include "support/MatrixTestSupport.h"

#include "core/matrix/ClearedProduct.h"
#include "support/VectorLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Elements = std::vector<Fraction>;

Elements ReferenceProduct(const Elements& a, int rows, int inner, const Elements& b, int cols) {
    Elements c;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Fraction s;
            for (int k = 0; k < inner; ++k)
                s = Add(s, Multiply(a[static_cast<std::size_t>(i * inner + k)],
                                    b[static_cast<std::size_t>(k * cols + j)]));
            c.push_back(s);
        }
    return c;
}

std::string Text(const Elements& e) {
    std::string s;
    for (const Fraction& f : e)
        s += f.ToText() + " ";
    return s;
}

// Entries of the given kind: 0 small fractions, 1 integers of up to 16
// digits (four limbs), 2 integers of 17 to 20 digits (five limbs), 3 long
// fractions, 4 fractions over one 13-digit denominator (words, but the
// products of row and column multipliers pass 2^64).
Fraction Entry(std::mt19937_64& rng, int kind) {
    const std::string sign = rng() % 2 == 0 ? "-" : "";
    auto digits = [&rng](int count) {
        std::string d = std::to_string(1 + rng() % 9);
        while (static_cast<int>(d.size()) < count)
            d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    switch (kind) {
    case 0:
        return matrix_test::SmallFraction(rng);
    case 1:
        return Fraction(BigInt(sign + (rng() % 3 == 0 ? std::string(16, '9')
                                                      : digits(1 + static_cast<int>(rng() % 16)))),
                        BigInt(1));
    case 2:
        return Fraction(BigInt(sign + digits(17 + static_cast<int>(rng() % 4))), BigInt(1));
    case 3:
        return Fraction(BigInt(sign + digits(1 + static_cast<int>(rng() % 40))),
                        BigInt(digits(1 + static_cast<int>(rng() % 30))));
    default:
        return Fraction(BigInt(sign + digits(1 + static_cast<int>(rng() % 9))),
                        BigInt("1000000000039"));
    }
}

void ExpectProductsMatch(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    for (int round = 0; round < 150 * matrix_test::Multiplier(); ++round) {
        const int rows = matrix_test::RandomSize(rng, 8),
                  inner = matrix_test::RandomSize(rng, round % 2 == 0 ? 8 : 40),
                  cols = matrix_test::RandomSize(rng, 8);
        const int kindA = round % 5, kindB = (round / 5) % 5;
        Elements a, b;
        for (int i = 0; i < rows * inner; ++i)
            a.push_back(Entry(rng, kindA));
        for (int i = 0; i < inner * cols; ++i)
            b.push_back(Entry(rng, kindB));
        SCOPED_TRACE("round " + std::to_string(round) + ": " + Text(a) + "times " + Text(b));
        ASSERT_EQ(Text(cleared_product::Product(a, rows, inner, b, cols)),
                  Text(ReferenceProduct(a, rows, inner, b, cols)));
    }
}

// At every vector level this processor has: the products of small
// fractions are dot products in the vector units, and inner sizes up to 40
// leave every remainder of their widths.
TEST(ClearedProduct, MatchesTheSumOfFractionProducts) {
    for (const auto level : test_support::VectorLevelsHere()) {
        SCOPED_TRACE(std::string(vector_level::LevelName(level)));
        const vector_level::ScopedVectorLevel scope(level);
        ExpectProductsMatch(matrix_test::kSeed + 50);
    }
}

// Small fractions, whose products are the vector units' dot products, at
// every inner size up to 40 and every level: each remainder of the units'
// widths.
TEST(ClearedProduct, SmallFractionsAtEveryInnerSize) {
    std::mt19937_64 rng(matrix_test::kSeed + 51);
    for (const auto level : test_support::VectorLevelsHere()) {
        const vector_level::ScopedVectorLevel scope(level);
        for (int inner = 1; inner <= 40; ++inner) {
            Elements a, b;
            for (int i = 0; i < 3 * inner; ++i)
                a.push_back(Entry(rng, 0));
            for (int i = 0; i < inner * 2; ++i)
                b.push_back(Entry(rng, 0));
            SCOPED_TRACE(std::string(vector_level::LevelName(level)) + ", inner " +
                         std::to_string(inner));
            ASSERT_EQ(Text(cleared_product::Product(a, 3, inner, b, 2)),
                      Text(ReferenceProduct(a, 3, inner, b, 2)));
        }
    }
}

} // namespace
