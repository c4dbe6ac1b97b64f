#include "model/PythonNumber.h"

#include "model/TextScan.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Status = EntryReading::Status;
using text_scan::IsSpace;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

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

// The reader of ReadPythonNumber, by recursive descent.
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
        const Status status = ReadDecimalPrefix(rest, false, v);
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

EntryReading::Status ReadPythonNumber(std::string_view text, Fraction& out) {
    return Expression(text).Read(out);
}
