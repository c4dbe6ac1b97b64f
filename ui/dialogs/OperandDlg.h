// COperandDlg: a dialog that asks for the operands of a row operation or
// of the scalar multiple, built from one table (OperandDlgTable): its number
// fields, each a row or a column of the current matrix with arrows, and its
// scalar fields with the keypad typing into the one last in focus. The
// commands' tables and dialogs are in OperandDlgs.h.
//
// The caller gives the size of the current matrix (SetMatrixSize), runs
// DoModal, and reads the values back whatever closed it: OK leaves what
// the fields hold (an empty scalar field reads as the table's emptyScalar),
// Cancel the values that make the command do nothing.
#pragma once

#include "qt/Dialog.h"
#include "ui/dialogs/Keypad.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

class CNumEdit;
class CUpDown;

// A control's place and size, and a corner, in a template's dialog units.
struct DlgUnits {
    int x = 0, y = 0, w = 0, h = 0;
};
struct DlgPoint {
    int x = 0, y = 0;
};

// One field of an operand dialog, in tab order.
struct OperandField {
    enum Kind {
        Row,    // a row number, 1 to the matrix's rows, with arrows
        Column, // a column number, 1 to the matrix's columns, with arrows
        Scalar, // the scalar's text, typed or from the keypad
    };
    Kind kind = Row;
    int id = 0; // its control number
    // Beside it or above it, as the dialog places labels; its '&' marks the
    // letter that with Alt moves the focus to the field.
    const char* label = nullptr;
    DlgUnits at;
    int start = 1; // a number field's value and arrow position when it opens
    // What Cancel leaves in a number field; none: it keeps its value.
    std::optional<int> cancelled = std::nullopt;
    // A scalar field's own text for empty and Cancel (instead of the
    // table's emptyScalar), and the message that refuses a value of 0 on
    // OK (none: 0 is accepted).
    const char* emptyScalar = nullptr;
    const char* zeroRefused = nullptr;
};

// A small picture between two fields on one line ("+", "x").
struct OperandSign {
    const char* picture = nullptr; // an ":/images/" file name
    const char* name = nullptr;    // what a screen reader says for it
    int left = 0, right = 0;       // the fields' indices
};

struct OperandDlgTable {
    // A dialog with a scalar field shows its fields' names over them in the
    // caption too.
    const char* title = nullptr;
    int width = 0, height = 0; // the template, in dialog units
    std::span<const OperandField> fields = {};
    enum LabelSide { LabelsLeft, LabelsAbove } labels = LabelsLeft;
    // A number field's text: any integer ("Please enter an integer.") or
    // one without a sign ("Please enter a positive integer."), then within
    // its range.
    enum NumberText { SignedNumbers, UnsignedNumbers } numbers = SignedNumbers;
    std::span<const OperandSign> signs = {};
    // With scalar fields: what an empty field reads as, and what Cancel
    // leaves (unless the field has its own); and where the keypad's top
    // left key sits.
    const char* emptyScalar = nullptr;
    KeypadGrid keypad{0, 0};
    // The message that refuses OK when the number fields (two rows) hold
    // the same number; none: they may.
    const char* sameRowsRefused = nullptr;
    // The top left corners of Cancel and OK (OK is the default button),
    // both 43 x 14.
    DlgPoint cancel, ok;
};

class COperandDlg : public CDialog {
    Q_OBJECT
public:
    // `table` is one of the fixed tables and outlives the dialog.
    COperandDlg(const OperandDlgTable& table, QWidget* parent);

    // The current matrix's size: the number fields accept 1 to it.
    void SetMatrixSize(int rows, int cols);

    // The value of number field `index` (of the table's fields).
    int Number(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    // The first scalar field's text as OK or Cancel left it; before
    // either, the text that makes the command do nothing. ScalarAt: that
    // of scalar field `index` (of the table's fields).
    const QString& Scalar() const { return ScalarAt(m_firstScalar); }
    const QString& ScalarAt(int index) const { return m_scalars[static_cast<std::size_t>(index)]; }
    // The first scalar field (null without one), scalar field `index`, and
    // a number field's arrows (null before the dialog is initialised).
    CNumEdit* ScalarEdit() const { return m_pScalarEdit; }
    CNumEdit* ScalarEditAt(int index) const {
        return m_scalarEdits[static_cast<std::size_t>(index)];
    }
    CUpDown* Arrows(int index) const { return m_arrows[static_cast<std::size_t>(index)]; }

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;

private:
    // What an empty scalar field `index` reads as.
    const char* EmptyScalar(std::size_t index) const;
    // The scalar field the keypad types into: the one last in focus.
    CNumEdit& KeypadTarget() const;

    const OperandDlgTable& m_table;
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<int> m_values;            // by field; unused for the scalar field
    std::vector<CUpDown*> m_arrows;       // by field; null for the scalar field
    std::vector<CNumEdit*> m_scalarEdits; // by field; null for a number field
    std::vector<QString> m_scalars;       // by field; unused for a number field
    CNumEdit* m_pScalarEdit = nullptr;    // the first scalar field
    int m_firstScalar = 0;
};
