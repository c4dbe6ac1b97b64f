// Copy, Cut and Paste while an element is edited, through the number
// clipboard that the keypad fields share.
#include "ui/view/VorlenView.h"

#include "edit/EditClipboard.h"
#include "seams/NumberClipboard.h"

void CVorlenView::OnEditCopy() {
    if (m_bEditing)
        CopyEdit(m_edit, AfxNumberClipboard());
}

void CVorlenView::OnEditCut() {
    if (!m_bEditing || !EditedElem())
        return;
    CutEdit(m_edit, AfxNumberClipboard());
    CommonTail();
}

void CVorlenView::OnEditPaste() {
    if (!m_bEditing || !EditedElem())
        return;
    PasteEdit(m_edit, AfxNumberClipboard());
    CommonTail();
}
