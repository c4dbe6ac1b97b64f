/*
 * Keeps the recent-file list in memory and mirrors it to numbered settings entries, File1 being
 * the newest.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString Key(int i) {
    return QString("Recent File List/File%1").arg(i);
}

} // namespace

CRecentFiles::CRecentFiles() {
    QSettings settings;
    for (int i = 1; i <= kCount; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty())
            m_files << path;
    }
}

void CRecentFiles::Add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a known path instead of listing it twice: adding B to A, B,
    // C gives B, A, C.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > kCount)
        m_files.removeLast();
    Save();
}

void CRecentFiles::Save() const {
    QSettings settings;
    for (int i = 1; i <= kCount; ++i) {
        if (i <= m_files.size())
            settings.setValue(Key(i), m_files.at(i - 1));
        else
            settings.remove(Key(i));
    }
}
