/*
 * Finds a reduction by asking again and again what the current matrix still lacks. NextStep scans
 * the columns from the left and returns at the first interchange, scaling or clearing that is due,
 * which MakeStep applies to a copy; WorkSteps feeds each result back in until nothing is due or a
 * required pivot is missing. No position is kept between calls, so a finished column has to pass
 * the same tests again without yielding an operation. DeterminantSteps runs the echelon reduction
 * and then undoes what its operations did to the determinant.
 */
#include "core/matrix/WorkedSteps.h"

#include "core/matrix/CancelToken.h"

#include <utility>

namespace {

using Goal = StepOptions::Goal;

bool IsUnit(const Fraction& v) {
    return v.Den().IsOneMagnitude() && v.Num().IsOneMagnitude();
}

// The row below r to exchange with row r for the pivot in column c, or 0
// when row r keeps it (see the header for the rule).
int InterchangeRow(const FractionMatrix& m, int r, int c) {
    const Fraction& p = m.At(r, c);
    if (IsUnit(p))
        return 0;
    int firstNonzero = 0;
    for (int i = r + 1; i <= m.Rows(); ++i) {
        const Fraction& e = m.At(i, c);
        if (e.IsZero())
            continue;
        if (IsUnit(e))
            return i;
        if (firstNonzero == 0)
            firstNonzero = i;
    }
    // A nonzero p gives way only to a unit. Exchanging 3 for a 2 below it would leave the 3 below,
    // and the next call would exchange them back, without end.
    return p.IsZero() ? firstNonzero : 0;
}

// The operation that clears e(i, c) with the pivot p in row r.
RowOperation Clearing(const FractionMatrix& m, int i, int r, int c, bool avoidFractions) {
    // Both p and e must be nonzero, as each is a divisor in one of the two forms; NextStep calls
    // this only then.
    const Fraction& p = m.At(r, c);
    const Fraction& e = m.At(i, c);
    RowOperation op{.kind = RowOperation::Kind::Replace, .target = i, .source = r};
    if (!avoidFractions) {
        op.sourceScalar = Divide(e, p).Negated();
        return op;
    }
    // a e - b p = 0 with a / b = p / e in lowest terms, a > 0.
    const Fraction ratio = Divide(p, e);
    // With p = 4 and e = 6 the ratio 2/3 gives 2 R(i) - 3 R(r), and 12 - 12 = 0.
    BigInt a = ratio.Num();
    BigInt b = ratio.Den();
    // With p = -4 and e = 6, a = -2 and b = 3 become 2 and -3, so the operation is 2 R(i) + 3
    // R(r).
    if (a.Sign() < 0) {
        a.Negate();
        b.Negate();
    }
    op.targetScalar = Fraction(std::move(a), BigInt(1));
    b.Negate();
    op.sourceScalar = Fraction(std::move(b), BigInt(1));
    return op;
}

NextStepOutcome Outcome(NextStepOutcome::Kind kind, int column) {
    NextStepOutcome out;
    out.kind = kind;
    out.column = column;
    return out;
}

NextStepOutcome MakeStep(const FractionMatrix& m, std::vector<RowOperation> operations,
                         int column) {
    NextStepOutcome out = Outcome(NextStepOutcome::Kind::Step, column);
    // Working on a copy keeps m intact, which WorkSteps needs: m is usually the stored result of
    // the step before.
    out.step.result = m;
    for (const RowOperation& op : operations)
        ApplyRowOperation(out.step.result, op);
    out.step.operations = std::move(operations);
    return out;
}

// The last step of the reduced form with AvoidFractions: every nonzero row
// scaled so its leading entry is 1. Nothing when they all are.
std::vector<RowOperation> FinalScaling(const FractionMatrix& m) {
    std::vector<RowOperation> operations;
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j) {
            // Only the first nonzero entry of a row counts: a row starting 0, 4 is scaled by 1/4,
            // and a zero row adds nothing.
            const Fraction& lead = m.At(i, j);
            if (lead.IsZero())
                continue;
            if (!lead.IsOne())
                operations.push_back({.kind = RowOperation::Kind::Scale,
                                      .target = i,
                                      .source = i,
                                      .targetScalar = Divide(Fraction(1), lead)});
            break;
        }
    return operations;
}

} // namespace

bool ApplyRowOperation(FractionMatrix& m, const RowOperation& op) {
    if (!m.HasRow(op.target) || !m.HasRow(op.source))
        return false;
    switch (op.kind) {
    case RowOperation::Kind::Interchange:
        return m.InterchangeRows(op.target, op.source);
    case RowOperation::Kind::Scale:
        return !op.targetScalar.IsZero() && m.MultiplyRow(op.target, op.targetScalar);
    case RowOperation::Kind::Replace:
        // Tested before the row is touched, because a replacement makes two changes and a refusal
        // must leave m as it was.
        if (op.source == op.target || op.targetScalar.IsZero())
            return false;
        // The target is scaled first, or its scalar would multiply the added part too: 2 R(i) - 3
        // R(r) on 6 and 4 gives 12 - 12 = 0, the other order 2(6 - 12) = -12.
        if (!op.targetScalar.IsOne())
            m.MultiplyRow(op.target, op.targetScalar);
        return m.AddMultipleOfRow(op.target, op.sourceScalar, op.source);
    }
    return false;
}

