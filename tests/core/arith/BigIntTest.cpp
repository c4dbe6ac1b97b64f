// BigInt: construction, text, floating value and the signed and magnitude
// operations, from hand-worked tables and from a seeded comparison against
// plain decimal arithmetic on digit strings.
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using arith_test::IsNormal;
using Limbs = std::vector<std::uint32_t>;

// Passed as the last argument of each INSTANTIATE_TEST_SUITE_P here, so a test carries its row's
// name instead of an index. It works for a parameter type with a `name` field; GoogleTest wants
// names unique within an instantiation and made of letters, digits and underscores.
template <class C> std::string CaseName(const ::testing::TestParamInfo<C>& info) {
    return info.param.name;
}

// --- Reading text -------------------------------------------------------

struct TextCase {
    std::string name;
    std::string text;
    Limbs limbs; // most significant first
    // The canonical text: no leading zeros, and no minus on zero. The test also reads the expected
    // sign and zeroness from it, so a row needs no separate fields for them.
    std::string expected;
    // GoogleTest prints the parameter through this when a row fails; the quotes keep an empty text
    // visible.
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) {
        return os << '"' << c.text << '"';
    }
};

class BigIntFromText : public ::testing::TestWithParam<TextCase> {};

TEST_P(BigIntFromText, GivesLimbsAndText) {
    const TextCase& c = GetParam();
    const BigInt x(c.text);
    EXPECT_TRUE(IsNormal(x));
    // Limbs are groups of four decimal digits counted from the right, so "123456789" becomes 1,
    // 2345, 6789.
    EXPECT_EQ(x.Limbs(), c.limbs);
    EXPECT_EQ(x.ToText(), c.expected);
    EXPECT_EQ(x.IsZero(), c.expected == "0");
    // Zero is left out because its text has no minus to derive a sign from: "-0" must read "0",
    // whatever sign is stored.
    if (!x.IsZero()) {
        EXPECT_EQ(x.Sign(), c.expected[0] == '-' ? -1 : 1);
    }
}

// Rows cover zeros that must vanish and zeros that must stay. "-00012" keeps one limb, 12, while
// "1200030045" splits into 12, 0003, 0045, and the last two limbs must be padded back to four
// digits when written out.
INSTANTIATE_TEST_SUITE_P(
    Valid, BigIntFromText,
    ::testing::Values(TextCase{"Zero", "0", {0}, "0"}, TextCase{"TripleZero", "000", {0}, "0"},
                      TextCase{"MinusZero", "-0", {0}, "0"},
                      TextCase{"MinusZeros", "-0000", {0}, "0"},
                      TextCase{"LeadingZeros", "0005", {5}, "5"},
                      TextCase{"NegativeLeadingZeros", "-00012", {12}, "-12"},
                      TextCase{"ThreeLimbs", "123456789", {1, 2345, 6789}, "123456789"},
                      TextCase{"InnerZeroLimbs", "1200030045", {12, 3, 45}, "1200030045"},
                      TextCase{"OneFullLimb", "9999", {9999}, "9999"},
                      TextCase{"FirstTwoLimbs", "10000", {1, 0}, "10000"},
                      TextCase{"NegativeTwoLimbs", "-10000", {1, 0}, "-10000"},
                      TextCase{"EightDigits", "-99999999", {9999, 9999}, "-99999999"},
                      TextCase{"TrailingZeroLimbs", "100000000", {1, 0, 0}, "100000000"},
                      TextCase{"ZerosBeforeFullGroups", "00001234", {1234}, "1234"}),
    CaseName<TextCase>);

// Text beyond an optional '-' and digits reads up to the first other character.
INSTANTIATE_TEST_SUITE_P(Invalid, BigIntFromText,
                         ::testing::Values(TextCase{"Empty", "", {0}, "0"},
                                           TextCase{"LoneMinus", "-", {0}, "0"},
                                           TextCase{"StopsAtLetter", "12x4", {12}, "12"},
                                           TextCase{"StopsAtSlash", "-34/5", {34}, "-34"}),
                         CaseName<TextCase>);

