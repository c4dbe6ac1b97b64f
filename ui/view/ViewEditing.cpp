// The view's side of in-place editing: the hit test, storing the edited
// text into the document, moving between elements, starting and ending.
#include "ui/view/VorlenView.h"

#include "core/arith/NumberText.h"
#include "edit/EditGeometry.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"

Elem* CVorlenView::EditedElem() {
    auto& tape = m_doc.m_matrices;
    if (m_nMatrix < 0 || m_nMatrix >= static_cast<int>(tape.size()))
        return nullptr;
    auto& elems = tape[static_cast<std::size_t>(m_nMatrix)].elems;
    if (m_nElem < 0 || m_nElem >= static_cast<int>(elems.size()))
        return nullptr;
    return &elems[static_cast<std::size_t>(m_nElem)];
}

const ElemBox* CVorlenView::EditedBox() const {
    return m_layout.Box(m_nMatrix, m_nElem);
}

bool CVorlenView::HitTest(CPoint pt) {
    const std::optional<TapeLayout::Hit> hit = m_layout.HitTest(pt);
    if (!hit)
        return false;
    const auto& tape = m_doc.m_matrices;
    if (hit->matrix >= static_cast<int>(tape.size()))
        return false;
    const auto& elems = tape[static_cast<std::size_t>(hit->matrix)].elems;
    if (hit->elem >= static_cast<int>(elems.size()))
        return false;
    m_strHit = elems[static_cast<std::size_t>(hit->elem)].ToText();
    m_nPrevElem = m_nElem;
    m_nPrevMatrix = m_nMatrix;
    m_nMatrix = hit->matrix;
    m_nElem = hit->elem;
    return !(m_bEditing && m_nMatrix == m_nPrevMatrix && m_nElem == m_nPrevElem);
}

void CVorlenView::CommitEdit() {
    Elem* e = EditedElem();
    if (!e)
        return;
    if (m_edit.m_strEdit.empty())
        m_edit.m_strEdit = "0";
    Elem stored(ParseFraction(m_edit.m_strEdit));
    // Keys that change nothing (the arrows, Tab) leave the element and the
    // modified flag alone.
    if (stored.numText == e->numText && stored.denText == e->denText)
        return;
    // The first change of this element's editing is a step of its own, or
    // part of the entry's while it is filled in; the later ones belong to it.
    m_doc.ElementChanging(m_nMatrix, m_nElem, *e, m_nEditToken, m_entry.EntryGroup(m_nMatrix));
    *e = stored;
    m_doc.UpdateModifiedFlag();
    emit elementChanged(m_nMatrix, m_nElem);
}

void CVorlenView::ArriveAtElement() {
    // The editing of the element left, if it changed nothing in the end, is
    // no step to undo.
    m_doc.SettleElementChange(m_nEditToken);
    m_nEditToken = m_doc.NewChangeToken();
    const Elem* e = EditedElem();
    m_strEditStart = e ? e->ToText() : std::string("0");
    // Its whole text is selected: typing replaces it.
    m_edit.m_bSelection = false;
    m_edit.m_bWholeSelected = true;
}

void CVorlenView::RestoreEditStart() {
    if (!m_bEditing || !EditedElem())
        return;
    m_edit.m_strEdit = m_strEditStart;
    CommitEdit();
    MoveToElement(m_nElem);
    OnUpdate();
    PlaceCaretNow();
}

void CVorlenView::StartEditing() {
    m_edit.m_strEdit = m_strHit;
    m_bEditing = true;
    SetOperationsEnabled(false);
    m_entry.EditingMovedTo(m_nMatrix);
    ArriveAtElement();
    const ElemMatrix& m = m_doc.m_matrices[static_cast<std::size_t>(m_nMatrix)];
    m_nRows = m.rows;
    m_nCols = m.cols;
    // The caret lands where the user clicked.
    PlaceCaretNow();
    m_edit.m_nSelAnchor = m_edit.m_nSelEnd = m_edit.m_nCaret;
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
    // A keyboard user goes on from the matrix just edited.
    if (m_nSelected >= 0)
        SelectMatrix(m_nMatrix);
    viewport()->update();
    EditingChanged();
}

void CVorlenView::EditingChanged() {
    // Whichever way the editing ended, an entry filled in by it is done.
    if (!m_bEditing)
        m_entry.EditingEnded();
    // Enter Matrix follows too (CanEnterMatrix).
    emit editingChanged(m_bEditing);
}

void CVorlenView::MoveToElement(int elem) {
    m_nElem = elem;
    const Elem* e = EditedElem();
    if (!e)
        return;
    m_edit.m_strEdit = e->ToText();
    m_edit.m_ptCaret = CaretAfter(m_edit.m_strEdit);
    ArriveAtElement();
}

CPoint CVorlenView::CaretAfter(const std::string& text) const {
    const ElemBox* box = EditedBox();
    return box ? CPoint{box->x + 4 * static_cast<int>(text.size()), box->y} : CPoint{};
}

void CVorlenView::CommonTail() {
    CommitEdit();
    OnUpdate();
    PlaceCaretNow();
}

void CVorlenView::PlaceCaretNow() {
    if (!m_bEditing || !EditedElem())
        return;
    const ElemBox* box = EditedBox();
    if (!box)
        return;
    m_ptCaretClient =
        CaretClient(PlaceEditCaret(m_edit, m_edit.m_strEdit, box->x, box->y, CPoint{0, 0}));
}

QRect CVorlenView::EditedHitRect() {
    const ElemBox* box = EditedElem() ? EditedBox() : nullptr;
    if (!box)
        return {};
    return ClientRect(box->hitRect);
}

void CVorlenView::ClearEntry() {
    if (m_bEditing) {
        m_edit.m_strEdit = "0";
        CommitEdit();
    }
    viewport()->update();
}

void CVorlenView::Reciprocal() {
    if (m_bEditing && (m_edit.m_strEdit == "0" || m_edit.m_strEdit == "-"))
        return;
    if (m_bEditing) {
        if (const Elem* e = EditedElem()) {
            const Fraction n = ParseFraction(e->numText);
            const Fraction d = ParseFraction(e->denText);
            // 0 is stored as 0/1, whose reciprocal reads as 1.
            m_edit.m_strEdit = Divide(d, n).ToText();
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
