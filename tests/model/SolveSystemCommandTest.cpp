// Solve System on the newest matrix: the texts of worked examples (one
// solution, none, one and two free unknowns, a null space, only the zero
// solution), their LaTeX, what the message box's Copy buttons give, and
// that the tape is left as it was.
#include "support/DocTestSupport.h"

#include "model/SolutionText.h"
#include "res/CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

using doc_test::ByName;
using doc_test::Contents;

// One worked example: the matrix to push with its type, and the two texts that must come out. The
// expected plain text serves both what the box shows and what Copy gives.
struct SolveCase {
    // GoogleTest finds this friend by argument-dependent lookup and prints the name when a case
    // fails, instead of a dump of the object's bytes.
    friend void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::string matrix;
    int type;
    std::string shown;
    std::string latex;
};

// DocFixture is a test fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class SolveSystemCommand : public doc_test::DocFixture,
                           public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolveSystemCommand, ShowsTheSolutionAndCopiesItAsTextAndLatex) {
    const SolveCase& c = GetParam();
    Push(c.matrix, c.type);
    // Taken after Push, so the comparison at the end sees only what the command did.
    const std::string before = Contents(doc);
    ASSERT_TRUE(doc.OnCommand(ID_SOLVE_SYSTEM));
    // This has to be an ASSERT: front() on an empty list is undefined behaviour, so the test must
    // stop here if no box was shown.
    ASSERT_EQ(messages.shown.size(), 1u);
    const auto& box = messages.shown.front();
    EXPECT_EQ(box.text, c.shown);
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(box.copyText, c.shown) << "nothing shortened, so Copy gives what shows";
    EXPECT_EQ(box.latexText, c.latex);
    EXPECT_EQ(Contents(doc), before);
    // Solving only reports, so it must not mark the document as changed. The check also relies on
    // Push leaving the document unmodified.
    EXPECT_FALSE(doc.IsModified());
}

// Augmented matrices give a solution, the last column being the right-hand side; Normal and Split
// ones are read as Ax = 0 with every column an unknown. One free unknown is called t, several t1,
// t2 and so on. In TwoFreeUnknowns R2 - 2R1 leaves 0 0 1 2 | 1, hence x3 = 1 - 2t2. A zero
// constant is left out, so "2 1 0" gives -(1/2)t and not 0 - (1/2)t.
INSTANTIATE_TEST_SUITE_P(
    Examples, SolveSystemCommand,
    ::testing::Values(
        SolveCase{"UniqueOfTheWorkedSystem", "2 4 -2 2; -3 1 5 8; 1 -1 2 3", Augmented,
                  "x1 = 16/27, x2 = 29/27, x3 = 47/27",
                  "x_{1} = \\frac{16}{27},\\quad x_{2} = \\frac{29}{27},\\quad x_{3} = "
                  "\\frac{47}{27}"},
        SolveCase{"UniqueWithAHalf", "1 0 0 3; 0 2 0 -1; 0 0 1 5", Augmented,
                  "x1 = 3, x2 = -1/2, x3 = 5",
                  "x_{1} = 3,\\quad x_{2} = -\\frac{1}{2},\\quad x_{3} = 5"},
        SolveCase{"NoSolution", "1 2 3 4; 2 4 6 9; 1 1 1 1", Augmented,
                  "No solution: row 3 of the reduced matrix reads 0 = 1",
                  "\\text{No solution: row 3 of the reduced matrix reads } 0 = 1"},
        SolveCase{"OneFreeUnknown", "1 3 0 2; 0 0 1 5; 2 6 1 9", Augmented,
                  "x1 = 2 - 3t, x2 = t, x3 = 5\n\nRank: 2",
                  "x_{1} = 2 - 3t,\\quad x_{2} = t,\\quad x_{3} = 5,\\qquad "
                  "\\operatorname{rank} A = 2"},
        SolveCase{"TwoFreeUnknowns", "1 2 0 -1 3; 2 4 1 0 7", Augmented,
                  "x1 = 3 - 2t1 + t2, x2 = t1, x3 = 1 - 2t2, x4 = t2\n\nRank: 2",
                  "x_{1} = 3 - 2t_{1} + t_{2},\\quad x_{2} = t_{1},\\quad x_{3} = 1 - "
                  "2t_{2},\\quad x_{4} = t_{2},\\qquad \\operatorname{rank} A = 2"},
        SolveCase{"FractionCoefficientAndNoConstant", "2 1 0", Augmented,
                  "x1 = -(1/2)t, x2 = t\n\nRank: 1",
                  "x_{1} = -\\frac{1}{2}t,\\quad x_{2} = t,\\qquad \\operatorname{rank} A = 1"},
        SolveCase{
            "NormalNullSpace", "1 2 3; 2 4 6; 1 0 1", Normal,
            "Rank: 2\n\nA basis of the null space (the solutions of Ax = 0):\nv1 = (-1, -1, 1)",
            "\\operatorname{rank} A = 2,\\qquad \\operatorname{null} A = "
            "\\operatorname{span}\\left\\{ \\begin{bmatrix} -1 \\\\ -1 \\\\ 1 "
            "\\end{bmatrix} \\right\\}"},
        SolveCase{"SplitTwoDirections", "2 1 4; 4 2 8", Split,
                  "Rank: 1\n\nA basis of the null space (the solutions of Ax = 0):\n"
                  "v1 = (-1/2, 1, 0)\nv2 = (-2, 0, 1)",
                  "\\operatorname{rank} A = 1,\\qquad \\operatorname{null} A = "
                  "\\operatorname{span}\\left\\{ \\begin{bmatrix} -\\frac{1}{2} \\\\ 1 \\\\ 0 "
                  "\\end{bmatrix}, \\begin{bmatrix} -2 \\\\ 0 \\\\ 1 \\end{bmatrix} \\right\\}"},
        SolveCase{"NormalOnlyZero", "1 2; 3 4", Normal,
                  "Rank: 2\n\nAx = 0 has only the zero solution.",
                  "\\operatorname{rank} A = 2,\\qquad A\\mathbf{x} = \\mathbf{0} \\text{ only for "
                  "} \\mathbf{x} = \\mathbf{0}"}),
    ByName());

