// Private folders and files: where they are made, what they refuse (links
// planted at their names, folders of other users), and their removal.
#include "seams/PrivateFiles.h"

#include "ProcessState.h"
#include "support/TempFiles.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using seams_test::AsNobody;
using seams_test::kNobody;
using seams_test::ScopedEnv;
using seams_test::ScopedUmask;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace fs = std::filesystem;

// Reads the entry at the name itself and does not follow a link, so a link planted there shows as
// a link. When the call fails the expectation is recorded but the test goes on with a zeroed
// struct, that is mode 0 and owner 0.
struct stat LstatOf(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st;
}

// Masks out the file type and keeps the permission, set-id and sticky bits, so a folder with
// st_mode 040700 gives 0700.
unsigned ModeOf(const std::string& file) {
    return LstatOf(file).st_mode & 07777;
}

// Works on the text of the path alone: no link is resolved, so a folder made through a link would
// not compare equal to the real one.
std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// Whether `folder` is named as MakePrivateFolder names its folders.
bool NamedAsPrivate(const std::string& folder) {
    const std::string name = fs::path(folder).filename().string();
    const std::string prefix = kPrivateFolderPrefix;
    // Six characters must follow the prefix, and rfind with position 0 matches only at the start.
    // The six characters themselves are not looked at.
    return name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0;
}

// Sets a file's times an hour back.
void MakeOld(const std::string& file) {
    struct utimbuf times {};
    // One hour is beyond the limits of 30 minutes and 1 minute the tests pass, while a folder made
    // during the test stays within them.
    times.actime = times.modtime = std::time(nullptr) - 3600;
    // A failed ASSERT here only leaves this helper; the calling test carries on.
    ASSERT_EQ(::utime(file.c_str(), &times), 0) << file;
}

// The cache and runtime folders are in a fresh folder for each test.
class PrivateFiles : public ::testing::Test {
protected:
    // By the time this body runs each ScopedEnv has saved the value from outside, so what is set
    // here and in the tests is undone when the fixture goes. With no runtime folder set, private
    // folders land in the cache folder unless a test says otherwise.
    PrivateFiles() {
        cacheHome.Set(cache);
        runtime.Set(std::nullopt);
    }

    // Declared first because the paths below are built from it; it is also destroyed last, after
    // the environment is back.
    TempDir dir;
    // Only a path: nothing is created here, so tests start without a cache folder and make one
    // where they need it.
    std::string cache = dir.File("cache");
    std::string cacheFolder = cache + "/vorlen";
    ScopedEnv cacheHome{"XDG_CACHE_HOME"};
    ScopedEnv runtime{"XDG_RUNTIME_DIR"};
    // Not changed by the constructor. It is here so that a test which sets HOME has it put back.
    ScopedEnv home{"HOME"};
};

// -- Where the user's cache folder is

TEST_F(PrivateFiles, TheCacheFolderIsNamedByTheEnvironment) {
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    // Copied into a string at once, because getpwuid may reuse its storage on the next call, and
    // the code under test may look the user up too.
    const std::string database = std::string(user->pw_dir) + "/.cache/vorlen";
    // The order of preference, row by row: an absolute XDG_CACHE_HOME, then an absolute HOME with
    // .cache, then the home folder in the user database. An empty value counts the same as an
    // unset one.
    const struct {
        std::optional<std::string> cacheHome, home;
        std::string folder;
    } cases[] = {
        {"/c", "/h", "/c/vorlen"},
        {"relative", "/h", "/h/.cache/vorlen"}, // not absolute: ignored
        {"", "/h", "/h/.cache/vorlen"},
        {std::nullopt, "/h", "/h/.cache/vorlen"},
        {std::nullopt, std::nullopt, database},
        {std::nullopt, "relative", database},
    };
    for (const auto& c : cases) {
        // Both variables are set in every round, so no row depends on what the one before left
        // behind.
        cacheHome.Set(c.cacheHome);
        home.Set(c.home);
        EXPECT_EQ(UserCacheFolderPath(), c.folder)
            << c.cacheHome.value_or("(unset)") << ", " << c.home.value_or("(unset)");
    }
}

