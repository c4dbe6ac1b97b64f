// Checking a step made by hand: how the newest matrix N follows from the
// one before it, P. The verdicts are tried in this order, the first that
// applies wins:
//   1. N is P after one elementary row operation (an interchange, a row
//      scaled by a nonzero number, a multiple of a row added, or a row
//      replaced by a Ri + b Rj with a != 0);
//   2. N is P after one step of several operations, as the worked steps
//      write one (StepSearch.h): the replacements Ri + c Rp or a Ri + b Rp
//      that clear a column with one unchanged row p (the lowest that
//      works), or rows scaled at once. A single operation stays 1; a step
//      that also makes a whole answer below is named as the step, since
//      that is what the student did and its labels can be written;
//   3. N is the reduced row echelon form, the inverse or the transpose of
//      P: answers that are unique, which a student who wrote one expects
//      to hear even when N also happens to be one entry away from a step
//      (as it is when P's row space holds a row with a single nonzero
//      entry), so they come before the slips;
//   4. a slip: one entry of N wrong in an otherwise correct 1 or 2 — only
//      one row changed and it is one entry away from c Ri, Ri + c Rj or
//      a Ri + b Rj, or several changed and all but one make a step of 2
//      while that one is one entry away from its operation with the same
//      p. The entries that are right must pin the operation down with one
//      to spare (RowFit.h);
//   5. N is an echelon form of P — after the slips, because an echelon
//      form is not unique: for an invertible P every invertible triangular
//      matrix is one, and a slip in the last step of a forward elimination
//      often leaves one;
//   6. N is row-equivalent to P (the same reduced form);
//   7. otherwise N is not row-equivalent to P, and the rows of N outside the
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
        Step,             // `operations`, one step of several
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
    // The operations that make N, ascending by the row they change:
    // `operation` alone for OneOperation, the step's for Step.
    std::vector<RowOperation> operations;
    int slipRow = 0; // 1-based
    int slipColumn = 0;
    Fraction slipValue;
    std::vector<int> wrongRows; // 1-based, ascending
};

// The verdict on `next` as a step from `previous` (both nonempty). Checks
// CheckCancelled between rows. Besides the reductions that the whole
// answers and row equivalence need, the work grows with the size of the
// matrices times the number of unchanged rows tried as p, in word
// operations; exact arithmetic runs only on rows that can fit.
StepVerdict CheckStep(const FractionMatrix& previous, const FractionMatrix& next);

// The one elementary row operation that turns `previous` into `next`, if
// there is one: an interchange, then a scaling, a replacement R(i) + c R(j)
// with the lowest j, then a combined a R(i) + b R(j).
std::optional<RowOperation> SingleOperation(const FractionMatrix& previous,
                                            const FractionMatrix& next);
