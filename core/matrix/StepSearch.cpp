#include "core/matrix/StepSearch.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/FractionResidues.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/ModularRows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using Residues = std::vector<std::uint64_t>;

// Whether t lies in the span of x and y (y null: of x alone), all modulo
// prime: x and y are reduced to a basis, each vector with its pivot column,
// then t by it.
bool InSpan(const std::uint64_t* t, const std::uint64_t* x, const std::uint64_t* y, std::size_t n,
            std::uint64_t prime, Residues& scratch) {
    using namespace modular;
    scratch.resize(3 * n);
    struct Basis {
        const std::uint64_t* row;
        std::size_t pivot;
        std::uint64_t inverse; // of the pivot entry
    };
    Basis basis[2];
    int rank = 0;
    const auto reduce = [&](std::uint64_t* v) {
        for (int r = 0; r < rank; ++r)
            if (const std::uint64_t e = v[basis[r].pivot])
                SubtractMultiple(v, basis[r].row, MulMod(e, basis[r].inverse, prime), 0, n, prime);
    };
    for (const std::uint64_t* v : {x, y}) {
        if (!v)
            continue;
        std::uint64_t* b = scratch.data() + static_cast<std::size_t>(rank) * n;
        std::copy(v, v + n, b);
        reduce(b);
        const std::uint64_t* lead = std::find_if(b, b + n, [](std::uint64_t e) { return e != 0; });
        if (lead != b + n)
            basis[rank++] = {b, static_cast<std::size_t>(lead - b), InvMod(*lead, prime)};
    }
    std::uint64_t* rest = scratch.data() + 2 * n;
    std::copy(t, t + n, rest);
    reduce(rest);
    return std::all_of(rest, rest + n, [](std::uint64_t e) { return e == 0; });
}

class Search {
public:
    Search(const FractionMatrix& p, const FractionMatrix& n, const std::vector<int>& changed)
        : m_p(p), m_n(n), m_changed(changed), m_order(changed),
          m_residues(ResiduesModuloAPrime({&p, &n})),
          m_previousRows(static_cast<std::size_t>(p.Rows()) + 1),
          m_nextRows(static_cast<std::size_t>(p.Rows()) + 1) {}

    // Tries the unchanged row `source` (0: scalings only).
    void Try(int source, StepSearch& result) {
        const std::vector<int> failing = FailingModulo(source);
        if (failing.size() > 1 || (!failing.empty() && result.slip))
            return;
        const FractionRow* other = source ? &Previous(source) : nullptr;
        int wrong = failing.empty() ? 0 : failing.front();
        if (wrong == 0) {
            std::vector<RowOperation> ops;
            wrong = MakeAll(other, source, 0, &ops);
            if (wrong == 0) {
                std::sort(ops.begin(), ops.end(), [](const RowOperation& a, const RowOperation& b) {
                    return a.target < b.target;
                });
                result.step = std::move(ops);
                return;
            }
            if (result.slip)
                return;
        }
        // One row is wrong: a slip if that row is one and the others are right.
        auto slip = kSlipForms.First(Pair(wrong), other, source);
        if (slip && MakeAll(other, source, wrong, nullptr) == 0)
            result.slip = std::move(slip);
    }

private:
    const FractionMatrix& m_p;
    const FractionMatrix& m_n;
    const std::vector<int>& m_changed;
    std::vector<int> m_order; // the changed rows in the order the exact tests take them
    std::optional<MatrixResidues> m_residues;
    std::vector<FractionRow> m_previousRows, m_nextRows; // filled when first read
    Residues m_scratch;

    const std::uint64_t* ResidueRow(std::size_t which, int i) const {
        return m_residues->of[which].data() +
               static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m_p.Cols());
    }

    // The changed rows that cannot be made from their own row and `source`
    // modulo the prime (at most two are named); none when no prime served.
    std::vector<int> FailingModulo(int source) {
        std::vector<int> failing;
        if (!m_residues)
            return failing;
        const auto cols = static_cast<std::size_t>(m_p.Cols());
        for (const int i : m_changed) {
            const std::uint64_t* other = source ? ResidueRow(0, source) : nullptr;
            if (!InSpan(ResidueRow(1, i), ResidueRow(0, i), other, cols, m_residues->prime,
                        m_scratch))
                failing.push_back(i);
            if (failing.size() > 1)
                break;
        }
        return failing;
    }

    static const FractionRow& Cached(std::vector<FractionRow>& rows, const FractionMatrix& m,
                                     int i) {
        FractionRow& row = rows[static_cast<std::size_t>(i)];
        if (row.empty())
            row = RowOf(m, i);
        return row;
    }
    const FractionRow& Previous(int i) { return Cached(m_previousRows, m_p, i); }

    // Makes every changed row but `skip` from its own row and `source` in
    // exact arithmetic, into `ops` when given; the first row that cannot be
    // made, or 0. That row is tried first from then on: with repeated rows
    // in P the same row fails for one p after another, and then at once.
    int MakeAll(const FractionRow* other, int source, int skip, std::vector<RowOperation>* ops) {
        for (std::size_t k = 0; k < m_order.size(); ++k) {
            const int i = m_order[k];
            if (i == skip)
                continue;
            if (auto op = kOperationForms.First(Pair(i), other, source)) {
                if (ops)
                    ops->push_back(std::move(*op));
                continue;
            }
            std::rotate(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(k),
                        m_order.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            return i;
        }
        return 0;
    }
    RowPair Pair(int i) { return {Cached(m_nextRows, m_n, i), Previous(i), i}; }
};

} // namespace

StepSearch SearchStep(const FractionMatrix& previous, const FractionMatrix& next,
                      const std::vector<int>& changed) {
    StepSearch result;
    Search search(previous, next, changed);
    bool unchangedSeen = false;
    for (int p = 1, k = 0; p <= previous.Rows(); ++p) {
        if (k < static_cast<int>(changed.size()) && changed[static_cast<std::size_t>(k)] == p) {
            ++k;
            continue;
        }
        unchangedSeen = true;
        CheckCancelled();
        search.Try(p, result);
        if (!result.step.empty())
            return result;
    }
    if (!unchangedSeen)
        search.Try(0, result);
    return result;
}
