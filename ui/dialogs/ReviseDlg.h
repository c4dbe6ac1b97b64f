// CReviseDlg, "REVISE MATRIX": inserts or deletes rows or columns of the
// current matrix and changes its type, with the view's preview following
// every change. Modeless; the view creates it once, then shows and hides
// it, and sets the ranges of its two arrows to fit the matrix.
#pragma once

#include "qt/Dialog.h"

class CShapeTarget;
class CUpDown;

class CReviseDlg : public CDialog {
    Q_OBJECT
public:
    CReviseDlg(CShapeTarget& view, QWidget* parent);

    CUpDown* m_pCountSpin = nullptr; // 1088, on the count field
    CUpDown* m_pStartSpin = nullptr; // 1089, on the "Starting At" field
    int m_nType = 0;
    int m_nCount = 0;            // how many rows or columns
    int m_nStart = 1;            // the first of them, from 1
    int m_nWhich = 0;            // 0 rows, 1 columns
    int m_nAction = 0;           // 0 insert, 1 delete
    bool m_bApplyDelete = false; // set by OK: the rebuild now deletes

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    bool DoDataExchange(bool saveAndValidate) override;

private:
    // Rows or Columns chosen: one of them, from the first.
    void OnWhich(bool columns);
    // Insert or Delete chosen.
    void OnAction(int action);

    CShapeTarget& m_view;
};
