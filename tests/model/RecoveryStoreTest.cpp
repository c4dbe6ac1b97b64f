// The recovery folder on a temporary folder: slots written, replaced and
// removed; slots left by a stopped program found stale while a running
// program's (another process holding the lock) are left alone; damaged
// copies moved aside; the background writer.
#include "model/RecoveryStore.h"
#include "model/RecoveryWriter.h"
#include "seams/ProcessState.h"
#include "support/DocTestSupport.h"
#include "support/FilesAsFound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using doc_test::ByName;
using doc_test::ReadFile;
using doc_test::Stored;
using doc_test::TempDir;
using doc_test::WriteFile;
using seams_test::AsNobody;
using seams_test::kNobody;
using test_support::FilesAsFound;
using test_support::TreeOf;

namespace fs = std::filesystem;

DocumentData Tape(std::vector<std::string> matrices) {
    DocumentData doc;
    for (const std::string& m : matrices)
        doc.matrices.push_back(Stored(m));
    return doc;
}

std::string Bytes(const DocumentData& doc) {
    return EncodeDocument(doc);
}

// One write a slot receives: the document and its path.
struct Copy {
    DocumentData document;
    std::string path;
};

// A program that writes its slots and stops without removing them, as a
// killed one does: a child process that leaves each slot with the last of
// its copies, then ends without running a destructor.
void LeaveStale(const std::string& folder, const std::vector<std::vector<Copy>>& slots) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::unique_ptr<RecoveryFile>> files;
        for (const auto& copies : slots) {
            files.push_back(RecoveryFile::Create(folder));
            if (!files.back())
                ::_exit(2);
            for (const Copy& c : copies)
                if (files.back()->Write(Bytes(c.document), c.path) != FileError::None)
                    ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

// A running program in another process: it writes a slot and holds it
// until Stop, which makes it end the way a killed program ends.
class OtherProgram {
public:
    OtherProgram(const std::string& folder, const Copy& copy) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            auto file = RecoveryFile::Create(folder);
            const char ready =
                file && file->Write(Bytes(copy.document), copy.path) == FileError::None ? 'y' : 'n';
            (void)!::write(fromChild[1], &ready, 1);
            char done = 0;
            (void)!::read(toChild[0], &done, 1); // until the parent closes it
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        char ready = 0;
        EXPECT_EQ(::read(fromChild[0], &ready, 1), 1);
        EXPECT_EQ(ready, 'y');
        ::close(fromChild[0]);
    }
    ~OtherProgram() { Stop(); }
    void Stop() {
        if (m_pid <= 0)
            return;
        ::close(m_toChild);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
};

// Runs `scan` in another process and returns how many stale slots it found
// there: what a second running copy of the program would be offered.
int StaleSeenByAnotherProcess(const std::string& folder) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(static_cast<int>(ScanRecoveryFolder(folder).stale.size()));
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string folder = dir.File("state/recovery");
};

TEST_F(RecoveryStoreTest, AStoppedProgramsCopyIsOfferedWithItsPathAndTime) {
    const std::time_t before = std::time(nullptr);
    LeaveStale(folder, {{{Tape({"1 2; 3 4"}), dir.File("system.vln")}}});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_TRUE(scan.damaged.empty());
    const StaleRecovery& slot = scan.stale.front();
    EXPECT_EQ(slot.documentPath, dir.File("system.vln"));
    EXPECT_EQ(slot.Title(), "system.vln");
    EXPECT_GE(slot.time, before);
    EXPECT_LE(slot.time, std::time(nullptr));
    EXPECT_EQ(Bytes(slot.document), Bytes(Tape({"1 2; 3 4"})));
    // The copy is the document file itself: Save's bytes.
    EXPECT_EQ(ReadFile(slot.names.document), Bytes(Tape({"1 2; 3 4"})));
}

