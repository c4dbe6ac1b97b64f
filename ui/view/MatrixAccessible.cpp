/*
 * Answers a screen reader's questions about one matrix, its elements and its row labels by looking
 * at the document, the layout and the edit state at each call. View() checks that the tape still
 * reaches the matrix, Matrix() builds on View(), and Place() on Matrix(); a null from them turns
 * into an empty answer. Cells and row headers are made when first asked for, found again by id and
 * deleted with their table. childCount(), child() and indexOfChild() share one numbering, so they
 * must change together.
 */
#include "ui/view/MatrixAccessible.h"

#include "core/arith/NumberText.h"
#include "layout/TapeLayout.h"
#include "model/SpokenText.h"
#include "model/VorlenDoc.h"
#include "ui/view/AccessibleRegistry.h"
#include "ui/view/TapeAccessible.h"
#include "ui/view/VorlenView.h"

#include <cstddef>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// -- The matrix

CMatrixAccessible::CMatrixAccessible(CTapeAccessible* tape, int index)
    : m_pTape(tape), m_nIndex(index) {}

// Cells and headers keep a plain pointer to this table, so they must not outlive it.
CMatrixAccessible::~CMatrixAccessible() {
    DeleteRegistered(m_cells);
    DeleteRegistered(m_headers);
}

// The matrix is known by its position alone: if another one comes to stand at m_nIndex, this
// interface describes that one from then on.
CVorlenView* CMatrixAccessible::View() const {
    CVorlenView* view = m_pTape->View();
    if (!view || m_nIndex >= static_cast<int>(view->GetDocument().m_matrices.size()))
        return nullptr;
    return view;
}

// The pointer leads into the document's own vector, so it is fetched for each question and not
// kept across a change of the tape.
const ElemMatrix* CMatrixAccessible::Matrix() const {
    CVorlenView* view = View();
    if (!view)
        return nullptr;
    const ElemMatrix& m = view->GetDocument().m_matrices[static_cast<std::size_t>(m_nIndex)];
    return m.IsConsistent() ? &m : nullptr;
}

const MatrixPlace* CMatrixAccessible::Place() const {
    const ElemMatrix* m = Matrix();
    if (!m)
        return nullptr;
    // A matrix from Matrix() implies a view, so View() needs no second check here.
    const auto& places = View()->Layout().Matrices();
    if (m_nIndex >= static_cast<int>(places.size()))
        return nullptr;
    const MatrixPlace& p = places[static_cast<std::size_t>(m_nIndex)];
    // Between a change of the tape and the next layout the two may differ.
    if (!p.Drawable() || p.rows != m->rows || p.cols != m->cols)
        return nullptr;
    return &p;
}

