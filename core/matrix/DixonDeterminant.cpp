#include "core/matrix/DixonDeterminant.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/Crt.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/RationalReconstruction.h"
#include "core/matrix/SmallPrimeElimination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace dixon {

namespace {

using small_prime::LuFactors;

// A fixed right-hand side with entries in [-7, 7]; any b gives a divisor of
// det B, and one that varies from row to row makes the divisor large.
std::vector<std::int64_t> RightHandSide(std::size_t n) {
    std::vector<std::int64_t> b(n);
    std::uint64_t s = 0x9E3779B97F4A7C15ULL;
    for (auto& v : b) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        v = static_cast<std::int64_t>(s % 15) - 7;
    }
    return b;
}

// log2 of Hadamard's bound on det b, and on det of b with column `column`
// replaced by rhs, each the smaller of the bounds by rows and by columns
// (every norm counted as at least 1). Sums of squares of entries up to
// 2^20, at most 1024 of them, are exact in a double.
struct Bounds {
    double log2Det = 0, log2Numerator = 0;
};

Bounds HadamardBounds(const std::vector<double>& b, const std::vector<std::int64_t>& rhs,
                      std::size_t n, std::size_t column) {
    auto half = [](double squares) { return 0.5 * std::log2(std::max(1.0, squares)); };
    double detRows = 0, detCols = 0, numRows = 0, numCols = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double row = 0, col = 0;
        for (std::size_t j = 0; j < n; ++j) {
            row += b[i * n + j] * b[i * n + j];
            col += b[j * n + i] * b[j * n + i];
        }
        const double replaced = b[i * n + column] * b[i * n + column];
        detRows += half(row);
        detCols += half(col);
        numRows += half(row - replaced + static_cast<double>(rhs[i] * rhs[i]));
        if (i != column)
            numCols += half(col);
    }
    double rhsSquares = 0;
    for (std::int64_t v : rhs)
        rhsSquares += static_cast<double>(v * v);
    numCols += half(rhsSquares);
    return {std::min(detRows, detCols), std::min(numRows, numCols)};
}

// 2^e as a BigInt.
BigInt PowerOfTwo(int e) {
    std::vector<std::uint32_t> words{1};
    for (; e > 0; e -= 60)
        modular::MulAddWord(words, std::uint64_t(1) << std::min(e, 60), 0);
    return BigInt::FromWordsLowFirst(1, words);
}

// sum digit_i p^i mod p^k, for digits within p/2 of zero: borrows make
// them residues in [0, p) (a borrow out of the top is a multiple of p^k),
// and Horner's rule takes them two at a time.
BigInt FromDigits(const std::vector<double>& digits, std::uint64_t p) {
    std::vector<std::uint64_t> normal(digits.size());
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(digits[i]) - borrow;
        borrow = d < 0 ? 1 : 0;
        normal[i] = static_cast<std::uint64_t>(d < 0 ? d + static_cast<std::int64_t>(p) : d);
    }
    std::vector<std::uint32_t> words{0};
    std::size_t i = normal.size();
    if (i % 2 == 1) {
        --i;
        modular::MulAddWord(words, p, normal[i]);
    }
    for (; i > 0; i -= 2)
        modular::MulAddWord(words, p * p, normal[i - 1] * p + normal[i - 2]);
    return BigInt::FromWordsLowFirst(1, words);
}

BigInt PowerOf(std::uint64_t p, std::size_t k) {
    std::vector<std::uint32_t> words{1};
    for (std::size_t i = 0; i < k; ++i)
        modular::MulAddWord(words, p, 0);
    return BigInt::FromWordsLowFirst(1, words);
}

// z mod m in [0, m) for a signed z.
BigInt NonNegativeRemainder(const BigInt& z, const BigInt& m) {
    BigInt r = RemainderOfMagnitudes(z, m);
    if (z.Sign() < 0 && !r.IsZero())
        r = SubtractMagnitudes(m, r);
    return r;
}

// The lcm of the denominators of x_j for the columns given, from the p-adic
// digits of each x_j: each reconstruction is of d x_j, whose numerator is
// still bounded by Cramer's and whose denominator divides det B / d, so the
// bounds stay those of the first.
std::optional<BigInt> DenominatorLcm(const std::vector<std::vector<double>>& digits,
                                     std::uint64_t p, const BigInt& modulus, const BigInt& numBound,
                                     const BigInt& denBound) {
    BigInt d(1);
    for (const auto& x : digits) {
        const BigInt z = NonNegativeRemainder(Multiply(d, FromDigits(x, p)), modulus);
        const auto f = rational_reconstruction::Reconstruct(z, modulus, numBound, denBound);
        if (!f)
            return std::nullopt;
        d = Multiply(d, f->denominator);
    }
    return d;
}

} // namespace