TEST_F(PrivateFiles, TheCacheFolderIsMadePrivate) {
    // Missing, with a missing folder above it.
    cacheHome.Set(dir.File("a/b"));
    std::string folder;
    ASSERT_EQ(PrepareUserCacheFolder(folder), FileError::None);
    EXPECT_EQ(folder, dir.File("a/b/vorlen"));
    // Each level that had to be created is checked, not just the last: a parent left open to
    // others would let them swap the folder below it.
    for (const char* made : {"a", "a/b", "a/b/vorlen"})
        EXPECT_EQ(ModeOf(dir.File(made)), 0700u) << made;

    // Ours and open to others: closed.
    cacheHome.Set(cache);
    // The folder exists before the call this time, and the chmod after it gives the exact mode,
    // which the umask could have cut down at creation.
    fs::create_directories(cacheFolder);
    ::chmod(cacheFolder.c_str(), 0777);
    ASSERT_EQ(PrepareUserCacheFolder(folder), FileError::None);
    EXPECT_EQ(folder, cacheFolder);
    EXPECT_EQ(ModeOf(cacheFolder), 0700u);
}

// A cache folder planted as a link (to a folder others may write) or as
// something else is refused and left as it is.
TEST_F(PrivateFiles, ACacheFolderThatIsNotARealFolderIsRefused) {
    // The parent is a real folder, so the only thing wrong is what stands at the last name.
    fs::create_directories(cache);
    fs::create_directory(dir.File("shared"));
    ::chmod(dir.File("shared").c_str(), 0777);
    fs::create_directory_symlink(dir.File("shared"), cacheFolder);
    // A marker value: after both refusals it must still be there, which shows that a failed call
    // leaves the output argument alone.
    std::string folder = "unchanged";
    EXPECT_EQ(PrepareUserCacheFolder(folder), FileError::NotPrivate);
    // With XDG_RUNTIME_DIR unset the cache folder is the only place left, so its refusal must come
    // through here as well.
    EXPECT_EQ(MakePrivateFolder(folder), FileError::NotPrivate);
    EXPECT_EQ(folder, "unchanged");
    EXPECT_TRUE(fs::is_symlink(cacheFolder));
    // chmod follows links, so closing the folder by its name would have changed the mode of the
    // target. 0777 shows that this did not happen.
    EXPECT_EQ(ModeOf(dir.File("shared")), 0777u);
    EXPECT_TRUE(fs::is_empty(dir.File("shared")));

    // Removes the link and not the folder it points to, which frees the name for a plain file.
    fs::remove(cacheFolder);
    WriteFile(cacheFolder, "a file");
    EXPECT_EQ(PrepareUserCacheFolder(folder), FileError::NotPrivate);
    EXPECT_EQ(ReadFile(cacheFolder), "a file");
}

// Another user's cache folder (root's, open to all) is not ours to use, nor
// to close.
TEST_F(PrivateFiles, AnotherUsersCacheFolderIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0755);
    fs::create_directories(cacheFolder);
    ::chmod(cacheFolder.c_str(), 0777);
    // The child's memory is its own, so a failed expectation there would never reach this process.
    // The verdict travels as the exit status instead: 0 for the refusal, 1 for anything else, and
    // 99 or -1 when the child could not do its work.
    EXPECT_EQ(AsNobody([&] {
                  std::string folder;
                  return MakePrivateFolder(folder) == FileError::NotPrivate ? 0 : 1;
              }),
              0);
    EXPECT_EQ(LstatOf(cacheFolder).st_uid, 0u);
    // Still open as root made it: the refusal did not try to repair the mode.
    EXPECT_EQ(ModeOf(cacheFolder), 0777u);
    EXPECT_TRUE(fs::is_empty(cacheFolder));
}

// -- Where a private folder is made

