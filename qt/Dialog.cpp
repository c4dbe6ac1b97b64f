/*
 * Builds dialogs from controls placed in dialog units and runs them to a result. Each numbered
 * control carries its number as object name, and the lookups, the exchange functions and the tab
 * order find it by that name, so it must be added first. DoModal and Create initialise once, which
 * fills the fields through DoDataExchange. OK and Cancel pass through the virtual OnOK and
 * OnCancel to EndDialog, which records the result and closes.
 */
#include "qt/Dialog.h"

#include "qt/UpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

ModalHandler& Handler() {
    static ModalHandler handler;
    return handler;
}

// The average character width the dialog units rest on: that of the
// alphabet, as dialog templates measure it.
int BaseUnitX(const QFontMetrics& fm) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. A width of 320 gives 12, then 13 / 2 = 6; a width of 339 gives 13, then 7.
    return (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

} // namespace

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

CDialog::CDialog(QWidget* parent) : QDialog(parent) {
    // A title and a close box, no minimise or maximise buttons: the caption
    // keeps the room of the dialog's small width.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setModal(true);
}

QFont CDialog::DialogFont() {
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return font;
}

QRect CDialog::DialogRect(int x, int y, int w, int h) const {
    const QFontMetrics fm(font());
    const int bx = BaseUnitX(fm), by = fm.height();
    // Multiplying before dividing keeps the loss under a pixel: with bx = 6, 50 units are 300 / 4
    // = 75 pixels, where 6 / 4 taken first would give 50.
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
    // A button with the focus takes Enter for the while it has it, so that
    // Enter on Cancel cancels.
    button->setAutoDefault(true);
    // Only these two numbers are connected here; the caller connects any other button. The lambdas
    // call virtual methods, so a derived dialog's override runs.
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

QRadioButton* CDialog::AddRadio(int id, const QString& text, int x, int y, bool firstOfGroup) {
    if (firstOfGroup || !m_pGroup) {
        m_pGroup = new QButtonGroup(this);
        // The group shares its name with its first radio button. They do not clash, because
        // DDX_Radio searches for a QButtonGroup and GetDlgItem for a QWidget, which a button group
        // is not.
        m_pGroup->setObjectName(QString::number(id));
    }
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QString::number(id));
    radio->move(DialogRect(x, y, 0, 0).topLeft());
    radio->adjustSize();
    // The count before adding becomes the button's id, so a group's buttons are 0, 1, 2 and so on.
    // DDX_Radio exchanges this id.
    m_pGroup->addButton(radio, static_cast<int>(m_pGroup->buttons().size()));
    return radio;
}

QCheckBox* CDialog::AddCheck(int id, const QString& text, int x, int y) {
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QString::number(id));
    check->move(DialogRect(x, y, 0, 0).topLeft());
    check->adjustSize();
    return check;
}

void CDialog::AddGroupBox(const QString& text, int x, int y, int w, int h) {
    auto* box = new QGroupBox(text, this);
    box->setGeometry(DialogRect(x, y, w, h));
    box->lower();
}

bool CDialog::DDX_Radio(bool save, int firstId, int& value) {
    auto* group = findChild<QButtonGroup*>(QString::number(firstId));
    if (!group)
        return true;
    if (save) {
        value = group->checkedId();
    } else if (QAbstractButton* button = group->button(value)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        // No button has that value: none is checked.
        group->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off around this call.
        checked->setChecked(false);
        group->setExclusive(true);
    }
    return true;
}

bool CDialog::DDX_Check(bool save, int id, bool& value) {
    auto* check = qobject_cast<QCheckBox*>(GetDlgItem(id));
    if (!check)
        return true;
    if (save)
        value = check->isChecked();
    else
        check->setChecked(value);
    return true;
}

void CDialog::CentreOn(const QRect& area) {
    const QSize frame = frameGeometry().size();
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    // Never off-screen: a dialog larger than the screen keeps its top left
    // corner (and its title bar) visible.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on a screen 1920 wide starting at 0,
        // a frame 400 wide starts at 1520 at most. The max is applied last, so the left edge wins
        // when the frame is too wide.
        topLeft.setX(
            std::max(avail.left(), std::min(topLeft.x(), avail.right() + 1 - frame.width())));
        topLeft.setY(
            std::max(avail.top(), std::min(topLeft.y(), avail.bottom() + 1 - frame.height())));
    }
    move(topLeft);
}

QWidget* CDialog::GetDlgItem(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDialog::SetTabOrder(std::initializer_list<int> ids) {
    QWidget* previous = nullptr;
    for (int id : ids) {
        // A number without a control is skipped and the chain closes over the gap: for 5, 9, 7
        // with no control 9, Tab goes from 5 to 7.
        QWidget* control = GetDlgItem(id);
        if (previous && control)
            setTabOrder(previous, control);
        if (control)
            previous = control;
    }
}

QLineEdit* CDialog::GetEdit(int id) const {
    return qobject_cast<QLineEdit*>(GetDlgItem(id));
}

CUpDown* CDialog::AddUpDown(int editId, int pos, int upper) {
    // The edit must already have been added, since it is looked up by its number.
    auto* spin = new CUpDown(GetEdit(editId));
    spin->SetPos(pos);
    spin->SetRange(1, upper);
    return spin;
}

void CDialog::OnInitDialog() {
    UpdateData(false);
}

bool CDialog::DoDataExchange(bool) {
    // With nothing to exchange nothing is refused, so OK closes a dialog that does not override
    // this.
    return true;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (saveAndValidate)
        return DoDataExchange(true);
    // The earlier state is put back rather than cleared, so a nested UpdateData(false) does not
    // end the flag while the outer one is still writing.
    const bool wasWriting = std::exchange(m_bWriting, true);
    const bool ok = DoDataExchange(false);
    m_bWriting = wasWriting;
    return ok;
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    // The base class methods below are called by qualified name because this class's accept and
    // reject lead to OnOK and OnCancel, which would come back here without end.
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

// The focus chain is a ring through the dialog, so the walk stops on returning to it. If no
// control qualifies, the focus stays as it was.
void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first control that Tab reaches, as if tabbed to from the dialog
    // itself: a field selects its text.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled() &&
            w->window() == this) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
}

// Called from DoModal and Create rather than the constructor, where a derived class's OnInitDialog
// would not yet be reached. The flag is set first, so a nested call does not initialise again.
void CDialog::InitialiseOnce() {
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CDialog::Create() {
    setModal(false);
    InitialiseOnce();
}

int CDialog::DoModal() {
    // Clears the result of an earlier run. A second run skips OnInitDialog, so fields keep their
    // contents unless the caller runs UpdateData(false).
    m_nResult = IDCANCEL;
    InitialiseOnce();
    if (Handler())
        return Handler()(*this);
    exec();
    return m_nResult;
}