std::optional<double> SmallEntry(const BigInt& x) {
    std::uint64_t magnitude = 0;
    if (!x.FitsWord(&magnitude) || magnitude > static_cast<std::uint64_t>(kMaxEntry))
        return std::nullopt;
    const auto v = static_cast<double>(magnitude);
    return x.Sign() < 0 ? -v : v;
}

std::optional<BigInt> Determinant(const std::vector<double>& a, int n, std::uint32_t liftingPrime) {
    if (n < 1 || n > kMaxSize)
        return std::nullopt;
    const auto w = static_cast<std::size_t>(n);
    for (double v : a)
        if (std::fabs(v) > static_cast<double>(kMaxEntry) || v != std::trunc(v))
            return std::nullopt;
    // Freeing and taking back the factors' few hundred kilobytes at every
    // call would cost more than the arithmetic (the heap is given back to
    // the system and its pages fault in again), so each thread keeps them;
    // beyond 256 x 256 they are released after the call.
    thread_local LuFactors kept;
    LuFactors local;
    LuFactors& lu = w <= 256 ? kept : local;
    const std::uint64_t p = liftingPrime ? liftingPrime : modular::SmallPrime(0);
    const auto p32 = static_cast<std::uint32_t>(p);
    if (!lu.Factor(a.data(), w, p32))
        return std::nullopt;

    // Two columns of x are reconstructed: the first and the last.
    const std::vector<std::int64_t> rhs = RightHandSide(w);
    const std::size_t columns[] = {0, w - 1};
    const std::size_t used = w == 1 ? 1 : 2;
    double log2Det = 0, log2Numerator = 0;
    for (std::size_t c = 0; c < used; ++c) {
        const Bounds bounds = HadamardBounds(a, rhs, w, columns[c]);
        log2Det = bounds.log2Det;
        log2Numerator = std::max(log2Numerator, bounds.log2Numerator);
    }
    // Bounds as powers of two, a bit above the estimates for their rounding,
    // and p^k > 2 N D.
    const int numBits = static_cast<int>(std::ceil(log2Numerator + 1e-6 * n)) + 1;
    const int denBits = static_cast<int>(std::ceil(log2Det + 1e-6 * n)) + 1;
    const auto k = static_cast<std::size_t>(
        std::ceil((numBits + denBits + 2) / (std::log2(static_cast<double>(p)) - 1e-9)));

    // Lifting: B (x_0 + x_1 p + ...) = rhs (mod p^(i+1)) after step i. The
    // residual stays below n 2^20 and each product below 2^53.
    std::vector<std::int64_t> residual = rhs;
    std::vector<double> x(w);
    std::vector<std::vector<double>> digits(used, std::vector<double>(k));
    for (std::size_t step = 0; step < k; ++step) {
        CheckCancelled();
        for (std::size_t i = 0; i < w; ++i)
            x[i] = small_prime::Centred(residual[i], p32);
        lu.Solve(x);
        for (std::size_t c = 0; c < used; ++c)
            digits[c][step] = x[columns[c]];
        for (std::size_t i = 0; i < w; ++i) {
            const auto bx = static_cast<std::int64_t>(small_prime::Dot(&a[i * w], x.data(), w));
            const std::int64_t diff = residual[i] - bx;
            if (diff % static_cast<std::int64_t>(p) != 0)
                return std::nullopt; // cannot happen: B x = residual (mod p)
            residual[i] = diff / static_cast<std::int64_t>(p);
        }
    }
    const BigInt modulus = PowerOf(p, k);
    const auto d = DenominatorLcm(digits, p, modulus, PowerOfTwo(numBits), PowerOfTwo(denBits));
    if (!d)
        return std::nullopt;

    // det B / d below 2^(log2Det - log2 d): residues modulo small primes.
    // A prime that divides d cannot divide det B by it and is passed over;
    // the lifting prime's determinant is known already.
    const double log2Quotient = std::max(0.0, log2Det - (modular::Log2Magnitude(*d) - 1));
    // The lifting is done, so its factors' storage serves the other primes.
    const std::uint64_t liftingDet = lu.Determinant();
    std::vector<std::uint64_t> primes, residues;
    double have = 0;
    for (std::size_t i = 0; have < log2Quotient + 3; ++i) {
        const std::uint64_t q = modular::SmallPrime(i);
        CheckCancelled();
        const auto q32 = static_cast<std::uint32_t>(q);
        const std::uint64_t dq = small_prime::Residue(*d, q32);
        if (dq == 0)
            continue;
        std::uint64_t det = 0;
        if (q == p) {
            det = liftingDet;
        } else {
            lu.Factor(a.data(), w, q32);
            det = lu.Determinant();
        }
        primes.push_back(q);
        residues.push_back(det * modular::InvMod(dq, q) % q);
        have += std::log2(static_cast<double>(q)) - 1e-9;
    }
    const modular::Crt crt(primes);
    return Multiply(crt.Reconstruct(residues.data()), *d);
}

} // namespace dixon
