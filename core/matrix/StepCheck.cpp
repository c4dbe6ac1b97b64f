#include "core/matrix/StepCheck.h"

#include "core/matrix/CancelToken.h"
#include "core/matrix/Crt.h"
#include "core/matrix/ModularArith.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace {

using Row = std::vector<Fraction>;
using Kind = StepVerdict::Kind;

Row RowOf(const FractionMatrix& m, int i) {
    Row row;
    row.reserve(static_cast<std::size_t>(m.Cols()));
    for (int j = 1; j <= m.Cols(); ++j)
        row.push_back(m.At(i, j));
    return row;
}

bool SameRow(const FractionMatrix& a, int i, const FractionMatrix& b, int k) {
    for (int j = 1; j <= a.Cols(); ++j)
        if (!(a.At(i, j) == b.At(k, j)))
            return false;
    return true;
}

// `target` as c times `base` in every entry, for one c != 0; nothing when
// there is none (a zero base gives none).
std::optional<Fraction> MultipleOf(const Row& target, const Row& base) {
    std::optional<Fraction> c;
    for (std::size_t k = 0; k < base.size(); ++k) {
        if (base[k].IsZero()) {
            if (!target[k].IsZero())
                return std::nullopt;
            continue;
        }
        const Fraction ck = Divide(target[k], base[k]);
        if (!c)
            c = ck;
        else if (!(*c == ck))
            return std::nullopt;
    }
    if (!c || c->IsZero())
        return std::nullopt;
    return c;
}

