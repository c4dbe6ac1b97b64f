// Checking work done by hand: Duplicate Matrix gives the student a copy to
// edit into the next step, and Check Step says how the newest matrix
// follows from the one before it.
#include "model/VorlenDoc.h"

#include "core/matrix/StepCheck.h"
#include "model/Captions.h"
#include "model/RowLabels.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <map>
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

struct RowLabels {
    int flag = 0;
    std::vector<std::string> labels; // one per row exactly when flag is 1
    friend bool operator==(const RowLabels&, const RowLabels&) = default;
};

// The labels of m without those `record` says a check wrote there: a row
// still showing the label the check put in place of another gets that one
// back (a label it wrote over a row command's is the row command's), and a
// matrix that had none has none again once no label is left.
RowLabels WithoutCheckLabels(const ElemMatrix& m, const CheckLabels& record) {
    RowLabels result{m.labelsFlag, m.labels};
    const auto rows = static_cast<std::size_t>(m.rows);
    if (m.labelsFlag != 1 || m.labels.size() != rows || record.written.size() != rows ||
        (record.flagBefore == 1 && record.before.size() != rows))
        return result;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string& before = record.flagBefore == 1 ? record.before[r] : kNoLabel;
        if (result.labels[r] == record.written[r] && record.written[r] != before)
            result.labels[r] = before;
    }
    const bool none = std::all_of(result.labels.begin(), result.labels.end(),
                                  [](const std::string& l) { return l == kNoLabel; });
    if (record.flagBefore == 0 && none)
        result = RowLabels{};
    return result;
}

// Writes on the newest matrix the labels of a verdict that names its
// operations, after taking away those an earlier check wrote there (kept in
// `records`), as one step of the history.
void Relabel(CVorlenDoc& doc, std::map<int, CheckLabels>& records, const StepVerdict& verdict) {
    const int n = static_cast<int>(doc.m_matrices.size());
    ElemMatrix& checked = doc.m_matrices.back();
    RowLabels labels{checked.labelsFlag, checked.labels};
    if (const auto record = records.find(n); record != records.end()) {
        labels = WithoutCheckLabels(checked, record->second);
        records.erase(record);
    }
    if (verdict.kind == StepVerdict::Kind::OneOperation ||
        verdict.kind == StepVerdict::Kind::Step) {
        // The tape now reads as if the commands had been used.
        RowLabels written{1, OperationLabels(verdict.operations, checked.rows)};
        records[n] = CheckLabels{written.labels, labels.flag, labels.labels};
        labels = std::move(written);
    }
    if (labels == RowLabels{checked.labelsFlag, checked.labels})
        return;
    doc.MatrixReplacing(n - 1, checked, doc.NewChangeToken());
    checked.labelsFlag = labels.flag;
    checked.labels = std::move(labels.labels);
    doc.UpdateModifiedFlag();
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
    case Kind::Step:
        text = "Correct: " + NamedAll(verdict.operations, next.Rows());
        break;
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
    Relabel(*this, m_checkLabels, verdict);
    if (m_marks.slipRow != 0 || !m_marks.rows.empty()) {
        m_marks.matrix = n;
        m_checked = m_matrices.back();
    }
    UpdateAllViews();
    AfxMessageBox(text, MB_OK | icon);
}
