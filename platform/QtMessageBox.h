// The message seam's handler for the running program: a QMessageBox with
// the buttons and icon asked for, titled with the program's name.
#pragma once

class QWidget;

// Installs the handler; message boxes open over `parent` (may be null).
void InstallQtMessageBoxHandler(QWidget* parent);
