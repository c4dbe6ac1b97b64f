#include "core/matrix/CommonDenominator.h"

#include "core/matrix/CancelToken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace common_denominator {

namespace {

// Entries between two looks at the cancel token.
constexpr std::size_t kCancelStride = 256;

// Products modulo a fixed m > 1 by Barrett's reduction in base W = 10^9:
// with k the word count of m and mu = floor(W^2k / m), the quotient of any
// x < W^2k by m is estimated from the top words of x times mu, at most two
// short. Two products replace a long division.
class BarrettModulus {
public:
    explicit BarrettModulus(const BigInt& m) : m_m(m), m_k(m.Words().size()) {
        std::vector<std::uint32_t> power(2 * m_k + 1, 0);
        power.back() = 1;
        m_mu = DivideMagnitudes(BigInt::FromWordsLowFirst(1, power), m);
    }

    // a * b mod m, for 0 <= a < m and any b.
    BigInt MulMod(const BigInt& a, const BigInt& b) const {
        if (b.Words().size() > m_k)
            return RemainderOfMagnitudes(Multiply(a, b), m_m);
        const BigInt x = Multiply(a, b);
        const auto words = x.Words();
        if (words.size() < m_k)
            return Magnitude(x);
        const BigInt top = BigInt::FromWordsLowFirst(1, words.subspan(m_k - 1));
        const BigInt estimate = Multiply(top, m_mu);
        const auto e = estimate.Words();
        BigInt r = e.size() > m_k + 1
                       ? SubtractMagnitudes(
                             x, Multiply(BigInt::FromWordsLowFirst(1, e.subspan(m_k + 1)), m_m))
                       : Magnitude(x);
        while (CompareMagnitudes(r, m_m) >= 0)
            r = SubtractMagnitudes(r, m_m);
        return r;
    }

private:
    static BigInt Magnitude(BigInt x) {
        if (x.Sign() < 0)
            x.Negate();
        return x;
    }

    const BigInt& m_m;
    std::size_t m_k;
    BigInt m_mu;
};

// n / s with d = gcd(n, s) known: divides out d unless it is 1. The
// quotients s / d of the last few distinct d are kept, the most recent
// first: the same few small d recur (a reduced [A | I] alternates among
// divisors of det A), and each s / d is a long division.
class Reducer {
public:
    explicit Reducer(const BigInt& s) : m_s(s) {}

    Fraction Make(BigInt n, const BigInt& d) {
        if (d.IsOneMagnitude())
            return Fraction::FromLowestTerms(std::move(n), m_s);
        auto hit =
            std::find_if(m_known.begin(), m_known.end(), [&d](const Known& k) { return k.d == d; });
        if (hit == m_known.end()) {
            if (m_known.size() == kKnownDivisors)
                m_known.pop_back();
            m_known.insert(m_known.begin(), Known{d, DivideExactly(m_s, d)});
        } else {
            std::rotate(m_known.begin(), hit, hit + 1);
        }
        return Fraction::FromLowestTerms(DivideExactly(n, d), m_known.front().den);
    }

private:
    static constexpr std::size_t kKnownDivisors = 8;
    struct Known {
        BigInt d, den; // den = s / d
    };
    const BigInt& m_s;
    std::vector<Known> m_known;
};

// gcd(P, s) for P the product of the nonzero numerators modulo s.
BigInt BatchGcd(const std::vector<BigInt>& numerators, const BigInt& s) {
    const BarrettModulus modulus(s);
    BigInt product(1);
    for (std::size_t e = 0; e < numerators.size(); ++e) {
        if (e % kCancelStride == 0)
            CheckCancelled();
        const BigInt& n = numerators[e];
        if (n.IsZero() || n.IsOneMagnitude())
            continue;
        product = modulus.MulMod(product, n);
        if (product.IsZero())
            break; // g = s: nothing more to learn
    }
    return Gcd(product, s);
}

} // namespace

std::vector<Fraction> OverDenominator(std::vector<BigInt> numerators, const BigInt& s,
                                      std::size_t batchFromWords) {
    BigInt den = s;
    if (den.Sign() < 0) {
        den.Negate();
        for (BigInt& n : numerators)
            n.Negate();
    }
    std::vector<Fraction> result(numerators.size());
    if (den.IsOneMagnitude()) {
        for (std::size_t e = 0; e < numerators.size(); ++e)
            if (!numerators[e].IsZero())
                result[e] = Fraction::FromLowestTerms(std::move(numerators[e]), BigInt(1));
        return result;
    }

    // A short denominator is its own g: each entry's gcd is then cheaper
    // than its share of the product. Zero numerators stay 0/1.
    const BigInt g = den.Words().size() < batchFromWords ? den : BatchGcd(numerators, den);
    Reducer reducer(den);
    for (std::size_t e = 0; e < numerators.size(); ++e) {
        if (e % kCancelStride == 0)
            CheckCancelled();
        BigInt& n = numerators[e];
        if (n.IsZero())
            continue;
        if (g.IsOneMagnitude()) {
            result[e] = Fraction::FromLowestTerms(std::move(n), den);
        } else {
            // A g of one or two words costs one remainder by a word.
            const BigInt d = Gcd(n, g);
            result[e] = reducer.Make(std::move(n), d);
        }
    }
    return result;
}

std::vector<Fraction> OverDenominatorByEntry(std::vector<BigInt> numerators, const BigInt& s) {
    std::vector<Fraction> result;
    result.reserve(numerators.size());
    for (BigInt& n : numerators)
        result.emplace_back(std::move(n), s);
    return result;
}

} // namespace common_denominator
