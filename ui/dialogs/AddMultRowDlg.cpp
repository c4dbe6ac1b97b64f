#include "ui/dialogs/AddMultRowDlg.h"

#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/NumEdit.h"

#include <QLineEdit>

// The line reads: target row + scalar x row, each field named by a label
// above it, so that it is plain which row changes.
CAddMultRowDlg::CAddMultRowDlg(QWidget* parent)
    : CKeypadDialog(" Row:     Scalar:         Row:", "0", parent) {
    SetTemplateSize(140, 112);
    QLineEdit* target = AddEdit(1003, 2, 10, 26, 14);
    CNumEdit* scalar = AddScalarField(1016, 42, 10, 56, 14);
    QLineEdit* source = AddEdit(1004, 112, 10, 26, 14);
    AddSignBetween(*this, "sign_plus.png", target, scalar);
    AddSignBetween(*this, "sign_times.png", scalar, source);
    AddLabelAbove(*this, "Target row:", target);
    AddLabelAbove(*this, "Scalar:", scalar);
    AddLabelAbove(*this, "Row:", source);
    AddKeypad({39, 28});
    AddButton(IDC_CANCEL, "Cancel", 25, 96, 43, 14);
    AddButton(IDC_OK, "OK", 72, 96, 43, 14, true);
    FitToTitle(*this);
}

void CAddMultRowDlg::OnInitDialog() {
    m_pSpin1 = AddUpDown(1003, 1, m_nRows);
    m_pSpin2 = AddUpDown(1004, 2, m_nRows);
    CDialog::OnInitDialog(); // writes the rows 2 and 1 into their fields
}

bool CAddMultRowDlg::DoDataExchange(bool save) {
    return DDX_UIntInRange(save, GetEdit(1003), m_nRow1, 1, m_nRows) &&
           DDX_UIntInRange(save, GetEdit(1004), m_nRow2, 1, m_nRows);
}
