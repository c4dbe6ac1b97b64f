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

// Reads the whole file into `bytes`.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

// Writes `bytes` to a new file beside `path` and renames it over `path` only
// once everything was written and flushed, so a failure at any point leaves
// the previous file as it was. A read-only target is refused.
FileError WriteFileAtomically(const std::string& path, const std::string& bytes);
