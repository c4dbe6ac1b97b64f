#include "seams/FileIO.h"

#include "seams/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<std::uint64_t> g_bytesRead{0};
FileWriteFunction g_write = &::write;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names once symbolic links are followed; a link
// to a file not there yet names that file.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return path;
        std::string next(target.data(), static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return path;
}

// Whether this user may create files in `folder`.
bool CanCreateIn(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

constexpr char kSaveTempMark[] = ".vorlen-save-";
constexpr std::size_t kUniqueLetters = 6;

// Removes the temporary files of saves in `folder` whose names `isTemp`
// accepts: ours and not locked by any process. A save holds its temporary
// locked from before anyone could take it for a leftover (CreateLockedTemp)
// until it is renamed or removed, so an unlocked one is an interrupted
// save's, however recent. The lock is held while removing, and only a file
// still found under the name is removed (not one renamed into place or
// replaced meanwhile).
template <typename IsTemp> void RemoveUnlockedTemps(const std::string& folder, IsTemp isTemp) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemp(name))
            continue;
        const std::string temp = folder + "/" + name;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        struct stat named {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
            SameInode(st, named))
            ::unlink(temp.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// Removes the temporary files earlier saves of this document left.
void RemoveStaleTemps(const std::string& path) {
    const std::string prefix = NameOf(SaveTempPrefix(path));
    RemoveUnlockedTemps(FolderOf(path), [&](const std::string& name) {
        return name.size() == prefix.size() + kUniqueLetters &&
               name.compare(0, prefix.size(), prefix) == 0;
    });
}

// Creates a new file named `prefix` and six random letters or digits, with
// `mode` as the umask allows: the kernel applies the umask itself, so it is
// never read nor changed here (changing it would change it for every
// thread). Its descriptor, or -1 with errno set.
int CreateUniqueFile(std::string& name, const std::string& prefix, mode_t mode) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t bits = 0;
        if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits)
            bits = static_cast<std::uint64_t>(
                       std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (++counter << 40) ^ static_cast<std::uint64_t>(::getpid());
        name = prefix;
        for (std::size_t i = 0; i < kUniqueLetters; ++i, bits /= sizeof kLetters - 1)
            name += kLetters[bits % (sizeof kLetters - 1)];
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Creates and locks the temporary file of a save of `path`, with `mode` as
// the umask allows; its descriptor, or -1 with the cause in `error`.
//
// Between creating the file and locking it, the file is unlocked, and
// another save's cleanup may lock it and remove it as a leftover. So the
// lock is taken without waiting and then checked to have been won on the
// file that still stands under the name: if a cleanup locked it first our
// lock fails, and if a cleanup already removed it the name no longer leads
// to our file. Either way the file is left to that cleanup and a new name is
// tried. Once our lock is held on the named file, no cleanup removes it: a
// cleanup removes only a file it has locked itself. Where the file system
// has no locks, no cleanup can lock either, so none removes the file.
int CreateLockedTemp(const std::string& path, mode_t mode, std::string& temp, int& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = CreateUniqueFile(temp, SaveTempPrefix(path), mode);
        if (fd < 0) {
            error = errno;
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat st {};
        struct stat named {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0 && ::lstat(temp.c_str(), &named) == 0 &&
            SameInode(st, named))
            return fd;
        ::close(fd);
    }
    error = EAGAIN;
    return -1;
}

// Gives the new file the owner and group of the file it replaces; false
// when this user may not (another user's file, or a group we are not in).
bool KeepOwner(int fd, const struct stat& old) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (st.st_uid == old.st_uid && st.st_gid == old.st_gid)
        return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Makes the names in a folder durable, so that a file created there is still
// found after the machine stops. Some file systems cannot; that is no
// reason to fail.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` into the existing file `path` (`old` as it was found), so
// that it stays its owner's. The complete content is already on disk in the
// temporary `temp` (descriptor `tempFd`, locked), whose name is made durable
// first: if writing into the file fails part way, or the machine stops
// meanwhile, that copy holds the whole content. On success the temporary is
// removed; after a failure that changed the file it is kept as
// SaveCopyPath(path).
FileError WriteInPlace(const std::string& path, const struct stat& old, const std::string& temp,
                       int tempFd, const std::string& bytes) {
    SyncFolder(FolderOf(temp));
    auto abandon = [&](int e) {
        ::unlink(temp.c_str());
        ::close(tempFd);
        return FileErrorFromErrno(e);
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return abandon(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !SameInode(st, old)) {
        // Replaced since it was looked at: nothing of it was changed.
        ::close(fd);
        return abandon(EBUSY);
    }
    const int e = WriteSyncAndClose(fd, bytes, ::ftruncate(fd, 0) != 0 ? errno : 0);
    if (e == 0) {
        ::unlink(temp.c_str());
        ::close(tempFd);
        return FileError::None;
    }
    const std::string copy = SaveCopyPath(path);
    const bool kept = ::rename(temp.c_str(), copy.c_str()) == 0;
    if (kept)
        SyncFolder(FolderOf(copy));
    ::close(tempFd);
    // Not renamed: the content stays in the temporary, the error says only
    // what went wrong.
    return kept ? FileError::PartlyWritten : FileErrorFromErrno(e);
}

} // namespace

FileError FileErrorFromErrno(int e) {
    switch (e) {
    case ENOENT:
        return FileError::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileError::BadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    default:
        return FileError::Other;
    }
}

int WriteAllBytes(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = g_write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int WriteSyncAndClose(int fd, const std::string& bytes, int error) {
    if (error == 0)
        error = WriteAllBytes(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

std::string SaveTempPrefix(const std::string& path) {
    return FolderOf(path) + "/." + NameOf(path) + kSaveTempMark;
}

std::string SaveCopyPath(const std::string& path) {
    const std::string real = FollowLinks(path);
    if (CanCreateIn(FolderOf(real)))
        return real + ".vorlen-copy";
    return UserCacheFolderPath() + "/" + NameOf(real) + ".vorlen-copy";
}

void RemoveStaleSaveTemps(const std::string& folder) {
    const std::size_t mark = sizeof kSaveTempMark - 1;
    RemoveUnlockedTemps(folder, [&](const std::string& name) {
        return name.size() > 1 + mark + kUniqueLetters && name.front() == '.' &&
               name.compare(name.size() - kUniqueLetters - mark, mark, kSaveTempMark) == 0;
    });
}

std::uint64_t FileBytesRead() {
    return g_bytesRead.load();
}

FileWriteFunction SetFileWriteFunction(FileWriteFunction write) {
    const FileWriteFunction old = g_write;
    g_write = write ? write : &::write;
    return old;
}

ReadableFile::~ReadableFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

FileError ReadableFile::Open(const std::string& path, long long maxBytes, FileKind kind) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    const bool isPrivate = kind == FileKind::Private;
    // Not blocking: opening a pipe would otherwise wait for a writer.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (isPrivate ? O_NOFOLLOW : 0));
    if (fd < 0)
        return isPrivate && errno == ELOOP ? FileError::NotPrivate : FileErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return FileErrorFromErrno(e);
    }
    const FileError refused = isPrivate && st.st_uid != ::geteuid() ? FileError::NotPrivate
                              : !S_ISREG(st.st_mode) || st.st_size > maxBytes ? FileError::Other
                                                                              : FileError::None;
    if (refused != FileError::None) {
        ::close(fd);
        return refused;
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(st.st_size);
    return FileError::None;
}

FileError ReadableFile::ReadAt(std::uint64_t offset, char* out, std::size_t n, std::size_t& got) {
    got = 0;
    if (m_fd < 0)
        return FileError::Other;
    while (got < n) {
        const ssize_t r = ::pread(m_fd, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (r < 0)
            return FileErrorFromErrno(errno);
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
        g_bytesRead += static_cast<std::uint64_t>(r);
    }
    return FileError::None;
}

FileError ReadWholeFile(const std::string& path, std::string& bytes, long long maxBytes,
                        FileKind kind) {
    ReadableFile file;
    if (const FileError e = file.Open(path, maxBytes, kind); e != FileError::None)
        return e;
    try {
        std::string data;
        data.reserve(static_cast<std::size_t>(file.Size()));
        char buf[65536];
        for (;;) {
            std::size_t n = 0;
            if (const FileError e = file.ReadAt(data.size(), buf, sizeof buf, n);
                e != FileError::None)
                return e;
            if (n == 0)
                break;
            // A file growing while it is read is still bounded.
            if (static_cast<long long>(data.size() + n) > maxBytes)
                return FileError::Other;
            data.append(buf, n);
        }
        bytes = std::move(data);
        return FileError::None;
    } catch (const std::bad_alloc&) {
        return FileError::Other;
    }
}

FileError WriteFileAtomically(const std::string& requested, const std::string& bytes,
                              FileKind kind) {
    const bool isPrivate = kind == FileKind::Private;
    // A private file's name is taken as it is: what stands there is looked
    // at, not followed, and the rename below replaces the name itself.
    const std::string path = isPrivate ? requested : FollowLinks(requested);
    struct stat st {};
    const bool exists = (isPrivate ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0;
    if (exists && isPrivate && (S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()))
        return FileError::NotPrivate;
    if (exists && !S_ISREG(st.st_mode))
        return FileError::Other;
    // Renaming would replace a file without regard to whether it could be
    // written: refuse what writing into it would refuse, for the real user,
    // and a file marked read-only for everyone.
    if (exists &&
        ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        return FileError::AccessDenied;

    // Where this user may not create files beside the file, the complete
    // copy is made in the private cache folder instead, and the content is
    // written into the file itself.
    const bool beside = !exists || CanCreateIn(FolderOf(path));
    if (isPrivate && !beside)
        return FileError::AccessDenied;
    std::string tempFor = path;
    if (!beside) {
        if (const FileError e = PrepareUserCacheFolder(tempFor); e != FileError::None)
            return e;
        tempFor += "/" + NameOf(path);
    }
    RemoveStaleTemps(tempFor);
    // A new document is created with the usual permissions of a document,
    // as the umask allows; a file that replaces one is private until it has
    // been given that file's permissions, and a private file stays so.
    std::string temp;
    int error = 0;
    const int fd = CreateLockedTemp(tempFor, exists || isPrivate ? 0600 : 0666, temp, error);
    if (fd < 0)
        return FileErrorFromErrno(error);
    // The temporary is removed while still locked, so no cleanup meets it
    // unlocked under its name.
    auto fail = [&](int e) {
        ::unlink(temp.c_str());
        ::close(fd);
        return FileErrorFromErrno(e);
    };
    if (const int e = WriteAllBytes(fd, bytes))
        return fail(e);
    if (::fsync(fd) != 0)
        return fail(errno);
    // The replaced file's owner and group: where they cannot be given to
    // the new file, the content goes into the existing file instead.
    if (!isPrivate && exists && (!beside || !KeepOwner(fd, st)))
        return WriteInPlace(path, st, temp, fd, bytes);
    // Keep the permissions of the document being replaced; a private file
    // is 0600 whatever the umask left of that.
    if ((exists || isPrivate) && ::fchmod(fd, isPrivate ? 0600 : st.st_mode & 07777) != 0)
        return fail(errno);
    // Renamed while still locked, then closed.
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    ::close(fd);
    return FileError::None;
}