// The number has 42 digits: a leading group of two and ten groups of four, hence 11 limbs. Nearly
// all inner limbs are zero, so a limb written without its padding would shorten the text.
TEST(BigIntText, LongNumbersSurviveTheRoundTrip) {
    const std::string digits = "1" + std::string(40, '0') + "7";
    EXPECT_EQ(BigInt(digits).ToText(), digits);
    EXPECT_EQ(BigInt("-" + digits).ToText(), "-" + digits);
    EXPECT_EQ(BigInt(digits).Count(), 11);
}

// --- Construction from an integer ----------------------------------------

struct IntCase {
    std::string name;
    std::int64_t value;
    Limbs limbs;
    // Zero is expected with sign 1; unlike the text cases, this table pins the sign of zero too.
    int sign;
    std::string text;
    friend std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << c.value; }
};

class BigIntFromInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(BigIntFromInteger, GivesLimbsSignAndText) {
    const IntCase& c = GetParam();
    const BigInt x(c.value);
    EXPECT_TRUE(IsNormal(x));
    EXPECT_EQ(x.Limbs(), c.limbs);
    EXPECT_EQ(x.Sign(), c.sign);
    EXPECT_EQ(x.ToText(), c.text);
}

// The int64 limits are the edge rows. The magnitude of the minimum, 9223372036854775808, is one
// more than int64 can hold, so a constructor that negated the value as a signed integer would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntFromInteger,
    ::testing::Values(IntCase{"Zero", 0, {0}, 1, "0"}, IntCase{"One", 1, {1}, 1, "1"},
                      IntCase{"MinusOne", -1, {1}, -1, "-1"},
                      IntCase{"LargestOneLimb", 9999, {9999}, 1, "9999"},
                      IntCase{"LimbSquare", 99980001, {9998, 1}, 1, "99980001"},
                      IntCase{"MinusTenThousand", -10000, {1, 0}, -1, "-10000"},
                      IntCase{"LargestTwoLimbs", 99999999, {9999, 9999}, 1, "99999999"},
                      IntCase{"Int64Max",
                              std::numeric_limits<std::int64_t>::max(),
                              {922, 3372, 368, 5477, 5807},
                              1,
                              "9223372036854775807"},
                      IntCase{"Int64Min",
                              std::numeric_limits<std::int64_t>::min(),
                              {922, 3372, 368, 5477, 5808},
                              -1,
                              "-9223372036854775808"}),
    CaseName<IntCase>);

// Equality has to look at sign, limb count and limbs, yet treat "-0" as zero. "10000" has limbs 1,
// 0: it shares its last limb with zero and its first with 1, so comparing just one end would give
// a wrong match.
TEST(BigIntBasics, DefaultIsZeroAndZerosOfEitherSignAreEqual) {
    const BigInt zero;
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.ToText(), "0");
    EXPECT_EQ(zero, BigInt("-0"));
    EXPECT_EQ(zero, BigInt(0));
    EXPECT_FALSE(BigInt(5) == BigInt(-5));
    EXPECT_FALSE(BigInt() == BigInt(5));
    EXPECT_FALSE(BigInt("10000") == BigInt("-0"));
    EXPECT_FALSE(BigInt("10000") == BigInt("1"));
    EXPECT_FALSE(BigInt(1).IsZero());
    EXPECT_FALSE(BigInt("10000").IsZero());
}

// Dropping the leading limb of 1, 2345, 6789 leaves 2345, 6789 and keeps the minus sign. A number
// with a single limb becomes zero rather than a number without limbs.
TEST(BigIntBasics, NegateAndDropLeadingLimb) {
    BigInt x("123456789");
    x.Negate();
    EXPECT_EQ(x.ToText(), "-123456789");
    x.DropLeadingLimb();
    EXPECT_EQ(x.Limbs(), (Limbs{2345, 6789}));
    EXPECT_EQ(x.ToText(), "-23456789");
    BigInt one(7);
    one.DropLeadingLimb();
    EXPECT_TRUE(one.IsZero());
}

