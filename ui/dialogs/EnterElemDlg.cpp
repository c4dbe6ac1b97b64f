/*
 * Turns button presses and typed keys into calls on m_target. Buttons arrive through OnKey and
 * typed characters through keyPressEvent. The target is held by reference, so it must outlive the
 * window.
 */
#include "ui/dialogs/EnterElemDlg.h"

#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/Keypad.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

CEnterElemDlg::CEnterElemDlg(CKeypadTarget& target, QWidget* parent)
    : CDialog(parent), m_target(target) {
    setWindowTitle("Enter Elements");
    setModal(false);
    setWindowFlag(Qt::Tool);
    setMouseTracking(true);
    SetTemplateSize(92, 94);
    CreateKeypad(*this, {14, 9}, [this](int id) { OnKey(id); });
    AddButton(IDC_CANCEL, "Done", 3, 78, 43, 14);
    AddButton(IDC_OK, "Next", 47, 78, 43, 14, true);
    // Enter is always "Next", as it is while typing into the element, even
    // with the focus on "Done".
    static_cast<QPushButton*>(GetDlgItem(IDC_CANCEL))->setAutoDefault(false);
    FitToTitle(*this);
}

void CEnterElemDlg::OnKey(int id) {
    // "CE", "1/x" and "+/-" need their own cases because KeypadChar gives 0 for them. The other
    // keys go on as characters: 1061 arrives as '7'.
    switch (id) {
    case IDC_KEY_CE:
        m_target.ClearEntry();
        break;
    case IDC_KEY_RECIP:
        m_target.Reciprocal();
        break;
    case IDC_KEY_SIGN:
        m_target.OnSignKey();
        break;
    default:
        m_target.OnChar(static_cast<unsigned char>(KeypadChar(id)));
        break;
    }
}

void CEnterElemDlg::OnOK() {
    m_target.OnChar(13);
}

void CEnterElemDlg::OnCancel() {
    m_target.OnKeypadDone();
    EndDialog(IDCANCEL);
}

void CEnterElemDlg::mouseMoveEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    CDialog::mouseMoveEvent(event);
}

void CEnterElemDlg::keyPressEvent(QKeyEvent* event) {
    // Shift and the numeric keypad flag are ignored, so a '/' typed with Shift still counts, while
    // Ctrl and Alt combinations go to CDialog.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_Backspace) {
            m_target.OnChar(8);
            return;
        }
        // The length test is needed because contains() is also true for an empty string, which is
        // what a key such as Shift delivers.
        const QString typed = event->text();
        if (typed.size() == 1 && QString("0123456789./-").contains(typed)) {
            m_target.OnChar(static_cast<unsigned char>(typed.front().toLatin1()));
            return;
        }
    }
    CDialog::keyPressEvent(event);
}
