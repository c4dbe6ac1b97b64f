// The recovery folder on a temporary folder: slots written, replaced and
// removed; slots left by a stopped program found stale while a running
// program's (another process holding the lock) are left alone; damaged
// copies moved aside; the background writer.
#include "model/RecoveryStore.h"
#include "model/RecoveryWriter.h"
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using doc_test::ByName;
using doc_test::ReadFile;
using doc_test::Stored;
using doc_test::TempDir;
using doc_test::WriteFile;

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
    LeaveStale(folder, {{{Tape({"1 2; 3 4"}), "/home/a/system.vln"}}});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 1u);
    EXPECT_TRUE(scan.damaged.empty());
    const StaleRecovery& slot = scan.stale.front();
    EXPECT_EQ(slot.documentPath, "/home/a/system.vln");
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
    LeaveStale(folder, {{{Tape({"1"}), "/a/one.vln"}}, {{Tape({"2; 2"}), "/b/two.vln"}}});

    RecoveryScan scan = ScanRecoveryFolder(folder);
    ASSERT_EQ(scan.stale.size(), 2u);
    std::set<std::string> found;
    for (const StaleRecovery& s : scan.stale)
        found.insert(s.documentPath + " " + doc_test::Text(s.document.matrices.at(0)));
    EXPECT_EQ(found, (std::set<std::string>{"/a/one.vln 1", "/b/two.vln 2; 2"}));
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
    OtherProgram other(folder, {Tape({"7 8"}), "/o/live.vln"});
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
    EXPECT_EQ(scan.stale[0].documentPath, "/o/live.vln");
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
    LeaveStale(folder, {{{Tape({"1 2 3; 4 5 6", "7"}), "/p/bad.vln"}}});
    LeaveStale(folder, {{{Tape({"9"}), "/p/good.vln"}}});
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
