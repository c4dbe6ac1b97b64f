/*
 * Reads a whole file into memory, and replaces a file on disk so that no half-written version ever
 * bears its name. Both operations report a failed system call by mapping errno to a FileError.
 * Writing keeps a fixed order: fill a temporary file, flush it, set its permissions, close it,
 * then rename it over the target.
 */
#include "platform/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileError FromErrno(int e) {
    switch (e) {
    case ENOENT:
        return FileError::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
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

} // namespace

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return e == EISDIR ? FileError::Other : FromErrno(e);
    }
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            return FromErrno(e);
        }
        if (n == 0)
            break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The caller's string is assigned only after the end of the file was reached, so a failed read
    // leaves it as it was.
    bytes = std::move(data);
    return FileError::None;
}

FileError WriteFileAtomically(const std::string& path, const std::string& bytes) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return FileError::Other;
    // Renaming would replace a read-only file without complaint; refuse it as
    // writing into it would be refused.
    if (exists && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return FileError::AccessDenied;

    // The temporary file shares the target's folder because rename cannot cross file systems;
    // mkstemp overwrites the six X characters in place.
    std::string temp = FolderOf(path) + "/.vorlen-save-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return FromErrno(errno);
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
    // Without this flush, a crash after the rename could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0)
        return fail(errno);
    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones for a document.
    mode_t mode = st.st_mode & 07777;
    if (!exists) {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    // From here on the fail helper no longer fits, since it would close the descriptor a second
    // time.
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
