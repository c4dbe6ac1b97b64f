#include "matrix/EntryReader.h"

#include "arith/NumberText.h"
#include "matrix/Elem.h"
#include "matrix/TextScan.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Status = EntryReading::Status;

// A run of digits longer than this cannot come down to a drawable element
// except by a freak common factor; it is refused before any arithmetic, so
// that pasting a million digits costs nothing.
constexpr std::size_t kMaxRawDigits = 1000;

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
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (OneOf(name, {"quad", "qquad", "displaystyle", "textstyle", "scriptstyle"})) {
            i = end;
        } else if (OneOf(name, {"phantom", "hphantom", "vphantom"})) {
            while (end < s.size() && IsSpace(s[end]))
                ++end;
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

Fraction PowerOfTen(std::size_t n) {
    std::string digits(n + 1, '0');
    digits.front() = '1';
    return Fraction(BigInt(digits), BigInt(1));
}

// A decimal number at the start of `s`, consumed from it: an optional sign
// (when allowed), digits with an optional point, an optional exponent.
Status ReadDecimal(std::string_view& s, bool allowSign, Fraction& out) {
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

    if (s.size() >= 2 && (s.front() == 'e' || s.front() == 'E')) {
        std::string_view rest = s.substr(1);
        const bool down = rest.front() == '-';
        if (rest.front() == '+' || rest.front() == '-')
            rest.remove_prefix(1);
        const std::string_view digits = TakeDigits(rest);
        if (digits.empty())
            return Status::NotANumber;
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

// The whole of `s` as one decimal number.
Status ReadWholeDecimal(std::string_view s, bool allowSign, Fraction& out) {
    s = WithoutBraces(s);
    const Status status = ReadDecimal(s, allowSign, out);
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
        if (!s.starts_with(frac) || (s.size() > frac.size() && IsLetter(s[frac.size()])))
            continue;
        s.remove_prefix(frac.size());
        std::string_view top, bottom;
        if (!TakeArgument(s, top) || !TakeArgument(s, bottom) || !Trim(s).empty())
            return Status::NotANumber;
        const Status status = ReadWholeDecimal(top, true, num);
        return status == Status::Read ? ReadWholeDecimal(bottom, true, den) : status;
    }
    const Status status = ReadDecimal(s, false, num);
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

// -- Python and SymPy expressions

// Both parts of a value met while evaluating an expression stay within
// kMaxRawDigits (9 digits a word), so that no text, however it multiplies
// or raises, makes the reader work on huge numbers.
bool WithinRawDigits(const Fraction& v) {
    constexpr std::size_t kMaxWords = kMaxRawDigits / 9 + 1;
    return v.Num().Words().size() <= kMaxWords && v.Den().Words().size() <= kMaxWords;
}

bool IsNameStart(char c) {
    return IsLetter(c) || c == '_';
}

// An entry written as Python or SymPy writes a number: integers and
// decimals, + - * / and ** (a power of an integer exponent), parentheses,
// Rational(p, q), Fraction(p, q), Integer(n), S(n), and S.Half, S.One,
// S.Zero and S.NegativeOne, each name with or without a module in front
// ("sympy.Rational"). As in Python, ** binds tighter than a sign before it
// (-3**2 is -9) and groups from the right; a sign may stand before the
// exponent (2**-2 is 1/4), but not two signs in a row. The value is exact:
// 1/3 is one third, as SymPy reads S(1)/3.
class Expression {
public:
    explicit Expression(std::string_view s) : m_s(s) {}

    Status Read(Fraction& out) {
        std::optional<Fraction> v = Sum();
        SkipSpaces();
        if (!v || m_at != m_s.size())
            Fail(Status::NotANumber);
        if (m_status == Status::Read)
            out = std::move(*v);
        return m_status;
    }

private:
    std::optional<Fraction> Fail(Status status) {
        if (m_status == Status::Read)
            m_status = status;
        return std::nullopt;
    }

    std::optional<Fraction> Checked(Fraction v) {
        if (!WithinRawDigits(v))
            return Fail(Status::TooWide);
        return v;
    }

    void SkipSpaces() {
        while (m_at < m_s.size() && IsSpace(m_s[m_at]))
            ++m_at;
    }

    // Takes `token` when it comes next (after spaces).
    bool Take(std::string_view token) {
        SkipSpaces();
        if (!m_s.substr(m_at).starts_with(token))
            return false;
        m_at += token.size();
        return true;
    }

    bool NextIs(char c) {
        SkipSpaces();
        return m_at < m_s.size() && m_s[m_at] == c;
    }

    std::optional<Fraction> Sum() {
        std::optional<Fraction> v = Product();
        while (v) {
            if (Take("+")) {
                const std::optional<Fraction> w = Product();
                v = w ? Checked(Add(*v, *w)) : std::nullopt;
            } else if (Take("-")) {
                const std::optional<Fraction> w = Product();
                v = w ? Checked(Subtract(*v, *w)) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    std::optional<Fraction> Product() {
        std::optional<Fraction> v = Signed();
        while (v) {
            SkipSpaces();
            const std::string_view rest = m_s.substr(m_at);
            if (rest.starts_with("**") || !(rest.starts_with('*') || rest.starts_with('/')))
                break;
            const bool divide = rest.front() == '/';
            ++m_at;
            const std::optional<Fraction> w = Signed();
            if (!w)
                return std::nullopt;
            if (divide && w->IsZero())
                return Fail(Status::ZeroDivisor);
            v = Checked(divide ? Divide(*v, *w) : Multiply(*v, *w));
        }
        return v;
    }

    // One sign at most, then a power. Every nesting (a parenthesis, an
    // argument, an exponent) passes through here, and is limited, so that no
    // text can run the reader out of stack.
    std::optional<Fraction> Signed() {
        if (m_depth >= kMaxNesting)
            return Fail(Status::NotANumber);
        ++m_depth;
        std::optional<Fraction> v;
        if (Take("-")) {
            v = Power();
            if (v)
                v = v->Negated();
        } else {
            Take("+");
            v = Power();
        }
        --m_depth;
        return v;
    }

    std::optional<Fraction> Power() {
        std::optional<Fraction> base = Atom();
        if (!base || !Take("**"))
            return base;
        const std::optional<Fraction> exponent = Signed();
        if (!exponent)
            return std::nullopt;
        return Raised(*base, *exponent);
    }

    // base ** exponent for an integer exponent. A power that would have more
    // than kMaxRawDigits digits is refused before it is computed, so a huge
    // exponent costs nothing; 0, 1 and -1 may be raised to any power.
    std::optional<Fraction> Raised(const Fraction& base, const Fraction& exponent) {
        if (!exponent.Den().IsOneMagnitude())
            return Fail(Status::NotANumber); // a root: not a rational number
        const bool negative = exponent.Num().Sign() < 0;
        const bool odd = (exponent.Num().Words()[0] & 1U) != 0;
        if (base.IsZero()) {
            if (negative)
                return Fail(Status::ZeroDivisor);
            return exponent.IsZero() ? Fraction(1) : Fraction();
        }
        if (base.Num().IsOneMagnitude() && base.Den().IsOneMagnitude())
            return base.Num().Sign() < 0 && odd ? Fraction(-1) : Fraction(1);
        // The larger part of the base has at least log10(2) digits' worth.
        const long double larger =
            std::max(std::fabs(base.Num().ToDouble()), base.Den().ToDouble());
        const long double digits = std::log10(larger) * std::fabs(exponent.Num().ToDouble());
        if (digits > static_cast<long double>(kMaxRawDigits))
            return Fail(Status::TooWide);
        auto n = static_cast<std::uint64_t>(std::fabs(exponent.Num().ToDouble()) + 0.5);
        Fraction result(1), square = base;
        for (; n > 0; n >>= 1) {
            if ((n & 1U) != 0)
                result = Multiply(result, square);
            if (n > 1)
                square = Multiply(square, square);
        }
        return negative ? Divide(Fraction(1), result) : result;
    }

    std::optional<Fraction> Atom() {
        SkipSpaces();
        if (Take("(")) {
            std::optional<Fraction> v = Sum();
            if (v && !Take(")"))
                return Fail(Status::NotANumber);
            return v;
        }
        if (m_at < m_s.size() && IsNameStart(m_s[m_at]))
            return Named();
        std::string_view rest = m_s.substr(m_at);
        Fraction v;
        const Status status = ReadDecimal(rest, false, v);
        if (status != Status::Read)
            return Fail(status);
        m_at = m_s.size() - rest.size();
        return Checked(std::move(v));
    }

    // A name: a constant of S, or a function of one or two arguments.
    std::optional<Fraction> Named() {
        const std::size_t start = m_at;
        while (m_at < m_s.size() &&
               (IsNameStart(m_s[m_at]) || IsDigit(m_s[m_at]) || m_s[m_at] == '.'))
            ++m_at;
        std::string_view name = m_s.substr(start, m_at - start);
        static constexpr std::array<std::pair<std::string_view, int>, 4> kConstants = {
            {{"S.Half", 0}, {"S.One", 1}, {"S.Zero", 0}, {"S.NegativeOne", -1}}};
        for (const auto& [constant, value] : kConstants)
            if (name == constant || name.ends_with("." + std::string(constant)))
                return constant == "S.Half" ? Fraction(BigInt(1), BigInt(2)) : Fraction(value);
        // The function's own name, without the module in front.
        if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
            name.remove_prefix(dot + 1);
        const bool quotient = name == "Rational" || name == "Fraction";
        const bool integer = name == "Integer";
        if (!(quotient || integer || name == "S") || !Take("("))
            return Fail(Status::NotANumber);
        std::optional<Fraction> v = Sum();
        if (v && quotient && Take(",")) {
            const std::optional<Fraction> q = Sum();
            if (!q)
                return std::nullopt;
            if (q->IsZero())
                return Fail(Status::ZeroDivisor);
            v = Checked(Divide(*v, *q));
        }
        if (!v)
            return std::nullopt;
        if (!Take(")") || (integer && !v->Den().IsOneMagnitude()))
            return Fail(Status::NotANumber);
        return v;
    }

    static constexpr int kMaxNesting = 100;

    std::string_view m_s;
    std::size_t m_at = 0;
    int m_depth = 0;
    Status m_status = Status::Read;
};

} // namespace

int MaxDrawableDigits() {
    // Measured with the element's own width rule.
    int n = 1;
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
        s = WithoutBraces(s.substr(1));
    }
    EntryReading reading;
    Fraction num, den;
    reading.status = ReadQuotient(s, num, den);
    if (reading.status == Status::NotANumber) {
        // Not a plain number or a LaTeX fraction: perhaps Python's or
        // SymPy's way of writing one.
        reading.status = Expression(Trim(text)).Read(reading.value);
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
    const Elem drawn(reading.value);
    if (drawn.width > kMaxElemWidth)
        reading.status = Status::TooWide;
    return reading;
}
