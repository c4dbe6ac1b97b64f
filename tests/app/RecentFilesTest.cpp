// The recent-file list on its own: the order it keeps, how long it grows,
// and what the next run reads back.
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    // GoogleTest finds this friend by argument lookup and prints the row's name in a failure
    // message instead of the raw bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<const char*> added; // in the order added
    std::vector<const char*> kept;  // newest first
};

// Each test starts and ends with no list in the settings.
class RecentFileStore : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove("Recent File List"); }
    void TearDown() override { QSettings().remove("Recent File List"); }
    // Gives the absolute form in which the list reports its paths. Only the path is worked out, so
    // no file has to exist on disk.
    static QString Full(const char* name) {
        return QFileInfo(QDir::temp().filePath(name)).absoluteFilePath();
    }
};

class RecentFileList : public RecentFileStore, public ::testing::WithParamInterface<Case> {};

TEST_P(RecentFileList, KeepsTheNewestFirstAndTheNextRunReadsThem) {
    const Case& c = GetParam();
    CRecentFiles list;
    EXPECT_TRUE(list.Files().isEmpty());
    for (const char* name : c.added)
        list.Add(QDir::temp().filePath(name));
    QStringList expected;
    for (const char* name : c.kept)
        expected << Full(name);
    EXPECT_EQ(list.Files(), expected);
    // A second object is built while the first still lives, so Add itself must have stored the
    // list; leaving that to a destructor would fail here.
    EXPECT_EQ(CRecentFiles().Files(), expected) << "as the next run reads it";
}

// In the last row five names are added and the first, a.vln, drops off the end. In the third,
// adding a.vln again moves it rather than listing it twice.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentFileList,
    ::testing::Values(Case{"One", {"a.vln"}, {"a.vln"}},
                      Case{"NewestFirst", {"a.vln", "b.vln"}, {"b.vln", "a.vln"}},
                      Case{"AgainMovesToTheFront", {"a.vln", "b.vln", "a.vln"}, {"a.vln", "b.vln"}},
                      Case{"FourAtMost",
                           {"a.vln", "b.vln", "c.vln", "d.vln", "e.vln"},
                           {"e.vln", "d.vln", "c.vln", "b.vln"}}),
    [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST_F(RecentFileStore, ARelativePathIsKeptAbsolute) {
    CRecentFiles list;
    list.Add("relative.vln");
    // Stops the test here when the list is empty, because front() below needs an entry.
    ASSERT_EQ(list.Files().size(), 1);
    EXPECT_EQ(list.Files().front(), QFileInfo("relative.vln").absoluteFilePath());
    EXPECT_TRUE(QFileInfo(list.Files().front()).isAbsolute());
}

TEST_F(RecentFileStore, AShorterListClearsTheEntriesItNoLongerHas) {
    QSettings settings;
    for (int i = 1; i <= 4; ++i)
        settings.setValue(QString("Recent File List/File%1").arg(i),
                          Full("old.vln") + QString::number(i));
    settings.remove("Recent File List/File2"); // a gap: the list closes up
    CRecentFiles list;
    // File1, File3 and File4 are left, so three entries are read although the second is missing.
    EXPECT_EQ(list.Files().size(), 3);
    // This is the path already stored as File1, so the count stays at three. The entries move up
    // to File1 to File3, and the old File4 must go or the next run would read old.vln4 twice.
    list.Add(Full("old.vln1"));
    EXPECT_EQ(CRecentFiles().Files(), list.Files());
    EXPECT_EQ(QSettings().value("Recent File List/File4").toString(), QString());
}

} // namespace