NextStepOutcome NextStep(const FractionMatrix& m, const StepOptions& options) {
    const bool reduced = options.goal == Goal::ReducedEchelon;
    const int columns = options.pivotColumns > 0 && options.pivotColumns < m.Cols()
                            ? options.pivotColumns
                            : m.Cols();
    int r = 1;
    for (int c = 1; c <= columns && r <= m.Rows(); ++c) {
        // A column passed over leaves r alone, so the same row looks for its pivot in the next
        // column.
        if (m.FirstNonzeroInColumn(c, r) == 0) {
            if (options.requirePivots)
                return Outcome(NextStepOutcome::Kind::NoPivot, c);
            continue;
        }
        if (const int s = InterchangeRow(m, r, c); s != 0)
            return MakeStep(
                m, {{.kind = RowOperation::Kind::Interchange, .target = r, .source = s}}, c);
        // p is nonzero here: the column has a nonzero entry from row r down, and a zero in row r
        // would have been exchanged above.
        const Fraction& p = m.At(r, c);
        // Scaling comes before clearing, so the multiplier is then e(i, c) itself. With
        // avoidFractions it waits for FinalScaling.
        if (reduced && !options.avoidFractions && !p.IsOne())
            return MakeStep(m,
                            {{.kind = RowOperation::Kind::Scale,
                              .target = r,
                              .source = r,
                              .targetScalar = Divide(Fraction(1), p)}},
                            c);
        std::vector<RowOperation> clearing;
        for (int i = reduced ? 1 : r + 1; i <= m.Rows(); ++i)
            if (i != r && !m.At(i, c).IsZero())
                clearing.push_back(Clearing(m, i, r, c, options.avoidFractions));
        if (!clearing.empty())
            return MakeStep(m, std::move(clearing), c);
        // Reached only when column c needs nothing more, so r counts the pivots already settled.
        ++r;
    }
    // Once this step has been applied the leading entries are 1, FinalScaling returns nothing and
    // the next call ends with Done.
    if (reduced && options.avoidFractions)
        if (std::vector<RowOperation> scaling = FinalScaling(m); !scaling.empty())
            return MakeStep(m, std::move(scaling), m.Cols());
    return Outcome(NextStepOutcome::Kind::Done, 0);
}

StepRun WorkSteps(const FractionMatrix& m, const StepOptions& options) {
    StepRun run;
    const FractionMatrix* current = &m;
    for (;;) {
        CheckCancelled();
        NextStepOutcome next = NextStep(*current, options);
        if (next.kind == NextStepOutcome::Kind::Done)
            break;
        // The steps made so far stay in the run, so the work up to the missing pivot can still be
        // shown.
        if (next.kind == NextStepOutcome::Kind::NoPivot) {
            run.stoppedWithoutPivot = true;
            run.missingColumn = next.column;
            break;
        }
        ReportProgress(ProgressUnit::Column, static_cast<std::size_t>(next.column),
                       static_cast<std::size_t>(m.Cols()));
        run.steps.push_back(std::move(next.step));
        // push_back may move the stored steps, so the pointer is taken afresh after each one.
        current = &run.steps.back().result;
    }
    return run;
}

DeterminantWork DeterminantSteps(const FractionMatrix& m, bool avoidFractions) {
    DeterminantWork work;
    if (!m.IsSquare() || m.IsEmpty())
        return work;
    work.run = WorkSteps(m, {.goal = StepOptions::Goal::Echelon, .avoidFractions = avoidFractions});
    for (const WorkedStep& step : work.run.steps)
        for (const RowOperation& op : step.operations) {
            if (op.kind == RowOperation::Kind::Interchange)
                ++work.interchanges;
            else
                work.scaled = Multiply(work.scaled, op.targetScalar);
        }
    const FractionMatrix& last = work.run.steps.empty() ? m : work.run.steps.back().result;
    Fraction product(1);
    for (int i = 1; i <= last.Rows(); ++i) {
        // A square echelon form is triangular, and a missing pivot leaves a 0 on its diagonal,
        // which makes the value 0.
        work.diagonal.push_back(last.At(i, i));
        product = Multiply(product, last.At(i, i));
    }
    // For rows (2, 1) and (3, 4) with avoidFractions, 2 R(2) - 3 R(1) gives (0, 5); the diagonal
    // product 10 over the scalar 2 is the determinant 5.
    product = Divide(product, work.scaled);
    work.value = work.interchanges % 2 == 1 ? product.Negated() : product;
    return work;
}
