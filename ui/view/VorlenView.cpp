#include "ui/view/VorlenView.h"

#include "edit/EditBox.h"
#include "layout/DrawingConstants.h"
#include "layout/TapeColours.h"
#include "model/MatrixWriter.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "seams/ZoomDC.h"
#include "ui/view/MatrixPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>

using namespace drawing;

CVorlenView::CVorlenView(CVorlenDoc& doc, QWidget* parent)
    : CScrollView(parent), m_doc(doc), m_entry(doc, *this, *this) {
    // Caret metrics from the window's own font, as a text field would have.
    const QFontMetrics metrics(font());
    m_cyCaret = metrics.height();
    m_cxCaret = metrics.averageCharWidth() / 5;
    m_listenerId = m_doc.AddUpdateListener([this] { OnUpdate(); });
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

CVorlenView::~CVorlenView() {
    m_doc.RemoveUpdateListener(m_listenerId);
}

CFontSpec CVorlenView::TapeFont() {
    return CFontSpec{"Times New Roman", 18, 600};
}

void CVorlenView::SetOperationsEnabled(bool enabled) {
    m_bOperationsEnabled = enabled;
    emit operationsSwitched(enabled);
}

bool CVorlenView::Allows(Rule rule) const {
    switch (rule) {
    case Rule::Always:
    case Rule::AlwaysPictureFollowsOperations:
        return true;
    case Rule::Operations:
        return m_bOperationsEnabled;
    case Rule::NotEnteringOrEditing:
        return CanEnterMatrix();
    case Rule::Editing:
        return IsEditCommandEnabled();
    case Rule::CanPasteMatrix:
        return CanPasteMatrix();
    case Rule::CanCopyMatrix:
        return CanCopyMatrix();
    case Rule::CanRedo:
        return CanRedo();
    }
    return false;
}

void CVorlenView::OnInitialUpdate() {
    OnUpdate();
    // The dialogs of the previous document have nothing left to work on.
    m_entry.Reset();
    if (m_pEnterElemDlg)
        m_pEnterElemDlg->hide();
    m_bEditing = false;
    m_bReady = true;
    SetOperationsEnabled(false);
    m_bDecimals = false;
    Relayout();
    m_nMatrix = m_nElem = 0;
    m_edit.m_nCaret = m_edit.m_nSelAnchor = m_edit.m_nSelEnd = 0;
    m_edit.m_bSelection = m_edit.m_bWholeSelected = m_edit.m_bWholeCopied = false;
    m_edit.m_ptCaret = CPoint{0, 0};
    m_bCapture = false;
    SelectMatrix(-1);
    EditingChanged();
}

void CVorlenView::OnSize(int cx, int cy) {
    m_cxClient = cx;
    m_cyClient = cy;
    if (m_bReady)
        OnUpdate();
}

void CVorlenView::Relayout() {
    // The layout is at actual size: the window holds less of it when zoomed
    // in.
    m_layout = TapeLayout(m_doc.m_matrices, MetricsAt(m_cxClient, m_nZoom));
}

TapeMetrics CVorlenView::MetricsAt(int clientWidth, int zoom) const {
    return TapeMetrics{Unzoomed(clientWidth, zoom), Unzoomed(m_cyClient, zoom), m_bDecimals};
}

void CVorlenView::FollowTape() {
    const int n = static_cast<int>(m_doc.m_matrices.size());
    // A selection follows a new matrix, and stays on the tape as it shrinks.
    if (m_nSelected >= 0) {
        const int selected = n > m_nTapeSeen ? n - 1 : std::min(m_nSelected, n - 1);
        if (selected != m_nSelected) {
            m_nSelected = selected;
            emit selectionChanged(selected);
        }
    }
    const int before = m_nTapeSeen;
    m_nTapeSeen = n;
    if (n != before)
        emit tapeLengthChanged(before, n);
}

void CVorlenView::OnUpdate() {
    Relayout();
    FollowTape();
    SetScrollSizes(
        QSize(Zoomed(m_layout.ScrollWidth(), m_nZoom), Zoomed(m_layout.ScrollHeight(), m_nZoom)));
    ScrollToPosition(
        QPoint(Zoomed(m_layout.ScrollLeft(), m_nZoom), Zoomed(m_layout.ScrollTop(), m_nZoom)));
    viewport()->update();

    // The warning is shown outside painting, so that no dialog opens while a
    // paint is under way; it follows straight after.
    if (m_layout.TooWide() && !m_bTooWidePending) {
        m_bTooWidePending = true;
        QTimer::singleShot(0, this, [this] { RemoveTooWide(); });
    }
}

void CVorlenView::RemoveTooWide() {
    // Still pending while the warning is up: a layout run meanwhile (the
    // window resized under the message box) must not start a second round.
    while (m_layout.TooWide() && !m_doc.m_matrices.empty()) {
        // The box's Copy keeps the result the user waited for, exactly as
        // Copy Matrix writes it, before the Undo below takes it back: the
        // newest matrix, or the older one whose element was just edited.
        AfxMessageBox("WARNING: CPU May be Melting.", MB_OK | MB_ICONSTOP,
                      MatrixAsText(*m_doc.NextUndoMatrix()));
        // The layouts since may have settled it already.
        if (!m_layout.TooWide())
            break;
        OnUndoOperation();
        // A matrix too wide to draw is not offered back.
        m_doc.ClearRedo();
    }
    m_bTooWidePending = false;
}

void CVorlenView::OnEraseBkgnd(QPainter& painter) {
    const COLORREF ground = MapTapeColour(ActiveTapeScheme(), kBackground);
    painter.fillRect(viewport()->rect(),
                     QColor(GetRValue(ground), GetGValue(ground), GetBValue(ground)));
}

void CVorlenView::OnDraw(CDC& windowDC) {
    // Everything is drawn at actual size through the zoom, which scales it
    // onto the window, in the colours of the tape's palette.
    CZoomDC zoomed(windowDC, m_nZoom);
    CContrastDC dc(zoomed, ActiveTapeScheme());
    CreateCaret(std::max(1, Zoomed(m_cxCaret, m_nZoom)), Zoomed(m_cyCaret, m_nZoom));
    HideCaret();
    const CFontSpec previousFont = dc.SelectFont(TapeFont());

    if (m_doc.m_bRecalled) {
        SetOperationsEnabled(true);
        m_doc.m_bRecalled = false;
    }
    if (m_doc.m_bOpened) {
        SetOperationsEnabled(true);
        m_doc.m_bOpened = false;
    }

    // A tape whose layout met an element too wide to draw is not drawn: its
    // digits would run together across the window. The warning's round,
    // which follows at once, removes matrices until the tape fits.
    if (m_layout.TooWide()) {
        dc.SelectFont(previousFont);
        return;
    }

    // Only the matrices that show are drawn: painting a long tape costs only
    // what is in the window.
    const QPoint scroll = GetDeviceScrollPosition();
    const int visibleTop = Unzoomed(scroll.y(), m_nZoom);
    const int visibleBottom = Unzoomed(scroll.y() + viewport()->height(), m_nZoom) + 1;
    const CRect visibleArea{Unzoomed(scroll.x(), m_nZoom), visibleTop,
                            Unzoomed(scroll.x() + viewport()->width(), m_nZoom) + 1, visibleBottom};
    const auto& tape = m_doc.m_matrices;
    const auto& places = m_layout.Matrices();
    const int n = static_cast<int>(std::min(tape.size(), places.size()));
    for (int i = 0; i < n; ++i) {
        const ElemMatrix& m = tape[static_cast<std::size_t>(i)];
        const MatrixPlace& p = places[static_cast<std::size_t>(i)];
        // The card and its shadow reach 19 above the first row's centre and
        // 6 below the last row's lower edge.
        const bool visible = p.y - 19 < visibleBottom && p.y + kRowPitch * m.rows + 10 > visibleTop;
        if (visible)
            PaintMatrix(dc, m, p, static_cast<int>(tape.size()) - 1 - i, &visibleArea);
    }
    if (const CheckMarks* marks = m_doc.CurrentMarks(); marks && marks->matrix <= n)
        PaintMarks(dc, tape[static_cast<std::size_t>(marks->matrix - 1)],
                   places[static_cast<std::size_t>(marks->matrix - 1)], marks->slipRow,
                   marks->slipColumn, marks->rows);
    if (m_bEditing && EditedElem()) {
        if (const ElemBox* box = EditedBox()) {
            m_ptCaretClient = CaretClient(
                DrawEditBox(dc, m_edit, m_edit.m_strEdit, box->x, box->y, false, CPoint{0, 0}));
            SetCaretPos(QPoint(m_ptCaretClient.x, m_ptCaretClient.y));
            ShowCaret();
        }
    }
    DrawReviseBand(dc);
    DrawSelection(dc);
    dc.SelectFont(previousFont);
}

void CVorlenView::OnDecimals() {
    if (m_bDecimals) {
        m_bDecimals = false;
        if (!m_doc.m_matrices.empty())
            SetOperationsEnabled(true);
    } else {
        m_bDecimals = true;
        SetOperationsEnabled(false);
        if (m_bEditing) {
            m_doc.SettleElementChange(m_nEditToken);
            m_bEditing = false;
            EditingChanged();
        }
    }
    Relayout();
    viewport()->update();
}

void CVorlenView::OnUndoOperation() {
    // A revision under way ends, and what the element under edit took so
    // far is settled: the newest step is then complete, for this Undo to
    // take back.
    if (m_entry.IsRevising())
        m_entry.AbandonPreview();
    if (m_bEditing) {
        CommitEdit();
        m_doc.SettleElementChange(m_nEditToken);
    }
    auto& tape = m_doc.m_matrices;
    const bool hadMatrices = !tape.empty();
    m_doc.Undo();
    if (hadMatrices && tape.empty())
        SetOperationsEnabled(false);
    m_doc.m_bRecalled = false;
    if (m_bEditing && !EditedElem()) {
        // Editing cannot go on in a matrix that is gone.
        m_bEditing = false;
        HideCaret();
        SetOperationsEnabled(!tape.empty());
        EditingChanged();
    } else if (m_bEditing) {
        // The element may be what the Undo changed: editing goes on with its
        // text as it is now.
        MoveToElement(m_nElem);
    }
    OnUpdate();
    PlaceCaretNow();
}

bool CVorlenView::OnCommand(int id) {
    if (OnPrintCommand(id))
        return true;
    switch (id) {
    case ID_DECIMALS:
        OnDecimals();
        return true;
    case ID_UNDO_OPERATION:
        OnUndoOperation();
        return true;
    case ID_NUMPAD:
        OnNumPad();
        return true;
    case ID_ENTER_MATRIX:
        OnEnterMatrix();
        return true;
    case ID_REVISE_MATRIX:
        OnReviseMatrix();
        return true;
    case ID_EDIT_COPY:
        OnEditCopy();
        return true;
    case ID_EDIT_CUT:
        OnEditCut();
        return true;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return true;
    case ID_PASTE_MATRIX:
        OnPasteMatrix();
        return true;
    case ID_COPY_MATRIX:
        OnCopyMatrix();
        return true;
    case ID_COPY_MATRIX_LATEX:
        OnCopyMatrixLatex();
        return true;
    case ID_COPY_TAPE_LATEX:
        OnCopyTapeLatex();
        return true;
    case ID_EXPORT_LATEX:
        if (CanCopyMatrix())
            m_doc.ExportLatex();
        return true;
    case ID_REDO_OPERATION:
        OnRedoOperation();
        return true;
    case ID_ZOOM_IN:
        OnZoomIn();
        return true;
    case ID_ZOOM_OUT:
        OnZoomOut();
        return true;
    case ID_ACTUAL_SIZE:
        OnActualSize();
        return true;
    case ID_FIT_WIDTH:
        OnFitWidth();
        return true;
    case ID_PREVIOUS_MATRIX:
        OnPreviousMatrix();
        return true;
    case ID_NEXT_MATRIX:
        OnNextMatrix();
        return true;
    case ID_EDIT_SELECTED_MATRIX:
        OnEditSelectedMatrix();
        return true;
    default:
        return false;
    }
}
