/*
 * Ties one scalar field to a keypad and turns the way the dialog ends into m_strScalar. OnOK and
 * OnCancel both set that text before they call the base class.
 */
#include "ui/dialogs/KeypadDialog.h"

#include "ui/dialogs/NumEdit.h"

CKeypadDialog::CKeypadDialog(const QString& caption, const QString& emptyText, QWidget* parent)
    : CDialog(parent), m_strEmpty(emptyText) {
    setWindowTitle(caption);
    // A caption but no close box: the dialog ends with OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

CNumEdit* CKeypadDialog::AddScalarField(int id, int x, int y, int w, int h) {
    m_pEdit = new CNumEdit(this);
    m_pEdit->setObjectName(QString::number(id));
    m_pEdit->setGeometry(DialogRect(x, y, w, h));
    return m_pEdit;
}

void CKeypadDialog::AddKeypad(const KeypadGrid& grid) {
    // m_pEdit is looked up at each press, not captured here, so the field must exist by the first
    // press, and a later AddScalarField would redirect the keys.
    CreateKeypad(*this, grid, [this](int id) { KeypadToEdit(id, *m_pEdit); });
}

void CKeypadDialog::OnOK() {
    m_strScalar = m_pEdit->text().isEmpty() ? m_strEmpty : m_pEdit->text();
    CDialog::OnOK();
}

void CKeypadDialog::OnCancel() {
    m_strScalar = m_strEmpty;
    CDialog::OnCancel();
}
