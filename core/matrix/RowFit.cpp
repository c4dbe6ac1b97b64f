#include "core/matrix/RowFit.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// `target` as c times `base` in every entry, for one c != 0; nothing when
// there is none (a zero base gives none).
std::optional<Fraction> MultipleOf(const FractionRow& target, const FractionRow& base) {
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

FractionRow Difference(const FractionRow& a, const FractionRow& b) {
    FractionRow d;
    d.reserve(a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        d.push_back(Subtract(a[k], b[k]));
    return d;
}

Fraction Determinant(const FractionRow& x, const FractionRow& y, std::size_t u, std::size_t v) {
    return Subtract(Multiply(x[u], y[v]), Multiply(x[v], y[u]));
}

// Two columns u < v (neither of them `skip`) where x and y are independent,
// found in one pass: u is the first column where either is nonzero, and
// every later column is either independent of u or a multiple of it.
std::optional<std::pair<std::size_t, std::size_t>>
IndependentColumns(const FractionRow& x, const FractionRow& y, std::size_t skip = kNone) {
    std::size_t u = kNone;
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (k == skip)
            continue;
        if (u == kNone) {
            if (!x[k].IsZero() || !y[k].IsZero())
                u = k;
        } else if (!Determinant(x, y, u, k).IsZero()) {
            return std::pair{u, k};
        }
    }
    return std::nullopt;
}

// Whether the columns other than `wrong` determine a and b of a x + b y
// even with any one of them left out: their (x, y) pairs, as directions,
// take three directions or more, or two directions twice each.
bool PinnedWithOneToSpare(const FractionRow& x, const FractionRow& y, std::size_t wrong) {
    std::size_t first = kNone, second = kNone;
    int onFirst = 0, onSecond = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (k == wrong || (x[k].IsZero() && y[k].IsZero()))
            continue;
        if (first == kNone || Determinant(x, y, first, k).IsZero()) {
            first = first == kNone ? k : first;
            ++onFirst;
        } else if (second == kNone || Determinant(x, y, second, k).IsZero()) {
            second = second == kNone ? k : second;
            ++onSecond;
        } else {
            return true;
        }
    }
    return onFirst >= 2 && onSecond >= 2;
}

struct Coefficients {
    Fraction a, b;
};

// The a and b with a x + b y = t in columns u and v (independent there).
Coefficients Solve(const FractionRow& t, const FractionRow& x, const FractionRow& y,
                   std::pair<std::size_t, std::size_t> columns) {
    const auto [u, v] = columns;
    const Fraction det = Determinant(x, y, u, v);
    return {Divide(Subtract(Multiply(t[u], y[v]), Multiply(t[v], y[u])), det),
            Divide(Subtract(Multiply(x[u], t[v]), Multiply(x[v], t[u])), det)};
}

Fraction Combined(const Coefficients& c, const FractionRow& x, const FractionRow& y,
                  std::size_t k) {
    Fraction sum;
    if (!x[k].IsZero())
        sum = Multiply(c.a, x[k]);
    if (!y[k].IsZero())
        sum = Add(sum, Multiply(c.b, y[k]));
    return sum;
}

// The entries of `target` that `value` does not give: none, one (its
// column), or more than one.
struct Misfit {
    int count = 0;
    std::size_t at = 0;
};
template <typename Value> Misfit MisfitOf(const FractionRow& target, const Value& value) {
    Misfit misfit;
    for (std::size_t k = 0; k < target.size() && misfit.count < 2; ++k)
        if (!(value(k) == target[k])) {
            ++misfit.count;
            misfit.at = k;
        }
    return misfit;
}

// A slip of target = offset + c base (no offset: target = c base), with c
// among the ratios of the first two entries where base is nonzero: one of
// them is not the wrong entry, so its ratio is the c of a slip if there is
// one. At least two entries where base is nonzero must agree on c.
struct FactorSlip {
    Fraction c;
    std::size_t at;
    Fraction expected;
};
std::optional<FactorSlip> SlipOfFactor(const FractionRow& target, const FractionRow& base,
                                       const FractionRow* offset) {
    const auto value = [&](const Fraction& c, std::size_t k) {
        const Fraction scaled = base[k].IsZero() ? Fraction() : Multiply(c, base[k]);
        return offset ? Add((*offset)[k], scaled) : scaled;
    };
    int tried = 0;
    for (std::size_t k = 0; k < base.size() && tried < 2; ++k) {
        if (base[k].IsZero())
            continue;
        ++tried;
        const Fraction c = Divide(offset ? Subtract(target[k], (*offset)[k]) : target[k], base[k]);
        if (c.IsZero())
            continue;
        const auto valueAt = [&](std::size_t l) { return value(c, l); };
        const Misfit misfit = MisfitOf(target, valueAt);
        if (misfit.count != 1)
            continue;
        int agreeing = 0;
        for (std::size_t l = 0; l < base.size(); ++l)
            agreeing += l != misfit.at && !base[l].IsZero() ? 1 : 0;
        if (agreeing >= 2)
            return FactorSlip{c, misfit.at, value(c, misfit.at)};
    }
    return std::nullopt;
}