using SolveSystemRefusal = doc_test::DocFixture;

// A single augmented column is all right-hand side, which leaves no unknowns. Both refusals are
// collected and compared in order, so each call must show exactly one message.
TEST_F(SolveSystemRefusal, AnEmptyTapeOrAnAugmentedColumnAloneShowsWhyAndChangesNothing) {
    doc.OnSolveSystem();
    Push("4; 5", Augmented);
    const std::string before = Contents(doc);
    doc.OnSolveSystem();
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  CVorlenDoc::kNoMatrixText,
                  "The system has no unknowns: the matrix holds only its right-hand side."}));
    EXPECT_EQ(Contents(doc), before);
}

// A long list of unknowns is broken into lines between its items, and a
// number too long to take in is shortened in the box but whole in what
// Copy gives.
TEST_F(SolveSystemRefusal, LongSolutionsStayReadable) {
    // A 401-digit number whose digit sum is 1 + 400 · 7 = 2801, not divisible by 3. So big/3 is
    // already in lowest terms and can be searched for as written.
    const std::string big = "1" + std::string(400, '7');
    // The left part is the 7 by 7 identity, so each unknown equals the entry at the end of its
    // row.
    Push("1 0 0 0 0 0 0 " + big +
             "/3; 0 1 0 0 0 0 0 -1234567/89; 0 0 1 0 0 0 0 -1234567/89;"
             " 0 0 0 1 0 0 0 -1234567/89; 0 0 0 0 1 0 0 -1234567/89; 0 0 0 0 0 1 0 -1234567/89;"
             " 0 0 0 0 0 0 1 -1234567/89",
         Augmented);
    doc.OnSolveSystem();
    ASSERT_EQ(messages.shown.size(), 1u);
    const auto& box = messages.shown.front();
    EXPECT_NE(box.copyText.find("x1 = " + big + "/3,\nx2 = -1234567/89"), std::string::npos);
    // The box text and the copied text must differ here, unlike in the worked examples above.
    EXPECT_EQ(box.text.find(big), std::string::npos) << "shortened";
    EXPECT_NE(box.text.find("more digits"), std::string::npos);
    EXPECT_NE(box.latexText.find("\\frac{" + big + "}{3}"), std::string::npos);
    // The line holding the long number is exempt, since lines break only between items. The other
    // six items have 16 characters each, 106 with their separators, so they can't all share one
    // line of 80.
    std::stringstream lines(box.copyText);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(big) == std::string::npos) {
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
    EXPECT_NE(box.copyText.find(",\nx"), std::string::npos) << "broken between items";
}

} // namespace
