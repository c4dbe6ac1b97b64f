/*
 * Turns announced changes and two timers into spaced-out recovery writes. The document listener,
 * the single-shot m_wait and the repeating m_look all end in Changed(), which drops the copy of an
 * unmodified document, and otherwise writes now or arms m_wait. WriteNow() serializes, skips a
 * state equal to the last one posted and hands the rest to a RecoveryWriter. A write's failure is
 * read from that writer in a later Changed(), so the report comes after the event.
 */
#include "app/Autosave.h"

#include "model/Archive.h"
#include "model/RecoveryStore.h"
#include "model/RecoveryWriter.h"
#include "model/VorlenDoc.h"

#include <algorithm>

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

CAutosave::CAutosave(CVorlenDoc& doc, QString folder, AutosaveSetting setting, QObject* parent)
    : QObject(parent), m_doc(doc), m_folder(std::move(folder)), m_setting(setting) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] { Changed(); });
    connect(&m_look, &QTimer::timeout, this, [this] { Changed(); });
    m_listener = m_doc.AddUpdateListener([this] { Changed(); });
    if (m_setting.enabled)
        m_look.start(m_setting.interval);
}

CAutosave::~CAutosave() {
    // The listener captures this, so it has to be gone before the object is.
    m_doc.RemoveUpdateListener(m_listener);
    // The writer's end removes the copy.
}

milliseconds CAutosave::Interval() const {
    steady_clock::duration took = m_serializeTime;
    if (m_writer)
        took += m_writer->LastWriteDuration();
    // Ten times the cost of the last write, serializing and disk time together: 100 ms + 200 ms
    // gives 3000 ms, which then replaces a setting of 2000 ms.
    return std::max(m_setting.interval, duration_cast<milliseconds>(took * 10));
}

void CAutosave::Changed() {
    if (!m_doc.IsModified()) {
        // Saved, or closed or replaced without saving.
        m_wait.stop();
        if (m_hasCopy && m_writer)
            m_writer->Remove();
        m_hasCopy = false;
        m_lastBytes.clear();
        return;
    }
    if (!m_setting.enabled || m_wait.isActive())
        return;
    CheckLastWrite();
    const auto since = steady_clock::now() - m_lastPost;
    const milliseconds interval = Interval();
    // The cast to milliseconds rounds down; the extra 1 ms keeps m_wait from firing while the gap
    // is still a fraction short.
    if (since >= interval)
        WriteNow();
    else
        m_wait.start(duration_cast<milliseconds>(interval - since) + milliseconds(1));
    // Restarted only for a new interval: start() begins the countdown afresh, so calling it on
    // frequent changes would keep putting the look off.
    if (m_look.interval() != interval.count())
        m_look.start(interval);
}

void CAutosave::WriteNow() {
    const auto start = steady_clock::now();
    Archive ar;
    m_doc.Serialize(ar);
    std::string bytes = ar.Bytes();
    m_serializeTime = steady_clock::now() - start;
    const std::string& path = m_doc.GetPathName();
    if (m_hasCopy && bytes == m_lastBytes && path == m_lastPath)
        return;
    if (!m_writer) {
        if (m_slotFailed)
            return;
        FileError why = FileError::None;
        auto file = RecoveryFile::Create(m_folder.toStdString(), &why);
        if (!file) {
            // Stays set, so later calls neither try the folder again nor repeat the report.
            m_slotFailed = true;
            Report(why == FileError::NotPrivate
                       ? "Autosave is off: " + m_folder +
                             " is a symbolic link, not a folder, or another user's."
                       : "Autosave cannot write to " + m_folder + ".");
            return;
        }
        m_writer = std::make_unique<RecoveryWriter>(std::move(file));
    }
    m_lastBytes = bytes;
    m_lastPath = path;
    m_writer->Post(std::move(bytes), path);
    ++m_posts;
    m_lastPost = steady_clock::now();
    m_hasCopy = true;
}

void CAutosave::CheckLastWrite() {
    if (!m_writer)
        return;
    if (m_writer->LastError() == FileError::None) {
        m_reported = false;
        return;
    }
    if (!m_reported)
        Report("Autosave cannot write to " + m_folder + ".");
    m_reported = true;
    // Written again at the next chance, even when unchanged.
    m_lastBytes.clear();
}

void CAutosave::Report(const QString& text) const {
    if (m_report)
        m_report(text);
}

void CAutosave::Adopt(std::unique_ptr<RecoveryFile> file) {
    m_wait.stop();
    m_writer.reset();
    m_writer = std::make_unique<RecoveryWriter>(std::move(file));
    m_hasCopy = true; // the slot holds the recovered copy
    m_lastBytes.clear();
    m_lastPost = {};
}

// Calls WriteNow() directly, so the interval does not hold it back. It waits even when nothing new
// was posted, as an earlier post may still be on its way.
void CAutosave::Flush() {
    if (m_wait.isActive()) {
        m_wait.stop();
        m_lastPost = {};
    }
    if (m_doc.IsModified() && m_setting.enabled) {
        m_lastPost = {};
        WriteNow();
    }
    if (m_writer)
        m_writer->WaitIdle();
}
