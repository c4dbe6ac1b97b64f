// CAddMultRowDlg: first row + scalar x second row, with the keypad. It
// opens with rows 2 and 1; an empty scalar field reads as "0", and Cancel
// leaves "0": either way the command does nothing.
#pragma once

#include "ui/dialogs/KeypadDialog.h"

class CUpDown;

class CAddMultRowDlg : public CKeypadDialog {
    Q_OBJECT
public:
    explicit CAddMultRowDlg(QWidget* parent = nullptr);

    CUpDown* m_pSpin2 = nullptr; // on the second row's field (1004)
    CUpDown* m_pSpin1 = nullptr; // on the first row's field (1003)
    unsigned m_nRow1 = 2;        // the row that changes
    unsigned m_nRow2 = 1;        // the row whose multiple is added
    int m_nRows = 0;

    void OnInitDialog() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
};
