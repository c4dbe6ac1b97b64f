// The worked steps: the order of a reduction done by hand, checked on small
// examples written out in full, and seeded property tests that every step
// is exactly what its operations say and that the reductions end where the
// one-shot commands do.
#include "core/matrix/WorkedSteps.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace matrix_test;
using Kind = RowOperation::Kind;
using Goal = StepOptions::Goal;

// The operations written the way a test reads them: "R1<>R3", "1/2R1",
// "R2+-3R1" (plain replacement), "3R2+-2R1" (combined).
std::string Describe(const RowOperation& op) {
    // Row numbers are printed as they are stored, counting from 1. Both strings are built for
    // every kind, though a scaling has no use for the source.
    const std::string t = std::to_string(op.target), s = std::to_string(op.source);
    switch (op.kind) {
    case Kind::Interchange:
        return "R" + t + "<>R" + s;
    case Kind::Scale:
        return op.targetScalar.ToText() + "R" + t;
    case Kind::Replace:
        // A target scalar of one is left out, while the source scalar is always written after a
        // plus sign. So scalars 1 and -3 read R2+-3R1, and 1 and 1 read R1+1R2. The expected
        // strings in the tables have to follow this exactly.
        return (op.targetScalar.IsOne() ? "" : op.targetScalar.ToText()) + "R" + t + "+" +
               op.sourceScalar.ToText() + "R" + s;
    }
    return "?";
}

// Operations of one step are joined by commas and followed by the matrix after all of them,
// because a step that clears a column has one result, not one for each row.
std::string Describe(const WorkedStep& step) {
    std::string text;
    for (const RowOperation& op : step.operations)
        text += (text.empty() ? "" : ", ") + Describe(op);
    return text + " -> " + Text(step.result);
}

// Gives one line for each step in the order worked, and an empty list for a run without steps,
// which is what the cases that need no work compare against.
std::vector<std::string> Describe(const StepRun& run) {
    std::vector<std::string> lines;
    for (const WorkedStep& step : run.steps)
        lines.push_back(Describe(step));
    return lines;
}

// Empty options stand for the defaults, which these cases show to be a full reduction with
// fractions allowed. Empty steps are a real expectation too: the matrix must be left as it is.
struct WorkedCase {
    const char* name;
    const char* matrix;
    StepOptions options;
    std::vector<std::string> steps;
};

class WorkedExamples : public ::testing::TestWithParam<WorkedCase> {};

// The whole list is compared at once, so a missing, extra or reordered step fails just as a wrong
// scalar or a wrong intermediate matrix does.
TEST_P(WorkedExamples, StepByStep) {
    const WorkedCase& c = GetParam();
    EXPECT_EQ(Describe(WorkSteps(M(c.matrix), c.options)), c.steps);
}

