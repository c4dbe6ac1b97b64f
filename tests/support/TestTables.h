// What the table-driven and property tests of every module share.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test_support {

// Names the instances of a parameterised test after the `name` of their
// case, a space written as '_' (test names allow no spaces).
struct ByName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& p) const {
        std::string name = p.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    }
};

// VORLEN_TEST_MULTIPLIER raises the iteration count of the property tests.
inline int Multiplier() {
    const char* text = std::getenv("VORLEN_TEST_MULTIPLIER");
    if (text == nullptr)
        return 1;
    const int m = std::atoi(text);
    return m > 0 ? m : 1;
}

} // namespace test_support
