// The row update modulo a word prime, at every vector level the processor
// has and through the one-at-a-time path, against the product taken in 128
// bits: residues at the ends of their range, factors 0, 1 and p - 1, and
// every length and offset around the four-residue steps.
#include "core/matrix/ModularRows.h"
#include "core/arith/VectorLevel.h"
#include "core/matrix/ModularArith.h"
#include "support/VectorLevels.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using modular::U128;
using vector_level::VectorLevel;

std::uint64_t Expected(std::uint64_t x, std::uint64_t b, std::uint64_t f, std::uint64_t p) {
    const auto product = static_cast<std::uint64_t>(U128(f) * b % p);
    return x >= product ? x - product : x + p - product;
}

// The runs of the tests with VORLEN_VECTOR set prove here that the level
// they asked for is the one in force.
TEST(ModularRows, TheEnvironmentSetsTheVectorLevelInForce) {
    const auto result = test_support::TheRequestedVectorLevelIsInForce();
    EXPECT_TRUE(result);
    std::cout << result.message() << "\n";
}

class ModularRowsAtLevel : public ::testing::TestWithParam<VectorLevel> {};

TEST_P(ModularRowsAtLevel, BothPathsAgreeWithTheProductIn128Bits) {
    const vector_level::ScopedVectorLevel level(GetParam());
    ASSERT_EQ(vector_level::LevelInForce(), GetParam());
    std::mt19937_64 rng(20261215);
    for (const std::size_t primeIndex : {0u, 1u, 17u}) {
        const std::uint64_t p = modular::WordPrime(primeIndex);
        ASSERT_LT(p, std::uint64_t(1) << modular::kPrimeBits);
        const std::vector<std::uint64_t> edges = {0, 1, 2, p / 2, p - 2, p - 1};
        auto residue = [&](std::size_t i) {
            return i % 3 == 0 ? edges[rng() % edges.size()] : rng() % p;
        };
        for (const std::uint64_t f :
             {std::uint64_t(0), std::uint64_t(1), p - 1, p / 3, rng() % p}) {
            for (std::size_t length = 0; length <= 11; ++length) {
                for (std::size_t from = 0; from <= 3 && from <= length; ++from) {
                    std::vector<std::uint64_t> row(length), pivot(length);
                    for (std::size_t i = 0; i < length; ++i) {
                        row[i] = residue(i);
                        pivot[i] = residue(i + 1);
                    }
                    std::vector<std::uint64_t> fast = row, scalar = row;
                    modular::SubtractMultiple(fast.data(), pivot.data(), f, from, length, p);
                    modular::SubtractMultipleScalar(scalar.data(), pivot.data(), f, from, length,
                                                    p);
                    for (std::size_t i = 0; i < length; ++i) {
                        const std::uint64_t want =
                            i < from ? row[i] : Expected(row[i], pivot[i], f, p);
                        ASSERT_EQ(fast[i], want) << "p " << p << " f " << f << " at " << i;
                        ASSERT_EQ(scalar[i], want) << "p " << p << " f " << f << " at " << i;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ModularRowsAtLevel,
                         ::testing::ValuesIn(test_support::VectorLevelsHere()),
                         [](const ::testing::TestParamInfo<VectorLevel>& row) {
                             return std::string(vector_level::LevelName(row.param));
                         });

} // namespace
