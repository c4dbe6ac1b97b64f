// Checking work done by hand: Duplicate Matrix gives the student a copy to
// edit into the next step, and Check Step says how the newest matrix
// follows from the one before it.
#include "model/VorlenDoc.h"

#include "core/matrix/StepCheck.h"
#include "model/Captions.h"
#include "model/RowLabels.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The label the operation's command writes beside its target row.
std::string LabelOf(const RowOperation& op, int rows) {
    return OperationLabels({op}, rows)[static_cast<std::size_t>(op.target - 1)];
}

// How the operation reads in a message: "R2-3R1", "R1 ↔ R3".
std::string Named(const RowOperation& op, int rows) {
    if (op.kind == RowOperation::Kind::Interchange)
        return caption::Interchanged(op.target, op.source);
    return LabelOf(op, rows);
}

bool SameValues(const ElemMatrix& a, const ElemMatrix& b) {
    if (a.rows != b.rows || a.cols != b.cols || a.elems.size() != b.elems.size())
        return false;
    for (std::size_t k = 0; k < a.elems.size(); ++k)
        if (a.elems[k].numText != b.elems[k].numText || a.elems[k].denText != b.elems[k].denText)
            return false;
    return true;
}

// The operations joined as a message names them: "R2+3R1, R3-2R1".
std::string NamedAll(const std::vector<RowOperation>& ops, int rows) {
    std::string text;
    for (const RowOperation& op : ops)
        text += (text.empty() ? "" : ", ") + Named(op, rows);
    return text;
}

std::string RowList(const std::vector<int>& rows) {
    std::string text;
    for (std::size_t k = 0; k < rows.size(); ++k)
        text += (k == 0 ? "" : k + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[k]);
    return text;
}

constexpr const char* kNeedTwo =
    "Check Step needs two matrices: the previous one and the step made from it.";

} // namespace

void CVorlenDoc::OnDuplicateMatrix() {
    if (m_matrices.empty()) {
        AfxMessageBox(kNoMatrixText);
        return;
    }
    m_matrices.push_back(ElemMatrix::LabellessCopy(m_matrices.back()));
    m_history.Appended();
    CaptionNewest(caption::kDuplicated);
    UpdateModifiedFlag();
    UpdateAllViews();
}

const CheckMarks* CVorlenDoc::CurrentMarks() const {
    if (m_marks.matrix == 0 || m_marks.matrix != static_cast<int>(m_matrices.size()))
        return nullptr;
    return SameValues(m_matrices.back(), m_checked) ? &m_marks : nullptr;
}

void CVorlenDoc::OnCheckStep() {
    const int n = static_cast<int>(m_matrices.size());
    if (n < 2) {
        AfxMessageBox(n == 0 ? kNoMatrixText : kNeedTwo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const FractionMatrix previous = ValuesOf(m_matrices[static_cast<std::size_t>(n - 2)]);
    const FractionMatrix next = ValuesOf(m_matrices.back());
    StepVerdict verdict;
    if (RunLongWork([&] { verdict = CheckStep(previous, next); }) != WorkOutcome::Done)
        return;

    m_marks = CheckMarks{};
    std::string text;
    unsigned icon = MB_ICONINFORMATION;
    using Kind = StepVerdict::Kind;
    switch (verdict.kind) {
    case Kind::Unchanged:
        text = "The newest matrix is the same as the previous one.";
        break;
    case Kind::OneOperation:
    case Kind::Step: {
        text = "Correct: " + NamedAll(verdict.operations, next.Rows());
        // The tape now reads as if the commands had been used.
        ElemMatrix& checked = m_matrices.back();
        MatrixReplacing(n - 1, checked, NewChangeToken());
        checked.labelsFlag = 1;
        checked.labels = OperationLabels(verdict.operations, checked.rows);
        UpdateModifiedFlag();
        break;
    }
    case Kind::Slip:
        text = "Almost: entry (" + std::to_string(verdict.slipRow) + ", " +
               std::to_string(verdict.slipColumn) + ") should be " + verdict.slipValue.ToText() +
               " for " + Named(verdict.operation, next.Rows());
        m_marks.slipRow = verdict.slipRow;
        m_marks.slipColumn = verdict.slipColumn;
        icon = MB_ICONEXCLAMATION;
        break;
    case Kind::ReducedForm:
        text = "Correct: the reduced row echelon form of the previous matrix";
        break;
    case Kind::EchelonForm:
        text = "Correct: an echelon form of the previous matrix";
        break;
    case Kind::Inverse:
        text = "Correct: the inverse of the previous matrix";
        break;
    case Kind::Transpose:
        text = "Correct: the transpose of the previous matrix";
        break;
    case Kind::RowEquivalent:
        text = "Correct, but more than one row operation";
        break;
    case Kind::NotRowEquivalent:
        text = "Not row-equivalent to the previous matrix";
        if (!verdict.wrongRows.empty())
            text += verdict.wrongRows.size() == 1
                        ? "\n\nRow " + RowList(verdict.wrongRows) +
                              " is not a combination of the previous rows."
                        : "\n\nRows " + RowList(verdict.wrongRows) +
                              " are not combinations of the previous rows.";
        m_marks.rows = verdict.wrongRows;
        icon = MB_ICONEXCLAMATION;
        break;
    case Kind::DifferentSize:
        text = "The newest matrix has another size than the previous one and is not its "
               "transpose, so it is no step from it.";
        icon = MB_ICONEXCLAMATION;
        break;
    }
    if (m_marks.slipRow != 0 || !m_marks.rows.empty()) {
        m_marks.matrix = n;
        m_checked = m_matrices.back();
    }
    UpdateAllViews();
    AfxMessageBox(text, MB_OK | icon);
}
