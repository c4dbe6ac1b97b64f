// CMatrixEntry: entering a new matrix and revising the current one. It
// owns the two modeless dialogs ("Enter a New Matrix", "REVISE MATRIX") and
// the modes they run in; while a dialog is open, every change of its values
// replaces the newest matrix of the tape by a fresh preview, and the whole
// entry or revision is one step of the document's history; the entry's
// step takes in the elements typed in place after its OK as well, while the
// matrix is filled in (EntryGroup). The view holds one and routes the
// commands to it; what the controller needs of the view is CEntryHost.
#pragma once

#include "ui/dialogs/ShapeTarget.h"

#include <cstddef>
#include <optional>

class CDialog;
class CNewMatrixDlg;
class CReviseDlg;
class CVorlenDoc;
class QWidget;

// What the entry and the revision ask of the view that shows the tape.
class CEntryHost {
public:
    virtual ~CEntryHost() = default;
    // Switches the operation commands on or off as a whole.
    virtual void SetOperationsEnabled(bool enabled) = 0;
    // An entry or an editing began or ended: the commands that follow them
    // are enabled anew.
    virtual void EditingChanged() = 0;
    // The tape changed: it is laid out again, scrolled and repainted.
    virtual void OnUpdate() = 0;
    // Only a repaint (the revision's band went).
    virtual void RepaintTape() = 0;
    // Centres a dialog on the tape's window.
    virtual void PlaceDialog(CDialog& dialog) = 0;
    // The element of the newest matrix that editing starts at.
    virtual void SetElementToEdit(int elem) = 0;
    // Editing of that element of the newest matrix begins.
    virtual void BeginEditingNewest() = 0;
    // NumPad: the keypad window opens on the element to edit.
    virtual void OnNumPad() = 0;
};

class CMatrixEntry : public CShapeTarget {
public:
    // The dialogs are children of `dialogParent` (the view's window).
    CMatrixEntry(CVorlenDoc& doc, CEntryHost& host, QWidget& dialogParent);

    // Enter Matrix: opens "Enter a New Matrix" and appends a zero preview of
    // the size and type it shows at the bottom of the tape. Nothing while an
    // entry is open.
    void BeginEntry();
    // Revise Matrix: opens "REVISE MATRIX" on the current matrix, which is
    // kept as it was in the revision backup (memory 0). Nothing on an empty
    // tape.
    void BeginRevision();
    // The tape changed under an open dialog (a file opened, a memory
    // recalled, an operation run, an Undo): the dialog closes and leaves the
    // tape alone.
    void AbandonPreview();
    // A new or opened document: the dialogs close, no mode is on, and Enter
    // walks along the rows again.
    void Reset();
    // NumPad while entering: "Use Numpad" is ticked; false when no entry is
    // open.
    bool TickUseNumpad();

    // -- Filling in: the in-place editing the entry's OK begins, until it
    //    ends or goes on in another matrix.
    // The history group an edit of matrix i belongs to: the entry's while
    // the entered matrix is filled in and still the newest, so that one
    // Undo takes the whole entry back; 0 otherwise (a step of its own).
    int EntryGroup(int i) const;
    // The editing ended, and the filling in with it.
    void EditingEnded() { m_bFillingIn = false; }
    // The editing went on in matrix i (a double-click): the filling in ends
    // unless i is the entered matrix.
    void EditingMovedTo(int i);

    // The rows or columns the open revision inserts or deletes, for the
    // band drawn over them; none while no revision is open or its count is 0.
    struct Band {
        int which; // 0 rows, 1 columns
        int start; // from 1
        int count;
    };
    std::optional<Band> ReviseBand() const;

    // Enter, while editing, walks down the columns (true) or along the rows.
    bool ByColumns() const { return m_bByColumns; }
    // The dialogs, once they exist (null before their first opening).
    CNewMatrixDlg* EntryDialog() const { return m_pNewMatrixDlg; }
    CReviseDlg* ReviseDialog() const { return m_pReviseDlg; }

    // -- CShapeTarget: what the two dialogs call.
    bool IsEntering() const override { return m_bEntering; }
    bool IsRevising() const override { return m_bRevising; }
    void EndEntering() override;
    void EndRevising() override;
    void RebuildEntryPreview() override;
    void RebuildRevisePreview() override;
    void StartEntryEditing() override;
    void SetByColumns(bool byColumns) override { m_bByColumns = byColumns; }
    void OnNumPad() override;

private:
    // The preview is still the newest matrix: nothing else changed the tape
    // while the dialog was open.
    bool PreviewIsNewest() const;

    CVorlenDoc& m_doc;
    CEntryHost& m_host;
    QWidget& m_dialogParent;
    bool m_bEntering = false;
    bool m_bRevising = false;
    bool m_bByColumns = false;
    bool m_bFillingIn = false;
    CNewMatrixDlg* m_pNewMatrixDlg = nullptr;
    CReviseDlg* m_pReviseDlg = nullptr;
    std::size_t m_nTapeWithPreview = 0; // the tape's length, preview included
    // The entry and the revision are each one step of the document's
    // history, whatever the previews they go through.
    int m_nEntryToken = 0;
    int m_nReviseToken = 0;
};