// "10001" has limbs 1, 1, so looking at the first or last limb without the count would mistake it
// for one.
TEST(BigIntBasics, IsOneMagnitude) {
    EXPECT_TRUE(BigInt(1).IsOneMagnitude());
    EXPECT_TRUE(BigInt(-1).IsOneMagnitude());
    EXPECT_FALSE(BigInt(0).IsOneMagnitude());
    EXPECT_FALSE(BigInt("10001").IsOneMagnitude());
}

// The result is raw storage, not a normal number: three zero limbs and a negative sign break the
// rule against leading zero limbs. Code that starts from it must fill or trim the limbs before
// treating it as an ordinary value.
TEST(BigIntBasics, WithZeroLimbs) {
    const BigInt x = BigInt::WithZeroLimbs(-1, 3);
    EXPECT_EQ(x.Count(), 3);
    EXPECT_EQ(x.Sign(), -1);
    EXPECT_EQ(x.Limbs(), (Limbs{0, 0, 0}));
}

TEST(BigIntToDouble, Values) {
    EXPECT_EQ(BigInt(-370370367).ToDouble(), -370370367.0L);
    EXPECT_EQ(BigInt(0).ToDouble(), 0.0L);
    EXPECT_EQ(BigInt("-0").ToDouble(), 0.0L);
    EXPECT_EQ(BigInt("100000000").ToDouble(), 1e8L);
    EXPECT_EQ(BigInt("18446744073709551616").ToDouble(), 18446744073709551616.0L);
    // This odd number lies between 2^63 and 2^64 and so needs all 64 bits of the mantissa; where
    // long double is narrower, the check is left out.
    if constexpr (LDBL_MANT_DIG >= 64) {
        // Exact in extended precision, not in double.
        EXPECT_EQ(BigInt("12345678901234567891").ToDouble(), 12345678901234567891.0L);
    }
    // 10^300 fits in a plain double as well, so this holds on platforms where long double is no
    // wider. The ratio is compared with a tolerance because building the value from limbs may
    // round.
    const long double big = BigInt("1" + std::string(300, '0')).ToDouble();
    EXPECT_NEAR(static_cast<double>(big / 1e300L), 1.0, 1e-15);
    // 10^5000 is beyond the range of even 80-bit and 128-bit long double, so the conversion must
    // end in infinity, and the negative number must keep its sign on the way.
    EXPECT_TRUE(std::isinf(BigInt("1" + std::string(5000, '0')).ToDouble()));
    EXPECT_LT(BigInt("-1" + std::string(5000, '0')).ToDouble(), 0.0L);
}

// --- Operations -----------------------------------------------------------

enum class Op { Add, Multiply, AddMagnitudes, SubtractMagnitudes, Divide, Remainder, Gcd };

// One row of the operation tables. Operands are given as text and may be non-canonical, such as
// "-0"; `expected` is the canonical text of the result.
struct OpCase {
    std::string name;
    Op op;
    std::string a;
    std::string b;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& os, const OpCase& c) {
        return os << c.a << ", " << c.b << " -> " << c.expected;
    }
};

// Lets one parameterized test drive every operation. A new enumerator needs its own case here,
// otherwise it falls through to the zero returned after the switch.
BigInt Apply(Op op, const BigInt& a, const BigInt& b) {
    switch (op) {
    case Op::Add:
        return Add(a, b);
    case Op::Multiply:
        return Multiply(a, b);
    case Op::AddMagnitudes:
        return AddMagnitudes(a, b);
    case Op::SubtractMagnitudes:
        return SubtractMagnitudes(a, b);
    case Op::Divide:
        return DivideMagnitudes(a, b);
    case Op::Remainder:
        return RemainderOfMagnitudes(a, b);
    case Op::Gcd:
        return Gcd(a, b);
    }
    return BigInt();
}

