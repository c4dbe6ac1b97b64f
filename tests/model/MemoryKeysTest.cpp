// The memory keys: STO and RCL set what the next key A to D does; the menu's
// Store and Recall items act at once. Memories keep matrices without labels.
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using doc_test::Contents;
using doc_test::Stored;
using doc_test::Text;
using doc_test::Widths;

// Position i in each of these arrays stands for the same memory, from A at 0 to D at 3, and
// belongs to m_memories[i + 1], because slot 0 is not one of the four.
constexpr int kKeys[] = {ID_MEM_A, ID_MEM_B, ID_MEM_C, ID_MEM_D};
constexpr int kStoreItems[] = {ID_STORE_A, ID_STORE_B, ID_STORE_C, ID_STORE_D};
constexpr int kRecallItems[] = {ID_RECALL_A, ID_RECALL_B, ID_RECALL_C, ID_RECALL_D};

class MemoryKeys : public doc_test::DocFixture {
protected:
    void SetUp() override {
        // The labels are there so that a store can be seen to drop them.
        Push("1 2; 3 4", Augmented, {"R2-3R1", "NULL"});
        doc.m_memories[0] = Stored("6"); // a revision copy, never touched by the keys
        // Added after the push, so that updates counts only what the commands of a test cause.
        doc.AddUpdateListener([this] { ++updates; });
    }

    // Which of the memories A to D hold a matrix, as "A.C." for A and C.
    std::string Occupied() const {
        // Slot 3, for example, gives 'A' + 2, a C. Slot 0 is left out, so the string always has
        // four characters.
        std::string s;
        for (int slot = 1; slot <= 4; ++slot)
            s += doc.m_memories[static_cast<std::size_t>(slot)] ? static_cast<char>('A' + slot - 1)
                                                                : '.';
        return s;
    }

    int updates = 0;
};

// The store takes two commands: STO sets the mode, then A copies the last matrix of the tape into
// slot 1 and ends the mode. Values, type and widths go along; the labels and their flag do not.
TEST_F(MemoryKeys, StoreKeepsLabellessCopyAndMarksModified) {
    doc.OnCommand(ID_MEM_STO);
    doc.OnCommand(ID_MEM_A);

    ASSERT_TRUE(doc.m_memories[1].has_value());
    const ElemMatrix& stored = *doc.m_memories[1];
    const ElemMatrix& current = doc.m_matrices.back();
    EXPECT_EQ(Text(stored), "1 2; 3 4");
    EXPECT_EQ(stored.type, Augmented);
    EXPECT_EQ(stored.labelsFlag, 0);
    EXPECT_TRUE(stored.labels.empty());
    EXPECT_EQ(Widths(stored), Widths(current));
    // The tape is as it was, labels included.
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(current.labels, (std::vector<std::string>{"R2-3R1", "NULL"}));
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemNone);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Text(*doc.m_memories[0]), "6");
}

TEST_F(MemoryKeys, StoreReplacesWhatTheMemoryHeld) {
    doc.m_memories[3] = Stored("7 8 9");
    doc.OnCommand(ID_STORE_C);
    ASSERT_TRUE(doc.m_memories[3].has_value());
    EXPECT_EQ(Text(*doc.m_memories[3]), "1 2; 3 4");
}

// With nothing to copy, the key still uses up the store: the mode ends, where a recall from an
// empty memory would stay in force.
TEST_F(MemoryKeys, StoreWithEmptyTapeKeepsMemoryAndEndsTheStore) {
    doc.m_matrices.clear();
    doc.m_memories[1] = Stored("5");
    doc.OnCommand(ID_MEM_STO);
    doc.OnCommand(ID_MEM_A);
    ASSERT_TRUE(doc.m_memories[1].has_value());
    EXPECT_EQ(Text(*doc.m_memories[1]), "5");
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemNone);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MemoryKeys, EachKeyAndMenuItemUsesItsOwnMemory) {
    const std::string occupied[] = {"A...", ".B..", "..C.", "...D"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("memory " + std::string(1, static_cast<char>('A' + i)));
        for (int slot = 1; slot <= 4; ++slot)
            doc.m_memories[static_cast<std::size_t>(slot)].reset();
        doc.OnCommand(ID_MEM_STO);
        doc.OnCommand(kKeys[i]);
        EXPECT_EQ(Occupied(), occupied[i]);

        // Emptied again, or the menu item's check could pass on what the key stored just before.
        for (int slot = 1; slot <= 4; ++slot)
            doc.m_memories[static_cast<std::size_t>(slot)].reset();
        doc.OnCommand(kStoreItems[i]);
        EXPECT_EQ(Occupied(), occupied[i]);

        // Recall what only this memory holds.
        doc.m_memories[static_cast<std::size_t>(i + 1)] = Stored(std::to_string(i + 10));
        doc.OnCommand(kRecallItems[i]);
        // The values 10 to 13 differ from pass to pass, so a recall that did nothing would show an
        // older matrix, such as 10 in the pass for B, and fail.
        EXPECT_EQ(Text(doc.m_matrices.back()), std::to_string(i + 10));
        EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemNone);
    }
    EXPECT_EQ(Text(*doc.m_memories[0]), "6");
}

