/*
 * Shortens the long parts of a number, treating numerator and denominator separately.
 */
#include "doc/ShortenedNumber.h"

namespace {

std::string ShortenedInteger(const std::string& integer) {
    // The sign is not counted as a digit: 300 digits with a minus stay whole, while 301 show 60 +
    // 60 and report 181 left out.
    const std::size_t sign = !integer.empty() && integer.front() == '-' ? 1 : 0;
    const std::size_t digits = integer.size() - sign;
    if (digits <= kLongestNumberShown)
        return integer;
    const std::size_t left = digits - 2 * kShortenedEndDigits;
    return integer.substr(0, sign + kShortenedEndDigits) + "\u2026(" + std::to_string(left) +
           " more digits)\u2026" + integer.substr(integer.size() - kShortenedEndDigits);
}

} // namespace

std::string ShortenedNumberText(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return ShortenedInteger(text);
    return ShortenedInteger(text.substr(0, slash)) + "/" + ShortenedInteger(text.substr(slash + 1));
}
