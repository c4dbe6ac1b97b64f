#include "core/matrix/Crt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace modular {

namespace {

constexpr std::uint64_t kBase = BigInt::kBase;
constexpr std::uint64_t kWord = BigInt::kWordBase;
constexpr std::uint64_t kWord2 = kWord * kWord; // two words

} // namespace

// m is split into pieces below 10^9, so every column is the
// carry and three products, within 64 bits.
void MulAddWord(std::vector<std::uint32_t>& x, std::uint64_t m, std::uint64_t v) {
    const std::uint64_t m0 = m % kWord, m1 = m / kWord % kWord, m2 = m / kWord2;
    const std::size_t n = x.size();
    if (m2 == 0 && v < kWord2) {
        // Every word prime is below 10^18: two pieces, two products a column,
        // and x m + v < 10^(9 (n + 2)).
        x.resize(n + 2, 0);
        std::uint64_t carry = v, before = 0;
        for (std::size_t i = 0; i < n + 2; ++i) {
            const std::uint64_t xi = x[i];
            const std::uint64_t col = carry + xi * m0 + before * m1;
            carry = col / kWord;
            x[i] = static_cast<std::uint32_t>(col - carry * kWord);
            before = xi;
        }
        while (x.size() > 1 && x.back() == 0)
            x.pop_back();
        return;
    }
    x.resize(n + 3, 0);
    std::uint64_t carry = v, before1 = 0, before2 = 0; // x[i - 1] and x[i - 2] as they were
    for (std::size_t i = 0; i < n + 3; ++i) {
        const std::uint64_t xi = x[i];
        const std::uint64_t col = carry + xi * m0 + before1 * m1 + before2 * m2;
        carry = col / kWord;
        x[i] = static_cast<std::uint32_t>(col - carry * kWord);
        before2 = before1;
        before1 = xi;
    }
    while (x.size() > 1 && x.back() == 0)
        x.pop_back();
}

double Log2Magnitude(const BigInt& x) {
    if (x.IsZero())
        return -std::numeric_limits<double>::infinity();
    const int c = x.Count(), used = std::min(c, 3);
    double lead = 0;
    for (int i = 0; i < used; ++i)
        lead = lead * static_cast<double>(kBase) + x.Limb(i);
    // The limbs left out add less than 1 to the leading part.
    return std::log2(c > used ? lead + 1 : lead) +
           (c - used) * std::log2(static_cast<double>(kBase));
}

double Log2Norm(const std::vector<double>& logs) {
    const double top = *std::max_element(logs.begin(), logs.end());
    if (std::isinf(top))
        return top;
    double s = 0;
    for (double l : logs)
        s += std::exp2(2 * (l - top));
    return top + 0.5 * std::log2(s);
}

namespace {

// Residues by Horner's rule on pairs of words: with a pair below 10^18 and
// MulShoup's product below p, a step's value stays below 2^61, which the
// next MulShoup takes as it is, so one product serves two words and only
// the end needs reducing.
struct PairShift {
    ShoupFactor shift, one; // 10^18 mod p and 1
    explicit PairShift(std::uint64_t p) : shift(MakeShoup(kWord2 % p, p)), one(MakeShoup(1, p)) {}
};

// Words 2i and 2i + 1 of w as one number, words past the end zero.
std::uint64_t Pair(std::span<const std::uint32_t> w, std::size_t i) {
    const std::uint64_t low = 2 * i < w.size() ? w[2 * i] : 0;
    const std::uint64_t high = 2 * i + 1 < w.size() ? w[2 * i + 1] : 0;
    return high * kWord + low;
}

// x mod p, signed.
std::uint64_t ResidueWith(const BigInt& x, std::uint64_t p, const PairShift& f) {
    const auto w = x.Words();
    std::uint64_t r = 0;
    for (std::size_t i = (w.size() + 1) / 2; i-- > 0;)
        r = MulShoup(r, f.shift, p) + Pair(w, i);
    r = MulShoup(r, f.one, p);
    return x.Sign() < 0 && r != 0 ? p - r : r;
}

// Four values at once: the chains of products are independent, so the
// processor overlaps them.
void FourResidues(const BigInt* x, std::uint64_t p, const PairShift& f, std::uint64_t* out) {
    std::span<const std::uint32_t> w[4];
    std::size_t longest = 0;
    for (int e = 0; e < 4; ++e) {
        w[e] = x[e].Words();
        longest = std::max(longest, w[e].size());
    }
    std::uint64_t r[4] = {0, 0, 0, 0};
    for (std::size_t i = (longest + 1) / 2; i-- > 0;)
        for (int e = 0; e < 4; ++e)
            r[e] = MulShoup(r[e], f.shift, p) + Pair(w[e], i);
    for (int e = 0; e < 4; ++e) {
        const std::uint64_t v = MulShoup(r[e], f.one, p);
        out[e] = x[e].Sign() < 0 && v != 0 ? p - v : v;
    }
}

} // namespace

std::uint64_t Residue(const BigInt& x, std::uint64_t p) {
    return ResidueWith(x, p, PairShift(p));
}

void Residues(const std::vector<BigInt>& a, std::uint64_t p, std::vector<std::uint64_t>& out) {
    const PairShift f(p);
    out.resize(a.size());
    std::size_t i = 0;
    for (; i + 4 <= a.size(); i += 4)
        FourResidues(&a[i], p, f, &out[i]);
    for (; i < a.size(); ++i)
        out[i] = ResidueWith(a[i], p, f);
}

