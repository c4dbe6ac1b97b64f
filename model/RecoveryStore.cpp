#include "model/RecoveryStore.h"

#include "model/Archive.h"
#include "model/FileSource.h"
#include "seams/PrivateFiles.h"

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
// An info file is its header and one path.
constexpr long long kMaxInfoBytes = 64 * 1024;

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Whether the file at `path` (a link itself, not what it leads to) is
// another user's.
bool IsOthers(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid();
}

// The ids of the slots in `folder`: those with a document, info or lock
// file, sorted.
std::vector<std::string> SlotIds(const std::string& folder) {
    std::vector<std::string> ids;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return ids;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        for (const std::string_view suffix : {kDocumentSuffix, kInfoSuffix, kLockSuffix})
            if (name.size() > kPrefix.size() + suffix.size() && name.starts_with(kPrefix) &&
                name.ends_with(suffix))
                ids.emplace_back(
                    name.substr(kPrefix.size(), name.size() - kPrefix.size() - suffix.size()));
    }
    ::closedir(dir);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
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
    ReadableFile file;
    const FileError e = file.Open(slot.names.document, kMaxReadBytes, FileKind::Private);
    if (e == FileError::NotFound)
        return SlotState::Empty;
    if (e != FileError::None || file.Size() == 0)
        return SlotState::Damaged;
    try {
        // Read as a document is opened: bytes after it are never loaded.
        FileSource source(file);
        Archive ar(source);
        SerializeDocument(ar, slot.document.matrices, slot.document.memories);
    } catch (const std::exception&) {
        return SlotState::Damaged;
    }
    // Without its info (the first write stopped between the two files)
    // the copy is taken for an untitled document.
    std::string info;
    const FileError infoError =
        ReadWholeFile(slot.names.info, info, kMaxInfoBytes, FileKind::Private);
    if (infoError == FileError::None) {
        if (!info.starts_with(kInfoHeader))
            return SlotState::Damaged;
        slot.documentPath = info.substr(kInfoHeader.size());
        if (!IsRecoverablePath(slot.documentPath))
            slot.documentPath.clear();
    } else if (infoError != FileError::NotFound) {
        return SlotState::Damaged;
    }
    struct stat st {};
    if (::lstat(slot.names.document.c_str(), &st) == 0)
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
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd < 0 ? RecoveryLock() : Take(fd, path);
}

RecoveryLock RecoveryLock::Take(int fd, const std::string& path) {
    RecoveryLock lock;
    // Locked first, then checked to be the file still under the name: a
    // scan that took it for a leftover and removed it leaves the name to
    // another file, or none.
    struct stat st {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || ::lstat(path.c_str(), &named) != 0 ||
        st.st_dev != named.st_dev || st.st_ino != named.st_ino) {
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

std::unique_ptr<RecoveryFile> RecoveryFile::Create(const std::string& folder, FileError* why) {
    const auto failed = [why](FileError e) {
        if (why)
            *why = e;
        return nullptr;
    };
    if (const FileError e = PreparePrivateFolder(folder); e != FileError::None)
        return failed(e);
    for (int attempt = 0; attempt < 100; ++attempt) {
        RecoveryNames names = RecoveryNames::For(folder, NewId());
        // A new lock file of our own: no other slot can have the name.
        const int fd =
            ::open(names.lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failed(FileErrorFromErrno(errno));
        }
        RecoveryLock lock = RecoveryLock::Take(fd, names.lock);
        if (lock.Locked())
            return std::make_unique<RecoveryFile>(std::move(names), std::move(lock));
    }
    return failed(FileError::Other);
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
    if (const FileError e = WriteFileAtomically(m_names.document, documentBytes, FileKind::Private);
        e != FileError::None)
        return e;
    if (m_infoWritten && m_infoPath == documentPath)
        return FileError::None;
    const FileError e = WriteFileAtomically(m_names.info, std::string(kInfoHeader) + documentPath,
                                            FileKind::Private);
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
    if (!Exists(folder))
        return scan;
    scan.folderError = PreparePrivateFolder(folder);
    if (scan.folderError != FileError::None)
        return scan;
    RemoveStaleSaveTemps(folder);
    for (const std::string& id : SlotIds(folder)) {
        StaleRecovery slot;
        slot.names = RecoveryNames::For(folder, id);
        const RecoveryNames& names = slot.names;
        if (IsOthers(names.document) || IsOthers(names.info) || IsOthers(names.lock)) {
            ++scan.othersSlots;
            continue;
        }
        slot.lock = RecoveryLock::TryLock(names.lock);
        if (!slot.lock.Locked())
            continue; // a running program's
        if (!Exists(names.document)) {
            // What a stopped program left without a copy.
            ::unlink(names.info.c_str());
            slot.lock.RemoveAndRelease();
            continue;
        }
        switch (ReadSlot(slot)) {
        case SlotState::Readable:
            scan.stale.push_back(std::move(slot));
            break;
        case SlotState::Damaged: {
            const std::string moved = MoveAside(names.document);
            if (Exists(names.info))
                MoveAside(names.info);
            scan.damaged.push_back(moved.empty() ? names.document : moved);
            slot.lock.RemoveAndRelease();
            break;
        }
        case SlotState::Empty:
            // Discarded or recovered by another copy while this one looked.
            if (!Exists(names.document))
                slot.lock.RemoveAndRelease();
            break;
        }
    }
    std::stable_sort(
        scan.stale.begin(), scan.stale.end(),
        [](const StaleRecovery& a, const StaleRecovery& b) { return a.time > b.time; });
    return scan;
}

bool IsRecoverablePath(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || std::any_of(path.begin(), path.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f;
        }))
        return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    if (errno != ENOENT)
        return false;
    const std::string folder = path.substr(0, std::max<std::size_t>(path.find_last_of('/'), 1));
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void DiscardRecovery(StaleRecovery& stale) {
    RemoveCopy(stale.names);
    stale.lock.RemoveAndRelease();
}

std::unique_ptr<RecoveryFile> AdoptRecovery(StaleRecovery&& stale) {
    return std::make_unique<RecoveryFile>(std::move(stale.names), std::move(stale.lock));
}
