// The memories show which letters hold a matrix: a mark drawn on the
// letter's button, its size in the button's tooltip and beside the Recall
// Matrix item; a letter pressed without STO or RCL says in the status bar
// what it waits for.
#include "support/ShellTestSupport.h"

#include "res/CommandIds.h"
#include "ui/dialogs/VorlenButton.h"

#include <QImage>
#include <QStatusBar>
#include <array>

using namespace shell_test;

namespace {

// What the user sees of memory `letter` (0 for A): the button's picture,
// its tooltip and the Recall Matrix item's text.
struct MemoryShown {
    QImage picture;
    QString tooltip;
    QString recallItem;
};

struct MemoryCase {
    friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> tape;    // the file opened first
    std::vector<int> commands;        // then these
    std::array<const char*, 4> sizes; // A to D: the size shown, or null for an empty memory
};

class MemoryMarks : public FrameFixture, public ::testing::WithParamInterface<MemoryCase> {
protected:
    MemoryShown Shown(int letter) {
        CVorlenButton* button = frame->ButtonFor(ID_MEM_A + letter);
        QAction* recall = frame->ActionFor(ID_RECALL_A + letter);
        if (!button || !recall) {
            ADD_FAILURE() << "no button or item for memory " << letter;
            return {};
        }
        return {button->grab().toImage(), button->toolTip(), recall->text()};
    }
};

TEST_P(MemoryMarks, ShowWhichLettersHoldAMatrixAndItsSize) {
    const MemoryCase& c = GetParam();
    ShowFrame();
    std::array<MemoryShown, 4> empty;
    for (int i = 0; i < 4; ++i)
        empty[i] = Shown(i);
    OpenTape("lesson.vln", c.tape);
    messages.answers = {IDNO}; // New: "Save changes?"
    for (const int id : c.commands)
        ASSERT_TRUE(frame->OnCommand(id)) << id;
    PaintView();
    for (int i = 0; i < 4; ++i) {
        const QString letter(QChar('A' + i));
        SCOPED_TRACE(letter.toStdString());
        const MemoryShown now = Shown(i);
        if (!c.sizes[i]) {
            EXPECT_EQ(now.picture, empty[i].picture) << "no mark";
            EXPECT_EQ(now.tooltip, "Memory " + letter);
            EXPECT_EQ(now.recallItem, "&" + letter);
            continue;
        }
        const QString size = QString::fromUtf8(c.sizes[i]);
        EXPECT_NE(now.picture, empty[i].picture) << "the mark";
        EXPECT_EQ(now.tooltip, "Memory " + letter + ": " + size + " matrix");
        EXPECT_EQ(now.recallItem, "&" + letter + " (" + size + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemoryMarks,
    ::testing::Values(
        MemoryCase{"NoneStored", {"1 2; 3 4"}, {}, {}},
        MemoryCase{"StoredByTheKeys", {"1 2; 3 4"}, {ID_MEM_STO, ID_MEM_A}, {"2×2"}},
        MemoryCase{"StoredFromTheMenu", {"1 2 3"}, {ID_STORE_C}, {nullptr, nullptr, "1×3"}},
        MemoryCase{"AStoreReplacesTheSize",
                   {"1 2 3"},
                   {ID_STORE_D, ID_TRANSPOSE, ID_STORE_D, ID_STORE_B},
                   {nullptr, "3×1", nullptr, "3×1"}},
        MemoryCase{
            "ARecallKeepsTheMemory", {"1 2; 3 4"}, {ID_STORE_A, ID_MEM_RCL, ID_MEM_A}, {"2×2"}},
        MemoryCase{"NewEmptiesThem", {"1 2; 3 4"}, {ID_STORE_A, ID_STORE_B, ID_FILE_NEW}, {}}),
    ByName());

TEST_F(MemoryMarks, AFileOpenedShowsItsMemories) {
    DocumentData data;
    data.matrices.push_back(Matrix("1"));
    data.memories[2] = Matrix("1 2; 3 4; 5 6");
    const std::string bytes = EncodeDocument(data);
    QFile file(dir.File("memories.vln"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    ASSERT_TRUE(frame->OpenDocumentFile(dir.File("memories.vln")));
    EXPECT_EQ(Shown(1).tooltip, "Memory B: 3×2 matrix");
    EXPECT_EQ(Shown(1).recallItem, "&B (3×2)");
    EXPECT_EQ(Shown(0).recallItem, "&A");
}

// -- A memory letter pressed alone

struct LetterCase {
    friend void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<int> commands;
    bool told; // the status bar says to press STO or RCL first
};

class MemoryLetter : public FrameFixture, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(MemoryLetter, AloneSaysWhatItWaitsFor) {
    const LetterCase& c = GetParam();
    OpenTape("lesson.vln", {"1 2; 3 4"});
    frame->statusBar()->clearMessage();
    for (const int id : c.commands)
        EXPECT_TRUE(frame->OnCommand(id));
    EXPECT_EQ(frame->statusBar()->currentMessage() == CMainFrame::kMemoryKeyAloneText, c.told)
        << frame->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemoryLetter,
    ::testing::Values(LetterCase{"Alone", {ID_MEM_B}, true},
                      LetterCase{"AfterAStore", {ID_MEM_STO, ID_MEM_B}, false},
                      LetterCase{"AfterARecall", {ID_STORE_B, ID_MEM_RCL, ID_MEM_B}, false},
                      LetterCase{"ASecondTimeAfterAStore", {ID_MEM_STO, ID_MEM_B, ID_MEM_B}, true}),
    ByName());

} // namespace