class BigIntOperation : public ::testing::TestWithParam<OpCase> {};

TEST_P(BigIntOperation, GivesNormalResult) {
    const OpCase& c = GetParam();
    const BigInt a(c.a);
    const BigInt b(c.b);
    const BigInt result = Apply(c.op, a, b);
    EXPECT_TRUE(IsNormal(result));
    EXPECT_EQ(result.ToText(), c.expected);
    // The remaining operations work on magnitudes, so their result is positive whatever the
    // operands' signs: -12 divided by 4 is expected as 3.
    if (c.op != Op::Add && c.op != Op::Multiply) {
        EXPECT_EQ(result.Sign(), 1);
    }
    // Products are excepted: the sign stored in a zero product is left open here, and its text
    // must still read "0".
    if (result.IsZero() && c.op != Op::Multiply) {
        EXPECT_EQ(result.Sign(), 1) << "a zero sum or magnitude has sign +1";
    }
    // The operand is compared with a fresh reading of the row's text, not with the text itself,
    // because an operand such as "-0" reads back as "0".
    EXPECT_EQ(a.ToText(), BigInt(c.a).ToText()) << "operand changed";
    EXPECT_EQ(b.ToText(), BigInt(c.b).ToText()) << "operand changed";
}

// Two consecutive Fibonacci numbers of 32 digits, or eight limbs. Their quotient is 1 and their
// remainder is the Fibonacci number before them, so Euclid's algorithm shrinks them as slowly as
// it can; this makes them a demanding pair for Gcd.
const std::string kFib150 = "16130531424904581415797907386349";
const std::string kFib151 = "26099748102093884802012313146549";

// Mixed signs turn the sum into a subtraction that takes the sign of the larger magnitude. In
// 12345678 + -12345679 both have two limbs and the same first limb, 1234, so 5678 against 5679
// decides, giving -1. A carry must also be able to add a limb: 9999, 9999 plus 1 is 1, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Add, BigIntOperation,
    ::testing::Values(OpCase{"OppositesCancel", Op::Add, "5", "-5", "0"},
                      OpCase{"NearOpposites", Op::Add, "-123456789", "123456790", "1"},
                      OpCase{"CarryIntoNewLimb", Op::Add, "99999999", "1", "100000000"},
                      OpCase{"ZeroLeft", Op::Add, "0", "-7", "-7"},
                      OpCase{"ZeroRight", Op::Add, "-7", "-0", "-7"},
                      OpCase{"NegativeCarry", Op::Add, "-9999", "-1", "-10000"},
                      OpCase{"BorrowAcrossLimbs", Op::Add, "10000", "-1", "9999"},
                      OpCase{"NegativeLarger", Op::Add, "-100000000", "1", "-99999999"},
                      OpCase{"SmallerFirstNegativeResult", Op::Add, "1", "-100000000000",
                             "-99999999999"},
                      OpCase{"EqualCountsSignOfLarger", Op::Add, "12345678", "-12345679", "-1"},
                      OpCase{"LongCancel", Op::Add, kFib150, "-" + kFib150, "0"},
                      OpCase{"Long", Op::Add, "123456789012345678901234567890",
                             "987654321098765432109876543210", "1111111110111111111011111111100"}),
    CaseName<OpCase>);

