// A value for reading in a message: a numerator or denominator too long to
// take in whole is shown as its first and last digits with the count of
// those left out between them. The message's Copy button still gives the
// whole value.
#pragma once

#include <cstddef>
#include <string>

// Longer than this many digits, a number is shortened.
inline constexpr std::size_t kLongestNumberShown = 300;
// A shortened number keeps this many digits at each end.
inline constexpr std::size_t kShortenedEndDigits = 60;

// `text` is an integer ("-123") or a fraction ("-123/456"); each of its
// numerator and denominator longer than kLongestNumberShown digits becomes
// its first 60 digits, "…(N more digits)…" and its last 60 digits, the
// sign kept in front. Shorter ones are left whole.
std::string ShortenedNumberText(const std::string& text);
