// The binary side of the gcd: the products of binary words, the conversion
// between nine-digit limbs and binary words both ways, and Lehmer's gcd on
// one- and two-word windows, each checked against the plain method across
// its thresholds (pushed down so that short operands take the fast paths).
#include "ArithTestSupport.h"

#include "core/arith/BinaryWords.h"
#include "core/arith/RadixConversion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace k = bigint_kernels;
using arith_test::RandomLimbs;
using k::Limbs;
using k::Word;
using k::Words;

// Casting before the complement keeps it at the full width of Word, so every bit is set.
constexpr Word kAllOnes = ~Word(0);
constexpr k::Limb kMax = k::kBase - 1;

// On average a third of the words come out as 0 or all ones, which is where carries and borrows
// run furthest. The result has exactly n words with a nonzero top one, and n = 0 gives an empty
// vector.
Words RandomWords(std::mt19937_64& rng, std::size_t n) {
    Words x(n);
    for (Word& w : x) {
        switch (rng() % 6) {
        case 0:
            w = 0;
            break;
        case 1:
            w = kAllOnes;
            break;
        default:
            w = rng();
        }
    }
    // The remainder is at most kAllOnes - 1, so adding 1 gives 1 to kAllOnes and cannot wrap to 0.
    // A zero top word would make the round trips fail, since converting back yields no leading
    // zero words. The size test comes first because back() needs a nonempty vector.
    if (n > 0 && x.back() == 0)
        x.back() = 1 + rng() % kAllOnes;
    return x;
}

// Uses the quadratic conversion on purpose: it is the reference, so a mistake in the splitting
// conversion cannot reach the expected values.
Words ToWords(const Limbs& d) {
    Words x;
    k::LimbsToWordsQuadratic(d, x);
    return x;
}

// Plain repeated multiplication, e products in all; e = 0 gives 1.
Limbs PowerOfLimbs(const Limbs& base, int e) {
    Limbs r{1};
    for (int i = 0; i < e; ++i)
        r = k::MulSchoolbook(r, base);
    return r;
}

// Numbers whose limbs or words sit at the edges: zero, all-9s limbs, powers
// of 10^9 and of 2^64 and their neighbours, all-ones words.
std::vector<Limbs> EdgeNumbers() {
    std::vector<Limbs> out{Limbs{0}, Limbs{1}, Limbs{kMax}};
    const Limbs two64 = PowerOfLimbs(Limbs{2}, 64);
    for (const int n : {2, 3, 7, 8, 9, 16, 17, 33, 64, 65, 130}) {
        Limbs nines(static_cast<std::size_t>(n), kMax);
        out.push_back(nines);
        // n zero limbs below a 1 make 10^(9n), one limb longer than the all-9s number before it.
        Limbs tenPower(static_cast<std::size_t>(n) + 1, 0);
        tenPower.back() = 1;
        out.push_back(tenPower);
        // 2^(64n) is n zero words below a 1. Less one it shrinks to n all-ones words, and plus one
        // it has only its lowest and highest bits set.
        const Limbs twoPower = PowerOfLimbs(two64, n);
        out.push_back(twoPower);
        out.push_back(k::SubAbs(twoPower, Limbs{1}));
        out.push_back(k::AddAbs(twoPower, Limbs{1}));
    }
    return out;
}

// --- Products of binary words ------------------------------------------------

TEST(BinaryWordsProduct, KaratsubaMatchesTheSchoolbook) {
    std::mt19937_64 rng(arith_test::kSeed + 40);
    const std::vector<std::pair<std::size_t, std::size_t>> sizes = {
        {1, 1},  {4, 4},   {5, 4},   {7, 7},    {8, 3},     {9, 9},   {16, 15},
        {17, 9}, {33, 33}, {64, 20}, {100, 99}, {257, 128}, {300, 31}};
    for (const std::size_t from : {4, 5, 8, 32}) {
        for (const auto& [na, nb] : sizes) {
            SCOPED_TRACE(std::to_string(na) + " x " + std::to_string(nb) + " words, from " +
                         std::to_string(from));
            const Words a = RandomWords(rng, na), b = RandomWords(rng, nb);
            ASSERT_EQ(k::MulWords(a, b, from), k::MulWordsSchoolbook(a, b));
            // The square of n all-ones words is 2^(128n) - 2^(64n+1) + 1, so carries run through
            // long stretches of words.
            const Words ones(na, kAllOnes);
            ASSERT_EQ(k::MulWords(ones, ones, from), k::MulWordsSchoolbook(ones, ones));
        }
    }
    // Zero is the empty vector in binary words, so a product with it must be empty too and not
    // hold a zero word.
    EXPECT_TRUE(k::MulWords({}, Words{5}).empty());
}

// --- Conversion both ways ----------------------------------------------------

