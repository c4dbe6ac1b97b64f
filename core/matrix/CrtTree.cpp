#include "core/matrix/CrtTree.h"

#include "core/matrix/Crt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace modular {

namespace {

// At most this many primes in a leaf group, summed in words.
constexpr std::size_t kGroup = 16;

constexpr std::uint64_t kWord = BigInt::kWordBase;

// x += y * v on base-10^9 words for v < 2^62; v is split into pieces below
// 10^9 so that every column stays within 64 bits.
void AddMulWords(std::vector<std::uint32_t>& x, const std::vector<std::uint32_t>& y,
                 std::uint64_t v) {
    const std::uint64_t v0 = v % kWord, v1 = v / kWord % kWord, v2 = v / kWord / kWord;
    const std::size_t n = std::max(x.size(), y.size() + 2) + 1;
    x.resize(n, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t col = carry + x[i];
        if (i < y.size())
            col += y[i] * v0;
        if (i >= 1 && i - 1 < y.size())
            col += y[i - 1] * v1;
        if (i >= 2 && i - 2 < y.size())
            col += y[i - 2] * v2;
        carry = col / kWord;
        x[i] = static_cast<std::uint32_t>(col - carry * kWord);
    }
    while (x.size() > 1 && x.back() == 0)
        x.pop_back();
}

// |x| mod p for any prime below 2^50, also those below a word (Residue
// takes one product a word, for primes above a word).
std::uint64_t MagnitudeResidue(const BigInt& x, std::uint64_t p) {
    if (p > kWord) {
        const std::uint64_t r = Residue(x, p);
        return x.Sign() < 0 && r != 0 ? p - r : r;
    }
    const ShoupFactor shift = MakeShoup(kWord % p, p), one = MakeShoup(1, p);
    const auto w = x.Words();
    std::uint64_t r = 0;
    for (std::size_t i = w.size(); i-- > 0;)
        r = AddMod(MulShoup(r, shift, p), MulShoup(w[i], one, p), p);
    return r;
}

} // namespace

CrtTree::CrtTree(std::vector<std::uint64_t> primes, std::size_t transformFrom)
    : m_primes(std::move(primes)), m_coefficient(m_primes.size()), m_reciprocal(m_primes.size()),
      m_before(m_primes.size()) {
    Build(0, m_primes.size(), transformFrom);
    std::vector<const BigInt*> outside;
    Coefficients(0, outside);
    for (std::size_t i = 0; i < m_primes.size(); ++i)
        m_reciprocal[i] = 1.0 / static_cast<double>(m_primes[i]);
    m_half = DivideMagnitudes(Product(), BigInt(2));
}

int CrtTree::Build(std::size_t first, std::size_t last, std::size_t transformFrom) {
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.push_back({first, last, -1, -1, BigInt(), std::nullopt, std::nullopt});
    if (last - first <= kGroup) {
        std::vector<std::uint32_t> product{1};
        for (std::size_t i = first; i < last; ++i) {
            m_before[i] = product;
            MulAddWord(product, m_primes[i], 0);
        }
        m_nodes[index].product = BigInt::FromWordsLowFirst(1, product);
        return index;
    }
    const std::size_t mid = first + (last - first) / 2;
    const int left = Build(first, mid, transformFrom);
    const int right = Build(mid, last, transformFrom);
    Node& node = m_nodes[index];
    node.left = left;
    node.right = right;
    const BigInt& leftProduct = m_nodes[left].product;
    const BigInt& rightProduct = m_nodes[right].product;
    node.product = Multiply(leftProduct, rightProduct);
    // A child's sum is below (its prime count) times its product, so at most
    // one word longer; both products then have the same length and share a
    // transform length.
    node.rightProduct.emplace(rightProduct, leftProduct.Words().size() + 1, transformFrom);
    node.leftProduct.emplace(leftProduct, rightProduct.Words().size() + 1, transformFrom);
    return index;
}

// outside holds the products of the siblings on the way down: with the
// other primes of the group they make M / p_i.
void CrtTree::Coefficients(int index, std::vector<const BigInt*>& outside) {
    const Node& node = m_nodes[index];
    if (node.left < 0) {
        for (std::size_t i = node.first; i < node.last; ++i) {
            const std::uint64_t p = m_primes[i];
            std::uint64_t c = 1;
            for (std::size_t j = node.first; j < node.last; ++j)
                if (j != i)
                    c = MulMod(c, m_primes[j] % p, p);
            for (const BigInt* s : outside)
                c = MulMod(c, MagnitudeResidue(*s, p), p);
            m_coefficient[i] = MakeShoup(InvMod(c, p), p);
        }
        return;
    }
    outside.push_back(&m_nodes[node.right].product);
    Coefficients(node.left, outside);
    outside.back() = &m_nodes[node.left].product;
    Coefficients(node.right, outside);
    outside.pop_back();
}

// sum v_i P / p_i over the node's primes, P their product.
BigInt CrtTree::Sum(int index, const std::uint64_t* v) const {
    const Node& node = m_nodes[index];
    if (node.left < 0) {
        // Adding prime i: S' = S p_i + v_i (product before it).
        std::vector<std::uint32_t> s{0};
        for (std::size_t i = node.first; i < node.last; ++i) {
            MulAddWord(s, m_primes[i], 0);
            AddMulWords(s, m_before[i], v[i]);
        }
        return BigInt::FromWordsLowFirst(1, s);
    }
    return MulAddMagnitudes(Sum(node.left, v), *node.rightProduct, Sum(node.right, v),
                            *node.leftProduct);
}

BigInt CrtTree::Reconstruct(const std::uint64_t* residues) const {
    const std::size_t k = m_primes.size();
    std::vector<std::uint64_t> v(k);
    // The sum is (sum v_i / p_i) M, so M times that quotient's nearest
    // integer brings it near the symmetric range; the checks below make it
    // exact whatever the rounding.
    double quotient = 0;
    for (std::size_t i = 0; i < k; ++i) {
        v[i] = MulShoup(residues[i], m_coefficient[i], m_primes[i]);
        quotient += static_cast<double>(v[i]) * m_reciprocal[i];
    }
    BigInt x = Sum(0, v.data());
    const BigInt& product = Product();
    BigInt shift = Multiply(product, BigInt(std::llround(quotient)));
    shift.Negate();
    x = Add(x, shift);
    while (CompareMagnitudes(x, m_half) > 0) {
        BigInt step = product;
        if (x.Sign() > 0)
            step.Negate();
        x = Add(x, step);
    }
    return x;
}

} // namespace modular
