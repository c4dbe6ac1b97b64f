#include "ui/view/MatrixEntry.h"

#include "model/Captions.h"
#include "model/VorlenDoc.h"
#include "qt/UpDown.h"
#include "seams/MessageBox.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The range and value a count or start keeps to.
int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, std::max(lo, hi)));
}

} // namespace

CMatrixEntry::CMatrixEntry(CVorlenDoc& doc, CEntryHost& host, QWidget& dialogParent)
    : m_doc(doc), m_host(host), m_dialogParent(dialogParent) {}

bool CMatrixEntry::PreviewIsNewest() const {
    return m_doc.m_matrices.size() == m_nTapeWithPreview && !m_doc.m_matrices.empty();
}

void CMatrixEntry::AbandonPreview() {
    m_bEntering = m_bRevising = false;
    if (m_pNewMatrixDlg)
        m_pNewMatrixDlg->hide();
    if (m_pReviseDlg)
        m_pReviseDlg->hide();
    m_host.EditingChanged();
}

void CMatrixEntry::Reset() {
    for (QWidget* dialog : std::initializer_list<QWidget*>{m_pNewMatrixDlg, m_pReviseDlg})
        if (dialog)
            dialog->hide();
    m_bEntering = m_bRevising = m_bFillingIn = false;
    m_bByColumns = false;
}

// -- Enter Matrix

void CMatrixEntry::BeginEntry() {
    if (m_bEntering)
        return;
    if (!m_pNewMatrixDlg) {
        m_pNewMatrixDlg = new CNewMatrixDlg(*this, &m_dialogParent);
        m_pNewMatrixDlg->Create();
    }
    m_pNewMatrixDlg->show();
    m_host.PlaceDialog(*m_pNewMatrixDlg);
    m_bEntering = true;
    m_host.SetOperationsEnabled(false);
    // The first preview already has the type the dialog shows. The entry
    // is one step, whatever the previews it goes through, and the token
    // names its group too: the elements typed while it is filled in join it.
    m_nEntryToken = m_doc.NewChangeToken();
    const CNewMatrixDlg& dlg = *m_pNewMatrixDlg;
    m_doc.AppendMatrix(FractionMatrix(dlg.Rows(), dlg.Cols()), dlg.Type(), 0, m_nEntryToken,
                       m_nEntryToken);
    m_doc.CaptionNewest(caption::kEntered);
    m_nTapeWithPreview = m_doc.m_matrices.size();
    m_host.EditingChanged();
    m_host.OnUpdate();
}

void CMatrixEntry::EndEntering() {
    m_bEntering = false;
    m_host.EditingChanged();
}

void CMatrixEntry::RebuildEntryPreview() {
    if (!m_pNewMatrixDlg)
        return;
    if (!PreviewIsNewest()) {
        AbandonPreview();
        return;
    }
    const CNewMatrixDlg& dlg = *m_pNewMatrixDlg;
    m_host.SetOperationsEnabled(false);
    if (m_bEntering) {
        m_doc.ReplaceNewest(FractionMatrix(dlg.Rows(), dlg.Cols()), dlg.Type());
    } else {
        // Cancelled: the preview goes, and the document is as it was.
        m_doc.RemovePreview(m_nEntryToken);
        if (!m_doc.m_matrices.empty())
            m_host.SetOperationsEnabled(true);
    }
    m_nTapeWithPreview = m_doc.m_matrices.size();
    m_host.OnUpdate();
}

void CMatrixEntry::StartEntryEditing() {
    m_bEntering = false;
    // Only the entry's own preview is filled in as part of the entry.
    m_bFillingIn = PreviewIsNewest();
    m_host.SetElementToEdit(0);
    m_host.BeginEditingNewest();
}

int CMatrixEntry::EntryGroup(int i) const {
    return m_bFillingIn && PreviewIsNewest() && i + 1 == static_cast<int>(m_nTapeWithPreview)
               ? m_nEntryToken
               : 0;
}

void CMatrixEntry::EditingMovedTo(int i) {
    if (i + 1 != static_cast<int>(m_nTapeWithPreview))
        m_bFillingIn = false;
}

bool CMatrixEntry::TickUseNumpad() {
    if (!m_bEntering)
        return false;
    if (m_pNewMatrixDlg)
        m_pNewMatrixDlg->TickUseNumpad();
    return true;
}