// Each number goes to words and back with the splits at several sizes; the
// words must be those of Horner's rule and the way back must give the
// number again.
TEST(RadixConversion, SplitsAgreeWithHornerBothWays) {
    std::mt19937_64 rng(arith_test::kSeed + 41);
    std::vector<Limbs> numbers = EdgeNumbers();
    for (int n = 1; n <= 70; ++n)
        numbers.push_back(RandomLimbs(rng, n));
    for (const int n : {127, 128, 129, 255, 256, 257, 321, 640, 1000})
        numbers.push_back(RandomLimbs(rng, n));
    // Each pair holds the limb count and the word count from which the two directions split; the
    // last pair takes the kernels' own constants.
    const std::vector<std::pair<std::size_t, std::size_t>> splits = {
        {2, 1}, {3, 2}, {5, 3}, {8, 5}, {k::kToWordsSplitLimbs, k::kToLimbsSplitWords}};
    for (const Limbs& d : numbers) {
        const Words reference = ToWords(d);
        // The reference is itself checked by going back to d before anything is compared with it.
        ASSERT_EQ(k::WordsToLimbsQuadratic(reference), d);
        for (const auto& [limbSplit, wordSplit] : splits) {
            SCOPED_TRACE(std::to_string(d.size()) + " limbs, splits from " +
                         std::to_string(limbSplit) + " limbs / " + std::to_string(wordSplit) +
                         " words");
            Words x;
            k::LimbsToWords(d, x, limbSplit);
            ASSERT_EQ(x, reference);
            ASSERT_EQ(k::WordsToLimbs(reference, wordSplit), d);
        }
    }
}

// Words that are not the image of a chosen decimal number: all-ones runs
// and random words, to limbs and back.
TEST(RadixConversion, RandomWordsRoundTrip) {
    std::mt19937_64 rng(arith_test::kSeed + 42);
    // The step grows with n: lengths 0 to 8 one by one, then 10, 12, 14, 16, 19 and so on up to
    // 83.
    for (std::size_t n = 0; n <= 90; n += 1 + n / 8) {
        for (const Words& x : {RandomWords(rng, n), Words(n, kAllOnes)}) {
            const Limbs reference = k::WordsToLimbsQuadratic(x);
            for (const std::size_t wordSplit : {1, 2, 3, 7}) {
                SCOPED_TRACE(std::to_string(n) + " words, split from " + std::to_string(wordSplit));
                const Limbs d = k::WordsToLimbs(x, wordSplit);
                ASSERT_EQ(d, reference);
                Words back;
                // A split size of 2 sends the way back through the splitting conversion as well.
                k::LimbsToWords(d, back, 2);
                ASSERT_EQ(back, x);
            }
        }
    }
}

// --- Lehmer's gcd on one- and two-word windows --------------------------------

struct GcdCase {
    std::string name;
    Limbs a, b;
    // Prints the lengths only, since the operands can run to hundreds of limbs.
    friend std::ostream& operator<<(std::ostream& os, const GcdCase& c) {
        return os << c.name << " (" << c.a.size() << " and " << c.b.size() << " limbs)";
    }
};

