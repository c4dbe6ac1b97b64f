/*
 * Asks for two row numbers and leaves them in m_nRow1 and m_nRow2. m_nRows has to be set before
 * OnInitDialog runs, since it limits both the arrows and the check in DoDataExchange.
 */
#include "ui/dialogs/InterchangeDlg.h"

#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"

#include <QLineEdit>

CInterchangeDlg::CInterchangeDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle("Interchange Rows");
    SetTemplateSize(106, 42);
    AddLabelLeft(*this, "Row", AddEdit(1003, 25, 5, 20, 15));
    AddLabelLeft(*this, "Row", AddEdit(1004, 25, 25, 20, 15));
    AddButton(IDC_CANCEL, "Cancel", 60, 5, 43, 14);
    AddButton(IDC_OK, "OK", 60, 25, 43, 14, true);
    FitToTitle(*this);
}

void CInterchangeDlg::OnInitDialog() {
    // The fields show the arrows' positions, 1 and 2; the members are not
    // written into them.
    m_pSpin1 = AddUpDown(1003, 1, m_nRows);
    m_pSpin2 = AddUpDown(1004, 2, m_nRows);
}

bool CInterchangeDlg::DoDataExchange(bool save) {
    // The && stops at the first refused field, so the second row is not read when the first is out
    // of range.
    return DDX_IntInRange(save, GetEdit(1003), m_nRow1, 1, m_nRows) &&
           DDX_IntInRange(save, GetEdit(1004), m_nRow2, 1, m_nRows);
}

void CInterchangeDlg::OnCancel() {
    m_nRow1 = m_nRow2 = 1;
    CDialog::OnCancel();
}
