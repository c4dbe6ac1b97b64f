// The view's side of in-place editing: the hit test, storing the edited
// text into the document, moving between elements, starting and ending.
#include "ui/view/VorlenView.h"

#include "core/arith/NumberText.h"
#include "edit/EditGeometry.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/NullDC.h"

Elem* CVorlenView::EditedElem() {
    auto& tape = m_doc.m_matrices;
    if (m_nMatrix < 0 || m_nMatrix >= static_cast<int>(tape.size()))
        return nullptr;
    auto& elems = tape[static_cast<std::size_t>(m_nMatrix)].elems;
    if (m_nElem < 0 || m_nElem >= static_cast<int>(elems.size()))
        return nullptr;
    return &elems[static_cast<std::size_t>(m_nElem)];
}

bool CVorlenView::HitTest(CPoint pt) {
    auto& tape = m_doc.m_matrices;
    bool hit = false;
    for (int i = 0; i < static_cast<int>(tape.size()); ++i) {
        const auto& elems = tape[static_cast<std::size_t>(i)].elems;
        for (int j = 0; j < static_cast<int>(elems.size()); ++j) {
            const Elem& e = elems[static_cast<std::size_t>(j)];
            if (!e.hitRect.Contains(pt))
                continue;
            m_strHit = e.ToText();
            m_nPrevElem = m_nElem;
            m_nPrevMatrix = m_nMatrix;
            m_nMatrix = i;
            m_nElem = j;
            hit = true;
        }
    }
    if (!hit)
        return false;
    return !(m_bEditing && m_nMatrix == m_nPrevMatrix && m_nElem == m_nPrevElem);
}

void CVorlenView::CommitEdit() {
    Elem* e = EditedElem();
    if (!e)
        return;
    if (m_strEdit.empty())
        m_strEdit = "0";
    Elem stored(ParseFraction(m_strEdit));
    // Keys that change nothing (the arrows, Tab) leave the element and the
    // modified flag alone.
    if (stored.numText == e->numText && stored.denText == e->denText)
        return;
    // The first change of this element's editing is a step of its own;
    // the later ones belong to it.
    m_doc.ElementChanging(m_nMatrix, m_nElem, *e, m_nEditToken);
    *e = stored;
    m_doc.UpdateModifiedFlag();
}

void CVorlenView::ArriveAtElement() {
    // The editing of the element left, if it changed nothing in the end, is
    // no step to undo.
    m_doc.SettleElementChange(m_nEditToken);
    m_nEditToken = m_doc.NewChangeToken();
    const Elem* e = EditedElem();
    m_strEditStart = e ? e->ToText() : std::string("0");
    // Its whole text is selected: typing replaces it.
    m_bSelection = false;
    m_bWholeSelected = true;
}

void CVorlenView::RestoreEditStart() {
    if (!m_bEditing || !EditedElem())
        return;
    m_strEdit = m_strEditStart;
    CommitEdit();
    MoveToElement(m_nElem);
    OnUpdate();
    PlaceCaretNow();
}

void CVorlenView::StartEditing() {
    m_strEdit = m_strHit;
    m_bEditing = true;
    SetOperationsEnabled(false);
    ArriveAtElement();
    const ElemMatrix& m = m_doc.m_matrices[static_cast<std::size_t>(m_nMatrix)];
    m_nRows = m.rows;
    m_nCols = m.cols;
    // The caret lands where the user clicked.
    PlaceCaretNow();
    m_nSelAnchor = m_nSelEnd = m_nCaret;
    setFocus(Qt::MouseFocusReason);
    viewport()->update();
    EditingChanged();
}

void CVorlenView::EndEditing() {
    m_doc.SettleElementChange(m_nEditToken);
    HideCaret();
    if (m_pEnterElemDlg)
        m_pEnterElemDlg->hide();
    SetOperationsEnabled(true);
    m_bEditing = false;
    m_bCapture = false;
    viewport()->update();
    EditingChanged();
}

void CVorlenView::EditingChanged() {
    // Enter Matrix follows too (CanEnterMatrix).
    emit editingChanged(m_bEditing);
}

void CVorlenView::MoveToElement(int elem) {
    m_nElem = elem;
    const Elem* e = EditedElem();
    if (!e)
        return;
    m_strEdit = e->ToText();
    m_ptCaret = CPoint{e->x + 4 * static_cast<int>(m_strEdit.size()), e->y};
    ArriveAtElement();
}

void CVorlenView::CommonTail() {
    CommitEdit();
    OnUpdate();
    PlaceCaretNow();
}

void CVorlenView::PlaceCaretNow() {
    if (!m_bEditing || !EditedElem())
        return;
    // The element's place after the last layout, as the next paint will
    // record it (drawn on a device that draws nothing).
    auto& tape = m_doc.m_matrices;
    CNullDC nowhere;
    tape[static_cast<std::size_t>(m_nMatrix)].Draw(nowhere, m_xCentre, MatrixTop(m_nMatrix),
                                                   static_cast<int>(tape.size()) - 1 - m_nMatrix,
                                                   m_bDecimals);
    const Elem& e = *EditedElem();
    const QPoint scroll = GetDeviceScrollPosition();
    m_ptCaretClient = PlaceEditCaret(*this, m_strEdit, e.x, e.y, CPoint{scroll.x(), scroll.y()});
}

QRect CVorlenView::EditedHitRect() {
    const Elem* e = EditedElem();
    if (!e)
        return {};
    const QPoint scroll = GetDeviceScrollPosition();
    return QRect(QPoint(e->hitRect.left, e->hitRect.top) - scroll,
                 QPoint(e->hitRect.right - 1, e->hitRect.bottom - 1) - scroll);
}

void CVorlenView::ClearEntry() {
    if (m_bEditing) {
        m_strEdit = "0";
        CommitEdit();
    }
    viewport()->update();
}

void CVorlenView::Reciprocal() {
    if (m_bEditing && (m_strEdit == "0" || m_strEdit == "-"))
        return;
    if (m_bEditing) {
        if (const Elem* e = EditedElem()) {
            const Fraction n = ParseFraction(e->numText);
            const Fraction d = ParseFraction(e->denText);
            // 0 is stored as 0/1, whose reciprocal reads as 1.
            m_strEdit = Divide(d, n).ToText();
            CommitEdit();
            PlaceCaretNow();
        }
    }
    viewport()->update();
}

void CVorlenView::OnKeypadDone() {
    OnChar(13);
    if (m_bEditing)
        EndEditing();
}
