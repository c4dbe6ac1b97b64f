// Worked steps: a reduction written out one row operation at a time, the
// way it is done by hand, so that each intermediate matrix can be shown.
//
// The steps follow the textbook order, column by column from the left,
// with the next pivot row r (starting at row 1):
//   1. Pivot choice. Column c has a pivot when one of rows r..m holds a
//      nonzero entry there; a column without one is passed over. Row r is
//      exchanged with a row below it when e(r, c) is 0, or when e(r, c) is
//      not 1 or -1 and a row below holds 1 or -1 (a unit pivot keeps the
//      arithmetic free of fractions). The row taken is the first below r
//      holding 1 or -1, else the first holding a nonzero entry. The choice
//      depends only on the matrix, so it is the same every time.
//   2. Scaling: for the reduced form (without AvoidFractions) row r is
//      scaled so its pivot becomes 1, unless it already is 1.
//   3. Clearing: one step holds every replacement that clears column c —
//      below row r for an echelon form, above and below it for the reduced
//      form. Without AvoidFractions row i becomes R(i) - e(i,c)/p R(r); with
//      it, a R(i) - b R(r) with integers a > 0 and b, a/b = p/e(i,c) in
//      lowest terms, so a matrix of integers stays one.
// With AvoidFractions the reduced form ends with one step that scales every
// row whose leading entry is not 1.
//
// Each step is worked out from the matrix alone (NextStep), so a reduction
// can continue from any matrix, one a user changed by hand included; the
// whole reduction (WorkSteps) is NextStep repeated. Every reduction ends:
// each step either fixes a nonzero pivot, makes it 1, or clears its column.
#pragma once

#include "core/matrix/FractionMatrix.h"

#include <vector>

// One elementary row operation; rows are 1-based.
struct RowOperation {
    enum class Kind { Interchange, Scale, Replace };
    Kind kind = Kind::Replace;
    // The row that changes. Interchange: `target` and `source` exchange
    // places. Scale: row target becomes targetScalar R(target). Replace:
    // row target becomes targetScalar R(target) + sourceScalar R(source),
    // with source != target (targetScalar is 1 for a plain replacement).
    int target = 0;
    int source = 0;
    Fraction targetScalar{1};
    Fraction sourceScalar{0};
    friend bool operator==(const RowOperation&, const RowOperation&) = default;
};

// Applies the operation to m; false (m unchanged) when a row lies outside
// m, a replacement's rows are equal, or a scale is 0.
bool ApplyRowOperation(FractionMatrix& m, const RowOperation& op);

// One step of a reduction: its operations, each changing a different row
// and none reading a row another one changes, so they may be applied in
// any order; and the matrix they make.
struct WorkedStep {
    std::vector<RowOperation> operations;
    FractionMatrix result;
};

struct StepOptions {
    enum class Goal { ReducedEchelon, Echelon };
    Goal goal = Goal::ReducedEchelon;
    bool avoidFractions = false;
    // Pivots are sought in the first pivotColumns columns only (0: in
    // every column); a column among them without a pivot stops the
    // reduction when requirePivots (the left part of [A | I] of a singular
    // A). The inverse asks for both.
    int pivotColumns = 0;
    bool requirePivots = false;
};

struct NextStepOutcome {
    enum class Kind { Step, Done, NoPivot };
    Kind kind = Kind::Done;
    WorkedStep step; // for Step
    int column = 0;  // the column the step works on, or the one without a pivot
};

// The next step of the reduction from m as it stands: Done when m already
// has the form the goal asks for, NoPivot when a required pivot is missing.
NextStepOutcome NextStep(const FractionMatrix& m, const StepOptions& options);

struct StepRun {
    std::vector<WorkedStep> steps;
    bool stoppedWithoutPivot = false; // a required pivot was missing
    int missingColumn = 0;            // then: the column without one
};

// Every step from m to the goal, or to the column where a required pivot is
// missing. Checks CheckCancelled between steps and reports the column it is
// working on as progress.
StepRun WorkSteps(const FractionMatrix& m, const StepOptions& options);

// The determinant of a square matrix as the steps to an echelon form find
// it: the product of the diagonal of the last matrix, the sign of the
// interchanges, and the reciprocal of every target scalar of a combined
// operation (each multiplied the determinant by it).
struct DeterminantWork {
    StepRun run;
    int interchanges = 0;
    Fraction scaled{1};             // the product of the target scalars
    std::vector<Fraction> diagonal; // of the echelon form reached
    Fraction value;
};
// Requires a square matrix (an empty result for any other).
DeterminantWork DeterminantSteps(const FractionMatrix& m, bool avoidFractions);