// The intermediate matrices follow from the operations and can be checked by hand when a case is
// added. In the first case the last step adds 7/2 of row 3 to row 1, and the final entry becomes
// -11/2 + 7/2 * 47/27 = 16/27. In the case that avoids fractions, 2R2+-3R1 gives 2 * (3 5) - 3 *
// (2 3) = (0 1), so the division by 2 can wait until the end.
const WorkedCase kWorkedCases[] = {
    {.name = "UniqueSolutionOfThreeEquations",
     .matrix = "2 4 -2 2; -3 1 5 8; 1 -1 2 3",
     .options = {},
     .steps = {"R1<>R3 -> 1 -1 2 3; -3 1 5 8; 2 4 -2 2",
               "R2+3R1, R3+-2R1 -> 1 -1 2 3; 0 -2 11 17; 0 6 -6 -4",
               "-1/2R2 -> 1 -1 2 3; 0 1 -11/2 -17/2; 0 6 -6 -4",
               "R1+1R2, R3+-6R2 -> 1 0 -7/2 -11/2; 0 1 -11/2 -17/2; 0 0 27 47",
               "1/27R3 -> 1 0 -7/2 -11/2; 0 1 -11/2 -17/2; 0 0 1 47/27",
               "R1+7/2R3, R2+11/2R3 -> 1 0 0 16/27; 0 1 0 29/27; 0 0 1 47/27"}},
    {.name = "UnitPivotBelowIsTakenFirst",
     .matrix = "2 1; 1 3",
     .options = {},
     .steps = {"R1<>R2 -> 1 3; 2 1", "R2+-2R1 -> 1 3; 0 -5", "-1/5R2 -> 1 3; 0 1",
               "R1+-3R2 -> 1 0; 0 1"}},
    {.name = "ZeroPivotIsExchangedAndEmptyColumnPassedOver",
     .matrix = "0 0 2; 0 3 6",
     .options = {},
     .steps = {"R1<>R2 -> 0 3 6; 0 0 2", "1/3R1 -> 0 1 2; 0 0 2", "1/2R2 -> 0 1 2; 0 0 1",
               "R1+-2R2 -> 0 1 0; 0 0 1"}},
    {.name = "InconsistentSystemKeepsItsLastRow",
     .matrix = "1 1 2; 2 2 5",
     .options = {},
     .steps = {"R2+-2R1 -> 1 1 2; 0 0 1", "R1+-2R2 -> 1 1 0; 0 0 1"}},
    {.name = "EchelonClearsOnlyBelowAndNeverScales",
     .matrix = "2 4 -2; 4 9 -3; -2 -3 7",
     .options = {.goal = Goal::Echelon},
     .steps = {"R2+-2R1, R3+1R1 -> 2 4 -2; 0 1 1; 0 1 5", "R3+-1R2 -> 2 4 -2; 0 1 1; 0 0 4"}},
    {.name = "AvoidFractionsCombinesRowsThenScalesOnce",
     .matrix = "2 3; 3 5",
     .options = {.avoidFractions = true},
     .steps = {"2R2+-3R1 -> 2 3; 0 1", "R1+-3R2 -> 2 0; 0 1", "1/2R1 -> 1 0; 0 1"}},
    {.name = "AlreadyReducedNeedsNoStep", .matrix = "1 0 2; 0 1 3", .options = {}, .steps = {}},
    {.name = "ZeroMatrixNeedsNoStep", .matrix = "0 0; 0 0", .options = {}, .steps = {}},
};

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExamples, ::testing::ValuesIn(kWorkedCases), ByName());

// Limiting the pivots to two columns matters here: after the first step row 2 is 0 0 -2 1, and
// without the limit its -2 in column 3 could serve as a pivot although it belongs to the
// right-hand part.
TEST(WorkedInverse, SingularLeftPartStopsAtTheColumnWithoutPivot) {
    // [A | I] of a singular A: column 2 has no pivot once column 1 is cleared.
    const StepRun run =
        WorkSteps(M("1 2 1 0; 2 4 0 1"), {.pivotColumns = 2, .requirePivots = true});
    EXPECT_TRUE(run.stoppedWithoutPivot);
    EXPECT_EQ(run.missingColumn, 2);
    // The work done before the stop stays in the run, so the steps leading to the missing pivot
    // can still be shown.
    EXPECT_EQ(Describe(run), (std::vector<std::string>{"R2+-2R1 -> 1 2 1 0; 0 0 -2 1"}));
}

// The fields fit together as value = (product of the diagonal) / scaled, with the sign changed
// once for each interchange. `scaled` gathers the factors by which combined operations multiplied
// the determinant.
struct DeterminantCase {
    const char* name;
    const char* matrix;
    bool avoidFractions;
    int interchanges;
    const char* scaled;
    const char* diagonal;
    const char* value;
};

class WorkedDeterminant : public ::testing::TestWithParam<DeterminantCase> {};

// The value is checked against both the table and the one-shot Determinant(), so a mistake in the
// table can be told from one in the bookkeeping.
TEST_P(WorkedDeterminant, KeepsTheBookkeeping) {
    const DeterminantCase& c = GetParam();
    const DeterminantWork work = DeterminantSteps(M(c.matrix), c.avoidFractions);
    EXPECT_EQ(work.interchanges, c.interchanges);
    EXPECT_EQ(work.scaled, F(c.scaled));
    std::string diagonal;
    for (const Fraction& d : work.diagonal)
        diagonal += (diagonal.empty() ? "" : " ") + d.ToText();
    EXPECT_EQ(diagonal, c.diagonal);
    EXPECT_EQ(work.value, F(c.value));
    EXPECT_EQ(work.value, M(c.matrix).Determinant());
}

