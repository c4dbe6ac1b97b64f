// The document taking over a recovered copy (RecoveryStore.h).
#include "model/VorlenDoc.h"

void CVorlenDoc::TakeRecovered(DocumentData data, const std::string& path) {
    OnNewDocument();
    m_matrices = std::move(data.matrices);
    m_memories = std::move(data.memories);
    // A revision backup belongs to no revision now.
    m_memories[0].reset();
    // The copy was never saved: no state of it is the saved one.
    m_history.Reset(false);
    if (!path.empty())
        SetPathName(path);
    m_bOpened = true;
    UpdateModifiedFlag();
}
