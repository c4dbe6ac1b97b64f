// CScalarDlg, "Scalar:": the number to multiply the whole matrix by, with
// the keypad. An empty field reads as "1", and Cancel leaves "1": either
// way the command does nothing.
#pragma once

#include "ui/dialogs/KeypadDialog.h"

class CScalarDlg : public CKeypadDialog {
    Q_OBJECT
public:
    explicit CScalarDlg(QWidget* parent = nullptr);
};
