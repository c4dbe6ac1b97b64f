// The worked-step commands: the steps are worked out away from the window
// (long work, so Cancel leaves the tape as it was), then appended one
// matrix per step, each labelled as the row commands label theirs. The
// matrices one command appends are one group of the history: one Undo takes
// the whole run back and one Redo puts it back, as for any other command.
#include "model/VorlenDoc.h"

#include "core/matrix/WorkedSteps.h"
#include "model/Captions.h"
#include "model/RowLabels.h"
#include "model/ShortenedNumber.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kAlreadyReduced = "The matrix is already in reduced row echelon form.";

// A factor of a product as written by hand: a negative one in parentheses.
std::string Factor(const Fraction& v) {
    const std::string text = v.ToText();
    return v.Num().Sign() < 0 ? "(" + text + ")" : text;
}

// "det = (-1) · 1/2 · 2 · (-7/2) · 3 = 21": the sign of the interchanges,
// the reciprocal of the combined operations' target scalars, the diagonal
// of the echelon form, and the value. With `shortened`, a diagonal of more
// than eight entries shows its first six and last two, and a long value is
// broken into lines, so the message stays readable; the copy gets it all.
std::string DeterminantText(const DeterminantWork& work, bool shortened) {
    std::vector<std::string> factors;
    if (work.interchanges % 2 == 1)
        factors.emplace_back("(-1)");
    if (!work.scaled.IsOne())
        factors.push_back(Factor(Divide(Fraction(1), work.scaled)));
    const std::size_t n = work.diagonal.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (shortened && n > 8 && i == 6) {
            factors.emplace_back("…");
            i = n - 3;
            continue;
        }
        factors.push_back(Factor(work.diagonal[i]));
    }
    std::string text = "det = ";
    for (std::size_t i = 0; i < factors.size(); ++i)
        text += (i ? " · " : "") + factors[i];
    const std::string value = work.value.ToText();
    return text + " = " + (shortened ? MessageNumberText(value) : value);
}

// [A | I] for a square A.
FractionMatrix WithIdentity(const FractionMatrix& a) {
    const int n = a.Rows();
    FractionMatrix out(n, 2 * n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            out.Set(i, j, a.At(i, j));
        out.Set(i, n + i, Fraction(1));
    }
    return out;
}

// The right half of [I | B].
FractionMatrix RightHalf(const FractionMatrix& m) {
    const int n = m.Rows();
    FractionMatrix out(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            out.Set(i, j, m.At(i, n + j));
    return out;
}

} // namespace

bool CVorlenDoc::MayAppend(std::size_t count) {
    if (count <= kStepsAskAbove)
        return true;
    return AfxMessageBox("This appends " + std::to_string(count) +
                             " matrices to the tape.\n\nDo you want to continue?",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CVorlenDoc::AppendSteps(const std::vector<WorkedStep>& steps, int type,
                             const std::string& name, int group) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        AppendMatrix(steps[k].result, type, 1, 0, group);
        m_matrices.back().labels = OperationLabels(steps[k].operations, steps[k].result.Rows());
        CaptionNewest(caption::Step(k + 1, name));
    }
}

void CVorlenDoc::RunSteps(bool reduced, const std::string& name, const char* alreadyDone) {
    if (!LoadCurrent())
        return;
    const StepOptions options{.goal = reduced ? StepOptions::Goal::ReducedEchelon
                                              : StepOptions::Goal::Echelon,
                              .avoidFractions = m_bAvoidFractions};
    StepRun run;
    const FractionMatrix m = workMatrix;
    if (RunLongWork([&] { run = WorkSteps(m, options); }) != WorkOutcome::Done)
        return;
    if (run.steps.empty()) {
        AfxMessageBox(alreadyDone, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!MayAppend(run.steps.size()))
        return;
    AppendSteps(run.steps, CurrentType(), name, NewChangeToken());
    workMatrix = run.steps.back().result;
    UpdateAllViews();
}

void CVorlenDoc::OnRrefBySteps() {
    RunSteps(true, "RREF by Steps", kAlreadyReduced);
}

void CVorlenDoc::OnEchelonBySteps() {
    RunSteps(false, "Echelon Form by Steps", "The matrix is already in echelon form.");
}

void CVorlenDoc::OnInverseBySteps() {
    if (!LoadCurrent())
        return;
    if (!workMatrix.IsSquare()) {
        AfxMessageBox("The Matrix Must Be Square To Be Invertible");
        return;
    }
    const int n = workMatrix.Rows();
    const FractionMatrix start = WithIdentity(workMatrix);
    StepRun run;
    const StepOptions options{
        .avoidFractions = m_bAvoidFractions, .pivotColumns = n, .requirePivots = true};
    if (RunLongWork([&] { run = WorkSteps(start, options); }) != WorkOutcome::Done)
        return;
    // [A | I], the steps, and A⁻¹ when there is one.
    if (!MayAppend(run.steps.size() + (run.stoppedWithoutPivot ? 1 : 2)))
        return;
    // A Split matrix draws its line between the two halves. [A | I], the
    // steps and the inverse are one group.
    const int group = NewChangeToken();
    AppendMatrix(start, Split, 0, 0, group);
    CaptionNewest(caption::kWithIdentity);
    AppendSteps(run.steps, Split, "Inverse by Steps", group);
    if (run.stoppedWithoutPivot) {
        workMatrix = run.steps.empty() ? start : run.steps.back().result;
        UpdateAllViews();
        AfxMessageBox("The Matrix Is Not Invertible");
        return;
    }
    workMatrix = RightHalf(run.steps.empty() ? start : run.steps.back().result);
    AppendMatrix(workMatrix, Normal, 0, 0, group);
    CaptionNewest(caption::kInverse);
    UpdateAllViews();
}

void CVorlenDoc::OnDeterminantBySteps() {
    if (!LoadCurrent())
        return;
    if (!workMatrix.IsSquare()) {
        AfxMessageBox(kNotSquareDeterminantText);
        return;
    }
    DeterminantWork work;
    const FractionMatrix m = workMatrix;
    const bool avoid = m_bAvoidFractions;
    if (RunLongWork([&] { work = DeterminantSteps(m, avoid); }) != WorkOutcome::Done)
        return;
    if (!MayAppend(work.run.steps.size()))
        return;
    if (!work.run.steps.empty()) {
        AppendSteps(work.run.steps, CurrentType(), "Determinant by Steps", NewChangeToken());
        workMatrix = work.run.steps.back().result;
        UpdateAllViews();
    }
    AfxMessageBox(DeterminantText(work, true), MB_OK | MB_ICONINFORMATION,
                  DeterminantText(work, false));
}

void CVorlenDoc::OnNextStep() {
    if (!LoadCurrent())
        return;
    NextStepOutcome next;
    const FractionMatrix m = workMatrix;
    const StepOptions options{.avoidFractions = m_bAvoidFractions};
    if (RunLongWork([&] { next = NextStep(m, options); }) != WorkOutcome::Done)
        return;
    if (next.kind != NextStepOutcome::Kind::Step) {
        AfxMessageBox(kAlreadyReduced, MB_OK | MB_ICONINFORMATION);
        return;
    }
    AppendMatrix(next.step.result, CurrentType(), 1);
    m_matrices.back().labels = OperationLabels(next.step.operations, next.step.result.Rows());
    CaptionNewest(caption::kNextStep);
    workMatrix = next.step.result;
    UpdateAllViews();
}
