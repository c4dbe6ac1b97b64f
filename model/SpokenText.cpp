/*
 * Turns the compact text of row labels, captions and numbers into two readable forms: typeset with
 * proper signs and arrows, or in words for speech. A label is first cut into tokens, then one loop
 * writes them in either mode, so that spacing and the reading of signs are decided in one place.
 * Number tokens go through the same functions that serve a lone number. The announcement of a
 * matrix puts its position, type and size before the spoken labels, or before the caption when
 * there are no labels to say.
 */
#include "model/SpokenText.h"

#include "model/ElemMatrix.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

namespace {

// These signs take several bytes in UTF-8, so they are matched with StartsWith and stepped over by
// their size(), not compared with a single char.
constexpr std::string_view kTrueMinus = "\xE2\x88\x92";       // U+2212
constexpr std::string_view kSwapArrow = "\xE2\x86\x94";       // U+2194 ↔
constexpr std::string_view kTransposed = "\xE1\xB5\x80";      // U+1D40 ᵀ
// Begins with the superscript minus, a different character from kTrueMinus, so an inverse is not
// cut up as a minus sign.
constexpr std::string_view kInverse = "\xE2\x81\xBB\xC2\xB9"; // ⁻¹

// The cast matters here and in IsLetter: bytes of UTF-8 characters may be negative as plain char,
// which the <cctype> functions do not accept.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A text shorter than `what` simply does not match, but `at` must not be past the end of the text,
// or substr throws.
bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// The ordinal of a denominator, singular or plural; empty when it has none
// (0, 1 and everything past 100).
std::string DenominatorWord(int d, bool plural) {
    static constexpr std::array<const char*, 20> kSmall = {
        "",          "",          "half",        "third",      "quarter",
        "fifth",     "sixth",     "seventh",     "eighth",     "ninth",
        "tenth",     "eleventh",  "twelfth",     "thirteenth", "fourteenth",
        "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
    // After a tens word the units are the plain ordinals: "twenty-second".
    static constexpr std::array<const char*, 10> kUnits = {
        "", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"};
    static constexpr std::array<const char*, 10> kTens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static constexpr std::array<const char*, 10> kTensOrdinal = {
        "",         "",         "twentieth",  "thirtieth", "fortieth",
        "fiftieth", "sixtieth", "seventieth", "eightieth", "ninetieth"};
    std::string word;
    // Four cases: 7 is looked up whole ("seventh"), 40 is a round ten ("fortieth"), 42 is joined
    // from two tables ("forty-second"), and 100 stands alone. Other values leave the word empty,
    // which tells SpokenNumber to say "over" instead.
    if (d >= 2 && d < 20)
        word = kSmall[static_cast<std::size_t>(d)];
    else if (d >= 20 && d < 100 && d % 10 == 0)
        word = kTensOrdinal[static_cast<std::size_t>(d / 10)];
    else if (d > 20 && d < 100)
        word = std::string(kTens[static_cast<std::size_t>(d / 10)]) + "-" +
               kUnits[static_cast<std::size_t>(d % 10)];
    else if (d == 100)
        word = "hundredth";
    if (word.empty() || !plural)
        return word;
    // "half" is the one word here whose plural is not formed by adding "s".
    return word == "half" ? "halves" : word + "s";
}

// The sign of a number text and the text after it.
struct Signed {
    bool negative = false;
    std::string_view digits;
};

// Takes off one leading minus, typed or typeset. A leading "+" stays in the digits, which is why
// SpokenDecimal skips it itself.
Signed SplitSign(std::string_view text) {
    if (StartsWith(text, 0, "-"))
        return {true, text.substr(1)};
    if (StartsWith(text, 0, kTrueMinus))
        return {true, text.substr(kTrueMinus.size())};
    return {false, text};
}

// Empty text is refused, so "3/" does not count as a fraction with a denominator.
bool AllDigits(std::string_view t) {
    if (t.empty())
        return false;
    for (char c : t)
        if (!IsDigit(c))
            return false;
    return true;
}

// A decimal without its sign in words: a point at the end is not said, and
// an exponent is read as a power of ten.
std::string SpokenDecimal(std::string_view t) {
    if (t == "inf")
        return "infinity";
    // Without an "e" the position is npos, and substr(0, npos) then takes the whole text as the
    // mantissa.
    const std::size_t e = t.find('e');
    std::string_view mantissa = t.substr(0, e);
    if (!mantissa.empty() && mantissa.back() == '.')
        mantissa.remove_suffix(1);
    std::string out(mantissa);
    if (e == std::string_view::npos)
        return out;
    // "1.5e-07" becomes "1.5 times 10 to the minus 7": the sign is split off before the leading
    // zeros are dropped.
    const Signed power = SplitSign(t.substr(e + 1 + (StartsWith(t, e + 1, "+") ? 1 : 0)));
    std::string_view digits = power.digits;
    // Stops at one digit so that an exponent of "00" is still said as "0".
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return out + " times 10 to the " + (power.negative ? "minus " : "") + std::string(digits);
}

// -- The pieces of a label or caption.

enum class Kind { Number, Word, Plus, Minus, Swap, Transposed, Inverse, Space, Other };

struct Token {
    Kind kind;
    std::string_view text;
};

// The length of the number at the start of t (t starts with a digit):
// digits, then a "/" and digits or a "." and digits, then an exponent.
std::size_t NumberLength(std::string_view t) {
    std::size_t i = 0;
    const auto digits = [&] {
        while (i < t.size() && IsDigit(t[i]))
            ++i;
    };
    digits();
    // The "/" belongs to the number only if a digit follows. A fraction ends here, without a
    // decimal point or exponent.
    if (i + 1 < t.size() && t[i] == '/' && IsDigit(t[i + 1])) {
        ++i;
        digits();
        return i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits();
    }
    // An exponent: "e", an optional sign, digits.
    std::size_t j = i;
    // Looks ahead with j and moves i only once a digit is found, so in "2e" the number is just "2"
    // and the "e" is left to start a word.
    if (j < t.size() && t[j] == 'e') {
        ++j;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        if (j < t.size() && IsDigit(t[j])) {
            i = j;
            digits();
        }
    }
    return i;
}

// The length of the UTF-8 character at the start of t.
std::size_t CharLength(std::string_view t) {
    const auto lead = static_cast<unsigned char>(t.front());
    // The lead byte tells how many bytes the character has. A cut-off character at the end is
    // limited to what is left, and a stray continuation byte counts as one, so Tokenize moves on
    // in either case.
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return n <= t.size() ? n : t.size();
}

// The tokens are views into `text`, not copies, so its characters must outlive them. Every branch
// takes at least one byte, which is what ends the loop.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const auto take = [&](Kind kind, std::size_t n) {
        tokens.push_back({kind, text.substr(i, n)});
        i += n;
    };
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const char c = rest.front();
        if (IsDigit(c)) {
            take(Kind::Number, NumberLength(rest));
        } else if (IsLetter(c)) {
            std::size_t n = 1;
            // A word takes in the digits after it, so "3R2" is cut into "3" and "R2", and "R12"
            // stays whole.
            while (n < rest.size() && (IsLetter(rest[n]) || IsDigit(rest[n])))
                ++n;
            take(Kind::Word, n);
        } else if (c == ' ') {
            std::size_t n = 1;
            while (n < rest.size() && rest[n] == ' ')
                ++n;
            take(Kind::Space, n);
        } else if (StartsWith(rest, 0, "<->")) {
            // Taken as one piece; otherwise the "-" inside the arrow would become a minus.
            take(Kind::Swap, 3);
        } else if (StartsWith(rest, 0, kSwapArrow)) {
            take(Kind::Swap, kSwapArrow.size());
        } else if (c == '+') {
            take(Kind::Plus, 1);
        } else if (c == '-') {
            take(Kind::Minus, 1);
        } else if (StartsWith(rest, 0, kTrueMinus)) {
            take(Kind::Minus, kTrueMinus.size());
        } else if (StartsWith(rest, 0, kTransposed)) {
            take(Kind::Transposed, kTransposed.size());
        } else if (StartsWith(rest, 0, kInverse)) {
            take(Kind::Inverse, kInverse.size());
        } else {
            take(Kind::Other, CharLength(rest));
        }
    }
    return tokens;
}

