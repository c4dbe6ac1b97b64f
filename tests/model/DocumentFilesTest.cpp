// The document's save, open and file commands on real files, with their
// messages.
#include "seams/FileDialog.h"
#include "seams/FileIO.h"
#include "seams/LongWork.h"
#include "seams/ProcessState.h"
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::ReadFile;
using doc_test::Stored;
using doc_test::TempDir;
using doc_test::WriteFile;

// -- Saving the document

class SavingDocument : public doc_test::DocFixture {
protected:
    // The flag is set by hand so that a save that succeeds can be seen to clear it and one that
    // fails to leave it set. The memory makes sure that more than the tape has to reach the file.
    void SetUp() override {
        Push("1 2; 3 4");
        doc.m_memories[2] = Stored("5");
        doc.SetModifiedFlag(true);
    }
};

// The file exists beforehand, so this is a save over older contents: what is read back must be the
// new document and nothing of the old text.
TEST_F(SavingDocument, WritesContentsAndClearsModified) {
    const std::string path = dir.File("doc.vln");
    WriteFile(path, "older contents");
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReadFile(path), doc_test::Contents(doc));
    EXPECT_FALSE(doc.IsModified());
    // No temporary file or copy may stay beside the document after a save that worked.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

// The file's own mode is enough for a refusal, although the test folder would allow a new file to
// be put in its place. The older contents and the modified flag stay, so the user can still save
// elsewhere.
TEST_F(SavingDocument, ReadOnlyFileIsRefusedAndKept) {
    const std::string path = dir.File("doc.vln");
    WriteFile(path, "older contents");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(messages.Texts(),
              std::vector<std::string>{"Unable to write to " + path +
                                       ", it is read-only or opened by someone else."});
    EXPECT_EQ(messages.shown[0].type & kMessageBoxIcons, MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadFile(path), "older contents");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.vln"});
}

// Another user's file in a shared folder, which we may write: the save
// writes into it, and when that fails part way the message says where the
// whole document was kept.
TEST_F(SavingDocument, IntoAnotherUsersFileThatFailsPartWaySaysWhereTheCopyIs) {
    // Changing to another user takes root's rights; without them the test is skipped, not failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0777);
    const std::string path = dir.File("shared.vln");
    WriteFile(path, "older contents");
    ::chmod(path.c_str(), 0666);
    // The change of user cannot be taken back, so it happens in a child process. What the child
    // finds reaches the parent through its exit status, as a failed EXPECT in the child would not
    // count in the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups go first and the user last: once the user is no longer root, the calls for
        // the groups would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        // The copy beside the file is written whole, the file itself fails.
        static int writes = 0;
        // Call 1 goes through to the real write and so completes the copy; from call 2 on the disk
        // seems full, which hits the shared file. A save that needed two calls for the copy would
        // fail earlier and not test this case.
        SetFileWriteFunction([](int fd, const void* data, std::size_t n) -> ssize_t {
            if (++writes == 1)
                return ::write(fd, data, n);
            errno = ENOSPC;
            return -1;
        });
        const bool saved = doc.OnSaveDocument(path);
        // The message must name both the file that is now incomplete and the copy, because the
        // copy is where the whole document can be found.
        const std::vector<std::string> expected = {
            path + " could not be written completely; the whole document was kept in " + path +
            ".vorlen-copy."};
        ::_exit(!saved && messages.Texts() == expected && doc.IsModified() ? 0 : 1);
    }
    int status = 0;
    // The files are looked at after the child has ended, so its writes are done. WIFEXITED comes
    // first, since WEXITSTATUS has a meaning only for a normal exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported as expected, 99: could not switch user";
    // The parent's own document was not touched by the child, so it still gives the contents that
    // the copy must hold.
    EXPECT_EQ(ReadFile(path + ".vorlen-copy"), doc_test::Contents(doc));
    // The file was emptied before the write that failed, so its older contents are gone and the
    // copy matters.
    EXPECT_EQ(ReadFile(path), "");
}