// Traced for the second case: R1<>R3 brings up the 1, clearing column 1 turns row 2 into 0 1 -5,
// and R3+-2R2 leaves 1 + 10 = 11 in the corner. One interchange turns the product 11 into -11. In
// the combined case the diagonal gives 2 * 1 = 2, and dividing by the scalar 2 gives 1.
const DeterminantCase kDeterminantCases[] = {
    {.name = "TwoInterchanges",
     .matrix = "0 1 2; 0 0 3; 2 1 1",
     .avoidFractions = false,
     .interchanges = 2,
     .scaled = "1",
     .diagonal = "2 1 3",
     .value = "6"},
    {.name = "UnitPivotBelowTakenAfterAZeroPivot",
     .matrix = "0 2 1; 3 1 1; 1 0 2",
     .avoidFractions = false,
     .interchanges = 1,
     .scaled = "1",
     .diagonal = "1 1 11",
     .value = "-11"},
    {.name = "CombinedOperationsAreDividedOut",
     .matrix = "2 3; 3 5",
     .avoidFractions = true,
     .interchanges = 0,
     .scaled = "2",
     .diagonal = "2 1",
     .value = "1"},
    {.name = "SingularHasAZeroOnTheDiagonal",
     .matrix = "1 2; 2 4",
     .avoidFractions = false,
     .interchanges = 0,
     .scaled = "1",
     .diagonal = "1 0",
     .value = "0"},
};

INSTANTIATE_TEST_SUITE_P(Examples, WorkedDeterminant, ::testing::ValuesIn(kDeterminantCases),
                         ByName());

TEST(StepRowOperations, RefuseWhatIsNoElementaryOperation) {
    const FractionMatrix m = M("1 2; 3 4");
    // In turn: a row beyond the two there are, a scaling by zero, a row added to itself, a target
    // scalar of zero, which would discard the target row, and row 0, since rows count from 1. The
    // zero scalars matter because such a change cannot be undone and so would not keep the
    // matrices row-equivalent.
    const RowOperation refused[] = {
        {.kind = Kind::Interchange, .target = 1, .source = 3},
        {.kind = Kind::Scale, .target = 1, .source = 1, .targetScalar = Fraction(0)},
        {.kind = Kind::Replace, .target = 2, .source = 2, .sourceScalar = Fraction(1)},
        {.kind = Kind::Replace,
         .target = 2,
         .source = 1,
         .targetScalar = Fraction(0),
         .sourceScalar = Fraction(1)},
        {.kind = Kind::Replace, .target = 0, .source = 1, .sourceScalar = Fraction(1)},
    };
    for (const RowOperation& op : refused) {
        // Each operation gets a fresh copy, so one that was wrongly carried out cannot disturb the
        // next. A refusal must also leave the matrix untouched, not half changed.
        FractionMatrix copy = m;
        EXPECT_FALSE(ApplyRowOperation(copy, op)) << Describe(op);
        EXPECT_EQ(copy, m) << Describe(op);
    }
}

// -- Properties over seeded random matrices up to 7 x 8.

// Row `op.target` as the operation makes it, computed from the rows of
// `before` with no help from the matrix class.
std::vector<Fraction> ExpectedRow(const FractionMatrix& before, const RowOperation& op, int row) {
    std::vector<Fraction> out;
    for (int j = 1; j <= before.Cols(); ++j) {
        switch (op.kind) {
        case Kind::Interchange:
            // An interchange changes two rows, which is why `row` is passed apart from the
            // operation: asked for the target this reads the old source row, and asked for the
            // source it reads the old target row.
            out.push_back(before.At(row == op.target ? op.source : op.target, j));
            break;
        case Kind::Scale:
            out.push_back(Multiply(op.targetScalar, before.At(row, j)));
            break;
        case Kind::Replace:
            // Both terms come from the matrix before the step, so the expected row does not depend
            // on the order in which the step's operations were carried out.
            out.push_back(Add(Multiply(op.targetScalar, before.At(row, j)),
                              Multiply(op.sourceScalar, before.At(op.source, j))));
            break;
        }
    }
    return out;
}

std::vector<Fraction> RowOf(const FractionMatrix& m, int row) {
    std::vector<Fraction> out;
    for (int j = 1; j <= m.Cols(); ++j)
        out.push_back(m.At(row, j));
    return out;
}

