// The magnitude kernels: the fast multiplication, division and gcd checked
// against the schoolbook ones, and both against the identities they must
// satisfy, over seeded random operands of 1 to about 2000 limbs.
#include "ArithTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace k = bigint_kernels;
using arith_test::RandomLimbs;
using k::Limbs;

// The largest limb.
constexpr k::Limb kMax = k::kBase - 1;

// Limbs from decimal text, least significant first, through BigInt's reader.
Limbs L(const std::string& text) {
    return arith_test::KernelLimbs(BigInt(text));
}

std::string Text(Limbs a) {
    std::string s;
    for (auto it = a.rbegin(); it != a.rend(); ++it) {
        std::string group = std::to_string(*it);
        s += (s.empty() ? group : std::string(k::kDigitsPerLimb - group.size(), '0') + group);
    }
    return s;
}

::testing::AssertionResult Normal(const Limbs& a) {
    if (a.empty())
        return ::testing::AssertionFailure() << "no limbs";
    if (a.size() > 1 && a.back() == 0)
        return ::testing::AssertionFailure() << "high zero limb in " << a.size() << " limbs";
    for (k::Limb limb : a) {
        if (limb >= k::kBase)
            return ::testing::AssertionFailure() << "limb " << limb;
    }
    return ::testing::AssertionSuccess();
}

TEST(KernelBasics, TrimIsZeroCompare) {
    Limbs a{5, 0, 0};
    k::Trim(a);
    EXPECT_EQ(a, Limbs{5});
    Limbs zero{0, 0, 0};
    k::Trim(zero);
    EXPECT_EQ(zero, Limbs{0});
    EXPECT_TRUE(k::IsZero(Limbs{0}));
    EXPECT_FALSE(k::IsZero(Limbs{0, 1}));
    EXPECT_EQ(k::Compare(Limbs{0, 1}, Limbs{9999}), 1);
    EXPECT_EQ(k::Compare(Limbs{9999}, Limbs{0, 1}), -1);
    EXPECT_EQ(k::Compare(Limbs{1, 2}, Limbs{1, 2}), 0);
    EXPECT_EQ(k::Compare(Limbs{2, 1}, Limbs{1, 2}), -1);
    EXPECT_EQ(k::Compare(Limbs{0}, Limbs{0}), 0);
}

TEST(KernelBasics, AddAndSubtract) {
    EXPECT_EQ(k::AddAbs(Limbs{kMax, kMax}, Limbs{1}), (Limbs{0, 0, 1}));
    EXPECT_EQ(k::AddAbs(Limbs{0}, Limbs{0}), Limbs{0});
    EXPECT_EQ(k::SubAbs(Limbs{0, 0, 1}, Limbs{1}), (Limbs{kMax, kMax}));
    EXPECT_EQ(k::SubAbs(Limbs{7, 3}, Limbs{7, 3}), Limbs{0});
    EXPECT_EQ(k::SubAbs(Limbs{0, 5}, Limbs{1, 4}), Limbs{kMax});
}

// --- Division corner cases with known answers -------------------------------

struct DivCase {
    std::string name;
    std::string a, b, q, r;
    friend std::ostream& operator<<(std::ostream& os, const DivCase& c) {
        return os << c.a << " / " << c.b;
    }
};

std::string CaseName(const ::testing::TestParamInfo<DivCase>& info) {
    return info.param.name;
}

class KernelDivision : public ::testing::TestWithParam<DivCase> {};

TEST_P(KernelDivision, FastAndSimpleGiveTheKnownAnswer) {
    const DivCase& c = GetParam();
    Limbs q, r;
    k::DivRemAbs(L(c.a), L(c.b), &q, &r);
    EXPECT_EQ(Text(q), c.q);
    EXPECT_EQ(Text(r), c.r);
    k::DivRemSimple(L(c.a), L(c.b), &q, &r);
    EXPECT_EQ(Text(q), c.q);
    EXPECT_EQ(Text(r), c.r);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KernelDivision,
    ::testing::Values(
        DivCase{"OneLimbByOneLimb", "9999", "7", "1428", "3"},
        DivCase{"ByOneLimb", "123456789012345678", "9999", "12346913592593", "8271"},
        DivCase{"SmallerDividend", "5", "50003", "0", "5"},
        DivCase{"ZeroDividend", "0", "123456789", "0", "0"},
        DivCase{"Equal", "50003", "50003", "1", "0"},
        DivCase{"LeadingLimbOne", "99999999999999999999", "100000001", "999999990000", "9999"},
        DivCase{"AllNinesDivisor", "1" + std::string(24, '0'), "999999999999", "1000000000001",
                "1"},
        // Each of these makes the two-limb quotient estimate one too large, so
        // the long division has to add the divisor back.
        DivCase{"AddBackA", "54042147556606543609", "500085878810", "108065733", "500054725879"},
        DivCase{"AddBackB", "16246781353242132460", "100009999", "162451569999", "93712459"},
        DivCase{"AddBackC", "95214928942425986089", "140359999", "678362279999", "128626088"}),
    CaseName);