Row Difference(const Row& a, const Row& b) {
    Row d;
    d.reserve(a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        d.push_back(Subtract(a[k], b[k]));
    return d;
}

// a and b with target = a x + b y in every entry, x and y independent;
// nothing otherwise.
std::optional<std::pair<Fraction, Fraction>> CombinationOf(const Row& target, const Row& x,
                                                           const Row& y) {
    // Two columns where x and y are independent give the only candidate.
    const std::size_t n = x.size();
    for (std::size_t k1 = 0; k1 < n; ++k1)
        for (std::size_t k2 = k1 + 1; k2 < n; ++k2) {
            const Fraction det = Subtract(Multiply(x[k1], y[k2]), Multiply(x[k2], y[k1]));
            if (det.IsZero())
                continue;
            const Fraction a =
                Divide(Subtract(Multiply(target[k1], y[k2]), Multiply(target[k2], y[k1])), det);
            const Fraction b =
                Divide(Subtract(Multiply(x[k1], target[k2]), Multiply(x[k2], target[k1])), det);
            for (std::size_t k = 0; k < n; ++k)
                if (!(Add(Multiply(a, x[k]), Multiply(b, y[k])) == target[k]))
                    return std::nullopt;
            return std::pair{a, b};
        }
    return std::nullopt;
}

// The rows where the two matrices differ.
std::vector<int> ChangedRows(const FractionMatrix& p, const FractionMatrix& n) {
    std::vector<int> changed;
    for (int i = 1; i <= p.Rows(); ++i)
        if (!SameRow(p, i, n, i))
            changed.push_back(i);
    return changed;
}

// A slip: `target` is c times `base` plus `offset` in every entry but one,
// with at least two entries (where base is nonzero) agreeing on that c.
// Gives c, the entry at fault (0-based) and what it should be.
struct Slip {
    Fraction c;
    std::size_t at;
    Fraction expected;
};
std::optional<Slip> SlipOf(const Row& target, const Row& base, const Row* offset) {
    const std::size_t n = base.size();
    const auto value = [&](const Fraction& c, std::size_t k) {
        const Fraction scaled = Multiply(c, base[k]);
        return offset ? Add((*offset)[k], scaled) : scaled;
    };
    // The candidates for c are the ratios of the entries; one that at least
    // two entries agree on is tried.
    std::vector<Fraction> ratios(n);
    std::vector<bool> has(n, false);
    for (std::size_t k = 0; k < n; ++k)
        if (!base[k].IsZero()) {
            ratios[k] = Divide(offset ? Subtract(target[k], (*offset)[k]) : target[k], base[k]);
            has[k] = true;
        }
    for (std::size_t k = 0; k < n; ++k) {
        if (!has[k] || ratios[k].IsZero())
            continue;
        int agreeing = 0;
        for (std::size_t l = 0; l < n; ++l)
            if (has[l] && ratios[l] == ratios[k])
                ++agreeing;
        if (agreeing < 2)
            continue;
        std::optional<std::size_t> wrong;
        bool tooMany = false;
        for (std::size_t l = 0; l < n && !tooMany; ++l)
            if (!(value(ratios[k], l) == target[l])) {
                tooMany = wrong.has_value();
                wrong = l;
            }
        if (!tooMany && wrong)
            return Slip{ratios[k], *wrong, value(ratios[k], *wrong)};
    }
    return std::nullopt;
}

std::optional<StepVerdict> SlipVerdict(const FractionMatrix& p, const FractionMatrix& n, int i) {
    const Row pi = RowOf(p, i), ni = RowOf(n, i);
    const auto verdict = [i](const Slip& slip, RowOperation op) {
        StepVerdict v;
        v.kind = Kind::Slip;
        v.operation = std::move(op);
        v.slipRow = i;
        v.slipColumn = static_cast<int>(slip.at) + 1;
        v.slipValue = slip.expected;
        return v;
    };
    if (const auto slip = SlipOf(ni, pi, nullptr))
        return verdict(
            *slip,
            {.kind = RowOperation::Kind::Scale, .target = i, .source = i, .targetScalar = slip->c});
    for (int j = 1; j <= p.Rows(); ++j) {
        if (j == i)
            continue;
        const Row pj = RowOf(p, j);
        if (const auto slip = SlipOf(ni, pj, &pi))
            return verdict(*slip, {.kind = RowOperation::Kind::Replace,
                                   .target = i,
                                   .source = j,
                                   .sourceScalar = slip->c});
    }
    return std::nullopt;
}

FractionMatrix Reduced(FractionMatrix m) {
    m.ReduceRowEchelon();
    return m;
}

bool IsEchelon(const FractionMatrix& m) {
    int lastLead = 0;
    bool zeroSeen = false;
    for (int i = 1; i <= m.Rows(); ++i) {
        int lead = 0;
        for (int j = 1; j <= m.Cols() && lead == 0; ++j)
            if (!m.At(i, j).IsZero())
                lead = j;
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
    FractionMatrix t = p;
    t.Transpose();
    return t == n;
}

// The rows of n outside the row space of the reduced matrix r: each is
// cleared by r's pivot rows, and what is left is not zero.
std::vector<int> RowsOutside(const FractionMatrix& r, const FractionMatrix& n) {
    std::vector<std::pair<int, int>> pivots; // (row, column) of r
    for (int i = 1; i <= r.Rows(); ++i)
        for (int j = 1; j <= r.Cols(); ++j)
            if (!r.At(i, j).IsZero()) {
                pivots.emplace_back(i, j);
                break;
            }
    std::vector<int> outside;
    for (int i = 1; i <= n.Rows(); ++i) {
        CheckCancelled();
        Row v = RowOf(n, i);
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
    const int rows = m.Rows(), cols = m.Cols();
    for (std::size_t prime = 0; prime < 4; ++prime) {
        const std::uint64_t p = WordPrime(prime);
        std::vector<std::uint64_t> a(static_cast<std::size_t>(rows) *
                                     static_cast<std::size_t>(cols));
        bool usable = true;
        for (std::size_t k = 0; k < a.size() && usable; ++k) {
            const Fraction& e = m.Elements()[k];
            const std::uint64_t den = Residue(e.Den(), p);
            usable = den != 0;
            if (usable)
                a[k] = MulMod(Residue(e.Num(), p), InvMod(den, p), p);
        }
        if (!usable)
            continue;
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
    return 0;
}

bool IsIdentity(const FractionMatrix& m) {
    if (!m.IsSquare())
        return false;
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j)
            if (!(m.At(i, j) == Fraction(i == j ? 1 : 0)))
                return false;
    return true;
}

StepVerdict Verdict(Kind kind) {
    StepVerdict v;
    v.kind = kind;
    return v;
}

} // namespace

std::optional<RowOperation> SingleOperation(const FractionMatrix& p, const FractionMatrix& n) {
    if (p.Rows() != n.Rows() || p.Cols() != n.Cols())
        return std::nullopt;
    const std::vector<int> changed = ChangedRows(p, n);
    if (changed.size() == 2) {
        const int a = changed[0], b = changed[1];
        if (SameRow(p, a, n, b) && SameRow(p, b, n, a))
            return RowOperation{.kind = RowOperation::Kind::Interchange, .target = a, .source = b};
        return std::nullopt;
    }
    if (changed.size() != 1)
        return std::nullopt;
    const int i = changed[0];
    const Row pi = RowOf(p, i), ni = RowOf(n, i);
    if (const auto c = MultipleOf(ni, pi))
        return RowOperation{
            .kind = RowOperation::Kind::Scale, .target = i, .source = i, .targetScalar = *c};
    const Row added = Difference(ni, pi);
    for (int j = 1; j <= p.Rows(); ++j)
        if (j != i)
            if (const auto c = MultipleOf(added, RowOf(p, j)))
                return RowOperation{.kind = RowOperation::Kind::Replace,
                                    .target = i,
                                    .source = j,
                                    .sourceScalar = *c};
    for (int j = 1; j <= p.Rows(); ++j)
        if (j != i)
            if (const auto ab = CombinationOf(ni, pi, RowOf(p, j)); ab && !ab->first.IsZero())
                return RowOperation{.kind = RowOperation::Kind::Replace,
                                    .target = i,
                                    .source = j,
                                    .targetScalar = ab->first,
                                    .sourceScalar = ab->second};
    return std::nullopt;
}

StepVerdict CheckStep(const FractionMatrix& p, const FractionMatrix& n) {
    const bool sameSize = p.Rows() == n.Rows() && p.Cols() == n.Cols();
    if (!sameSize)
        return Verdict(IsTransposeOf(n, p) ? Kind::Transpose : Kind::DifferentSize);
    if (p == n)
        return Verdict(Kind::Unchanged);
    if (auto op = SingleOperation(p, n)) {
        StepVerdict v = Verdict(Kind::OneOperation);
        v.operation = std::move(*op);
        return v;
    }
    if (const std::vector<int> changed = ChangedRows(p, n); changed.size() == 1)
        if (auto slip = SlipVerdict(p, n, changed[0]))
            return std::move(*slip);
    // Two invertible matrices of one size have the same row space, the
    // whole space, and the reduced form of the first is the identity: no
    // exact reduction is needed, which matters for long fractions.
    if (p.IsSquare() && RankModuloAPrime(p) == p.Rows()) {
        if (IsIdentity(n))
            return Verdict(Kind::ReducedForm);
        if (RankModuloAPrime(n) == n.Rows()) {
            if (IsEchelon(n))
                return Verdict(Kind::EchelonForm);
            if (IsInverseOf(n, p))
                return Verdict(Kind::Inverse);
            if (IsTransposeOf(n, p))
                return Verdict(Kind::Transpose);
            return Verdict(Kind::RowEquivalent);
        }
    }
    const FractionMatrix reducedP = Reduced(p);
    if (n == reducedP)
        return Verdict(Kind::ReducedForm);
    const FractionMatrix reducedN = Reduced(n);
    if (IsEchelon(n) && reducedN == reducedP)
        return Verdict(Kind::EchelonForm);
    if (IsInverseOf(n, p))
        return Verdict(Kind::Inverse);
    if (IsTransposeOf(n, p))
        return Verdict(Kind::Transpose);
    if (reducedN == reducedP)
        return Verdict(Kind::RowEquivalent);
    StepVerdict v = Verdict(Kind::NotRowEquivalent);
    v.wrongRows = RowsOutside(reducedP, n);
    return v;
}
