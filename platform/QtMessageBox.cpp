/*
 * Turns each message box request into a modal QMessageBox. The button bits of the type choose the
 * standard buttons, the icon bits the picture, and the button pressed goes back to the caller as
 * an ID value. All of it runs in one lambda that InstallQtMessageBoxHandler registers.
 */
#include "platform/QtMessageBox.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon IconFor(unsigned type) {
    switch (type & kMessageBoxIcons) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        // Without an icon of its own, a notice gets the warning sign and a
        // question the question mark.
        return (type & kMessageBoxButtons) == MB_OK ? QMessageBox::Warning : QMessageBox::Question;
    }
}

} // namespace

void InstallQtMessageBoxHandler(QWidget* parent) {
    // The lambda can outlive the parent widget. QPointer turns null when the widget is destroyed,
    // so a later box opens without an owner instead of using a dangling pointer.
    QPointer<QWidget> owner(parent);
    SetMessageBoxHandler([owner](const std::string& text, unsigned type) {
        QMessageBox box(IconFor(type), QApplication::applicationName(),
                        QString::fromStdString(text), QMessageBox::NoButton, owner.data());
        switch (type & kMessageBoxButtons) {
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        // Escape and the close box count as the box's escape button: No for a Yes/No box, Cancel
        // where there is one, otherwise OK.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return static_cast<int>(IDYES);
        case QMessageBox::No:
            return static_cast<int>(IDNO);
        case QMessageBox::Cancel:
            return static_cast<int>(IDCANCEL);
        default:
            return static_cast<int>(IDOK);
        }
    });
}
