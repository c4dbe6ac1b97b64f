// CShapeTarget: what the matrix entry and revision dialogs ask of the
// controller that owns them (the view's CMatrixEntry). It keeps the tape's
// preview matrix; the dialogs only say when their values changed and how
// they were closed.
#pragma once

#include <functional>

class CDialog;

class CShapeTarget {
public:
    virtual ~CShapeTarget() = default;

    // The view's modes; while a mode is off, changes in its dialog's fields
    // are not read.
    virtual bool IsEntering() const = 0;
    virtual bool IsRevising() const = 0;
    // Ends the entry mode or the revise mode (no more preview updates).
    virtual void EndEntering() = 0;
    virtual void EndRevising() = 0;

    // Replace the newest matrix by one built from the dialog's values.
    virtual void RebuildEntryPreview() = 0;
    virtual void RebuildRevisePreview() = 0;

    // The entered matrix is final: editing starts at its element 0.
    virtual void StartEntryEditing() = 0;
    // Enter walks through the elements down the columns (true) or along
    // the rows.
    virtual void SetByColumns(bool byColumns) = 0;
    // Opens the keypad window on the element to edit.
    virtual void OnNumPad() = 0;
};

// The "Matrix Type" group of both dialogs at x (dialog units): radios 1035
// Normal, 1036 Augmented, 1037 Split and 1078 Tableau, counted in that order
// (the matrix types) although Split is drawn above Augmented. A click on any
// of them runs `onClick`.
void AddMatrixTypeGroup(CDialog& dialog, int x, const std::function<void()>& onClick);
// The group's radios. Drawn top to bottom Normal, Split, Augmented, Tableau,
// which is their tab order.
enum MatrixTypeId : int {
    IDC_NORMAL = 1035,
    IDC_AUGMENTED = 1036,
    IDC_SPLIT = 1037,
    IDC_TABLEAU = 1078
};
