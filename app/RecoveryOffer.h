// The offer on start of the work a stopped program left unsaved in the
// recovery folder (model/RecoveryStore.h). A folder that is a link or
// another user's is not used, and a message says so; copies of another user
// are left alone, and the status bar says where. Copies that cannot be read
// are reported with the names they were moved aside to. The readable ones
// are offered together (CRecoveryDlg):
//  - Recover: the newest comes back into the window, marked modified and
//    titled with its document's name (Save saves to its file); its copy is
//    kept, and written on, until the document is saved. The others, if
//    any, are kept for the next start, and a message says where.
//  - Discard: every copy offered is deleted.
//  - Later: every copy is kept for the next start.
#pragma once

#include <QString>

class CAutosave;
class CMainFrame;

// True when a document was recovered into the frame.
bool OfferRecovery(CMainFrame& frame, CAutosave& autosave, const QString& folder);
