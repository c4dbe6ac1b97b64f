// CDialog: a modal dialog in the manner the program's commands use it: the
// caller sets members, runs DoModal, and reads the members back whatever
// closed it. DoModal goes through a seam: the program shows the dialog and
// waits; tests install a handler that works the dialog (types into its
// fields, presses OK or Cancel) and returns without a nested event loop.
//
// OK runs OnOK, which exchanges and validates the fields (DoDataExchange)
// and closes only when they are accepted; Cancel, Escape and the close box
// run OnCancel. Positions and sizes are given in dialog units of the
// dialog's font.
#pragma once

#include "seams/MessageBox.h"

#include <QDialog>
#include <QRect>
#include <functional>
#include <initializer_list>

class CUpDown;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    // Initialises the dialog, then shows it modally (or hands it to the
    // installed handler); IDOK or IDCANCEL.
    int DoModal();
    // A modeless dialog: initialised the first time; the caller then shows
    // and hides it, and it keeps its members between uses.
    void Create();

    // Fills the controls from the members (false) or the members from the
    // controls with validation (true). False when a field was refused: its
    // message has been shown and the field is selected.
    bool UpdateData(bool saveAndValidate = true);

    virtual void OnOK();
    virtual void OnCancel();
    // Runs once before the dialog is shown.
    virtual void OnInitDialog();

    // The rectangle of a control placed at (x, y) with size (w, h) in dialog
    // units: a quarter of the font's average character width across, an
    // eighth of its height down.
    QRect DialogRect(int x, int y, int w, int h) const;
    // The dialog's client size for a template of w x h dialog units.
    void SetTemplateSize(int w, int h);

    // Controls of a template, placed in dialog units.
    QLineEdit* AddEdit(int id, int x, int y, int w, int h);
    // Enter presses the default button, or the button that has the focus.
    QPushButton* AddButton(int id, const QString& text, int x, int y, int w, int h,
                           bool isDefault = false);
    void AddLabel(const QString& text, int x, int y);
    // A radio button; a first of its group starts a new group, whose value
    // counts its buttons in the order they were added.
    QRadioButton* AddRadio(int id, const QString& text, int x, int y, bool firstOfGroup = false);
    QCheckBox* AddCheck(int id, const QString& text, int x, int y);
    // A frame around a group of controls, drawn behind them.
    void AddGroupBox(const QString& text, int x, int y, int w, int h);
    // The control with this number (its object name is the number).
    QWidget* GetDlgItem(int id) const;
    // Tab and Shift+Tab walk the controls with these numbers in this order,
    // the order they are read in, whatever order they were made in.
    void SetTabOrder(std::initializer_list<int> ids);
    QLineEdit* GetEdit(int id) const;
    // Arrows on number field `editId`, at `pos`, stepping through 1 to `upper`.
    CUpDown* AddUpDown(int editId, int pos, int upper);

    // The font every dialog uses.
    static QFont DialogFont();

    // Moves the dialog, without resizing it, so that it is centred on `area`
    // (global coordinates), kept inside the screen's available area.
    void CentreOn(const QRect& area);

    // True while UpdateData(false) writes the fields: a change of a field's
    // text then comes from the dialog itself, not from the user.
    bool IsWritingFields() const { return m_bWriting; }

protected:
    virtual bool DoDataExchange(bool saveAndValidate);
    // The radio group starting at `firstId`: the index of its checked button
    // (-1 when none is), or checks the button of that index.
    bool DDX_Radio(bool save, int firstId, int& value);
    bool DDX_Check(bool save, int id, bool& value);
    // Closing by the window system or Escape is a Cancel; the OK button's
    // accept is an OnOK.
    void reject() override;
    void accept() override;
    // The first control of the tab order takes the focus; a field gets it
    // with its text selected, so typing replaces what it shows.
    void showEvent(QShowEvent* event) override;
    // Closes with IDOK or IDCANCEL.
    void EndDialog(int result);

private:
    void InitialiseOnce();

    int m_nResult = IDCANCEL;
    bool m_bInitialised = false;
    bool m_bWriting = false;
    QButtonGroup* m_pGroup = nullptr; // the radio group being added to
};

// Works a dialog in place of showing it; returns IDOK or IDCANCEL.
using ModalHandler = std::function<int(CDialog&)>;
// Installs a handler (empty: show the dialogs) and returns the one it replaces.
ModalHandler SetModalHandler(ModalHandler handler);

// Standard control numbers of the OK and Cancel buttons.
enum DialogButtonId : int { IDC_OK = 1, IDC_CANCEL = 2 };
