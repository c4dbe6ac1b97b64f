#include "core/matrix/CertifiedEchelon.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/CommonDenominator.h"
#include "core/matrix/Crt.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/ModularElimination.h"
#include "core/matrix/ModularRows.h"
#include "core/matrix/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace certified_echelon {

namespace {

using Residues = std::vector<std::uint64_t>;

// The free columns' product goes entry by entry when at most one entry in
// this many is nonzero: the row update does four residues per instruction.
constexpr std::size_t kSparseFactor = 8;

struct Profile {
    std::vector<std::size_t> columns; // pivot columns, rising
    std::vector<std::size_t> rows;    // the original row of each pivot
};

// Gaussian elimination modulo p, each column's pivot the first usable row.
Profile RankProfile(const std::vector<BigInt>& b, std::size_t nr, std::size_t nc, std::uint64_t p) {
    Residues m;
    modular::Residues(b, p, m);
    std::vector<std::size_t> order(nr);
    std::iota(order.begin(), order.end(), 0);
    Profile profile;
    std::size_t rank = 0;
    for (std::size_t c = 0; c < nc && rank < nr; ++c) {
        CheckCancelled();
        std::size_t r = rank;
        while (r < nr && m[r * nc + c] == 0)
            ++r;
        if (r == nr)
            continue;
        if (r != rank) {
            std::swap_ranges(m.begin() + static_cast<std::ptrdiff_t>(r * nc),
                             m.begin() + static_cast<std::ptrdiff_t>(r * nc + nc),
                             m.begin() + static_cast<std::ptrdiff_t>(rank * nc));
            std::swap(order[r], order[rank]);
        }
        const std::uint64_t* pivotRow = &m[rank * nc];
        const modular::ShoupFactor inv = modular::MakeShoup(modular::InvMod(pivotRow[c], p), p);
        for (std::size_t i = rank + 1; i < nr; ++i) {
            std::uint64_t* row = &m[i * nc];
            if (row[c] == 0)
                continue;
            modular::SubtractMultiple(row, pivotRow, modular::MulShoup(row[c], inv, p), c, nc, p);
        }
        profile.columns.push_back(c);
        profile.rows.push_back(order[rank]);
        ++rank;
    }
    return profile;
}

// out[j] += f * x[j] mod p for j in [0, count), through the row update.
void AddMultiple(std::uint64_t* out, const std::uint64_t* x, std::uint64_t f, std::size_t count,
                 std::uint64_t p) {
    if (f != 0)
        modular::SubtractMultiple(out, x, p - f, 0, count, p);
}

// n = adj f modulo p, adj r x r and f r x nf row-major, n by rows. Row by
// row through the vectorised row update; but when f is mostly zeros (the
// identity of [A | I]), only its nonzero entries are visited, each adding
// a multiple of a column of adj: r products each instead of r * r per row.
void FreeProduct(const Residues& adj, const Residues& f, std::size_t r, std::size_t nf,
                 std::uint64_t p, std::vector<Residues>& n) {
    for (Residues& row : n)
        std::fill(row.begin(), row.end(), 0);
    const auto nonzeros = static_cast<std::size_t>(
        std::count_if(f.begin(), f.end(), [](std::uint64_t v) { return v != 0; }));
    if (nonzeros * kSparseFactor > r * nf) {
        for (std::size_t a = 0; a < r; ++a)
            for (std::size_t c = 0; c < r; ++c)
                AddMultiple(n[a].data(), f.data() + c * nf, adj[a * r + c], nf, p);
        return;
    }
    for (std::size_t c = 0; c < r; ++c)
        for (std::size_t j = 0; j < nf; ++j) {
            const std::uint64_t v = f[c * nf + j];
            if (v == 0)
                continue;
            const modular::ShoupFactor factor = modular::MakeShoup(v, p);
            for (std::size_t a = 0; a < r; ++a)
                n[a][j] = modular::AddMod(n[a][j], modular::MulShoup(adj[a * r + c], factor, p), p);
        }
}

std::optional<std::vector<Fraction>> TryPrime(const std::vector<BigInt>& b, std::size_t nr,
                                              std::size_t nc, std::uint64_t profilePrime) {
    const Profile profile = RankProfile(b, nr, nc, profilePrime);
    const std::size_t r = profile.columns.size();
    std::vector<Fraction> result(nr * nc);
    if (r == 0) {
        // Certified only by every entry being zero.
        for (const BigInt& x : b)
            if (!x.IsZero())
                return std::nullopt;
        return result;
    }
    std::vector<bool> isPivot(nc, false), inQ(nr, false);
    for (std::size_t c : profile.columns)
        isPivot[c] = true;
    for (std::size_t i : profile.rows)
        inQ[i] = true;
    std::vector<std::size_t> free, others; // non-pivot columns, rows outside Q
    for (std::size_t j = 0; j < nc; ++j)
        if (!isPivot[j])
            free.push_back(j);
    for (std::size_t i = 0; i < nr; ++i)
        if (!inQ[i])
            others.push_back(i);

    // The rows of Q have been found independent modulo a prime, so B[Q,P]
    // is invertible over the rationals.
    for (std::size_t k = 0; k < r; ++k)
        result[k * nc + profile.columns[k]] = Fraction(1);
    if (free.empty() && others.empty())
        return result;

    // Bounds: the entries of adj(B[Q,P]) B[Q,:] and det B[Q,P] are r x r
    // minors of B[Q,:]; the check's two sides are below that times
    // (r + 1) max |b|.
    double log2Minors = 0, log2Max = 0;
    std::vector<double> logs(nc);
    for (std::size_t i : profile.rows) {
        for (std::size_t j = 0; j < nc; ++j)
            logs[j] = modular::Log2Magnitude(b[i * nc + j]);
        log2Minors += std::max(0.0, modular::Log2Norm(logs));
    }
    for (const BigInt& x : b)
        log2Max = std::max(log2Max, modular::Log2Magnitude(x));
    const double log2Check =
        others.empty() ? log2Minors : log2Minors + log2Max + std::log2(double(r + 1));
    const std::size_t k = modular::PrimesForBound(log2Check);
    const modular::Crt crt(k);

    const std::size_t nf = free.size();
    std::vector<std::uint64_t> detResidues(k), numResidues(r * nf * k);
    Residues bqp(r * r), bqFree(r * nf), adj, check(nf);
    std::vector<Residues> n(r, Residues(nf));
    for (std::size_t t = 0; t < k; ++t) {
        CheckCancelled();
        ReportProgress(ProgressUnit::Prime, t, k);
        const std::uint64_t p = crt.Prime(t);
        Residues bm;
        modular::Residues(b, p, bm);
        for (std::size_t a = 0; a < r; ++a) {
            for (std::size_t c = 0; c < r; ++c)
                bqp[a * r + c] = bm[profile.rows[a] * nc + profile.columns[c]];
            for (std::size_t f = 0; f < nf; ++f)
                bqFree[a * nf + f] = bm[profile.rows[a] * nc + free[f]];
        }
        const std::uint64_t det = modular::Adjugate(bqp, static_cast<int>(r), p, adj);
        detResidues[t] = det;
        // N = adj(B[Q,P]) B[Q,:] on the free columns (on P it is det * I).
        FreeProduct(adj, bqFree, r, nf, p, n);
        for (std::size_t a = 0; a < r; ++a)
            for (std::size_t f = 0; f < nf; ++f)
                numResidues[(a * nf + f) * k + t] = n[a][f];
        // det * B[i,:] = B[i,P] N for the rows outside Q, on the free columns
        // (on P both sides are det * B[i,P]).
        for (std::size_t i : others) {
            std::fill(check.begin(), check.end(), 0);
            for (std::size_t a = 0; a < r; ++a)
                AddMultiple(check.data(), n[a].data(), bm[i * nc + profile.columns[a]], nf, p);
            for (std::size_t c = 0; c < nf; ++c)
                if (check[c] != modular::MulMod(det, bm[i * nc + free[c]], p))
                    return std::nullopt;
        }
    }
    ReportProgress(ProgressUnit::Prime, k, k);
    // The shape: row a is zero left of its pivot. A value is zero exactly
    // when all its residues are.
    for (std::size_t a = 0; a < r; ++a)
        for (std::size_t f = 0; f < nf && free[f] < profile.columns[a]; ++f)
            for (std::size_t t = 0; t < k; ++t)
                if (numResidues[(a * nf + f) * k + t] != 0)
                    return std::nullopt;
    const BigInt det = crt.Reconstruct(detResidues.data());
    std::vector<BigInt> numerators;
    numerators.reserve(r * nf);
    for (std::size_t a = 0; a < r; ++a) {
        CheckCancelled();
        for (std::size_t f = 0; f < nf; ++f)
            numerators.push_back(crt.Reconstruct(&numResidues[(a * nf + f) * k]));
    }
    std::vector<Fraction> values = common_denominator::OverDenominator(std::move(numerators), det);
    for (std::size_t a = 0; a < r; ++a)
        for (std::size_t f = 0; f < nf; ++f)
            result[a * nc + free[f]] = std::move(values[a * nf + f]);
    return result;
}

} // namespace

std::optional<std::vector<Fraction>> ReducedRowEchelon(const std::vector<Fraction>& elements,
                                                       int rows, int cols, int attempts) {
    const ScaledRows s = ScaleRowsToIntegers(elements, rows, cols);
    const auto nr = static_cast<std::size_t>(rows), nc = static_cast<std::size_t>(cols);
    for (int t = 0; t < attempts; ++t) {
        if (auto r = TryPrime(s.a, nr, nc, modular::WordPrime(static_cast<std::size_t>(t))))
            return r;
    }
    return std::nullopt;
}

} // namespace certified_echelon