struct PlaceCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* runtime; // XDG_RUNTIME_DIR, relative to the test's folder; null: unset
    mode_t runtimeMode;  // of the folder "run" made for it
    bool inRuntime;      // else in the cache folder
};

// Takes the environment set-up from PrivateFiles and adds the table row, so XDG_RUNTIME_DIR starts
// out unset in each case.
class PrivateFolderPlace : public PrivateFiles, public ::testing::WithParamInterface<PlaceCase> {};

// Plants a runtime folder as the row describes, then reads off the parent of the folder made which
// place was chosen. A runtime folder that does not qualify is no error: the call succeeds in the
// cache folder.
TEST_P(PrivateFolderPlace, IsTheRuntimeFolderOnlyWhenItIsSafe) {
    const PlaceCase& c = GetParam();
    fs::create_directory(dir.File("run"));
    ::chmod(dir.File("run").c_str(), c.runtimeMode);
    // Leads to the same folder as "run", so the cases Private and ALink, both with mode 0700,
    // differ only in the link.
    fs::create_directory_symlink(dir.File("run"), dir.File("run-link"));
    // A leading slash puts the value under the test's folder: "/run" becomes its path plus "/run".
    // Without one the text is set as it is, which gives the relative case.
    if (c.runtime)
        runtime.Set(c.runtime[0] == '/' ? dir.Path().string() + c.runtime : c.runtime);

    std::string folder;
    ASSERT_EQ(MakePrivateFolder(folder), FileError::None);
    EXPECT_EQ(FolderOf(folder), c.inRuntime ? dir.File("run") : cacheFolder);
    EXPECT_TRUE(NamedAsPrivate(folder)) << folder;
    // symlink_status does not follow links, so a link to a folder would fail here.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_EQ(LstatOf(folder).st_uid, ::geteuid());
    EXPECT_EQ(ModeOf(folder), 0700u);
    // In the fallback the cache folder did not exist before, so the call had to create it and make
    // it private too.
    if (!c.inRuntime) {
        EXPECT_EQ(ModeOf(cacheFolder), 0700u);
    }

    std::string second;
    ASSERT_EQ(MakePrivateFolder(second), FileError::None);
    EXPECT_NE(second, folder) << "each folder is a fresh one";
}

// Mode 0755 is accepted and 0770 is not: what counts is whether others can write to the runtime
// folder, since whoever can write there can rename or replace entries. Reading its listing gives
// nothing away from a 0700 folder inside.
INSTANTIATE_TEST_SUITE_P(Runtime, PrivateFolderPlace,
                         ::testing::Values(PlaceCase{"Unset", nullptr, 0700, false},
                                           PlaceCase{"Private", "/run", 0700, true},
                                           PlaceCase{"ReadableByOthers", "/run", 0755, true},
                                           PlaceCase{"WritableByTheGroup", "/run", 0770, false},
                                           PlaceCase{"WritableByAll", "/run", 0777, false},
                                           PlaceCase{"ALink", "/run-link", 0700, false},
                                           PlaceCase{"Missing", "/gone", 0700, false},
                                           PlaceCase{"Relative", "run", 0700, false}),
                         test_support::ByName());

// A runtime folder of another user is passed over for our cache folder.
TEST_F(PrivateFiles, AnotherUsersRuntimeFolderIsPassedOver) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0777);
    // Root owns this folder and its mode 0755 is one the table above accepts, so the owner is the
    // only reason left to pass it over.
    fs::create_directory(dir.File("run"));
    ::chmod(dir.File("run").c_str(), 0755);
    runtime.Set(dir.File("run"));
    // The folder above has mode 0777 so that nobody can create the cache folder in it. Two failure
    // codes tell a refusal from a folder made in the wrong place.
    EXPECT_EQ(AsNobody([&] {
                  std::string folder;
                  if (MakePrivateFolder(folder) != FileError::None)
                      return 1;
                  return FolderOf(folder) == cacheFolder ? 0 : 2;
              }),
              0)
        << "1: no folder made, 2: made elsewhere";
    // The child created the cache folder, and its owner confirms that the switch of user took
    // effect.
    EXPECT_EQ(LstatOf(cacheFolder).st_uid, kNobody);
}

