// The upper triangular form modulo primes against Bareiss' integer
// elimination, and the primes that see a minor vanish: they must be caught,
// never trusted.
#include "core/matrix/ModularTriangular.h"
#include "core/matrix/BareissTriangular.h"
#include "core/matrix/ModularArith.h"
#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Runs the modular elimination and Bareiss' integer elimination on the same elements and compares
// their triangular entries as text, along with the number of row swaps. Random matrices must give
// a result from the primes. Small written ones with word primes put in place of names show when
// the modular routine has to return an empty optional. A last 9 x 9 matrix goes through
// FractionMatrix::UpperTriangular, which must reach the integer result although the modular
// routine declines it.
std::string TextOf(const std::vector<Fraction>& elements, int rows, int cols) {
    FractionMatrix m(rows, cols);
    // Elements lie row by row from index 0 while FractionMatrix counts from 1: with 3 columns,
    // element (2, 1) is at (2 - 1) * 3 + 1 - 1 = 3.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.Set(i, j, elements[static_cast<std::size_t>((i - 1) * cols + j - 1)]);
    return matrix_test::Text(m);
}

TEST(ModularUpperTriangular, MatchesTheIntegerElimination) {
    std::mt19937_64 rng(matrix_test::kSeed + 71);
    for (int round = 0; round < 200 * matrix_test::Multiplier(); ++round) {
        const FractionMatrix m =
            matrix_test::RandomEliminationMatrix(rng, round, 14, "98765432109876543210987");
        const int rows = m.Rows(), cols = m.Cols();
        SCOPED_TRACE("round " + std::to_string(round) + ": " + matrix_test::Text(m));
        // No count of swaps is -1, so a successful call that left swaps unwritten would fail the
        // comparison below.
        int expectedSwaps = 0, swaps = -1;
        const std::vector<Fraction> expected =
            bareiss::UpperTriangular(m.Elements(), rows, cols, &expectedSwaps);
        const auto found = modular_triangular::UpperTriangular(m.Elements(), rows, cols, &swaps);
        ASSERT_TRUE(found.has_value()) << "the primes disagreed on a random matrix";
        ASSERT_EQ(TextOf(*found, rows, cols), TextOf(expected, rows, cols));
        EXPECT_EQ(swaps, expectedSwaps);
    }
}

// A matrix written with "p0" and "p1" for the first two word primes, "q0"
// for p0 + 1 and "r0" for 2 p0.
FractionMatrix WithPrimes(std::string text) {
    const std::uint64_t p0 = modular::WordPrime(0), p1 = modular::WordPrime(1);
    const std::pair<std::string, std::uint64_t> names[] = {
        {"p0", p0}, {"p1", p1}, {"q0", p0 + 1}, {"r0", 2 * p0}};
    // Searching again from the start ends because a replacement is all digits and can't form
    // another name.
    for (const auto& [name, value] : names)
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, name.size(), std::to_string(value));
    return matrix_test::M(text);
}

struct UnluckyCase {
    // GoogleTest finds PrintTo through the argument's type and reports a failing case by its name
    // instead of its bytes.
    friend void PrintTo(const UnluckyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    bool caught; // a prime chooses other pivots than the others
};

// In ALaterMinorIsTheFirstPrime the second pivot is q0 - 1 = p0 over the integers but 0 modulo p0,
// so that prime alone must take row 3. In ThePrimeInTheLastColumn the pivots come from 2 and 2 * 5
// - 3 * 4 = -2, which p0 doesn't divide.
const UnluckyCase kUnlucky[] = {
    {"FirstPivotIsTheFirstPrime", "p0 1; 1 1", true},
    {"FirstPivotIsTheSecondPrime", "p1 1; 1 1", true},
    {"ALaterMinorIsTheFirstPrime", "1 1 0; 1 q0 2; 0 3 4", true},
    {"AWholeColumnVanishesModuloTheFirstPrime", "p0 1 2; r0 3 4; 0 5 6", true},
    // A prime dividing an element no pivot choice looks at changes nothing.
    {"ThePrimeAwayFromThePivots", "1 p0; 0 1", false},
    {"ThePrimeInTheLastColumn", "2 3 p0; 4 5 1", false},
};

class UnluckyPrimes : public ::testing::TestWithParam<UnluckyCase> {};

TEST_P(UnluckyPrimes, AreCaughtOrHarmless) {
    const UnluckyCase& c = GetParam();
    FractionMatrix m = WithPrimes(c.matrix);
    int expectedSwaps = 0, swaps = 0;
    const std::vector<Fraction> expected =
        bareiss::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &expectedSwaps);
    const auto found =
        modular_triangular::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &swaps);
    if (c.caught) {
        EXPECT_FALSE(found.has_value()) << "a prime that saw a nonzero minor vanish was trusted";
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(TextOf(*found, m.Rows(), m.Cols()), TextOf(expected, m.Rows(), m.Cols()));
        EXPECT_EQ(swaps, expectedSwaps);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnluckyPrimes, ::testing::ValuesIn(kUnlucky),
                         test_support::ByName());

TEST(ModularUpperTriangular, AnUnluckyPrimeLeavesTheAnswerToTheIntegerElimination) {
    // Large enough to go through the primes, with the first one dividing the
    // first pivot.
    FractionMatrix m = matrix_test::M("1 2 0 0 0 0 0 0 0; 3 4 5 0 0 0 0 0 0; 0 6 7 8 0 0 0 0 0;"
                                      "0 0 9 1 2 0 0 0 0; 0 0 0 3 4 5 0 0 0; 0 0 0 0 6 7 8 0 0;"
                                      "0 0 0 0 0 9 1 2 0; 0 0 0 0 0 0 3 4 5; 1 0 0 0 0 0 0 6 7");
    // Nonzero over the integers but 0 modulo the first prime, which therefore has to take its
    // first pivot from another row.
    m.Set(1, 1, Fraction(BigInt(std::to_string(modular::WordPrime(0))), BigInt(1)));
    ASSERT_GE(m.Rows(), modular_triangular::kFromSize);
    int swaps = 0;
    ASSERT_FALSE(modular_triangular::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &swaps));
    int expectedSwaps = 0;
    std::vector<Fraction> expected =
        bareiss::UpperTriangular(m.Elements(), m.Rows(), m.Cols(), &expectedSwaps);
    FractionMatrix u = m;
    u.UpperTriangular();
    // Bareiss' routine only reports the swaps, while the member function puts their sign into the
    // matrix. The last element is the only one in its row that can be nonzero, so negating it
    // negates the row.
    if (expectedSwaps % 2 == 1)
        expected.back() = expected.back().Negated();
    EXPECT_EQ(matrix_test::Text(u), TextOf(expected, m.Rows(), m.Cols()));
}

} // namespace
