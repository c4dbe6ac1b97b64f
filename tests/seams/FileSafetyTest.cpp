// Files that are not what they seem: saving through symbolic links, over
// files this user may not write, beside temporary files of earlier saves
// that were cut short; reading pipes, devices and oversized files.
#include "seams/FileIO.h"

#include "ProcessState.h"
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
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using seams_test::AsNobody;
using seams_test::kNobody;
using seams_test::ScopedUmask;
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

// A file a cleanup of temporaries finds in the folder.
struct LeftFile {
    std::string name;
    bool old;    // last changed an hour ago, else just now
    bool locked; // by a save still writing
    bool kept;   // by the cleanup
};

// Writes the files, runs `cleanup` while the locked ones are held, and
// expects the folder to hold then the files kept and `others`.
void ExpectKeptAfter(const TempDir& dir, const std::vector<LeftFile>& files,
                     std::vector<std::string> others, const std::function<void()>& cleanup) {
    std::vector<int> locks;
    for (const LeftFile& f : files) {
        const std::string file = dir.File(f.name);
        WriteFile(file, "partial");
        if (f.old)
            MakeOld(file);
        if (f.locked) {
            const int fd = ::open(file.c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            locks.push_back(fd);
        }
        if (f.kept)
            others.push_back(f.name);
    }
    cleanup();
    for (const int fd : locks)
        ::close(fd);
    std::sort(others.begin(), others.end());
    EXPECT_EQ(dir.Entries(), others);
}

// A temporary of a save is stale when no process holds it locked, however
// recent it is: one left a moment ago by a save that was killed goes too.
TEST_F(SavingSafely, StaleTemporaryFilesOfTheDocumentAreRemoved) {
    const std::string prefix = ".doc.vln.vorlen-save-";
    WriteFile(path, "old");
    ExpectKeptAfter(dir,
                    {
                        {prefix + "AbC123", true, false, false},
                        {prefix + "XyZ789", false, false, false}, // a save killed in this second
                        {prefix + "Lck000", true, true, true},
                        {prefix + "Lck001", false, true, true},
                        {".other.vln.vorlen-save-AbC123", true, false, true},
                        {prefix + "AbC1234", true, false, true}, // not our pattern
                    },
                    {"doc.vln"},
                    [&] { ASSERT_EQ(WriteFileAtomically(path, "new"), FileError::None); });
    EXPECT_EQ(ReadFile(path), "new");
}

// A folder's cleanup (the recovery folder's at start) removes what the
// saves of every file in it left, by the same rule.
TEST_F(SavingSafely, StaleTemporaryFilesOfEveryFileInAFolderAreRemoved) {
    WriteFile(path, "old");
    ExpectKeptAfter(dir,
                    {
                        {".doc.vln.vorlen-save-AbC123", false, false, false},
                        {".doc-1-2-3.info.vorlen-save-XyZ789", true, false, false},
                        {".doc-1-2-3.vln.vorlen-save-Lck000", false, true, true},
                        {"doc.vln.vorlen-save-AbC123", false, false, true}, // not hidden
                        {".doc.vln.vorlen-save-AbC12", false, false, true}, // too short
                        {".doc.vln.vorlen-copy", false, false, true},
                    },
                    {"doc.vln"}, [&] { RemoveStaleSaveTemps(dir.Path().string()); });
    EXPECT_EQ(ReadFile(path), "old");
}

// Saves of one document from two processes at once: each one's cleanup
// meets the other's temporary while it is being written, and must never
// take it for a leftover.
TEST_F(SavingSafely, ConcurrentSavesKeepEachOthersTemporaries) {
    const int saves = 400;
    const std::string contents[] = {std::string(3000, 'a'), std::string(5000, 'b')};
    std::vector<pid_t> children;
    for (const std::string& content : contents) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < saves; ++i)
                failed += WriteFileAtomically(path, content) != FileError::None;
            ::_exit(std::min(failed, 100));
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    const std::string final = ReadFile(path);
    EXPECT_TRUE(final == contents[0] || final == contents[1]) << final.size() << " bytes";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

// The process's umask as the kernel reports it, read without changing it;
// -1 where the kernel does not say.
int UmaskNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<int>(std::stoul(line.substr(6), nullptr, 8));
    return -1;
}

