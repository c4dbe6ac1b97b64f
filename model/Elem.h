// Elem: one matrix element as the document stores, saves and shows it.
//
// The value is kept as text (numerator and denominator, in lowest terms);
// operations read it back into a Fraction. `width` is the half-width of the
// element's box in pixels; where the box stands is the layout's business
// (layout/TapeLayout.h), not the element's.
#pragma once

#include "core/arith/Fraction.h"

#include <cstddef>
#include <string>

class Archive;

// An element wider than this (in half-width pixels) cannot be drawn.
inline constexpr int kMaxElemWidth = 800;
// The most digits a numerator or denominator read from a file may have: far
// more than can be shown or typed, and few enough that reading one back
// into a number takes moments.
inline constexpr std::size_t kMaxElemDigits = 100000;
// The widest an element of that many digits is; widths read from a file
// are kept within 0 .. this.
inline constexpr int kMaxStoredWidth = 4 * static_cast<int>(kMaxElemDigits) + 8;

class Elem {
public:
    // Empty texts; used when an element is read from a file.
    Elem() = default;
    // The texts of v and the width they need.
    explicit Elem(const Fraction& v);
    // The texts of v whose denominator's text is already known (entries of
    // one matrix often share a long denominator).
    Elem(const Fraction& v, std::string denominatorText);

    // The numerator alone when the denominator is "1", otherwise "n/d": the
    // form the number reader reads back.
    std::string ToText() const;

    // Writes or reads the stored fields: numerator text, denominator text,
    // width. Reading refuses (ArchiveError) texts that are not a numerator
    // (optional '-', digits) and a nonzero denominator (digits), and texts
    // of more than kMaxElemDigits digits. A stored width is brought into
    // 0 .. kMaxStoredWidth, where every width the program writes lies, so
    // no later sum of widths can overflow.
    void Serialize(Archive& ar);
    void Store(Archive& ar) const;

    // The value as a double, from the leading digits of the two texts and
    // their lengths: the texts need not be in lowest terms, so no common
    // divisor is sought, however long they are.
    double ToDouble() const;

    // Half-width in pixels for the given texts: 4 pixels per character of
    // the longer text (a leading '-' not counted) plus 8, at least 18.
    static int WidthFor(const std::string& numText, const std::string& denText);

    std::string numText;
    std::string denText;
    int width = 0;
};
