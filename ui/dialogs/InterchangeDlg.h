// CInterchangeDlg, "Interchange Rows": the two rows to exchange. It opens
// with rows 1 and 2; Cancel leaves rows 1 and 1, which exchange nothing.
#pragma once

#include "qt/Dialog.h"

class CUpDown;

class CInterchangeDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInterchangeDlg(QWidget* parent = nullptr);

    CUpDown* m_pSpin2 = nullptr; // on the second row's field (1004)
    CUpDown* m_pSpin1 = nullptr; // on the first row's field (1003)
    int m_nRow1 = 1;
    int m_nRow2 = 1;
    int m_nRows = 0; // rows of the current matrix: the fields accept 1 to this

    void OnInitDialog() override;
    void OnCancel() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
};
