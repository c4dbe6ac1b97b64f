/*
 * Lays out one scalar field, the keypad and two buttons on CKeypadDialog, which gets "1" as its
 * neutral scalar text.
 */
#include "ui/dialogs/ScalarDlg.h"

#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/NumEdit.h"

CScalarDlg::CScalarDlg(QWidget* parent) : CKeypadDialog("Scalar:", "1", parent) {
    SetTemplateSize(96, 112);
    AddLabelAbove(*this, "Scalar:", AddScalarField(1045, 6, 10, 84, 14));
    AddKeypad({18, 28});
    AddButton(IDC_CANCEL, "Cancel", 5, 96, 43, 14);
    AddButton(IDC_OK, "OK", 48, 96, 43, 14, true);
    FitToTitle(*this);
}
