// CMultRowDlg: the scalar and the row to multiply by it, with the keypad.
// An empty scalar field reads as "1", and Cancel leaves "1": either way the
// command does nothing.
#pragma once

#include "ui/dialogs/KeypadDialog.h"

class CUpDown;

class CMultRowDlg : public CKeypadDialog {
    Q_OBJECT
public:
    explicit CMultRowDlg(QWidget* parent = nullptr);

    CUpDown* m_pSpin = nullptr; // on the row's field (1009)
    unsigned m_nRow = 1;
    int m_nRows = 10;

    void OnInitDialog() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
};