// -- Writing a private file

class PrivateFile : public PrivateFiles {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests below can count on
    // an existing folder inside the cache folder.
    void SetUp() override { ASSERT_EQ(MakePrivateFolder(folder), FileError::None); }
    // The names come in directory order, which is unspecified; sort them before comparing more
    // than one.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }
    std::string folder;
};

TEST_F(PrivateFile, IsWrittenWholeAndOnlyForTheUser) {
    // A umask that would take the owner's own permissions away.
    const ScopedUmask mask(0277);
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a", and a writer that stops at the zero would go unnoticed.
    const std::string content("a\0tape", 6);
    std::string path;
    ASSERT_EQ(WritePrivateFile(folder, "doc.vln", content, path), FileError::None);
    EXPECT_EQ(path, folder + "/doc.vln");
    EXPECT_EQ(ReadFile(path), content);
    // Under umask 0277 a file created with 0600 would end up as 0400, so the mode has to be set
    // independently of the umask.
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(LstatOf(path).st_uid, ::geteuid());
}

// Anything already at the name, a link above all, makes the write fail and
// is left as it is: the file a link points to is never written.
TEST_F(PrivateFile, NothingAlreadyAtTheNameIsWrittenThrough) {
    WriteFile(dir.File("notes.txt"), "the user's notes");
    fs::create_symlink(dir.File("notes.txt"), folder + "/link.vln");
    // The target does not exist. Opening this name for creation without insisting on a new file
    // would create new.txt outside the folder, which the check below would show.
    fs::create_symlink(dir.File("new.txt"), folder + "/dangling.vln");
    WriteFile(folder + "/there.vln", "there before");
    for (const char* name : {"link.vln", "dangling.vln", "there.vln"}) {
        std::string path = "unchanged";
        // Any error will do here; only success is ruled out.
        EXPECT_NE(WritePrivateFile(folder, name, "document", path), FileError::None) << name;
        EXPECT_EQ(path, "unchanged");
    }
    EXPECT_EQ(ReadFile(dir.File("notes.txt")), "the user's notes");
    EXPECT_FALSE(fs::exists(dir.File("new.txt")));
    EXPECT_TRUE(fs::is_symlink(folder + "/link.vln"));
    EXPECT_EQ(ReadFile(folder + "/there.vln"), "there before");
}

TEST_F(PrivateFile, OnlyAPlainNameIsTaken) {
    // The subfolder is real, so "sub/doc.vln" could be opened; it has to be refused for its slash
    // and not because the path is missing.
    fs::create_directory(folder + "/sub");
    // The last name has a zero byte inside: a system call would see just "a" and create a file of
    // that name, which the listing below would reveal.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."),
                                    std::string("sub/doc.vln"), std::string("a\0b", 3)}) {
        std::string path;
        EXPECT_EQ(WritePrivateFile(folder, name, "document", path), FileError::BadPath) << name;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(folder + "/sub"));
}

// Only into a private folder of this user: not one open to others, nor one
// reached through a link.
TEST_F(PrivateFile, IsRefusedInAFolderThatIsNotPrivate) {
    fs::create_directory(dir.File("open"));
    ::chmod(dir.File("open").c_str(), 0755);
    // Points to the fixture's own folder, which does qualify, so the link on the way is the only
    // ground for refusal.
    fs::create_directory_symlink(folder, dir.File("link"));
    for (const std::string& place : {dir.File("open"), dir.File("link")}) {
        std::string path;
        EXPECT_EQ(WritePrivateFile(place, "doc.vln", "document", path), FileError::NotPrivate)
            << place;
    }
    EXPECT_TRUE(fs::is_empty(dir.File("open")));
    EXPECT_TRUE(Entries().empty());
}

