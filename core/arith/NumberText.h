// Number text: typed, pasted and stored texts read into exact values, and
// the decimal text of the decimal display.
#pragma once

#include "core/arith/Fraction.h"

#include <string>
#include <string_view>

// Reads a number text into a Fraction in lowest terms.
//
// The form is an optional leading '-', digits, and then nothing, or '.' and
// digits, or '/' and digits; any piece may be empty ("-", "5.", "5/", ".5",
// "/" are all readable). A missing integer part reads as 0, a missing or zero
// denominator as 1: "-" and "" give 0, "5/" and "5/0" give 5, ".5" gives 1/2.
//
// Text beyond that form (a paste can put one number beside another) is read
// as far as it keeps to the form and the rest is ignored: "1.53/4" gives
// 153/100, "3/4/5" gives 3/4, "--" gives 0, "12abc" gives 12, and text that
// starts with anything else ("abc", "+5") gives 0. The result is always a
// Fraction in lowest terms with a positive denominator.
Fraction ParseFraction(std::string_view text);

// Whether `text` has the form the editors keep and ParseFraction reads
// whole: an optional leading '-', digits, and at most one '/' or one '.'
// (any part may be empty, so "", "-", "5." and "3/" qualify).
bool IsNumberText(std::string_view text);

// The decimal display of v: five significant digits in fixed notation when
// 0.1 <= |v| < 100000 (trailing zeros dropped, the point kept: "7.", "2.5",
// "0.33333", "12345"), otherwise three significant digits with an exponent
// ("1.23e+05", "5.e-02", "-3.33e-04", "1.e+120"). Infinities read "inf" and
// "-inf". The text never depends on the locale.
std::string DecimalText(double v);
