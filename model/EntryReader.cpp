/*
 * Turns the text of one matrix entry into an exact Fraction. ReadEntry drops LaTeX decoration and
 * outer braces, takes off one leading sign and hands the rest to ReadQuotient, which finds
 * numerator and denominator in a \frac command or around a slash and has ReadDecimalPrefix read
 * the numbers. Text that is no number there goes, undecorated by none of these steps, to
 * ReadPythonNumber. Either way the value must then fit the widest element box. The helpers shorten
 * string_views from the front as they read, so the text behind a view has to outlive it.
 */
#include "model/EntryReader.h"

#include "core/arith/NumberText.h"
#include "model/Elem.h"
#include "model/PythonNumber.h"
#include "model/TextScan.h"

#include <array>
#include <string>

namespace {

using Status = EntryReading::Status;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
using text_scan::IsSpace;
using text_scan::Trim;

// Where the group opened at s[open] == '{' closes, or npos.
std::size_t GroupEnd(std::string_view s, std::size_t open) {
    return text_scan::Closing(s, open, '{', '}');
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

// The text without what LaTeX uses only to space, align or bracket: '$',
// \, \; \: \! "\ ", \quad, \qquad, the style switches, \phantom{..} and its
// kin, and \left / \right with their delimiter.
std::string WithoutDecoration(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '$') {
            ++i;
            continue;
        }
        // A backslash that ends the text is copied as it is, because the test below reads s[i +
        // 1].
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i++];
            continue;
        }
        if (std::string_view(",;:! ").find(s[i + 1]) != std::string_view::npos) {
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        while (end < s.size() && IsLetter(s[end]))
            ++end;
        // A command not listed below, such as \frac, is copied with its backslash so that
        // ReadQuotient can find it.
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (OneOf(name, {"quad", "qquad", "displaystyle", "textstyle", "scriptstyle"})) {
            i = end;
        } else if (OneOf(name, {"phantom", "hphantom", "vphantom"})) {
            while (end < s.size() && IsSpace(s[end]))
                ++end;
            // Without a brace the argument is the one character at `end`, and i moves past it. A
            // group that does not close takes the rest of the text with it.
            const std::size_t close = end < s.size() && s[end] == '{' ? GroupEnd(s, end) : end;
            i = close == std::string_view::npos ? s.size() : close + 1;
        } else if (OneOf(name, {"left", "right"})) {
            // The delimiter: one character, or an escaped one such as \{.
            i = end + (end < s.size() && s[end] == '\\' ? 2 : 1);
        } else {
            out.append(s.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// "{x}" around the whole text comes off, as often as it is there.
std::string_view WithoutBraces(std::string_view s) {
    s = Trim(s);
    // The first brace must close at the last character: "{1}{2}" begins and ends with braces that
    // are no pair, so it stays whole.
    while (s.size() >= 2 && s.front() == '{' && GroupEnd(s, 0) == s.size() - 1)
        s = Trim(s.substr(1, s.size() - 2));
    return s;
}

std::string_view TakeDigits(std::string_view& s) {
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n]))
        ++n;
    const std::string_view digits = s.substr(0, n);
    s.remove_prefix(n);
    return digits;
}

// Written as text, a 1 and n zeros: n = 3 gives "1000", n = 0 gives "1".
Fraction PowerOfTen(std::size_t n) {
    std::string digits(n + 1, '0');
    digits.front() = '1';
    return Fraction(BigInt(digits), BigInt(1));
}

// The whole of `s` as one decimal number.
Status ReadWholeDecimal(std::string_view s, bool allowSign, Fraction& out) {
    s = WithoutBraces(s);
    const Status status = ReadDecimalPrefix(s, allowSign, out);
    // What is left in s decides: "1.5x" reads as 3/2 but leaves "x", so it is refused.
    if (status == Status::Read && !Trim(s).empty())
        return Status::NotANumber;
    return status;
}

// One argument of \frac: a group, or a single character (\frac12).
bool TakeArgument(std::string_view& s, std::string_view& arg) {
    s = Trim(s);
    if (s.empty())
        return false;
    if (s.front() != '{') {
        arg = s.substr(0, 1);
        s.remove_prefix(1);
        return true;
    }
    const std::size_t close = GroupEnd(s, 0);
    if (close == std::string_view::npos)
        return false;
    arg = s.substr(1, close - 1);
    s.remove_prefix(close + 1);
    return true;
}

