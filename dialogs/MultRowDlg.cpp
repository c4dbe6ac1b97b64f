/*
 * Asks for a scalar and the row to multiply by it. An empty scalar counts as 1, which leaves the
 * row as it is.
 */
#include "dialogs/MultRowDlg.h"

#include "platform/DataExchange.h"

CMultRowDlg::CMultRowDlg(QWidget* parent) : CKeypadDialog("Scalar:            Row:", "1", parent) {
    SetTemplateSize(89, 101);
    AddScalarField(1010, 0, 0, 58, 14);
    AddSign("sign_times.png", 59, 5);
    AddEdit(1009, 65, 0, 20, 14);
    AddKeypad({{12, 27, 42, 57}, {18, 34, 47, 63}});
    AddButton(IDC_CANCEL, "Cancel", 0, 84, 43, 14);
    AddButton(IDC_OK, "OK", 44, 84, 43, 14, true);
}

void CMultRowDlg::OnInitDialog() {
    m_pSpin = AddUpDown(1009, 1, m_nRows);
    CDialog::OnInitDialog(); // writes m_nRow into its field
}

// Both the spin and this check use m_nRows, so it must be set before opening.
bool CMultRowDlg::DoDataExchange(bool save) {
    return DDX_UIntInRange(save, GetEdit(1009), m_nRow, 1, m_nRows);
}
