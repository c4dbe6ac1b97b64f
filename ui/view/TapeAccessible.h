// The tape as screen readers see it, through Qt's accessibility: the view
// is a list named "Tape" whose children are the matrices, each a table of
// its elements (CMatrixAccessible) with the row labels as row headers.
// The matrices' interfaces are made when first asked for and kept, one per
// place on the tape, for as long as the view lives: a place the tape no
// longer reaches (after Undo) answers as invalid and reports nothing, and
// describes the new matrix when the tape grows back to it. Nothing a screen
// reader holds is ever freed under it.
//
// The announcements follow the view's signals, and are sent only while an
// assistive technology listens (QAccessible::isActive()): a matrix appended
// is created and then focused (or, while the view has no focus, raised as
// an alert) under the name "Matrix 5 of 5, 3 by 4, R2 minus 3 halves R1";
// the selection and the element under edit take the focus as they move; a
// value stored by editing changes its cell's name.
#pragma once

#include <QAccessibleWidget>
#include <QObject>

#include <map>

class CVorlenView;
class CMatrixAccessible;

// Lets screen readers reach every CVorlenView from now on; the application
// calls it once before it shows its window (calling it again changes
// nothing).
void InstallTapeAccessibility();

class CTapeAccessible : public QAccessibleWidget {
public:
    explicit CTapeAccessible(CVorlenView* view);
    ~CTapeAccessible() override;

    // The view, or null once it is being destroyed.
    CVorlenView* View() const;
    // The interface of matrix i of the tape, made on the first call; null
    // for an i outside the tape.
    CMatrixAccessible* Matrix(int i) const;
    // Where the keyboard is on the tape: the element under edit, else the
    // selected matrix, else the newest (the highlighted one); null on an
    // empty tape.
    QAccessibleInterface* FocusTarget() const;

    QAccessible::Role role() const override { return QAccessible::List; }
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    // The view's news turned into events (see the top of this file).
    void OnTapeLength(int before, int after);
    void OnSelection(int matrix);
    void OnEditing(bool editing);
    void OnElementChanged(int matrix, int elem);
    // Focus goes to the element under edit when it is another than the one
    // last announced (editing moves by keys and clicks without a signal;
    // each move repaints).
    void FollowEditedElement();
    // Focus on the focus target, when the view has the keyboard.
    void AnnounceFocus();
    // Sends the event when a screen reader listens.
    static void Send(QAccessibleInterface* iface, QAccessible::Event type);

    // Receives the view's signals and watches its events; deleted with the
    // interface, so that nothing calls an interface that is gone.
    class Hooks : public QObject {
    public:
        explicit Hooks(CTapeAccessible& tape) : m_tape(tape) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        CTapeAccessible& m_tape;
    };

    Hooks m_hooks{*this};
    mutable std::map<int, QAccessible::Id> m_matrices; // see AccessibleRegistry.h
    int m_nTapeSeen = 0;
    int m_nFocusMatrix = -1, m_nFocusElem = -1; // the element under edit last announced
};
