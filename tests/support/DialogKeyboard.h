// Checks that a shown dialog can be worked from the keyboard and read by a
// screen reader: its Alt+letter mnemonics, the path Tab takes through it,
// its default and cancel keys, and the accessible names of its controls.
// Each check returns what it found wrong, one line a fault, so that a test
// lists every fault of a dialog at once.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using Faults = std::vector<std::string>;

// The letter a control's text marks with '&' (lower case), or 0; "&&" is
// a shown ampersand, not a mark.
inline QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return text[i + 1].toLower();
            ++i;
        }
    return QChar();
}

// What a control is, for a fault's line.
inline std::string Describe(const QWidget* w) {
    QString what = w->metaObject()->className();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        what += " \"" + b->text() + "\"";
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        what += " \"" + l->text() + "\"";
    if (!w->objectName().isEmpty())
        what += " " + w->objectName();
    return what.toStdString();
}

// The text of a control's mnemonic: a button's or a label's own text.
inline QString ShownText(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QString();
}

inline bool IsShownIn(const QWidget* w, const QWidget& dialog) {
    return w->window() == &dialog && w->isVisibleTo(&dialog);
}

// The controls Tab may stop at.
inline std::vector<QWidget*> FocusableControls(QWidget& dialog) {
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && IsShownIn(w, dialog) && w->isEnabled())
            controls.push_back(w);
    return controls;
}

// Whether a control needs a letter of its own: a label naming a field, and
// every button with a text but the two that Enter and Escape press (the
// default button and `escapeButton`).
inline bool NeedsMnemonic(const QWidget* w, const QWidget* escapeButton) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->buddy() != nullptr;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty() || w == escapeButton)
        return false;
    const auto* push = qobject_cast<const QPushButton*>(w);
    return !(push && push->isDefault());
}

// Every label naming a field and every button (but the default and the
// Escape one) has a mnemonic, each used once; a label with one names a
// field (its buddy) for the letter to move to.
inline Faults MnemonicFaults(QWidget& dialog, const QWidget* escapeButton) {
    Faults faults;
    std::map<QChar, QWidget*> used;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!IsShownIn(w, dialog))
            continue;
        const QChar letter = MnemonicOf(ShownText(w));
        if (letter.isNull()) {
            if (NeedsMnemonic(w, escapeButton))
                faults.push_back(Describe(w) + " has no mnemonic");
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->buddy())
            faults.push_back(Describe(w) + " has a mnemonic but no field to move to");
        if (const auto [at, added] = used.emplace(letter, w); !added)
            faults.push_back(Describe(w) + " and " + Describe(at->second) + " share Alt+" +
                             QString(letter).toStdString());
    }
    return faults;
}

// Whether Alt and a letter reaches the control: its own mark, or that of
// a label naming it.
inline bool HasMnemonic(QWidget* control, QWidget& dialog) {
    if (!MnemonicOf(ShownText(control)).isNull())
        return true;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == control && !MnemonicOf(label->text()).isNull())
            return true;
    return false;
}

// The controls Tab visits from the one with the focus, pressing it until
// the focus comes back there (or, failing that, one round more than there
// are controls). The first is the control that had the focus.
inline std::vector<QWidget*> TabChain(QWidget& dialog) {
    std::vector<QWidget*> chain;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return chain;
    chain.push_back(start);
    const std::size_t limit = FocusableControls(dialog).size() + 2;
    for (std::size_t i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == start)
            return chain;
        chain.push_back(now);
    }
    chain.push_back(nullptr); // never came back
    return chain;
}

// The control's rectangle in the dialog's coordinates.
inline QRect PlaceIn(const QWidget* w, const QWidget& dialog) {
    return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
}

// Whether `b` is read before `a`: wholly left of it on the same line, or
// wholly above it in the same column.
inline bool ReadBefore(const QRect& b, const QRect& a) {
    const bool sameLine = b.top() <= a.bottom() && a.top() <= b.bottom();
    const bool sameColumn = b.left() <= a.right() && a.left() <= b.right();
    return (sameLine && b.right() < a.left()) || (sameColumn && b.bottom() < a.top());
}

// Tab goes round every control and back, in reading order from the top
// one, the push buttons (OK, Cancel and the like) after the fields; a
// control it misses is reached by a mnemonic. (Where the round starts, the
// control with the focus, is the dialog's own choice.)
inline Faults TabOrderFaults(QWidget& dialog) {
    Faults faults;
    std::vector<QWidget*> chain = TabChain(dialog);
    if (chain.empty())
        return {"nothing has the focus"};
    if (chain.back() == nullptr) {
        faults.push_back("Tab never comes back to " + Describe(chain.front()));
    } else {
        const auto top = std::min_element(chain.begin(), chain.end(), [&](QWidget* a, QWidget* b) {
            const QRect ra = PlaceIn(a, dialog), rb = PlaceIn(b, dialog);
            return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
        });
        std::rotate(chain.begin(), top, chain.end());
    }
    for (std::size_t i = 0; i < chain.size() && chain[i]; ++i)
        for (std::size_t j = i + 1; j < chain.size() && chain[j]; ++j) {
            if (ReadBefore(PlaceIn(chain[j], dialog), PlaceIn(chain[i], dialog)))
                faults.push_back("Tab reaches " + Describe(chain[j]) + " after " +
                                 Describe(chain[i]) + ", which is read after it");
            if (qobject_cast<QPushButton*>(chain[i]) && !qobject_cast<QPushButton*>(chain[j]))
                faults.push_back("Tab reaches " + Describe(chain[j]) + " after the button " +
                                 Describe(chain[i]));
        }
    for (QWidget* w : FocusableControls(dialog))
        if (std::find(chain.begin(), chain.end(), w) == chain.end() && !HasMnemonic(w, dialog))
            faults.push_back(Describe(w) + " is reached neither by Tab nor by a mnemonic");
    return faults;
}

inline QString AccessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every control a screen reader stops at, and every picture, has a name:
// the focusable controls, the buttons (pictures too) and the labels
// showing a picture.
inline Faults UnnamedControls(QWidget& dialog) {
    Faults faults;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!IsShownIn(w, dialog) || qobject_cast<QGroupBox*>(w))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const bool named = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(w) ||
                           (label && !label->pixmap().isNull());
        if (named && AccessibleName(w).trimmed().isEmpty())
            faults.push_back(Describe(w) + " has no accessible name");
    }
    return faults;
}

// Prints a list of faults one a line after a test's message.
inline std::string Lines(const Faults& faults) {
    std::string text;
    for (const std::string& f : faults)
        text += "\n  " + f;
    return text;
}

} // namespace test_support