QRect CMatrixAccessible::ScreenRect(const CRect& docRect) const {
    CVorlenView* view = View();
    if (!view)
        return {};
    // ClientRect() gives viewport coordinates; moving the corner to the screen is enough, as the
    // size stays the same.
    const QRect r = view->ClientRect(docRect);
    return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

// Row numbers count from 0 and ascend. A row's position in this list is also its header's place
// after the cells in child().
std::vector<int> CMatrixAccessible::LabelledRows() const {
    std::vector<int> rows;
    const ElemMatrix* m = Matrix();
    if (!m || m->labelsFlag != 1)
        return rows;
    for (int r = 0; r < m->rows; ++r)
        if (m->labels[static_cast<std::size_t>(r)] != kNoLabel)
            rows.push_back(r);
    return rows;
}

QAccessibleInterface* CMatrixAccessible::Cell(int r, int c) const {
    const ElemMatrix* m = Matrix();
    if (!m || r < 0 || c < 0 || r >= m->rows || c >= m->cols)
        return nullptr;
    // Qt asks through const methods, but a cell holds a non-const pointer to its table. The range
    // check above comes first because Registered() adds a map entry for whatever key it is given.
    auto* self = const_cast<CMatrixAccessible*>(this);
    return Registered(m_cells, std::pair{r, c},
                      [self, r, c] { return new CElemAccessible(self, r, c); });
}

QAccessibleInterface* CMatrixAccessible::RowHeader(int r) const {
    const ElemMatrix* m = Matrix();
    if (!m || m->labelsFlag != 1 || r < 0 || r >= m->rows ||
        m->labels[static_cast<std::size_t>(r)] == kNoLabel)
        return nullptr;
    auto* self = const_cast<CMatrixAccessible*>(this);
    return Registered(m_headers, r, [self, r] { return new CRowLabelAccessible(self, r); });
}

QWindow* CMatrixAccessible::window() const {
    return m_pTape->window();
}

QAccessibleInterface* CMatrixAccessible::parent() const {
    return m_pTape;
}

// The children: the cells row by row, then the headers of the labelled rows.
int CMatrixAccessible::childCount() const {
    const ElemMatrix* m = Matrix();
    return m ? m->rows * m->cols + static_cast<int>(LabelledRows().size()) : 0;
}

// In a 2 x 3 matrix with a label on its second row alone, index 4 is the cell at row 1, column 1,
// and index 6 the header of row 1. With no columns there are no cells, so the division is never
// reached.
QAccessibleInterface* CMatrixAccessible::child(int index) const {
    const ElemMatrix* m = Matrix();
    if (!m || index < 0)
        return nullptr;
    const int cells = m->rows * m->cols;
    if (index < cells)
        return Cell(index / m->cols, index % m->cols);
    const std::vector<int> labelled = LabelledRows();
    const auto k = static_cast<std::size_t>(index - cells);
    return k < labelled.size() ? RowHeader(labelled[k]) : nullptr;
}

// The reverse of child(). The validity check matters after a matrix has shrunk: a cell of column 3
// in a table now 3 wide would otherwise yield the index of the next row's first cell.
int CMatrixAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const ElemMatrix* m = Matrix();
    if (!m || !child || child->parent() != this || !child->isValid())
        return -1;
    if (const auto* cell = dynamic_cast<const CElemAccessible*>(child))
        return cell->rowIndex() * m->cols + cell->columnIndex();
    if (const auto* header = dynamic_cast<const CRowLabelAccessible*>(child)) {
        const std::vector<int> labelled = LabelledRows();
        for (std::size_t k = 0; k < labelled.size(); ++k)
            if (labelled[k] == header->Row())
                return m->rows * m->cols + static_cast<int>(k);
    }
    return -1;
}

// Tries the children in order, making those not yet made. A child without a place has an empty
// rectangle, which contains no point.
QAccessibleInterface* CMatrixAccessible::childAt(int x, int y) const {
    for (int i = 0, n = childCount(); i < n; ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
            return c;
    return nullptr;
}

// The view numbers elements row by row: with 3 columns, element 5 is row 1, column 2. Keyboard
// focus is not asked about here, so the selection below, which rests on this, stays while the view
// is without it.
QAccessibleInterface* CMatrixAccessible::focusChild() const {
    CVorlenView* view = View();
    if (!view || !view->IsEditing() || view->EditedMatrix() != m_nIndex)
        return nullptr;
    const ElemMatrix* m = Matrix();
    const int elem = view->EditedElement();
    return m && m->cols > 0 ? Cell(elem / m->cols, elem % m->cols) : nullptr;
}

QString CMatrixAccessible::text(QAccessible::Text t) const {
    const ElemMatrix* m = Matrix();
    if (!m)
        return {};
    const int count = static_cast<int>(View()->GetDocument().m_matrices.size());
    switch (t) {
    case QAccessible::Name:
        return Q(MatrixAnnouncement(m_nIndex, count, *m));
    case QAccessible::Description:
        // How it was made, as the caption beside it shows it.
        return Q(ShownLabel(m->caption));
    default:
        return {};
    }
}

QRect CMatrixAccessible::rect() const {
    const MatrixPlace* p = Place();
    return p ? ScreenRect(p->card) : QRect();
}

QAccessible::State CMatrixAccessible::state() const {
    QAccessible::State s;
    CVorlenView* view = View();
    if (!view) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.selectable = true;
    s.readOnly = true;
    s.selected = view->SelectedMatrix() == m_nIndex;
    // Two conditions: the keyboard is in the view, and the tape names this table, not something
    // else, as its target.
    s.focused = view->hasFocus() && m_pTape->FocusTarget() == this;
    s.invisible = Place() == nullptr;
    return s;
}

// The caller turns the void pointer straight back into a table interface, so it must point at that
// base; a plain `this` would point elsewhere in the object.
void* CMatrixAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return nullptr;
}

int CMatrixAccessible::selectedCellCount() const {
    return focusChild() ? 1 : 0;
}

QList<QAccessibleInterface*> CMatrixAccessible::selectedCells() const {
    if (QAccessibleInterface* cell = focusChild())
        return {cell};
    return {};
}

// Columns count from 0 here and from 1 in the text: column 0 is "Column 1".
QString CMatrixAccessible::columnDescription(int column) const {
    return column >= 0 && column < columnCount() ? QString("Column %1").arg(column + 1) : QString();
}

