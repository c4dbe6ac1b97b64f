/*
 * Builds and runs a dialog from an OperandDlgTable, so its layout, checks and Cancel values come
 * from data. m_values, m_arrows, m_scalarEdits and m_scalars run parallel to table.fields, and a
 * field's index picks its entry in all four. The constructor creates the controls, SetMatrixSize
 * supplies the limits, and OnInitDialog adds the arrows that use them. OnOK or OnCancel then
 * settles the results.
 */
#include "ui/dialogs/OperandDlg.h"

#include "core/arith/NumberText.h"
#include "qt/DataExchange.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/NumEdit.h"

#include <QLabel>
#include <QLineEdit>

COperandDlg::COperandDlg(const OperandDlgTable& table, QWidget* parent)
    : CDialog(parent), m_table(table), m_values(table.fields.size()),
      m_arrows(table.fields.size(), nullptr), m_scalarEdits(table.fields.size(), nullptr),
      m_scalars(table.fields.size()) {
    setWindowTitle(table.title);
    if (table.emptyScalar)
        // A caption but no close box: the dialog ends with OK or Cancel.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetTemplateSize(table.width, table.height);

    // The fields first, in tab order; the labels and signs, which take no
    // focus, are placed against them.
    std::vector<QWidget*> fields;
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const OperandField& f = table.fields[i];
        if (f.kind == OperandField::Scalar) {
            auto* edit = new CNumEdit(this);
            edit->setObjectName(QString::number(f.id));
            edit->setGeometry(DialogRect(f.at.x, f.at.y, f.at.w, f.at.h));
            // The first scalar field becomes the keypad's fallback, used when no scalar field has
            // the focus.
            if (!m_pScalarEdit) {
                m_pScalarEdit = edit;
                m_firstScalar = static_cast<int>(i);
            }
            m_scalarEdits[i] = edit;
            m_scalars[i] = EmptyScalar(i);
            fields.push_back(edit);
        } else {
            m_values[i] = f.start;
            fields.push_back(AddEdit(f.id, f.at.x, f.at.y, f.at.w, f.at.h));
        }
    }
    // A sign names its neighbours by field index, so this has to wait until all the fields exist.
    for (const OperandSign& s : table.signs)
        AddSignBetween(*this, s.picture, fields[static_cast<std::size_t>(s.left)],
                       fields[static_cast<std::size_t>(s.right)])
            ->setAccessibleName(s.name);
    for (std::size_t i = 0; i < fields.size(); ++i)
        (table.labels == OperandDlgTable::LabelsAbove ? AddLabelAbove : AddLabelLeft)(
            *this, table.fields[i].label, fields[i]);
    // Without a scalar field there is no keypad, as KeypadTarget needs m_pScalarEdit. The target
    // is looked up at each press, so the keys follow the focus from one scalar field to another.
    if (m_pScalarEdit)
        CreateKeypad(*this, table.keypad, [this](int id) { KeypadToEdit(id, KeypadTarget()); });
    AddButton(IDC_CANCEL, "Cancel", table.cancel.x, table.cancel.y, 43, 14);
    AddButton(IDC_OK, "OK", table.ok.x, table.ok.y, 43, 14, true);
    FitToTitle(*this);
}

const char* COperandDlg::EmptyScalar(std::size_t index) const {
    // A field's own text wins over the table's: "0" on the field and "1" on the table give "0".
    const char* own = m_table.fields[index].emptyScalar;
    return own ? own : m_table.emptyScalar;
}

// The slots of row and column fields are null, and focusWidget() can be null as well, so testing
// edit first keeps two nulls from matching. With the focus in a row field, the keys go to the
// first scalar field.
CNumEdit& COperandDlg::KeypadTarget() const {
    // The keys take no focus, so the field typed into last keeps it.
    for (CNumEdit* edit : m_scalarEdits)
        if (edit && edit == focusWidget())
            return *edit;
    return *m_pScalarEdit;
}

// Has to be called before OnInitDialog, which takes the upper limits of the arrows from these two
// numbers.
void COperandDlg::SetMatrixSize(int rows, int cols) {
    m_nRows = rows;
    m_nCols = cols;
}

void COperandDlg::OnInitDialog() {
    for (std::size_t i = 0; i < m_table.fields.size(); ++i) {
        const OperandField& f = m_table.fields[i];
        // For a matrix of 4 rows and 5 columns, the arrows of a row field end at 4 and those of a
        // column field at 5.
        if (f.kind != OperandField::Scalar)
            m_arrows[i] = AddUpDown(f.id, f.start, f.kind == OperandField::Row ? m_nRows : m_nCols);
    }
    CDialog::OnInitDialog(); // the fields show their starting values
}

bool COperandDlg::DoDataExchange(bool save) {
    std::vector<std::size_t> rows; // the row fields, to compare
    for (std::size_t i = 0; i < m_table.fields.size(); ++i) {
        const OperandField& f = m_table.fields[i];
        if (f.kind == OperandField::Scalar) {
            // An empty field passes even where zero is refused, since OnOK replaces it with
            // EmptyScalar; a typed "0" does not.
            if (save && f.zeroRefused && !m_scalarEdits[i]->text().isEmpty() &&
                ParseFraction(m_scalarEdits[i]->text().toStdString()).IsZero())
                return Refuse(m_scalarEdits[i], f.zeroRefused);
            continue;
        }
        if (f.kind == OperandField::Row)
            rows.push_back(i);
        const int upper = f.kind == OperandField::Row ? m_nRows : m_nCols;
        int& value = m_values[i];
        bool ok = false;
        if (m_table.numbers == OperandDlgTable::UnsignedNumbers) {
            // DDX_UIntInRange works on an unsigned variable, so the value goes through a copy and
            // back.
            auto read = static_cast<unsigned>(value);
            ok = DDX_UIntInRange(save, GetEdit(f.id), read, 1, upper);
            value = static_cast<int>(read);
        } else {
            ok = DDX_IntInRange(save, GetEdit(f.id), value, 1, upper);
        }
        if (!ok)
            return false;
    }
    // The comparison waits until the loop has read both row numbers. With rows 3 and 3, the second
    // row field is the one handed to Refuse.
    if (save && m_table.sameRowsRefused && rows.size() == 2 &&
        m_values[rows[0]] == m_values[rows[1]])
        return Refuse(GetEdit(m_table.fields[rows[1]].id), m_table.sameRowsRefused);
    return true;
}

void COperandDlg::OnOK() {
    // A refused field keeps the dialog open with the values it returns
    // unchanged.
    if (!UpdateData(true))
        return;
    // Scalars are stored only after every field has been accepted, so a refusal leaves m_scalars
    // as it was.
    for (std::size_t i = 0; i < m_scalarEdits.size(); ++i)
        if (m_scalarEdits[i])
            m_scalars[i] =
                m_scalarEdits[i]->text().isEmpty() ? EmptyScalar(i) : m_scalarEdits[i]->text();
    EndDialog(IDOK);
}

void COperandDlg::OnCancel() {
    for (std::size_t i = 0; i < m_scalarEdits.size(); ++i)
        if (m_scalarEdits[i])
            m_scalars[i] = EmptyScalar(i);
    // Only fields with a cancelled value in the table are reset; the others keep what m_values
    // holds. A field that starts at 2 with a cancelled value of 1 returns 1.
    for (std::size_t i = 0; i < m_table.fields.size(); ++i)
        if (m_table.fields[i].cancelled)
            m_values[i] = *m_table.fields[i].cancelled;
    CDialog::OnCancel();
}