// Numerator and denominator of the entry, sign not included.
Status ReadQuotient(std::string_view s, Fraction& num, Fraction& den) {
    static constexpr std::array<std::string_view, 4> kFracs = {"\\frac", "\\dfrac", "\\tfrac",
                                                               "\\cfrac"};
    for (std::string_view frac : kFracs) {
        // A letter right after the name means a longer command that only begins like this one; a
        // digit may follow, as in \frac12.
        if (!s.starts_with(frac) || (s.size() > frac.size() && IsLetter(s[frac.size()])))
            continue;
        s.remove_prefix(frac.size());
        std::string_view top, bottom;
        // \frac12 gives "1" and "2"; \frac123 leaves a "3" over and is refused.
        if (!TakeArgument(s, top) || !TakeArgument(s, bottom) || !Trim(s).empty())
            return Status::NotANumber;
        const Status status = ReadWholeDecimal(top, true, num);
        return status == Status::Read ? ReadWholeDecimal(bottom, true, den) : status;
    }
    const Status status = ReadDecimalPrefix(s, false, num);
    if (status != Status::Read)
        return status;
    s = Trim(s);
    den = Fraction(1);
    if (s.empty())
        return Status::Read;
    if (s.front() != '/')
        return Status::NotANumber;
    return ReadWholeDecimal(s.substr(1), false, den);
}

} // namespace

// Unless the result is Read, s may be partly consumed and out may already be set, so neither is to
// be used then.
EntryReading::Status ReadDecimalPrefix(std::string_view& s, bool allowSign, Fraction& out) {
    bool negative = false;
    if (allowSign && !s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const std::string_view whole = TakeDigits(s);
    std::string_view part;
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        part = TakeDigits(s);
    }
    if (whole.empty() && part.empty())
        return Status::NotANumber;
    if (whole.size() + part.size() > kMaxRawDigits)
        return Status::TooWide;
    out = ParseFraction(std::string(whole) + "." + std::string(part));

    // A lone "e" at the end stays in s for the caller to judge; an "e" followed by anything but an
    // exponent is refused. For "2.5E+04", out is 5/2 here, digits is "04", scale is 10000 and the
    // result 25000.
    if (s.size() >= 2 && (s.front() == 'e' || s.front() == 'E')) {
        std::string_view rest = s.substr(1);
        const bool down = rest.front() == '-';
        if (rest.front() == '+' || rest.front() == '-')
            rest.remove_prefix(1);
        const std::string_view digits = TakeDigits(rest);
        if (digits.empty())
            return Status::NotANumber;
        // The length is tested first so that std::stoul, which throws on a number beyond its
        // range, sees four digits at most.
        if (digits.size() > 4 || std::stoul(std::string(digits)) > kMaxRawDigits)
            return Status::TooWide;
        const Fraction scale = PowerOfTen(std::stoul(std::string(digits)));
        out = down ? Divide(out, scale) : Multiply(out, scale);
        s = rest;
    }
    if (negative)
        out = out.Negated();
    return Status::Read;
}

int MaxDrawableDigits() {
    // Measured with the element's own width rule.
    int n = 1;
    // Tries a numerator of n + 1 nines over 1 and stops at the first that is too wide, which
    // leaves n as the last length that fits.
    while (Elem::WidthFor(std::string(static_cast<std::size_t>(n + 1), '9'), "1") <= kMaxElemWidth)
        ++n;
    return n;
}

EntryReading ReadEntry(std::string_view text) {
    const std::string clean = WithoutDecoration(text);
    std::string_view s = WithoutBraces(clean);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // Braces come off again behind the sign, so "-{3/4}" is read as 3/4 and negated at the
        // end.
        s = WithoutBraces(s.substr(1));
    }
    EntryReading reading;
    Fraction num, den;
    reading.status = ReadQuotient(s, num, den);
    // Only NotANumber leads on to the Python forms; TooWide is final.
    if (reading.status == Status::NotANumber) {
        // Not a plain number or a LaTeX fraction: perhaps Python's or
        // SymPy's way of writing one.
        reading.status = ReadPythonNumber(Trim(text), reading.value);
        // The Python reader was given the text with its sign, so `negative` is not applied to its
        // value.
        if (reading.status != Status::Read)
            return reading;
    } else {
        if (reading.status != Status::Read)
            return reading;
        if (den.IsZero()) {
            reading.status = Status::ZeroDivisor;
            return reading;
        }
        reading.value = Divide(num, den);
        if (negative)
            reading.value = reading.value.Negated();
    }
    // Width is judged on the finished value, not on the text: "5000/10000" is measured as 1/2.
    const Elem drawn(reading.value);
    if (drawn.width > kMaxElemWidth)
        reading.status = Status::TooWide;
    return reading;
}
