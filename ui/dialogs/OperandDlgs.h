// The dialogs of the commands that ask for their operands first, each one
// table of fields (OperandDlgs.cpp) on COperandDlg:
// - Interchange Rows: the two rows to exchange; opens with rows 1 and 2,
//   and Cancel leaves rows 1 and 1, which exchange nothing.
// - Multiply Row: the scalar and the row to multiply by it; an empty scalar
//   field reads as "1", and Cancel leaves "1". OK refuses a scalar of 0.
// - Add Mult Row: target row + scalar x row; opens with rows 2 and 1, an
//   empty scalar field reads as "0", and Cancel leaves "0".
// - Combine Rows: a x target row + b x row; opens with rows 2 and 1, an
//   empty a reads as "1" and an empty b as "0", and Cancel leaves those.
//   OK refuses a = 0 and the same row twice.
// - Pivot: the row and column of the pivot, both opening at 1; Cancel
//   leaves row 0, which pivots on nothing.
// - Scalar Mult: the number to multiply the whole matrix by; an empty field
//   reads as "1", and Cancel leaves "1".
// - Check Determinant: the value of the determinant found by hand; an
//   empty field reads as empty, and the caller does nothing on Cancel.
#pragma once

#include "ui/dialogs/OperandDlg.h"

class CInterchangeDlg : public COperandDlg {
public:
    explicit CInterchangeDlg(QWidget* parent = nullptr);
    int Row1() const { return Number(0); }
    int Row2() const { return Number(1); }
};

class CMultRowDlg : public COperandDlg {
public:
    explicit CMultRowDlg(QWidget* parent = nullptr);
    int Row() const { return Number(1); }
};

class CAddMultRowDlg : public COperandDlg {
public:
    explicit CAddMultRowDlg(QWidget* parent = nullptr);
    int TargetRow() const { return Number(0); } // the row that changes
    int SourceRow() const { return Number(2); } // the row whose multiple is added
};

class CCombineRowsDlg : public COperandDlg {
public:
    explicit CCombineRowsDlg(QWidget* parent = nullptr);
    QString TargetScalar() const { return ScalarAt(0); } // a
    int TargetRow() const { return Number(1); }
    QString SourceScalar() const { return ScalarAt(2); } // b
    int SourceRow() const { return Number(3); }
};

class CPivotDlg : public COperandDlg {
public:
    explicit CPivotDlg(QWidget* parent = nullptr);
    int Row() const { return Number(0); }
    int Col() const { return Number(1); }
};

class CScalarDlg : public COperandDlg {
public:
    explicit CScalarDlg(QWidget* parent = nullptr);
};

class CCheckDeterminantDlg : public COperandDlg {
public:
    explicit CCheckDeterminantDlg(QWidget* parent = nullptr);
};
