// One entry of a pasted matrix: the number texts that spreadsheets, Python,
// MATLAB and LaTeX write, read exactly.
#pragma once

#include "arith/Fraction.h"

#include <string_view>

struct EntryReading {
    enum class Status {
        Read,        // `value` holds the entry
        NotANumber,  // the text is not one of the forms below
        ZeroDivisor, // a fraction whose denominator is zero
        TooWide,     // a numerator or denominator too long to draw
    };
    Status status = Status::NotANumber;
    Fraction value;
};

// The most digits an element's numerator or denominator may have and still
// be drawn: the widest element box the tape draws holds this many.
int MaxDrawableDigits();

// Reads one entry. Accepted, with surrounding spaces and an optional leading
// '+' or '-': an integer ("3", "-0"), a decimal ("0.125", "5.", ".5"), a
// decimal with an exponent ("1e-3", "2.5E+04"), a quotient of two of these
// ("3/4", "1.5/2"), and LaTeX's \frac{a}{b}, \dfrac, \tfrac and \cfrac (also
// \frac12), whose parts may carry their own sign. Braces around the whole
// entry, '$', and LaTeX's spacing and phantom commands are ignored. Text of
// none of these forms is read as Python or SymPy writes a number: + - * /
// and ** (integer exponents) on integers and decimals, parentheses,
// Rational(p, q), Fraction(p, q), Integer(n), S(n), S.Half, S.One, S.Zero,
// S.NegativeOne; -3**2 is -9, 2**-2 is 1/4, S(1)/3 is 1/3. A value on the
// way with more than 1000 digits (2**10000) is TooWide, refused before it is
// computed. The value is exact and in lowest terms; one whose numerator or
// denominator has more digits than MaxDrawableDigits is TooWide.
EntryReading ReadEntry(std::string_view text);
