// Checking a step made by hand: a table of previous and newest matrices with
// the verdict each must get, and seeded properties — a random single
// operation or column-clearing step is always recognised as itself, the same
// with one entry wrong is a slip at that entry, several operations are
// row-equivalent, and an unrelated matrix is never called correct.
#include "core/matrix/StepCheck.h"

#include "support/MatrixTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace matrix_test;
using Kind = StepVerdict::Kind;

std::string Describe(const RowOperation& op) {
    switch (op.kind) {
    case RowOperation::Kind::Interchange:
        return "R" + std::to_string(op.target) + "<>R" + std::to_string(op.source);
    case RowOperation::Kind::Scale:
        return op.targetScalar.ToText() + "R" + std::to_string(op.target);
    case RowOperation::Kind::Replace:
        return (op.targetScalar.IsOne() ? "" : op.targetScalar.ToText()) + "R" +
               std::to_string(op.target) + "+" + op.sourceScalar.ToText() + "R" +
               std::to_string(op.source);
    }
    return "?";
}

// The verdict as a test reads it: "one R2+-3R1", "step R2+3R1, R3+-2R1",
// "slip (2, 3) 5/2 R2+-3R1", "not rows 1 3".
std::string Describe(const StepVerdict& v) {
    const std::string operation = Describe(v.operation);
    switch (v.kind) {
    case Kind::Unchanged:
        return "unchanged";
    case Kind::OneOperation:
        return "one " + operation;
    case Kind::Step: {
        std::string text = "step";
        for (const RowOperation& op : v.operations)
            text += (text == "step" ? " " : ", ") + Describe(op);
        return text;
    }
    case Kind::Slip:
        return "slip (" + std::to_string(v.slipRow) + ", " + std::to_string(v.slipColumn) + ") " +
               v.slipValue.ToText() + " " + operation;
    case Kind::ReducedForm:
        return "reduced form";
    case Kind::EchelonForm:
        return "echelon form";
    case Kind::Inverse:
        return "inverse";
    case Kind::Transpose:
        return "transpose";
    case Kind::RowEquivalent:
        return "row-equivalent";
    case Kind::NotRowEquivalent: {
        std::string text = "not rows";
        for (int r : v.wrongRows)
            text += " " + std::to_string(r);
        return text;
    }
    case Kind::DifferentSize:
        return "different size";
    }
    return "?";
}

struct CheckCase {
    const char* name;
    const char* previous;
    const char* next;
    const char* verdict;
};

class StepChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StepChecks, GiveTheirVerdict) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(Describe(CheckStep(M(c.previous), M(c.next))), c.verdict);
}