// A disk that fills up after three bytes.
int g_writes = 0;
// Stands in for write: the first call is a short write of at most three bytes, each later one
// fails with ENOSPC. The writer therefore has to carry on after a short write to meet the error at
// all.
ssize_t DiskFullAfterThreeBytes(int fd, const void* data, std::size_t n) {
    if (g_writes++ == 0)
        return ::write(fd, data, std::min<std::size_t>(n, 3));
    errno = ENOSPC;
    return -1;
}

TEST_F(PrivateFile, ThatFailsIsRemoved) {
    // The counter is global, so it starts again from zero to make the next write the short one.
    g_writes = 0;
    const FileWriteFunction old = SetFileWriteFunction(&DiskFullAfterThreeBytes);
    std::string path;
    const FileError e = WritePrivateFile(folder, "doc.vln", "the document", path);
    // Put back before any expectation, since the replacement would otherwise serve later writes in
    // this process too.
    SetFileWriteFunction(old);
    EXPECT_EQ(e, FileError::DiskFull);
    // Three of the twelve bytes had been written, so an unfinished file existed and had to be
    // taken away again.
    EXPECT_TRUE(Entries().empty());
}

// -- Removing private folders

TEST_F(PrivateFile, ItsFolderIsRemovedWithoutFollowingLinks) {
    WriteFile(dir.File("outside.txt"), "kept");
    fs::create_directory(dir.File("outside"));
    WriteFile(dir.File("outside/inner.txt"), "kept too");
    std::string path;
    ASSERT_EQ(WritePrivateFile(folder, "doc.vln", "document", path), FileError::None);
    // A subfolder with a file in it makes the removal work recursively; a bare rmdir would fail on
    // it.
    fs::create_directory(folder + "/sub");
    WriteFile(folder + "/sub/more.vln", "more");
    fs::create_symlink(dir.File("outside.txt"), folder + "/file-link");
    // The removal has to delete this link as an entry. Descending through it would delete
    // inner.txt, which lies outside.
    fs::create_directory_symlink(dir.File("outside"), folder + "/folder-link");

    EXPECT_EQ(RemovePrivateFolder(folder), FileError::None);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_EQ(ReadFile(dir.File("outside.txt")), "kept");
    EXPECT_EQ(ReadFile(dir.File("outside/inner.txt")), "kept too");
    // The second call finds nothing at the name and reports that, instead of success.
    EXPECT_EQ(RemovePrivateFolder(folder), FileError::NotFound);
}

// Only a real folder of this user named as a private folder is removed.
TEST_F(PrivateFile, NothingElseIsRemoved) {
    WriteFile(folder + "/doc.vln", "document");
    // "Linked" has six characters, so the name fits the pattern and only its being a link speaks
    // against it.
    const std::string link = dir.File(std::string(kPrivateFolderPrefix) + "Linked");
    fs::create_directory_symlink(folder, link);
    fs::create_directory(dir.File("other"));
    WriteFile(dir.File("other/notes.txt"), "notes");
    // "toolong" has seven characters, one more than the pattern allows; the folder is otherwise
    // real and this user's.
    const std::string misnamed = cache + "/" + kPrivateFolderPrefix + "toolong";
    fs::create_directory(misnamed);

    EXPECT_EQ(RemovePrivateFolder(link), FileError::NotPrivate);
    EXPECT_EQ(RemovePrivateFolder(dir.File("other")), FileError::NotPrivate);
    EXPECT_EQ(RemovePrivateFolder(misnamed), FileError::NotPrivate);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(folder + "/doc.vln"), "document");
    EXPECT_EQ(ReadFile(dir.File("other/notes.txt")), "notes");
    EXPECT_TRUE(fs::is_directory(misnamed));
}

