/*
 * Asks for a single scalar by field or keypad; an empty field counts as 1.
 */
#include "dialogs/ScalarDlg.h"

CScalarDlg::CScalarDlg(QWidget* parent) : CKeypadDialog("Scalar:", "1", parent) {
    SetTemplateSize(95, 101);
    AddScalarField(1045, 6, 0, 84, 14);
    AddKeypad({{18, 34, 48, 64}, {18, 34, 48, 64}});
    AddButton(IDC_CANCEL, "Cancel", 6, 84, 43, 14);
    AddButton(IDC_OK, "OK", 48, 84, 43, 14, true);
}