const CheckCase kCheckCases[] = {
    {"Replacement", "1 2 3; 3 4 5", "1 2 3; 0 -2 -4", "one R2+-3R1"},
    {"ScalingByAFraction", "2 4 6; 1 1 1", "1 2 3; 1 1 1", "one 1/2R1"},
    {"ScalingByANegative", "2 4 6; 1 1 1", "2 4 6; -3 -3 -3", "one -3R2"},
    {"InterchangeOfRowsApart", "1 2; 3 4; 5 6", "5 6; 3 4; 1 2", "one R1<>R3"},
    {"CombinedOperation", "2 3 1; 3 5 2", "2 3 1; 0 1 1", "one 2R2+-3R1"},
    // With two columns any new second row is a R2 + b R1.
    {"AnyRowOfTwoEntriesIsACombination", "1 2; 3 4", "1 2; 0 5", "one -5/2R2+15/2R1"},
    {"SlipInAReplacement", "1 2 3; 3 4 5", "1 2 3; 0 -2 -3", "slip (2, 3) -4 R2+-3R1"},
    {"SlipInAScaling", "2 4 6; 1 1 1", "1 2 4; 1 1 1", "slip (1, 3) 3 1/2R1"},
    {"SlipNeedsTwoAgreeingEntries", "1 0 2; 3 1 4", "1 0 2; 0 1 3", "not rows 2"},
    // Two replacements that read different rows are no step.
    {"TwoOperationsAtOnce", "1 2 3; 3 4 5; 1 1 2", "1 2 3; 0 -2 -4; -2 -3 -3", "row-equivalent"},
    // One step clearing a column, as RREF by Steps writes it.
    {"StepClearingAColumn", "1 -1 2 3; -3 1 5 8; 2 4 -2 2", "1 -1 2 3; 0 -2 11 17; 0 6 -6 -4",
     "step R2+3R1, R3+-2R1"},
    {"StepClearingAboveAndBelow", "1 2 3; 0 1 4; 0 2 9", "1 0 -5; 0 1 4; 0 0 1",
     "step R1+-2R2, R3+-2R2"},
    // As Avoid Fractions writes it: a Ri - b Rp.
    {"StepOfCombinedOperations", "2 3 1; 3 5 2; 5 1 4", "2 3 1; 0 1 1; 0 -13 3",
     "step 2R2+-3R1, 2R3+-5R1"},
    // With two columns rows 1 and 2 both make rows 3 and 4: the lower wins.
    {"StepReadsTheLowestRowThatWorks", "1 0; 0 1; 1 1; 2 1", "1 0; 0 1; 2 1; 3 2",
     "step R3+1R1, 2R4+-1R1"},
    // Also the reduced form, but one step away: the step is named.
    {"StepOfScalings", "2 0 4; 0 3 6", "1 0 2; 0 1 2", "step 1/2R1, 1/3R2"},
    {"SlipInAStep", "1 -1 2 3; -3 1 5 8; 2 4 -2 2", "1 -1 2 3; 0 -2 11 17; 0 6 -6 -5",
     "slip (3, 4) -4 R3+-2R1"},
    {"SlipInAStepsFirstRow", "1 -1 2 3; -3 1 5 8; 2 4 -2 2", "1 -1 2 3; 0 -2 10 17; 0 6 -6 -4",
     "slip (2, 3) 11 R2+3R1"},
    {"SlipInAStepOfCombinedOperations", "2 3 1 1; 3 5 2 0; 5 1 4 2",
     "2 3 1 1; 0 1 1 -3; 0 -13 4 -1", "slip (3, 3) 3 2R3+-5R1"},
    {"SlipInACombinedOperation", "2 3 1 4; 3 5 2 1", "2 3 1 4; 0 1 1 -9",
     "slip (2, 4) -10 2R2+-3R1"},
    // Three entries cannot pin a R2 + b R1 down with one to spare.
    {"CombinedSlipNeedsThreeFittingEntries", "2 3 1; 3 5 2", "2 3 1; 0 1 2", "not rows 2"},
    // The reduced form is also one entry away from R1-R2 (row 3 is a
    // single entry): the whole answer is named.
    {"ReducedFormOneEntryFromAnOperation", "1 1 1 1; 0 1 1 0; 0 0 0 1", "1 0 0 0; 0 1 1 0; 0 0 0 1",
     "reduced form"},
    {"WrongRow", "1 0 0; 0 1 0; 0 0 0", "1 0 0; 0 1 0; 0 0 1", "not rows 3"},
    {"ReducedForm", "2 4; 1 3", "1 0; 0 1", "reduced form"},
    {"SlipInAnEchelonStep", "2 4 1; 4 9 3", "2 4 1; 0 1 5", "slip (2, 3) 1 R2+-2R1"},
    {"AnEchelonFormOfIt", "2 4 1; 4 9 3; 2 5 2", "2 4 1; 0 1 1; 0 0 0", "echelon form"},
    {"Inverse", "2 1; 1 1", "1 -1; -1 2", "inverse"},
    {"TransposeOfADifferentSize", "1 2 3; 4 5 6", "1 4; 2 5; 3 6", "transpose"},
    {"SquareTranspose", "1 2; 3 4", "1 3; 2 4", "transpose"},
    {"DifferentSizeNotTranspose", "1 2 3; 4 5 6", "1 2; 3 4", "different size"},
    {"ZeroMatrixUnchanged", "0 0; 0 0", "0 0; 0 0", "unchanged"},
    {"OneByOneScaled", "3", "1", "one 1/3R1"},
    {"ScalingByZeroIsNoOperation", "1 2; 3 4", "0 0; 3 4", "not rows"},
};

INSTANTIATE_TEST_SUITE_P(Pairs, StepChecks, ::testing::ValuesIn(kCheckCases), ByName());

class StepCheckProperties : public ::testing::Test {
protected:
    std::mt19937_64 rng{kSeed};
    const int iterations = 150 * Multiplier();

    // Full column rank at least 3 wide, so a slip has entries to agree on.
    FractionMatrix RandomP() {
        for (;;) {
            const int rows = 2 + static_cast<int>(rng() % 5),
                      cols = 3 + static_cast<int>(rng() % 5);
            FractionMatrix m = RandomMatrix(rng, rows, cols);
            FractionMatrix r = m;
            r.ReduceRowEchelon();
            if (NonzeroRows(r) == rows)
                return m;
        }
    }
    Fraction NonzeroScalar() {
        Fraction s;
        while (s.IsZero())
            s = SmallFraction(rng);
        return s;
    }
    RowOperation RandomOperation(int rows) {
        const int t = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows));
        int s = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows - 1));
        if (s >= t)
            ++s;
        switch (rng() % 3) {
        case 0:
            return {.kind = RowOperation::Kind::Interchange, .target = t, .source = s};
        case 1:
            return {.kind = RowOperation::Kind::Scale,
                    .target = t,
                    .source = t,
                    .targetScalar = NonzeroScalar()};
        default:
            return {.kind = RowOperation::Kind::Replace,
                    .target = t,
                    .source = s,
                    .targetScalar = rng() % 2 ? Fraction(1) : NonzeroScalar(),
                    .sourceScalar = NonzeroScalar()};
        }
    }
};

