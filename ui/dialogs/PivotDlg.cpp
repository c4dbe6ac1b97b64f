/*
 * Builds a dialog of two number fields with arrows, limited by m_nRows and m_nCols, which must be
 * set before it initialises.
 */
#include "ui/dialogs/PivotDlg.h"

#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"

#include <QLineEdit>

CPivotDlg::CPivotDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle("Pivot");
    SetTemplateSize(106, 37);
    AddLabelLeft(*this, "Row", AddEdit(1029, 25, 1, 20, 15));
    AddLabelLeft(*this, "Col", AddEdit(1030, 25, 21, 20, 15));
    AddButton(IDC_CANCEL, "Cancel", 60, 1, 43, 14);
    AddButton(IDC_OK, "OK", 60, 21, 43, 14, true);
    FitToTitle(*this);
}

void CPivotDlg::OnInitDialog() {
    m_pRowSpin = AddUpDown(1029, 1, m_nRows);
    m_pColSpin = AddUpDown(1030, 1, m_nCols);
}

bool CPivotDlg::DoDataExchange(bool save) {
    return DDX_IntInRange(save, GetEdit(1029), m_nRow, 1, m_nRows) &&
           DDX_IntInRange(save, GetEdit(1030), m_nCol, 1, m_nCols);
}

// Row 0 is stored before the base closes the dialog; m_nCol keeps the value it had.
void CPivotDlg::OnCancel() {
    m_nRow = 0;
    CDialog::OnCancel();
}
