// One entry of a pasted matrix: the number texts that spreadsheets, Python,
// MATLAB and LaTeX write, read exactly.
#pragma once

#include "core/arith/Fraction.h"

#include <cstddef>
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

// A run of digits longer than this cannot come down to a drawable element
// except by a freak common factor; it is refused before any arithmetic, so
// that pasting a million digits costs nothing.
inline constexpr std::size_t kMaxRawDigits = 1000;

// A decimal number at the start of `s`, consumed from it: an optional sign
// (when allowed), digits with an optional point, an optional exponent
// ("2.5E+04"). TooWide beyond kMaxRawDigits digits or a power of ten beyond
// that.
EntryReading::Status ReadDecimalPrefix(std::string_view& s, bool allowSign, Fraction& out);

// The most digits an element's numerator or denominator may have and still
// be drawn: the widest element box the tape draws holds this many.
int MaxDrawableDigits();

// Reads one entry. Accepted, with surrounding spaces and an optional leading
// '+' or '-': an integer ("3", "-0"), a decimal ("0.125", "5.", ".5"), a
// decimal with an exponent ("1e-3", "2.5E+04"), a quotient of two of these
// ("3/4", "1.5/2"), and LaTeX's \frac{a}{b}, \dfrac, \tfrac and \cfrac (also
// \frac12), whose parts may carry their own sign. Braces around the whole
// entry, '$', and LaTeX's spacing and phantom commands are ignored. Text of
// none of these forms is read by ReadPythonNumber ("Rational(1, 3)",
// "S(1)/3", "2**-2"). The value is exact and in lowest terms; one whose
// numerator or denominator has more digits than MaxDrawableDigits is
// TooWide.
EntryReading ReadEntry(std::string_view text);
