// CAutosave: keeps a recovery copy of the document while it has unsaved
// changes. Every change the document announces, and a look at it every
// interval (typing in an element and the memories change it without an
// announcement), lead to a write when the document differs from the copy;
// writes are at least an interval apart, so typing writes at most once an
// interval. The document is turned into bytes here, on the window's thread
// (a copy of the tape, cheap); the bytes go to the disk on the writer's
// thread. A document whose writes take long is written less often: the
// interval grows to ten times the time the last one took.
//
// A document with nothing unsaved has no copy: saving it, closing it or
// replacing it without saving removes the copy, and so does the end of
// this object (the program ends normally).
#pragma once

#include "app/AutosaveSetting.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class CVorlenDoc;
class RecoveryFile;
class RecoveryWriter;

class CAutosave : public QObject {
    Q_OBJECT
public:
    CAutosave(CVorlenDoc& doc, QString folder, AutosaveSetting setting, QObject* parent = nullptr);
    ~CAutosave() override;

    // The document may have changed: writes now when the last write is an
    // interval old, else when it will be; removes the copy when nothing is
    // left unsaved.
    void Changed();
    // The document recovered into the window keeps the slot it came from.
    void Adopt(std::unique_ptr<RecoveryFile> file);
    // Writes what is pending now and waits until it is on the disk.
    void Flush();

    // The gap kept between writes now.
    std::chrono::milliseconds Interval() const;
    const QString& Folder() const { return m_folder; }
    // How many states were handed to the writer.
    long long Posts() const { return m_posts; }
    // What is told of a copy that could not be written (once, until a
    // write succeeds again).
    void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
    // Tells `text` the way a copy that could not be written is told.
    void Report(const QString& text) const;

private:
    void WriteNow();
    void CheckLastWrite();

    CVorlenDoc& m_doc;
    QString m_folder;
    AutosaveSetting m_setting;
    int m_listener = 0;
    std::unique_ptr<RecoveryWriter> m_writer;
    QTimer m_wait; // until the next write may be
    QTimer m_look; // the look every interval
    std::chrono::steady_clock::time_point m_lastPost{};
    std::chrono::steady_clock::duration m_serializeTime{};
    std::string m_lastBytes; // the state last handed to the writer
    std::string m_lastPath;
    long long m_posts = 0;
    bool m_hasCopy = false;
    bool m_reported = false;
    bool m_slotFailed = false;
    std::function<void(const QString&)> m_report;
};