TEST_F(RecoveryStoreTest, TheNewestWriteReplacesTheCopyAndAnUntitledOneHasNoPath) {
    LeaveStale(folder, {{{Tape({"1"}), ""}, {Tape({"1", "2"}), ""}, {Tape({"1", "2", "3"}), ""}}});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(scan.stale[0].Title(), "Untitled");
    EXPECT_EQ(scan.stale[0].documentPath, "");
    EXPECT_EQ(Bytes(scan.stale[0].document), Bytes(Tape({"1", "2", "3"})));
    // One slot is three files: the document, its info and its lock.
    EXPECT_EQ(dir.Entries().size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
}

TEST_F(RecoveryStoreTest, ASavedDocumentsPathReplacesTheUntitledOne) {
    LeaveStale(folder, {{{Tape({"1"}), ""}, {Tape({"1", "2"}), "/tmp/saved.vln"}}});
    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(scan.stale[0].documentPath, "/tmp/saved.vln");
}

TEST_F(RecoveryStoreTest, TwoDocumentsAtOnceKeepSlotsOfTheirOwn) {
    std::filesystem::create_directories(dir.File("a"));
    std::filesystem::create_directories(dir.File("b"));
    LeaveStale(folder,
               {{{Tape({"1"}), dir.File("a/one.vln")}}, {{Tape({"2; 2"}), dir.File("b/two.vln")}}});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 2u);
    std::set<std::string> found;
    for (const StaleRecovery& s : scan.stale)
        found.insert(s.documentPath + " " + doc_test::Text(s.document.matrices.at(0)));
    EXPECT_EQ(found, (std::set<std::string>{dir.File("a/one.vln") + " 1",
                                            dir.File("b/two.vln") + " 2; 2"}));
}

TEST_F(RecoveryStoreTest, ARemovedCopyIsGoneAndTheEndOfTheSlotLeavesNothing) {
    auto file = RecoveryFile::Create(folder);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Write(Bytes(Tape({"5"})), "/x/y.vln"), FileError::None);
    EXPECT_TRUE(std::filesystem::exists(file->Names().document));
    EXPECT_TRUE(std::filesystem::exists(file->Names().info));

    // Saved, or closed without saving: the copy goes, the slot stays.
    file->Remove();
    EXPECT_FALSE(std::filesystem::exists(file->Names().document));
    EXPECT_FALSE(std::filesystem::exists(file->Names().info));
    EXPECT_TRUE(std::filesystem::exists(file->Names().lock));
    // Written again after a later change.
    ASSERT_EQ(file->Write(Bytes(Tape({"6"})), "/x/y.vln"), FileError::None);
    EXPECT_EQ(ReadFile(file->Names().document), Bytes(Tape({"6"})));
    EXPECT_EQ(ReadFile(file->Names().info), "Vorlen recovery\n/x/y.vln");

    // The program ends normally.
    file.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(RecoveryStoreTest, ARunningProgramsCopyIsNeverOfferedNorTouched) {
    OtherProgram other(folder, {Tape({"7 8"}), dir.File("live.vln")});
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator());

    RecoveryScan scan = ScanRecoveryFolder(folder);
    EXPECT_TRUE(scan.stale.empty());
    EXPECT_TRUE(scan.damaged.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              filesBefore);

    // Killed: now it is stale.
    other.Stop();
    scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(scan.stale[0].documentPath, dir.File("live.vln"));
}

TEST_F(RecoveryStoreTest, ASlotBeingOfferedIsNotOfferedToASecondCopy) {
    LeaveStale(folder, {{{Tape({"1"}), ""}}});
    RecoveryScan first = ScanRecoveryFolder(folder);
    ASSERT_EQ(first.stale.size(), 1u);
    EXPECT_EQ(StaleSeenByAnotherProcess(folder), 0);

    // Later: the lock goes, the files stay for the next start.
    first.stale.clear();
    EXPECT_EQ(StaleSeenByAnotherProcess(folder), 1);
    EXPECT_EQ(ScanRecoveryFolder(folder).stale.size(), 1u);
}

TEST_F(RecoveryStoreTest, DiscardDeletesTheCopy) {
    LeaveStale(folder, {{{Tape({"1"}), "/d/gone.vln"}}});
    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    DiscardRecovery(scan.stale[0]);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(ScanRecoveryFolder(folder).stale.empty());
}