// Another user's file we may write, in a folder where we may not create
// files: the whole document goes first to our cache folder, which here is a
// link. The save is refused, and the message says which folder and what to
// do.
TEST_F(SavingDocument, ThroughACacheFolderThatIsNotPrivateSaysWhichFolder) {
    // As above, switching to a second user needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to switch to nobody";
    ::chmod(dir.Path().c_str(), 0755);
    // With the folder at 0755 and the file at 0666, the other user can write into the file but
    // cannot create a copy beside it, which sends the save to the cache folder.
    const std::string path = dir.File("shared.vln");
    WriteFile(path, "older contents");
    ::chmod(path.c_str(), 0666);
    // Open to everyone, so that the folder the link leads to can be written: what is left as the
    // reason to refuse is the link itself, not missing rights.
    TempDir home;
    ::chmod(home.Path().c_str(), 0777);
    std::filesystem::create_directories(home.File("cache"));
    std::filesystem::create_directory_symlink(home.Path(), home.File("cache/vorlen"));
    const std::string cacheFolder = home.File("cache/vorlen");
    EXPECT_EQ(seams_test::AsNobody([&] {
                  ::setenv("XDG_CACHE_HOME", home.File("cache").c_str(), 1);
                  // Set inside the part that runs as the other user, before the save looks for its
                  // cache folder. The codes tell the failures apart: 1 for a save that went
                  // through or a wrong number of messages, 2 for a message that lacks one of the
                  // three pieces of text.
                  if (doc.OnSaveDocument(path) || messages.Texts().size() != 1)
                      return 1;
                  // The comma after the cache folder makes sure that the path named ends there and
                  // is not a longer one inside it.
                  const std::string text = messages.Texts()[0];
                  return text.find(path) != std::string::npos &&
                                 text.find(cacheFolder + ",") != std::string::npos &&
                                 text.find("Remove or rename it") != std::string::npos
                             ? 0
                             : 2;
              }),
              0)
        << "1: saved, or not one message; 2: the message does not say it";
    // The refusal comes before the file is touched: without a whole copy elsewhere, writing into
    // it could lose both versions.
    EXPECT_EQ(ReadFile(path), "older contents");
}

struct UnwritableCase {
    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string path; // relative to the test folder unless absolute
};

class SavingToUnwritablePlace : public SavingDocument,
                                public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SavingToUnwritablePlace, FailsAndChangesNothing) {
    // front() needs a path that is not empty. A leading slash marks an absolute path, used for
    // /proc; the others are put under the test folder.
    const std::string& p = GetParam().path;
    const std::string path = p.front() == '/' ? p : dir.File(p);
    // Made for each case, though one of them saves onto it, so that the list taken next already
    // holds it and a stray file would stand out.
    std::filesystem::create_directory(dir.File("folder"));
    const auto before = dir.Entries();

    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(dir.Entries(), before);
    // The list of entries does not look inside the folder, so a temporary file left in there needs
    // a check of its own.
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
}

// Three different obstacles, one message: the parent folder is missing, the place takes no new
// files, or the name belongs to a folder.
INSTANTIATE_TEST_SUITE_P(Places, SavingToUnwritablePlace,
                         ::testing::Values(UnwritableCase{"missing_folder", "missing/doc.vln"},
                                           UnwritableCase{"proc", "/proc/vorlen-doc.vln"},
                                           UnwritableCase{"folder_as_file", "folder"}),
                         ByName());

// -- Opening a file that cannot be read

class OpeningDocument : public doc_test::DocFixture {
protected:
    // The document starts with a path, a modified flag, a typed matrix and two memories, so a
    // failed open has something to spoil in each. `before` is taken last, when the contents are
    // complete.
    void SetUp() override {
        Push("1 2; 3 4", Augmented);
        doc.m_memories[0] = Stored("6");
        doc.m_memories[1] = Stored("5");
        doc.SetPathName(dir.File("current.vln"));
        doc.SetModifiedFlag(true);
        before = doc_test::Contents(doc);
    }
    std::string before;
};

// An open that fails must leave the path and title too, or the next save would go to a file that
// was never read.
TEST_F(OpeningDocument, MissingFileIsReportedAndDocumentKept) {
    const std::string path = dir.File("missing.vln");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{path + " was not found."});
    EXPECT_EQ(messages.shown[0].type & kMessageBoxIcons, MB_ICONEXCLAMATION);
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_EQ(doc.GetPathName(), dir.File("current.vln"));
    EXPECT_EQ(doc.GetTitle(), "current.vln");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.m_bOpened);
}