// The window's thread and the recovery writer's create new files at once.
// Each file gets the mode the umask gives, and the umask is never changed
// meanwhile, not even for a moment (a third thread keeps reading it): a
// save that set it to 0 and back would let the other thread's file be
// created open to everyone, and could leave the process with no mask.
TEST_F(SavingSafely, NewFilesFromTwoThreadsGetTheModeTheUmaskGives) {
    if (UmaskNow() < 0)
        GTEST_SKIP() << "the kernel does not report the umask";
    const ScopedUmask mask(027);
    std::atomic<bool> saving{true};
    std::atomic<int> maskChanges{0};
    std::thread watcher([&] {
        while (saving)
            maskChanges += UmaskNow() != 027;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::atomic<int> failed{0};
    auto save = [&](const std::string& stem, std::vector<std::string>& files) {
        for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
            files.push_back(dir.File(stem + std::to_string(i) + ".vln"));
            failed += WriteFileAtomically(files.back(), "new") != FileError::None;
        }
    };
    std::vector<std::string> files[2];
    std::thread other(save, "window", std::ref(files[0]));
    save("recovery", files[1]);
    other.join();
    saving = false;
    watcher.join();

    EXPECT_EQ(failed, 0);
    int wrongMode = 0;
    for (const auto& list : files)
        for (const std::string& file : list) {
            struct stat st {};
            wrongMode += ::stat(file.c_str(), &st) != 0 || (st.st_mode & 07777) != 0640;
        }
    EXPECT_EQ(wrongMode, 0) << "of " << files[0].size() + files[1].size() << " new files";
    EXPECT_EQ(maskChanges, 0) << "times the umask was seen changed";
    EXPECT_EQ(UmaskNow(), 027);
}

struct stat StatOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st;
}

// Another user's file, readable but not writable for us, in a folder that
// anyone may write to: renaming over it would succeed, so it is refused.
TEST_F(SavingSafely, AnotherUsersFileIsNotReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0777);
    WriteFile(path, "theirs");
    ::chmod(path.c_str(), 0644); // owned by root: readable, not writable, for nobody
    EXPECT_EQ(AsNobody([&] {
                  return WriteFileAtomically(path, "mine") == FileError::AccessDenied ? 0 : 1;
              }),
              0)
        << "1: saved over it, 99: could not switch user";
    EXPECT_EQ(ReadFile(path), "theirs");
    EXPECT_EQ(StatOf(path).st_uid, 0u);
}

// Files in a shared folder that we (nobody) may write but whose owner or
// group we cannot give a new file: the content goes into the file itself,
// which stays its owner's, with its mode and links.
struct SharedCase {
    friend void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    uid_t owner;
    gid_t group;
    bool throughLink; // doc.vln is a link to the file
};

class SharedFile : public SavingSafely, public ::testing::WithParamInterface<SharedCase> {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
        const SharedCase& c = GetParam();
        ::chmod(dir.Path().c_str(), 0777);
        real = c.throughLink ? dir.File("real.vln") : path;
        WriteFile(real, "their older and longer contents");
        ASSERT_EQ(::chown(real.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(real.c_str(), 0666), 0);
        if (c.throughLink)
            fs::create_symlink("real.vln", path);
        before = StatOf(real);
    }

    // The folder holds the file (and the link) and nothing else.
    void ExpectOnlyTheFile() {
        std::vector<std::string> expected = {"doc.vln"};
        if (GetParam().throughLink)
            expected.push_back("real.vln");
        EXPECT_EQ(dir.Entries(), expected);
    }

    std::string real;
    struct stat before {};
};

TEST_P(SharedFile, KeepsItsOwnerGroupModeAndLink) {
    EXPECT_EQ(
        AsNobody([&] { return WriteFileAtomically(path, "mine") == FileError::None ? 0 : 1; }), 0);
    EXPECT_EQ(ReadFile(real), "mine");
    const struct stat after = StatOf(real);
    EXPECT_EQ(after.st_uid, GetParam().owner);
    EXPECT_EQ(after.st_gid, GetParam().group);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(fs::is_symlink(path), GetParam().throughLink);
    ExpectOnlyTheFile();
}

// A write that gives out part way: the first write (the complete copy
// beside the file) goes through, later ones write a little and then fail.
ssize_t FailingAfterTheCopy(int fd, const void* data, std::size_t n) {
    static int calls = 0;
    switch (++calls) {
    case 1:
        return ::write(fd, data, n);
    case 2:
        return ::write(fd, data, std::min<std::size_t>(n, 3));
    default:
        errno = ENOSPC;
        return -1;
    }
}

