// The message seam's handler for the running program: a QMessageBox with
// the buttons and icon asked for, titled with the program's name, centred
// on the main window.
#pragma once

#include <QRect>

class QWidget;

// Installs the handler; message boxes open over `parent` (may be null).
void InstallQtMessageBoxHandler(QWidget* parent);

// Where a box of this size goes: centred on the owner's window as it is,
// or as it is about to be when a maximizing has not reached it yet; with no
// owner shown, centred on the screen.
QRect MessageBoxPlacement(const QWidget* owner, QSize size);
