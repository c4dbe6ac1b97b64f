// The captions of the tape: what each command writes, what an edit makes of
// one, Undo and Redo, and the optional block of the file that keeps them,
// read whole or ignored whole.
#include "model/Captions.h"

#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::FromHex;
using doc_test::Hex;
using doc_test::Stored;
using doc_test::Text;

// -- What each command writes, through saving and opening

struct CommandCase {
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Has to append exactly one matrix and show no message; the test checks both before it looks
    // at the caption.
    std::function<void(CVorlenDoc&)> run;
    std::string caption;
};

// DocFixture supplies the document, messages and folder, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second ::testing::Test base.
class CommandCaption : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandCaption, IsSetAndSurvivesSavingAndOpening) {
    const CommandCase& c = GetParam();
    // The two matrices suit every command in the table: both are 2 by 2 for sum and product, their
    // determinants -1 and 2 allow an inverse, and entry (1, 1) is not zero for the pivot.
    Push("1 2; 3 5");
    Push("2 0; 1 1");
    doc.m_memories[2] = Stored("7 8");
    const std::size_t before = doc.m_matrices.size();
    c.run(doc);
    // The streamed part is evaluated on failure alone, when at least one message exists, so
    // front() is not called on an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front();
    ASSERT_EQ(doc.m_matrices.size(), before + 1);
    EXPECT_EQ(doc.m_matrices.back().caption, c.caption);
    // The matrices before it are left as they were.
    EXPECT_EQ(doc.m_matrices.front().caption, "");

    const std::string path = dir.File("captions.vln");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // A second document object, so its captions cannot be left over in memory and must have come
    // from the file.
    CVorlenDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.m_matrices.size(), doc.m_matrices.size());
    for (std::size_t i = 0; i < doc.m_matrices.size(); ++i) {
        EXPECT_EQ(reopened.m_matrices[i].caption, doc.m_matrices[i].caption) << i;
        EXPECT_EQ(Text(reopened.m_matrices[i]), Text(doc.m_matrices[i])) << i;
    }
}

// The scalar stays as typed, "-2/4" and not "-1/2", and Interchange keeps the order of its
// arguments. The expected texts hold characters outside ASCII, such as the minus sign in "A − B",
// which is not a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandCaption,
    ::testing::Values(
        CommandCase{"Transpose", [](CVorlenDoc& d) { d.OnTranspose(); }, "Aᵀ"},
        CommandCase{"Inverse", [](CVorlenDoc& d) { d.OnInverse(); }, "A⁻¹"},
        CommandCase{"Adjoint", [](CVorlenDoc& d) { d.OnAdjoint(); }, "adj A"},
        CommandCase{"Rref", [](CVorlenDoc& d) { d.OnRref(); }, "RREF"},
        CommandCase{"UpperTriangular", [](CVorlenDoc& d) { d.OnUpperTriangular(); },
                    "upper triangular form"},
        CommandCase{"Add", [](CVorlenDoc& d) { d.OnAddMatrices(); }, "A + B"},
        CommandCase{"Subtract", [](CVorlenDoc& d) { d.OnSubtractMatrices(); }, "A − B"},
        CommandCase{"Multiply", [](CVorlenDoc& d) { d.OnMultiplyMatrices(); }, "AB"},
        CommandCase{"ScalarMultAsTyped", [](CVorlenDoc& d) { d.OnScalarMult("-2/4"); }, "-2/4A"},
        CommandCase{"Paste", [](CVorlenDoc& d) { d.PasteMatrix("1 2\n3 4"); }, "pasted"},
        CommandCase{"RecallB", [](CVorlenDoc& d) { d.OnRecallMatrix(2); }, "recalled from B"},
        CommandCase{"RecallByKeys",
                    [](CVorlenDoc& d) {
                        // Recall by keys takes two commands in this order: the first one asks for
                        // a recall and the second names the memory. Slot 2 is B, as in the direct
                        // call above.
                        d.OnCommand(ID_MEM_RCL);
                        d.OnCommand(ID_MEM_B);
                    },
                    "recalled from B"},
        CommandCase{"Interchange", [](CVorlenDoc& d) { d.OnInterchange(2, 1); }, "R2 ↔ R1"},
        CommandCase{"MultiplyRow", [](CVorlenDoc& d) { d.OnMultiplyRow(2, "1/2"); }, "1/2R2"},
        CommandCase{"AddMultRow", [](CVorlenDoc& d) { d.OnAddMultRow(2, "-1/2", 1); }, "R2-1/2R1"},
        CommandCase{"Pivot", [](CVorlenDoc& d) { d.OnPivot(1, 1); }, "pivot on (1, 1)"}),
    ByName());

// -- The captions as helpers write them

struct EditCase {
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string before;
    std::string after;
};

class EditedCaption : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedCaption, SaysSoOnce) {
    EXPECT_EQ(caption::Edited(GetParam().before), GetParam().after);
}

