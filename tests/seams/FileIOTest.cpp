// Files on disk: the atomic write and the whole-file read.
#include "seams/FileIO.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the test is marked failed and the zeroed struct gives 0.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// -- WriteFileAtomically and ReadWholeFile

class AtomicWrite : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir because its initializer uses it.
    std::string path = dir.File("doc.vln");
};

TEST_F(AtomicWrite, CreatesFileWithNothingElseBeside) {
    // The explicit length carries the zero byte, where a plain literal would end at "a".
    EXPECT_EQ(WriteFileAtomically(path, std::string("a\0b", 3)), FileError::None);
    EXPECT_EQ(ReadFile(path), std::string("a\0b", 3));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

TEST_F(AtomicWrite, ReplacesFileAndKeepsItsMode) {
    // Longer than the new content, so that writing over it without truncating would leave a
    // visible tail.
    WriteFile(path, "old and longer");
    ::chmod(path.c_str(), 0640);
    EXPECT_EQ(WriteFileAtomically(path, "new"), FileError::None);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

TEST_F(AtomicWrite, RefusesReadOnlyFileAndKeepsIt) {
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0444);
    // Renaming over a file needs write permission on the folder only, so the refusal has to come
    // from a check of the file itself.
    EXPECT_EQ(WriteFileAtomically(path, "new"), FileError::AccessDenied);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

TEST_F(AtomicWrite, FailsInMissingFolder) {
    EXPECT_NE(WriteFileAtomically(dir.File("missing/doc.vln"), "new"), FileError::None);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(AtomicWrite, FailsOnFolderAndLeavesIt) {
    // A folder stands where the file should go, and it must survive with no temporary left beside
    // it.
    std::filesystem::create_directory(path);
    EXPECT_NE(WriteFileAtomically(path, "new"), FileError::None);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

TEST(WholeFileRead, GivesBytesOrCause) {
    TempDir dir;
    const std::string path = dir.File("doc.vln");
    const std::string binary("\xFF\0\x01 end", 6);
    WriteFile(path, binary);
    // Holds text beforehand to show that a read replaces the buffer and doesn't append to it.
    std::string bytes = "previous";
    EXPECT_EQ(ReadWholeFile(path, bytes), FileError::None);
    EXPECT_EQ(bytes, binary);

    // An empty file is a success, and must clear the bytes of the previous read.
    WriteFile(path, "");
    EXPECT_EQ(ReadWholeFile(path, bytes), FileError::None);
    EXPECT_EQ(bytes, "");

    EXPECT_EQ(ReadWholeFile(dir.File("missing.vln"), bytes), FileError::NotFound);
    // Here path is a regular file used as a folder, which is reported differently from a name that
    // doesn't exist.
    EXPECT_EQ(ReadWholeFile(path + "/inside.vln", bytes), FileError::BadPath);
}

} // namespace
