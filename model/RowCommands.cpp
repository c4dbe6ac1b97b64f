// The commands whose operands come from a dialog: the row operations and
// Scalar Mult.
#include "model/VorlenDoc.h"

#include "core/arith/NumberText.h"
#include "model/Captions.h"
#include "model/RowLabels.h"
#include "seams/MessageBox.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// "There is no row 5 in this matrix: its rows are 1 to 3."
std::string NoSuchText(const char* what, int number, int count) {
    std::string text =
        std::string("There is no ") + what + " " + std::to_string(number) + " in this matrix: ";
    // A single row or column gets its own wording, as a range would read "1 to 1".
    if (count == 1)
        return text + "its only " + what + " is 1.";
    return text + "its " + what + "s are 1 to " + std::to_string(count) + ".";
}

// What the dialogs read an empty scalar text as.
std::string OrDefault(const std::string& text, const char* fallback) {
    // Callers pass the scalar that changes nothing: "1" where it multiplies, "0" where it weighs
    // an added row.
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

// Tells the user itself when the row is missing, so callers just return. It looks at workMatrix,
// so the commands call it after LoadCurrent.
bool CVorlenDoc::CheckRow(int r) const {
    if (workMatrix.HasRow(r))
        return true;
    AfxMessageBox(NoSuchText("row", r, workMatrix.Rows()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CVorlenDoc::CheckColumn(int c) const {
    if (workMatrix.HasColumn(c))
        return true;
    AfxMessageBox(NoSuchText("column", c, workMatrix.Cols()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Appends workMatrix with the current type, then sets the labels on the new last entry of
// m_matrices. The copying stops at the shorter of the two label lists, and an empty caption is
// built from the labels instead.
void CVorlenDoc::AppendLabelled(const std::vector<std::string>& labels,
                                const std::string& caption) {
    const int type = CurrentType();
    AppendMatrix(workMatrix, type, 1);
    ElemMatrix& appended = m_matrices.back();
    for (std::size_t i = 0; i < labels.size() && i < appended.labels.size(); ++i)
        appended.labels[i] = labels[i];
    CaptionNewest(caption.empty() ? caption::RowOperation(labels) : caption);
    UpdateAllViews();
}

void CVorlenDoc::OnInterchange(int a, int b) {
    if (!LoadCurrent())
        return;
    // Comes before the row checks, so equal numbers end quietly even when no such row exists.
    if (a == b)
        return;
    if (!CheckRow(a) || !CheckRow(b))
        return;
    if (!ComputeOnWorkMatrix([a, b](FractionMatrix& m) { m.InterchangeRows(a, b); }))
        return;
    std::vector<std::string> labels(static_cast<std::size_t>(workMatrix.Rows()), kNoLabel);
    // Rows count from 1 and the vector from 0. Swapping rows 1 and 3 puts RowRef(3) in labels[0]
    // and RowRef(1) in labels[2]; row 2 keeps kNoLabel.
    labels[static_cast<std::size_t>(a - 1)] = RowRef(b);
    labels[static_cast<std::size_t>(b - 1)] = RowRef(a);
    AppendLabelled(labels, caption::Interchanged(a, b));
}

void CVorlenDoc::OnMultiplyRow(int r, const std::string& scalarText) {
    if (!LoadCurrent())
        return;
    const std::string t = OrDefault(scalarText, "1");
    // Compared as text before parsing, so just an empty scalar or exactly "1" ends here without a
    // new matrix.
    if (t == "1")
        return;
    if (!CheckRow(r))
        return;
    const Fraction s = ParseFraction(t);
    // Multiplying by zero would wipe out the row and could not be undone by another row operation.
    if (s.IsZero()) {
        AfxMessageBox(kZeroRowScalarText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ComputeOnWorkMatrix([r, &s](FractionMatrix& m) { m.MultiplyRow(r, s); }))
        return;
    std::vector<std::string> labels(static_cast<std::size_t>(workMatrix.Rows()), kNoLabel);
    // The label carries the scalar as it was typed, not the parsed fraction.
    labels[static_cast<std::size_t>(r - 1)] = ScaledLabel(t, r);
    AppendLabelled(labels);
}

void CVorlenDoc::OnAddMultRow(int target, const std::string& scalarText, int source) {
    if (!LoadCurrent())
        return;
    const std::string x = OrDefault(scalarText, "0");
    // Adding zero times a row changes nothing, so no matrix is appended.
    if (x == "0")
        return;
    if (!CheckRow(target) || !CheckRow(source))
        return;
    const Fraction s = ParseFraction(x);
    if (!ComputeOnWorkMatrix(
            [target, &s, source](FractionMatrix& m) { m.AddMultipleOfRow(target, s, source); }))
        return;
    std::vector<std::string> labels(static_cast<std::size_t>(workMatrix.Rows()), kNoLabel);
    labels[static_cast<std::size_t>(target - 1)] = AddedLabel(target, x, source);
    AppendLabelled(labels);
}

// Replaces the target row by a times itself plus b times the source row. Unlike the single-scalar
// commands it compares parsed values, so any spelling of 1 and 0 counts as no change.
void CVorlenDoc::OnCombineRows(int target, const std::string& targetScalar,
                               const std::string& sourceScalar, int source) {
    if (!LoadCurrent())
        return;
    const std::string a = OrDefault(targetScalar, "1"), b = OrDefault(sourceScalar, "0");
    const Fraction av = ParseFraction(a), bv = ParseFraction(b);
    if (av.IsOne() && bv.IsZero())
        return;
    // A zero here would throw the target row away and leave just a multiple of the source.
    if (av.IsZero()) {
        AfxMessageBox(kZeroTargetScalarText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!CheckRow(target) || !CheckRow(source))
        return;
    // With one row as both, the second step would use the row already scaled: for 2 and 3 it would
    // give 8 times the row, not 5.
    if (target == source) {
        AfxMessageBox(kSameRowsText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Scaling must come first. With scalars 2 and -3, target (1, 4) and source (2, 1), it gives
    // (2, 8) and then (-4, 5); adding first would scale the source's share too and give (-10, 2).
    const auto combine = [target, &av, &bv, source](FractionMatrix& m) {
        m.MultiplyRow(target, av);
        m.AddMultipleOfRow(target, bv, source);
    };
    if (!ComputeOnWorkMatrix(combine))
        return;
    std::vector<std::string> labels(static_cast<std::size_t>(workMatrix.Rows()), kNoLabel);
    labels[static_cast<std::size_t>(target - 1)] = CombinedLabel(a, target, b, source);
    AppendLabelled(labels);
}

void CVorlenDoc::OnPivot(int r, int c) {
    if (!LoadCurrent())
        return;
    // Row 0 ends the command without a message, ahead of CheckRow, which would show one.
    if (r == 0)
        return;
    if (!CheckRow(r) || !CheckColumn(c))
        return;
    // Pivoting divides by this entry, so it must not be zero; the checks above make sure that it
    // exists.
    if (workMatrix.At(r, c).IsZero()) {
        AfxMessageBox("A Zero Cannot Be Used As The Pivot!");
        return;
    }
    // The multipliers describe the step, so they are taken before it.
    std::vector<Fraction> multipliers;
    const auto pivot = [r, c, &multipliers](FractionMatrix& m) {
        multipliers = m.PivotMultipliers(r, c);
        m.Pivot(r, c);
    };
    if (!ComputeOnWorkMatrix(pivot))
        return;
    std::vector<std::string> labels(static_cast<std::size_t>(workMatrix.Rows()), kNoLabel);
    // Rows the step leaves alone stay unlabelled. With r = 2 and multipliers 3, 1 and 0, row 1 is
    // labelled as having 3 times row 2 added, while row 2 (scaled by 1) and row 3 (nothing added)
    // keep kNoLabel.
    for (int i = 1; i <= workMatrix.Rows(); ++i) {
        const std::string m = multipliers[static_cast<std::size_t>(i - 1)].ToText();
        std::string& label = labels[static_cast<std::size_t>(i - 1)];
        if (i == r) {
            if (m != "1")
                label = ScaledLabel(m, r);
        } else if (m != "0") {
            label = AddedLabel(i, m, r);
        }
    }
    AppendLabelled(labels, caption::Pivoted(r, c));
}

// Zero is accepted here, unlike in OnMultiplyRow. The result is appended as Normal rather than
// with the current type, and has a caption but no row labels from this command.
void CVorlenDoc::OnScalarMult(const std::string& scalarText) {
    if (!LoadCurrent())
        return;
    const std::string t = OrDefault(scalarText, "1");
    if (t == "1")
        return;
    const Fraction s = ParseFraction(t);
    if (!ComputeOnWorkMatrix([&s](FractionMatrix& m) { m.MultiplyBy(s); }))
        return;
    AppendAndUpdate(workMatrix, Normal, caption::Scaled(t));
}