// The mark is added at most once, however often a matrix is edited. An empty caption becomes just
// "edited", while "entered" and "revised" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedCaption,
    ::testing::Values(EditCase{"Unknown", "", "edited"}, EditCase{"Rref", "RREF", "RREF, edited"},
                      EditCase{"AlreadyEdited", "RREF, edited", "RREF, edited"},
                      EditCase{"EditedOnly", "edited", "edited"},
                      EditCase{"Entered", "entered", "entered"},
                      EditCase{"Revised", "revised", "revised"}),
    ByName());

TEST(RowOperationCaption, NamesTheChangedRowsInOrder) {
    // The argument holds one label per row. "NULL" stands for a row that was left alone and is
    // skipped, so the second row leaves no empty place between the commas.
    EXPECT_EQ(caption::RowOperation({"R1+2R2", "NULL", "-1/3R2"}), "R1+2R2, -1/3R2");
    // No changed row gives the empty caption, which counts as having none.
    EXPECT_EQ(caption::RowOperation({"NULL", "NULL"}), "");
}

// -- Undo, Redo and editing

class CaptionHistory : public doc_test::DocFixture {};

// Undo takes the appended matrix off the tape together with its caption, so Redo has to restore
// the caption as well as the values.
TEST_F(CaptionHistory, UndoAndRedoCarryTheCaption) {
    Push("1 2; 3 5");
    doc.OnRref();
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    ASSERT_TRUE(doc.Redo());
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(doc.m_matrices.back().caption, "RREF");
}

TEST_F(CaptionHistory, AnEditMarksTheCaptionAndUndoTakesTheMarkBack) {
    Push("1 2; 3 5");
    doc.OnRref();
    // A reference into the vector of matrices. It is good for the typing below, but Undo and Redo
    // may replace what it refers to, so the checks after them ask for back() again.
    ElemMatrix& m = doc.m_matrices.back();
    // Changes that carry the same token belong to one edit, so both keystrokes, "7" and "75", end
    // up in a single undo step.
    const int token = doc.NewChangeToken();
    for (const char* typed : {"7", "75"}) {
        // Called before the element is overwritten, because it is given the old value that Undo
        // has to bring back.
        doc.ElementChanging(1, 0, m.elems[0], token);
        m.elems[0] = Elem(ParseFraction(typed));
    }
    doc.SettleElementChange(token);
    EXPECT_EQ(doc.m_matrices.back().caption, "RREF, edited");

    ASSERT_TRUE(doc.Undo());
    // One Undo skips the intermediate 7 and returns the reduced form, the identity, since 1 2; 3 5
    // has determinant -1.
    EXPECT_EQ(Text(doc.m_matrices.back()), "1 0; 0 1");
    EXPECT_EQ(doc.m_matrices.back().caption, "RREF");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Text(doc.m_matrices.back()), "75 0; 0 1");
    EXPECT_EQ(doc.m_matrices.back().caption, "RREF, edited");
}

// The entry goes from 1 to 4 and back to 1 under one token. When the change settles nothing
// differs from the start, so no mark is left on the caption.
TEST_F(CaptionHistory, AnEditTypedBackToItsStartLeavesTheCaption) {
    Push("1 2; 3 5");
    doc.OnRref();
    ElemMatrix& m = doc.m_matrices.back();
    const int token = doc.NewChangeToken();
    doc.ElementChanging(1, 0, m.elems[0], token);
    m.elems[0] = Elem(ParseFraction("4"));
    doc.ElementChanging(1, 0, m.elems[0], token);
    m.elems[0] = Elem(ParseFraction("1"));
    doc.SettleElementChange(token);
    EXPECT_EQ(doc.m_matrices.back().caption, "RREF");
}

TEST_F(CaptionHistory, ReplacingThePreviewKeepsItsCaption) {
    Push("1 2");
    doc.CaptionNewest("entered");
    // The replacement has another number of columns and another type, yet the caption belongs to
    // the place on the tape and stays.
    doc.ReplaceNewest(doc_test::Mat("1 2 3"), Augmented);
    EXPECT_EQ(doc.m_matrices.back().caption, "entered");
}

// -- The block of the file

// A tape of two matrices; the second one captioned "RREF" when asked.
DocumentData TwoMatrices(bool captioned) {
    // The label, the type and the filled memory slot give the file content before the caption
    // block, so a reader that loses its place there would show up in the comparisons.
    DocumentData d{{Stored("1 2"), Stored("3", Augmented, {"R1"})}, {}};
    d.memories[1] = Stored("5");
    if (captioned)
        d.matrices[1].caption = "RREF";
    return d;
}

// 0E is the length of the 14-character marker. Then come version 1, the count 2 and one string for
// each matrix in tape order: 00 is the empty caption of the first, 04 'RREF' that of the second.
// Together that is 25 bytes.
const std::string kBlock = "0E 'VorlenCaptions' 01 00 02 00 00 04 'RREF'";

