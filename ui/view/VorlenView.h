// CVorlenView: the tape of matrices on screen. It lays the tape out after
// every change of the document, paints every matrix on its card (the newest
// at the bottom, highlighted), owns the Decimals toggle and Undo, and edits
// any element of any matrix in place (the text, caret and selection of the
// element under edit are its CEditState; the rules live in EditKeys,
// EditGeometry and EditClipboard, the handlers in ViewEditing, ViewMouse,
// ViewKeys and ViewClipboard).
#pragma once

#include "edit/EditState.h"
#include "layout/TapeLayout.h"
#include "qt/ScrollView.h"
#include "res/Commands.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/view/MatrixEntry.h"

#include <string>
#include <vector>

class CVorlenDoc;

class Elem;

class CVorlenView : public CScrollView, public CKeypadTarget, public CEntryHost {
    Q_OBJECT
public:
    explicit CVorlenView(CVorlenDoc& doc, QWidget* parent = nullptr);
    ~CVorlenView() override;

    CVorlenDoc& GetDocument() { return m_doc; }

    // The operation commands are switched on and off as a whole; the switch
    // keeps its value between the events that set it. The main frame shows
    // it on the menus and the Operations Bar.
    void SetOperationsEnabled(bool enabled) override;
    // Enter Matrix is offered while nothing is entered or edited.
    bool CanEnterMatrix() const { return !m_entry.IsEntering() && !m_bEditing; }
    // Whether the view's state allows a command of this rule now.
    bool Allows(Rule rule) const;

    // Runs once the document is new or opened: resets the view's state.
    void OnInitialUpdate();
    // Lays the tape out again, scrolls the newest matrix to the bottom and
    // repaints.
    void OnUpdate() override;
    // Where everything on the tape stands, as the last layout computed it:
    // what is painted and what the mouse hits.
    const TapeLayout& Layout() const { return m_layout; }

    // Commands.
    void OnDecimals();
    // Undo Operation: takes back the newest step of the document's history
    // (an element's editing, a revision, an appended matrix). A revision
    // under way ends first; an editing goes on, with the element's text as
    // the Undo leaves it, unless its matrix went.
    void OnUndoOperation();
    // NumPad: edits element m_nElem of the current matrix with the keypad
    // window (nothing on an empty tape; while a matrix is entered it ticks
    // "Use Numpad" instead).
    void OnNumPad() override;

    // -- Entry and revision (ViewEntry.cpp; the work is the CMatrixEntry's)
    // Enter Matrix: opens "Enter a New Matrix" with a zero preview of its
    // size at the bottom of the tape.
    void OnEnterMatrix();
    // Revise Matrix: opens "REVISE MATRIX" on the current matrix, which is
    // kept as it was in the revision backup.
    void OnReviseMatrix();
    // The entry and revision under way, and their dialogs.
    const CMatrixEntry& Entry() const { return m_entry; }
    CMatrixEntry& Entry() { return m_entry; }
    // The keypad window's "Done": stores the element and ends editing.
    void OnKeypadDone() override;
    // Runs the view command with this number; false when it is not one.
    bool OnCommand(int id);

    // -- Matrices in and out through the system clipboard, and Redo
    //    (ViewTransfer.cpp). The texts are exact whatever the display shows.
    // Paste Matrix: the clipboard's text appended as a new Normal matrix.
    void OnPasteMatrix();
    // Copy Matrix: the current matrix as tab-separated rows of fractions.
    void OnCopyMatrix();
    // Copy Matrix as LaTeX, Copy Tape as LaTeX.
    void OnCopyMatrixLatex();
    void OnCopyTapeLatex();
    // Redo Operation: puts back what the last Undo took back.
    void OnRedoOperation();
    // Copy Matrix, the LaTeX copies and Export: there is a tape, and no
    // matrix is being entered, revised or edited.
    bool CanCopyMatrix() const;
    // Paste Matrix: no matrix is being entered, revised or edited.
    bool CanPasteMatrix() const;
    // Redo: something to redo, and nothing being entered, revised or
    // edited, and no decimals shown (the operations are off then, Undo
    // with them).
    bool CanRedo() const;

    // Where the first row of matrix i is centred, in document coordinates.
    int MatrixTop(int i) const { return m_layout.MatrixTop(i); }

    // -- Zoom (ViewZoom.cpp). The tape is laid out at actual size and drawn
    //    magnified; the document coordinates of the layout, the editing rules
    //    and the hit tests are those of the actual size.
    int ZoomPercent() const { return m_nZoom; }
    // Sets the zoom (brought to the nearest step), lays out and repaints,
    // keeping the keyboard's selection in view.
    void SetZoom(int percent);
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();
    // Fit Width: the largest step at which the widest matrix, with its row
    // labels, shows whole across the window (the smallest when none is);
    // nothing on an empty tape.
    void OnFitWidth();
    // A rectangle of the layout's document coordinates as it stands in the
    // window (the viewport) at the zoom and scroll position now.
    QRect ClientRect(const CRect& docRect) const;
    // A window point in the layout's document coordinates.
    CPoint DocPoint(CPoint client) const;

