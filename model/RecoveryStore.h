// The recovery folder: one copy of every running document's unsaved work,
// so that work survives the program being killed or the machine stopping.
//
// A running document owns a slot, three files named by one id:
//   doc-<id>.vln   the document, the very bytes Save writes (a valid .vln)
//   doc-<id>.info  which document it is: "Vorlen recovery" and its path
//                  (no path for an untitled one)
//   doc-<id>.lock  locked (flock) by the running program while the slot
//                  lives, so another running copy never takes the files
// Slots whose lock nobody holds were left by a program that stopped: they
// are the stale ones, offered on the next start. The time of a slot is the
// time its document file was last written.
//
// The folder is this user's alone (mode 0700) and so is every file in it
// (0600): a folder that is a symbolic link or another user's is not used,
// the files are never opened through a link, and a slot with a file of
// another user (left by a run as another user with the same home) is left
// alone: never offered, written nor removed.
#pragma once

#include "model/DocumentFile.h"
#include "seams/FileIO.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// An open lock file, locked for as long as this lives (or until Release).
class RecoveryLock {
public:
    RecoveryLock() = default;
    // Opens (creating) and locks `path` without waiting; an unlocked
    // RecoveryLock when another process holds it or it cannot be opened,
    // and when the name is a symbolic link or not this user's regular file.
    static RecoveryLock TryLock(const std::string& path);
    // Locks the file just opened as `fd` at `path` (taking the descriptor)
    // when the name still leads to it: unlocked when another process holds
    // it or took it away meanwhile.
    static RecoveryLock Take(int fd, const std::string& path);
    RecoveryLock(RecoveryLock&& other) noexcept;
    RecoveryLock& operator=(RecoveryLock&& other) noexcept;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;
    ~RecoveryLock();

    bool Locked() const { return m_fd >= 0; }
    // Removes the lock file, then lets the lock go.
    void RemoveAndRelease();

private:
    int m_fd = -1;
    std::string m_path;
};

// The names of one slot's files in `folder`.
struct RecoveryNames {
    std::string document;
    std::string info;
    std::string lock;
    static RecoveryNames For(const std::string& folder, const std::string& id);
};

// A running document's slot: holds its lock while it lives; writes and
// removes the document's copy. Write and Remove may be called from
// different threads: one runs at a time.
class RecoveryFile {
public:
    // A new slot with an id no other slot has, its lock taken, in `folder`
    // (made ready by PreparePrivateFolder: created when missing, closed to
    // others). Null when the folder cannot be made or is not this user's
    // alone, or the lock file cannot be created; the cause is put in `why`.
    static std::unique_ptr<RecoveryFile> Create(const std::string& folder,
                                                FileError* why = nullptr);
    // Takes over a slot found stale (its lock is then held by this one).
    RecoveryFile(RecoveryNames names, RecoveryLock lock);
    // Removes the slot's files: the program ends normally.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Replaces the copy with `documentBytes`, for the document at
    // `documentPath` (empty: untitled). Each file is replaced atomically
    // (a temporary written, flushed and renamed) as a private file (mode
    // 0600, never through a link: NotPrivate); the document is written
    // before its info, so a slot never names a newer document than it holds.
    FileError Write(const std::string& documentBytes, const std::string& documentPath);
    // Removes the copy (the document was saved, or closed without saving);
    // the slot stays and may be written again.
    void Remove();

    const RecoveryNames& Names() const { return m_names; }

private:
    RecoveryNames m_names;
    RecoveryLock m_lock;
    std::mutex m_mutex;
    bool m_infoWritten = false;
    std::string m_infoPath; // the path the info file holds
};

// A slot left by a program that stopped, its document read. Its lock is
// held while this lives, so that no other running copy offers it too;
// letting it go ("Later") leaves the files for the next start.
struct StaleRecovery {
    RecoveryNames names;
    RecoveryLock lock;
    // Empty: the document was untitled, or its info named no place a
    // document may be (IsRecoverablePath); Save then asks for a name.
    std::string documentPath;
    std::time_t time = 0; // when the copy was last written
    DocumentData document;

    // The document's name as its window showed it: the file name, or
    // "Untitled".
    std::string Title() const;
};

struct RecoveryScan {
    std::vector<StaleRecovery> stale; // newest first
    // Copies that could not be read, each moved aside (renamed with
    // ".damaged" added) and named here by its new path.
    std::vector<std::string> damaged;
    // How many slots had a file of another user and were left alone.
    int othersSlots = 0;
    // Why the folder was not looked into: NotPrivate when it is a symbolic
    // link, not a folder, or another user's.
    FileError folderError = FileError::None;
};

// The stale slots of `folder`, once it is made this user's alone
// (PreparePrivateFolder; a missing folder has none and is not created). A
// copy is read as a document is opened: bytes after it are never loaded. A
// copy that cannot be read (missing info, truncated or damaged document, a
// link) is moved aside, never deleted; a lock file left without a copy is
// removed, and so are the temporary files of writes that were cut short
// (RemoveStaleSaveTemps).
RecoveryScan ScanRecoveryFolder(const std::string& folder);

// Whether a recovered copy may be saved to `path`, the one its info names:
// an absolute path without control characters, naming a regular file or a
// missing one in an existing folder.
bool IsRecoverablePath(const std::string& path);

// Deletes a stale slot's files ("Discard").
void DiscardRecovery(StaleRecovery& stale);
// The running document takes over a stale slot ("Recover"): its copy is
// kept until the document is saved, and written on from there.
std::unique_ptr<RecoveryFile> AdoptRecovery(StaleRecovery&& stale);