TEST_F(RecoveryStoreTest, ARecoveredSlotIsWrittenOnAndHeldByTheProgramThatTookIt) {
    LeaveStale(folder, {{{Tape({"1"}), "/r/kept.vln"}}});
    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    const RecoveryNames names = scan.stale[0].names;
    auto file = AdoptRecovery(std::move(scan.stale[0]));
    scan.stale.clear();

    EXPECT_EQ(StaleSeenByAnotherProcess(folder), 0);
    ASSERT_EQ(file->Write(Bytes(Tape({"1", "2"})), "/r/kept.vln"), FileError::None);
    EXPECT_EQ(ReadFile(names.document), Bytes(Tape({"1", "2"})));
    file.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A copy spoilt after it was written: it is reported and moved aside with
// its bytes, never deleted, and the scan goes on to the good ones.
struct DamageCase {
    const char* name;
    bool spoilDocument; // else the info
    std::size_t keep;   // bytes kept (npos: replaced by `bytes`)
    const char* bytes;
};

class DamagedCopyTest : public RecoveryStoreTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCopyTest, IsMovedAsideAndReported) {
    const DamageCase& c = GetParam();
    LeaveStale(folder, {{{Tape({"1 2 3; 4 5 6", "7"}), dir.File("bad.vln")}}});
    LeaveStale(folder, {{{Tape({"9"}), dir.File("good.vln")}}});
    RecoveryScan first = ScanRecoveryFolder(folder);
    ASSERT_EQ(first.stale.size(), 2u);
    const auto bad = std::find_if(first.stale.begin(), first.stale.end(),
                                  [](const auto& s) { return s.Title() == "bad.vln"; });
    const RecoveryNames names = bad->names;
    first.stale.clear();

    const std::string& target = c.spoilDocument ? names.document : names.info;
    std::string spoilt = ReadFile(target);
    spoilt = c.keep == std::string::npos ? c.bytes : spoilt.substr(0, c.keep);
    WriteFile(target, spoilt);

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(scan.stale[0].Title(), "good.vln");
    ASSERT_EQ(scan.damaged.size(), 1u);
    EXPECT_EQ(scan.damaged[0], names.document + ".damaged");
    EXPECT_FALSE(std::filesystem::exists(names.document));
    EXPECT_EQ(ReadFile(target + ".damaged"), spoilt);

    // Moved aside once; the next start is not troubled again.
    scan.stale.clear();
    const RecoveryScan again = ScanRecoveryFolder(folder);
    EXPECT_TRUE(again.damaged.empty());
    EXPECT_EQ(again.stale.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedCopyTest,
    ::testing::Values(DamageCase{"TruncatedDocument", true, 20, ""},
                      DamageCase{"EmptyDocument", true, 0, ""},
                      DamageCase{"GarbageDocument", true, std::string::npos, "not a document"},
                      DamageCase{"ForeignInfo", false, std::string::npos, "something else\n/p"}),
    ByName());

TEST_F(RecoveryStoreTest, TheSecondOfTwoDamagedCopiesOfTheSameNameIsKeptToo) {
    std::filesystem::create_directories(folder);
    const RecoveryNames names = RecoveryNames::For(folder, "1-2-3");
    WriteFile(names.document, "first");
    WriteFile(names.document + ".damaged", "earlier");
    const RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.damaged.size(), 1u);
    EXPECT_EQ(scan.damaged[0], names.document + ".damaged-2");
    EXPECT_EQ(ReadFile(names.document + ".damaged"), "earlier");
    EXPECT_EQ(ReadFile(names.document + ".damaged-2"), "first");
}