// 9999 * 9999 = 99980001 is the largest product of two limbs and fills the limbs 9998 and 1. The
// all-nines rows repeat this over several limbs, (10^16 - 1)^2 = 10^32 - 2*10^16 + 1, so the
// carries are as large as they get. Zero and plus or minus one appear on either side.
INSTANTIATE_TEST_SUITE_P(
    Multiply, BigIntOperation,
    ::testing::Values(OpCase{"LimbSquare", Op::Multiply, "9999", "9999", "99980001"},
                      OpCase{"ThreeLimbs", Op::Multiply, "10000", "10000", "100000000"},
                      OpCase{"NegativeByPositive", Op::Multiply, "-3", "123456789", "-370370367"},
                      OpCase{"ZeroFactor", Op::Multiply, "0", "123456789012", "0"},
                      OpCase{"NegativeByZero", Op::Multiply, "-123456789012", "0", "0"},
                      OpCase{"NegativeByNegative", Op::Multiply, "-12345678", "-87654321",
                             "1082152022374638"},
                      OpCase{"FullLimbs", Op::Multiply, "99999999", "99999999", "9999999800000001"},
                      OpCase{"AllNines", Op::Multiply, "9999999999999999", "9999999999999999",
                             "99999999999999980000000000000001"},
                      OpCase{"PowersOfTen", Op::Multiply, "1" + std::string(20, '0'),
                             "-1" + std::string(20, '0'), "-1" + std::string(40, '0')},
                      OpCase{"MinusOneByLong", Op::Multiply, "-1", kFib150, "-" + kFib150},
                      OpCase{"LongByMinusOne", Op::Multiply, "-" + kFib150, "-1", kFib150},
                      OpCase{"OneByMinusZero", Op::Multiply, "1", "-0", "0"},
                      OpCase{"MinusOneByMinusOne", Op::Multiply, "-1", "-1", "1"}),
    CaseName<OpCase>);

// SubtractMagnitudes gives the absolute difference, so the order of the operands does not matter:
// 1 and 10000 give 9999. In 100000000 - 1 the borrow runs through two zero limbs and uses up the
// leading one, which must then be trimmed.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, BigIntOperation,
    ::testing::Values(
        OpCase{"AddNegatives", Op::AddMagnitudes, "-5", "-7", "12"},
        OpCase{"AddCarry", Op::AddMagnitudes, "9999", "-1", "10000"},
        OpCase{"SubtractBorrow", Op::SubtractMagnitudes, "10000", "1", "9999"},
        OpCase{"SubtractToOneLimb", Op::SubtractMagnitudes, "-100000000", "1", "99999999"},
        OpCase{"SubtractEqual", Op::SubtractMagnitudes, "-123456789", "123456789", "0"},
        OpCase{"SubtractNearlyEqual", Op::SubtractMagnitudes, "123456789", "-123456788", "1"},
        OpCase{"SubtractSmallerFromLarger", Op::SubtractMagnitudes, "1", "10000", "9999"}),
    CaseName<OpCase>);

// Quotients are those of the magnitudes, rounded down: 7 by -2 gives 3. 50003 has the limbs 5 and
// 3, so dividing 5 by it checks that a dividend with fewer limbs yields 0 although the leading
// limbs are equal.
INSTANTIATE_TEST_SUITE_P(
    Divide, BigIntOperation,
    ::testing::Values(OpCase{"ByFiftyThousand", Op::Divide, "100000000", "50000", "2000"},
                      OpCase{"NegativeDividend", Op::Divide, "-12", "4", "3"},
                      OpCase{"NegativeDivisorTruncates", Op::Divide, "7", "-2", "3"},
                      OpCase{"ZeroDividend", Op::Divide, "0", "5", "0"},
                      OpCase{"SmallerDividend", Op::Divide, "5", "50003", "0"},
                      OpCase{"Equal", Op::Divide, "50003", "50003", "1"},
                      OpCase{"PowersOfTen", Op::Divide, "1" + std::string(40, '0'),
                             "1" + std::string(20, '0'), "1" + std::string(20, '0')},
                      OpCase{"AllNinesSquare", Op::Divide, "99999999999999980000000000000001",
                             "9999999999999999", "9999999999999999"},
                      OpCase{"ExactByNine", Op::Divide, "123456789012345678", "9",
                             "13717421001371742"},
                      OpCase{"Truncated", Op::Divide, "1" + std::string(30, '0'), "7",
                             "142857142857142857142857142857"},
                      OpCase{"ConsecutiveFibonacci", Op::Divide, kFib151, kFib150, "1"}),
    CaseName<OpCase>);

