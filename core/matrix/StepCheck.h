// Checking a step made by hand: how the newest matrix N follows from the
// one before it, P. The verdicts are tried in this order, the first that
// applies wins:
//   1. N is P after one elementary row operation (an interchange, a row
//      scaled by a nonzero number, a multiple of a row added, or a row
//      replaced by a Ri + b Rj with a != 0);
//   2. only one row changed, and it is one entry away from Ri + c Rj or
//      c Ri, with at least two entries agreeing on c (a slip);
//   3. N is a whole answer: the reduced row echelon form of P, an echelon
//      form of P, the inverse of P, or the transpose of P;
//   4. N is row-equivalent to P (the same reduced form);
//   5. otherwise N is not row-equivalent to P, and the rows of N outside the
//      row space of P are named; a different size that is not the transpose
//      has a verdict of its own.
#pragma once

#include "core/matrix/FractionMatrix.h"
#include "core/matrix/WorkedSteps.h"

#include <optional>
#include <vector>

struct StepVerdict {
    enum class Kind {
        Unchanged,        // N is P
        OneOperation,     // `operation`
        Slip,             // `operation`, but entry (slipRow, slipColumn) should be slipValue
        ReducedForm,      // N is the reduced row echelon form of P
        EchelonForm,      // N is an echelon form of P
        Inverse,          // N P = I
        Transpose,        // N is P transposed
        RowEquivalent,    // the same reduced form, more than one operation away
        NotRowEquivalent, // wrongRows: the rows of N outside P's row space
        DifferentSize,    // neither the same size nor the transpose
    };
    Kind kind = Kind::Unchanged;
    RowOperation operation;
    int slipRow = 0; // 1-based
    int slipColumn = 0;
    Fraction slipValue;
    std::vector<int> wrongRows; // 1-based, ascending
};

// The verdict on `next` as a step from `previous` (both nonempty). Checks
// CheckCancelled between rows.
StepVerdict CheckStep(const FractionMatrix& previous, const FractionMatrix& next);

// The one elementary row operation that turns `previous` into `next`, if
// there is one: an interchange, then a scaling, a replacement R(i) + c R(j)
// with the lowest j, then a combined a R(i) + b R(j).
std::optional<RowOperation> SingleOperation(const FractionMatrix& previous,
                                            const FractionMatrix& next);
