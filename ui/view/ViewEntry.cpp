// The view's side of entering a new matrix, revising the current one and
// the keypad window: the dialogs say what changed, the view replaces the
// newest matrix of the tape by a fresh preview.
#include "ui/view/VorlenView.h"

#include "model/VorlenDoc.h"
#include "qt/UpDown.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"
#include "ui/view/MatrixPainter.h"

#include <algorithm>

namespace {

// The range and value a count or start keeps to.
int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, std::max(lo, hi)));
}

} // namespace

void CVorlenView::PlaceDialog(CDialog& dialog) {
    dialog.CentreOn(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

bool CVorlenView::PreviewIsNewest() const {
    return m_doc.m_matrices.size() == m_nTapeWithPreview && !m_doc.m_matrices.empty();
}

void CVorlenView::AbandonPreview() {
    m_bEntering = m_bRevising = false;
    if (m_pNewMatrixDlg)
        m_pNewMatrixDlg->hide();
    if (m_pReviseDlg)
        m_pReviseDlg->hide();
    EditingChanged();
}

// -- Enter Matrix

void CVorlenView::OnEnterMatrix() {
    m_bDecimals = false;
    if (m_bEntering)
        return;
    m_strEdit = "0";
    m_nElem = 0;
    m_bEditing = false;
    if (!m_pNewMatrixDlg) {
        m_pNewMatrixDlg = new CNewMatrixDlg(*this, this);
        m_pNewMatrixDlg->Create();
    }
    m_pNewMatrixDlg->show();
    PlaceDialog(*m_pNewMatrixDlg);
    m_bEntering = true;
    m_nRows = static_cast<int>(m_pNewMatrixDlg->m_nNewRows);
    m_nCols = static_cast<int>(m_pNewMatrixDlg->m_nNewCols);
    m_nEntryType = m_pNewMatrixDlg->m_nType;
    SetOperationsEnabled(false);
    // The first preview already has the type the dialog shows. The entry
    // is one step, whatever the previews it goes through.
    m_nEntryToken = m_doc.NewChangeToken();
    m_doc.AppendMatrix(FractionMatrix(m_nRows, m_nCols), m_nEntryType, 0, m_nEntryToken);
    m_nTapeWithPreview = m_doc.m_matrices.size();
    m_nMatrix = static_cast<int>(m_doc.m_matrices.size()) - 1;
    EditingChanged();
    OnUpdate();
}

void CVorlenView::EndEntering() {
    m_bEntering = false;
    EditingChanged();
}

void CVorlenView::RebuildEntryPreview() {
    if (!m_pNewMatrixDlg)
        return;
    if (!PreviewIsNewest()) {
        AbandonPreview();
        return;
    }
    m_nRows = static_cast<int>(m_pNewMatrixDlg->m_nNewRows);
    m_nCols = static_cast<int>(m_pNewMatrixDlg->m_nNewCols);
    m_nEntryType = m_pNewMatrixDlg->m_nType;
    SetOperationsEnabled(false);
    if (m_bEntering) {
        m_doc.ReplaceNewest(FractionMatrix(m_nRows, m_nCols), m_nEntryType);
    } else {
        // Cancelled: the preview goes, and the document is as it was.
        m_doc.RemovePreview(m_nEntryToken);
        if (!m_doc.m_matrices.empty())
            SetOperationsEnabled(true);
    }
    m_nTapeWithPreview = m_doc.m_matrices.size();
    OnUpdate();
}

void CVorlenView::StartEntryEditing() {
    m_bEntering = false;
    m_nElem = 0;
    BeginEditingNewest();
}

void CVorlenView::BeginEditingNewest() {
    const auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return;
    SetOperationsEnabled(false);
    m_bEditing = true;
    m_nMatrix = static_cast<int>(tape.size()) - 1;
    const ElemMatrix& m = tape.back();
    m_nRows = m.rows;
    m_nCols = m.cols;
    // An element last edited in a larger matrix is not in this one.
    if (m_nElem < 0 || m_nElem >= m.rows * m.cols)
        m_nElem = 0;
    PlaceCaretNow(); // where the element stands now
    MoveToElement(m_nElem);
    PlaceCaretNow();
    m_nSelAnchor = m_nSelEnd = m_nCaret;
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    EditingChanged();
}

// -- NumPad

void CVorlenView::OnNumPad() {
    if (m_bEntering) {
        if (m_pNewMatrixDlg) {
            m_pNewMatrixDlg->m_bUseNumpad = true;
            m_pNewMatrixDlg->UpdateData(false);
        }
        return;
    }
    if (m_doc.m_matrices.empty())
        return;
    if (!m_pEnterElemDlg) {
        m_pEnterElemDlg = new CEnterElemDlg(*this, this);
        m_pEnterElemDlg->Create();
    }
    m_pEnterElemDlg->show();
    BeginEditingNewest();
    PlaceDialog(*m_pEnterElemDlg);
}

// -- Revise Matrix

void CVorlenView::OnReviseMatrix() {
    auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return;
    if (!m_pReviseDlg) {
        m_pReviseDlg = new CReviseDlg(*this, this);
        m_pReviseDlg->Create();
    }
    CReviseDlg& dlg = *m_pReviseDlg;
    dlg.m_nCount = 0;
    dlg.m_nStart = 1;
    dlg.m_nAction = 0;
    dlg.m_bApplyDelete = false;
    dlg.m_nType = tape.back().type;
    // Filled before it shows, so that the count it opens on is selected
    // and typing replaces it.
    dlg.UpdateData(false);
    dlg.show();
    PlaceDialog(dlg);
    m_bRevising = true;
    m_nElem = 0;
    m_doc.m_memories[0] = ElemMatrix::LabellessCopy(tape.back());
    // The revision is one step, whatever the previews it goes through.
    m_nReviseToken = m_doc.NewChangeToken();
    m_nTapeWithPreview = tape.size();
}

void CVorlenView::EndRevising() {
    m_bRevising = false;
    viewport()->update(); // the band goes
}

void CVorlenView::RebuildRevisePreview() {
    if (!m_pReviseDlg)
        return;
    CReviseDlg& dlg = *m_pReviseDlg;
    dlg.UpdateData(true);
    if (!PreviewIsNewest() || !m_doc.m_memories[0]) {
        AbandonPreview();
        return;
    }
    auto& tape = m_doc.m_matrices;
    m_doc.MatrixReplacing(static_cast<int>(tape.size()) - 1, tape.back(), m_nReviseToken);
    const ElemMatrix& backup = *m_doc.m_memories[0];
    FractionMatrix w = ValuesOf(backup);
    m_nElem = 0;

    const char* refusal = nullptr;
    if (dlg.m_nCount != 0) {
        const bool rows = dlg.m_nWhich != 1;
        const int length = rows ? backup.rows : backup.cols;
        int count = dlg.m_nCount, start = dlg.m_nStart;
        if (dlg.m_nAction != 1) {
            // Typed numbers keep to the arrows' ranges, so that nothing is
            // inserted outside the matrix and no huge insertion is tried.
            dlg.m_pCountSpin->SetRange(1, 99);
            dlg.m_pStartSpin->SetRange(1, length + 1);
            count = Clamp(count, 1, 99);
            start = Clamp(start, 1, length + 1);
        } else {
            dlg.m_pCountSpin->SetRange(1, length - 1);
            count = Clamp(count, 1, length - 1);
            dlg.m_pStartSpin->SetRange(1, length - count + 1);
            // A range running one past the last row or column starts one
            // earlier.
            if (start + count - 2 == length)
                --start;
            start = Clamp(start, 1, length - count + 1);
        }
        if (count != dlg.m_nCount || start != dlg.m_nStart) {
            dlg.m_nCount = count;
            dlg.m_nStart = start;
            dlg.UpdateData(false);
        }
        if (dlg.m_nAction != 1 && rows) {
            m_nElem = (start - 1) * backup.cols;
            w.InsertRows(start, count);
        } else if (dlg.m_nAction != 1) {
            m_nElem = start - 1;
            w.InsertColumns(start, count);
        } else if (dlg.m_bApplyDelete && rows) {
            switch (w.DeleteRows(start, count)) {
            case FractionMatrix::DeleteResult::NoWay:
                refusal = "No Way";
                break;
            case FractionMatrix::DeleteResult::NothingLeft:
                refusal = "Nothing Left";
                break;
            case FractionMatrix::DeleteResult::Done:
                break;
            }
        } else if (dlg.m_bApplyDelete && !w.DeleteColumns(start, count)) {
            // A matrix of one column has none to spare.
            refusal = "Nothing Left";
        }
    }
    m_doc.ReplaceNewest(w, dlg.m_nType);
    OnUpdate();
    if (refusal)
        AfxMessageBox(refusal, MB_OK);
}

void CVorlenView::DrawReviseBand(CDC& dc) {
    const auto& tape = m_doc.m_matrices;
    if (!m_bRevising || !m_pReviseDlg || m_pReviseDlg->m_nCount == 0 || tape.empty())
        return;
    const std::size_t last = tape.size() - 1;
    if (last >= m_layout.Matrices().size())
        return;
    PaintBand(dc, tape.back(), m_layout.Matrices()[last], m_pReviseDlg->m_nWhich,
              m_pReviseDlg->m_nStart, m_pReviseDlg->m_nCount);
}