    // -- The keyboard's selection of a matrix (ViewSelection.cpp)
    // The selected matrix (0-based), or -1 when none is.
    int SelectedMatrix() const { return m_nSelected; }
    // Selects matrix i (clamped to the tape; -1 clears) and scrolls it
    // into view.
    void SelectMatrix(int i);
    // Previous Matrix and Next Matrix: the selection moves up or down the
    // tape, starting from the newest matrix when none is selected.
    void OnPreviousMatrix();
    void OnNextMatrix();
    // Home and End (with or without Ctrl) on the tape: the selection goes to
    // the first or the newest matrix, scrolled into view.
    void OnFirstMatrix();
    void OnNewestMatrix();
    // Edit Selected Matrix (F2, or Enter on the tape): editing begins at the
    // first element of the selected matrix (the newest when none is).
    void OnEditSelectedMatrix();

    // -- In-place editing
    // Finds the element whose hit rectangle holds the document point `pt`
    // (as the layout places it) and makes it the element to edit; false
    // when none is hit, or when it is the element already under edit.
    bool HitTest(CPoint pt);
    // Stores the value of m_strEdit, in lowest terms, into the element under
    // edit; the document is marked modified when the value changed. The
    // first change since the element was arrived at is a step Undo takes
    // back.
    void CommitEdit();
    // Ctrl+Z while editing: the element gets back the value it had when its
    // editing began, selected as on arrival; editing goes on.
    void RestoreEditStart();
    // The keypad's CE: the element becomes 0.
    void ClearEntry() override;
    // The keypad's 1/x: the element becomes its reciprocal (0 stays 0).
    void Reciprocal() override;
    // A typed character and a key going down, as the keyboard and the
    // keypad deliver them (codes of EditKeys.h).
    void OnChar(unsigned ch) override;
    void OnSignKey() override;
    void OnKeyDown(int vk, bool shiftHeld);
    // The mouse, at window (client) points.
    void OnLButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonUp();
    void OnLButtonDblClk();
    void OnRButtonDown();
    // Copy, Cut and Paste of number text; available exactly while editing.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    bool IsEditCommandEnabled() const { return m_bEditing; }
    // The element under edit, or null when its matrix is gone.
    Elem* EditedElem();
    bool HasCapture() const { return m_bCapture; }
    // The text, caret and selection of the element under edit.
    const CEditState& EditState() const { return m_edit; }

    // The element under edit: whether there is one, its matrix and element
    // (0-based, row by row), and the size of its matrix.
    bool IsEditing() const { return m_bEditing; }
    int EditedMatrix() const { return m_nMatrix; }
    int EditedElement() const { return m_nElem; }
    int EditedRows() const { return m_nRows; }
    int EditedCols() const { return m_nCols; }
    bool ShowsDecimals() const { return m_bDecimals; }
    // The window's client size, as its last resize gave it.
    int ClientWidth() const { return m_cxClient; }
    int ClientHeight() const { return m_cyClient; }
    // The keypad window, once it exists.
    CEnterElemDlg* KeypadWindow() const { return m_pEnterElemDlg; }

signals:
    // Editing started or ended: the commands that follow it (Cut, Copy,
    // Paste, Enter Matrix) are enabled anew.
    void editingChanged(bool editing);
    // SetOperationsEnabled ran: the operation commands are shown anew.
    void operationsSwitched(bool enabled);
    // The zoom changed (for the settings to remember it).
    void zoomChanged(int percent);
    // The keyboard's selection moved to matrix i (-1: none).
    void selectionChanged(int matrix);
    // The tape's length changed from `before` to `after` matrices (seen at
    // the update that follows the document's change).
    void tapeLengthChanged(int before, int after);
    // Editing stored a new value into element `elem` of matrix `matrix`.
    void elementChanged(int matrix, int elem);

public:
    // The font of the tape.
    static CFontSpec TapeFont();

