#include "qt/QtMessageBox.h"

#include "seams/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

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

// What the box's icon says, for a screen reader: the picture alone has no
// text.
QString IconName(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Critical:
        return "Error";
    case QMessageBox::Question:
        return "Question";
    case QMessageBox::Information:
        return "Information";
    default:
        return "Warning";
    }
}

void NameIcon(QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(IconName(box.icon()));
}

// A box centred on its owner once it is shown, and at least as wide as its
// title needs in a window manager's title bar (Qt allows it hardly more
// than the title's text, so that a short message's title was cut off).
// Qt sets the box's size when it is shown and whenever its layout changes.
class ProgramMessageBox : public QMessageBox {
public:
    ProgramMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, text, NoButton, owner), m_owner(owner) {}

protected:
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            Widen();
        return handled;
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        Widen();
        move(MessageBoxPlacement(m_owner, frameGeometry().size()).topLeft());
    }

private:
    void Widen() {
        const int needed = MessageBoxTitleWidth(windowTitle());
        if (width() < needed)
            setFixedWidth(needed);
    }

    QPointer<const QWidget> m_owner;
};

// A button that puts `copyText` on the clipboard. Every button of a message
// box closes it; this one's clicks are taken from the box and only copy, so
// the box stays open and its own buttons still give the answer.
void AddCopyButton(QMessageBox& box, const QString& name, const QString& copyText) {
    QPushButton* copy = box.addButton(name, QMessageBox::ActionRole);
    copy->setAutoDefault(false);
    QObject::disconnect(copy, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(copy, &QAbstractButton::clicked, copy,
                     [copyText] { QGuiApplication::clipboard()->setText(copyText); });
}

// A box with something to copy: its text can be selected, and a Copy
// button puts the whole of `copyText` on the clipboard, a Copy as LaTeX
// button `latexText` (each when not empty).
void AddCopyButtons(QMessageBox& box, const std::string& copyText, const std::string& latexText) {
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!copyText.empty())
        AddCopyButton(box, "&Copy", QString::fromStdString(copyText));
    if (!latexText.empty())
        AddCopyButton(box, "Copy as &LaTeX", QString::fromStdString(latexText));
    // With buttons of its own the box no longer finds its Escape button:
    // in a notice it is OK.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        box.setEscapeButton(ok);
    // Enter still gives the answer (OK or Yes), not a Copy.
    for (QAbstractButton* button : box.buttons()) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
            break;
        }
    }
}

} // namespace

QRect MessageBoxPlacement(const QWidget* owner, QSize size) {
    const QWidget* window = owner ? owner->window() : nullptr;
    QRect area;
    const bool maximized =
        window && (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (maximized) {
        // A window asked to be maximized fills its screen's free area, even
        // before the window system has made it so (a message at start-up).
        area = window->screen()->availableGeometry();
    } else if (window && window->isVisible()) {
        area = window->frameGeometry();
    } else if (const QScreen* screen = QApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    return placed;
}

int MessageBoxTitleWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics fm(font);
    // Beside the title: the window's icon and three buttons with their gaps
    // and the frame's edges, about eight lines of the font (as openbox
    // draws them), and a line on either side of the title.
    return fm.horizontalAdvance(title) + 10 * fm.height();
}

void InstallQtMessageBoxHandler(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    SetMessageBoxHandler([owner](const std::string& text, unsigned type,
                                 const std::string& copyText, const std::string& latexText) {
        ProgramMessageBox box(IconFor(type), QApplication::applicationName(),
                              QString::fromStdString(text), owner.data());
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
        if (!copyText.empty() || !latexText.empty())
            AddCopyButtons(box, copyText, latexText);
        NameIcon(box);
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
