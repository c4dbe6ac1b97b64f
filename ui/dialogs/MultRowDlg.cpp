#include "ui/dialogs/MultRowDlg.h"

#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/NumEdit.h"

#include <QLineEdit>

// The line reads: scalar x row, each field named by a label above it.
CMultRowDlg::CMultRowDlg(QWidget* parent) : CKeypadDialog("Scalar:            Row:", "1", parent) {
    SetTemplateSize(100, 112);
    CNumEdit* scalar = AddScalarField(1010, 2, 10, 58, 14);
    QLineEdit* row = AddEdit(1009, 74, 10, 24, 14);
    AddSignBetween(*this, "sign_times.png", scalar, row);
    AddLabelAbove(*this, "Scalar:", scalar);
    AddLabelAbove(*this, "Row:", row);
    AddKeypad({20, 28});
    AddButton(IDC_CANCEL, "Cancel", 5, 96, 43, 14);
    AddButton(IDC_OK, "OK", 52, 96, 43, 14, true);
    FitToTitle(*this);
}

void CMultRowDlg::OnInitDialog() {
    m_pSpin = AddUpDown(1009, 1, m_nRows);
    CDialog::OnInitDialog(); // writes m_nRow into its field
}

bool CMultRowDlg::DoDataExchange(bool save) {
    return DDX_UIntInRange(save, GetEdit(1009), m_nRow, 1, m_nRows);
}
