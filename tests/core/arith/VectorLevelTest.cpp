// The vector levels: what VORLEN_VECTOR asks for and what it gets, and the
// schoolbook product's row loop at every level this processor has, each
// against the plain copy and against products known in closed form.
#include "core/arith/VectorLevel.h"
#include "ArithTestSupport.h"
#include "support/TestTables.h"
#include "support/VectorLevels.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace k = bigint_kernels;
using vector_level::LevelFromRequest;
using vector_level::LevelInForce;
using vector_level::ProcessorLevel;
using vector_level::ScopedVectorLevel;
using vector_level::VectorLevel;

// --- What a request gives ----------------------------------------------------

struct RequestCase {
    std::string name;
    // A pointer rather than a string, because a variable that is not set and one set to an empty
    // text are separate cases in the table.
    const char* request; // null: the variable is not set
    // The processor's level is an input here, so the whole table runs on any machine, whatever its
    // own level.
    VectorLevel processor;
    VectorLevel expected;
    // Prints the name alone, since request may be null and streaming a null character pointer is
    // undefined.
    friend std::ostream& operator<<(std::ostream& os, const RequestCase& c) { return os << c.name; }
};

class VectorRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(VectorRequest, LowersAndNeverRaises) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(LevelFromRequest(c.request, c.processor), c.expected);
}

constexpr auto kPlain = VectorLevel::Plain;
constexpr auto kAvx2 = VectorLevel::Avx2;
constexpr auto kAvx512 = VectorLevel::Avx512;

// A known request gives the lower of itself and the processor's level: "avx512" on kAvx2 gives
// kAvx2. The spelling has to match in full and in case, so "PLAIN", "plain " and "avx" count as
// unknown and leave the processor's level, not the plain one.
INSTANTIATE_TEST_SUITE_P(Table, VectorRequest,
                         ::testing::Values(
                             // Lowering.
                             RequestCase{"PlainOnAvx512", "plain", kAvx512, kPlain},
                             RequestCase{"Avx2OnAvx512", "avx2", kAvx512, kAvx2},
                             RequestCase{"PlainOnAvx2", "plain", kAvx2, kPlain},
                             // The processor's own level.
                             RequestCase{"Avx512OnAvx512", "avx512", kAvx512, kAvx512},
                             RequestCase{"Avx2OnAvx2", "avx2", kAvx2, kAvx2},
                             RequestCase{"PlainOnPlain", "plain", kPlain, kPlain},
                             // Never above the processor's.
                             RequestCase{"Avx512OnAvx2", "avx512", kAvx2, kAvx2},
                             RequestCase{"Avx512OnPlain", "avx512", kPlain, kPlain},
                             RequestCase{"Avx2OnPlain", "avx2", kPlain, kPlain},
                             // Not set, empty or unknown: ignored.
                             RequestCase{"NotSet", nullptr, kAvx512, kAvx512},
                             RequestCase{"Empty", "", kAvx2, kAvx2},
                             RequestCase{"Unknown", "sse9", kAvx512, kAvx512},
                             RequestCase{"OtherCase", "PLAIN", kAvx2, kAvx2},
                             RequestCase{"TrailingSpace", "plain ", kAvx512, kAvx512},
                             RequestCase{"Prefix", "avx", kAvx512, kAvx512}),
                         test_support::ByName());

// Passing kAvx512 as the processor's level keeps the cap out of the way, so each name has to come
// back as exactly its own level.
TEST(VectorLevel, NamesAreTheRequestsThatGiveThem) {
    for (const VectorLevel level : test_support::kAllVectorLevels)
        EXPECT_EQ(LevelFromRequest(std::string(vector_level::LevelName(level)).c_str(), kAvx512),
                  level);
}

// The runs of the tests with VORLEN_VECTOR set prove here that the level
// they asked for is the one in force: a switch that is ignored fails.
TEST(VectorLevel, TheEnvironmentSetsTheLevelInForce) {
    const auto result = test_support::TheRequestedVectorLevelIsInForce();
    EXPECT_TRUE(result);
    // Printed on success too, so the log of a passing run shows what was found.
    std::cout << result.message() << "\n";
}

