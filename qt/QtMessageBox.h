// The message seam's handler for the running program: a QMessageBox with
// the buttons and icon asked for, titled with the program's name, centred
// on the main window, and wide enough for its title.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Installs the handler; message boxes open over `parent` (may be null).
void InstallQtMessageBoxHandler(QWidget* parent);

// Where a box of this size goes: centred on the owner's window as it is,
// or as it is about to be when a maximizing has not reached it yet; with no
// owner shown, centred on the screen.
QRect MessageBoxPlacement(const QWidget* owner, QSize size);

// The width a box needs for `title` to show whole in a window manager's
// title bar: the title in a bold title bar font, beside the window's icon
// and its buttons.
int MessageBoxTitleWidth(const QString& title);
