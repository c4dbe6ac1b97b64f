// The tape's zoom: the layout stays at actual size, and the view maps
// between it and the window: drawing through CZoomDC, window points back
// to document points for the mouse, and the scroll area scaled. Fit Width
// chooses the zoom from the layouts the steps would give.
#include "ui/view/VorlenView.h"

#include "model/VorlenDoc.h"
#include "seams/ZoomDC.h"

#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

void CVorlenView::SetZoom(int percent) {
    const int zoom = ValidZoom(percent);
    if (zoom == m_nZoom)
        return;
    m_nZoom = zoom;
    // The window holds another stretch of the layout now, which centres the
    // tape anew: the caret's point moves with the element under edit, so
    // that it stays on the same character.
    const ElemBox* box = m_bEditing ? EditedBox() : nullptr;
    const CPoint before = box ? CPoint{box->x, box->y} : CPoint{};
    OnUpdate();
    if (box && (box = EditedBox()) != nullptr) {
        m_edit.m_ptCaret.x += box->x - before.x;
        m_edit.m_ptCaret.y += box->y - before.y;
    }
    if (m_nSelected >= 0)
        ScrollMatrixIntoView(m_nSelected);
    PlaceCaretNow();
    emit zoomChanged(m_nZoom);
}

void CVorlenView::OnZoomIn() {
    SetZoom(ZoomInStep(m_nZoom));
}

void CVorlenView::OnZoomOut() {
    SetZoom(ZoomOutStep(m_nZoom));
}

void CVorlenView::OnActualSize() {
    SetZoom(kActualZoom);
}

void CVorlenView::OnFitWidth() {
    const auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return;
    // The tape is always taller than the window, so the vertical scroll bar
    // is there at any zoom: a window without it yet leaves it room.
    int room = m_cxClient;
    if (!verticalScrollBar()->isVisible())
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Laid out as it would be at each step, from the largest down.
    int zoom = kMaxZoom;
    while (zoom > kMinZoom) {
        const TapeMetrics metrics = MetricsAt(room, zoom);
        if (FitsAcross(TapeLayout(tape, metrics), metrics.clientWidth))
            break;
        zoom = ZoomOutStep(zoom);
    }
    SetZoom(zoom);
}

QRect CVorlenView::ClientRect(const CRect& docRect) const {
    const CRect r = Zoomed(docRect, m_nZoom);
    const QPoint scroll = GetDeviceScrollPosition();
    return QRect(QPoint(r.left, r.top) - scroll, QPoint(r.right - 1, r.bottom - 1) - scroll);
}

CPoint CVorlenView::DocPoint(CPoint client) const {
    const QPoint scroll = GetDeviceScrollPosition();
    return CPoint{Unzoomed(client.x + scroll.x(), m_nZoom),
                  Unzoomed(client.y + scroll.y(), m_nZoom)};
}

CPoint CVorlenView::CaretClient(CPoint docCaret) const {
    const CPoint p = Zoomed(docCaret, m_nZoom);
    const QPoint scroll = GetDeviceScrollPosition();
    return CPoint{p.x - scroll.x(), p.y - scroll.y()};
}

void CVorlenView::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        CScrollView::wheelEvent(event);
        return;
    }
    // One step per notch (120 units); a touchpad's small deltas add up.
    m_nWheelPending += event->angleDelta().y();
    while (m_nWheelPending >= 120) {
        OnZoomIn();
        m_nWheelPending -= 120;
    }
    while (m_nWheelPending <= -120) {
        OnZoomOut();
        m_nWheelPending += 120;
    }
    event->accept();
}
