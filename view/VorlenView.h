// CVorlenView: the tape of matrices on screen. It lays the tape out after
// every change of the document, paints every matrix on its card (the newest
// at the bottom, highlighted), and owns the Decimals toggle and Undo.
#pragma once

#include "platform/ScrollView.h"

#include <functional>
#include <string>

class CVorlenDoc;

class CVorlenView : public CScrollView {
    Q_OBJECT
public:
    explicit CVorlenView(CVorlenDoc& doc, QWidget* parent = nullptr);
    ~CVorlenView() override;

    CVorlenDoc& GetDocument() { return m_doc; }

    // The operation commands are switched on and off as a whole; the main
    // frame keeps the flags (and shows them on the Operations Bar).
    using CommandEnabler = std::function<void(int commandId, bool enabled)>;
    void SetCommandEnabler(CommandEnabler enabler) { m_setCommandEnabled = std::move(enabler); }
    void SetOperationsEnabled(bool enabled);

    // Runs once the document is new or opened: resets the view's state.
    void OnInitialUpdate();
    // Lays the tape out again, scrolls the newest matrix to the bottom and
    // repaints.
    void OnUpdate();

    // Commands.
    void OnDecimals();
    void OnUndoOperation();
    // Runs the view command with this number; false when it is not one.
    bool OnCommand(int id);

    // Where the first row of matrix i is centred, in document coordinates.
    int MatrixTop(int i) const;

    // -- State (named as the rest of the program names it)
    QPoint m_ptCaret;
    int m_nRows = 0, m_nCols = 0;
    int m_nElem = 0;
    int m_nEntryType = 0;
    int m_nMatrix = 0;
    int m_nPrevMatrix = 0;
    int m_cxScroll = 0;
    int m_cyClient = 0, m_cxClient = 0;
    int m_cyFirstSlot = 0;
    int m_cyRest = 0;
    int m_nPrevElem = 0;
    bool m_bEditing = false;
    bool m_bEntering = false;
    bool m_bRevising = false;
    bool m_bReady = false;
    bool m_bDecimals = false;
    std::string m_strEdit;
    int m_cyCaret = 0, m_cxCaret = 0;
    int m_xCentre = 0;
    bool m_bTooWide = false;

    // The font of the tape.
    static CFontSpec TapeFont();

protected:
    void OnDraw(CDC& dc) override;
    void OnEraseBkgnd(QPainter& painter) override;
    void OnSize(int cx, int cy) override;

private:
    // After a layout that met an element too wide to draw: the warning, and
    // the newest matrix removed, until no such matrix is left.
    void RemoveTooWide();

    CVorlenDoc& m_doc;
    int m_listenerId = 0;
    CommandEnabler m_setCommandEnabled;
    bool m_bTooWidePending = false;
};
