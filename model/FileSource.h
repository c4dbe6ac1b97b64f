// An open file as the source of a reading archive: the reader takes the
// bytes it decodes as it goes, so bytes past a document (a file padded at
// its end) are never loaded. Documents are opened and recovery copies read
// through it.
#pragma once

#include "model/Archive.h"
#include "seams/FileIO.h"

#include <stdexcept>

class FileSource : public ArchiveSource {
public:
    explicit FileSource(ReadableFile& file) : m_file(file) {}
    std::size_t Size() const override { return static_cast<std::size_t>(m_file.Size()); }
    void Read(std::size_t offset, char* out, std::size_t n) override {
        std::size_t got = 0;
        if (m_file.ReadAt(offset, out, n, got) != FileError::None)
            throw std::runtime_error("the file cannot be read");
        // The file became shorter while it was read.
        if (got < n)
            throw ArchiveError(ArchiveError::Kind::EndOfFile, "the file ends early");
    }

private:
    ReadableFile& m_file;
};
