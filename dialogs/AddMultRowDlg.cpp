/*
 * Asks for the operands of a row sum, laid out as row + scalar x row. A scalar left empty counts
 * as 0, which adds nothing.
 */
#include "dialogs/AddMultRowDlg.h"

#include "platform/DataExchange.h"

CAddMultRowDlg::CAddMultRowDlg(QWidget* parent)
    : CKeypadDialog(" Row:     Scalar:         Row:", "0", parent) {
    SetTemplateSize(110, 98);
    AddEdit(1003, 0, 0, 22, 14);
    AddSign("sign_plus.png", 24, 5);
    AddScalarField(1016, 31, 0, 50, 14);
    AddSign("sign_times.png", 82, 4);
    AddEdit(1004, 88, 0, 22, 14);
    AddKeypad({{22, 37, 52, 67}, {17, 33, 47, 63}});
    AddButton(IDC_CANCEL, "Cancel", 9, 82, 43, 14);
    AddButton(IDC_OK, "OK", 53, 82, 43, 14, true);
}

// The spins are made here because they need m_nRows, which the constructor does not receive; it
// must be set before the dialog opens.
void CAddMultRowDlg::OnInitDialog() {
    m_pSpin1 = AddUpDown(1003, 1, m_nRows);
    m_pSpin2 = AddUpDown(1004, 2, m_nRows);
    CDialog::OnInitDialog(); // writes the rows 2 and 1 into their fields
}

bool CAddMultRowDlg::DoDataExchange(bool save) {
    return DDX_UIntInRange(save, GetEdit(1003), m_nRow1, 1, m_nRows) &&
           DDX_UIntInRange(save, GetEdit(1004), m_nRow2, 1, m_nRows);
}
