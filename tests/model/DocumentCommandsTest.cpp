// The document's commands, run by number as the menu and the Operations Bar
// run them: what each appends or shows, and what a refusal leaves alone.
#include "support/DocTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;
using doc_test::Stored;
using doc_test::Text;

// The test below also picks the expected buttons by this text: a box that reads exactly this must
// offer Yes and No, another one just OK. A change in the wording must be made here too.
const std::string kLongQuestion =
    "This operation may take a long time.\n\nDo you want to continue?";

// Zeros(2) gives "0 0; 0 0": a row opens with "0", after the first row with "; 0", and each
// further column adds " 0". The string serves both as input and as expected result, so its spacing
// has to match what Text writes.
std::string Zeros(int n) {
    std::string s;
    for (int r = 0; r < n; ++r) {
        s += r > 0 ? "; 0" : "0";
        for (int c = 1; c < n; ++c)
            s += " 0";
    }
    return s;
}

// Identity(2) gives "1 0; 0 1". Column 0 is written without a leading space, the later ones with
// it, so that the text equals that of a result.
std::string Identity(int n) {
    std::string s;
    for (int r = 0; r < n; ++r) {
        if (r > 0)
            s += "; ";
        for (int c = 0; c < n; ++c)
            s += c == 0 ? (r == c ? "1" : "0") : (r == c ? " 1" : " 0");
    }
    return s;
}

// The defaults let a case write a plain matrix as {"9"}; type and labels are spelled out where a
// command is expected to keep, move or drop them.
struct TapeEntry {
    std::string values;
    int type = Normal;
    std::vector<std::string> labels = {};
};

// The cases are filled in by position, so one that needs `answers` must also write out the two
// fields before it, as adjoint_zero_7x7_declined does with "" and Normal.
struct CommandCase {
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<TapeEntry> tape;
    int command;
    std::vector<std::string> messages;
    std::string appended = ""; // nothing appended when empty
    int appendedType = Normal;
    // Handed to the message boxes as the answers to their questions; one left over fails the test.
    std::vector<int> answers = {};
};

class Command : public doc_test::DocFixture, public ::testing::WithParamInterface<CommandCase> {};