// --- Seeded comparisons -----------------------------------------------------

// Operand sizes: every size up to 300 limbs in turn, and pairs a limb apart.
std::pair<int, int> RandomSizes(std::mt19937_64& rng, int round) {
    const int n = 1 + round % 300;
    switch (rng() % 4) {
    case 0:
        return {n, n};
    case 1:
        return {n + 1, n};
    case 2:
        return {n, n + 1};
    default:
        return {n, 1 + static_cast<int>(rng() % 300)};
    }
}

// a * base^k: low zero limbs leave Karatsuba's low halves (or all of a
// middle product) zero.
Limbs Shifted(Limbs a, int k) {
    if (!k::IsZero(a))
        a.insert(a.begin(), static_cast<std::size_t>(k), 0);
    return a;
}

void CheckProduct(const Limbs& a, const Limbs& b) {
    const Limbs fast = k::MulAbs(a, b);
    ASSERT_TRUE(Normal(fast));
    ASSERT_EQ(fast, k::MulSchoolbook(a, b));
    ASSERT_EQ(k::MulAbs(b, a), fast);
}

void CheckDivision(const Limbs& a, const Limbs& b) {
    Limbs q, r, qs, rs;
    k::DivRemAbs(a, b, &q, &r);
    ASSERT_TRUE(Normal(q));
    ASSERT_TRUE(Normal(r));
    ASSERT_EQ(k::Compare(r, b), -1);
    ASSERT_EQ(k::AddAbs(k::MulSchoolbook(q, b), r), a);
    k::DivRemSimple(a, b, &qs, &rs);
    ASSERT_EQ(qs, q);
    ASSERT_EQ(rs, r);
    Limbs onlyQ, onlyR;
    k::DivRemAbs(a, b, &onlyQ, nullptr);
    k::DivRemAbs(a, b, nullptr, &onlyR);
    ASSERT_EQ(onlyQ, q);
    ASSERT_EQ(onlyR, r);
}

TEST(KernelProperty, MultiplicationMatchesSchoolbook) {
    std::mt19937_64 rng(arith_test::kSeed + 10);
    const int rounds = 600 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const auto [na, nb] = RandomSizes(rng, i);
        SCOPED_TRACE("round " + std::to_string(i) + ": " + std::to_string(na) + " x " +
                     std::to_string(nb) + " limbs");
        ASSERT_NO_FATAL_FAILURE(CheckProduct(RandomLimbs(rng, na), RandomLimbs(rng, nb)));
    }
    ASSERT_NO_FATAL_FAILURE(CheckProduct(RandomLimbs(rng, 250), Limbs{0}));
    for (const int n : {40, 41, 64, 100, 257}) {
        SCOPED_TRACE("shifted operands of " + std::to_string(n) + " limbs");
        ASSERT_NO_FATAL_FAILURE(CheckProduct(Shifted(RandomLimbs(rng, n / 2), n - n / 2),
                                             Shifted(RandomLimbs(rng, n / 2), n - n / 2)));
        ASSERT_NO_FATAL_FAILURE(
            CheckProduct(Shifted(Limbs{1}, n), Shifted(RandomLimbs(rng, n / 3), n - n / 3)));
    }
}

