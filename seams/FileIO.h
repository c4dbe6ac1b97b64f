// Whole-file reading and atomic writing, with the cause of a failure.
#pragma once

#include <string>

enum class FileError {
    None,
    NotFound,     // no such file
    BadPath,      // a folder on the way is missing or the name is malformed
    AccessDenied, // not permitted, or the file is read-only
    DiskFull,     // no space left
    Other,
};

// The largest file ReadWholeFile reads: far beyond any document the
// program writes, and small enough to hold in memory.
inline constexpr long long kMaxReadBytes = 512LL << 20;

// Reads the whole file into `bytes`. Only a regular file is read (a pipe or
// a device would block or never end), and only up to kMaxReadBytes; memory
// running out while reading is a failure, not an abort.
FileError ReadWholeFile(const std::string& path, std::string& bytes,
                        long long maxBytes = kMaxReadBytes);

// Writes `bytes` to a new file beside `path` and renames it over `path` only
// once everything was written and flushed, so a failure at any point leaves
// the previous file as it was. A symbolic link is followed: the file it
// points to is replaced and the link kept. A file the user could not write
// in place (read-only, or not writable for this user) is refused, and a
// replaced file keeps its permissions. Temporary files that earlier saves of
// the same document left behind (interrupted, not in use by any save) are
// removed.
FileError WriteFileAtomically(const std::string& path, const std::string& bytes);

// The name of the temporary file a save of `path` writes first, without its
// six unique characters: ".NAME.vorlen-save-" in the same folder.
std::string SaveTempPrefix(const std::string& path);