// All cases draw from one generator in turn, so a random case inserted in the middle changes the
// operands of those after it.
std::vector<GcdCase> GcdCases() {
    std::mt19937_64 rng(arith_test::kSeed + 43);
    std::vector<GcdCase> cases;
    // The words of `words` run together in camel case, as a test name.
    auto add = [&cases](const std::string& words, Limbs a, Limbs b) {
        std::string name;
        bool upper = true;
        for (const char ch : words) {
            // Anything but a letter or digit is dropped and raises the next letter, because
            // GoogleTest restricts the characters of a test name: "all 9s, one off" becomes
            // "All9sOneOff". Names must also stay distinct after this.
            if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            upper = false;
        }
        cases.push_back({name, std::move(a), std::move(b)});
    };
    for (const int n : {1, 2, 3, 4, 5, 8, 13, 22, 40, 80, 200})
        add("random " + std::to_string(n), RandomLimbs(rng, n), RandomLimbs(rng, n));
    for (const int n : {3, 10, 60, 150}) {
        const Limbs f = RandomLimbs(rng, n);
        add("shared factor " + std::to_string(n), k::MulSchoolbook(RandomLimbs(rng, n), f),
            k::MulSchoolbook(RandomLimbs(rng, n + 1), f));
    }
    for (const int extra : {1, 3, 10, 40}) {
        const Limbs b = RandomLimbs(rng, 12);
        // The product makes a longer than b by about `extra` limbs, so the first quotient is long.
        // The "multiple" case has no remainder, so its gcd is b itself.
        add("long quotient " + std::to_string(extra),
            k::AddAbs(k::MulSchoolbook(b, RandomLimbs(rng, extra)), RandomLimbs(rng, 5)), b);
        add("multiple " + std::to_string(extra), k::MulSchoolbook(b, RandomLimbs(rng, extra)), b);
    }
    add("much longer", RandomLimbs(rng, 150), RandomLimbs(rng, 4));
    Limbs f0{1}, f1{1};
    // The sum is computed before exchange replaces f1, so the pair moves (1, 1), (1, 2), (2, 3).
    // Neighbouring Fibonacci numbers give quotients of 1, the slowest course for Euclid's method,
    // and their gcd is 1.
    for (int i = 0; i < 900; ++i)
        f0 = std::exchange(f1, k::AddAbs(f0, f1));
    add("consecutive Fibonacci", f1, f0);
    const Limbs two{2}, ten{10};
    add("powers of two", PowerOfLimbs(two, 1000), k::MulSchoolbook(PowerOfLimbs(two, 333), {3}));
    add("powers of ten", PowerOfLimbs(ten, 400), PowerOfLimbs(ten, 250));
    add("two and ten", PowerOfLimbs(two, 1200), PowerOfLimbs(ten, 300));
    // These are 10^540 - 1 and 10^216 - 1; as gcd(60, 24) = 12, their gcd is twelve all-9s limbs.
    add("all 9s", Limbs(60, kMax), Limbs(24, kMax));
    add("all 9s, one off", Limbs(45, kMax), k::SubAbs(Limbs(45, kMax), Limbs{1}));
    const Limbs two64 = PowerOfLimbs(two, 64);
    // The exponents 576 and 384 share 192, so the gcd is 2^192 - 1, three all-ones words.
    add("two to 576 less one and to 384 less one", k::SubAbs(PowerOfLimbs(two64, 9), {1}),
        k::SubAbs(PowerOfLimbs(two64, 6), {1}));
    add("two to 448 and its predecessor", PowerOfLimbs(two64, 7),
        k::SubAbs(PowerOfLimbs(two64, 7), {1}));
    const Limbs x = RandomLimbs(rng, 30);
    add("equal", x, x);
    add("one", x, Limbs{1});
    add("zero", x, Limbs{0});
    return cases;
}

class LehmerGcd : public ::testing::TestWithParam<GcdCase> {};

TEST_P(LehmerGcd, MatchesEuclidOnEitherWindow) {
    const GcdCase& c = GetParam();
    const Limbs expected = k::GcdEuclid(c.a, c.b);
    const Words a = ToWords(c.a), b = ToWords(c.b);
    // A start of 2 brings in the two-word window as early as possible, 5 switches partway down,
    // and the largest size_t leaves only the one-word window. The explicit types let the braced
    // list deduce a single element type.
    for (const std::size_t doubleFrom : {std::size_t(2), std::size_t(5), k::kDoubleWindowWords,
                                         std::numeric_limits<std::size_t>::max()}) {
        SCOPED_TRACE("two-word window from " + std::to_string(doubleFrom) + " words");
        ASSERT_EQ(k::WordsToLimbsQuadratic(k::GcdWords(a, b, doubleFrom)), expected);
        // Swapped operands put the shorter number first.
        ASSERT_EQ(k::WordsToLimbsQuadratic(k::GcdWords(b, a, doubleFrom)), expected);
    }
    ASSERT_EQ(k::GcdAbs(c.a, c.b), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LehmerGcd, ::testing::ValuesIn(GcdCases()), test_support::ByName());

// Many random pairs of lengths around the window switch, with and without a
// planted factor, on both windows.
TEST(LehmerGcdProperty, RandomPairsOnBothWindows) {
    std::mt19937_64 rng(arith_test::kSeed + 44);
    const int rounds = 150 * arith_test::Multiplier();
    for (int i = 0; i < rounds; ++i) {
        const int na = 1 + static_cast<int>(rng() % 60);
        // nb never exceeds na, so b has at most as many limbs as a.
        const int nb = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(na));
        Limbs a = RandomLimbs(rng, na), b = RandomLimbs(rng, nb);
        if (i % 3 == 0) {
            const Limbs f = RandomLimbs(rng, 1 + static_cast<int>(rng() % 20));
            a = k::MulSchoolbook(a, f);
            b = k::MulSchoolbook(b, f);
        }
        SCOPED_TRACE("round " + std::to_string(i));
        const Limbs expected = k::GcdEuclid(a, b);
        // Even with a planted factor the operands stay within 80 limbs, about 38 words, so a start
        // of 1000 is never reached and that pass uses the one-word window alone.
        for (const std::size_t doubleFrom : {std::size_t(2), std::size_t(1000)})
            ASSERT_EQ(k::WordsToLimbsQuadratic(k::GcdWords(ToWords(a), ToWords(b), doubleFrom)),
                      expected);
    }
}

} // namespace
