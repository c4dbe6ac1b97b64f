#include "core/arith/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits at the start of `text`, consumed from it.
std::string_view TakeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n]))
        ++n;
    std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Drops trailing zeros after a decimal point, keeping the point itself.
void DropTrailingZeros(std::string& mantissa) {
    if (mantissa.find('.') == std::string::npos)
        return;
    while (mantissa.back() == '0')
        mantissa.pop_back();
}

std::string Format(double v, std::chars_format format, int precision) {
    char buf[512];
    auto result = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    return std::string(buf, result.ptr);
}

} // namespace

Fraction ParseFraction(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::string_view whole = TakeDigits(text);
    const char separator =
        !text.empty() && (text.front() == '.' || text.front() == '/') ? text.front() : 0;
    if (separator)
        text.remove_prefix(1);
    std::string_view after = separator ? TakeDigits(text) : std::string_view();
    // Whatever is left in `text` lies outside the number form and is ignored.

    BigInt num, den(1);
    if (separator == '.') {
        // I.F is the integer IF over 10^k, k the number of digits of F;
        // trailing zeros of F change nothing and are left out.
        while (!after.empty() && after.back() == '0')
            after.remove_suffix(1);
        std::string digits(whole);
        digits.append(after);
        std::string power(after.size() + 1, '0');
        power.front() = '1';
        num = BigInt(digits);
        den = BigInt(power);
    } else {
        num = BigInt(whole);
        if (separator == '/' && !after.empty())
            den = BigInt(after); // a zero denominator is read as 1 below
    }
    if (negative)
        num.Negate();
    return Fraction(std::move(num), std::move(den));
}

bool IsNumberText(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    int separators = 0;
    for (char c : text) {
        if (c == '/' || c == '.')
            ++separators;
        else if (c < '0' || c > '9')
            return false;
    }
    return separators <= 1;
}

std::string DecimalText(double v) {
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";

    // The decimal exponent of v itself, read from its shortest exact text so
    // that a value just below a power of ten is not rounded up first.
    int exponent = -1;
    if (v != 0) {
        char buf[64];
        auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        std::string_view text(buf, result.ptr - buf);
        exponent = std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
    }

    if (exponent >= -1 && exponent <= 4) {
        std::string fixed = Format(v, std::chars_format::fixed, 4 - exponent);
        DropTrailingZeros(fixed);
        return fixed;
    }
    std::string sci = Format(v, std::chars_format::scientific, 2);
    const std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    DropTrailingZeros(mantissa);
    return mantissa + sci.substr(e);
}