TEST(VectorLevel, TheHookLowersForItsScopeAndNeverRaises) {
    // Taken from the running process rather than assumed, so the test also holds when
    // VORLEN_VECTOR has already lowered the level.
    const VectorLevel before = LevelInForce();
    {
        ScopedVectorLevel plain(kPlain);
        EXPECT_EQ(LevelInForce(), kPlain);
        {
            ScopedVectorLevel top(kAvx512);
            // The cap is the processor's level, not the enclosing scope's: inside the plain scope
            // a request for kAvx512 still climbs to whatever the processor has.
            EXPECT_EQ(LevelInForce(), ProcessorLevel());
        }
        // Leaving the inner scope brings back the level that held when it was opened, here plain,
        // so scopes have to close in reverse order.
        EXPECT_EQ(LevelInForce(), kPlain);
    }
    EXPECT_EQ(LevelInForce(), before);
}

#ifndef VORLEN_X86_VECTORS
TEST(VectorLevel, OtherProcessorsArePlain) {
    EXPECT_EQ(ProcessorLevel(), kPlain);
}
#endif

// --- The product's row loop at every level ---------------------------------

using arith_test::ProductOfLargestLimbs;

// With B as the base, the factors are B^n - 1 and B^m - 1, so the product is B^(n+m) - B^n - B^m +
// 1. In base ten, 999 * 99 = 98901.
TEST(VectorKernels, ProductsOfLargestLimbsAtEveryLevel) {
    for (const VectorLevel level : test_support::VectorLevelsHere()) {
        ScopedVectorLevel scoped(level);
        // Lengths just below, at and just above multiples of 16 let a loop that works in blocks
        // end both with and without a remainder.
        for (const std::size_t n : {2u, 3u, 15u, 16u, 17u, 33u, 127u, 300u}) {
            for (const std::size_t m : {2u, 5u, 16u, 31u, 127u}) {
                // Keeps the longer factor first for MulSchoolbook; the MulAbs check below passes
                // the same pair with the shorter one first.
                if (m > n)
                    continue;
                // The parentheses matter: braces would make a vector of the two listed values
                // instead of n equal limbs.
                const k::Limbs a(n, k::kBase - 1), b(m, k::kBase - 1);
                ASSERT_EQ(k::MulSchoolbook(a, b), ProductOfLargestLimbs(n, m))
                    << vector_level::LevelName(level) << " " << n << " x " << m;
                ASSERT_EQ(k::MulAbs(b, a), ProductOfLargestLimbs(n, m))
                    << vector_level::LevelName(level) << " " << m << " x " << n;
            }
        }
    }
}

TEST(VectorKernels, RandomProductsMatchThePlainCopy) {
    std::mt19937_64 rng(20261216);
    for (int round = 0; round < 60; ++round) {
        // Lengths run from 2 to 201 and from 2 to 141, so unlike in the test above either factor
        // may be the longer one.
        const int n = 2 + static_cast<int>(rng() % 200), m = 2 + static_cast<int>(rng() % 140);
        const k::Limbs a = arith_test::RandomLimbs(rng, n), b = arith_test::RandomLimbs(rng, m);
        k::Limbs plain;
        {
            // This scope ends before the loop over the levels, so the reference is computed by the
            // plain copy even where the processor has more.
            ScopedVectorLevel scoped(kPlain);
            plain = k::MulSchoolbook(a, b);
            ASSERT_EQ(k::MulAbs(a, b), plain);
        }
        for (const VectorLevel level : test_support::VectorLevelsHere()) {
            // A failed ASSERT returns from the test at once, and the destructor still restores the
            // level for the tests that follow.
            ScopedVectorLevel scoped(level);
            ASSERT_EQ(k::MulSchoolbook(a, b), plain)
                << vector_level::LevelName(level) << " " << n << " x " << m;
            ASSERT_EQ(k::MulAbs(a, b), plain)
                << vector_level::LevelName(level) << " " << n << " x " << m;
        }
    }
}

} // namespace
