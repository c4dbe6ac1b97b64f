// A value for reading in a message: a numerator or denominator too long to
// take in whole is shown as its first and last digits with the count of
// those left out between them, and a long one is broken into lines that fit
// the box. The message's Copy button still gives the whole value.
#pragma once

#include <cstddef>
#include <string>

// Longer than this many digits, a number is shortened.
inline constexpr std::size_t kLongestNumberShown = 300;
// A shortened number keeps this many digits at each end; a longer number
// is shown in lines of this many digits.
inline constexpr std::size_t kDigitsPerLine = 60;

// `text` is an integer ("-123") or a fraction ("-123/456"), as a message
// shows it. Each of its numerator and denominator of more than 300 digits
// becomes three lines: its first 60 digits, "…(N more digits)…" and its
// last 60 digits. One of 61 to 300 digits is broken into lines of 60
// digits. The sign stays in front. When either part takes more than one
// line, the denominator starts a line of its own with the "/".
std::string MessageNumberText(const std::string& text);
