// Chinese remaindering over the first word primes (ModularArith.h), and the
// residues of BigInt values modulo them.
#pragma once

#include "core/arith/BigInt.h"
#include "core/matrix/CrtTree.h"
#include "core/matrix/ModularArith.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modular {

// |x| mod p with x's sign applied: the residue of x in 0..p-1.
std::uint64_t Residue(const BigInt& x, std::uint64_t p);
// The residues of all of a, into out.
void Residues(const std::vector<BigInt>& a, std::uint64_t p, std::vector<std::uint64_t>& out);

// The number of word primes whose product exceeds 2^(log2Bound + 1) with a
// margin for rounding, so that residues determine any integer of magnitude
// up to 2^log2Bound.
std::size_t PrimesForBound(double log2Bound);

// log2 |x| from its leading limbs, never below the true value; -infinity
// for zero.
double Log2Magnitude(const BigInt& x);

// log2 of the Euclidean norm of values given by their log2 magnitudes.
double Log2Norm(const std::vector<double>& logs);

// log2 of Hadamard's bound on the determinant and on every (n-1) x (n-1)
// minor of the n x n integer matrix a: the product of the Euclidean norms
// of its rows (each counted as at least 1), or of its columns when smaller.
double Log2MinorBound(const std::vector<BigInt>& a, int n);
// The same for a rows x cols integer matrix: a bound on every square minor
// of any size.
double Log2MinorBound(const std::vector<BigInt>& a, int rows, int cols);

// x = x * m + v in place on base-10^9 words (least significant first, as
// BigInt::Words), for m, v < 2^62.
void MulAddWord(std::vector<std::uint32_t>& x, std::uint64_t m, std::uint64_t v);

// From this many primes up the values are rebuilt up a product tree of the
// primes (CrtTree.h); below, Garner's mixed radix form is faster. Measured
// by BM_CrtRebuild.
inline constexpr std::size_t kCrtTreeFrom = 64;

// Reconstructs integers from their residues modulo the first k word primes,
// or modulo given primes falling in size, each below twice the next, in the
// symmetric range around zero. Tests pass treeFrom to choose the method,
// and transformFrom for the tree's transformed node products (CrtTree.h).
class Crt {
public:
    explicit Crt(std::size_t k, std::size_t treeFrom = kCrtTreeFrom,
                 std::size_t transformFrom = FixedFactor::kTransformFrom);
    explicit Crt(std::vector<std::uint64_t> primes, std::size_t treeFrom = kCrtTreeFrom,
                 std::size_t transformFrom = FixedFactor::kTransformFrom);
    std::size_t Count() const { return m_primes.size(); }
    std::uint64_t Prime(std::size_t i) const { return m_primes[i]; }
    // residues[i] is the value modulo Prime(i).
    BigInt Reconstruct(const std::uint64_t* residues) const;

private:
    std::vector<std::uint64_t> m_primes;
    // Set for many primes; then the tables of Garner's form stay empty.
    std::shared_ptr<const CrtTree> m_tree;
    // m_radix[i][j] = p_j mod p_i for j < i; m_inverse[i] = (p_0...p_{i-1})^-1 mod p_i.
    std::vector<std::vector<ShoupFactor>> m_radix;
    std::vector<ShoupFactor> m_inverse;
    BigInt m_half; // floor(p_0 ... p_{k-1} / 2)
    BigInt m_product;
};

} // namespace modular
