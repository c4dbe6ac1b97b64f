// The recent-file list: the four files opened or saved last, newest first,
// kept in the application's settings for the next run.
#pragma once

#include <QStringList>

class CRecentFiles {
public:
    static constexpr int kCount = 4;

    // Reads the list the settings hold.
    CRecentFiles();

    const QStringList& Files() const { return m_files; }
    // Puts the file (by its absolute path) first, once, drops what falls
    // past the fourth, and writes the list to the settings.
    void Add(const QString& path);

private:
    void Save() const;

    QStringList m_files;
};
