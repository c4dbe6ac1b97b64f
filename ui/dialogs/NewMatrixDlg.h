// CNewMatrixDlg, "Enter a New Matrix": the size and type of a new matrix,
// with the view's preview following every change. Modeless; the view
// creates it once and then only shows and hides it, so its values carry
// over to the next entry.
#pragma once

#include "qt/Dialog.h"

class CShapeTarget;
class CUpDown;

class CNewMatrixDlg : public CDialog {
    Q_OBJECT
public:
    CNewMatrixDlg(CShapeTarget& view, QWidget* parent);

    // The values last accepted from the fields (4 x 4 Normal at first).
    int Rows() const { return static_cast<int>(m_nNewRows); }
    int Cols() const { return static_cast<int>(m_nNewCols); }
    int Type() const { return m_nType; } // Normal 0, Augmented 1, Split 2, Tableau 3
    bool UseNumpad() const { return m_bUseNumpad; }
    bool EnterByColumns() const { return m_bEnterByColumns; }
    // NumPad during the entry: "Use Numpad" is ticked.
    void TickUseNumpad();
    // The arrows on the rows and the columns field, once initialised.
    CUpDown* RowArrows() const { return m_pRowSpin; }
    CUpDown* ColArrows() const { return m_pColSpin; }

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;

private:
    // A changed field or type: the preview follows when the fields are
    // accepted.
    void OnChange();

    CShapeTarget& m_view;
    CUpDown* m_pRowSpin = nullptr; // 1020, on the rows field
    CUpDown* m_pColSpin = nullptr; // 1021, on the columns field
    unsigned m_nNewCols = 4;
    unsigned m_nNewRows = 4;
    int m_nType = 0;
    bool m_bUseNumpad = false;
    bool m_bEnterByColumns = false;
};
