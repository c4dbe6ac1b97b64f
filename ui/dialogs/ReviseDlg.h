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

    // The values last read from the controls.
    int Type() const { return m_nType; }
    int Count() const { return m_nCount; }   // how many rows or columns
    int Start() const { return m_nStart; }   // the first of them, from 1
    int Which() const { return m_nWhich; }   // 0 rows, 1 columns
    int Action() const { return m_nAction; } // 0 insert, 1 delete
    // Set by OK while deleting: the rebuild now deletes.
    bool ApplyDelete() const { return m_bApplyDelete; }
    // The arrows on the count and the "Starting At" field, once initialised;
    // the view keeps their ranges to the matrix.
    CUpDown* CountArrows() const { return m_pCountSpin; }
    CUpDown* StartArrows() const { return m_pStartSpin; }

    // A revision of a matrix of type `type` begins: nothing to insert yet
    // (count 0, from 1), Insert chosen, and the fields show it.
    void Begin(int type);
    // The count and start kept to the matrix: the fields show them.
    void ShowCountAndStart(int count, int start);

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
    CUpDown* m_pCountSpin = nullptr; // 1088, on the count field
    CUpDown* m_pStartSpin = nullptr; // 1089, on the "Starting At" field
    int m_nType = 0;
    int m_nCount = 0;
    int m_nStart = 1;
    int m_nWhich = 0;
    int m_nAction = 0;
    bool m_bApplyDelete = false;
};