TEST(CaptionBlock, FollowsTheMemoriesAndIsLeftOutWithoutCaptions) {
    const std::string plain = EncodeDocument(TwoMatrices(false));
    // The block is purely appended: everything before it equals the file without captions.
    EXPECT_EQ(Hex(EncodeDocument(TwoMatrices(true))), Hex(plain + FromHex(kBlock)));
    // Empty captions are no captions: the file is as it always was.
    DocumentData empty = TwoMatrices(false);
    empty.matrices[0].caption = "";
    EXPECT_EQ(Hex(EncodeDocument(empty)), Hex(plain));
}

TEST(CaptionBlock, IsReadBackToTheirPositions) {
    DocumentData d = TwoMatrices(true);
    // Characters beyond ASCII, a backslash and braces must come back unchanged. Both matrices have
    // a caption here, so a swap of positions would be noticed.
    d.matrices[0].caption = "A ↔ \\ {x}";
    const DocumentData read = DecodeDocument(EncodeDocument(d));
    ASSERT_EQ(read.matrices.size(), 2u);
    EXPECT_EQ(read.matrices[0].caption, "A ↔ \\ {x}");
    EXPECT_EQ(read.matrices[1].caption, "RREF");
    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(EncodeDocument(d)));
}

// The tape of a document whose block was ignored: as without the block,
// with no caption.
void ExpectTapeWithoutCaptions(const std::string& bytes) {
    DocumentData read;
    // Assertions return from this helper alone, not from the calling test. The bytes are added to
    // the message because many inputs pass through here.
    ASSERT_NO_THROW(read = DecodeDocument(bytes)) << Hex(bytes);
    // Encoding again gives the plain file, so the tape and memories were read in full and no
    // caption was kept.
    EXPECT_EQ(Hex(EncodeDocument(read)), Hex(EncodeDocument(TwoMatrices(false))));
    for (const ElemMatrix& m : read.matrices)
        EXPECT_EQ(m.caption, "") << Hex(bytes);
}

TEST(CaptionBlock, CutOffAnywhereIsIgnored) {
    const std::string plain = EncodeDocument(TwoMatrices(false));
    const std::string block = FromHex(kBlock);
    // Starts at 0, the plain file with no block, and stops one byte short of the full 25, so no
    // cut is a valid block.
    for (std::size_t cut = 0; cut < block.size(); ++cut) {
        SCOPED_TRACE("block cut at " + std::to_string(cut));
        ExpectTapeWithoutCaptions(plain + block.substr(0, cut));
    }
}

struct DamagedCase {
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string block;
};

class DamagedBlock : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBlock, IsIgnoredAndTheDocumentOpens) {
    ExpectTapeWithoutCaptions(EncodeDocument(TwoMatrices(false)) + FromHex(GetParam().block));
}

// The caption count must equal the number of matrices on the tape, and the block must end where
// the file ends: even one 00 behind a good block discards it. HugeCount announces 4294967295
// captions with one byte left. In CaptionLongerThanTheFile, FF 00 10 announces 4096 characters
// with none following.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DamagedBlock,
    ::testing::Values(
        DamagedCase{"OtherMarker", "0E 'VorlenCaptionz' 01 00 02 00 00 04 'RREF'"},
        DamagedCase{"OtherVersion", "0E 'VorlenCaptions' 02 00 02 00 00 04 'RREF'"},
        DamagedCase{"MorePositionsThanTheTape",
                    "0E 'VorlenCaptions' 01 00 03 00 00 04 'RREF' 01 'X'"},
        DamagedCase{"FewerPositionsThanTheTape", "0E 'VorlenCaptions' 01 00 01 00 04 'RREF'"},
        DamagedCase{"HugeCount", "0E 'VorlenCaptions' 01 00 FF FF FF FF FF FF 00"},
        DamagedCase{"CaptionLongerThanTheFile", "0E 'VorlenCaptions' 01 00 02 00 00 FF 00 10"},
        DamagedCase{"FollowedByJunk", "0E 'VorlenCaptions' 01 00 02 00 00 04 'RREF' 00"},
        DamagedCase{"JunkOnly", "00 00 00"}),
    ByName());

class CaptionFile : public doc_test::DocFixture {};

TEST_F(CaptionFile, DamagedBlockStillOpensTheDocument) {
    const std::string path = dir.File("damaged.vln");
    // The block itself is good here; the four bytes after it make it invalid as a whole, so even
    // the caption "RREF" is not taken over.
    doc_test::WriteFile(path, EncodeDocument(TwoMatrices(true)) + "junk");
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // Opening succeeds quietly: a damaged block costs the captions and does not raise a message.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(doc.m_matrices[1].caption, "");
    EXPECT_EQ(Text(doc.m_matrices[1]), "3");
}

} // namespace
