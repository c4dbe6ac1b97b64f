/*
 * Splits a number's text at its "/", lays out each side on its own and joins them again, working
 * on characters alone so that no value is too long to handle.
 */
#include "model/ShortenedNumber.h"

namespace {

// The digits in lines of kDigitsPerLine.
std::string InLines(const std::string& digits) {
    std::string lines;
    for (std::size_t at = 0; at < digits.size(); at += kDigitsPerLine) {
        // The break goes before each line but the first, so 60 digits contain no newline;
        // MessageNumberText takes a newline as the sign of more than one line.
        if (at > 0)
            lines += '\n';
        lines += digits.substr(at, kDigitsPerLine);
    }
    return lines;
}

std::string IntegerText(const std::string& integer) {
    const std::size_t sign = !integer.empty() && integer.front() == '-' ? 1 : 0;
    const std::string digits = integer.substr(sign);
    if (digits.size() <= kLongestNumberShown)
        return integer.substr(0, sign) + InLines(digits);
    // Cannot wrap below zero: over 300 digits are present and 120 are kept. 301 digits leave 181.
    const std::size_t left = digits.size() - 2 * kDigitsPerLine;
    return integer.substr(0, sign) + digits.substr(0, kDigitsPerLine) + "\n\u2026(" +
           std::to_string(left) + " more digits)\u2026\n" +
           digits.substr(digits.size() - kDigitsPerLine);
}

} // namespace

std::string MessageNumberText(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return IntegerText(text);
    const std::string numerator = IntegerText(text.substr(0, slash));
    const std::string denominator = IntegerText(text.substr(slash + 1));
    const bool oneLine =
        numerator.find('\n') == std::string::npos && denominator.find('\n') == std::string::npos;
    return numerator + (oneLine ? "/" : "\n/") + denominator;
}
