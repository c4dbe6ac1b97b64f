// The base-10000 view of BigInt's nine-digit words: the limbs, their count,
// building from limbs, dropping the first limb, and the floating values that
// are accumulated limb by limb, all checked against four-digit groups cut
// straight from the decimal text, bit for bit.
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Limbs4 = std::vector<std::uint32_t>;

// The limbs of a digit string without leading zeros, most significant first:
// groups of four counted from the right.
Limbs4 GroupsOfFour(const std::string& digits) {
    Limbs4 limbs;
    for (std::size_t stop = digits.size(); stop > 0;) {
        const std::size_t start = stop >= 4 ? stop - 4 : 0;
        limbs.insert(limbs.begin(),
                     static_cast<std::uint32_t>(std::stoul(digits.substr(start, stop - start))));
        stop = start;
    }
    return limbs;
}

// The floating value as four-digit limbs accumulate it.
long double Accumulated(const Limbs4& limbs, bool negative) {
    long double s = 0;
    for (std::uint32_t limb : limbs)
        s = s * 10000 + limb;
    return negative ? -s : s;
}

// A fraction's floating value from the six leading four-digit limbs of each
// side, scaled by the limbs left out.
double FractionValue(const Limbs4& num, const Limbs4& den, bool negative) {
    auto lead = [](const Limbs4& v, int& exponent) {
        const int n = static_cast<int>(v.size()), used = std::min(n, 6);
        long double m = 0;
        for (int i = 0; i < used; ++i)
            m = m * 10000 + v[static_cast<std::size_t>(i)];
        exponent = n - used;
        return m;
    };
    int en = 0, ed = 0;
    const long double mn = lead(num, en), md = lead(den, ed);
    const int e = en - ed;
    const double sign = negative ? -1.0 : 1.0;
    if (e > 200)
        return sign * HUGE_VAL;
    if (e < -200)
        return sign * 0.0;
    return sign * static_cast<double>(mn / md * std::pow(10000.0L, e));
}

bool SameBits(long double a, long double b) {
    // Only the value bytes: the 80-bit format leaves padding unspecified.
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Digit strings whose lengths cross the four- and nine-digit boundaries,
// with runs of nines, powers of ten, and lengths at the edge of the long
// double's range.
std::vector<std::string> Samples() {
    std::mt19937_64 rng(arith_test::kSeed + 40);
    std::vector<std::string> out = {"0", "1", "9999", "10000", "999999999", "1000000000"};
    for (int n = 1; n <= 80; ++n) {
        out.push_back(std::string(static_cast<std::size_t>(n), '9'));
        out.push_back("1" + std::string(static_cast<std::size_t>(n), '0'));
        std::string r = arith_test::RandomDigits(rng, n);
        r[0] = static_cast<char>('1' + rng() % 9);
        out.push_back(r);
    }
    for (int n : {300, 1000, 4928, 4929, 4930, 4931, 4932, 4933, 4934, 6000}) {
        std::string r = arith_test::RandomDigits(rng, n);
        r[0] = static_cast<char>('1' + rng() % 9);
        out.push_back(r);
        out.push_back(std::string(static_cast<std::size_t>(n), '9'));
    }
    return out;
}

TEST(BigIntLimbView, LimbsCountAndFloatingValueMatchFourDigitGroups) {
    for (const std::string& digits : Samples()) {
        for (const bool negative : {false, true}) {
            SCOPED_TRACE((negative ? "-" : "") + digits.substr(0, 40) + " (" +
                         std::to_string(digits.size()) + " digits)");
            const BigInt x((negative ? "-" : "") + digits);
            const Limbs4 ref = GroupsOfFour(digits);
            ASSERT_EQ(x.Count(), static_cast<int>(ref.size()));
            ASSERT_EQ(x.Limbs(), ref);
            for (int i = 0; i < x.Count(); ++i)
                ASSERT_EQ(x.Limb(i), ref[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(SameBits(x.ToDouble(), Accumulated(ref, negative)));

            Limbs4 low(ref.rbegin(), ref.rend());
            ASSERT_EQ(BigInt::FromLimbsLowFirst(negative ? -1 : 1, low), x);
            ASSERT_EQ(BigInt::FromWordsLowFirst(x.Sign(), x.Words()), x);

            BigInt dropped = x;
            dropped.DropLeadingLimb();
            const Limbs4 rest = ref.size() > 1 ? Limbs4(ref.begin() + 1, ref.end()) : Limbs4{0};
            ASSERT_EQ(dropped.Limbs(), rest);
            ASSERT_EQ(dropped.Count(), static_cast<int>(rest.size()));
        }
    }
}

TEST(BigIntLimbView, FractionFloatingValueMatchesFourDigitGroups) {
    const std::vector<std::string> samples = Samples();
    std::mt19937_64 rng(arith_test::kSeed + 41);
    for (int round = 0; round < 400; ++round) {
        const std::string& n = samples[rng() % samples.size()];
        const std::string& d = samples[rng() % samples.size()];
        if (n == "0" || d == "0")
            continue;
        const bool negative = rng() % 2 == 0;
        const Fraction f(BigInt((negative ? "-" : "") + n), BigInt(d));
        SCOPED_TRACE(f.ToText().substr(0, 60));
        const std::string num = f.NumeratorText(), den = f.DenominatorText();
        const std::string magnitude = negative ? num.substr(1) : num;
        ASSERT_TRUE(SameBits(f.ToDouble(),
                             FractionValue(GroupsOfFour(magnitude), GroupsOfFour(den), negative)));
    }
}

TEST(BigIntLimbView, WithZeroLimbsKeepsItsCountUntilArithmetic) {
    const BigInt x = BigInt::WithZeroLimbs(1, 5);
    EXPECT_EQ(x.Count(), 5);
    EXPECT_TRUE(x.IsZero());
    EXPECT_EQ(x.ToText(), "0");
    EXPECT_EQ(Add(x, BigInt(0)).Count(), 1);
    EXPECT_EQ(Multiply(x, BigInt(1)).Count(), 1);
    // Dropping a first limb keeps the limbs after it, zeros included.
    BigInt y("100000005");
    y.DropLeadingLimb();
    EXPECT_EQ(y.Limbs(), (Limbs4{0, 5}));
    EXPECT_EQ(y.ToText(), "5");
    EXPECT_EQ(y, BigInt(5));
}

} // namespace
