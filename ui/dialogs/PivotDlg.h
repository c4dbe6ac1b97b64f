// CPivotDlg, "Pivot": the row and column of the pivot. It opens with row 1
// and column 1; Cancel leaves row 0, which pivots on nothing.
#pragma once

#include "qt/Dialog.h"

class CUpDown;

class CPivotDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPivotDlg(QWidget* parent = nullptr);

    CUpDown* m_pColSpin = nullptr; // on the column's field (1030)
    CUpDown* m_pRowSpin = nullptr; // on the row's field (1029)
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nRow = 0;
    int m_nCol = 0;

    void OnInitDialog() override;
    void OnCancel() override;

protected:
    // Row 1 to m_nRows, column 1 to m_nCols: an element the matrix has.
    bool DoDataExchange(bool saveAndValidate) override;
};
