// The mouse on the tape: a double-click starts editing an element (or ends
// it), a click places the caret, a drag selects characters, a drag across
// the fraction bar selects the whole element, a right-click ends editing.
#include "ui/view/VorlenView.h"

#include "edit/EditGeometry.h"
#include "model/VorlenDoc.h"

#include <QMouseEvent>

namespace {

CPoint ClientPoint(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return CPoint{p.x(), p.y()};
}

} // namespace

void CVorlenView::OnLButtonDown(CPoint point) {
    m_edit.m_ptCaret = DocPoint(point);
    if (!m_entry.IsEntering() && m_bEditing)
        m_bCapture = true;
    const int n = static_cast<int>(m_doc.m_matrices.size());
    if (n == 0)
        return;
    // Matrices may have gone since editing began.
    if (m_nMatrix > n - 1)
        m_nMatrix = n - 1;
    if (!m_bEditing || !EditedElem())
        return;
    const ElemBox* box = EditedBox();
    if (!box)
        return;
    ClickEditCaret(m_edit, box->x, box->y);
    PlaceCaretNow();
    viewport()->update(EditedHitRect());
}

void CVorlenView::OnMouseMove(CPoint point) {
    if (!m_bCapture || !m_bEditing)
        return;
    const ElemBox* box = EditedElem() ? EditedBox() : nullptr;
    if (!box)
        return;
    const CPoint doc = DocPoint(point);
    if (DragEditSelection(m_edit, doc.x, doc.y, box->x, box->y))
        m_bCapture = false; // across the bar: the whole element is selected
    PlaceCaretNow();
    viewport()->update(EditedHitRect());
}

void CVorlenView::OnLButtonUp() {
    m_bCapture = false;
}

void CVorlenView::OnLButtonDblClk() {
    if (m_entry.IsEntering() || m_bDecimals)
        return;
    if (HitTest(m_edit.m_ptCaret))
        StartEditing();
    else
        OnRButtonDown();
}

void CVorlenView::OnRButtonDown() {
    if (!m_bEditing)
        return;
    CommitEdit();
    EndEditing();
}

void CVorlenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(ClientPoint(event));
    else if (event->button() == Qt::RightButton)
        OnRButtonDown();
    CScrollView::mousePressEvent(event);
}

void CVorlenView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(ClientPoint(event));
    CScrollView::mouseMoveEvent(event);
}

void CVorlenView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp();
    CScrollView::mouseReleaseEvent(event);
}

void CVorlenView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double-click stands for the second press: the point that counts
    // is the first press's, already in m_edit.m_ptCaret.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk();
    event->accept();
}
