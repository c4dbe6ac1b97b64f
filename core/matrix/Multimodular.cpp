/*
 * Computes determinants, adjugates and inverses of fraction matrices by way of integers. Rows are
 * scaled to integers, the integer matrix is solved modulo enough primes, the results are rebuilt
 * by the CRT, and the scaling is then undone in each fraction. Determinants of size dixonFrom and
 * up try the Dixon lifting first and fall back to the primes when it gives no answer.
 */
#include "core/matrix/Multimodular.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/Crt.h"
#include "core/matrix/DixonDeterminant.h"
#include "core/matrix/ModularElimination.h"
#include "core/matrix/ScaledRows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace multimodular {

namespace {

// det(a), and adj(a) when `adjugate` is not null, of an integer matrix.
BigInt IntegerResults(const std::vector<BigInt>& a, int n, std::vector<BigInt>* adjugate) {
    // The determinant is the full minor and the adjugate's entries are, up to sign, minors one
    // size smaller, so one bound on minors fixes the number of primes for both.
    const std::size_t k = modular::PrimesForBound(modular::Log2MinorBound(a, n));
    const modular::Crt crt(k);
    const std::size_t entries = adjugate ? a.size() : 0;
    // Residues by entry: those of one entry lie together for the CRT.
    std::vector<std::uint64_t> detResidues(k), adjResidues(entries * k);
    std::vector<std::uint64_t> adjModP;
    for (std::size_t i = 0; i < k; ++i) {
        CheckCancelled();
        ReportProgress(ProgressUnit::Prime, i, k);
        const std::uint64_t p = crt.Prime(i);
        // Filled afresh for each prime, because DeterminantInPlace overwrites it.
        std::vector<std::uint64_t> r;
        modular::Residues(a, p, r);
        if (adjugate) {
            detResidues[i] = modular::Adjugate(r, n, p, adjModP);
            // Turns one matrix per prime into one run of k residues per entry, as Reconstruct
            // reads them: with k = 3, entry 2 occupies slots 6 to 8.
            for (std::size_t e = 0; e < entries; ++e)
                adjResidues[e * k + i] = adjModP[e];
        } else {
            detResidues[i] = modular::DeterminantInPlace(r, n, p);
        }
    }
    ReportProgress(ProgressUnit::Prime, k, k);
    if (adjugate) {
        adjugate->clear();
        adjugate->reserve(entries);
        for (std::size_t e = 0; e < entries; ++e) {
            CheckCancelled();
            adjugate->push_back(crt.Reconstruct(&adjResidues[e * k]));
        }
    }
    return crt.Reconstruct(detResidues.data());
}

// The entries as doubles when all are integers within the lifting's limit.
std::optional<std::vector<double>> SmallIntegers(const std::vector<Fraction>& elements) {
    std::vector<double> a(elements.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!elements[i].Den().IsOneMagnitude())
            return std::nullopt;
        const auto v = dixon::SmallEntry(elements[i].Num());
        if (!v)
            return std::nullopt;
        a[i] = *v;
    }
    return a;
}

// The same test for entries already scaled to integers; a single entry over the limit rules out
// the whole matrix.
std::optional<std::vector<double>> SmallIntegers(const std::vector<BigInt>& entries) {
    std::vector<double> a(entries.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto v = dixon::SmallEntry(entries[i]);
        if (!v)
            return std::nullopt;
        a[i] = *v;
    }
    return a;
}

} // namespace

Fraction Determinant(const std::vector<Fraction>& elements, int n, int dixonFrom) {
    if (n >= dixonFrom) {
        // Integer entries go straight to the lifting; others are scaled to
        // integers first.
        if (auto small = SmallIntegers(elements))
            if (auto det = dixon::Determinant(*small, n))
                return Fraction(std::move(*det), BigInt(1));
    }
    // Reached for small n, for entries that are fractions or too large, and when the lifting
    // returned nothing. Scaling multiplies the determinant by the product of the row lcms, so the
    // results below are divided by s.scale.
    ScaledRows s = ScaleRowsToIntegers(elements, n, n);
    if (n >= dixonFrom)
        if (auto small = SmallIntegers(s.a))
            if (auto det = dixon::Determinant(*small, n))
                return Fraction(std::move(*det), std::move(s.scale));
    return Fraction(IntegerResults(s.a, n, nullptr), std::move(s.scale));
}

std::vector<Fraction> Adjugate(const std::vector<Fraction>& elements, int n,
                               Fraction* determinant) {
    ScaledRows s = ScaleRowsToIntegers(elements, n, n);
    std::vector<BigInt> adj;
    BigInt det = IntegerResults(s.a, n, &adj);
    // A = D^-1 B with D = diag(row lcms), so adj A = adj(B) adj(D^-1)
    // = adj(B) D / det D: column j of adj(B) times lcm_j, over the scale.
    const auto w = static_cast<std::size_t>(n);
    std::vector<Fraction> result;
    result.reserve(adj.size());
    // For A = diag(1/2, 1/3) the lcms are 2 and 3, the scale is 6 and B is the identity, so entry
    // (0, 0) is 1 * 2 / 6 = 1/3.
    for (std::size_t i = 0; i < w; ++i) {
        CheckCancelled();
        for (std::size_t j = 0; j < w; ++j)
            result.emplace_back(Multiply(adj[i * w + j], s.rowLcm[j]), s.scale);
    }
    // The scale may be moved from only here, since every entry above has used it as its
    // denominator.
    if (determinant)
        *determinant = Fraction(std::move(det), std::move(s.scale));
    return result;
}

std::vector<Fraction> Inverse(const std::vector<Fraction>& elements, int n) {
    ScaledRows s = ScaleRowsToIntegers(elements, n, n);
    std::vector<BigInt> adj;
    const BigInt det = IntegerResults(s.a, n, &adj);
    // B is singular exactly when A is, as the row lcms are nonzero. The empty result tells the
    // caller that there is no inverse, and det can serve as a denominator below.
    if (det.IsZero())
        return {};
    // A^-1 = B^-1 D = adj(B) D / det(B).
    const auto w = static_cast<std::size_t>(n);
    std::vector<Fraction> result;
    result.reserve(adj.size());
    // The scale cancels out here: for A = [1/2], B is [1] and the lcm 2, giving 1 * 2 / 1 = 2.
    for (std::size_t i = 0; i < w; ++i) {
        CheckCancelled();
        for (std::size_t j = 0; j < w; ++j)
            result.emplace_back(Multiply(adj[i * w + j], s.rowLcm[j]), det);
    }
    return result;
}

} // namespace multimodular
