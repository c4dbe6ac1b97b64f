// One step of several row operations made at once, the way a worked step
// writes it (WorkedSteps.h): every changed row i becomes c R(i), or
// a R(i) + b R(p) with a != 0, where p is one row the step leaves
// unchanged (the pivot row of a cleared column) and the same for every
// row. Without an unchanged row only scalings can make a step.
#pragma once

#include "core/matrix/FractionMatrix.h"
#include "core/matrix/RowFit.h"
#include "core/matrix/WorkedSteps.h"

#include <optional>
#include <vector>

struct StepSearch {
    // The step's operations, ascending by row; empty when there is none.
    std::vector<RowOperation> step;
    // When there is none: a step with one entry wrong, every changed row
    // but one made as above and that one a slip (RowFit.h) of its
    // operation with the same row p.
    std::optional<RowSlip> slip;
};

// Searches the step from `previous` to `next` (the same size), whose
// changed rows are `changed` (ascending, at least two). The row p is the
// lowest unchanged row that makes a step; the slip is the one for the
// lowest p that gives one. Each p is first tried modulo a word prime, which
// rules out a row in a few word operations per entry, so the exact
// arithmetic runs only for the rows of a p that can work. Checks
// CheckCancelled for every p.
StepSearch SearchStep(const FractionMatrix& previous, const FractionMatrix& next,
                      const std::vector<int>& changed);