// The label in words; a row without one, or out of range, has an empty description.
QString CMatrixAccessible::rowDescription(int row) const {
    if (QAccessibleInterface* header = RowHeader(row))
        return header->text(QAccessible::Description);
    return {};
}

int CMatrixAccessible::columnCount() const {
    const ElemMatrix* m = Matrix();
    return m ? m->cols : 0;
}

int CMatrixAccessible::rowCount() const {
    const ElemMatrix* m = Matrix();
    return m ? m->rows : 0;
}

// -- An element

CElemAccessible::CElemAccessible(CMatrixAccessible* table, int row, int column)
    : CTableLeafAccessible(table), m_nRow(row), m_nCol(column) {}

// Row and column are fixed when the cell is made, and Cell() refuses negative ones, so the upper
// bounds are what a later change can break.
bool CElemAccessible::isValid() const {
    const ElemMatrix* m = m_pTable->Matrix();
    return m && m_nRow < m->rows && m_nCol < m->cols;
}

// Uses the same row by row numbering as focusChild(): row 1, column 2 of 3 columns is element 5. A
// valid cell implies a view and a matrix, so neither is checked again.
bool CElemAccessible::IsEdited() const {
    if (!isValid())
        return false;
    const CVorlenView* view = m_pTable->View();
    return view->IsEditing() && view->EditedMatrix() == m_pTable->Index() &&
           view->EditedElement() == m_nRow * m_pTable->Matrix()->cols + m_nCol;
}

std::string CElemAccessible::RawText() const {
    if (!isValid())
        return {};
    CVorlenView* view = m_pTable->View();
    // The edit comes before the stored element, so that a reader hears what has been typed so far.
    if (IsEdited())
        return view->EditState().m_strEdit;
    const Elem& e = m_pTable->Matrix()->At(m_nRow, m_nCol);
    return view->ShowsDecimals() ? DecimalText(e.ToDouble()) : e.ToText();
}

QString CElemAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return Q(ShownNumber(RawText()));
    case QAccessible::Description:
        return isValid() ? Q(SpokenNumber(RawText())) : QString();
    default:
        return {};
    }
}

QRect CElemAccessible::rect() const {
    const MatrixPlace* p = isValid() ? m_pTable->Place() : nullptr;
    return p ? m_pTable->ScreenRect(p->At(m_nRow, m_nCol).hitRect) : QRect();
}

QAccessible::State CElemAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const CVorlenView* view = m_pTable->View();
    s.focusable = true;
    s.selectable = true;
    // While the view shows decimals, an element does not offer itself for editing.
    s.editable = !view->ShowsDecimals();
    s.selected = IsEdited();
    // Unlike the selection, focus also needs the keyboard to be in the view.
    s.focused = IsEdited() && view->hasFocus();
    s.invisible = m_pTable->Place() == nullptr;
    return s;
}

void* CElemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

QList<QAccessibleInterface*> CElemAccessible::rowHeaderCells() const {
    if (QAccessibleInterface* header = isValid() ? m_pTable->RowHeader(m_nRow) : nullptr)
        return {header};
    return {};
}

// -- A row's label

CRowLabelAccessible::CRowLabelAccessible(CMatrixAccessible* table, int row)
    : CTableLeafAccessible(table), m_nRow(row) {}

// Points into the matrix, so use it at once. The row can lose its label, or vanish, after this
// interface was made; both give null, which makes the interface invalid.
const std::string* CRowLabelAccessible::Label() const {
    const ElemMatrix* m = m_pTable->Matrix();
    if (!m || m->labelsFlag != 1 || m_nRow >= m->rows)
        return nullptr;
    const std::string& label = m->labels[static_cast<std::size_t>(m_nRow)];
    return label == kNoLabel ? nullptr : &label;
}

QString CRowLabelAccessible::text(QAccessible::Text t) const {
    const std::string* label = Label();
    if (!label)
        return {};
    switch (t) {
    case QAccessible::Name:
        return Q(ShownLabel(*label));
    case QAccessible::Description:
        return Q(SpokenLabel(*label));
    default:
        return {};
    }
}

QRect CRowLabelAccessible::rect() const {
    const MatrixPlace* p = isValid() ? m_pTable->Place() : nullptr;
    // Place() compares rows and columns but not the number of label boxes, hence this check of its
    // own.
    if (!p || m_nRow >= static_cast<int>(p->labelBoxes.size()))
        return {};
    return m_pTable->ScreenRect(p->labelBoxes[static_cast<std::size_t>(m_nRow)]);
}
