#include "seams/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// When the program started: temporary files older than this cannot belong
// to a save under way in this run.
const std::time_t kProgramStart = std::time(nullptr);

FileError FromErrno(int e) {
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

// Removes the temporary files earlier saves of this document left: ours,
// older than this run, and not locked by a save that is still writing.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = NameOf(SaveTempPrefix(path));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string temp = folder + "/" + name;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_mtime < kProgramStart && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temp.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

std::string SaveTempPrefix(const std::string& path) {
    return FolderOf(path) + "/." + NameOf(path) + ".vorlen-save-";
}

FileError ReadWholeFile(const std::string& path, std::string& bytes, long long maxBytes) {
    // Not blocking: opening a pipe would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return FromErrno(e);
    }
    if (!S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return FileError::Other;
    }
    try {
        std::string data;
        data.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN)
                    continue;
                const int e = errno;
                ::close(fd);
                return FromErrno(e);
            }
            if (n == 0)
                break;
            // A file growing while it is read is still bounded.
            if (static_cast<long long>(data.size()) + n > maxBytes) {
                ::close(fd);
                return FileError::Other;
            }
            data.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
        bytes = std::move(data);
        return FileError::None;
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return FileError::Other;
    }
}

FileError WriteFileAtomically(const std::string& requested, const std::string& bytes) {
    const std::string path = FollowLinks(requested);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return FileError::Other;
    // Renaming would replace a file without regard to whether it could be
    // written: refuse what writing into it would refuse, for the real user,
    // and a file marked read-only for everyone.
    if (exists &&
        ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        return FileError::AccessDenied;

    RemoveStaleTemps(path);
    std::string temp = SaveTempPrefix(path) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return FromErrno(errno);
    // Held until the file is closed: a cleanup by another save leaves it be.
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return FromErrno(e);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones for a document.
    mode_t mode = st.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The replaced file's owner and group too, where the user may give them
    // (the same user always may).
    if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, st.st_uid, -1) != 0) {
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return FromErrno(e);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return FromErrno(e);
    }
    return FileError::None;
}
