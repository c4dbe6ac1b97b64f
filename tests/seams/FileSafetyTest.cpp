// Files that are not what they seem: saving through symbolic links, over
// files this user may not write, beside temporary files of earlier saves
// that were cut short; reading pipes, devices and oversized files.
#include "seams/FileIO.h"

#include "support/TempFiles.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace fs = std::filesystem;

class SavingSafely : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("doc.vln");
};

struct LinkCase {
    const char* name;
    const char* target;   // what the link holds
    const char* realFile; // the file that gets written, in the folder
    bool targetExists;
};

class ThroughALink : public SavingSafely, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ThroughALink, WritesTheFileItPointsToAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    fs::create_directory(dir.File("kept"));
    if (c.targetExists)
        WriteFile(dir.File(c.realFile), "old");
    fs::create_symlink(c.target, path);
    ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path).string(), c.target);
    EXPECT_EQ(ReadFile(dir.File(c.realFile)), "new");
    EXPECT_EQ(ReadFile(path), "new");
}

INSTANTIATE_TEST_SUITE_P(
    Links, ThroughALink,
    ::testing::Values(LinkCase{"Relative", "kept/real.vln", "kept/real.vln", true},
                      LinkCase{"Dangling", "kept/new.vln", "kept/new.vln", false}),
    test_support::ByName());

TEST_F(SavingSafely, ALinkChainEndsAtItsFile) {
    // doc.vln -> hop.vln -> kept/real.vln, with absolute targets.
    fs::create_directory(dir.File("kept"));
    WriteFile(dir.File("kept/real.vln"), "old");
    fs::create_symlink(dir.File("kept/real.vln"), dir.File("hop.vln"));
    fs::create_symlink(dir.File("hop.vln"), path);
    ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None);
    EXPECT_TRUE(fs::is_symlink(dir.File("hop.vln")));
    EXPECT_EQ(ReadFile(dir.File("kept/real.vln")), "new");
}

TEST_F(SavingSafely, TheTemporaryFileSaysWhatItIs) {
    EXPECT_EQ(SaveTempPrefix(path), dir.File(".doc.vln.vorlen-save-"));
}

// Sets a file's times an hour back: from before this run.
void MakeOld(const std::string& file) {
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ::utime(file.c_str(), &times);
}

TEST_F(SavingSafely, StaleTemporaryFilesOfTheDocumentAreRemoved) {
    const std::string prefix = ".doc.vln.vorlen-save-";
    const std::string stale = dir.File(prefix + "AbC123");
    const std::string fresh = dir.File(prefix + "XyZ789");  // from a save in this run
    const std::string locked = dir.File(prefix + "Lck000"); // a save still writing
    const std::string other = dir.File(".other.vln.vorlen-save-AbC123");
    const std::string longer = dir.File(prefix + "AbC1234"); // not our pattern
    for (const std::string& f : {stale, fresh, locked, other, longer})
        WriteFile(f, "partial");
    for (const std::string& f : {stale, locked, other, longer})
        MakeOld(f);
    const int lockFd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);

    WriteFile(path, "old");
    ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None);
    ::close(lockFd);
    const std::vector<std::string> expected = {prefix + "Lck000", prefix + "XyZ789",
                                               prefix + "AbC1234", ".other.vln.vorlen-save-AbC123",
                                               "doc.vln"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(dir.Entries(), sorted);
    EXPECT_EQ(ReadFile(path), "new");
}

// Another user's file, readable but not writable for us, in a folder that
// anyone may write to: renaming over it would succeed, so it is refused.
TEST_F(SavingSafely, AnotherUsersFileIsNotReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0777);
    WriteFile(path, "theirs");
    ::chmod(path.c_str(), 0644); // owned by root: readable, not writable, for nobody
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(WriteFileAtomically(path, "mine") == FileError::AccessDenied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved over it, 2: could not switch user";
    EXPECT_EQ(ReadFile(path), "theirs");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

TEST_F(SavingSafely, AReplacedFileKeepsItsOwnerAndMode) {
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0604);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// -- Reading

TEST(ReadingSafely, OnlyRegularFilesAreRead) {
    TempDir dir;
    const std::string fifo = dir.File("pipe.vln");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes = "kept";
    // Would block for ever waiting for a writer if it were opened as a file.
    EXPECT_EQ(ReadWholeFile(fifo, bytes), FileError::Other);
    EXPECT_EQ(ReadWholeFile("/dev/zero", bytes), FileError::Other);
    EXPECT_EQ(ReadWholeFile("/dev/null", bytes), FileError::Other);
    EXPECT_EQ(bytes, "kept");
}

TEST(ReadingSafely, AFileBeyondTheBoundIsNotRead) {
    TempDir dir;
    const std::string path = dir.File("big.vln");
    WriteFile(path, std::string(1000, 'x'));
    std::string bytes = "kept";
    EXPECT_EQ(ReadWholeFile(path, bytes, 999), FileError::Other);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(ReadWholeFile(path, bytes, 1000), FileError::None);
    EXPECT_EQ(bytes.size(), 1000u);
}

} // namespace
