#include "model/Elem.h"

#include "model/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Digits only, at least one, after an optional '-' when allowed.
bool IsIntegerText(std::string_view t, bool allowMinus) {
    if (allowMinus && !t.empty() && t.front() == '-')
        t.remove_prefix(1);
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

Elem::Elem(const Fraction& v) : Elem(v, v.DenominatorText()) {}

Elem::Elem(const Fraction& v, std::string denominatorText)
    : numText(v.NumeratorText()), denText(std::move(denominatorText)),
      width(WidthFor(numText, denText)) {}

std::string Elem::ToText() const {
    if (denText == "1")
        return numText;
    return numText + "/" + denText;
}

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

double Elem::ToDouble() const {
    // m * 10^exponent, m from up to 24 leading digits: more than a long
    // double holds, so the quotient is as precise as one of the whole
    // numbers.
    auto lead = [](std::string_view t, long long& exponent) {
        if (!t.empty() && t.front() == '-')
            t.remove_prefix(1);
        const std::size_t first = t.find_first_not_of('0');
        t.remove_prefix(first == std::string_view::npos ? t.size() : first);
        const std::size_t used = std::min<std::size_t>(t.size(), 24);
        long double m = 0;
        for (std::size_t i = 0; i < used; ++i)
            m = m * 10 + (t[i] - '0');
        exponent = static_cast<long long>(t.size() - used);
        return m;
    };
    long long en = 0, ed = 0;
    const long double mn = lead(numText, en), md = lead(denText, ed);
    const double sign = !numText.empty() && numText.front() == '-' ? -1.0 : 1.0;
    if (mn == 0)
        return 0.0;
    if (md == 0)
        return sign * std::numeric_limits<double>::infinity();
    // mn / md lies within 10^-24 .. 10^24; beyond 10^±400 the result is far
    // outside the range of a double.
    const long long e = en - ed;
    if (e > 400)
        return sign * std::numeric_limits<double>::infinity();
    if (e < -400)
        return sign * 0.0;
    return sign * static_cast<double>(mn / md * std::pow(10.0L, static_cast<long double>(e)));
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
    width = std::clamp(ar.ReadInt(), 0, kMaxStoredWidth);
    const bool zeroDen = denText.find_first_not_of('0') == std::string::npos;
    if (!IsIntegerText(numText, true) || !IsIntegerText(denText, false) || zeroDen)
        throw ArchiveError(ArchiveError::Kind::BadFormat, "an element that is not a number");
    const std::size_t numDigits = numText.size() - (numText.front() == '-' ? 1 : 0);
    if (numDigits > kMaxElemDigits || denText.size() > kMaxElemDigits)
        throw ArchiveError(ArchiveError::Kind::BadFormat, "an element of too many digits");
}
