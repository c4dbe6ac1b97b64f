/*
 * Runs a command in four steps: recognise the id, check the current matrix, show the dialog, pass
 * its operands to the document. The returned bool tells only whether the id belongs here, so it is
 * true even when a message is shown instead or the user cancels.
 */
#include "ui/dialogs/OperandCommands.h"

#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "ui/dialogs/OperandDlgs.h"

bool RunOperandCommand(int id, CVorlenDoc& doc, QWidget* parent) {
    // Turning other ids away first means that they never cause the message about a missing matrix.
    switch (id) {
    case ID_INTERCHANGE:
    case ID_MULTIPLY_ROW:
    case ID_ADD_MULT_ROW:
    case ID_COMBINE_ROWS:
    case ID_PIVOT:
    case ID_SCALAR_MULT:
    case ID_CHECK_DETERMINANT:
        break;
    default:
        return false;
    }
    const ElemMatrix* current = doc.CurrentMatrix();
    if (!current) {
        AfxMessageBox(CVorlenDoc::kNoMatrixText);
        return true;
    }
    // The size is copied now, so nothing reads the matrix pointer once a dialog has run.
    const int rows = current->rows, cols = current->cols;
    // A value is asked for only where there is a determinant to check.
    if (id == ID_CHECK_DETERMINANT && rows != cols) {
        AfxMessageBox(CVorlenDoc::kNotSquareDeterminantText);
        return true;
    }
    switch (id) {
    case ID_INTERCHANGE: {
        CInterchangeDlg dlg(parent);
        dlg.SetMatrixSize(rows, cols);
        dlg.DoModal();
        doc.OnInterchange(dlg.Row1(), dlg.Row2());
        break;
    }
    case ID_MULTIPLY_ROW: {
        CMultRowDlg dlg(parent);
        dlg.SetMatrixSize(rows, cols);
        dlg.DoModal();
        doc.OnMultiplyRow(dlg.Row(), dlg.Scalar().toStdString());
        break;
    }
    case ID_ADD_MULT_ROW: {
        CAddMultRowDlg dlg(parent);
        dlg.SetMatrixSize(rows, cols);
        dlg.DoModal();
        doc.OnAddMultRow(dlg.TargetRow(), dlg.Scalar().toStdString(), dlg.SourceRow());
        break;
    }
    case ID_COMBINE_ROWS: {
        CCombineRowsDlg dlg(parent);
        dlg.SetMatrixSize(rows, cols);
        dlg.DoModal();
        // The order is target row, target scalar, source scalar, source row. Both scalars are
        // strings, so swapping them would still compile.
        doc.OnCombineRows(dlg.TargetRow(), dlg.TargetScalar().toStdString(),
                          dlg.SourceScalar().toStdString(), dlg.SourceRow());
        break;
    }
    case ID_CHECK_DETERMINANT: {
        CCheckDeterminantDlg dlg(parent);
        // Only this case tests the result; the others pass on whatever Cancel leaves in the
        // dialog.
        if (dlg.DoModal() == IDOK)
            doc.OnCheckDeterminant(dlg.Scalar().toStdString());
        break;
    }
    case ID_PIVOT: {
        CPivotDlg dlg(parent);
        dlg.SetMatrixSize(rows, cols);
        dlg.DoModal();
        doc.OnPivot(dlg.Row(), dlg.Col());
        break;
    }
    // Only ID_SCALAR_MULT gets here, because the first switch has returned for ids outside its
    // list. An id added there without a case here would open the scalar dialog.
    default: {
        CScalarDlg dlg(parent);
        dlg.DoModal();
        doc.OnScalarMult(dlg.Scalar().toStdString());
        break;
    }
    }
    return true;
}
