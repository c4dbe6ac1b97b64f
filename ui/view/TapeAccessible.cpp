/*
 * Presents the tape to Qt's accessibility and turns the view's signals into events. A factory
 * makes the interface for a view, and the constructor ties it to that view's signals and events.
 * Queries count the document's matrices afresh, while the handlers also compare against the last
 * tape length and edited element they saw, to avoid saying a thing twice. Nearly every path ends
 * in Matrix, which finds or makes a place's interface, and every event leaves through Send.
 */
#include "ui/view/TapeAccessible.h"

#include "model/VorlenDoc.h"
#include "ui/view/AccessibleRegistry.h"
#include "ui/view/MatrixAccessible.h"
#include "ui/view/VorlenView.h"

#include <QEvent>

namespace {

QAccessibleInterface* TapeFactory(const QString& key, QObject* object) {
    // Qt asks with the class name of the object and then of its base classes, so a class derived
    // from the view gets here too; null lets Qt try elsewhere.
    if (key != QLatin1String("CVorlenView"))
        return nullptr;
    auto* view = qobject_cast<CVorlenView*>(object);
    return view ? new CTapeAccessible(view) : nullptr;
}

} // namespace

void InstallTapeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&TapeFactory);
        return true;
    }();
    (void)installed;
}

CTapeAccessible::CTapeAccessible(CVorlenView* view)
    : QAccessibleWidget(view, QAccessible::List),
      m_nTapeSeen(static_cast<int>(view->GetDocument().m_matrices.size())) {
    // The interface is no QObject, so m_hooks is the context of each connection and its
    // destruction cuts them.
    QObject::connect(view, &CVorlenView::tapeLengthChanged, &m_hooks,
                     [this](int before, int after) { OnTapeLength(before, after); });
    QObject::connect(view, &CVorlenView::selectionChanged, &m_hooks,
                     [this](int matrix) { OnSelection(matrix); });
    QObject::connect(view, &CVorlenView::editingChanged, &m_hooks,
                     [this](bool editing) { OnEditing(editing); });
    QObject::connect(view, &CVorlenView::elementChanged, &m_hooks,
                     [this](int matrix, int elem) { OnElementChanged(matrix, elem); });
    // Focus events reach the view but paint events reach its viewport, so both are watched.
    view->installEventFilter(&m_hooks);
    view->viewport()->installEventFilter(&m_hooks);
}

CTapeAccessible::~CTapeAccessible() {
    DeleteRegistered(m_matrices);
}

CVorlenView* CTapeAccessible::View() const {
    return isValid() ? static_cast<CVorlenView*>(widget()) : nullptr;
}

CMatrixAccessible* CTapeAccessible::Matrix(int i) const {
    // The limit is the live tape: after it shrinks from 5 to 3, Matrix(4) is null although the map
    // may still hold that place.
    if (i < 0 || i >= childCount())
        return nullptr;
    auto* self = const_cast<CTapeAccessible*>(this);
    return static_cast<CMatrixAccessible*>(
        Registered(m_matrices, i, [self, i] { return new CMatrixAccessible(self, i); }));
}

QAccessibleInterface* CTapeAccessible::FocusTarget() const {
    CVorlenView* view = View();
    if (!view)
        return nullptr;
    if (view->IsEditing()) {
        CMatrixAccessible* edited = Matrix(view->EditedMatrix());
        return edited ? edited->focusChild() : nullptr;
    }
    // With no selection on an empty tape the index is -1, which Matrix answers with null.
    return Matrix(view->SelectedMatrix() >= 0 ? view->SelectedMatrix() : childCount() - 1);
}

QString CTapeAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return QStringLiteral("Tape");
    return QAccessibleWidget::text(t);
}

int CTapeAccessible::childCount() const {
    CVorlenView* view = View();
    return view ? static_cast<int>(view->GetDocument().m_matrices.size()) : 0;
}

QAccessibleInterface* CTapeAccessible::child(int index) const {
    return Matrix(index);
}

int CTapeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // A null or foreign interface fails the cast and gives -1, as does a place the tape has left.
    const auto* matrix = dynamic_cast<const CMatrixAccessible*>(child);
    if (!matrix || matrix->Tape() != this || matrix->Index() >= childCount())
        return -1;
    return matrix->Index();
}