// Operands at the limb counts where the product changes method, and their
// neighbours, with the methods forced to change early too so that every
// level of the recursion meets odd splits, carries and zero halves.
TEST(KernelProperty, MultiplicationAtItsThresholds) {
    std::mt19937_64 rng(arith_test::kSeed + 17);
    const int kara = static_cast<int>(k::kKaratsubaThreshold);
    for (const int n : {kara - 1, kara, kara + 1, 2 * kara - 1, 2 * kara, 2 * kara + 1}) {
        SCOPED_TRACE(std::to_string(n) + " limbs");
        for (const int other : {n, n - 1, n / 2 + 1}) {
            ASSERT_NO_FATAL_FAILURE(CheckProduct(RandomLimbs(rng, n), RandomLimbs(rng, other)));
        }
        ASSERT_NO_FATAL_FAILURE(CheckProduct(Limbs(static_cast<std::size_t>(n), kMax),
                                             Limbs(static_cast<std::size_t>(n), kMax)));
    }
    for (const std::size_t from : {4u, 5u, 7u, 12u}) {
        for (int round = 0; round < 60; ++round) {
            const int na = 1 + static_cast<int>(rng() % 90), nb = 1 + static_cast<int>(rng() % 90);
            SCOPED_TRACE("Karatsuba from " + std::to_string(from) + ": " + std::to_string(na) +
                         " x " + std::to_string(nb) + " limbs");
            const Limbs a =
                round % 5 == 0 ? Limbs(static_cast<std::size_t>(na), kMax) : RandomLimbs(rng, na);
            const Limbs b = RandomLimbs(rng, nb);
            ASSERT_EQ(k::MulWithThreshold(a, b, from), k::MulSchoolbook(a, b));
        }
    }
}

TEST(KernelProperty, MultiplicationOfLongOperands) {
    std::mt19937_64 rng(arith_test::kSeed + 11);
    const std::vector<std::pair<int, int>> sizes = {{2000, 2000}, {2001, 2000}, {1999, 2000},
                                                    {2048, 1024}, {2000, 37},   {2000, 1}};
    for (int m = 0; m < arith_test::Multiplier(); ++m) {
        for (const auto& [na, nb] : sizes) {
            SCOPED_TRACE(std::to_string(na) + " x " + std::to_string(nb) + " limbs");
            ASSERT_NO_FATAL_FAILURE(CheckProduct(RandomLimbs(rng, na), RandomLimbs(rng, nb)));
        }
        // All limbs the largest: every column carries as far as it can.
        ASSERT_NO_FATAL_FAILURE(CheckProduct(Limbs(2000, kMax), Limbs(1999, kMax)));
    }
}

TEST(KernelProperty, DivisionMatchesSimpleAndRebuildsTheDividend) {
    std::mt19937_64 rng(arith_test::kSeed + 12);
    const int rounds = 600 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const auto [na, nb] = RandomSizes(rng, i);
        SCOPED_TRACE("round " + std::to_string(i) + ": " + std::to_string(na) + " / " +
                     std::to_string(nb) + " limbs");
        const Limbs b = RandomLimbs(rng, nb);
        if (k::IsZero(b))
            continue;
        // A random dividend, and one built as q*b + r with a chosen q and r.
        ASSERT_NO_FATAL_FAILURE(CheckDivision(RandomLimbs(rng, na), b));
        ASSERT_NO_FATAL_FAILURE(
            CheckDivision(Shifted(RandomLimbs(rng, na), nb), Shifted(b, nb / 2)));
        const Limbs q = RandomLimbs(rng, na);
        Limbs r = b;
        if (rng() % 2 == 0)
            r = k::SubAbs(b, Limbs{1}); // the largest remainder
        else
            k::DivRemSimple(RandomLimbs(rng, nb), b, nullptr, &r);
        const Limbs a = k::AddAbs(k::MulSchoolbook(q, b), r);
        Limbs gotQ, gotR;
        k::DivRemAbs(a, b, &gotQ, &gotR);
        ASSERT_EQ(gotQ, q);
        ASSERT_EQ(gotR, r);
    }
}

TEST(KernelProperty, DivisionOfLongOperands) {
    std::mt19937_64 rng(arith_test::kSeed + 13);
    for (int m = 0; m < arith_test::Multiplier(); ++m) {
        for (const auto& [na, nb] :
             std::vector<std::pair<int, int>>{{2400, 1200}, {2001, 2000}, {2000, 3}}) {
            SCOPED_TRACE(std::to_string(na) + " / " + std::to_string(nb) + " limbs");
            ASSERT_NO_FATAL_FAILURE(CheckDivision(RandomLimbs(rng, na), RandomLimbs(rng, nb)));
        }
    }
}