TEST_F(MemoryKeys, RecallAppendsLabellessCopyAndMarksModified) {
    // This memory is given labels directly, which a store would not do, so the recall itself must
    // be what drops them.
    doc.m_memories[2] = Stored("1 -1/2; 0 3", Split, {"R1", "R2"});
    doc.OnCommand(ID_MEM_RCL);
    doc.OnCommand(ID_MEM_B);

    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const ElemMatrix& recalled = doc.m_matrices.back();
    EXPECT_EQ(Text(recalled), "1 -1/2; 0 3");
    EXPECT_EQ(recalled.type, Split);
    EXPECT_EQ(recalled.labelsFlag, 0);
    EXPECT_TRUE(recalled.labels.empty());
    EXPECT_EQ(Widths(recalled), Widths(*doc.m_memories[2]));
    // The memory keeps its matrix.
    ASSERT_TRUE(doc.m_memories[2].has_value());
    EXPECT_EQ(Text(*doc.m_memories[2]), "1 -1/2; 0 3");
    EXPECT_TRUE(doc.m_bRecalled);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemNone);
    // Two commands but one update: RCL by itself tells the listener nothing.
    EXPECT_EQ(updates, 1);
}

// An empty memory does not end the recall. The mode stays MemRecall after A, so D recalls without
// a second RCL, and only then does the tape grow and the listener get called.
TEST_F(MemoryKeys, RecallFromEmptyMemoryWaitsForAnotherKey) {
    doc.m_memories[4] = Stored("8");
    doc.OnCommand(ID_MEM_RCL);
    doc.OnCommand(ID_MEM_A);

    EXPECT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemRecall);
    EXPECT_FALSE(doc.m_bRecalled);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(updates, 0);

    doc.OnCommand(ID_MEM_D);
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(Text(doc.m_matrices.back()), "8");
    EXPECT_EQ(doc.m_nMemMode, CVorlenDoc::MemNone);
    EXPECT_TRUE(doc.m_bRecalled);
    EXPECT_EQ(updates, 1);

    // The recall is over: a further key does nothing.
    doc.OnCommand(ID_MEM_D);
    EXPECT_EQ(doc.m_matrices.size(), 2u);
}

TEST_F(MemoryKeys, RecallMenuOnEmptyMemoryChangesNothing) {
    const std::string before = Contents(doc);
    doc.OnCommand(ID_RECALL_B);
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(updates, 0);
}

TEST_F(MemoryKeys, KeysWithoutStoreOrRecallDoNothing) {
    for (int slot = 1; slot <= 4; ++slot)
        doc.m_memories[static_cast<std::size_t>(slot)] = Stored(std::to_string(slot));
    // Taken once the memories are filled, so the comparison shows only what the keys do.
    const std::string before = Contents(doc);
    for (const int key : kKeys)
        doc.OnCommand(key);
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.m_bRecalled);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(messages.shown.empty());
}

// The transposition between the two commands changes the end of the tape, so the last matrix can
// equal the stored one only if it came from the memory. The tape then reads original, transposed,
// recalled.
TEST_F(MemoryKeys, StoreThenRecallGivesTheStoredMatrix) {
    doc.OnCommand(ID_STORE_B);
    doc.OnCommand(ID_TRANSPOSE);
    doc.OnCommand(ID_RECALL_B);
    ASSERT_EQ(doc.m_matrices.size(), 3u);
    EXPECT_EQ(Text(doc.m_matrices[1]), "1 3; 2 4");
    EXPECT_EQ(Text(doc.m_matrices[2]), "1 2; 3 4");
    EXPECT_EQ(doc.m_matrices[2].type, Augmented);
}

} // namespace