TEST_F(StepCheckProperties, ASingleOperationIsRecognisedAsItself) {
    for (int n = 0; n < iterations; ++n) {
        const FractionMatrix p = RandomP();
        RowOperation op = RandomOperation(p.Rows());
        if (op.kind == RowOperation::Kind::Scale && op.targetScalar.IsOne())
            continue;
        if (op.kind == RowOperation::Kind::Interchange && op.target > op.source)
            std::swap(op.target, op.source); // named upper row first
        FractionMatrix next = p;
        ASSERT_TRUE(ApplyRowOperation(next, op));
        const StepVerdict v = CheckStep(p, next);
        ASSERT_EQ(v.kind, Kind::OneOperation) << Text(p) << " -> " << Text(next);
        // The operation found makes the same matrix (with independent rows
        // it is the one applied).
        EXPECT_EQ(v.operation, op) << Text(p) << " -> " << Text(next) << ": " << Describe(v);
    }
}

TEST_F(StepCheckProperties, OneEntryWrongIsASlipAtThatEntry) {
    int slips = 0;
    for (int n = 0; n < iterations; ++n) {
        const FractionMatrix p = RandomP();
        RowOperation op = RandomOperation(p.Rows());
        if (op.kind == RowOperation::Kind::Interchange)
            continue;
        op.targetScalar = op.kind == RowOperation::Kind::Replace ? Fraction(1) : op.targetScalar;
        FractionMatrix next = p;
        ASSERT_TRUE(ApplyRowOperation(next, op));
        // At least two entries of the row must agree on the scalar: the
        // ones where the row that supplies it is nonzero.
        const int base = op.kind == RowOperation::Kind::Scale ? op.target : op.source;
        int supplying = 0;
        for (int j = 1; j <= p.Cols(); ++j) {
            supplying += p.At(base, j).IsZero() ? 0 : 1;
        }
        if (supplying < 3)
            continue;
        const int column = 1 + static_cast<int>(rng() % static_cast<unsigned>(p.Cols()));
        const Fraction right = next.At(op.target, column);
        next.Set(op.target, column, Add(right, Fraction(1 + static_cast<int>(rng() % 5))));
        // A row of P with one nonzero entry there makes the wrong entry
        // another operation (R2 -> -3/5R2 - 3/4R3 with R3 = 0 0 -4/3 0).
        if (SingleOperation(p, next))
            continue;
        const StepVerdict v = CheckStep(p, next);
        ASSERT_EQ(v.kind, Kind::Slip) << Text(p) << " -> " << Text(next);
        EXPECT_EQ(v.slipRow, op.target);
        EXPECT_EQ(v.slipColumn, column);
        EXPECT_EQ(v.slipValue, right);
        ++slips;
    }
    EXPECT_GT(slips, iterations / 4) << "too few slips were tried";
}

// Whether a wrong entry in `column` of a R(target) + b R(source) can be read
// only one way: no combination of the two rows but 0 vanishes everywhere but
// in that column and one more, so no other operation of the same rows makes
// all the other entries.
bool OnlyOneReading(const FractionMatrix& m, int target, int source, int column) {
    for (int other = 1; other <= m.Cols(); ++other) {
        if (other == column)
            continue;
        FractionMatrix rest(2, m.Cols());
        for (int j = 1; j <= m.Cols(); ++j)
            if (j != column && j != other) {
                rest.Set(1, j, m.At(target, j));
                rest.Set(2, j, m.At(source, j));
            }
        rest.ReduceRowEchelon();
        if (NonzeroRows(rest) < 2)
            return false;
    }
    return true;
}

