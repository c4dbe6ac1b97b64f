#include "core/matrix/StepCheck.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/FractionResidues.h"
#include "core/matrix/ModularArith.h"
#include "core/matrix/RowFit.h"
#include "core/matrix/StepSearch.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace {

using Kind = StepVerdict::Kind;

bool SameRow(const FractionMatrix& a, int i, const FractionMatrix& b, int k) {
    for (int j = 1; j <= a.Cols(); ++j)
        if (!(a.At(i, j) == b.At(k, j)))
            return false;
    return true;
}

// The rows where the two matrices differ.
std::vector<int> ChangedRows(const FractionMatrix& p, const FractionMatrix& n) {
    std::vector<int> changed;
    for (int i = 1; i <= p.Rows(); ++i)
        if (!SameRow(p, i, n, i))
            changed.push_back(i);
    return changed;
}

// The rows of p, read once each when first asked for.
class PreviousRows {
public:
    explicit PreviousRows(const FractionMatrix& p)
        : m_p(p), m_rows(static_cast<std::size_t>(p.Rows()) + 1) {}
    const FractionRow& operator()(int i) {
        FractionRow& row = m_rows[static_cast<std::size_t>(i)];
        if (row.empty())
            row = RowOf(m_p, i);
        return row;
    }

private:
    const FractionMatrix& m_p;
    std::vector<FractionRow> m_rows;
};

// The first form that makes the only changed row i, or a slip of it: the
// scaling, then a replacement with each row j in turn, then a combination
// with each.
template <typename Found>
std::optional<Found> FirstInRow(const RowForms<Found>& forms, const FractionMatrix& p,
                                const FractionMatrix& n, int i) {
    PreviousRows rows(p);
    const FractionRow ni = RowOf(n, i);
    const RowPair row{ni, rows(i), i};
    if (auto found = forms.scaling(row))
        return found;
    for (const auto form : {forms.replacement, forms.combination})
        for (int j = 1; j <= p.Rows(); ++j) {
            CheckCancelled();
            if (j != i)
                if (auto found = form(row, rows(j), j))
                    return found;
        }
    return std::nullopt;
}

std::optional<RowOperation> OneOperation(const FractionMatrix& p, const FractionMatrix& n,
                                         const std::vector<int>& changed) {
    if (changed.size() == 2) {
        const int a = changed[0], b = changed[1];
        if (SameRow(p, a, n, b) && SameRow(p, b, n, a))
            return RowOperation{.kind = RowOperation::Kind::Interchange, .target = a, .source = b};
        return std::nullopt;
    }
    if (changed.size() != 1)
        return std::nullopt;
    return FirstInRow(kOperationForms, p, n, changed.front());
}

FractionMatrix Reduced(FractionMatrix m) {
    m.ReduceRowEchelon();
    return m;
}

// The column of the first nonzero entry of row i, 0 for a zero row.
int LeadingColumn(const FractionMatrix& m, int i) {
    for (int j = 1; j <= m.Cols(); ++j)
        if (!m.At(i, j).IsZero())
            return j;
    return 0;
}

bool IsEchelon(const FractionMatrix& m) {
    int lastLead = 0;
    bool zeroSeen = false;
    for (int i = 1; i <= m.Rows(); ++i) {
        const int lead = LeadingColumn(m, i);
        if (lead == 0) {
            zeroSeen = true;
            continue;
        }
        if (zeroSeen || lead <= lastLead)
            return false;
        lastLead = lead;
    }
    return true;
}

// An echelon form whose leading entries are 1, alone in their columns.
bool IsReducedEchelon(const FractionMatrix& m) {
    if (!IsEchelon(m))
        return false;
    for (int i = 1; i <= m.Rows(); ++i) {
        const int lead = LeadingColumn(m, i);
        if (lead == 0)
            break;
        if (!m.At(i, lead).IsOne())
            return false;
        for (int k = 1; k <= m.Rows(); ++k)
            if (k != i && !m.At(k, lead).IsZero())
                return false;
    }
    return true;
}

