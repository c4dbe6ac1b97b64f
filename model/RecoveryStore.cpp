#include "model/RecoveryStore.h"

#include "model/Archive.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kInfoHeader = "Vorlen recovery\n";
constexpr std::string_view kPrefix = "doc-";
constexpr std::string_view kDocumentSuffix = ".vln";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kInfoSuffix = ".info";
constexpr std::string_view kDamagedSuffix = ".damaged";

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes `folder` and the folders above it.
bool MakeFolders(const std::string& folder) {
    if (folder.empty() || Exists(folder))
        return true;
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The ids of the slots in `folder` that have a file with this suffix.
std::vector<std::string> IdsWith(const std::string& folder, std::string_view suffix) {
    std::vector<std::string> ids;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return ids;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > kPrefix.size() + suffix.size() && name.starts_with(kPrefix) &&
            name.ends_with(suffix))
            ids.emplace_back(
                name.substr(kPrefix.size(), name.size() - kPrefix.size() - suffix.size()));
    }
    ::closedir(dir);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A name for this process's next slot: the process, the moment and a count,
// so that neither another process nor a later slot of this one repeats it.
std::string NewId() {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
           "-" + std::to_string(++count);
}

// Moves `path` aside under a name no other file has: "<path>.damaged", or
// with a number after it. Returns the new path, or empty when it failed.
std::string MoveAside(const std::string& path) {
    std::string target = path + std::string(kDamagedSuffix);
    for (int n = 2; Exists(target) && n < 1000; ++n)
        target = path + std::string(kDamagedSuffix) + "-" + std::to_string(n);
    return ::rename(path.c_str(), target.c_str()) == 0 ? target : std::string();
}

// What reading a slot found.
enum class SlotState { Readable, Damaged, Empty };

SlotState ReadSlot(StaleRecovery& slot) {
    std::string bytes;
    const FileError e = ReadWholeFile(slot.names.document, bytes);
    if (e == FileError::NotFound)
        return SlotState::Empty;
    if (e != FileError::None || bytes.empty())
        return SlotState::Damaged;
    try {
        slot.document = DecodeDocument(bytes);
    } catch (const std::exception&) {
        return SlotState::Damaged;
    }
    // Without its info (the first write stopped between the two files)
    // the copy is taken for an untitled document.
    std::string info;
    const FileError infoError = ReadWholeFile(slot.names.info, info);
    if (infoError == FileError::None) {
        if (!info.starts_with(kInfoHeader))
            return SlotState::Damaged;
        slot.documentPath = info.substr(kInfoHeader.size());
    } else if (infoError != FileError::NotFound) {
        return SlotState::Damaged;
    }
    struct stat st {};
    if (::stat(slot.names.document.c_str(), &st) == 0)
        slot.time = st.st_mtime;
    return SlotState::Readable;
}

void RemoveCopy(const RecoveryNames& names) {
    // The document first: a slot stopped between the two leaves only its
    // info, which holds no work and is cleared away later.
    ::unlink(names.document.c_str());
    ::unlink(names.info.c_str());
}

} // namespace

// -- RecoveryLock

RecoveryLock RecoveryLock::TryLock(const std::string& path) {
    RecoveryLock lock;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return lock;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return lock;
    }
    lock.m_fd = fd;
    lock.m_path = path;
    return lock;
}

