/*
 * Collects the shape, type and entry options of a new matrix and drives the view through
 * CShapeTarget. Edits lead to OnChange, which reads the fields into the members and has the
 * preview rebuilt only if they are accepted. OnOK closes the window and starts the editing, while
 * OnCancel ends the entry.
 */
#include "ui/dialogs/NewMatrixDlg.h"

#include "qt/DataExchange.h"
#include "qt/UpDown.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/ShapeTarget.h"

#include <QLineEdit>

namespace {

constexpr int kRowsEdit = 1018, kColsEdit = 1019;
constexpr int kUseNumpad = 1079, kByColumns = 1080;

} // namespace

CNewMatrixDlg::CNewMatrixDlg(CShapeTarget& view, QWidget* parent) : CDialog(parent), m_view(view) {
    setWindowTitle("Enter a New Matrix");
    setModal(false);
    // The type group stands clear of the check boxes' texts.
    SetTemplateSize(155, 86);
    AddLabelLeft(*this, "&Rows", AddEdit(kRowsEdit, 35, 5, 23, 15));
    AddLabelLeft(*this, "&Columns", AddEdit(kColsEdit, 35, 26, 23, 15));
    AddMatrixTypeGroup(*this, 96, [this] { OnChange(); });
    AddCheck(kUseNumpad, "&Use Numpad", 6, 44);
    AddCheck(kByColumns, "&Enter By Columns", 6, 56);
    // The buttons last: Tab reaches them after every other control.
    AddButton(IDC_CANCEL, "Cancel", 33, 70, 43, 14);
    AddButton(IDC_OK, "OK", 79, 70, 43, 14, true);
    FitToTitle(*this);
    // The left column, then the type group beside it, then the buttons.
    SetTabOrder({kRowsEdit, kColsEdit, kUseNumpad, kByColumns, IDC_NORMAL, IDC_SPLIT, IDC_AUGMENTED,
                 IDC_TABLEAU, IDC_CANCEL, IDC_OK});

    // IsWritingFields holds back the signals that UpdateData(false) sets off; otherwise the first
    // field written would trigger a read of others not yet updated. Text changes made while no
    // entry is running are ignored too.
    for (int id : {kRowsEdit, kColsEdit})
        connect(GetEdit(id), &QLineEdit::textChanged, this, [this] {
            if (!IsWritingFields() && m_view.IsEntering())
                OnChange();
        });
}

void CNewMatrixDlg::OnInitDialog() {
    m_pRowSpin = AddUpDown(kRowsEdit, static_cast<int>(m_nNewRows), 99);
    m_pColSpin = AddUpDown(kColsEdit, static_cast<int>(m_nNewCols), 99);
    UpdateData(false);
}

bool CNewMatrixDlg::DoDataExchange(bool save) {
    // The chain stops at the first refusal, so a bad column count leaves the rows, the type and
    // both check boxes unread.
    return DDX_UIntInRange(save, GetEdit(kColsEdit), m_nNewCols, 1, 99) &&
           DDX_UIntInRange(save, GetEdit(kRowsEdit), m_nNewRows, 1, 99) &&
           DDX_Radio(save, IDC_NORMAL, m_nType) && DDX_Check(save, kUseNumpad, m_bUseNumpad) &&
           DDX_Check(save, kByColumns, m_bEnterByColumns);
}

void CNewMatrixDlg::TickUseNumpad() {
    m_bUseNumpad = true;
    UpdateData(false);
}

void CNewMatrixDlg::OnChange() {
    if (UpdateData(true))
        m_view.RebuildEntryPreview();
}

void CNewMatrixDlg::OnOK() {
    if (!UpdateData(true))
        return;
    // The preview is brought up to date before the window closes, and the direction and the numpad
    // are set last, once StartEntryEditing has run.
    m_view.RebuildEntryPreview();
    EndDialog(IDOK);
    m_view.StartEntryEditing();
    if (m_bEnterByColumns)
        m_view.SetByColumns(true);
    if (m_bUseNumpad)
        m_view.OnNumPad();
}

void CNewMatrixDlg::OnCancel() {
    // Entering ends first, so the rebuild runs with the entry already over.
    m_view.EndEntering();
    m_view.RebuildEntryPreview();
    EndDialog(IDCANCEL);
}
