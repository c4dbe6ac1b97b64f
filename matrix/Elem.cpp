/*
 * Keeps a fraction as numerator and denominator text with the width its box needs, and moves all
 * three through an archive. Building from a Fraction computes the width; loading takes the stored
 * one, then checks that both texts form a number.
 */
#include "matrix/Elem.h"

#include "matrix/Archive.h"

#include <algorithm>
#include <string_view>

namespace {

// Digits only, at least one, after an optional '-' when allowed.
bool IsIntegerText(std::string_view t, bool allowMinus) {
    if (allowMinus && !t.empty() && t.front() == '-')
        t.remove_prefix(1);
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The width is computed from the two text members, so the class must declare them before it.
Elem::Elem(const Fraction& v)
    : numText(v.NumeratorText()), denText(v.DenominatorText()), width(WidthFor(numText, denText)) {}

Elem::Elem(const Elem& other)
    : numText(other.numText), denText(other.denText), width(other.width) {}

Elem& Elem::operator=(const Elem& other) {
    if (this != &other) {
        numText = other.numText;
        denText = other.denText;
        width = other.width;
    }
    return *this;
}

std::string Elem::ToText() const {
    if (denText == "1")
        return numText;
    return numText + "/" + denText;
}

// Four units per digit of the longer text plus 8, at least 18, the sign not counted: "-123" over
// "7" gives 20, "5" over "1" gives 18.
int Elem::WidthFor(const std::string& numText, const std::string& denText) {
    std::size_t n = numText.size();
    if (!numText.empty() && numText.front() == '-')
        --n;
    const std::size_t digits = std::max(n, denText.size());
    // Clamp before converting: a text of absurd length still gives a width
    // far beyond anything drawable rather than an overflow.
    return static_cast<int>(
        std::max<std::size_t>(4 * std::min<std::size_t>(digits, 100000000) + 8, 18));
}

void Elem::Store(Archive& ar) const {
    ar.WriteString(numText);
    ar.WriteString(denText);
    ar.WriteInt(width);
}

void Elem::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    numText = ar.ReadString();
    denText = ar.ReadString();
    width = ar.ReadInt();
    // True for an empty text as well as for "0" or "000".
    const bool zeroDen = denText.find_first_not_of('0') == std::string::npos;
    if (!IsIntegerText(numText, true) || !IsIntegerText(denText, false) || zeroDen)
        throw ArchiveError(ArchiveError::Kind::BadFormat, "an element that is not a number");
}
