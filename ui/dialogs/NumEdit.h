// CNumEdit: the single-line entry field of every scalar in a dialog. It
// takes only what can start or continue a number, copies and pastes through
// the program's number clipboard (never the system clipboard), and carries
// the keypad's operations: clear, change of sign and reciprocal.
//
// Typing: digits and Backspace always go in; '.' or '/' only when the text
// is not empty and holds neither (so at most one of the two); '-' only into
// an empty field. A '.' may also be typed into an empty field or over the
// whole text, and a '.' with no digit before it (first, or right after the
// leading minus) comes in as "0.": ".5" reads 0.5, "-.5" reads -0.5.
// Everything else is dropped without a sound.
// With Ctrl down, A selects the whole text, C copies the whole text, V
// pastes and X copies the whole text and then deletes the selected
// characters only; every other key is
// swallowed, so the arrows, Home, End and Delete do nothing (the caret is
// placed with the mouse). Tab, Enter and Escape are left to the dialog, so
// its focus order, default button and Cancel work from the field, and so
// are keys with Alt (without Ctrl), which type nothing.
//
// The text is always a number text (IsNumberText): what ParseFraction reads
// whole, so a label built from the field shows exactly the value used. To
// keep it so:
// - a paste goes in at the caret (replacing a selection) without the typing
//   rules, but one whose result would not be a number text (a second '.' or
//   '/', a '/' beside a '.', a '-' that is not first, letters) is refused
//   and changes nothing;
// - a typed or keypad character that passes the rules above but would land
//   ahead of a leading minus (the caret put before it with the mouse, as in
//   "3-5") is dropped as well.
#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // A typed character, filtered by the rules above; Backspace is 8.
    void OnChar(char ch);

    // A keypad character: a digit, Backspace (8), or '.' or '/' by the
    // separator rule; anything else is dropped. The field takes the focus
    // back from the keypad button either way.
    void InsertKey(char ch);
    // "CE": empties the field.
    void ClearEntry();
    // "+/-": removes the leading minus or adds one; an empty field gets a
    // lone minus. The caret ends after the last character.
    void ToggleSign();
    // "1/x": the field becomes the reciprocal of its value in lowest terms
    // ("-4" gives "-1/4", "2/6" gives "3"); zero, and so an empty field,
    // gives 1. The caret ends after the last character.
    void Reciprocal();

    // Inserts the number clipboard's text at the caret, replacing a
    // selection; refused whole when the result would not be a number text.
    // Whoever wrote the clipboard last does not matter.
    virtual void PasteClip();
    // The number clipboard takes the whole text of the field (not only the
    // selection) and is marked as written by a keypad field.
    void CopyToClip();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Whether '.' or '/' may be typed: by the separator rule, or a '.'
    // into an empty field or over its whole text.
    bool SeparatorFits(char ch) const;
    // The edit control's own handling of a character that passed the
    // filter: inserted at the caret (replacing a selection), or Backspace.
    void DefaultChar(char ch);
    // The text as it would read with `s` put in at the caret.
    QString TextWithInserted(const QString& s) const;
};
