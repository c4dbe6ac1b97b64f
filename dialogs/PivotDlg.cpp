/*
 * Asks for the row and column of a pivot, each bounded by the matrix size in m_nRows and m_nCols,
 * which must be set before the dialog opens.
 */
#include "dialogs/PivotDlg.h"

#include "platform/DataExchange.h"
#include "platform/UpDown.h"

#include <QLineEdit>

CPivotDlg::CPivotDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle("Pivot");
    SetTemplateSize(106, 37);
    AddLabel("Row", 5, 5);
    AddEdit(1029, 25, 1, 20, 15);
    AddLabel("Col", 7, 25);
    AddEdit(1030, 25, 21, 20, 15);
    AddButton(IDC_CANCEL, "Cancel", 60, 1, 43, 14);
    AddButton(IDC_OK, "OK", 60, 21, 43, 14, true);
}

void CPivotDlg::OnInitDialog() {
    m_pRowSpin = new CUpDown(static_cast<QLineEdit*>(GetDlgItem(1029)));
    m_pRowSpin->SetPos(1);
    m_pRowSpin->SetRange(1, m_nRows);
    m_pColSpin = new CUpDown(static_cast<QLineEdit*>(GetDlgItem(1030)));
    m_pColSpin->SetPos(1);
    m_pColSpin->SetRange(1, m_nCols);
}

// Each number is converted before its range is checked, and a failure on the row stops the
// exchange before the column.
bool CPivotDlg::DoDataExchange(bool save) {
    auto* row = static_cast<QLineEdit*>(GetDlgItem(1029));
    auto* col = static_cast<QLineEdit*>(GetDlgItem(1030));
    return DDX_Int(save, row, m_nRow) && DDV_MinMaxInt(save, row, m_nRow, 1, m_nRows) &&
           DDX_Int(save, col, m_nCol) && DDV_MinMaxInt(save, col, m_nCol, 1, m_nCols);
}

// Row 0 lies outside the accepted range from 1, so it marks a cancelled dialog.
void CPivotDlg::OnCancel() {
    m_nRow = 0;
    CDialog::OnCancel();
}