// A one-limb divisor of a dividend of 64 limbs or more runs in four blocks
// whose remainders are folded eight limbs at a time: every length from just
// below the blocks to past several folds, so that each block's length takes
// every value modulo eight, against divisors from 2 to the largest limb.
TEST(KernelProperty, DivisionByOneLimbAcrossBlocksAndFolds) {
    std::mt19937_64 rng(arith_test::kSeed + 14);
    const k::Limb divisors[] = {2, 3, 7, 10, 1000, 99991, 100000000, 999999937, kMax};
    for (int n = 60; n <= 140; ++n) {
        SCOPED_TRACE(std::to_string(n) + " limbs");
        const Limbs nines(static_cast<std::size_t>(n), kMax);
        for (const k::Limb d : divisors) {
            SCOPED_TRACE("divisor " + std::to_string(d));
            ASSERT_NO_FATAL_FAILURE(CheckDivision(RandomLimbs(rng, n), Limbs{d}));
            ASSERT_NO_FATAL_FAILURE(CheckDivision(nines, Limbs{d}));
        }
        const auto randomDivisor = 2 + static_cast<k::Limb>(rng() % (k::kBase - 2));
        ASSERT_NO_FATAL_FAILURE(CheckDivision(RandomLimbs(rng, n), Limbs{randomDivisor}));
    }
}

void CheckGcd(const Limbs& a, const Limbs& b) {
    const Limbs g = k::GcdAbs(a, b);
    ASSERT_TRUE(Normal(g));
    ASSERT_EQ(g, k::GcdEuclid(a, b));
    ASSERT_EQ(k::GcdAbs(b, a), g);
    ASSERT_FALSE(k::IsZero(g));
    Limbs qa, ra, qb, rb;
    k::DivRemSimple(a, g, &qa, &ra);
    k::DivRemSimple(b, g, &qb, &rb);
    ASSERT_TRUE(k::IsZero(ra)) << "gcd does not divide a";
    ASSERT_TRUE(k::IsZero(rb)) << "gcd does not divide b";
    ASSERT_EQ(k::GcdEuclid(qa, qb), Limbs{1}) << "a common divisor, but not the greatest";
}

TEST(KernelProperty, GcdMatchesEuclid) {
    std::mt19937_64 rng(arith_test::kSeed + 14);
    const int rounds = 300 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const auto [na, nb] = RandomSizes(rng, i);
        SCOPED_TRACE("round " + std::to_string(i) + ": " + std::to_string(na) + ", " +
                     std::to_string(nb) + " limbs");
        const Limbs a = RandomLimbs(rng, na);
        const Limbs b = RandomLimbs(rng, nb);
        if (k::IsZero(a) && k::IsZero(b))
            continue;
        ASSERT_NO_FATAL_FAILURE(CheckGcd(a, b));
        // With a planted common factor the answer is a multiple of it.
        const Limbs f = RandomLimbs(rng, 1 + static_cast<int>(rng() % 40));
        if (k::IsZero(f))
            continue;
        const Limbs fa = k::MulSchoolbook(a, f);
        const Limbs fb = k::MulSchoolbook(b, f);
        ASSERT_NO_FATAL_FAILURE(CheckGcd(fa, fb));
        Limbs rest;
        k::DivRemSimple(k::GcdAbs(fa, fb), f, nullptr, &rest);
        ASSERT_TRUE(k::IsZero(rest));
    }
    ASSERT_NO_FATAL_FAILURE(CheckGcd(Limbs{0}, RandomLimbs(rng, 50)));
    ASSERT_NO_FATAL_FAILURE(CheckGcd(RandomLimbs(rng, 50), Limbs{1}));
}