std::size_t PrimesForBound(double log2Bound) {
    // One bit for the sign and two for rounding in the bound's estimate.
    const double needed = std::max(log2Bound, 0.0) + 3;
    double have = 0;
    std::size_t k = 0;
    while (have < needed)
        have += std::log2(static_cast<double>(WordPrime(k++))) - 1e-9;
    return k;
}

double Log2MinorBound(const std::vector<BigInt>& a, int n) {
    return Log2MinorBound(a, n, n);
}

double Log2MinorBound(const std::vector<BigInt>& a, int rows, int cols) {
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    std::vector<double> logs(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        logs[i] = Log2Magnitude(a[i]);
    // A minor's rows (or columns) are parts of the matrix's, each of norm at
    // least 1 in the product.
    double byRows = 0, byColumns = 0;
    std::vector<double> line(nc);
    for (std::size_t i = 0; i < nr; ++i) {
        for (std::size_t j = 0; j < nc; ++j)
            line[j] = logs[i * nc + j];
        byRows += std::max(0.0, Log2Norm(line));
    }
    line.resize(nr);
    for (std::size_t j = 0; j < nc; ++j) {
        for (std::size_t i = 0; i < nr; ++i)
            line[i] = logs[i * nc + j];
        byColumns += std::max(0.0, Log2Norm(line));
    }
    return std::min(byRows, byColumns);
}

namespace {

std::vector<std::uint64_t> FirstWordPrimes(std::size_t k) {
    std::vector<std::uint64_t> primes;
    for (std::size_t i = 0; i < k; ++i)
        primes.push_back(WordPrime(i));
    return primes;
}

// The tree for the given primes, made once per thread for the last few sets
// of primes: a command rebuilds its values from the same first k word
// primes each time it runs, and the node products and their transforms
// cost as much as rebuilding a few dozen values.
std::shared_ptr<const CrtTree> TreeFor(const std::vector<std::uint64_t>& primes,
                                       std::size_t transformFrom) {
    struct Entry {
        std::vector<std::uint64_t> primes;
        std::size_t transformFrom;
        std::shared_ptr<const CrtTree> tree;
    };
    constexpr std::size_t kKept = 4;
    thread_local std::vector<Entry> kept; // the most recently used last
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].transformFrom == transformFrom && kept[i].primes == primes) {
            std::rotate(kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1, kept.end());
            return kept.back().tree;
        }
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.push_back({primes, transformFrom, std::make_shared<const CrtTree>(primes, transformFrom)});
    return kept.back().tree;
}

} // namespace

Crt::Crt(std::size_t k, std::size_t treeFrom, std::size_t transformFrom)
    : Crt(FirstWordPrimes(k), treeFrom, transformFrom) {}

Crt::Crt(std::vector<std::uint64_t> primes, std::size_t treeFrom, std::size_t transformFrom)
    : m_primes(std::move(primes)) {
    const std::size_t k = m_primes.size();
    if (k >= treeFrom) {
        m_tree = TreeFor(m_primes, transformFrom);
        return;
    }
    m_radix.resize(k);
    m_inverse.resize(k);
    for (std::size_t i = 1; i < k; ++i) {
        const std::uint64_t p = m_primes[i];
        std::uint64_t prefix = 1;
        for (std::size_t j = 0; j < i; ++j) {
            const std::uint64_t pj = m_primes[j] % p;
            m_radix[i].push_back(MakeShoup(pj, p));
            prefix = MulMod(prefix, pj, p);
        }
        m_inverse[i] = MakeShoup(InvMod(prefix, p), p);
    }
    std::vector<std::uint32_t> product{1};
    for (std::size_t j = 0; j < k; ++j)
        MulAddWord(product, m_primes[j], 0);
    m_product = BigInt::FromWordsLowFirst(1, product);
    m_half = DivideMagnitudes(m_product, BigInt(2));
}

BigInt Crt::Reconstruct(const std::uint64_t* residues) const {
    if (m_tree)
        return m_tree->Reconstruct(residues);
    const std::size_t k = m_primes.size();
    // Each thread keeps its buffers: the values of a matrix are rebuilt one
    // after another, and allocating them each time costs as much as the
    // arithmetic for a dozen primes.
    thread_local std::vector<std::uint64_t> digit;
    thread_local std::vector<std::uint32_t> x;
    digit.resize(k);
    digit[0] = residues[0];
    for (std::size_t i = 1; i < k; ++i) {
        const std::uint64_t p = m_primes[i];
        // The primes fall, so a digit below an earlier prime is below 2p.
        auto reduce = [p](std::uint64_t v) { return v >= p ? v - p : v; };
        std::uint64_t s = reduce(digit[i - 1]);
        for (std::size_t j = i - 1; j-- > 0;)
            s = AddMod(MulShoup(s, m_radix[i][j], p), reduce(digit[j]), p);
        digit[i] = MulShoup(SubMod(residues[i], s, p), m_inverse[i], p);
    }
    x.assign(1, 0);
    x.reserve(2 * k + 4); // each prime adds below two words
    for (std::size_t j = k; j-- > 0;)
        MulAddWord(x, j + 1 < k ? m_primes[j] : 0, digit[j]);
    BigInt value = BigInt::FromWordsLowFirst(1, x);
    if (CompareMagnitudes(value, m_half) > 0) {
        value = SubtractMagnitudes(m_product, value);
        value.Negate();
    }
    return value;
}

} // namespace modular