TEST_F(RecoveryStoreTest, AMissingFolderHasNothingAndLeftoversWithoutACopyAreCleared) {
    EXPECT_TRUE(ScanRecoveryFolder(dir.File("none")).stale.empty());

    std::filesystem::create_directories(folder);
    const RecoveryNames lone = RecoveryNames::For(folder, "9-9-9");
    WriteFile(lone.lock, "");
    WriteFile(lone.info, "Vorlen recovery\n/x.vln");
    const RecoveryNames info = RecoveryNames::For(folder, "8-8-8");
    WriteFile(info.info, "Vorlen recovery\n");
    EXPECT_TRUE(ScanRecoveryFolder(folder).stale.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// -- What the folder holds that this program did not write as it should

mode_t Mode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The files of a readable slot, written by hand by whoever runs this: what
// a program stopped long ago, or someone else, left.
void PlantSlot(const std::string& folder, const std::string& id, const std::string& infoPath) {
    const RecoveryNames names = RecoveryNames::For(folder, id);
    WriteFile(names.document, Bytes(Tape({"6 6"})));
    WriteFile(names.info, "Vorlen recovery\n" + infoPath);
    WriteFile(names.lock, "");
}

// A recovery folder that is not this user's alone: it is neither read nor
// written, and everything in and around it stays as it was.
struct RefusedFolderCase {
    friend void PrintTo(const RefusedFolderCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool byAnotherUser; // planted by nobody (only when the tests run as root)
    // Plants what stands at `folder`; `elsewhere` is a folder it may use.
    void (*plant)(const std::string& folder, const std::string& elsewhere);
};

class RefusedFolderTest : public RecoveryStoreTest,
                          public ::testing::WithParamInterface<RefusedFolderCase> {};

void LinkToAFolderWithASlot(const std::string& folder, const std::string& elsewhere) {
    ::mkdir(elsewhere.c_str(), 0777);
    ::chmod(elsewhere.c_str(), 0777);
    PlantSlot(elsewhere, "1-1-1", elsewhere + "/planted.vln");
    if (::symlink(elsewhere.c_str(), folder.c_str()) != 0)
        ::_exit(3);
}

void FolderWithASlot(const std::string& folder, const std::string&) {
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    PlantSlot(folder, "1-1-1", folder + "/planted.vln");
}

void AFileInstead(const std::string& folder, const std::string&) {
    WriteFile(folder, "not a folder");
}

TEST_P(RefusedFolderTest, IsNeitherReadNorWritten) {
    const RefusedFolderCase& c = GetParam();
    fs::create_directories(dir.File("state"));
    if (c.byAnotherUser) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
        ::chmod(dir.Path().c_str(), 0777);
        ::chmod(dir.File("state").c_str(), 0777);
        ASSERT_EQ(AsNobody([&] {
                      c.plant(folder, dir.File("state/elsewhere"));
                      return 0;
                  }),
                  0);
    } else {
        c.plant(folder, dir.File("state/elsewhere"));
    }
    const auto before = FilesAsFound(TreeOf(dir.Path().string()));

    const RecoveryScan scan = ScanRecoveryFolder(folder);
    EXPECT_EQ(scan.folderError, FileError::NotPrivate);
    EXPECT_TRUE(scan.stale.empty());
    FileError why = FileError::None;
    EXPECT_FALSE(RecoveryFile::Create(folder, &why));
    EXPECT_EQ(why, FileError::NotPrivate);
    EXPECT_EQ(FilesAsFound(TreeOf(dir.Path().string())), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedFolderTest,
    ::testing::Values(RefusedFolderCase{"ALink", false, &LinkToAFolderWithASlot},
                      RefusedFolderCase{"AFile", false, &AFileInstead},
                      RefusedFolderCase{"AnotherUsersLink", true, &LinkToAFolderWithASlot},
                      RefusedFolderCase{"AnotherUsersFolder", true, &FolderWithASlot}),
    ByName());

TEST_F(RecoveryStoreTest, TheFolderAndItsFilesAreTheUsersAloneWhateverTheUmask) {
    seams_test::ScopedUmask none(0);
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0777);
    auto file = RecoveryFile::Create(folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(Mode(folder), 0700u);
    const RecoveryNames names = file->Names();
    ASSERT_EQ(file->Write(Bytes(Tape({"1"})), dir.File("a.vln")), FileError::None);
    for (const std::string& path : {names.document, names.info, names.lock})
        EXPECT_EQ(Mode(path), 0600u) << path;

    // Copies an earlier version left open to others are closed when next
    // written.
    ::chmod(names.document.c_str(), 0644);
    ::chmod(names.info.c_str(), 0644);
    ASSERT_EQ(file->Write(Bytes(Tape({"2"})), dir.File("b.vln")), FileError::None);
    EXPECT_EQ(Mode(names.document), 0600u);
    EXPECT_EQ(Mode(names.info), 0600u);

    // Opened to others by hand: the scan closes it before it looks in.
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(ScanRecoveryFolder(folder).stale.empty());
    EXPECT_EQ(Mode(folder), 0700u);
}

TEST_F(RecoveryStoreTest, ACopyThatIsALinkIsNeitherReadNorWrittenThrough) {
    const std::string other = dir.File("other.vln");
    const std::string otherBytes = Bytes(Tape({"9 9; 9 9"}));
    WriteFile(other, otherBytes);
    LeaveStale(folder, {{{Tape({"1"}), ""}}});
    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    const RecoveryNames recovered = scan.stale[0].names;
    auto file = AdoptRecovery(std::move(scan.stale[0]));

    // Recovered, then its copy swapped for a link to another document.
    fs::remove(recovered.document);
    fs::create_symlink(other, recovered.document);
    EXPECT_EQ(file->Write(Bytes(Tape({"2"})), ""), FileError::NotPrivate);
    file.reset();
    EXPECT_EQ(ReadFile(other), otherBytes);

    // Left stale with its copy a link: moved aside as it is, never read.
    LeaveStale(folder, {{{Tape({"3"}), ""}}});
    scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    const RecoveryNames stale = scan.stale[0].names;
    scan.stale.clear();
    fs::remove(stale.document);
    fs::create_symlink(other, stale.document);
    scan = ScanRecoveryFolder(folder);
    EXPECT_TRUE(scan.stale.empty());
    EXPECT_EQ(scan.damaged, std::vector<std::string>{stale.document + ".damaged"});
    EXPECT_TRUE(fs::is_symlink(stale.document + ".damaged"));
    EXPECT_EQ(ReadFile(other), otherBytes);
}

// The path an info file names is the recovered document's only where a
// document may be; anything else comes back untitled, so that Save asks.
struct InfoPathCase {
    friend void PrintTo(const InfoPathCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    const char* path;  // in the test folder ("doc.vln" and the folder
    bool inTestFolder; // "sub" are there), else as it is
    bool kept;
};

class InfoPathTest : public RecoveryStoreTest,
                     public ::testing::WithParamInterface<InfoPathCase> {};

TEST_P(InfoPathTest, IsKeptOnlyWhereADocumentMayBe) {
    const InfoPathCase& c = GetParam();
    WriteFile(dir.File("doc.vln"), "a document");
    fs::create_directory(dir.File("sub"));
    const std::string path = c.inTestFolder ? dir.File("") + c.path : std::string(c.path);
    LeaveStale(folder, {{{Tape({"1"}), path}}});
    const RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(scan.stale[0].documentPath, c.kept ? path : "");
    EXPECT_EQ(IsRecoverablePath(path), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, InfoPathTest,
    ::testing::Values(InfoPathCase{"AnExistingDocument", "doc.vln", true, true},
                      InfoPathCase{"ANewOneInAFolder", "sub/new.vln", true, true},
                      InfoPathCase{"Relative", "doc.vln", false, false},
                      InfoPathCase{"WithALineBreakAtItsEnd", "doc.vln\n", true, false},
                      InfoPathCase{"WithALineBreak", "a\nb.vln", true, false},
                      InfoPathCase{"WithATab", "a\tb.vln", true, false},
                      InfoPathCase{"WithADelete",
                                   "a\x7f"
                                   "b.vln",
                                   true, false},
                      InfoPathCase{"AFolder", "sub", true, false},
                      InfoPathCase{"InAMissingFolder", "none/new.vln", true, false},
                      InfoPathCase{"ADevice", "/dev/null", false, false}),
    ByName());

// Another user (here nobody, when the tests run as root) may write in the
// folder while it is open to others, as a folder an older version made.
class WithAnotherUser : public RecoveryStoreTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
        fs::create_directories(folder);
        for (const std::string& path : {dir.Path().string(), dir.File("state"), folder})
            ::chmod(path.c_str(), 0777);
    }
};

enum class By { Nobody, Us, Them };

// A slot some of whose files another user wrote: left alone, never offered
// nor removed, and counted.
struct OthersSlotCase {
    friend void PrintTo(const OthersSlotCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    By document, info, lock;
};

class OthersSlotTest : public WithAnotherUser,
                       public ::testing::WithParamInterface<OthersSlotCase> {};

TEST_P(OthersSlotTest, IsLeftAloneAndCounted) {
    const OthersSlotCase& c = GetParam();
    const RecoveryNames theirs = RecoveryNames::For(folder, "7-7-7");
    const std::vector<std::pair<std::string, By>> files = {
        {theirs.document, c.document}, {theirs.info, c.info}, {theirs.lock, c.lock}};
    const auto plant = [&](By by) {
        for (const auto& [path, whose] : files)
            if (whose == by)
                WriteFile(path, path == theirs.document ? Bytes(Tape({"7"}))
                                : path == theirs.info   ? "Vorlen recovery\n" + dir.File("t.vln")
                                                        : std::string());
        return std::all_of(files.begin(), files.end(), [&](const auto& file) {
            return file.second != by || fs::exists(file.first);
        });
    };
    ASSERT_TRUE(plant(By::Us));
    ASSERT_EQ(AsNobody([&] { return plant(By::Them) ? 0 : 1; }), 0);
    // A slot of this user's own, left by a program that stopped.
    LeaveStale(folder, {{{Tape({"1"}), ""}}});
    const auto before = FilesAsFound({theirs.document, theirs.info, theirs.lock});

    for (int start = 0; start < 2; ++start) {
        RecoveryScan scan = ScanRecoveryFolder(folder);
        ASSERT_EQ(scan.stale.size(), 1u);
        EXPECT_EQ(doc_test::Text(scan.stale[0].document.matrices.at(0)), "1");
        EXPECT_EQ(scan.othersSlots, 1);
        EXPECT_EQ(FilesAsFound({theirs.document, theirs.info, theirs.lock}), before);
    }
    EXPECT_EQ(Mode(folder), 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OthersSlotTest,
    ::testing::Values(OthersSlotCase{"AllTheirs", By::Them, By::Them, By::Them},
                      OthersSlotCase{"TheirLock", By::Us, By::Us, By::Them},
                      OthersSlotCase{"TheirCopy", By::Them, By::Us, By::Us},
                      OthersSlotCase{"TheirInfo", By::Us, By::Them, By::Us},
                      OthersSlotCase{"TheirLoneLock", By::Nobody, By::Nobody, By::Them},
                      OthersSlotCase{"TheirLoneInfo", By::Nobody, By::Them, By::Nobody}),
    ByName());

// The other way round: a run as root left a slot in nobody's folder (the
// same home), and nobody's next start leaves it alone and says so.
TEST_F(WithAnotherUser, ASlotOfTheUserWhoRanBeforeIsLeftAloneByTheNext) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ::chmod(folder.c_str(), 0700);
    PlantSlot(folder, "5-5-5", dir.File("root.vln"));
    const std::vector<std::string> files = TreeOf(folder);
    const auto before = FilesAsFound(files);
    EXPECT_EQ(AsNobody([&] {
                  const RecoveryScan scan = ScanRecoveryFolder(folder);
                  return scan.stale.empty() && scan.othersSlots == 1 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(FilesAsFound(files), before);
}

// The issue as it was met: another user planted a slot whose copy is a
// link to this user's document and whose info names another of this
// user's files. Neither is read, written nor named.
TEST_F(WithAnotherUser, APlantedSlotWithALinkTouchesNothingOfTheUsers) {
    const std::string victim = dir.File("victim.vln");
    const std::string named = dir.File("named.vln");
    WriteFile(victim, Bytes(Tape({"4 4"})));
    WriteFile(named, "the user's notes");
    const RecoveryNames planted = RecoveryNames::For(folder, "6-6-6");
    ASSERT_EQ(AsNobody([&] {
                  WriteFile(planted.info, "Vorlen recovery\n" + named);
                  WriteFile(planted.lock, "");
                  return ::symlink(victim.c_str(), planted.document.c_str()) == 0 ? 0 : 1;
              }),
              0);
    const auto before = FilesAsFound({victim, named, planted.document, planted.info, planted.lock});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    EXPECT_TRUE(scan.stale.empty());
    EXPECT_EQ(scan.othersSlots, 1);
    auto file = RecoveryFile::Create(folder);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Write(Bytes(Tape({"5"})), ""), FileError::None);
    file.reset();
    EXPECT_EQ(FilesAsFound({victim, named, planted.document, planted.info, planted.lock}), before);
}

// -- Left by writes that were cut short

// A program killed in the middle of writing its copy: the write writes half
// of what it is given, then the process ends.
ssize_t HalfThenKilled(int fd, const void* data, std::size_t n) {
    (void)!::write(fd, data, n / 2);
    ::_exit(0);
}

// A program that wrote `written` whole, then was killed writing `cut`.
void LeaveKilledWrite(const std::string& folder, const DocumentData& written,
                      const DocumentData& cut) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto file = RecoveryFile::Create(folder);
        if (!file || file->Write(Bytes(written), "") != FileError::None)
            ::_exit(3);
        SetFileWriteFunction(&HalfThenKilled);
        file->Write(Bytes(cut), "");
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RecoveryStoreTest, TheTemporariesOfWritesCutShortGoAtTheNextScan) {
    for (const char* k : {"1", "2", "3"})
        LeaveKilledWrite(folder, Tape({k}), Tape({k, "0 0 0"}));
    const auto temps = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".vorlen-save-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    };
    ASSERT_EQ(temps().size(), 3u);
    // One a running program's write holds locked stays.
    const std::string running = ".doc-1-2-3.vln.vorlen-save-AbCdEf";
    WriteFile(folder + "/" + running, "partial");
    const int held = ::open((folder + "/" + running).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ::close(held);
    EXPECT_EQ(temps(), std::vector<std::string>{running});
    std::set<std::string> copies;
    for (const StaleRecovery& s : scan.stale)
        copies.insert(doc_test::Text(s.document.matrices.at(0)) + "/" +
                      std::to_string(s.document.matrices.size()));
    EXPECT_EQ(copies, (std::set<std::string>{"1/1", "2/1", "3/1"})) << "the last whole copies";
}

// -- Read as documents are opened

TEST_F(RecoveryStoreTest, BytesAfterACopyAreNeverLoaded) {
    LeaveStale(folder, {{{Tape({"1 2; 3 4", "5"}), ""}}});
    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    const std::string copy = scan.stale[0].names.document;
    scan.stale.clear();
    {
        std::ofstream out(copy, std::ios::binary | std::ios::app);
        out << "junk that follows";
    }
    ASSERT_EQ(::truncate(copy.c_str(), 500LL << 20), 0);

    const std::uint64_t before = FileBytesRead();
    scan = ScanRecoveryFolder(folder);
    EXPECT_LT(FileBytesRead() - before, 1u << 20);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_EQ(Bytes(scan.stale[0].document), Bytes(Tape({"1 2; 3 4", "5"})));
}

// -- The background writer

TEST_F(RecoveryStoreTest, TheWriterWritesTheNewestStateAndRemovesOnRequest) {
    auto file = RecoveryFile::Create(folder);
    ASSERT_TRUE(file);
    const RecoveryNames names = file->Names();
    RecoveryWriter writer(std::move(file));
    for (int k = 1; k <= 50; ++k)
        writer.Post(Bytes(Tape({std::to_string(k)})), "/w/doc.vln");
    writer.WaitIdle();
    EXPECT_EQ(ReadFile(names.document), Bytes(Tape({"50"})));
    EXPECT_GE(writer.WritesDone(), 1);
    EXPECT_LE(writer.WritesDone(), 50);
    EXPECT_EQ(writer.LastError(), FileError::None);

    // A state still waiting when the document is saved is never written.
    writer.Post(Bytes(Tape({"51"})), "/w/doc.vln");
    writer.Remove();
    writer.WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(names.document));
    EXPECT_FALSE(std::filesystem::exists(names.info));
    EXPECT_TRUE(std::filesystem::exists(names.lock));
}

TEST_F(RecoveryStoreTest, TheWriterEndingNormallyLeavesNothing) {
    {
        RecoveryWriter writer(RecoveryFile::Create(folder));
        writer.Post(Bytes(Tape({"1"})), "");
        writer.WaitIdle();
        EXPECT_FALSE(std::filesystem::is_empty(folder));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