// The path runs through a plain file as if it were a folder. The system reports that differently
// from a missing file, and the message differs as well.
TEST_F(OpeningDocument, BadPathIsReportedAndDocumentKept) {
    const std::string file = dir.File("plain.vln");
    WriteFile(file, "x");
    const std::string path = file + "/inside.vln";
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{path +
                                       "\nCannot find this file.\nPlease verify that the correct "
                                       "path and file name are given."});
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_TRUE(doc.IsModified());
}

// Here only the number of messages is fixed, not their wording; what counts is that the document
// survives.
TEST_F(OpeningDocument, FolderIsReportedAndDocumentKept) {
    EXPECT_FALSE(doc.OnOpenDocument(dir.Path().string()));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.m_bOpened);
}

// An empty file counts as opened: path, title and flags now belong to it. The tape and memory 1
// stay as they were, but memory 0 is expected to be empty, which is why the fixture fills both.
TEST_F(OpeningDocument, EmptyFileOpensAndReadsNothing) {
    const std::string path = dir.File("empty.vln");
    WriteFile(path, "");
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc_test::Text(doc.m_matrices[0]), "1 2; 3 4");
    EXPECT_TRUE(doc.m_memories[1].has_value());
    EXPECT_FALSE(doc.m_memories[0].has_value());
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "empty.vln");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.m_bOpened);
}

// -- File New and File Open with the offer to save

class FileCommands : public doc_test::DocFixture {
protected:
    void SetUp() override {
        Push("1 2");
        doc.m_memories[0] = Stored("3");
        doc.m_memories[4] = Stored("4");
        doc.AddUpdateListener([this] { ++updates; });
        // Stands in for the file dialog: it notes the suggested name and returns the prepared
        // answer. These tests reach it when saving, so a call that asks to open a file fails the
        // test.
        m_previousDialog = SetFileDialogHandler([this](bool forOpening, const std::string& s) {
            asked.push_back(s);
            EXPECT_FALSE(forOpening);
            return dialogAnswer;
        });
    }
    // The handler holds a pointer to this fixture, so it has to be replaced before the fixture
    // goes away.
    void TearDown() override { SetFileDialogHandler(std::move(m_previousDialog)); }

    void ExpectEmptied() {
        EXPECT_TRUE(doc.m_matrices.empty());
        for (const auto& slot : doc.m_memories)
            EXPECT_FALSE(slot.has_value());
        EXPECT_EQ(doc.GetTitle(), "Untitled");
        EXPECT_EQ(doc.GetPathName(), "");
        EXPECT_FALSE(doc.IsModified());
    }

    int updates = 0;
    std::vector<std::string> asked;
    // Left unset, it means that the user cancelled the dialog.
    std::optional<std::string> dialogAnswer;

private:
    FileDialogHandler m_previousDialog;
};

// Nothing is modified, so there is no question, and the emptying is announced to the views once.
TEST_F(FileCommands, NewOnUnmodifiedDocumentEmptiesItWithoutAsking) {
    EXPECT_TRUE(doc.FileNew());
    EXPECT_TRUE(messages.shown.empty());
    ExpectEmptied();
    EXPECT_EQ(updates, 1);
}

// A recall that waits for its memory key is a mode of the document, not part of its contents, so
// emptying the contents leaves it.
TEST_F(FileCommands, NewKeepsPendingMemoryMode) {
    doc.OnCommand(ID_MEM_RCL);
    EXPECT_TRUE(doc.FileNew());
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemRecall);
}

