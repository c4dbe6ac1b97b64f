/*
 * Builds modal dialogs from template-style units and integer ids, and runs them. Each edit and
 * button carries its id as object name, which is how later lookups find it. DoModal fills the
 * controls through OnInitDialog, then hands the dialog to an installed handler or runs Qt's own
 * loop. OK closes the dialog only when DoDataExchange accepts the input; cancelling skips that
 * exchange.
 */
#include "platform/Dialog.h"

#include "platform/UpDown.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

ModalHandler& Handler() {
    static ModalHandler handler;
    return handler;
}

// The average character width the dialog units rest on: that of the
// alphabet, as dialog templates measure it.
int BaseUnitX(const QFontMetrics& fm) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds to nearest: 338 pixels give 13, then 14 / 2 = 7.
    return (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

} // namespace

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

CDialog::CDialog(QWidget* parent) : QDialog(parent) {
    setFont(DialogFont());
    setModal(true);
}

QFont CDialog::DialogFont() {
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return font;
}

// Four horizontal units make one average character width and eight vertical units one font height,
// with fractions cut off. With bx 6 and by 13, a 50 by 14 control becomes 75 by 22 pixels.
QRect CDialog::DialogRect(int x, int y, int w, int h) const {
    const QFontMetrics fm(font());
    const int bx = BaseUnitX(fm), by = fm.height();
    const auto px = [bx](int du) { return du * bx / 4; };
    const auto py = [by](int du) { return du * by / 8; };
    return QRect(px(x), py(y), px(w), py(h));
}

void CDialog::SetTemplateSize(int w, int h) {
    setFixedSize(DialogRect(0, 0, w, h).size());
}

QLineEdit* CDialog::AddEdit(int id, int x, int y, int w, int h) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(DialogRect(x, y, w, h));
    return edit;
}

QPushButton* CDialog::AddButton(int id, const QString& text, int x, int y, int w, int h,
                                bool isDefault) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setGeometry(DialogRect(x, y, w, h));
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    if (id == IDC_OK)
        connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
    else if (id == IDC_CANCEL)
        connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
    return button;
}

void CDialog::AddLabel(const QString& text, int x, int y) {
    auto* label = new QLabel(text, this);
    label->move(DialogRect(x, y, 0, 0).topLeft());
    label->adjustSize();
}

QWidget* CDialog::GetDlgItem(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

QLineEdit* CDialog::GetEdit(int id) const {
    return qobject_cast<QLineEdit*>(GetDlgItem(id));
}

CUpDown* CDialog::AddUpDown(int editId, int pos, int upper) {
    auto* spin = new CUpDown(GetEdit(editId));
    spin->SetPos(pos);
    spin->SetRange(1, upper);
    return spin;
}

void CDialog::OnInitDialog() {
    UpdateData(false);
}

bool CDialog::DoDataExchange(bool) {
    return true;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    return DoDataExchange(saveAndValidate);
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Calls the base class versions, because this class's accept and reject lead back here and would
// recurse without end.
void CDialog::EndDialog(int result) {
    m_nResult = result;
    if (result == IDOK)
        QDialog::accept();
    else
        QDialog::reject();
}

void CDialog::reject() {
    OnCancel();
}

void CDialog::accept() {
    OnOK();
}

void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (auto* first = findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        first->setFocus(Qt::TabFocusReason);
}

int CDialog::DoModal() {
    m_nResult = IDCANCEL;
    // Only the first run initialises, so showing the same object again does not refill its
    // controls.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    if (Handler())
        return Handler()(*this);
    exec();
    return m_nResult;
}
