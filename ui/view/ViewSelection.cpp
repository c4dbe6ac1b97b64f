// The keyboard's way around the tape: a selection that moves between the
// matrices (Previous Matrix, Next Matrix, Home and End to the first and the
// newest), shown as an outline around the
// selected card, and editing started on the selected matrix's first
// element (Edit Selected Matrix, F2 or Enter) without the mouse.
#include "ui/view/VorlenView.h"

#include "layout/DrawingConstants.h"
#include "model/VorlenDoc.h"

#include <algorithm>

using namespace drawing;

void CVorlenView::SelectMatrix(int i) {
    const int n = static_cast<int>(m_doc.m_matrices.size());
    const int selected = n == 0 || i < 0 ? -1 : std::min(i, n - 1);
    const bool moved = selected != m_nSelected;
    m_nSelected = selected;
    if (selected >= 0)
        ScrollMatrixIntoView(selected);
    viewport()->update();
    if (moved)
        emit selectionChanged(selected);
}

void CVorlenView::OnPreviousMatrix() {
    const int n = static_cast<int>(m_doc.m_matrices.size());
    SelectMatrix(m_nSelected < 0 ? n - 1 : std::max(m_nSelected - 1, 0));
}

void CVorlenView::OnNextMatrix() {
    const int n = static_cast<int>(m_doc.m_matrices.size());
    SelectMatrix(m_nSelected < 0 ? n - 1 : m_nSelected + 1);
}

void CVorlenView::OnFirstMatrix() {
    SelectMatrix(0);
}

void CVorlenView::OnNewestMatrix() {
    SelectMatrix(static_cast<int>(m_doc.m_matrices.size()) - 1);
}

void CVorlenView::OnEditSelectedMatrix() {
    if (m_entry.IsEntering() || m_bDecimals || m_bEditing)
        return;
    const auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return;
    if (m_nSelected < 0)
        SelectMatrix(static_cast<int>(tape.size()) - 1);
    const ElemMatrix& m = tape[static_cast<std::size_t>(m_nSelected)];
    if (m.elems.empty() || !m_layout.Box(m_nSelected, 0))
        return;
    m_strHit = m.elems.front().ToText();
    m_nMatrix = m_nSelected;
    m_nElem = 0;
    // The caret goes to the end of the text, as moving to an element puts it.
    m_edit.m_ptCaret = CaretAfter(m_strHit);
    StartEditing();
    setFocus(Qt::OtherFocusReason);
}

void CVorlenView::ScrollMatrixIntoView(int i) {
    const auto& places = m_layout.Matrices();
    if (i < 0 || i >= static_cast<int>(places.size()))
        return;
    const QRect r = ClientRect(SelectionOutline(places[static_cast<std::size_t>(i)]));
    const QRect window = viewport()->rect();
    int dy = 0;
    // A card taller than the window shows its top.
    if (r.top() < window.top() || r.height() > window.height())
        dy = r.top() - window.top();
    else if (r.bottom() > window.bottom())
        dy = r.bottom() - window.bottom();
    int dx = 0;
    if (r.left() < window.left() || r.width() > window.width())
        dx = r.left() - window.left();
    else if (r.right() > window.right())
        dx = r.right() - window.right();
    if (dx != 0 || dy != 0)
        ScrollToPosition(GetDeviceScrollPosition() + QPoint(dx, dy));
}

void CVorlenView::DrawSelection(CDC& dc) {
    const auto& places = m_layout.Matrices();
    if (m_bEditing || m_nSelected < 0 || m_nSelected >= static_cast<int>(places.size()))
        return;
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 2, kBand});
    dc.SelectNullBrush();
    dc.Rectangle(SelectionOutline(places[static_cast<std::size_t>(m_nSelected)]));
    dc.SelectPen(previous);
}
