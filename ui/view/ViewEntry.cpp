// The view's side of entering a new matrix, revising the current one and
// the keypad window: the commands go to the CMatrixEntry, which replaces the
// newest matrix of the tape by a fresh preview as the dialogs change; the
// view lays the tape out, starts the editing that follows, and draws the
// revision's band.
#include "ui/view/VorlenView.h"

#include "model/VorlenDoc.h"
#include "ui/view/MatrixPainter.h"

void CVorlenView::PlaceDialog(CDialog& dialog) {
    dialog.CentreOn(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void CVorlenView::RepaintTape() {
    viewport()->update();
}

// -- Enter Matrix

void CVorlenView::OnEnterMatrix() {
    m_bDecimals = false;
    if (m_entry.IsEntering())
        return;
    m_edit.m_strEdit = "0";
    m_nElem = 0;
    m_bEditing = false;
    m_entry.BeginEntry();
    m_nMatrix = static_cast<int>(m_doc.m_matrices.size()) - 1;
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
    m_edit.m_nSelAnchor = m_edit.m_nSelEnd = m_edit.m_nCaret;
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
    EditingChanged();
}

// -- NumPad

void CVorlenView::OnNumPad() {
    if (m_entry.TickUseNumpad())
        return;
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
    m_entry.BeginRevision();
}

void CVorlenView::DrawReviseBand(CDC& dc) {
    const auto& tape = m_doc.m_matrices;
    const auto band = m_entry.ReviseBand();
    if (!band || tape.empty())
        return;
    const std::size_t last = tape.size() - 1;
    if (last >= m_layout.Matrices().size())
        return;
    PaintBand(dc, tape.back(), m_layout.Matrices()[last], band->which, band->start, band->count);
}
