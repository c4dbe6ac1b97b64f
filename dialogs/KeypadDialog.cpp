/*
 * Shared base of the dialogs that take a scalar from a field or an on-screen keypad. A derived
 * constructor has to call AddScalarField, since the keys and OnOK use m_pEdit unchecked.
 */
#include "dialogs/KeypadDialog.h"

#include "dialogs/NumEdit.h"

#include <QLabel>
#include <QPixmap>

CKeypadDialog::CKeypadDialog(const QString& caption, const QString& emptyText, QWidget* parent)
    : CDialog(parent), m_strEmpty(emptyText) {
    setWindowTitle(caption);
    // A caption but no close box: the dialog ends with OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CKeypadDialog::AddScalarField(int id, int x, int y, int w, int h) {
    m_pEdit = new CNumEdit(this);
    m_pEdit->setObjectName(QString::number(id));
    m_pEdit->setGeometry(DialogRect(x, y, w, h));
}

void CKeypadDialog::AddSign(const QString& sheet, int x, int y) {
    auto* sign = new QLabel(this);
    const QPixmap picture(":/images/" + sheet);
    sign->setPixmap(picture);
    // Only the corner is converted from dialog units; the picture keeps its own pixel size.
    sign->setGeometry(QRect(DialogRect(x, y, 0, 0).topLeft(), picture.size()));
}

void CKeypadDialog::AddKeypad(const KeypadGrid& grid) {
    CreateKeypad(*this, grid, [this](int id) { KeypadToEdit(id, *m_pEdit); });
}

void CKeypadDialog::OnOK() {
    m_strScalar = m_pEdit->text().isEmpty() ? m_strEmpty : m_pEdit->text();
    CDialog::OnOK();
}

// Typed text is dropped, so after Cancel m_strScalar holds the same value as for an empty field.
void CKeypadDialog::OnCancel() {
    m_strScalar = m_strEmpty;
    CDialog::OnCancel();
}
