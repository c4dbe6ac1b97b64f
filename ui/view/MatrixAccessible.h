// One matrix of the tape as screen readers see it: a table of rows x cols
// cells, each element's text as the view shows it ("−3/4", "5", or the
// decimal), the row labels as row headers ("R2 − 3/2 R1", said "R2 minus 3
// halves R1"). Every interface reads the view's state when asked, so it is
// never out of date; one whose matrix, element or label the tape no longer
// has is invalid and answers empty. Rectangles come from the tape's layout
// at the view's zoom and scroll position, on the screen.
#pragma once

#include "seams/Geometry.h"

#include <QAccessible>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CTapeAccessible;
class CVorlenView;
class ElemMatrix;
struct MatrixPlace;

class CMatrixAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    CMatrixAccessible(CTapeAccessible* tape, int index);
    ~CMatrixAccessible() override;

    int Index() const { return m_nIndex; }
    CTapeAccessible* Tape() const { return m_pTape; }
    // The view, when this matrix is still on its tape; else null.
    CVorlenView* View() const;
    // The matrix, or null when the tape no longer reaches it (or its fields
    // disagree).
    const ElemMatrix* Matrix() const;
    // Where the layout places it, or null when the layout does not match it.
    const MatrixPlace* Place() const;
    // A rectangle of document coordinates on the screen.
    QRect ScreenRect(const CRect& docRect) const;
    // The cell (r, c) and the header of row r, made on the first call; null
    // outside the matrix, and for a row without a label.
    QAccessibleInterface* Cell(int r, int c) const;
    QAccessibleInterface* RowHeader(int r) const;
    // The rows that carry a label, in order.
    std::vector<int> LabelledRows() const;

    // QAccessibleInterface
    bool isValid() const override { return Matrix() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: no caption or summary object (the name
    // says it all); no selection of rows or columns: the selected cell is
    // the element under edit.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(row, column); }
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    CTapeAccessible* m_pTape;
    int m_nIndex;
    // Registered with Qt's cache, which owns them, by their ids (an id the
    // cache has let go finds nothing); deleted with the table.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    mutable std::map<int, QAccessible::Id> m_headers;
};

// What a cell and a row header of a matrix share: a leaf of the table,
// in the table's window, read only.
class CTableLeafAccessible : public QAccessibleInterface {
public:
    explicit CTableLeafAccessible(CMatrixAccessible* table) : m_pTable(table) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pTable->window(); }
    QAccessibleInterface* parent() const override { return m_pTable; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    CMatrixAccessible* m_pTable;
};

// One element of a matrix: its text as shown (the text under edit while it
// is edited), said in words as its description.
class CElemAccessible : public CTableLeafAccessible, public QAccessibleTableCellInterface {
public:
    CElemAccessible(CMatrixAccessible* table, int row, int column);

    // Whether this is the element under edit.
    bool IsEdited() const;

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return IsEdited(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_nCol; }
    int rowIndex() const override { return m_nRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_pTable; }

private:
    // The element's text as the view shows it now, before typesetting.
    std::string RawText() const;

    int m_nRow, m_nCol;
};

// The label beside a row: typeset as its name, in words as its description.
class CRowLabelAccessible : public CTableLeafAccessible {
public:
    CRowLabelAccessible(CMatrixAccessible* table, int row);

    int Row() const { return m_nRow; }
    // The label, or null when the row has none (any more).
    const std::string* Label() const;

    bool isValid() const override { return Label() != nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RowHeader; }
    QAccessible::State state() const override { return {}; }

private:
    int m_nRow;
};
