#include "ui/dialogs/OperandDlg.h"

#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/NumEdit.h"

#include <QLineEdit>

COperandDlg::COperandDlg(const OperandDlgTable& table, QWidget* parent)
    : CDialog(parent), m_table(table), m_values(table.fields.size()),
      m_arrows(table.fields.size(), nullptr) {
    setWindowTitle(table.title);
    if (table.emptyScalar) {
        // A caption but no close box: the dialog ends with OK or Cancel.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_strScalar = table.emptyScalar;
    }
    SetTemplateSize(table.width, table.height);

    // The fields first, in tab order; the labels and signs, which take no
    // focus, are placed against them.
    std::vector<QWidget*> fields;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const OperandField& f = table.fields[i];
        if (f.kind == OperandField::Scalar) {
            m_pScalarEdit = new CNumEdit(this);
            m_pScalarEdit->setObjectName(QString::number(f.id));
            m_pScalarEdit->setGeometry(DialogRect(f.at.x, f.at.y, f.at.w, f.at.h));
            fields.push_back(m_pScalarEdit);
        } else {
            m_values[i] = f.start;
            fields.push_back(AddEdit(f.id, f.at.x, f.at.y, f.at.w, f.at.h));
        }
    }
    for (const OperandSign& s : table.signs)
        AddSignBetween(*this, s.picture, fields[static_cast<std::size_t>(s.left)],
                       fields[static_cast<std::size_t>(s.right)]);
    for (std::size_t i = 0; i < fields.size(); ++i)
        (table.labels == OperandDlgTable::LabelsAbove ? AddLabelAbove : AddLabelLeft)(
            *this, table.fields[i].label, fields[i]);
    if (m_pScalarEdit)
        CreateKeypad(*this, table.keypad, [this](int id) { KeypadToEdit(id, *m_pScalarEdit); });
    AddButton(IDC_CANCEL, "Cancel", table.cancel.x, table.cancel.y, 43, 14);
    AddButton(IDC_OK, "OK", table.ok.x, table.ok.y, 43, 14, true);
    FitToTitle(*this);
}

void COperandDlg::SetMatrixSize(int rows, int cols) {
    m_nRows = rows;
    m_nCols = cols;
}

void COperandDlg::OnInitDialog() {
    for (std::size_t i = 0; i < m_table.fields.size(); ++i) {
        const OperandField& f = m_table.fields[i];
        if (f.kind != OperandField::Scalar)
            m_arrows[i] = AddUpDown(f.id, f.start, f.kind == OperandField::Row ? m_nRows : m_nCols);
    }
    CDialog::OnInitDialog(); // the fields show their starting values
}

bool COperandDlg::DoDataExchange(bool save) {
    for (std::size_t i = 0; i < m_table.fields.size(); ++i) {
        const OperandField& f = m_table.fields[i];
        if (f.kind == OperandField::Scalar)
            continue;
        const int upper = f.kind == OperandField::Row ? m_nRows : m_nCols;
        int& value = m_values[i];
        bool ok = false;
        if (m_table.numbers == OperandDlgTable::UnsignedNumbers) {
            auto read = static_cast<unsigned>(value);
            ok = DDX_UIntInRange(save, GetEdit(f.id), read, 1, upper);
            value = static_cast<int>(read);
        } else {
            ok = DDX_IntInRange(save, GetEdit(f.id), value, 1, upper);
        }
        if (!ok)
            return false;
    }
    return true;
}

void COperandDlg::OnOK() {
    if (m_pScalarEdit)
        m_strScalar = m_pScalarEdit->text().isEmpty() ? m_table.emptyScalar : m_pScalarEdit->text();
    CDialog::OnOK();
}

void COperandDlg::OnCancel() {
    if (m_pScalarEdit)
        m_strScalar = m_table.emptyScalar;
    for (std::size_t i = 0; i < m_table.fields.size(); ++i)
        if (m_table.fields[i].cancelled)
            m_values[i] = *m_table.fields[i].cancelled;
    CDialog::OnCancel();
}
