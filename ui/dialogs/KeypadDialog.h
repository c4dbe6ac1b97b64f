// What the three dialogs with a scalar field share: the entry field
// (m_edit), the keypad that types into it, a caption without a close box,
// and the scalar text taken from the field at OK (a default when empty) or
// set to the value that means "do nothing" at Cancel.
#pragma once

#include "qt/Dialog.h"
#include "ui/dialogs/Keypad.h"

#include <QString>

class CNumEdit;

class CKeypadDialog : public CDialog {
    Q_OBJECT
public:
    CNumEdit* m_pEdit = nullptr; // the scalar field
    QString m_strScalar;

protected:
    // `emptyText`: what an empty field reads as, and what Cancel leaves.
    CKeypadDialog(const QString& caption, const QString& emptyText, QWidget* parent);
    // The scalar field with number `id` at (x, y), w x h dialog units.
    CNumEdit* AddScalarField(int id, int x, int y, int w, int h);
    void AddKeypad(const KeypadGrid& grid);

    void OnOK() override;
    void OnCancel() override;

private:
    QString m_strEmpty;
};
