#include "core/matrix/CommonDenominator.h"

#include "core/matrix/CancelToken.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

namespace common_denominator {

namespace {

// Entries between two looks at the cancel token.
constexpr std::size_t kCancelStride = 256;

// |x| mod m for 0 < m < 10^18, from the base-10^9 words.
std::uint64_t RemainderByWord(const BigInt& x, std::uint64_t m) {
    __extension__ using U128 = unsigned __int128;
    const auto w = x.Words();
    std::uint64_t r = 0;
    for (std::size_t i = w.size(); i-- > 0;)
        r = static_cast<std::uint64_t>((U128(r) * BigInt::kWordBase + w[i]) % m);
    return r;
}

// n / s with d = gcd(n, s) known: divides out d unless it is 1. The last
// s / d is kept, since the same small d tends to recur.
class Reducer {
public:
    explicit Reducer(const BigInt& s) : m_s(s) {}

    Fraction Make(BigInt n, const BigInt& d) {
        if (d.IsOneMagnitude())
            return Fraction::FromLowestTerms(std::move(n), m_s);
        if (!(d == m_lastD)) {
            m_lastD = d;
            m_lastDen = DivideExactly(m_s, d);
        }
        return Fraction::FromLowestTerms(DivideExactly(n, d), m_lastDen);
    }

private:
    const BigInt& m_s;
    BigInt m_lastD, m_lastDen;
};

} // namespace

std::vector<Fraction> OverDenominator(std::vector<BigInt> numerators, const BigInt& s) {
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

    // P = the product of the nonzero numerators modulo s; zeros stay 0/1.
    BigInt product(1);
    for (std::size_t e = 0; e < numerators.size(); ++e) {
        if (e % kCancelStride == 0)
            CheckCancelled();
        const BigInt& n = numerators[e];
        if (n.IsZero() || n.IsOneMagnitude())
            continue;
        product = RemainderOfMagnitudes(Multiply(product, n), den);
        if (product.IsZero())
            break; // g = s: nothing more to learn
    }
    const BigInt g = Gcd(product, den);

    Reducer reducer(den);
    std::uint64_t wordG = 0;
    const bool small = g.FitsWord(&wordG);
    for (std::size_t e = 0; e < numerators.size(); ++e) {
        if (e % kCancelStride == 0)
            CheckCancelled();
        BigInt& n = numerators[e];
        if (n.IsZero())
            continue;
        if (g.IsOneMagnitude()) {
            result[e] = Fraction::FromLowestTerms(std::move(n), den);
        } else if (small) {
            const std::uint64_t d = std::gcd(RemainderByWord(n, wordG), wordG);
            result[e] = reducer.Make(std::move(n), BigInt(static_cast<std::int64_t>(d)));
        } else {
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
