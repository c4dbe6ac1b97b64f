// Magnitudes in 64-bit binary words, least significant first, with no high
// zero words (zero is empty): the form the gcd works in. Internal to arith/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bigint_kernels {

using Word = std::uint64_t;
using Words = std::vector<Word>;

inline void TrimWords(Words& x) {
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

// The word count of the shorter factor from which MulWords is Karatsuba's.
constexpr std::size_t kWordKaratsubaThreshold = 32;

// a * b, Karatsuba from `karatsubaFrom` words of the shorter factor (at
// least 4; the tests push it down).
Words MulWords(const Words& a, const Words& b, std::size_t karatsubaFrom = kWordKaratsubaThreshold);
// a * b by the schoolbook method: the reference for the tests.
Words MulWordsSchoolbook(const Words& a, const Words& b);

// x += y * 2^(64 * shift).
void AddWordsShifted(Words& x, const Words& y, std::size_t shift);

// The word count from which Lehmer's window is two words rather than one.
constexpr std::size_t kDoubleWindowWords = 96;

// The gcd of a and b by Lehmer's algorithm (BinaryGcd.cpp), its window two
// words wide from `doubleWindowFrom` words of the longer operand.
Words GcdWords(Words a, Words b, std::size_t doubleWindowFrom = kDoubleWindowWords);
// The same in place: a becomes the gcd, b is used up.
void GcdWordsInPlace(Words& a, Words& b, std::size_t doubleWindowFrom = kDoubleWindowWords);

} // namespace bigint_kernels