    // -- Printing (ViewPrinting.cpp)
    // Print, the direct print, Print Preview and Print Setup; false when
    // `id` is not one of them.
    bool OnPrintCommand(int id);
    // Measures the tape against the application's printer, refuses what
    // cannot fit (or turns the page to landscape when the user agrees) and
    // divides the tape into pages.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(CPrintInfo& info) override;
    // Draws the matrices of page info.m_nCurPage from the top down.
    void OnPrint(CDC& dc, CPrintInfo& info) override;
    // Forgets the page table.
    void OnEndPrinting(CPrintInfo& info) override;
    // The font of the printed tape.
    static CFontSpec PrintFont();
    // The centre of every printed matrix, and the page table: page p prints
    // the matrices [p - 1] to [p] - 1.
    int PrintCentre() const { return m_xPrintCentre; }
    const std::vector<int>& PageStarts() const { return m_pPageStarts; }
    // -- End of printing

protected:
    void OnDraw(CDC& dc) override;
    void OnEraseBkgnd(QPainter& painter) override;
    void OnSize(int cx, int cy) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl with the wheel zooms; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // Tab moves between elements while editing, not between widgets.
    bool focusNextPrevChild(bool next) override;

private:
    // Starts editing the element HitTest found.
    void StartEditing();
    // Ends editing: the caret goes, the keypad window hides, the operations
    // come back.
    void EndEditing();
    // Tells the frame that editing started or ended.
    void EditingChanged() override;
    // Loads element `elem` of the matrix under edit, caret at its end, its
    // whole text selected.
    void MoveToElement(int elem);
    // The editing of an element begins (it was double-clicked, or moved to):
    // the editing of the previous one is settled, its text is noted for
    // Ctrl+Z and selected as a whole.
    void ArriveAtElement();
    // After a key, a paste or a cut: stores the text, lays out and repaints.
    void CommonTail();
    // The caret's line and index in the element under edit, where the
    // layout places that element.
    void PlaceCaretNow();
    // The element under edit's hit rectangle, in window coordinates.
    QRect EditedHitRect();

    // Editing of element m_nElem of the newest matrix begins (from the
    // entry's OK or NumPad).
    void BeginEditingNewest() override;
    // Centres a dialog on the view.
    void PlaceDialog(CDialog& dialog) override;
    void RepaintTape() override;
    void SetElementToEdit(int elem) override { m_nElem = elem; }
    // The highlight of the rows or columns the open Revise dialog inserts or
    // deletes.
    void DrawReviseBand(CDC& dc);

    // After a layout that met an element too wide to draw: the warning, and
    // the newest matrix removed, until no such matrix is left.
    void RemoveTooWide();
    // Computes the layout of the tape for the window's size and the
    // Decimals display, without scrolling or repainting.
    void Relayout();
    // What the layout depends on, for a window `clientWidth` wide (and as
    // high as the view's) at `zoom` percent: the window at actual size.
    TapeMetrics MetricsAt(int clientWidth, int zoom) const;
    // The box of the element under edit, or null when there is none.
    const ElemBox* EditedBox() const;
    // The caret point at the end of `text` drawn as the element under edit.
    CPoint CaretAfter(const std::string& text) const;
    // A caret position computed at actual size in document coordinates, in
    // the window at the zoom and scroll position now.
    CPoint CaretClient(CPoint docCaret) const;
    // A key on the tape while nothing is edited: the selection's keys.
    void OnTapeKey(QKeyEvent* event);
    // Scrolls so that matrix i's card is in the window, as far as it fits.
    void ScrollMatrixIntoView(int i);
    // After the tape changed: the selection follows a new matrix and stays
    // on a shorter tape.
    void FollowTape();
    // The outline of the keyboard's selection.
    void DrawSelection(CDC& dc);

    // Tests build a few states directly that the program reaches only
    // through long paths (an element under edit in a matrix about to go).
    friend struct ViewTestAccess;

    // -- State (named as the rest of the program names it)
    int m_nRows = 0, m_nCols = 0;
    int m_nElem = 0;
    int m_nMatrix = 0;
    int m_nPrevMatrix = 0;
    int m_cyClient = 0, m_cxClient = 0;
    int m_nPrevElem = 0;
    bool m_bEditing = false;
    bool m_bReady = false;
    bool m_bDecimals = false;
    CPoint m_ptCaretClient;
    int m_cyCaret = 0, m_cxCaret = 0;
    std::string m_strHit;
    CEnterElemDlg* m_pEnterElemDlg = nullptr; // the keypad window, once it exists

    int m_xPrintCentre = 0;
    std::vector<int> m_pPageStarts;

    CVorlenDoc& m_doc;
    TapeLayout m_layout;
    CEditState m_edit;
    int m_listenerId = 0;
    bool m_bOperationsEnabled = true; // the switch starts on, until the first update
    bool m_bTooWidePending = false;
    bool m_bCapture = false; // a button-down while editing holds the mouse
    // The element under edit is one step of the document's history, with
    // its text when its editing began.
    int m_nEditToken = 0;
    std::string m_strEditStart;
    CMatrixEntry m_entry;
    int m_nZoom = 100;
    int m_nSelected = -1;
    int m_nTapeSeen = 0;     // the tape's length at the last update
    int m_nWheelPending = 0; // wheel turns towards the next zoom step
};
