// Whole-file and streamed reading and atomic writing, with the cause of a
// failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

enum class FileError {
    None,
    NotFound,     // no such file
    BadPath,      // a folder on the way is missing or the name is malformed
    AccessDenied, // not permitted, or the file is read-only
    DiskFull,     // no space left
    // Written into the existing file (to keep its owner), which failed part
    // way: the file may be incomplete, the whole content is in
    // SaveCopyPath(path).
    PartlyWritten,
    // A folder or file that must be this user's alone is a symbolic link,
    // not what it should be, or another user's.
    NotPrivate,
    Other,
};

// Whose file a path may lead to.
enum class FileKind {
    // A document: a symbolic link at the name is followed, and any file this
    // user may read or write is taken.
    Document,
    // A file of this user's alone (a recovery copy): a symbolic link at the
    // name is never followed and a file of another user is never taken
    // (FileError::NotPrivate); it is written with mode 0600.
    Private,
};

// The largest file ReadWholeFile reads or ReadableFile opens: far beyond any
// document the program writes, and small enough to hold in memory.
inline constexpr long long kMaxReadBytes = 512LL << 20;

// Reads the whole file into `bytes`. Only a regular file is read (a pipe or
// a device would block or never end), and only up to kMaxReadBytes; memory
// running out while reading is a failure, not an abort.
FileError ReadWholeFile(const std::string& path, std::string& bytes,
                        long long maxBytes = kMaxReadBytes, FileKind kind = FileKind::Document);

// A regular file opened for reading in pieces, so that a reader takes only
// the bytes it needs however long the file is. The same checks as
// ReadWholeFile: only a regular file of at most maxBytes is opened.
class ReadableFile {
public:
    ReadableFile() = default;
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    FileError Open(const std::string& path, long long maxBytes = kMaxReadBytes,
                   FileKind kind = FileKind::Document);
    // The file's length when it was opened.
    std::uint64_t Size() const { return m_size; }
    // Reads up to `n` bytes at `offset` into `out`, fewer only where the file
    // ends; FileError::None or the cause of the failure.
    FileError ReadAt(std::uint64_t offset, char* out, std::size_t n, std::size_t& got);

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// How many bytes this program has read from files through ReadWholeFile and
// ReadableFile, so that a test sees how far a reader went.
std::uint64_t FileBytesRead();

// What writes to an open file: ::write unless a test puts in one that fails
// part way, to see what a save does when the disk gives out. Returns the
// function it replaces.
using FileWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t n);
FileWriteFunction SetFileWriteFunction(FileWriteFunction write);

// The FileError an errno value stands for.
FileError FileErrorFromErrno(int e);

// Writes all of `bytes` to the open file `fd` at its offset through the file
// write function, going on after short writes and interruptions: 0, or the
// errno of the failure.
int WriteAllBytes(int fd, const std::string& bytes);

// Ends the writing of the open file `fd`: unless `error` (an errno value
// from preparing the file) is already set, writes all of `bytes` and
// flushes them to disk; closes `fd` in every case. Returns the first errno
// met, `error` included, or 0.
int WriteSyncAndClose(int fd, const std::string& bytes, int error = 0);

// Writes `bytes` to a new file beside `path` and renames it over `path` only
// once everything was written and flushed, so a failure at any point leaves
// the previous file as it was. A symbolic link is followed: the file it
// points to is replaced and the link kept. A file the user could not write
// in place (read-only, or not writable for this user) is refused, and a
// replaced file keeps its permissions, owner and group; a new file gets mode
// 0666 as the umask allows (the umask is never changed, so saves may run on
// several threads at once). When the new file cannot be given the owner and
// group (another user's file that we may write), or cannot be made beside
// the file because this user may not create files in its folder, the
// content is written into the existing file instead, once the complete new
// file is on disk (beside it, or in the user's cache folder,
// PrepareUserCacheFolder); if that fails part way, the new file is kept as
// SaveCopyPath(path) and PartlyWritten returned. Temporary files that
// earlier saves of a document of the same name left in that place
// (interrupted: no save holds them locked) are removed.
//
// A FileKind::Private file is written only beside itself and never into:
// NotPrivate when the name is a symbolic link or another user's file, and
// the file that replaces it (or the new one) has mode 0600 whatever the
// umask.
FileError WriteFileAtomically(const std::string& path, const std::string& bytes,
                              FileKind kind = FileKind::Document);

// Removes the temporary files that interrupted saves left in `folder`
// (".NAME.vorlen-save-XXXXXX" of any NAME), as WriteFileAtomically does for
// the file it writes: only this user's regular files that no process holds
// locked.
void RemoveStaleSaveTemps(const std::string& folder);

// The name of the temporary file a save of `path` writes first, without its
// six unique characters: ".NAME.vorlen-save-" in the same folder.
std::string SaveTempPrefix(const std::string& path);

// Where a save that failed while writing into the existing file keeps the
// complete content: "NAME.vorlen-copy" beside the file `path` leads to, or
// in the user's cache folder when this user may not create files beside it.
std::string SaveCopyPath(const std::string& path);