void CMatrixEntry::OnNumPad() {
    m_host.OnNumPad();
}

// -- Revise Matrix

void CMatrixEntry::BeginRevision() {
    auto& tape = m_doc.m_matrices;
    if (tape.empty())
        return;
    if (!m_pReviseDlg) {
        m_pReviseDlg = new CReviseDlg(*this, &m_dialogParent);
        m_pReviseDlg->Create();
    }
    CReviseDlg& dlg = *m_pReviseDlg;
    // Filled before it shows, so that the count it opens on is selected
    // and typing replaces it.
    dlg.Begin(tape.back().type);
    dlg.show();
    m_host.PlaceDialog(dlg);
    m_bRevising = true;
    m_host.SetElementToEdit(0);
    m_doc.m_memories[0] = ElemMatrix::LabellessCopy(tape.back());
    // The revision is one step, whatever the previews it goes through.
    m_nReviseToken = m_doc.NewChangeToken();
    m_nTapeWithPreview = tape.size();
}

void CMatrixEntry::EndRevising() {
    m_bRevising = false;
    m_host.RepaintTape(); // the band goes
}

void CMatrixEntry::RebuildRevisePreview() {
    if (!m_pReviseDlg)
        return;
    CReviseDlg& dlg = *m_pReviseDlg;
    dlg.UpdateData(true);
    if (!PreviewIsNewest() || !m_doc.m_memories[0]) {
        AbandonPreview();
        return;
    }
    auto& tape = m_doc.m_matrices;
    m_doc.MatrixReplacing(static_cast<int>(tape.size()) - 1, tape.back(), m_nReviseToken);
    const ElemMatrix& backup = *m_doc.m_memories[0];
    FractionMatrix w = ValuesOf(backup);
    m_host.SetElementToEdit(0);

    const char* refusal = nullptr;
    if (dlg.Count() != 0) {
        const bool rows = dlg.Which() != 1;
        const bool deleting = dlg.Action() == 1;
        const int length = rows ? backup.rows : backup.cols;
        int count = dlg.Count(), start = dlg.Start();
        if (!deleting) {
            // Typed numbers keep to the arrows' ranges, so that nothing is
            // inserted outside the matrix and no huge insertion is tried.
            dlg.CountArrows()->SetRange(1, 99);
            dlg.StartArrows()->SetRange(1, length + 1);
            count = Clamp(count, 1, 99);
            start = Clamp(start, 1, length + 1);
        } else {
            dlg.CountArrows()->SetRange(1, length - 1);
            count = Clamp(count, 1, length - 1);
            dlg.StartArrows()->SetRange(1, length - count + 1);
            // A range running one past the last row or column starts one
            // earlier.
            if (start + count - 2 == length)
                --start;
            start = Clamp(start, 1, length - count + 1);
        }
        if (count != dlg.Count() || start != dlg.Start())
            dlg.ShowCountAndStart(count, start);
        if (!deleting && rows) {
            m_host.SetElementToEdit((start - 1) * backup.cols);
            w.InsertRows(start, count);
        } else if (!deleting) {
            m_host.SetElementToEdit(start - 1);
            w.InsertColumns(start, count);
        } else if (dlg.ApplyDelete() && rows) {
            switch (w.DeleteRows(start, count)) {
            case FractionMatrix::DeleteResult::NoWay:
                refusal = "No Way";
                break;
            case FractionMatrix::DeleteResult::NothingLeft:
                refusal = "Nothing Left";
                break;
            case FractionMatrix::DeleteResult::Done:
                break;
            }
        } else if (dlg.ApplyDelete() && !w.DeleteColumns(start, count)) {
            // A matrix of one column has none to spare.
            refusal = "Nothing Left";
        }
    }
    m_doc.ReplaceNewest(w, dlg.Type());
    m_doc.CaptionNewest(caption::kRevised);
    m_host.OnUpdate();
    if (refusal)
        AfxMessageBox(refusal, MB_OK);
}

std::optional<CMatrixEntry::Band> CMatrixEntry::ReviseBand() const {
    if (!m_bRevising || !m_pReviseDlg || m_pReviseDlg->Count() == 0)
        return std::nullopt;
    return Band{m_pReviseDlg->Which(), m_pReviseDlg->Start(), m_pReviseDlg->Count()};
}