RecoveryLock::RecoveryLock(RecoveryLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

RecoveryLock::~RecoveryLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void RecoveryLock::RemoveAndRelease() {
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(std::exchange(m_fd, -1));
}

// -- RecoveryNames

RecoveryNames RecoveryNames::For(const std::string& folder, const std::string& id) {
    const std::string stem = folder + "/" + std::string(kPrefix) + id;
    return {stem + std::string(kDocumentSuffix), stem + std::string(kInfoSuffix),
            stem + std::string(kLockSuffix)};
}

// -- RecoveryFile

std::unique_ptr<RecoveryFile> RecoveryFile::Create(const std::string& folder) {
    if (!MakeFolders(folder))
        return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt) {
        RecoveryNames names = RecoveryNames::For(folder, NewId());
        // A new lock file of our own: no other slot can have the name.
        const int fd = ::open(names.lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        ::close(fd);
        RecoveryLock lock = RecoveryLock::TryLock(names.lock);
        if (!lock.Locked()) {
            ::unlink(names.lock.c_str());
            return nullptr;
        }
        return std::make_unique<RecoveryFile>(std::move(names), std::move(lock));
    }
    return nullptr;
}

RecoveryFile::RecoveryFile(RecoveryNames names, RecoveryLock lock)
    : m_names(std::move(names)), m_lock(std::move(lock)) {}

RecoveryFile::~RecoveryFile() {
    std::lock_guard guard(m_mutex);
    RemoveCopy(m_names);
    m_lock.RemoveAndRelease();
}

FileError RecoveryFile::Write(const std::string& documentBytes, const std::string& documentPath) {
    std::lock_guard guard(m_mutex);
    if (const FileError e = WriteFileAtomically(m_names.document, documentBytes);
        e != FileError::None)
        return e;
    if (m_infoWritten && m_infoPath == documentPath)
        return FileError::None;
    const FileError e = WriteFileAtomically(m_names.info, std::string(kInfoHeader) + documentPath);
    if (e == FileError::None) {
        m_infoWritten = true;
        m_infoPath = documentPath;
    }
    return e;
}

void RecoveryFile::Remove() {
    std::lock_guard guard(m_mutex);
    RemoveCopy(m_names);
    m_infoWritten = false;
}

// -- Stale slots

std::string StaleRecovery::Title() const {
    if (documentPath.empty())
        return "Untitled";
    const auto slash = documentPath.find_last_of('/');
    return slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
}

RecoveryScan ScanRecoveryFolder(const std::string& folder) {
    RecoveryScan scan;
    for (const std::string& id : IdsWith(folder, kDocumentSuffix)) {
        StaleRecovery slot;
        slot.names = RecoveryNames::For(folder, id);
        slot.lock = RecoveryLock::TryLock(slot.names.lock);
        if (!slot.lock.Locked())
            continue; // a running program's
        switch (ReadSlot(slot)) {
        case SlotState::Readable:
            scan.stale.push_back(std::move(slot));
            break;
        case SlotState::Damaged: {
            const std::string moved = MoveAside(slot.names.document);
            if (Exists(slot.names.info))
                MoveAside(slot.names.info);
            scan.damaged.push_back(moved.empty() ? slot.names.document : moved);
            slot.lock.RemoveAndRelease();
            break;
        }
        case SlotState::Empty:
            // Discarded or recovered by another copy while this one looked.
            if (!Exists(slot.names.document))
                slot.lock.RemoveAndRelease();
            break;
        }
    }
    // What stopped programs left without a copy: lone info and lock files.
    for (const std::string& id : IdsWith(folder, kLockSuffix)) {
        const RecoveryNames names = RecoveryNames::For(folder, id);
        if (Exists(names.document))
            continue;
        RecoveryLock lock = RecoveryLock::TryLock(names.lock);
        if (!lock.Locked())
            continue;
        ::unlink(names.info.c_str());
        lock.RemoveAndRelease();
    }
    for (const std::string& id : IdsWith(folder, kInfoSuffix)) {
        const RecoveryNames names = RecoveryNames::For(folder, id);
        if (Exists(names.document) || Exists(names.lock))
            continue;
        ::unlink(names.info.c_str());
    }
    std::stable_sort(
        scan.stale.begin(), scan.stale.end(),
        [](const StaleRecovery& a, const StaleRecovery& b) { return a.time > b.time; });
    return scan;
}

void DiscardRecovery(StaleRecovery& stale) {
    RemoveCopy(stale.names);
    stale.lock.RemoveAndRelease();
}

std::unique_ptr<RecoveryFile> AdoptRecovery(StaleRecovery&& stale) {
    return std::make_unique<RecoveryFile>(std::move(stale.names), std::move(stale.lock));
}
