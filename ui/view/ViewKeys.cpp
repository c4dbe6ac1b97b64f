// The keyboard while an element is edited: keys going down (Shift, the
// arrows, Home, End, Delete), typed characters (digits, sign, point, bar,
// Backspace, Tab, Shift+Tab, Enter, Escape), each stored into the document
// at once, and Ctrl+Z, which gives the element back the value its editing
// began with. On the tape, the keys that move the selection.
#include "ui/view/VorlenView.h"

#include "edit/EditKeys.h"

#include <QKeyEvent>

namespace {

// The editor's key for a key going down, or 0.
int VirtualKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    default:
        return 0;
    }
}

// The character a key types, or 0 for a key that types none.
unsigned TypedChar(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        // Shift+Tab comes as Backtab from most keyboards, as Tab with Shift
        // from some.
        return event->modifiers().testFlag(Qt::ShiftModifier) ? kBackTab : 9;
    case Qt::Key_Backtab:
        return kBackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    return c < 0x80 ? c : 0;
}

} // namespace

void CVorlenView::OnChar(unsigned ch) {
    if (!m_bEditing)
        return;
    if (!EditedElem()) {
        EndEditing();
        return;
    }
    switch (OnEditChar(m_edit, ch)) {
    case EditStep::Stay:
        break;
    case EditStep::NextTab:
        MoveToElement(NextOnTab(m_nElem, m_nRows, m_nCols));
        break;
    case EditStep::PrevTab:
        MoveToElement(PreviousOnTab(m_nElem, m_nRows, m_nCols));
        break;
    case EditStep::NextEnter:
        if (const int next = NextOnEnter(m_nElem, m_nRows, m_nCols, m_entry.ByColumns()); next >= 0)
            MoveToElement(next);
        else
            EndEditing(); // never wraps: the last element ends editing
        break;
    case EditStep::Finish:
        EndEditing();
        break;
    }
    CommonTail();
}

void CVorlenView::OnSignKey() {
    if (!m_bEditing)
        return;
    if (!EditedElem()) {
        EndEditing();
        return;
    }
    OnEditSign(m_edit);
    CommonTail();
}

void CVorlenView::OnKeyDown(int vk, bool shiftHeld) {
    if (!m_bEditing)
        return;
    if (!EditedElem()) {
        EndEditing();
        return;
    }
    if (OnEditKey(m_edit, vk, shiftHeld))
        CommonTail();
}

void CVorlenView::keyPressEvent(QKeyEvent* event) {
    if (!m_bEditing) {
        OnTapeKey(event);
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        RestoreEditStart();
        event->accept();
        return;
    }
    const int vk = VirtualKey(event->key());
    const unsigned ch = TypedChar(event);
    if (vk == 0 && ch == 0) {
        CScrollView::keyPressEvent(event); // Page Up and the like still scroll
        return;
    }
    if (vk != 0)
        OnKeyDown(vk, event->modifiers().testFlag(Qt::ShiftModifier));
    if (ch != 0)
        OnChar(ch);
    event->accept();
}

void CVorlenView::OnTapeKey(QKeyEvent* event) {
    // The menus' shortcuts reach these first; the keys also work on a view
    // without a frame.
    const bool alt = event->modifiers() == Qt::AltModifier;
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // Home and End go to the ends of the tape with Ctrl too, as in a document.
    const bool plainOrCtrl =
        plain || (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (alt && event->key() == Qt::Key_Up)
        OnPreviousMatrix();
    else if (alt && event->key() == Qt::Key_Down)
        OnNextMatrix();
    else if (plainOrCtrl && event->key() == Qt::Key_Home)
        OnFirstMatrix();
    else if (plainOrCtrl && event->key() == Qt::Key_End)
        OnNewestMatrix();
    else if (plain && (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter))
        OnEditSelectedMatrix();
    else {
        CScrollView::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool CVorlenView::focusNextPrevChild(bool next) {
    if (m_bEditing)
        return false;
    return CScrollView::focusNextPrevChild(next);
}