// The step changes exactly the rows its operations name, as they say, and
// has one of the textbook forms: one interchange, scalings, or replacements
// that all add multiples of one pivot row.
::testing::AssertionResult FollowsFrom(const FractionMatrix& before, const WorkedStep& step) {
    // This has to come first: front() below is undefined on an empty list.
    if (step.operations.empty())
        return ::testing::AssertionFailure() << "a step without operations";
    // One slot more than there are rows, so that row numbers starting at 1 index it directly; slot
    // 0 stays unused.
    std::vector<bool> changed(static_cast<std::size_t>(before.Rows()) + 1, false);
    const Kind kind = step.operations.front().kind;
    for (const RowOperation& op : step.operations) {
        // An interchange must stand alone, and a second one in the same step is reported here as
        // well, under the same message.
        if (op.kind != kind || (kind == Kind::Interchange && step.operations.size() > 1))
            return ::testing::AssertionFailure() << "mixed operations: " << Describe(step);
        if (kind == Kind::Replace && op.source != step.operations.front().source)
            return ::testing::AssertionFailure() << "two source rows: " << Describe(step);
        std::vector<int> rows{op.target};
        if (kind == Kind::Interchange)
            rows.push_back(op.source);
        for (int row : rows) {
            // A row named twice would depend on the order of the operations, and ExpectedRow,
            // which looks only at the matrix before the step, could not describe it.
            if (changed[static_cast<std::size_t>(row)])
                return ::testing::AssertionFailure() << "row changed twice: " << Describe(step);
            changed[static_cast<std::size_t>(row)] = true;
            if (RowOf(step.result, row) != ExpectedRow(before, op, row))
                return ::testing::AssertionFailure()
                       << "row " << row << " is not " << Describe(op) << " of " << Text(before)
                       << ": " << Text(step.result);
        }
    }
    // The loop above looks only at rows that an operation names. Without this pass a step could
    // alter another row and still be accepted.
    for (int i = 1; i <= before.Rows(); ++i)
        if (!changed[static_cast<std::size_t>(i)] && RowOf(step.result, i) != RowOf(before, i))
            return ::testing::AssertionFailure() << "row " << i << " changed unannounced";
    return ::testing::AssertionSuccess();
}

bool IsIntegral(const FractionMatrix& m) {
    for (const Fraction& e : m.Elements())
        if (!e.Den().IsOneMagnitude())
            return false;
    return true;
}

class StepProperties : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so every property starts from the same seed
    // and draws the same matrices whether it runs alone or with the others.
    std::mt19937_64 rng{kSeed};
    const int iterations = 120 * Multiplier();

    FractionMatrix RandomAnyShape(bool integers) {
        FractionMatrix m = RandomMatrix(rng, RandomSize(rng, 7), RandomSize(rng, 8));
        // About one matrix in three is made rank deficient, so that columns without a pivot and
        // zero rows come up often enough to be tested.
        if (rng() % 3 == 0)
            MakeRankDeficient(rng, m);
        // Keeps the numerators and drops the denominators, so 3/4 becomes 3. This comes after the
        // rank was lowered and may raise it again, so an integer matrix need not be deficient even
        // when that branch was taken.
        if (integers)
            for (int i = 1; i <= m.Rows(); ++i)
                for (int j = 1; j <= m.Cols(); ++j)
                    m.Set(i, j, Fraction(m.At(i, j).Num(), BigInt(1)));
        return m;
    }
};

TEST_F(StepProperties, ReducedFormStepsEndAtTheReducedForm) {
    for (int n = 0; n < iterations; ++n) {
        // Together with the n % 4 below, four rounds in a row cover both kinds of entries with and
        // without avoiding fractions.
        const bool avoid = n % 2 == 1;
        const FractionMatrix m = RandomAnyShape(n % 4 < 2);
        const StepRun run = WorkSteps(m, {.avoidFractions = avoid});
        // Points at the matrix the next step starts from: first m, then each result inside `run`,
        // which outlives the loop. With no steps it stays at m, and the checks below then require
        // m itself to be reduced already.
        const FractionMatrix* before = &m;
        for (const WorkedStep& step : run.steps) {
            ASSERT_TRUE(FollowsFrom(*before, step)) << Text(m);
            before = &step.result;
        }
        FractionMatrix rref = m;
        rref.ReduceRowEchelon();
        // Equality can be asked for because a matrix has only one reduced form, whichever pivots
        // and scalars led to it.
        EXPECT_EQ(*before, rref) << Text(m) << (avoid ? " avoiding fractions" : "");
        // Every step is the next step of the matrix before it.
        EXPECT_EQ(NextStep(*before, {.avoidFractions = avoid}).kind, NextStepOutcome::Kind::Done);
    }
}

