// Files of this user's alone (FileKind::Private, the recovery copies): read
// and written only as this user's regular file at the name, never through a
// link and never another user's, and written with mode 0600 whatever the
// umask. Documents keep following links (FileSafetyTest.cpp).
#include "seams/FileIO.h"

#include "ProcessState.h"
#include "support/TempFiles.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using seams_test::kNobody;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

namespace fs = std::filesystem;

// One row of the table: what stands at the name beforehand and the single result that both the
// write and the read must give.
struct PrivateCase {
    friend void PrintTo(const PrivateCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool anotherUser; // needs the tests to run as root
    // Puts what stands at `path` before the write; `other` is a document of
    // this user's beside it.
    void (*plant)(const std::string& path, const std::string& other);
    FileError expected; // of the write and of the read
};

// Both are only paths in a fresh folder. The test writes `other`, and `plant` decides what, if
// anything, is at `path`.
class PrivateKind : public ::testing::TestWithParam<PrivateCase> {
protected:
    TempDir dir;
    std::string path = dir.File("doc-1.vln");
    std::string other = dir.File("other.vln");
};

// Plants the row's entry, writes and then reads at the same name. Where the write succeeds the
// read must return its bytes; where it is refused the read meets the same entry and must be
// refused too.
TEST_P(PrivateKind, IsOnlyTheUsersRegularFileAtTheName) {
    const PrivateCase& c = GetParam();
    if (c.anotherUser && ::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to chown a file to nobody";
    // With nothing masked, a file created with a wider mode would keep it and fail the check for
    // 0600 below.
    seams_test::ScopedUmask none(0);
    // Written before planting, because a row may link to it.
    WriteFile(other, "the user's document");
    c.plant(path, other);
    // Gives an empty string for a link or for nothing, so it never reads through a link. A link
    // replaced by a regular file would show as "copy" afterwards.
    const auto content = [&] {
        return fs::is_regular_file(fs::symlink_status(path)) ? ReadFile(path) : std::string();
    };
    const std::string before = content();

    EXPECT_EQ(WriteFileAtomically(path, "copy", FileKind::Private), c.expected);
    // A marker that must survive a refused read.
    std::string bytes = "kept";
    EXPECT_EQ(ReadWholeFile(path, bytes, kMaxReadBytes, FileKind::Private), c.expected);
    if (c.expected == FileError::None) {
        EXPECT_EQ(bytes, "copy");
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // Holds for a new file and also for the one planted with 0666: its old mode must not carry
        // over.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    } else {
        EXPECT_EQ(bytes, "kept");
        EXPECT_EQ(content(), before);
    }
    EXPECT_EQ(ReadFile(other), "the user's document");
    // This is where the dangling link points, so a write through that link would have created it.
    EXPECT_FALSE(fs::exists(dir.File("missing.vln")));
}

// The lambdas capture nothing and so convert to the plain function pointer in the table.
INSTANTIATE_TEST_SUITE_P(
    AtTheName, PrivateKind,
    ::testing::Values(PrivateCase{"Nothing", false, [](const std::string&, const std::string&) {},
                                  FileError::None},
                      PrivateCase{"TheUsersFileOpenToOthers", false,
                                  [](const std::string& path, const std::string&) {
                                      WriteFile(path, "older");
                                      ::chmod(path.c_str(), 0666);
                                  },
                                  FileError::None},
                      PrivateCase{"ALinkToADocument", false,
                                  [](const std::string& path, const std::string& other) {
                                      fs::create_symlink(other, path);
                                  },
                                  FileError::NotPrivate},
                      PrivateCase{"ALinkToNothing", false,
                                  [](const std::string& path, const std::string&) {
                                      fs::create_symlink(
                                          fs::path(path).parent_path() / "missing.vln", path);
                                  },
                                  FileError::NotPrivate},
                      PrivateCase{"AnotherUsersFile", true,
                                  [](const std::string& path, const std::string&) {
                                      WriteFile(path, "theirs");
                                      // Only root may give a file away, which is why this row is
                                      // skipped for other users. The failure is recorded without
                                      // ending the test.
                                      if (::chown(path.c_str(), kNobody, kNobody) != 0)
                                          ADD_FAILURE() << "cannot give the file to nobody";
                                  },
                                  FileError::NotPrivate}),
    test_support::ByName());

} // namespace
