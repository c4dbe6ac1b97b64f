// CEnterElemDlg, "Enter Elements": the keypad window. It holds no text of
// its own: every key goes to the element being edited in place, as if it
// had been typed there. "Next" (and Enter) stores the element and moves on;
// "Done" (and Escape) stores it and ends editing. Created once by the view,
// then only shown and hidden.
#pragma once

#include "qt/Dialog.h"

// What the keypad window types into: the view's editor.
class CKeypadTarget {
public:
    virtual ~CKeypadTarget() = default;
    // A typed character: a digit, '.', '/', Backspace (8), '-' or Enter (13).
    virtual void OnChar(unsigned ch) = 0;
    // The "+/-" key: the sign of the element changes.
    virtual void OnSignKey() = 0;
    virtual void ClearEntry() = 0;
    virtual void Reciprocal() = 0;
    // "Done": the element is stored and editing ends.
    virtual void OnKeypadDone() = 0;
};

class CEnterElemDlg : public CDialog {
    Q_OBJECT
public:
    CEnterElemDlg(CKeypadTarget& target, QWidget* parent);

    // A keypad key by its control number.
    void OnKey(int id);
    void OnOK() override;     // "Next"
    void OnCancel() override; // "Done"

protected:
    // The pointer over the window's own surface gives it the keyboard
    // focus, so that Enter and Escape reach it.
    void mouseMoveEvent(QMouseEvent* event) override;
    // A digit, '.', '/', '-' or Backspace typed while the window has the
    // focus goes to the element, as its key would; Enter and Escape stay
    // "Next" and "Done".
    void keyPressEvent(QKeyEvent* event) override;

private:
    CKeypadTarget& m_target;
};
