/*
 * Builds the revise dialog and turns changes in its controls into member values and rebuilds of
 * the preview, which CShapeTarget carries out. Choosing rows, columns, insert or delete resets
 * count and start to 1 first, while typing or picking a type asks for the rebuild directly. Begin
 * starts each revision; OK and Cancel both leave the revise mode before closing.
 */
#include "ui/dialogs/ReviseDlg.h"

#include "qt/DataExchange.h"
#include "qt/UpDown.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/ShapeTarget.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int kCountEdit = 1086, kStartEdit = 1087;
constexpr int kInsert = 1031, kDelete = 1032, kRows = 1029, kColumns = 1030;

} // namespace

CReviseDlg::CReviseDlg(CShapeTarget& view, QWidget* parent) : CDialog(parent), m_view(view) {
    setWindowTitle("REVISE MATRIX");
    setModal(false);
    SetTemplateSize(182, 94);
    AddRadio(kInsert, "&Insert", 18, 6, true);
    AddRadio(kDelete, "&Delete", 60, 6);
    AddGroupBox(QString(), 12, 0, 100, 18);
    AddRadio(kRows, "&Rows", 18, 24, true);
    AddRadio(kColumns, "&Columns", 60, 24);
    AddGroupBox(QString(), 12, 18, 100, 18);
    // How many, and from where: one field a line, each named beside it.
    AddLabelLeft(*this, "&How many", AddEdit(kCountEdit, 60, 40, 26, 14));
    AddLabelLeft(*this, "&Starting At", AddEdit(kStartEdit, 60, 57, 26, 14));
    AddMatrixTypeGroup(*this, 115, [this] { m_view.RebuildRevisePreview(); });
    // The buttons last: Tab reaches them after every other control.
    AddButton(IDC_CANCEL, "Cancel", 30, 76, 50, 14);
    AddButton(IDC_OK, "OK", 90, 76, 50, 14, true);
    FitToTitle(*this);
    // The left column line by line, then the type group beside it, then
    // the buttons.
    SetTabOrder({kInsert, kDelete, kRows, kColumns, kCountEdit, kStartEdit, IDC_NORMAL, IDC_SPLIT,
                 IDC_AUGMENTED, IDC_TABLEAU, IDC_CANCEL, IDC_OK});

    const auto onClick = [this](int id, auto handler) {
        connect(qobject_cast<QRadioButton*>(GetDlgItem(id)), &QRadioButton::clicked, this, handler);
    };
    onClick(kRows, [this] { OnWhich(false); });
    onClick(kColumns, [this] { OnWhich(true); });
    onClick(kInsert, [this] { OnAction(0); });
    onClick(kDelete, [this] { OnAction(1); });
    for (int id : {kCountEdit, kStartEdit})
        connect(GetEdit(id), &QLineEdit::textChanged, this, [this] {
            // Setting a field's text from code emits textChanged too, so without this guard a
            // rebuild could run with only some fields written.
            if (!IsWritingFields() && m_view.IsRevising())
                m_view.RebuildRevisePreview();
        });
}

void CReviseDlg::OnInitDialog() {
    m_pCountSpin = AddUpDown(kCountEdit, m_nCount, 99);
    // Lets the arrows take the count down to 0, nothing to insert; 99 holds until the view sets
    // its own range.
    m_pCountSpin->SetRange(0, 99);
    m_pStartSpin = AddUpDown(kStartEdit, m_nStart, 99);
    UpdateData(false);
    m_nAction = 0;
    m_bApplyDelete = false;
}

void CReviseDlg::Begin(int type) {
    m_nCount = 0;
    m_nStart = 1;
    m_nAction = 0;
    m_bApplyDelete = false;
    m_nType = type;
    UpdateData(false);
}

void CReviseDlg::ShowCountAndStart(int count, int start) {
    m_nCount = count;
    m_nStart = start;
    UpdateData(false);
}

// The chain stops at the first exchange that fails, so the members after it keep their old values.
bool CReviseDlg::DoDataExchange(bool save) {
    return DDX_Radio(save, IDC_NORMAL, m_nType) && DDX_Int(save, GetEdit(kCountEdit), m_nCount) &&
           DDX_Int(save, GetEdit(kStartEdit), m_nStart) && DDX_Radio(save, kRows, m_nWhich) &&
           DDX_Radio(save, kInsert, m_nAction);
}

void CReviseDlg::OnWhich(bool columns) {
    UpdateData(true);
    m_nCount = 1;
    m_nStart = 1;
    UpdateData(false);
    m_view.SetByColumns(columns);
    m_view.RebuildRevisePreview();
}

void CReviseDlg::OnAction(int action) {
    // Choosing Delete only previews it; the flag waits for OK.
    if (action == 1)
        m_bApplyDelete = false;
    m_nCount = 1;
    m_nStart = 1;
    // The controls are not read here, so the clicked choice must be stored before
    // UpdateData(false), which would otherwise set the radio back.
    m_nAction = action;
    UpdateData(false);
    m_view.RebuildRevisePreview();
}

void CReviseDlg::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_nAction == 1) {
        // Must be set before the rebuild, which deletes only when ApplyDelete() is true.
        m_bApplyDelete = true;
        m_view.EndRevising();
        m_view.RebuildRevisePreview();
        EndDialog(IDOK);
        return;
    }
    m_view.EndRevising();
    EndDialog(IDOK);
    // With a count of 0 no new elements need values, so the keypad stays closed.
    if (m_nCount != 0)
        m_view.OnNumPad();
}

void CReviseDlg::OnCancel() {
    m_view.EndRevising();
    // With count 0 the last rebuild has nothing to insert or delete.
    m_nCount = 0;
    m_nStart = 1;
    UpdateData(false);
    m_view.RebuildRevisePreview();
    EndDialog(IDCANCEL);
}