// The remainder belongs to the magnitudes as well, so -13 by 5 leaves 3, not the 2 of modular
// arithmetic. 10^30 leaves 1 by 7 because 10^6 does and 30 is a multiple of 6; 10^8 leaves 1 by
// 9999 because 10^4 does.
INSTANTIATE_TEST_SUITE_P(
    Remainder, BigIntOperation,
    ::testing::Values(OpCase{"SmallerDividend", Op::Remainder, "5", "50003", "5"},
                      OpCase{"Equal", Op::Remainder, "50003", "50003", "0"},
                      OpCase{"NegativeDividend", Op::Remainder, "-13", "5", "3"},
                      OpCase{"PowerOfTenBySeven", Op::Remainder, "1" + std::string(30, '0'), "7",
                             "1"},
                      OpCase{"ByLimbMinusOne", Op::Remainder, "100000000", "9999", "1"},
                      OpCase{"ExactByNine", Op::Remainder, "123456789012345678", "9", "0"},
                      OpCase{"ConsecutiveFibonacci", Op::Remainder, kFib151, kFib150,
                             "9969216677189303386214405760200"}),
    CaseName<OpCase>);

// With a zero operand the result is the magnitude of the other one. The row of powers pairs 2^64
// with 2^40 * 3^5, whose common part is 2^40 = 1099511627776.
INSTANTIATE_TEST_SUITE_P(
    Gcd, BigIntOperation,
    ::testing::Values(OpCase{"ZeroAndSeven", Op::Gcd, "0", "7", "7"},
                      OpCase{"SevenAndZero", Op::Gcd, "-7", "0", "7"},
                      OpCase{"LongAndFour", Op::Gcd, "123456789012", "4", "4"},
                      OpCase{"WithOne", Op::Gcd, "98765432109876543210", "1", "1"},
                      OpCase{"Signs", Op::Gcd, "-12", "-18", "6"},
                      OpCase{"PowersOfTwoAndThree", Op::Gcd, "18446744073709551616",
                             "267181325549568", "1099511627776"},
                      OpCase{"LongPair", Op::Gcd, "12345678901234567890", "9876543210", "90"},
                      OpCase{"ConsecutiveFibonacci", Op::Gcd, kFib151, kFib150, "1"}),
    CaseName<OpCase>);

// The results must be exactly -1, 0 or 1, as the property test below also compares with -1. 10000
// beats 9999 by its limb count although its leading limb is smaller; with equal counts the first
// differing limb from the top decides, 1234 against 1235.
TEST(BigIntCompare, Magnitudes) {
    EXPECT_EQ(CompareMagnitudes(BigInt(-5), BigInt(3)), 1);
    EXPECT_EQ(CompareMagnitudes(BigInt(3), BigInt(-5)), -1);
    EXPECT_EQ(CompareMagnitudes(BigInt("10000"), BigInt("9999")), 1);
    EXPECT_EQ(CompareMagnitudes(BigInt("12340000"), BigInt("12350000")), -1);
    EXPECT_EQ(CompareMagnitudes(BigInt("-123456789"), BigInt("123456789")), 0);
    EXPECT_EQ(CompareMagnitudes(BigInt("-0"), BigInt(0)), 0);
}

// Both parameters refer to one object here, so an operation that altered an operand while still
// reading the other would show up. The last line confirms that `a` came through unchanged.
TEST(BigIntOperands, SameObjectOnBothSides) {
    const BigInt a("-123456789012345678901");
    EXPECT_EQ(Add(a, a).ToText(), "-246913578024691357802");
    EXPECT_EQ(Multiply(a, a).ToText(), "15241578753238836750437433565526596567801");
    EXPECT_TRUE(SubtractMagnitudes(a, a).IsZero());
    EXPECT_EQ(DivideMagnitudes(a, a).ToText(), "1");
    EXPECT_TRUE(RemainderOfMagnitudes(a, a).IsZero());
    EXPECT_EQ(Gcd(a, a).ToText(), "123456789012345678901");
    EXPECT_EQ(a.ToText(), "-123456789012345678901");
}