// A random step clearing with one row: at least two other rows become
// a Ri + b Rp, b != 0, with a = 1 about half the time.
class ClearingStepProperties : public StepCheckProperties {
protected:
    struct Step {
        FractionMatrix previous, next;
        std::vector<RowOperation> operations; // ascending by row
    };
    std::optional<Step> RandomStep() {
        Step s{RandomP(), {}, {}};
        const int rows = s.previous.Rows();
        if (rows < 3)
            return std::nullopt;
        const int pivot = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows));
        for (int i = 1; i <= rows; ++i)
            if (i != pivot && rng() % 3 != 0)
                s.operations.push_back({.kind = RowOperation::Kind::Replace,
                                        .target = i,
                                        .source = pivot,
                                        .targetScalar = rng() % 2 ? Fraction(1) : NonzeroScalar(),
                                        .sourceScalar = NonzeroScalar()});
        if (s.operations.size() < 2)
            return std::nullopt;
        s.next = s.previous;
        for (const RowOperation& op : s.operations)
            if (!ApplyRowOperation(s.next, op))
                return std::nullopt;
        return s;
    }
};

TEST_F(ClearingStepProperties, AStepIsRecognisedAsItself) {
    int steps = 0;
    for (int n = 0; n < iterations; ++n) {
        const auto s = RandomStep();
        if (!s)
            continue;
        // The rows are independent, so only the pivot row makes the step,
        // and only with the scalars applied.
        const StepVerdict v = CheckStep(s->previous, s->next);
        ASSERT_EQ(v.kind, Kind::Step) << Text(s->previous) << " -> " << Text(s->next);
        EXPECT_EQ(v.operations, s->operations) << Text(s->previous) << " -> " << Text(s->next);
        ++steps;
    }
    EXPECT_GT(steps, iterations / 4) << "too few steps were tried";
}

TEST_F(ClearingStepProperties, OneEntryWrongIsASlipAtThatEntry) {
    int slips = 0;
    for (int n = 0; n < iterations; ++n) {
        auto s = RandomStep();
        if (!s)
            continue;
        const RowOperation& op =
            s->operations[static_cast<std::size_t>(rng() % s->operations.size())];
        const int column = 1 + static_cast<int>(rng() % static_cast<unsigned>(s->next.Cols()));
        if (!OnlyOneReading(s->previous, op.target, op.source, column))
            continue;
        const Fraction right = s->next.At(op.target, column);
        s->next.Set(op.target, column, Add(right, Fraction(1 + static_cast<int>(rng() % 5))));
        const StepVerdict v = CheckStep(s->previous, s->next);
        const std::string context = Text(s->previous) + " -> " + Text(s->next) + ": " +
                                    Describe(v) + ", not at column " + std::to_string(column) +
                                    " of " + Describe(op);
        ASSERT_EQ(v.kind, Kind::Slip) << context;
        EXPECT_EQ(v.slipRow, op.target) << context;
        EXPECT_EQ(v.slipColumn, column) << context;
        EXPECT_EQ(v.slipValue, right) << context;
        EXPECT_EQ(v.operation, op) << context;
        ++slips;
    }
    EXPECT_GT(slips, iterations / 5) << "too few slips were tried";
}

TEST_F(StepCheckProperties, SeveralOperationsAreRowEquivalent) {
    for (int n = 0; n < iterations; ++n) {
        const FractionMatrix p = RandomP();
        FractionMatrix next = p;
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(ApplyRowOperation(next, RandomOperation(p.Rows())));
        const StepVerdict v = CheckStep(p, next);
        EXPECT_NE(v.kind, Kind::NotRowEquivalent) << Text(p) << " -> " << Text(next);
        EXPECT_NE(v.kind, Kind::DifferentSize);
    }
}

TEST_F(StepCheckProperties, AnUnrelatedMatrixIsNeverCorrect) {
    for (int n = 0; n < iterations; ++n) {
        const FractionMatrix p = RandomP();
        if (p.Rows() >= p.Cols())
            continue; // full rank square or tall: every row space is P's
        FractionMatrix next = RandomMatrix(rng, p.Rows(), p.Cols());
        FractionMatrix both(2 * p.Rows(), p.Cols());
        for (int i = 1; i <= p.Rows(); ++i)
            for (int j = 1; j <= p.Cols(); ++j) {
                both.Set(i, j, p.At(i, j));
                both.Set(p.Rows() + i, j, next.At(i, j));
            }
        both.ReduceRowEchelon();
        if (NonzeroRows(both) == p.Rows())
            continue; // the same row space after all
        const StepVerdict v = CheckStep(p, next);
        EXPECT_TRUE(v.kind == Kind::NotRowEquivalent || v.kind == Kind::Slip ||
                    v.kind == Kind::Transpose)
            << Text(p) << " -> " << Text(next) << ": " << Describe(v);
        if (v.kind == Kind::NotRowEquivalent) {
            EXPECT_FALSE(v.wrongRows.empty());
        }
    }
}

} // namespace
