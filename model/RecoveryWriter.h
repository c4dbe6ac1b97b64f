// Writes a document's recovery copy on a thread of its own, so that the
// window never waits for the disk. One write runs at a time; states handed
// in while one runs wait, and only the newest of them is written.
#pragma once

#include "model/RecoveryStore.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class RecoveryWriter {
public:
    explicit RecoveryWriter(std::unique_ptr<RecoveryFile> file);
    // Lets a write under way finish, drops what waits, and removes the
    // copy (the program ends normally).
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Hands in the document's bytes (and its path, empty when untitled) to
    // be written; replaces a state still waiting. Returns at once.
    void Post(std::string documentBytes, std::string documentPath);
    // Drops what waits, lets a write under way finish, then removes the
    // copy: the document was saved or closed without saving.
    void Remove();
    // Waits until nothing waits and no write runs.
    void WaitIdle();

    // How long the last write took, and how it ended.
    std::chrono::steady_clock::duration LastWriteDuration() const;
    FileError LastError() const;
    // The number of writes finished.
    long long WritesDone() const;

private:
    struct State {
        std::string bytes;
        std::string path;
    };
    void Run();

    std::unique_ptr<RecoveryFile> m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<State> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    std::chrono::steady_clock::duration m_lastDuration{};
    FileError m_lastError = FileError::None;
    long long m_writesDone = 0;
    std::thread m_thread; // last: starts once the rest is ready
};