// Folders of earlier runs go once they are old enough, from the runtime
// folder and the cache folder; recent ones (a mail client may still be
// reading) and anything that is not such a folder stay.
TEST_F(PrivateFiles, StaleFoldersOfEarlierRunsAreRemoved) {
    fs::create_directory(dir.File("run"));
    ::chmod(dir.File("run").c_str(), 0700);
    fs::create_directories(cacheFolder);
    ::chmod(cacheFolder.c_str(), 0700);
    WriteFile(dir.File("outside.txt"), "kept");
    const std::string prefix = kPrivateFolderPrefix;
    enum class Kind { Folder, File, Link };
    // Each row is one entry and whether it outlives a limit of 30 minutes. Two are to go, one in
    // each place; the others are too recent, break the name pattern or are not folders.
    const struct {
        std::string path;
        Kind kind;
        bool old;
        bool kept;
    } cases[] = {
        {dir.File("run/" + prefix + "Old001"), Kind::Folder, true, false},
        {cacheFolder + "/" + prefix + "Old002", Kind::Folder, true, false},
        {dir.File("run/" + prefix + "New001"), Kind::Folder, false, true},
        {cacheFolder + "/" + prefix + "New002", Kind::Folder, false, true},
        {cacheFolder + "/" + prefix + "Old0003", Kind::Folder, true, true}, // not the pattern
        {cacheFolder + "/vorlen-save-Old004", Kind::Folder, true, true},
        {cacheFolder + "/" + prefix + "File05", Kind::File, true, true},
        {cacheFolder + "/" + prefix + "Link06", Kind::Link, true, true},
    };
    for (const auto& c : cases) {
        if (c.kind == Kind::Folder) {
            fs::create_directory(c.path);
            // Every folder holds a link to a file outside, so removing the folder must delete the
            // link and leave outside.txt alone.
            fs::create_symlink(dir.File("outside.txt"), c.path + "/attachment.vln");
        } else if (c.kind == Kind::File) {
            WriteFile(c.path, "a file");
        } else {
            fs::create_directory_symlink(dir.File("run"), c.path);
        }
        // Comes after the folder is filled, because adding an entry would set its modification
        // time to now again.
        if (c.old)
            MakeOld(c.path);
    }

    // Nothing is removed from an unsafe runtime folder.
    runtime.Set(dir.File("run"));
    ::chmod(dir.File("run").c_str(), 0777);
    // Only Old002 in the cache folder goes; Old001 lies in the runtime folder, which is passed
    // over while it has mode 0777.
    EXPECT_EQ(RemoveStalePrivateFolders(std::chrono::minutes(30)), 1);
    EXPECT_TRUE(fs::exists(cases[0].path));
    ::chmod(dir.File("run").c_str(), 0700);
    // The runtime folder qualifies again, so Old001 follows. Old002 is already gone and does not
    // count twice.
    EXPECT_EQ(RemoveStalePrivateFolders(std::chrono::minutes(30)), 1);

    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(c.path)), c.kept) << c.path;
    EXPECT_EQ(ReadFile(dir.File("outside.txt")), "kept");
    // With no minimum age New001 and New002 go as well, while the wrong names, the file and the
    // link still stay.
    EXPECT_EQ(RemoveStalePrivateFolders(std::chrono::seconds(0)), 2) << "the recent ones";
}

// Folders of another user with the name are theirs: not removed.
TEST_F(PrivateFiles, AnotherUsersStaleFoldersAreLeft) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0755);
    fs::create_directories(cacheFolder);
    // The cache folder is given to nobody so that it passes as that user's own and the search gets
    // as far as the entries in it.
    ASSERT_EQ(::chown(cache.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(cacheFolder.c_str(), kNobody, kNobody), 0);
    ::chmod(cacheFolder.c_str(), 0700);
    const std::string theirs = cacheFolder + "/" + kPrivateFolderPrefix + "Root01";
    // Made by root after the change of owner, so it stays root's. Nobody owns the parent and could
    // delete this empty folder as far as permissions go; only the check of its owner keeps it.
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0777);
    MakeOld(theirs);
    // The count of removed folders is the exit status, so 0 means none, and a child that could not
    // switch user shows as 99.
    EXPECT_EQ(AsNobody([&] { return RemoveStalePrivateFolders(std::chrono::minutes(1)); }), 0);
    EXPECT_TRUE(fs::is_directory(theirs));
}

} // namespace
