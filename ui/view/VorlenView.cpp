#include "ui/view/VorlenView.h"

#include "edit/EditBox.h"
#include "layout/DrawingConstants.h"
#include "model/MatrixWriter.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "seams/NullDC.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <initializer_list>

using namespace drawing;

CVorlenView::CVorlenView(CVorlenDoc& doc, QWidget* parent) : CScrollView(parent), m_doc(doc) {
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
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{m_pNewMatrixDlg, m_pReviseDlg, m_pEnterElemDlg})
        if (dialog)
            dialog->hide();
    m_bEditing = m_bEntering = m_bRevising = false;
    m_bReady = true;
    SetOperationsEnabled(false);
    m_bDecimals = false;
    m_cxScroll = m_nEntryType = m_nMatrix = m_nElem = 0;
    m_nCaret = m_nSelAnchor = m_nSelEnd = 0;
    m_bSelection = m_bWholeSelected = m_bWholeCopied = false;
    m_bByColumns = false;
    m_ptCaret = CPoint{0, 0};
    m_bCapture = false;
    EditingChanged();
}

void CVorlenView::OnSize(int cx, int cy) {
    m_cxClient = cx;
    m_cyClient = cy;
    if (m_bReady)
        OnUpdate();
}

void CVorlenView::OnUpdate() {
    auto& tape = m_doc.m_matrices;
    const int n = static_cast<int>(tape.size());

    m_cyFirstSlot = m_cyClient;
    if (n > 0 && kRowPitch * tape[0].rows + 35 > m_cyClient)
        m_cyFirstSlot = kRowPitch * tape[0].rows + 35;

    m_bTooWide = false;
    m_cyRest = 0;
    int need = 0;
    for (int i = 0; i < n; ++i) {
        ElemMatrix& m = tape[static_cast<std::size_t>(i)];
        if (!m.Layout())
            m_bTooWide = true;
        if (i >= 1)
            m_cyRest += kRowPitch * m.rows + kMatrixGap;
        need = std::max(need, m.totalWidth + 2 * m.cols + 2 * m.labelWidth);
    }
    m_cxScroll = std::max(m_cxClient - 17, need);
    m_xCentre = std::max(m_cxScroll / 2, m_cxClient / 2) + 2;
    SetScrollSizes(QSize(m_cxScroll, m_cyRest + m_cyFirstSlot + 18));
    if (n > 1)
        m_cyRest += m_cyFirstSlot - m_cyClient;
    ScrollToPosition(QPoint((m_cxScroll - m_cxClient) / 2, m_cyRest));
    viewport()->update();

    // The warning is shown outside painting, so that no dialog opens while a
    // paint is under way; it follows straight after.
    if (m_bTooWide && !m_bTooWidePending) {
        m_bTooWidePending = true;
        QTimer::singleShot(0, this, [this] { RemoveTooWide(); });
    }
}

void CVorlenView::RemoveTooWide() {
    // Still pending while the warning is up: a layout run meanwhile (the
    // window resized under the message box) must not start a second round.
    while (m_bTooWide && !m_doc.m_matrices.empty()) {
        // The box's Copy keeps the result the user waited for, exactly as
        // Copy Matrix writes it, before the Undo below takes it back: the
        // newest matrix, or the older one whose element was just edited.
        AfxMessageBox("WARNING: CPU May be Melting.", MB_OK | MB_ICONSTOP,
                      MatrixAsText(*m_doc.NextUndoMatrix()));
        // The layouts since may have settled it already.
        if (!m_bTooWide)
            break;
        OnUndoOperation();
        // A matrix too wide to draw is not offered back.
        m_doc.ClearRedo();
    }
    m_bTooWidePending = false;
}

int CVorlenView::MatrixTop(int i) const {
    const auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return 0;
    int y = m_cyFirstSlot - kRowPitch * tape[0].rows;
    for (int k = 1; k <= i && k < static_cast<int>(tape.size()); ++k)
        y += kRowPitch * tape[static_cast<std::size_t>(k - 1)].rows + kMatrixGap;
    return y;
}

void CVorlenView::OnEraseBkgnd(QPainter& painter) {
    painter.fillRect(viewport()->rect(), QColor(GetRValue(kBackground), GetGValue(kBackground),
                                                GetBValue(kBackground)));
}

void CVorlenView::OnDraw(CDC& dc) {
    CreateCaret(m_cxCaret, m_cyCaret);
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
    if (m_bTooWide) {
        dc.SelectFont(previousFont);
        return;
    }

    // Matrices outside the window are drawn through a device that draws
    // nothing: painting a long tape costs only what shows, and every element
    // still records where it is, which the hit tests read.
    const int visibleTop = GetDeviceScrollPosition().y();
    const int visibleBottom = visibleTop + viewport()->height();
    CNullDC offscreen;
    auto& tape = m_doc.m_matrices;
    const int n = static_cast<int>(tape.size());
    int y = m_cyFirstSlot - (n > 0 ? kRowPitch * tape[0].rows : 0);
    for (int i = 0; i < n; ++i) {
        ElemMatrix& m = tape[static_cast<std::size_t>(i)];
        // The card and its shadow reach 19 above the first row's centre and
        // 6 below the last row's lower edge.
        const bool visible = y - 19 < visibleBottom && y + kRowPitch * m.rows + 10 > visibleTop;
        m.Draw(visible ? dc : offscreen, m_xCentre, y, n - 1 - i, m_bDecimals);
        y += kRowPitch * m.rows + kMatrixGap;
    }
    if (m_bEditing) {
        if (const Elem* e = EditedElem()) {
            const QPoint scroll = GetDeviceScrollPosition();
            m_ptCaretClient = DrawEditBox(dc, *this, m_strEdit, e->x, e->y, false,
                                          CPoint{scroll.x(), scroll.y()});
            SetCaretPos(QPoint(m_ptCaretClient.x, m_ptCaretClient.y));
            ShowCaret();
        }
    }
    DrawReviseBand(dc);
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
    viewport()->update();
}

void CVorlenView::OnUndoOperation() {
    // A revision under way ends, and what the element under edit took so
    // far is settled: the newest step is then complete, for this Undo to
    // take back.
    if (m_bRevising)
        AbandonPreview();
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
    default:
        return false;
    }
}
