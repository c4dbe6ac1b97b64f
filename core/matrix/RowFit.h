// How one row of a step made by hand follows from the rows before it, in
// exact arithmetic: the row operation that makes it (c R(i), R(i) + c R(j)
// or a R(i) + b R(j)), or the same with one entry wrong (a slip). Check Step
// (StepCheck.h) is built from these. Each costs a few passes over the row.
#pragma once

#include "core/arith/Fraction.h"
#include "core/matrix/FractionMatrix.h"
#include "core/matrix/WorkedSteps.h"

#include <optional>
#include <vector>

using FractionRow = std::vector<Fraction>;

// Row i of m (1-based) as a vector.
FractionRow RowOf(const FractionMatrix& m, int i);

// The rows the operations below look at: `made` is row `target` as the
// step left it, `own` the same row before, and `other` row `source` before
// (source != target).
struct RowPair {
    const FractionRow& made;
    const FractionRow& own;
    int target;
};

// made = c own with c != 0 and c != 1 (a scaling of row target).
std::optional<RowOperation> ScalingMaking(const RowPair& row);
// made = own + c other with c != 0.
std::optional<RowOperation> ReplacementMaking(const RowPair& row, const FractionRow& other,
                                              int source);
// made = a own + b other with a != 0, own and other independent.
std::optional<RowOperation> CombinationMaking(const RowPair& row, const FractionRow& other,
                                              int source);

// A slip: `operation` makes the row in every entry but `column` (1-based),
// which should be `expected`.
struct RowSlip {
    RowOperation operation;
    int column = 0;
    Fraction expected;
};

// The slips of the three forms. The entries that are right must pin the
// operation down with one to spare, so that no single entry decides it: at
// least two entries where the row supplying c is nonzero agree on c, and for
// a R(i) + b R(j) (a, b != 0) any one of the right entries can be left out
// and the rest still determine a and b. A row that is right everywhere is
// no slip.
std::optional<RowSlip> ScalingSlip(const RowPair& row);
std::optional<RowSlip> ReplacementSlip(const RowPair& row, const FractionRow& other, int source);
std::optional<RowSlip> CombinationSlip(const RowPair& row, const FractionRow& other, int source);
// The three forms as one set, an operation's or a slip's, tried in the
// order above: c R(i), R(i) + c R(j), a R(i) + b R(j).
template <typename Found> struct RowForms {
    std::optional<Found> (*scaling)(const RowPair&);
    std::optional<Found> (*replacement)(const RowPair&, const FractionRow&, int);
    std::optional<Found> (*combination)(const RowPair&, const FractionRow&, int);

    // The first that fits the row with row `source` (a null `other`: the
    // scaling only).
    std::optional<Found> First(const RowPair& row, const FractionRow* other, int source) const {
        if (auto found = scaling(row))
            return found;
        if (!other)
            return std::nullopt;
        if (auto found = replacement(row, *other, source))
            return found;
        return combination(row, *other, source);
    }
};

inline constexpr RowForms<RowOperation> kOperationForms{ScalingMaking, ReplacementMaking,
                                                        CombinationMaking};
inline constexpr RowForms<RowSlip> kSlipForms{ScalingSlip, ReplacementSlip, CombinationSlip};