TEST_F(StepProperties, EchelonStepsReachARowEquivalentEchelonForm) {
    for (int n = 0; n < iterations; ++n) {
        const bool avoid = n % 2 == 1;
        const FractionMatrix m = RandomAnyShape(false);
        const StepRun run = WorkSteps(m, {.goal = Goal::Echelon, .avoidFractions = avoid});
        const FractionMatrix* before = &m;
        for (const WorkedStep& step : run.steps) {
            ASSERT_TRUE(FollowsFrom(*before, step)) << Text(m);
            // An echelon form does not need pivots of one, so a scaling has no place on the way to
            // it.
            ASSERT_NE(step.operations.front().kind, Kind::Scale) << Describe(step);
            before = &step.result;
        }
        EXPECT_TRUE(IsRowEchelon(*before)) << Text(m);
        // Echelon forms of a matrix are not unique, so the result is not compared with a fixed
        // one. Two matrices of the same size are row-equivalent exactly when their reduced forms
        // are equal, so both are reduced and compared.
        FractionMatrix a = m, b = *before;
        a.ReduceRowEchelon();
        b.ReduceRowEchelon();
        EXPECT_EQ(a, b) << Text(m);
    }
}

TEST_F(StepProperties, AvoidingFractionsKeepsIntegersUntilTheLastScaling) {
    for (int n = 0; n < iterations; ++n) {
        const FractionMatrix m = RandomAnyShape(true);
        const StepRun run = WorkSteps(m, {.avoidFractions = true});
        for (std::size_t k = 0; k < run.steps.size(); ++k) {
            const bool last = k + 1 == run.steps.size();
            // Only a closing scaling may bring fractions in, as when 2 0 1 becomes 1 0 1/2, so the
            // loop leaves before testing that result. A last step of another kind is still held to
            // integers.
            if (last && run.steps[k].operations.front().kind == Kind::Scale)
                break;
            EXPECT_NE(run.steps[k].operations.front().kind, Kind::Scale) << Text(m);
            EXPECT_TRUE(IsIntegral(run.steps[k].result))
                << "step " << k + 1 << " of " << Text(m) << ": " << Describe(run.steps[k]);
        }
    }
}

TEST_F(StepProperties, DeterminantAndInverseAgreeWithTheCommands) {
    for (int n = 0; n < iterations; ++n) {
        const bool avoid = n % 2 == 1;
        const int size = RandomSize(rng, 7);
        FractionMatrix a = RandomMatrix(rng, size, size);
        if (rng() % 3 == 0)
            MakeRankDeficient(rng, a);
        EXPECT_EQ(DeterminantSteps(a, avoid).value, a.Determinant()) << Text(a);

        // Builds [A | I]. Only the ones of the identity are set, so this relies on a new matrix
        // starting out as zeros.
        FractionMatrix augmented(size, 2 * size);
        for (int i = 1; i <= size; ++i) {
            for (int j = 1; j <= size; ++j)
                augmented.Set(i, j, a.At(i, j));
            augmented.Set(i, size + i, Fraction(1));
        }
        const StepRun run = WorkSteps(
            augmented, {.avoidFractions = avoid, .pivotColumns = size, .requirePivots = true});
        FractionMatrix inverse = a;
        const bool invertible = inverse.Invert();
        // The steps must stop for want of a pivot exactly when the one-shot inversion fails. This
        // is an ASSERT because the comparison below means nothing once the two disagree.
        ASSERT_EQ(run.stoppedWithoutPivot, !invertible) << Text(a);
        if (!invertible)
            continue;
        // When A is already the identity there are no steps, and back() on an empty list is
        // undefined; the augmented matrix is then itself the answer.
        const FractionMatrix& last = run.steps.empty() ? augmented : run.steps.back().result;
        // The inverse stands in the right half, so its column j is column size + j: for size 3,
        // entry (1, 2) is read from column 5.
        for (int i = 1; i <= size; ++i)
            for (int j = 1; j <= size; ++j)
                ASSERT_EQ(last.At(i, size + j), inverse.At(i, j)) << Text(a);
    }
}

} // namespace