TEST_F(FileCommands, NewOnModifiedDocumentAsksAndNoDiscards) {
    doc.SetModifiedFlag(true);
    messages.answers = {IDNO};
    EXPECT_TRUE(doc.FileNew());
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(messages.shown[0].type & kMessageBoxButtons, MB_YESNOCANCEL);
    ExpectEmptied();
    // The answer No must discard without writing a file anywhere in the test folder.
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(FileCommands, CancelKeepsEverything) {
    doc.SetModifiedFlag(true);
    const std::string before = doc_test::Contents(doc);
    messages.answers = {IDCANCEL};
    EXPECT_FALSE(doc.FileNew());
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(updates, 0);
}

TEST_F(FileCommands, YesOnUntitledDocumentAsksForNameAndSaves) {
    doc.SetModifiedFlag(true);
    // Taken before the command, since FileNew empties the document after saving it.
    const std::string saved = doc_test::Contents(doc);
    messages.answers = {IDYES};
    dialogAnswer = dir.File("kept.vln");
    EXPECT_TRUE(doc.FileNew());
    EXPECT_EQ(asked, std::vector<std::string>{"Untitled.vln"});
    EXPECT_EQ(ReadFile(dir.File("kept.vln")), saved);
    ExpectEmptied();
}

// Yes alone does not settle it: without a file name nothing was saved, so the new document is
// called off and the changes stay.
TEST_F(FileCommands, YesThenCancelledNameKeepsEverything) {
    doc.SetModifiedFlag(true);
    const std::string before = doc_test::Contents(doc);
    messages.answers = {IDYES};
    EXPECT_FALSE(doc.FileNew());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_TRUE(doc.IsModified());
}

// The order of the messages matters: first the offer, then the reason why the save failed. FileNew
// then gives up, because emptying the document would lose the changes that could not be saved.
TEST_F(FileCommands, FailedSaveStopsTheNewDocument) {
    const std::string path = dir.File("locked.vln");
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0444);
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
    const std::string before = doc_test::Contents(doc);
    messages.answers = {IDYES};

    EXPECT_FALSE(doc.FileNew());
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Save changes to locked.vln?",
                                        "Unable to write to " + path +
                                            ", it is read-only or opened by someone else."}));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(doc_test::Contents(doc), before);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileCommands, YesOnTitledDocumentSavesUnderItsPath) {
    const std::string path = dir.File("work.vln");
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
    const std::string saved = doc_test::Contents(doc);
    const std::string other = dir.File("other.vln");
    // The file holds "9" and the document "1 2", so the tape shows afterwards which one is open.
    WriteFile(other, EncodeDocument({{Stored("9")}, {}}));
    messages.answers = {IDYES};

    EXPECT_TRUE(doc.FileOpen(other));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to work.vln?"});
    // The document has a path already, so the save must not ask for a name.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ReadFile(path), saved);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc_test::Text(doc.m_matrices[0]), "9");
    EXPECT_EQ(doc.GetTitle(), "other.vln");
    // Saving and opening together send one update, for the new contents.
    EXPECT_EQ(updates, 1);
}

// -- One open for every way in: the menu, the recent files, a dropped file,
//    the command line.

TEST_F(FileCommands, OpenOfTheDocumentsOwnUnchangedFileReadsNothing) {
    const std::string path = dir.File("work.vln");
    // The file says "9" while the tape says "1 2": if the open read the file after all, the tape
    // would give it away.
    WriteFile(path, EncodeDocument({{Stored("9")}, {}}));
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    int resets = 0;
    doc.SetViewsReset([&] { ++resets; });
    // The same file, however the path is spelled.
    for (const std::string& spelling : {path, dir.File(".") + "/work.vln"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(doc.FileOpen(spelling));
        EXPECT_FALSE(doc.ContentsReplacedByLastOpen());
        ASSERT_EQ(doc.m_matrices.size(), 1u);
        EXPECT_EQ(doc_test::Text(doc.m_matrices[0]), "1 2") << "the tape as it was";
    }
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(resets, 0);
}

// The document is marked modified so that an open that went ahead would ask about saving. `opened`
// starts as true, so the false at the end can only come from FileOpen itself.
TEST_F(FileCommands, OpenWaitsWhileAComputationRuns) {
    const std::string other = dir.File("other.vln");
    WriteFile(other, EncodeDocument({{Stored("9")}, {}}));
    doc.SetModifiedFlag(true);
    bool opened = true;
    RunLongWork([&] { opened = doc.FileOpen(other); });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(messages.Texts().empty()) << "not even the offer to save";
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc_test::Text(doc.m_matrices[0]), "1 2");
    EXPECT_EQ(updates, 0);
}

