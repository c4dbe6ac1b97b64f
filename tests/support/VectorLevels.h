// The vector levels a test program can run on this processor, and the check
// that the level VORLEN_VECTOR asked for is the one in force, which the
// arithmetic and matrix test programs make so that ./test.sh's runs with
// the variable set prove they ran the path they name.
#pragma once

#include "core/arith/VectorLevel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace test_support {

constexpr vector_level::VectorLevel kAllVectorLevels[] = {vector_level::VectorLevel::Plain,
                                                          vector_level::VectorLevel::Avx2,
                                                          vector_level::VectorLevel::Avx512};

// Every level this processor can run, from Plain up.
inline std::vector<vector_level::VectorLevel> VectorLevelsHere() {
    std::vector<vector_level::VectorLevel> levels;
    for (const auto level : kAllVectorLevels)
        if (level <= vector_level::ProcessorLevel())
            levels.push_back(level);
    return levels;
}

// Succeeds when the level in force is the processor's, lowered to the one
// VORLEN_VECTOR names when it names one.
inline ::testing::AssertionResult TheRequestedVectorLevelIsInForce() {
    const char* request = std::getenv("VORLEN_VECTOR");
    auto wanted = vector_level::ProcessorLevel();
    for (const auto level : kAllVectorLevels)
        if (request != nullptr && request == vector_level::LevelName(level) && level < wanted)
            wanted = level;
    const auto inForce = vector_level::LevelInForce();
    if (inForce != wanted)
        return ::testing::AssertionFailure()
               << "VORLEN_VECTOR=" << (request ? request : "(not set)") << " wants "
               << vector_level::LevelName(wanted) << " but " << vector_level::LevelName(inForce)
               << " is in force";
    return ::testing::AssertionSuccess()
           << "vector level in force: " << vector_level::LevelName(inForce)
           << " (processor: " << vector_level::LevelName(vector_level::ProcessorLevel()) << ")";
}

} // namespace test_support