// N P = I, row by row: most wrong answers fail on their first row.
bool IsInverseOf(const FractionMatrix& n, const FractionMatrix& p) {
    if (!p.IsSquare() || !n.IsSquare() || n.Rows() != p.Rows())
        return false;
    const int size = p.Rows();
    for (int i = 1; i <= size; ++i) {
        CheckCancelled();
        for (int j = 1; j <= size; ++j) {
            Fraction sum;
            for (int k = 1; k <= size; ++k)
                if (!n.At(i, k).IsZero() && !p.At(k, j).IsZero())
                    sum = Add(sum, Multiply(n.At(i, k), p.At(k, j)));
            if (!(sum == Fraction(i == j ? 1 : 0)))
                return false;
        }
    }
    return true;
}

bool IsTransposeOf(const FractionMatrix& n, const FractionMatrix& p) {
    if (n.Rows() != p.Cols() || n.Cols() != p.Rows())
        return false;
    for (int i = 1; i <= n.Rows(); ++i)
        for (int j = 1; j <= n.Cols(); ++j)
            if (!(n.At(i, j) == p.At(j, i)))
                return false;
    return true;
}

// The rows of n outside the row space of the reduced matrix r: each is
// cleared by r's pivot rows, and what is left is not zero.
std::vector<int> RowsOutside(const FractionMatrix& r, const FractionMatrix& n) {
    std::vector<std::pair<int, int>> pivots; // (row, column) of r
    for (int i = 1; i <= r.Rows(); ++i)
        if (const int j = LeadingColumn(r, i))
            pivots.emplace_back(i, j);
    std::vector<int> outside;
    for (int i = 1; i <= n.Rows(); ++i) {
        CheckCancelled();
        FractionRow v = RowOf(n, i);
        for (const auto& [pr, pc] : pivots) {
            const Fraction f = v[static_cast<std::size_t>(pc - 1)];
            if (f.IsZero())
                continue;
            for (int j = 1; j <= r.Cols(); ++j)
                if (!r.At(pr, j).IsZero())
                    v[static_cast<std::size_t>(j - 1)] =
                        Subtract(v[static_cast<std::size_t>(j - 1)], Multiply(f, r.At(pr, j)));
        }
        for (const Fraction& e : v)
            if (!e.IsZero()) {
                outside.push_back(i);
                break;
            }
    }
    return outside;
}

// The rank of m modulo the first word prime that divides none of its
// denominators. A rank modulo a prime never exceeds the rank over the
// rationals (a minor nonzero modulo p is nonzero), so a full rank found
// here is the rank; a lower one may be an unlucky prime and proves nothing.
int RankModuloAPrime(const FractionMatrix& m) {
    using namespace modular;
    std::optional<MatrixResidues> residues = ResiduesModuloAPrime({&m});
    if (!residues)
        return 0;
    const std::uint64_t p = residues->prime;
    std::vector<std::uint64_t>& a = residues->of.front();
    const int rows = m.Rows(), cols = m.Cols();
    const auto at = [&](int i, int j) -> std::uint64_t& {
        return a[static_cast<std::size_t>(i) * static_cast<std::size_t>(cols) +
                 static_cast<std::size_t>(j)];
    };
    int rank = 0;
    for (int c = 0; c < cols && rank < rows; ++c) {
        CheckCancelled();
        int pivot = rank;
        while (pivot < rows && at(pivot, c) == 0)
            ++pivot;
        if (pivot == rows)
            continue;
        for (int j = c; j < cols; ++j)
            std::swap(at(pivot, j), at(rank, j));
        const std::uint64_t inverse = InvMod(at(rank, c), p);
        for (int i = rank + 1; i < rows; ++i) {
            const std::uint64_t f = MulMod(at(i, c), inverse, p);
            if (f == 0)
                continue;
            for (int j = c; j < cols; ++j)
                at(i, j) = SubMod(at(i, j), MulMod(f, at(rank, j), p), p);
        }
        ++rank;
    }
    return rank;
}

