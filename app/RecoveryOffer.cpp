/*
 * Turns the result of a recovery folder scan into messages, a dialog and, at most, one document
 * restored into the frame. The scan's entries stay in a local variable while the user decides;
 * Discard passes each one on for deletion, and Recover moves the first into the document and the
 * autosave.
 */
#include "app/RecoveryOffer.h"

#include "app/Autosave.h"
#include "app/MainFrame.h"
#include "app/RecoveryDlg.h"
#include "model/RecoveryStore.h"
#include "model/VorlenDoc.h"
#include "seams/MessageBox.h"
#include "ui/view/VorlenView.h"

#include <QDateTime>
#include <QLocale>
#include <QScreen>

namespace {

// The stored time is in seconds since the epoch and is shown as local time in the user's short
// format.
QString Line(const StaleRecovery& stale) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(stale.time);
    return QString::fromStdString(stale.Title()) + "    " +
           QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

bool OfferRecovery(CMainFrame& frame, CAutosave& autosave, const QString& folder) {
    RecoveryScan scan = ScanRecoveryFolder(folder.toStdString());
    if (scan.folderError == FileError::NotPrivate) {
        AfxMessageBox("The recovery folder\n" + folder.toStdString() +
                          "\nis a symbolic link, not a folder, or another user's. Vorlen neither "
                          "reads it nor keeps copies of unsaved work in it. Remove or rename "
                          "it: Vorlen then makes a folder of your own there.",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (scan.othersSlots > 0)
        autosave.Report("Recovery copies of another user were left alone in " + folder + ".");
    // Damaged files do not end the offer: the readable copies are still listed below.
    if (!scan.damaged.empty()) {
        std::string text = "These recovery files could not be read. They were kept aside as:";
        for (const std::string& path : scan.damaged)
            text += "\n" + path;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (scan.stale.empty())
        return false;

    QStringList lines;
    for (const StaleRecovery& stale : scan.stale)
        lines << Line(stale);
    CRecoveryDlg dlg(lines, &frame);
    // Over the middle of the maximized window, which may not have its
    // final size yet.
    if (const QScreen* screen = frame.screen())
        dlg.CentreOn(screen->availableGeometry());
    const int answer = dlg.DoModal();
    if (answer == CRecoveryDlg::Discard) {
        for (StaleRecovery& stale : scan.stale)
            DiscardRecovery(stale);
        return false;
    }
    if (answer != CRecoveryDlg::Recover)
        return false; // Later: the locks go, the files stay

    // Relies on the scan putting the newest copy first.
    StaleRecovery& newest = scan.stale.front();
    CVorlenDoc& doc = frame.GetDocument();
    // The document is moved out before the rest of the entry goes to the autosave, which takes
    // over the recovery copy; the reverse order would hand the document away with it.
    doc.TakeRecovered(std::move(newest.document), newest.documentPath);
    autosave.Adopt(AdoptRecovery(std::move(newest)));
    frame.GetView()->OnInitialUpdate();
    doc.UpdateAllViews();
    // Moving from the first entry does not shorten the list, so a size of 1 means that no other
    // copy remains.
    if (scan.stale.size() > 1)
        AfxMessageBox("Only one document can be recovered into this window. The others were kept "
                      "in\n" +
                          folder.toStdString() + "\nand are offered again when Vorlen starts next.",
                      MB_OK | MB_ICONINFORMATION);
    return true;
}