// --- Seeded comparison against digit-string arithmetic --------------------

// |x| + |y| and |x| - |y| (|x| >= |y|) on plain decimal strings.
std::string AddDigits(const std::string& x, const std::string& y) {
    std::string out;
    int carry = 0;
    // Runs from the last digit towards the first, the shorter text counting as zeros. Testing the
    // carry as well lets the sum grow by a digit: 99 + 1 has a carry left after two digits and
    // becomes 100.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()) || carry; ++i) {
        int s = carry;
        s += i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        s += i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        out.insert(out.begin(), static_cast<char>('0' + s % 10));
        carry = s / 10;
    }
    return out;
}

// Needs x >= y, since a borrow left after the first digit is dropped. For 100 - 1 the digits
// become 9, 9 and 0, and stripping the leading zero from "099" gives "99"; a result of zeros alone
// becomes "0".
std::string SubtractDigits(const std::string& x, const std::string& y) {
    std::string out = x;
    int borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        int d = x[x.size() - 1 - i] - '0' - borrow - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        // d lies between -10 and 9, so adding 10 before the modulo gives a proper digit, for
        // instance -1 becomes 9.
        out[x.size() - 1 - i] = static_cast<char>('0' + (d + 10) % 10);
    }
    const auto first = out.find_first_not_of('0');
    return first == std::string::npos ? "0" : out.substr(first);
}

// Holds for unsigned texts without leading zeros: the longer one is then the larger, and at equal
// length alphabetical order is numeric order.
bool DigitsLess(const std::string& x, const std::string& y) {
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The signed sum of two canonical texts.
std::string ReferenceSum(const std::string& x, const std::string& y) {
    const bool xNeg = x[0] == '-';
    const bool yNeg = y[0] == '-';
    const std::string xm = xNeg ? x.substr(1) : x;
    const std::string ym = yNeg ? y.substr(1) : y;
    std::string m;
    bool neg;
    // Equal signs add the magnitudes. Otherwise the smaller is taken from the larger, whose sign
    // wins: for -5 and 12 the second branch gives 12 - 5 = 7 with the sign of 12.
    if (xNeg == yNeg) {
        m = AddDigits(xm, ym);
        neg = xNeg;
    } else if (DigitsLess(xm, ym)) {
        m = SubtractDigits(ym, xm);
        neg = yNeg;
    } else {
        m = SubtractDigits(xm, ym);
        neg = xNeg;
    }
    // Opposites such as -5 and 5 reach the last branch with `neg` set, so the minus has to be held
    // back when the magnitude is "0".
    return (neg && m != "0" ? "-" : "") + m;
}

TEST(BigIntProperty, TextRoundTripAndSignedAdd) {
    std::mt19937_64 rng(arith_test::kSeed);
    const int rounds = 2000 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const std::string raw = arith_test::RandomDigits(rng, 1 + static_cast<int>(rng() % 60));
        const bool negative = rng() % 2 == 0;
        // The expected text is worked out on the string alone, without BigInt: a negative "0070"
        // must read "-70" and a negative "000" must read "0". The constructor below still receives
        // the raw digits with their zeros.
        const auto first = raw.find_first_not_of('0');
        const std::string magnitude = first == std::string::npos ? "0" : raw.substr(first);
        const std::string canonical = (negative && magnitude != "0" ? "-" : "") + magnitude;
        const BigInt x((negative ? "-" : "") + raw);
        const BigInt y = arith_test::RandomBigInt(rng, 60);
        SCOPED_TRACE("x = " + canonical + ", y = " + y.ToText());
        ASSERT_TRUE(IsNormal(x));
        ASSERT_EQ(x.ToText(), canonical);
        ASSERT_EQ(BigInt(x.ToText()), x);
        const BigInt sum = Add(x, y);
        ASSERT_TRUE(IsNormal(sum));
        // The reference starts from y's own text, so it relies on ToText being right; the round
        // trip just checked for x covers that.
        ASSERT_EQ(sum.ToText(), ReferenceSum(canonical, y.ToText()));
        ASSERT_EQ(Add(y, x), sum);
    }
}