QAccessibleInterface* CTapeAccessible::childAt(int x, int y) const {
    for (int i = 0, n = childCount(); i < n; ++i)
        if (CMatrixAccessible* m = Matrix(i); m->rect().contains(x, y))
            return m;
    return nullptr;
}

QAccessibleInterface* CTapeAccessible::focusChild() const {
    QAccessibleInterface* target = FocusTarget();
    // The element under edit is the focus of its matrix, the tape's child.
    return target && target->role() == QAccessible::Cell ? target->parent() : target;
}

// -- Announcements

void CTapeAccessible::Send(QAccessibleInterface* iface, QAccessible::Event type) {
    // Callers have already made the interface by now, even when nobody listens.
    if (!iface || !QAccessible::isActive())
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

void CTapeAccessible::OnTapeLength(int before, int after) {
    m_nTapeSeen = after;
    // The places the tape left stay, invalid, until it grows back to them.
    for (int i = after; i < before; ++i) {
        // Looked up directly, as Matrix refuses places past the end; those never asked for have
        // nothing to report.
        const auto known = m_matrices.find(i);
        if (known != m_matrices.end())
            Send(QAccessible::accessibleInterface(known->second), QAccessible::ObjectDestroyed);
    }
    if (after <= before)
        return;
    for (int i = before; i < after; ++i)
        Send(Matrix(i), QAccessible::ObjectCreated);
    // The newest matrix is said by its name: focused when the keyboard is
    // on it, else raised as an alert.
    CMatrixAccessible* newest = Matrix(after - 1);
    // Comparing pointers works because each place keeps one interface. If an older matrix is
    // selected, the newest is an alert even with focus in the view.
    const bool focused = View()->hasFocus() && FocusTarget() == newest;
    Send(newest, focused ? QAccessible::Focus : QAccessible::Alert);
}

void CTapeAccessible::OnSelection(int matrix) {
    CVorlenView* view = View();
    // A selection that follows a new matrix is announced with the matrix.
    if (!view || matrix < 0 || view->IsEditing() || childCount() != m_nTapeSeen)
        return;
    Send(Matrix(matrix), view->hasFocus() ? QAccessible::Focus : QAccessible::Selection);
}

void CTapeAccessible::OnEditing(bool editing) {
    if (editing) {
        FollowEditedElement();
        return;
    }
    // Forgetting the element lets editing it again be announced.
    m_nFocusMatrix = m_nFocusElem = -1;
    AnnounceFocus();
}

void CTapeAccessible::OnElementChanged(int matrix, int elem) {
    CMatrixAccessible* m = Matrix(matrix);
    const ElemMatrix* values = m ? m->Matrix() : nullptr;
    // Elements count along the rows: with 4 columns, element 6 is row 1, column 2. This check also
    // rules out dividing by zero columns.
    if (!values || elem < 0 || elem >= values->rows * values->cols)
        return;
    Send(m->Cell(elem / values->cols, elem % values->cols), QAccessible::NameChanged);
}

void CTapeAccessible::FollowEditedElement() {
    CVorlenView* view = View();
    if (!view || !view->IsEditing())
        return;
    if (view->EditedMatrix() == m_nFocusMatrix && view->EditedElement() == m_nFocusElem)
        return;
    // Recorded even without keyboard focus, when nothing is sent; the FocusIn branch announces it
    // later.
    m_nFocusMatrix = view->EditedMatrix();
    m_nFocusElem = view->EditedElement();
    AnnounceFocus();
}

void CTapeAccessible::AnnounceFocus() {
    CVorlenView* view = View();
    if (view && view->hasFocus())
        Send(FocusTarget(), QAccessible::Focus);
}

bool CTapeAccessible::Hooks::eventFilter(QObject* watched, QEvent* event) {
    CVorlenView* view = m_tape.View();
    if (!view)
        return false;
    if (watched == view->viewport() && event->type() == QEvent::Paint) {
        m_tape.FollowEditedElement();
    } else if (watched == view && event->type() == QEvent::FocusIn) {
        // Qt announces the view itself once it has the focus; what within it
        // has the focus follows.
        QMetaObject::invokeMethod(
            this, [this] { m_tape.AnnounceFocus(); }, Qt::QueuedConnection);
    }
    // False lets the view handle the event as usual.
    return false;
}
