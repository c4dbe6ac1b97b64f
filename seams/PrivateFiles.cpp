#include "seams/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kRandomLetters = 6;

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Whether `st` is a real folder of this user without any of the permission
// bits `others`.
bool IsOwnFolder(const struct stat& st, mode_t others) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & others) == 0;
}

// $XDG_RUNTIME_DIR when it may hold private folders: a real folder of this
// user that nobody else may write. Empty otherwise.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!IsAbsolute(runtime) || ::lstat(runtime, &st) != 0 || !IsOwnFolder(st, S_IWGRP | S_IWOTH))
        return {};
    return runtime;
}

// Creates `folder` and the missing folders above it with mode 0700; a
// folder already there is left as it is. 0, or the errno of the failure.
int MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

// Opens `folder` without following a link at its name: the descriptor of a
// real folder of this user, or -1 with the cause in `error`
// (FileError::NotPrivate for a link, something else, or another user's).
int OpenOwnFolder(const std::string& folder, struct stat& st, FileError& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error =
            errno == ELOOP || errno == ENOTDIR ? FileError::NotPrivate : FileErrorFromErrno(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !IsOwnFolder(st, 0)) {
        ::close(fd);
        error = FileError::NotPrivate;
        return -1;
    }
    return fd;
}

// Whether `name` is a private folder's: the prefix and six characters.
bool IsPrivateFolderName(const std::string& name) {
    const std::string prefix = kPrivateFolderPrefix;
    return name.size() == prefix.size() + kRandomLetters &&
           name.compare(0, prefix.size(), prefix) == 0;
}

// Removes everything in the open folder `fd` (which it closes) without
// following links, emptying the folders inside first. True when everything
// went.
bool EmptyFolder(int fd) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    bool all = true;
    for (const std::string& name : names) {
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
            continue;
        const int inner =
            ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        all = inner >= 0 && EmptyFolder(inner) &&
              ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR) == 0 && all;
    }
    ::closedir(dir);
    return all;
}

} // namespace

std::string UserCacheFolderPath() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); IsAbsolute(cache))
        return std::string(cache) + "/vorlen";
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!IsAbsolute(home))
        return {};
    return std::string(home) + "/.cache/vorlen";
}

FileError PrepareUserCacheFolder(std::string& folder) {
    const std::string path = UserCacheFolderPath();
    if (path.empty())
        return FileError::NotFound;
    if (const FileError e = PreparePrivateFolder(path); e != FileError::None)
        return e;
    folder = path;
    return FileError::None;
}

FileError PreparePrivateFolder(const std::string& path) {
    if (!IsAbsolute(path.c_str()))
        return FileError::BadPath;
    if (const int e = MakeFolders(path))
        return FileErrorFromErrno(e);
    struct stat st {};
    FileError error = FileError::None;
    const int fd = OpenOwnFolder(path, st, error);
    if (fd < 0)
        return error;
    // Ours but open to others (made so by hand, or by an older version):
    // closed to them before anything private goes in.
    const int e = (st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0 ? errno : 0;
    ::close(fd);
    return e ? FileErrorFromErrno(e) : FileError::None;
}

FileError MakePrivateFolder(std::string& folder) {
    std::string place = RuntimeFolder();
    if (place.empty())
        if (const FileError e = PrepareUserCacheFolder(place); e != FileError::None)
            return e;
    std::string made = place + "/" + kPrivateFolderPrefix + std::string(kRandomLetters, 'X');
    if (::mkdtemp(made.data()) == nullptr)
        return FileErrorFromErrno(errno);
    // mkdtemp asks for 0700, which the umask may have narrowed.
    if (::chmod(made.c_str(), 0700) != 0) {
        const int e = errno;
        ::rmdir(made.c_str());
        return FileErrorFromErrno(e);
    }
    folder = made;
    return FileError::None;
}

FileError WritePrivateFile(const std::string& folder, const std::string& name,
                           const std::string& bytes, std::string& path) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return FileError::BadPath;
    struct stat st {};
    FileError error = FileError::None;
    const int dirFd = OpenOwnFolder(folder, st, error);
    if (dirFd < 0)
        return error;
    if ((st.st_mode & 077) != 0) {
        ::close(dirFd);
        return FileError::NotPrivate;
    }
    const int fd = ::openat(dirFd, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int e = errno;
        ::close(dirFd);
        return FileErrorFromErrno(e);
    }
    // 0600 whatever the umask: the program it is handed to runs as this
    // user and must be able to read it.
    const int e = WriteSyncAndClose(fd, bytes, ::fchmod(fd, 0600) != 0 ? errno : 0);
    if (e != 0)
        ::unlinkat(dirFd, name.c_str(), 0);
    ::close(dirFd);
    if (e != 0)
        return FileErrorFromErrno(e);
    path = folder + "/" + name;
    return FileError::None;
}

FileError RemovePrivateFolder(const std::string& folder) {
    const auto slash = folder.find_last_of('/');
    if (!IsPrivateFolderName(slash == std::string::npos ? folder : folder.substr(slash + 1)))
        return FileError::NotPrivate;
    struct stat st {};
    FileError error = FileError::None;
    const int fd = OpenOwnFolder(folder, st, error);
    if (fd < 0)
        return error;
    if (!EmptyFolder(fd))
        return FileError::Other;
    // rmdir does not follow a link either: a folder swapped for a link
    // meanwhile is not removed.
    return ::rmdir(folder.c_str()) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

int RemoveStalePrivateFolders(std::chrono::seconds olderThan) {
    std::vector<std::string> places;
    if (std::string runtime = RuntimeFolder(); !runtime.empty())
        places.push_back(runtime);
    struct stat st {};
    if (const std::string cache = UserCacheFolderPath();
        !cache.empty() && ::lstat(cache.c_str(), &st) == 0 && IsOwnFolder(st, S_IWGRP | S_IWOTH))
        places.push_back(cache);
    const std::time_t before = std::time(nullptr) - olderThan.count();
    int removed = 0;
    for (const std::string& place : places) {
        DIR* dir = ::opendir(place.c_str());
        if (!dir)
            continue;
        std::vector<std::string> stale;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (IsPrivateFolderName(name) &&
                ::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                IsOwnFolder(st, 0) && st.st_mtime <= before)
                stale.push_back(place + "/" + name);
        }
        ::closedir(dir);
        for (const std::string& folder : stale)
            removed += RemovePrivateFolder(folder) == FileError::None;
    }
    return removed;
}