TEST_P(SharedFile, ThatFailsPartWayKeepsTheWholeContentBeside) {
    const std::string content = "the whole new content";
    EXPECT_EQ(AsNobody([&] {
                  SetFileWriteFunction(&FailingAfterTheCopy);
                  return WriteFileAtomically(path, content) == FileError::PartlyWritten ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadFile(real), "the") << "what was written before the failure";
    EXPECT_EQ(StatOf(real).st_uid, GetParam().owner);
    const std::string copy = SaveCopyPath(path);
    EXPECT_EQ(copy, real + ".vorlen-copy");
    EXPECT_EQ(ReadFile(copy), content);
    EXPECT_TRUE(fs::remove(copy));
    ExpectOnlyTheFile();
}

INSTANTIATE_TEST_SUITE_P(Owners, SharedFile,
                         ::testing::Values(SharedCase{"AnotherUsers", 0, 0, false},
                                           SharedCase{"AnotherUsersThroughALink", 0, 0, true},
                                           SharedCase{"OursInAGroupWeAreNotIn", kNobody, 0, false}),
                         test_support::ByName());

// Files we (nobody) may write in a folder of root's that we may not: no
// file can be made beside them, so the complete copy is made in our own
// cache folder and the content written into the file, which keeps its
// owner and mode.
struct ClosedFolderCase {
    friend void PrintTo(const ClosedFolderCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    uid_t owner;
};

class InAClosedFolder : public SavingSafely,
                        public ::testing::WithParamInterface<ClosedFolderCase> {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
        ::chmod(dir.Path().c_str(), 0755);
        WriteFile(path, "their older and longer contents");
        ASSERT_EQ(::chown(path.c_str(), GetParam().owner, GetParam().owner), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ::chmod(home.Path().c_str(), 0777);
        before = StatOf(path);
    }

    // Runs `body` as nobody, whose cache folder is in `home`.
    int AsNobodyWithItsCache(const std::function<int()>& body) {
        return AsNobody([&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            return body();
        });
    }

    TempDir home;
    std::string cache = home.File("cache");
    std::string cacheFolder = cache + "/vorlen";
    struct stat before {};
};

TEST_P(InAClosedFolder, IsWrittenInPlace) {
    EXPECT_EQ(AsNobodyWithItsCache(
                  [&] { return WriteFileAtomically(path, "mine") == FileError::None ? 0 : 1; }),
              0);
    EXPECT_EQ(ReadFile(path), "mine");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(after.st_uid, GetParam().owner);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
    ASSERT_TRUE(fs::is_directory(cacheFolder));
    const struct stat folder = StatOf(cacheFolder);
    EXPECT_EQ(folder.st_uid, kNobody);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs::is_empty(cacheFolder)) << "the copy is removed once the file is written";
}

TEST_P(InAClosedFolder, ThatFailsPartWayKeepsTheWholeContentInTheCacheFolder) {
    const std::string content = "the whole new content";
    const std::string copy = cacheFolder + "/doc.vln.vorlen-copy";
    EXPECT_EQ(AsNobodyWithItsCache([&] {
                  SetFileWriteFunction(&FailingAfterTheCopy);
                  if (WriteFileAtomically(path, content) != FileError::PartlyWritten)
                      return 1;
                  return SaveCopyPath(path) == copy ? 0 : 2;
              }),
              0)
        << "1: not partly written, 2: the copy is said to be elsewhere";
    EXPECT_EQ(ReadFile(path), "the") << "what was written before the failure";
    EXPECT_EQ(ReadFile(copy), content);
    EXPECT_EQ(StatOf(copy).st_mode & 07777, 0600u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

// A cache folder that is a link (here to a folder anyone may write) is not
// used: the save is refused and the file left as it was.
TEST_P(InAClosedFolder, AndACacheFolderThatIsALinkIsRefused) {
    fs::create_directory(cache);
    fs::create_directory(home.File("shared"));
    ::chmod(home.File("shared").c_str(), 0777);
    fs::create_directory_symlink(home.File("shared"), cacheFolder);
    EXPECT_EQ(AsNobodyWithItsCache([&] {
                  return WriteFileAtomically(path, "mine") == FileError::NotPrivate ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadFile(path), "their older and longer contents");
    EXPECT_TRUE(fs::is_empty(home.File("shared")));
}

INSTANTIATE_TEST_SUITE_P(Owners, InAClosedFolder,
                         ::testing::Values(ClosedFolderCase{"AnotherUsersFile", 0},
                                           ClosedFolderCase{"OurOwnFile", kNobody}),
                         test_support::ByName());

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
