#include "ui/dialogs/NumEdit.h"

#include "core/arith/NumberText.h"
#include "seams/NumberClipboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>

namespace {

constexpr char kBackspace = 8;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsSeparator(char ch) {
    return ch == '.' || ch == '/';
}

// A '.' or '/' may be added only behind something, and only once.
bool SeparatorAllowed(const QString& text) {
    return !text.isEmpty() && !text.contains('.') && !text.contains('/');
}

bool IsCtrlKey(const QKeyEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        return false;
    const int key = event->key();
    return key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X;
}

} // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent) {
    // Copy and paste go through the number clipboard only: no context menu
    // with the system clipboard's commands, no dragging text in or out, and
    // no input method committing text past the filter.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CNumEdit::OnChar(char ch) {
    if (IsDigit(ch) || ch == kBackspace || (IsSeparator(ch) && SeparatorFits(ch)))
        DefaultChar(ch);
    else if (ch == '-' && text().isEmpty())
        DefaultChar(ch);
}

void CNumEdit::InsertKey(char ch) {
    if (IsDigit(ch) || ch == kBackspace || (IsSeparator(ch) && SeparatorFits(ch)))
        DefaultChar(ch);
    setFocus();
}

bool CNumEdit::SeparatorFits(char ch) const {
    if (SeparatorAllowed(text()))
        return true;
    // A point typed over the whole text starts a new number, as it does in
    // an empty field (where it comes in as "0.").
    return ch == '.' && (text().isEmpty() || selectedText() == text());
}

void CNumEdit::ClearEntry() {
    setText(QString());
    setFocus();
}

void CNumEdit::ToggleSign() {
    const QString t = text();
    if (t.startsWith('-'))
        setText(t.mid(1));
    else
        setText('-' + t);
    setFocus();
}

void CNumEdit::Reciprocal() {
    const Fraction v = ParseFraction(text().toStdString());
    const Fraction r = Divide(Fraction(1), v); // zero gives 1
    setText(QString::fromStdString(r.ToText()));
    setFocus();
}

void CNumEdit::PasteClip() {
    const QString clip = QString::fromStdString(AfxNumberClipboard().m_strClip);
    if (clip.isEmpty())
        return; // nothing to type, and a selection stays
    if (!IsNumberText(TextWithInserted(clip).toStdString()))
        return;
    insert(clip);
}

void CNumEdit::CopyToClip() {
    CNumberClipboard& clip = AfxNumberClipboard();
    clip.m_strClip = text().toStdString();
    clip.m_bClipFromKeypad = true;
}

bool CNumEdit::event(QEvent* event) {
    // Ctrl+A, C, V and X belong to the field, not to the main window's Copy,
    // Cut and Paste.
    if (event->type() == QEvent::ShortcutOverride && IsCtrlKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The line edit signals the end of editing and leaves the key to
        // the dialog's default button.
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        event->ignore(); // the dialog's
        return;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier)) {
        event->ignore(); // a system key, for the dialog's mnemonics; it types nothing
        return;
    }
    event->accept();
    if (mods.testFlag(Qt::ControlModifier)) {
        switch (event->key()) {
        case Qt::Key_A:
            selectAll();
            break;
        case Qt::Key_V:
            PasteClip();
            break;
        case Qt::Key_C:
            CopyToClip();
            break;
        case Qt::Key_X:
            CopyToClip();
            if (hasSelectedText())
                del(); // the selected characters only
            break;
        default:
            break;
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        OnChar(kBackspace);
        return;
    }
    // The key's characters, if it types any; the caret keys, Home, End and
    // Delete type none that the filter lets through.
    const QString typed = event->text();
    for (const QChar c : typed)
        if (c.unicode() < 0x80)
            OnChar(static_cast<char>(c.unicode()));
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The line edit would copy a mouse selection to the system's selection
    // clipboard and paste it on the middle button; the caret and the
    // selection are already placed by the press and the moves.
    event->accept();
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->ignore();
}

void CNumEdit::DefaultChar(char ch) {
    if (ch == kBackspace) {
        backspace();
        return;
    }
    QString s(QChar::fromLatin1(ch));
    // A point with no digit before it is written "0.", so ".5" is read as
    // the half the user meant and shows as 0.5.
    if (ch == '.') {
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        const QString before = text().left(at);
        if (before.isEmpty() || before == "-")
            s = "0.";
    }
    if (IsNumberText(TextWithInserted(s).toStdString()))
        insert(s);
}

QString CNumEdit::TextWithInserted(const QString& s) const {
    QString t = text();
    if (hasSelectedText())
        return t.replace(selectionStart(), selectionLength(), s);
    return t.insert(cursorPosition(), s);
}
