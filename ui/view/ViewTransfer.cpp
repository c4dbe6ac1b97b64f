// Matrices in and out through the system clipboard, and Redo.
#include "ui/view/VorlenView.h"

#include "model/LatexTape.h"
#include "model/MatrixWriter.h"
#include "model/VorlenDoc.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace

// CanCopyMatrix and CanRedo both build on this test, so a condition added here also closes
// copying, LaTeX export and Redo.
bool CVorlenView::CanPasteMatrix() const {
    return !m_bEditing && !m_entry.IsEntering() && !m_entry.IsRevising();
}

// The empty-tape test is what lets the copy handlers call back() on the tape.
bool CVorlenView::CanCopyMatrix() const {
    return CanPasteMatrix() && !m_doc.m_matrices.empty();
}

bool CVorlenView::CanRedo() const {
    return CanPasteMatrix() && !m_bDecimals && m_doc.CanRedo();
}

void CVorlenView::OnPasteMatrix() {
    if (!CanPasteMatrix())
        return;
    // With decimals shown the operations stay off after a successful paste; OnDecimals switches
    // them on when it leaves that display and finds the tape filled.
    if (m_doc.PasteMatrix(QGuiApplication::clipboard()->text().toStdString()) && !m_bDecimals)
        SetOperationsEnabled(true);
}

void CVorlenView::OnCopyMatrix() {
    if (CanCopyMatrix())
        PutOnClipboard(MatrixAsText(m_doc.m_matrices.back()));
}

void CVorlenView::OnCopyMatrixLatex() {
    if (CanCopyMatrix())
        PutOnClipboard(MatrixAsLatex(m_doc.m_matrices.back()) + "\n");
}

void CVorlenView::OnCopyTapeLatex() {
    if (CanCopyMatrix())
        PutOnClipboard(TapeAsLatex(m_doc.m_matrices));
}

void CVorlenView::OnRedoOperation() {
    if (!CanRedo() || !m_doc.Redo())
        return;
    // No decimals test is needed here, since CanRedo has already refused that display.
    SetOperationsEnabled(true);
    m_doc.UpdateAllViews();
}
