/*
 * Places labels and pictures from the geometry of controls already in a dialog, then widens the
 * dialog if its title needs more room. The helpers read each field's position once, so a field
 * must have its final place before its label or sign is added. Everything they create is a child
 * of the dialog, which owns it and shifts it along with the other controls when widening.
 */
#include "ui/dialogs/DialogFit.h"

#include "ui/dialogs/VorlenButton.h"

#include "qt/Dialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace {

// The window's icon, its close, minimise and maximise buttons and the
// frame's padding, which a window manager puts beside the title.
constexpr int kFrameButtonsWidth = 120;
// Between a label and its field.
constexpr int kLabelGap = 4;

QLabel* NewLabel(CDialog& dialog, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, &dialog);
    label->setBuddy(field);
    // Sizes the label to its text now, since the callers compute its position from its width and
    // height.
    label->adjustSize();
    return label;
}

} // namespace

int TitleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtonsWidth;
}

void FitToTitle(CDialog& dialog) {
    const int width = TitleBarWidth(dialog.windowTitle());
    const int added = width - dialog.width();
    if (added <= 0)
        return;
    // Direct children only: nested widgets move with their parent and would otherwise shift twice.
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->move(control->x() + added / 2, control->y());
    dialog.setFixedSize(width, dialog.height());
}

QLabel* AddLabelLeft(CDialog& dialog, const QString& text, QWidget* field) {
    QLabel* label = NewLabel(dialog, text, field);
    const QRect f = field->geometry();
    label->move(f.left() - kLabelGap - label->width(), f.center().y() - label->height() / 2);
    return label;
}

QLabel* AddLabelAbove(CDialog& dialog, const QString& text, QWidget* field) {
    QLabel* label = NewLabel(dialog, text, field);
    const QRect f = field->geometry();
    label->move(f.left(), std::max(0, f.top() - kLabelGap / 2 - label->height()));
    return label;
}

QLabel* AddSignBetween(CDialog& dialog, const QString& sheet, QWidget* left, QWidget* right) {
    auto* sign = new QLabel(&dialog);
    // In the dialog's colours, as the picture buttons are.
    const QPixmap picture = QPixmap::fromImage(
        CVorlenButton::MapSheetColours(QImage(":/images/" + sheet), dialog.palette()));
    sign->setPixmap(picture);
    const QRect l = left->geometry(), r = right->geometry();
    // QRect::right() is the last pixel inside, hence the + 1. With left ending at 59, right
    // starting at 100 and a picture 20 wide, x is (60 + 100 - 20) / 2 = 70, leaving 10 pixels each
    // side.
    const int x = (l.right() + 1 + r.left() - picture.width()) / 2;
    const int y = l.center().y() - picture.height() / 2;
    sign->setGeometry(QRect(QPoint(x, y), picture.size()));
    return sign;
}
