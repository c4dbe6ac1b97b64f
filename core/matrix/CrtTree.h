// Chinese remaindering over many primes in less than quadratic time.
//
// x = sum_i v_i M / p_i (mod M), with M the product of the primes and
// v_i = x_i (M / p_i)^-1 mod p_i. The sum is formed up a balanced tree of
// the primes: a node's part is left * (right's product) + right * (left's
// product), so the long products are few and balanced and go through the
// fast BigInt product, where Garner's mixed radix form costs k^2 word steps
// per value. Groups of a few primes at the leaves are summed in words. The
// node products are the same for every value rebuilt, so the long ones keep
// their transforms (FixedFactor.h) and a node's two products share one
// inverse transform.
#pragma once

#include "core/arith/BigInt.h"
#include "core/arith/FixedFactor.h"
#include "core/matrix/ModularArith.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace modular {

class CrtTree {
public:
    // Distinct primes below 2^50, at least one. Node products of
    // transformFrom words and more keep their transforms (the tests pass a
    // small one).
    explicit CrtTree(std::vector<std::uint64_t> primes,
                     std::size_t transformFrom = FixedFactor::kTransformFrom);

    // The integer in the symmetric range [-(M-1)/2, (M-1)/2] with the given
    // residues (residues[i] < primes[i]).
    BigInt Reconstruct(const std::uint64_t* residues) const;

    const BigInt& Product() const { return m_nodes.front().product; }

private:
    // Primes [first, last) of one leaf group, or two children, whose
    // products are prepared for the products with the other child's sums.
    struct Node {
        std::size_t first = 0, last = 0;
        int left = -1, right = -1;
        BigInt product;
        std::optional<FixedFactor> leftProduct, rightProduct;
    };

    int Build(std::size_t first, std::size_t last, std::size_t transformFrom);
    void Coefficients(int node, std::vector<const BigInt*>& outside);
    BigInt Sum(int node, const std::uint64_t* v) const;

    std::vector<std::uint64_t> m_primes;
    std::vector<ShoupFactor> m_coefficient; // (M / p_i)^-1 mod p_i
    std::vector<double> m_reciprocal;       // 1 / p_i
    // The product of the primes of prime i's group before it, in words.
    std::vector<std::vector<std::uint32_t>> m_before;
    std::vector<Node> m_nodes; // the root first
    BigInt m_half;             // (M - 1) / 2
};

} // namespace modular