RowOperation Scaling(int target, const Fraction& c) {
    return {
        .kind = RowOperation::Kind::Scale, .target = target, .source = target, .targetScalar = c};
}

RowOperation Replacement(int target, int source, const Fraction& a, const Fraction& b) {
    return {.kind = RowOperation::Kind::Replace,
            .target = target,
            .source = source,
            .targetScalar = a,
            .sourceScalar = b};
}

RowSlip SlipAt(RowOperation op, std::size_t at, Fraction expected) {
    return {std::move(op), static_cast<int>(at) + 1, std::move(expected)};
}

} // namespace

FractionRow RowOf(const FractionMatrix& m, int i) {
    FractionRow row;
    row.reserve(static_cast<std::size_t>(m.Cols()));
    for (int j = 1; j <= m.Cols(); ++j)
        row.push_back(m.At(i, j));
    return row;
}

std::optional<RowOperation> ScalingMaking(const RowPair& row) {
    if (const auto c = MultipleOf(row.made, row.own))
        return Scaling(row.target, *c);
    return std::nullopt;
}

std::optional<RowOperation> ReplacementMaking(const RowPair& row, const FractionRow& other,
                                              int source) {
    if (const auto c = MultipleOf(Difference(row.made, row.own), other))
        return Replacement(row.target, source, Fraction(1), *c);
    return std::nullopt;
}

std::optional<RowOperation> CombinationMaking(const RowPair& row, const FractionRow& other,
                                              int source) {
    const auto columns = IndependentColumns(row.own, other);
    if (!columns)
        return std::nullopt;
    const Coefficients c = Solve(row.made, row.own, other, *columns);
    if (c.a.IsZero() || c.b.IsZero())
        return std::nullopt;
    const auto value = [&](std::size_t k) { return Combined(c, row.own, other, k); };
    if (MisfitOf(row.made, value).count != 0)
        return std::nullopt;
    return Replacement(row.target, source, c.a, c.b);
}

std::optional<RowSlip> ScalingSlip(const RowPair& row) {
    if (const auto slip = SlipOfFactor(row.made, row.own, nullptr))
        return SlipAt(Scaling(row.target, slip->c), slip->at, slip->expected);
    return std::nullopt;
}

std::optional<RowSlip> ReplacementSlip(const RowPair& row, const FractionRow& other, int source) {
    if (const auto slip = SlipOfFactor(row.made, other, &row.own))
        return SlipAt(Replacement(row.target, source, Fraction(1), slip->c), slip->at,
                      slip->expected);
    return std::nullopt;
}

std::optional<RowSlip> CombinationSlip(const RowPair& row, const FractionRow& other, int source) {
    const FractionRow& x = row.own;
    const FractionRow& y = other;
    const auto first = IndependentColumns(x, y);
    if (!first)
        return std::nullopt;
    // The wrong entry is at most one of the first pair's columns, so the
    // pair itself or one found without that column is all right.
    const std::optional<std::pair<std::size_t, std::size_t>> pairs[] = {
        first, IndependentColumns(x, y, first->first), IndependentColumns(x, y, first->second)};
    for (const auto& columns : pairs) {
        if (!columns)
            continue;
        const Coefficients c = Solve(row.made, x, y, *columns);
        if (c.a.IsZero() || c.b.IsZero())
            continue;
        const auto value = [&](std::size_t k) { return Combined(c, x, y, k); };
        const Misfit misfit = MisfitOf(row.made, value);
        if (misfit.count != 1)
            continue;
        if (PinnedWithOneToSpare(x, y, misfit.at))
            return SlipAt(Replacement(row.target, source, c.a, c.b), misfit.at, value(misfit.at));
    }
    return std::nullopt;
}
