// A number written as Python or SymPy writes it, read exactly: one of the
// forms of a pasted entry (see ReadEntry).
#pragma once

#include "model/EntryReader.h"

#include <string_view>

// Reads the whole of `text`: + - * / and ** (integer exponents) on integers
// and decimals, parentheses, Rational(p, q), Fraction(p, q), Integer(n),
// S(n), S.Half, S.One, S.Zero and S.NegativeOne, with or without a module
// in front ("sympy.Rational"). As in Python, ** binds tighter than a sign
// before it (-3**2 is -9) and groups from the right; a sign may stand before
// an exponent (2**-2 is 1/4), but not two signs in a row. The value is exact
// (1/3 is one third, as SymPy reads S(1)/3). ZeroDivisor for a division by
// zero or 0 to a negative power; TooWide, before it is computed, for any
// value on the way with more than kMaxRawDigits digits (2**10000);
// NotANumber for anything else, a root (2**(1/2)) and nesting deeper than
// 100 among them. `out` is set only when Read.
EntryReading::Status ReadPythonNumber(std::string_view text, Fraction& out);