TEST(BigIntProperty, MultiplyDivideAndGcdAgree) {
    // A different seed from the test above, so the two do not walk through the same random
    // sequence.
    std::mt19937_64 rng(arith_test::kSeed + 1);
    const int rounds = 500 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const BigInt a = arith_test::RandomBigInt(rng, 80);
        const BigInt b = arith_test::RandomBigInt(rng, 80);
        const BigInt c = arith_test::RandomBigInt(rng, 40);
        SCOPED_TRACE("a = " + a.ToText() + ", b = " + b.ToText() + ", c = " + c.ToText());

        // Signed product: schoolbook magnitude, sign by the rule of signs.
        const BigInt ab = Multiply(a, b);
        ASSERT_TRUE(IsNormal(ab));
        ASSERT_EQ(
            arith_test::KernelLimbs(ab),
            bigint_kernels::MulSchoolbook(arith_test::KernelLimbs(a), arith_test::KernelLimbs(b)));
        // A zero product is skipped because the sign rule would ask for -1 when a zero meets a
        // negative factor.
        if (!ab.IsZero()) {
            ASSERT_EQ(ab.Sign(), a.Sign() * b.Sign());
        }
        // Distributivity ties Multiply and the signed Add together.
        ASSERT_EQ(Multiply(c, Add(a, b)), Add(Multiply(c, a), Multiply(c, b)));

        // Skips the rest of the round, gcd checks included. A nonzero b is what makes the
        // divisions defined, the remainder smaller than |b| and the gcd nonzero even when a is
        // zero.
        if (b.IsZero())
            continue;
        // |a| = q |b| + r with 0 <= r < |b|.
        const BigInt q = DivideMagnitudes(a, b);
        const BigInt r = RemainderOfMagnitudes(a, b);
        ASSERT_TRUE(IsNormal(q));
        ASSERT_TRUE(IsNormal(r));
        ASSERT_EQ(CompareMagnitudes(r, b), -1);
        // Adding zero with AddMagnitudes is how |a| is obtained here. The product q * b may be
        // negative, but AddMagnitudes ignores that sign too, so both sides are nonnegative.
        ASSERT_EQ(AddMagnitudes(Multiply(q, b), r), AddMagnitudes(a, BigInt()));
        // The combined division must agree with the two separate functions, which ties its outputs
        // to the identity just checked.
        BigInt q2, r2;
        DivideWithRemainder(a, b, q2, r2);
        ASSERT_EQ(q2, q);
        ASSERT_EQ(r2, r);
        // An exact quotient comes back whole.
        if (!c.IsZero()) {
            ASSERT_EQ(DivideMagnitudes(Multiply(b, c), c), AddMagnitudes(b, BigInt()));
        }

        // Dividing both operands shows that g is a common divisor, which 1 would also pass; that
        // the quotients have gcd 1 shows it is the greatest. For a = 0, g is |b| and the quotients
        // are 0 and 1, whose gcd is still 1.
        const BigInt g = Gcd(a, b);
        ASSERT_FALSE(g.IsZero());
        ASSERT_TRUE(RemainderOfMagnitudes(a, g).IsZero());
        ASSERT_TRUE(RemainderOfMagnitudes(b, g).IsZero());
        ASSERT_TRUE(Gcd(DivideMagnitudes(a, g), DivideMagnitudes(b, g)).IsOneMagnitude());
    }
}

} // namespace