// Operands that steer the binary gcd into its corners: lengths at the
// limb count where it takes over, quotients far beyond one Lehmer window
// (which it takes off from the leading bits), runs of quotient 1, powers of
// two and numbers next to powers of 2^64, whose binary words are 0 or all
// ones.
TEST(KernelProperty, GcdInItsCorners) {
    std::mt19937_64 rng(arith_test::kSeed + 18);
    auto power = [](const Limbs& base, int e) {
        Limbs r{1};
        for (int i = 0; i < e; ++i)
            r = k::MulSchoolbook(r, base);
        return r;
    };
    const Limbs two{2}, two64 = power(two, 64);
    std::vector<std::pair<Limbs, Limbs>> pairs;
    for (int n = 2; n <= 7; ++n) {
        pairs.emplace_back(RandomLimbs(rng, n), RandomLimbs(rng, n));
        pairs.emplace_back(RandomLimbs(rng, n + 1), RandomLimbs(rng, n));
    }
    for (const int shift : {1, 3, 10, 40}) {
        const Limbs b = RandomLimbs(rng, 12);
        // a = b * (a long quotient) + r, so one step removes many words.
        const Limbs q = RandomLimbs(rng, shift);
        Limbs r;
        k::DivRemSimple(RandomLimbs(rng, 12), b, nullptr, &r);
        pairs.emplace_back(k::AddAbs(k::MulSchoolbook(b, q), r), b);
        pairs.emplace_back(k::MulSchoolbook(b, q), b);
    }
    Limbs f0{1}, f1{1};
    for (int i = 0; i < 600; ++i)
        f0 = std::exchange(f1, k::AddAbs(f0, f1));
    pairs.emplace_back(f1, f0);
    pairs.emplace_back(power(two, 700), k::MulSchoolbook(power(two, 300), Limbs{3}));
    pairs.emplace_back(k::SubAbs(power(two64, 9), Limbs{1}), k::SubAbs(power(two64, 6), Limbs{1}));
    pairs.emplace_back(k::AddAbs(power(two64, 9), Limbs{1}), k::AddAbs(power(two64, 3), Limbs{1}));
    pairs.emplace_back(power(two64, 5), k::SubAbs(power(two64, 5), Limbs{1}));
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(Text(a).substr(0, 40) + " (" + std::to_string(a.size()) + " limbs), " +
                     Text(b).substr(0, 40) + " (" + std::to_string(b.size()) + " limbs)");
        ASSERT_NO_FATAL_FAILURE(CheckGcd(a, b));
    }
}

TEST(KernelProperty, GcdOfLongOperands) {
    std::mt19937_64 rng(arith_test::kSeed + 15);
    for (int m = 0; m < arith_test::Multiplier(); ++m) {
        const Limbs f = RandomLimbs(rng, 300);
        ASSERT_NO_FATAL_FAILURE(CheckGcd(k::MulSchoolbook(RandomLimbs(rng, 700), f),
                                         k::MulSchoolbook(RandomLimbs(rng, 699), f)));
        ASSERT_NO_FATAL_FAILURE(CheckGcd(RandomLimbs(rng, 1000), RandomLimbs(rng, 1000)));
    }
}

} // namespace

// --- Short operands: the one-pass paths and their limits --------------------

// Divisors and factors of one to four limbs cross the limits of the one-pass
// division (two limbs, the second through a 128-bit dividend), the one-pass
// product (one limb) and the short gcd, against dividends on both sides of
// the length where a one-limb division splits into four chains; the
// extremes of each length are included, with the divisor 1 and a dividend
// shorter than the divisor.
TEST(KernelShortOperands, MatchTheSchoolbookAndEuclid) {
    std::mt19937_64 rng(arith_test::kSeed + 16);
    std::vector<Limbs> shorts = {Limbs{1},          Limbs{2},
                                 Limbs{kMax},       Limbs{0, 1},
                                 Limbs{kMax, kMax}, Limbs{1, 0, 1},
                                 Limbs{0, 0, 1},    Limbs{kMax, kMax, kMax},
                                 Limbs{0, 0, 0, 1}, Limbs{kMax, kMax, kMax, kMax}};
    for (int n = 1; n <= 4; ++n)
        for (int i = 0; i < 4; ++i)
            shorts.push_back(RandomLimbs(rng, n));
    for (const Limbs& s : shorts) {
        if (k::IsZero(s))
            continue;
        for (const int n : {1, 2, 3, 4, 5, 17, 63, 64, 65, 67, 300}) {
            SCOPED_TRACE(Text(s) + " with an operand of " + std::to_string(n) + " limbs");
            const Limbs a = RandomLimbs(rng, n);
            ASSERT_NO_FATAL_FAILURE(CheckProduct(a, s));
            ASSERT_NO_FATAL_FAILURE(CheckDivision(a, s));
            ASSERT_NO_FATAL_FAILURE(CheckDivision(k::MulSchoolbook(a, s), s));
            if (!k::IsZero(a)) {
                ASSERT_NO_FATAL_FAILURE(CheckGcd(a, s));
            }
            ASSERT_NO_FATAL_FAILURE(CheckGcd(k::MulSchoolbook(a, s), k::MulSchoolbook(s, s)));
        }
    }
}
