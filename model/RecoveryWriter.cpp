/*
 * Hands document states from callers to one worker thread through a single slot, m_pending,
 * guarded by m_mutex. Post fills the slot and signals m_wake; Run empties it, writes, records the
 * outcome and signals m_idle, on which Remove and WaitIdle sleep.
 */
#include "model/RecoveryWriter.h"

#include <utility>

RecoveryWriter::RecoveryWriter(std::unique_ptr<RecoveryFile> file)
    : m_file(std::move(file)), m_thread([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard guard(m_mutex);
        m_stopping = true;
        m_pending.reset();
    }
    m_wake.notify_all();
    // Joined before m_file is reset, since Run may still be inside m_file->Write; the RecoveryFile
    // destructor then deletes the copy.
    m_thread.join();
    m_file.reset();
}

void RecoveryWriter::Post(std::string documentBytes, std::string documentPath) {
    {
        std::lock_guard guard(m_mutex);
        m_pending = State{std::move(documentBytes), std::move(documentPath)};
    }
    m_wake.notify_one();
}

void RecoveryWriter::Remove() {
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    m_idle.wait(lock, [this] { return !m_writing; });
    // Holding the mutex keeps a new write from starting before the copy
    // is gone.
    m_file->Remove();
}

void RecoveryWriter::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_writing && !m_pending; });
}

std::chrono::steady_clock::duration RecoveryWriter::LastWriteDuration() const {
    std::lock_guard guard(m_mutex);
    return m_lastDuration;
}

FileError RecoveryWriter::LastError() const {
    std::lock_guard guard(m_mutex);
    return m_lastError;
}

long long RecoveryWriter::WritesDone() const {
    std::lock_guard guard(m_mutex);
    return m_writesDone;
}

void RecoveryWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pending; });
        if (m_stopping)
            break;
        State state = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        // The mutex is free during the disk write, so Post need not wait for it; m_writing stays
        // true meanwhile to tell Remove and WaitIdle that m_file is in use.
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        const FileError e = m_file->Write(state.bytes, state.path);
        const auto took = std::chrono::steady_clock::now() - start;
        lock.lock();
        m_writing = false;
        m_lastDuration = took;
        m_lastError = e;
        ++m_writesDone;
        m_idle.notify_all();
    }
    // Wakes waiters once more on the way out, as no further write will signal them.
    m_writing = false;
    m_idle.notify_all();
}