TEST_F(FileCommands, OpenStartsTheViewsAfreshBeforeTellingThemOfTheChange) {
    // "reset" is expected where the contents are replaced, which includes a file that was found
    // but not understood; a missing file gives just the update. An empty `bytes` means that a
    // valid document is written, not an empty file.
    const struct {
        const char* name;
        const char* bytes; // null: no file at all
        std::vector<std::string> heard;
    } cases[] = {
        {"read", "", {"reset", "update"}},
        {"not understood", "junk", {"reset", "update"}},
        {"missing", nullptr, {"update"}},
    };
    // Both callbacks write to one list, which makes their order visible and not just their number.
    std::vector<std::string> heard;
    doc.SetViewsReset([&] { heard.push_back("reset"); });
    doc.AddUpdateListener([&] { heard.push_back("update"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Clears what the case before may have left, so that no offer to save comes in between.
        doc.SetModifiedFlag(false);
        const std::string path = dir.File(std::string(c.name) + ".vln");
        if (c.bytes)
            WriteFile(path, *c.bytes ? c.bytes : EncodeDocument({{Stored("9")}, {}}));
        doc.FileOpen(path);
        EXPECT_EQ(heard, c.heard);
    }
}

// -- Opening files that are not documents

class OpeningOddFiles : public doc_test::DocFixture {};

// Nobody writes to the pipe, and an ordinary open for reading would wait for a writer. The refusal
// therefore has to come without such a wait, or the test would hang.
TEST_F(OpeningOddFiles, APipeIsRefusedAndTheDocumentKept) {
    Push("1 2");
    doc.SetModifiedFlag(true);
    const std::string fifo = dir.File("pipe.vln");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(doc.OnOpenDocument(fifo));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to open document."});
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

// -- A document padded at its end

// A valid document followed by `trailer` and then zeros up to 512 MiB (a
// sparse file): it opens as it would without them, and only its first
// bytes are read.
struct PaddedCase {
    friend void PrintTo(const PaddedCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool captioned;      // with a captions block, which anything after it voids
    const char* trailer; // hex, right after the document
};

class PaddedDocument : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<PaddedCase> {};

// The padding must affect neither the result nor the cost: both matrices and the memory are read,
// without a message, from a file that is mostly zeros.
TEST_P(PaddedDocument, OpensWithoutReadingThePadding) {
    const PaddedCase& c = GetParam();
    DocumentData data{{Stored("1/2 -3"), Stored("4; 5")}, {}};
    data.memories[2] = Stored("6");
    if (c.captioned)
        data.matrices[1].caption = "RREF";
    const std::string path = dir.File("padded.vln");
    WriteFile(path, EncodeDocument(data) + doc_test::FromHex(c.trailer));
    // Growing a file this way fills it with zeros without writing them, so the test needs little
    // disk space.
    ASSERT_EQ(::truncate(path.c_str(), 512LL << 20), 0);

    // The counter runs on across reads, so the difference is what this open took: less than 1 MiB
    // of the 512 MiB.
    const std::uint64_t before = FileBytesRead();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_LT(FileBytesRead() - before, 1u << 20);
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(doc_test::Text(doc.m_matrices[0]), "1/2 -3");
    EXPECT_EQ(doc_test::Text(doc.m_matrices[1]), "4; 5");
    // In the captioned case the second matrix was saved with "RREF"; the zeros after the block
    // void it, so the caption comes back empty while the matrix itself is kept.
    EXPECT_EQ(doc.m_matrices[1].caption, "") << "a block followed by anything is ignored";
    ASSERT_TRUE(doc.m_memories[2].has_value());
    EXPECT_EQ(doc_test::Text(*doc.m_memories[2]), "6");
}

INSTANTIATE_TEST_SUITE_P(
    Trailers, PaddedDocument,
    ::testing::Values(PaddedCase{"Zeros", false, ""}, PaddedCase{"CaptionsThenZeros", true, ""},
                      // Would be a string of 256 MiB if it were taken for one.
                      PaddedCase{"LengthOfALongString", false, "FF FF FF 00 00 00 10"},
                      PaddedCase{"CaptionsMarkerThenALongCaption", false,
                                 "0E 'VorlenCaptions' 01 00 02 00 FF FF FF 00 00 00 10"}),
    ByName());

} // namespace