FractionMatrix Identity(int n) {
    FractionMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        m.Set(i, i, Fraction(1));
    return m;
}

// What the answers read of P, worked out when first asked for. Two
// invertible matrices of one size have the same row space, the whole
// space, and the reduced form of the first is the identity: no exact
// reduction is needed then, which matters for long fractions.
class PreviousForms {
public:
    explicit PreviousForms(const FractionMatrix& p) : m_p(p) {}
    bool Invertible() {
        if (!m_invertible)
            m_invertible = m_p.IsSquare() && RankModuloAPrime(m_p) == m_p.Rows();
        return *m_invertible;
    }
    const FractionMatrix& ReducedForm() {
        if (!m_reduced)
            m_reduced = Invertible() ? Identity(m_p.Rows()) : Reduced(m_p);
        return *m_reduced;
    }

private:
    const FractionMatrix& m_p;
    std::optional<bool> m_invertible;
    std::optional<FractionMatrix> m_reduced;
};

StepVerdict Verdict(Kind kind) {
    StepVerdict v;
    v.kind = kind;
    return v;
}

StepVerdict SlipVerdict(RowSlip slip) {
    StepVerdict v = Verdict(Kind::Slip);
    v.slipRow = slip.operation.target;
    v.slipColumn = slip.column;
    v.slipValue = std::move(slip.expected);
    v.operation = std::move(slip.operation);
    return v;
}

// The verdicts on a matrix of P's size that no step or slip made: an
// echelon form, row-equivalent, or not.
StepVerdict RowEquivalence(const FractionMatrix& n, PreviousForms& previous) {
    if (previous.Invertible() && RankModuloAPrime(n) == n.Rows())
        return Verdict(IsEchelon(n) ? Kind::EchelonForm : Kind::RowEquivalent);
    const FractionMatrix& reducedP = previous.ReducedForm();
    if (Reduced(n) == reducedP)
        return Verdict(IsEchelon(n) ? Kind::EchelonForm : Kind::RowEquivalent);
    StepVerdict v = Verdict(Kind::NotRowEquivalent);
    v.wrongRows = RowsOutside(reducedP, n);
    return v;
}

} // namespace

std::optional<RowOperation> SingleOperation(const FractionMatrix& p, const FractionMatrix& n) {
    if (p.Rows() != n.Rows() || p.Cols() != n.Cols())
        return std::nullopt;
    return OneOperation(p, n, ChangedRows(p, n));
}

StepVerdict CheckStep(const FractionMatrix& p, const FractionMatrix& n) {
    const bool sameSize = p.Rows() == n.Rows() && p.Cols() == n.Cols();
    if (!sameSize)
        return Verdict(IsTransposeOf(n, p) ? Kind::Transpose : Kind::DifferentSize);
    const std::vector<int> changed = ChangedRows(p, n);
    if (changed.empty())
        return Verdict(Kind::Unchanged);
    if (auto op = OneOperation(p, n, changed)) {
        StepVerdict v = Verdict(Kind::OneOperation);
        v.operations = {*op};
        v.operation = std::move(*op);
        return v;
    }
    std::optional<RowSlip> slip;
    if (changed.size() > 1) {
        StepSearch search = SearchStep(p, n, changed);
        if (!search.step.empty()) {
            StepVerdict v = Verdict(Kind::Step);
            v.operations = std::move(search.step);
            return v;
        }
        slip = std::move(search.slip);
    }

    PreviousForms previous(p);
    if (IsReducedEchelon(n) && n == previous.ReducedForm())
        return Verdict(Kind::ReducedForm);
    if (IsInverseOf(n, p))
        return Verdict(Kind::Inverse);
    if (IsTransposeOf(n, p))
        return Verdict(Kind::Transpose);

    if (changed.size() == 1)
        slip = FirstInRow(kSlipForms, p, n, changed.front());
    if (slip)
        return SlipVerdict(std::move(*slip));
    return RowEquivalence(n, previous);
}
