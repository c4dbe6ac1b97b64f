// Copy, Cut and Paste while an element is edited, through the number
// clipboard that the keypad fields share.
#include "view/VorlenView.h"

#include "platform/NumberClipboard.h"
#include "view/EditClipboard.h"

void CVorlenView::OnEditCopy() {
    if (m_bEditing)
        CopyEdit(*this, AfxNumberClipboard());
}

void CVorlenView::OnEditCut() {
    if (!m_bEditing || !EditedElem())
        return;
    CutEdit(*this, AfxNumberClipboard());
    CommonTail();
}

void CVorlenView::OnEditPaste() {
    if (!m_bEditing || !EditedElem())
        return;
    PasteEdit(*this, AfxNumberClipboard());
    CommonTail();
}