// What a sign between two things means: an operation after a number, a
// word or a closing bracket, a sign of what follows anywhere else.
bool IsOperand(const Token& t) {
    switch (t.kind) {
    case Kind::Number:
    case Kind::Word:
    case Kind::Transposed:
    case Kind::Inverse:
        return true;
    case Kind::Other:
        return t.text == ")" || t.text == "]";
    default:
        return false;
    }
}

enum class Mode { Shown, Spoken };

// Writes the tokens typeset or in words; the spacing rules are the same.
std::string Render(std::string_view text, Mode mode) {
    const bool spoken = mode == Mode::Spoken;
    std::string out;
    // Adds nothing at the start, after another space or after "(", so callers can ask for a space
    // freely without doubling it.
    const auto space = [&out] {
        if (!out.empty() && out.back() != ' ' && out.back() != '(')
            out += ' ';
    };
    const Token* previous = nullptr; // the last token that was not a space
    bool adjacent = false;           // no space since `previous`
    bool spaceAfter = false;         // the last token wants a space after it
    for (const Token& t : Tokenize(text)) {
        if (t.kind == Kind::Space) {
            space();
            adjacent = false;
            continue;
        }
        if (spaceAfter)
            space();
        spaceAfter = false;
        // Spaces do not matter here: "R2 - R1" and "R2-R1" both hold an operation. In "(-2)" the
        // bracket is no operand, so the minus is a sign.
        const bool binary = previous && IsOperand(*previous);
        // This one does need the tokens to touch, as it puts in a space the text lacks. "R2-3/2R1"
        // is shown with spaces around the minus and before "R1", and is spoken as "R2 minus 3
        // halves R1".
        const bool afterOperand = previous && adjacent && IsOperand(*previous);
        switch (t.kind) {
        case Kind::Number:
            if (afterOperand)
                space();
            out += spoken ? SpokenNumber(t.text) : ShownNumber(t.text);
            break;
        case Kind::Word:
            // A scalar stands apart from the row it multiplies: "3 R2".
            if (afterOperand)
                space();
            out += t.text;
            break;
        case Kind::Plus:
        case Kind::Minus: {
            const bool plus = t.kind == Kind::Plus;
            if (binary) {
                space();
                out += spoken ? (plus ? "plus" : "minus") : (plus ? "+" : std::string(kTrueMinus));
                spaceAfter = true;
            } else if (spoken) {
                space();
                out += plus ? "plus" : "minus";
                spaceAfter = true;
            } else {
                // A typeset sign stays tight against its number, whereas a spoken one is a word
                // and needs spaces around it.
                out += plus ? "+" : std::string(kTrueMinus);
            }
            break;
        }
        case Kind::Swap:
            space();
            out += spoken ? "interchanged with" : std::string(kSwapArrow);
            spaceAfter = true;
            break;
        case Kind::Transposed:
            if (spoken) {
                space();
                out += "transposed";
            } else {
                out += kTransposed;
            }
            break;
        case Kind::Inverse:
            if (spoken) {
                space();
                out += "inverse";
            } else {
                out += kInverse;
            }
            break;
        case Kind::Space:
        case Kind::Other:
            out += t.text;
            break;
        }
        // Points into the token vector, which the range-for keeps alive until the loop ends.
        // Iterating by value would leave this pointer dangling.
        previous = &t;
        adjacent = true;
    }
    // Spaces at the end of the text, or asked for before a spoken word that never came, are
    // dropped.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string ShownNumber(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Replaces each "-", so the sign of an exponent is typeset as well as a leading one.
        if (c == '-')
            out += kTrueMinus;
        else
            out += c;
    }
    return out;
}

