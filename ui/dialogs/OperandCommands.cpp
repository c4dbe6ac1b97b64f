#include "ui/dialogs/OperandCommands.h"

#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "ui/dialogs/AddMultRowDlg.h"
#include "ui/dialogs/InterchangeDlg.h"
#include "ui/dialogs/MultRowDlg.h"
#include "ui/dialogs/PivotDlg.h"
#include "ui/dialogs/ScalarDlg.h"

bool RunOperandCommand(int id, CVorlenDoc& doc, QWidget* parent) {
    switch (id) {
    case ID_INTERCHANGE:
    case ID_MULTIPLY_ROW:
    case ID_ADD_MULT_ROW:
    case ID_PIVOT:
    case ID_SCALAR_MULT:
        break;
    default:
        return false;
    }
    const ElemMatrix* current = doc.CurrentMatrix();
    if (!current) {
        AfxMessageBox(CVorlenDoc::kNoMatrixText);
        return true;
    }
    const int rows = current->rows, cols = current->cols;
    switch (id) {
    case ID_INTERCHANGE: {
        CInterchangeDlg dlg(parent);
        dlg.m_nRows = rows;
        dlg.DoModal();
        doc.OnInterchange(dlg.m_nRow1, dlg.m_nRow2);
        break;
    }
    case ID_MULTIPLY_ROW: {
        CMultRowDlg dlg(parent);
        dlg.m_nRows = rows;
        dlg.DoModal();
        doc.OnMultiplyRow(static_cast<int>(dlg.m_nRow), dlg.m_strScalar.toStdString());
        break;
    }
    case ID_ADD_MULT_ROW: {
        CAddMultRowDlg dlg(parent);
        dlg.m_nRows = rows;
        dlg.m_strScalar = "0";
        dlg.DoModal();
        doc.OnAddMultRow(static_cast<int>(dlg.m_nRow1), dlg.m_strScalar.toStdString(),
                         static_cast<int>(dlg.m_nRow2));
        break;
    }
    case ID_PIVOT: {
        CPivotDlg dlg(parent);
        dlg.m_nRows = rows;
        dlg.m_nCols = cols;
        dlg.DoModal();
        doc.OnPivot(dlg.m_nRow, dlg.m_nCol);
        break;
    }
    default: {
        CScalarDlg dlg(parent);
        dlg.DoModal();
        doc.OnScalarMult(dlg.m_strScalar.toStdString());
        break;
    }
    }
    return true;
}