// Each case takes one of two ways: with `appended` empty, the document must be as it was,
// unmodified and with no update sent; otherwise exactly one matrix more, one update and the
// modified flag are expected.
TEST_P(Command, AppendsOrShows) {
    const CommandCase& c = GetParam();
    for (const TapeEntry& e : c.tape)
        Push(e.values, e.type, e.labels);
    // A filled memory gives the comparison of contents something to lose if a command touched the
    // memories.
    doc.m_memories[1] = Stored("42");
    const std::string before = Contents(doc);
    int updates = 0;
    // Added after the tape is pushed, so the count holds what the command itself causes.
    doc.AddUpdateListener([&] { ++updates; });
    messages.answers.assign(c.answers.begin(), c.answers.end());

    // True means that the command is the document's, not that it succeeded: refusals such as "The
    // Matrix Is Not Invertible" return true as well.
    EXPECT_TRUE(doc.OnCommand(c.command));

    EXPECT_EQ(messages.Texts(), c.messages);
    // Only the button bits are compared here; the icon is masked out.
    for (const auto& shown : messages.shown)
        EXPECT_EQ(shown.type & kMessageBoxButtons,
                  shown.text == kLongQuestion ? unsigned{MB_YESNO} : unsigned{MB_OK})
            << shown.text;
    EXPECT_TRUE(messages.answers.empty()) << "questions left unasked";

    if (c.appended.empty()) {
        EXPECT_EQ(Contents(doc), before);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(updates, 0);
        return;
    }
    // Stops the test here if nothing was appended, since back() needs a matrix and the checks
    // below would otherwise look at an old one.
    ASSERT_EQ(doc.m_matrices.size(), c.tape.size() + 1);
    const ElemMatrix& result = doc.m_matrices.back();
    EXPECT_EQ(Text(result), c.appended);
    EXPECT_EQ(result.type, c.appendedType);
    EXPECT_EQ(result.labelsFlag, 0);
    EXPECT_TRUE(result.labels.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(updates, 1);
    // With the result taken off again, the contents must equal those from before the command,
    // which shows that the operands were left alone.
    doc.m_matrices.pop_back();
    EXPECT_EQ(Contents(doc), before) << "the earlier matrices or the memories changed";
}

// The zero matrices of 6x6 and 7x7 have 36 and 49 elements, one on each side of the limit for the
// question; the 7x7 identity is as large but not singular. In upper_one_interchange the rows of "0
// 1; 1 0" change places and the last element turns negative, so the diagonal still multiplies to
// the determinant, -1.
const CommandCase kUnaryCases[] = {
    // Transpose keeps the type and drops the labels.
    {"transpose_augmented_2x3",
     {{"1 2 3; 4 5 6", Augmented}},
     ID_TRANSPOSE,
     {},
     "1 4; 2 5; 3 6",
     Augmented},
    {"transpose_labelled_tableau",
     {{"1 2; 3 4", Tableau, {"R1", "NULL"}}},
     ID_TRANSPOSE,
     {},
     "1 3; 2 4",
     Tableau},
    {"transpose_of_last_matrix", {{"9"}, {"1 -2/3", Split}}, ID_TRANSPOSE, {}, "1; -2/3", Split},
    // Inverse.
    {"inverse_2x2", {{"1 2; 3 4", Augmented}}, ID_INVERSE, {}, "-2 1; 3/2 -1/2"},
    {"inverse_1x1", {{"-4/3"}}, ID_INVERSE, {}, "-3/4"},
    {"inverse_singular", {{"1 2; 2 4"}}, ID_INVERSE, {"The Matrix Is Not Invertible"}},
    {"inverse_zero_1x1", {{"0"}}, ID_INVERSE, {"The Matrix Is Not Invertible"}},
    {"inverse_not_square", {{"1 2"}}, ID_INVERSE, {"The Matrix Must Be Square To Be Invertible"}},
    // Adjoint; only a singular matrix of more than 40 elements asks first.
    {"adjoint_2x2", {{"1 2; 3 4", Split}}, ID_ADJOINT, {}, "4 -2; -3 1"},
    {"adjoint_singular_2x2", {{"1 2; 2 4"}}, ID_ADJOINT, {}, "4 -2; -2 1"},
    {"adjoint_singular_3x3", {{"1 2 3; 2 4 6; 1 1 1"}}, ID_ADJOINT, {}, "-2 1 0; 4 -2 0; -2 1 0"},
    {"adjoint_1x1", {{"5"}}, ID_ADJOINT, {}, "1"},
    {"adjoint_not_square", {{"1; 2"}}, ID_ADJOINT, {"A Matrix Must Be Square To Have An Adjoint"}},
    {"adjoint_zero_6x6_not_asked", {{Zeros(6)}}, ID_ADJOINT, {}, Zeros(6)},
    {"adjoint_zero_7x7_declined", {{Zeros(7)}}, ID_ADJOINT, {kLongQuestion}, "", Normal, {IDNO}},
    {"adjoint_zero_7x7_accepted",
     {{Zeros(7)}},
     ID_ADJOINT,
     {kLongQuestion},
     Zeros(7),
     Normal,
     {IDYES}},
    {"adjoint_identity_7x7_not_asked", {{Identity(7)}}, ID_ADJOINT, {}, Identity(7)},
    // Determinant: a message, nothing appended.
    {"determinant_2x2", {{"1 2; 3 4"}}, ID_DETERMINANT, {"The Determinant is  -2"}},
    {"determinant_singular", {{"1 2; 2 4"}}, ID_DETERMINANT, {"The Determinant is  0"}},
    {"determinant_two_interchanges",
     {{"0 1 0; 0 0 1; 1 0 0"}},
     ID_DETERMINANT,
     {"The Determinant is  1"}},
    {"determinant_1x1", {{"-7/3"}}, ID_DETERMINANT, {"The Determinant is  -7/3"}},
    {"determinant_of_fractions",
     {{"1/2 1/3; 1/4 1/5"}},
     ID_DETERMINANT,
     {"The Determinant is  1/60"}},
    {"determinant_not_square",
     {{"1 2 3; 4 5 6"}},
     ID_DETERMINANT,
     {"The Matrix Must Be Square To Have a Determinant"}},
    // RREF keeps the type; Upper Triangular gives Normal.
    {"rref_with_interchange", {{"0 2; 1 3", Augmented}}, ID_RREF, {}, "1 0; 0 1", Augmented},
    {"rref_dependent_rows", {{"1 2 3; 2 4 6"}}, ID_RREF, {}, "1 2 3; 0 0 0"},
    {"rref_zero_matrix", {{"0 0; 0 0", Split}}, ID_RREF, {}, "0 0; 0 0", Split},
    {"upper_2x2", {{"1 2; 3 4", Augmented}}, ID_UPPER_TRIANGULAR, {}, "1 2; 0 -2"},
    {"upper_one_interchange", {{"0 1; 1 0"}}, ID_UPPER_TRIANGULAR, {}, "1 0; 0 -1"},
    {"upper_not_square", {{"0 1 2; 3 4 5", Tableau}}, ID_UPPER_TRIANGULAR, {}, "3 4 5; 0 1 -2"},
};

INSTANTIATE_TEST_SUITE_P(Unary, Command, ::testing::ValuesIn(kUnaryCases), ByName());

// The left operand is the second to last matrix, the right one the last: "5 5" minus "1 2" is "4
// 3", and "100 100" below them takes no part. In the product of fractions the last row is 1*2 +
// 1*(-1/3) = 5/3 and 1*4 + 1*1 = 5.
const CommandCase kBinaryCases[] = {
    {"add_rows", {{"1 2"}, {"3 4"}}, ID_ADD_MATRICES, {}, "4 6"},
    {"subtract_rows", {{"1 2"}, {"3 4"}}, ID_SUBTRACT_MATRICES, {}, "-2 -2"},
    {"multiply_rows_incompatible",
     {{"1 2"}, {"3 4"}},
     ID_MULTIPLY_MATRICES,
     {"Incompatible Sizes for Multiplication"}},
    {"multiply_row_by_column", {{"1 2"}, {"3; 4"}}, ID_MULTIPLY_MATRICES, {}, "11"},
    {"multiply_column_by_row", {{"3; 4"}, {"1 2"}}, ID_MULTIPLY_MATRICES, {}, "3 6; 4 8"},
    {"add_2x2_and_2x3",
     {{"1 2; 3 4"}, {"1 0 1; 0 1 1"}},
     ID_ADD_MATRICES,
     {"Incompatible Sizes for Addition"}},
    {"subtract_2x2_and_2x3",
     {{"1 2; 3 4"}, {"1 0 1; 0 1 1"}},
     ID_SUBTRACT_MATRICES,
     {"Incompatible Sizes for Subtraction"}},
    {"subtract_transposed_shapes",
     {{"1 2"}, {"1; 2"}},
     ID_SUBTRACT_MATRICES,
     {"Incompatible Sizes for Subtraction"}},
    {"multiply_2x2_and_2x3",
     {{"1 2; 3 4"}, {"1 0 1; 0 1 1"}},
     ID_MULTIPLY_MATRICES,
     {},
     "1 2 3; 3 4 7"},
    {"multiply_3x2_and_2x2_fractions",
     {{"1/2 0; 0 1; 1 1"}, {"2 4; -1/3 1"}},
     ID_MULTIPLY_MATRICES,
     {},
     "1 2; -1/3 1; 5/3 5"},
    {"add_two_augmented_gives_normal",
     {{"1 2", Augmented}, {"3 4", Augmented}},
     ID_ADD_MATRICES,
     {},
     "4 6"},
    {"subtract_uses_last_two", {{"100 100"}, {"5 5"}, {"1 2"}}, ID_SUBTRACT_MATRICES, {}, "4 3"},
    {"add_fractions", {{"1/2 -1/3"}, {"1/2 1/6"}}, ID_ADD_MATRICES, {}, "1 -1/6"},
    // Fewer than two matrices.
    {"add_one_matrix", {{"1 2"}}, ID_ADD_MATRICES, {"Need Two Matrices To Add!"}},
    {"subtract_one_matrix", {{"1 2"}}, ID_SUBTRACT_MATRICES, {"Need Two Matrices To Subtract!"}},
    {"multiply_one_matrix", {{"1 2"}}, ID_MULTIPLY_MATRICES, {"Need Two To Multiply!"}},
    {"commute_one_matrix", {{"1 2"}}, ID_COMMUTE_MATRICES, {"It Takes Two To Commute!"}},
};

INSTANTIATE_TEST_SUITE_P(Binary, Command, ::testing::ValuesIn(kBinaryCases), ByName());

// With an empty tape no operation has anything to work on: each says so and
// changes nothing.
const CommandCase kEmptyTapeCases[] = {
    {"transpose", {}, ID_TRANSPOSE, {CVorlenDoc::kNoMatrixText}},
    {"inverse", {}, ID_INVERSE, {CVorlenDoc::kNoMatrixText}},
    {"adjoint", {}, ID_ADJOINT, {CVorlenDoc::kNoMatrixText}},
    {"determinant", {}, ID_DETERMINANT, {CVorlenDoc::kNoMatrixText}},
    {"rref", {}, ID_RREF, {CVorlenDoc::kNoMatrixText}},
    {"upper_triangular", {}, ID_UPPER_TRIANGULAR, {CVorlenDoc::kNoMatrixText}},
    {"add", {}, ID_ADD_MATRICES, {"Need Two Matrices To Add!"}},
    {"subtract", {}, ID_SUBTRACT_MATRICES, {"Need Two Matrices To Subtract!"}},
    {"multiply", {}, ID_MULTIPLY_MATRICES, {"Need Two To Multiply!"}},
    {"commute", {}, ID_COMMUTE_MATRICES, {"It Takes Two To Commute!"}},
    {"memory_key", {}, ID_MEM_A, {}},
    {"store_menu_keeps_memory", {}, ID_STORE_A, {}},
};

// The memory key and the store command differ from the rest of these cases: they are handled
// without a message, and the memory filled by the test must survive.
INSTANTIATE_TEST_SUITE_P(EmptyTape, Command, ::testing::ValuesIn(kEmptyTapeCases), ByName());

// -- Commute

class CommuteCommand : public doc_test::DocFixture {
protected:
    // "9" lies below the pair and must not move. The other two differ in shape, type and labels,
    // so a mix-up of any of these shows. The listener comes last to leave the pushes uncounted.
    void SetUp() override {
        Push("9");
        Push("1 2", Augmented, {"R1"});
        Push("3; 4");
        doc.AddUpdateListener([this] { ++updates; });
    }
    int updates = 0;
};

// The matrices must move whole: "1 2" keeps Augmented and its label at the new place, and "3; 4"
// must not pick up a labels flag there.
TEST_F(CommuteCommand, ExchangesLastTwoWithTheirTypesAndLabels) {
    EXPECT_TRUE(doc.OnCommand(ID_COMMUTE_MATRICES));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(doc.m_matrices.size(), 3u);
    EXPECT_EQ(Text(doc.m_matrices[0]), "9");
    EXPECT_EQ(Text(doc.m_matrices[1]), "3; 4");
    EXPECT_EQ(Text(doc.m_matrices[2]), "1 2");
    EXPECT_EQ(doc.m_matrices[2].type, Augmented);
    EXPECT_EQ(doc.m_matrices[2].labels, std::vector<std::string>{"R1"});
    EXPECT_EQ(doc.m_matrices[1].labelsFlag, 0);
    // The order is saved with the document.
    EXPECT_TRUE(doc.IsModified());
    // Two matrices change places, yet the views are told once.
    EXPECT_EQ(updates, 1);
}

TEST_F(CommuteCommand, TwiceGivesBackTheOrder) {
    const std::string before = Contents(doc);
    doc.OnCommand(ID_COMMUTE_MATRICES);
    doc.OnCommand(ID_COMMUTE_MATRICES);
    EXPECT_EQ(Contents(doc), before);
}

// Subtract takes the last matrix from the one before it, so "1 2" and "10 20" would give "-9 -18";
// after the exchange it is "10 20" minus "1 2", which is "9 18".
TEST_F(CommuteCommand, ThenSubtractGivesLastMinusSecondToLast) {
    Push("1 2");
    Push("10 20");
    doc.OnCommand(ID_COMMUTE_MATRICES);
    doc.OnCommand(ID_SUBTRACT_MATRICES);
    EXPECT_EQ(Text(doc.m_matrices.back()), "9 18");
}

// -- Commands that are not the document's

TEST_F(CommuteCommand, CommandOfTheViewIsNotHandled) {
    // False tells the caller that the command is still to be handled elsewhere, so the document
    // must neither change nor show a message for it.
    const std::string before = Contents(doc);
    EXPECT_FALSE(doc.OnCommand(ID_ENTER_MATRIX));
    EXPECT_FALSE(doc.OnCommand(ID_UNDO_OPERATION));
    EXPECT_EQ(Contents(doc), before);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