// "-3/2" becomes "minus 3 halves", "1/2" becomes "1 half" and "3/101" becomes "3 over 101". Within
// a label the sign is a token of its own, so the sign handled here is that of a number passed in
// directly.
std::string SpokenNumber(std::string_view text) {
    const Signed s = SplitSign(text);
    const std::string sign = s.negative ? "minus " : "";
    const std::size_t slash = s.digits.find('/');
    if (slash == std::string_view::npos)
        return sign + SpokenDecimal(s.digits);
    const std::string_view num = s.digits.substr(0, slash);
    const std::string_view den = s.digits.substr(slash + 1);
    // A "/" without plain digits on both sides is no fraction to name; the text is kept, with only
    // its minus put into words.
    if (!AllDigits(num) || !AllDigits(den))
        return sign + std::string(s.digits);
    if (den == "1")
        return sign + std::string(num);
    // Long denominators are never named, and have no word anyway.
    const std::string word =
        den.size() <= 3 ? DenominatorWord(std::stoi(std::string(den)), num != "1") : "";
    // Reached with an empty word for a denominator of 0 or above 100. The limit of three digits
    // also keeps std::stoi within the range of int.
    if (word.empty())
        return sign + std::string(num) + " over " + std::string(den);
    return sign + std::string(num) + " " + word;
}

std::string ShownLabel(std::string_view text) {
    return Render(text, Mode::Shown);
}

std::string SpokenLabel(std::string_view text) {
    return Render(text, Mode::Spoken);
}

std::string TypeName(int type) {
    switch (type) {
    case Augmented:
        return "Augmented";
    case Split:
        return "Split";
    case Tableau:
        return "Tableau";
    default:
        return "";
    }
}

// `index` counts from 0 and is said from 1. A type without a name is left out: "Matrix 2 of 5, 3
// by 4" instead of "Matrix 2 of 5, Augmented 3 by 4".
std::string MatrixSummary(int index, int count, const ElemMatrix& m) {
    const std::string type = TypeName(m.type);
    return "Matrix " + std::to_string(index + 1) + " of " + std::to_string(count) + ", " +
           (type.empty() ? "" : type + " ") + std::to_string(m.rows) + " by " +
           std::to_string(m.cols);
}

std::string MatrixAnnouncement(int index, int count, const ElemMatrix& m) {
    std::string labels;
    // Labels count only while the flag is 1. Unchanged rows are skipped, and the others are joined
    // in row order with commas.
    if (m.labelsFlag == 1)
        for (const std::string& label : m.labels) {
            if (label == kNoLabel)
                continue;
            labels += (labels.empty() ? "" : ", ") + SpokenLabel(label);
        }
    // The caption is the fallback, also when the flag is set but no row has a label. If it is
    // empty too, the summary is said alone, without a trailing comma.
    const std::string said = labels.empty() ? SpokenLabel(m.caption) : labels;
    const std::string summary = MatrixSummary(index, count, m);
    return said.empty() ? summary : summary + ", " + said;
}
