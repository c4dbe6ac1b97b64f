// Paste Matrix, Copy Matrix and the LaTeX copies through the system
// clipboard (Qt's offscreen one), and Export as LaTeX from the menu.
#include "support/ShellTestSupport.h"

#include "model/LatexTape.h"
#include "model/MatrixWriter.h"
#include "res/CommandIds.h"
#include "support/RandomFractions.h"

#include <QClipboard>
#include <QGuiApplication>

#include <random>

using namespace shell_test;

namespace {

// The clipboard belongs to the application, not to the fixture, so its text outlives a test. A
// test that pastes must therefore set it or copy to it first, or it may read what an earlier test
// left there.
void SetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string Clipboard() {
    return QGuiApplication::clipboard()->text().toStdString();
}

using MatrixClipboard = FrameFixture;

TEST_F(MatrixClipboard, PasteAppendsTheMatrixAndSwitchesTheOperationsOn) {
    ASSERT_FALSE(frame->IsCommandEnabled(ID_TRANSPOSE));
    // Tabs part the entries and CR LF ends the rows. The last line end must not add a row, and
    // 0.25 must arrive as the exact fraction 1/4.
    SetClipboard("1\t2\r\n3\t0.25\r\n");
    frame->OnCommand(ID_PASTE_MATRIX);
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2; 3 1/4"});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_TRANSPOSE));
    EXPECT_TRUE(messages.shown.empty());
    // Undo takes it off again.
    frame->OnCommand(ID_UNDO_OPERATION);
    EXPECT_TRUE(doc.m_matrices.empty());
}

TEST_F(MatrixClipboard, RefusedPasteOnlySaysWhy) {
    OpenTape("one.vln", {"5 6"});
    SetClipboard("1 2\n3 x");
    frame->OnCommand(ID_PASTE_MATRIX);
    // Rows and entries are counted from 1 in the message: x stands second in the second line. The
    // refusal must also leave the tape and the modified flag as they were.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Row 2, entry 2 is not a number: \"x\"."});
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"5 6"});
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MatrixClipboard, CopiesAreExactWhateverTheDisplayShows) {
    OpenTape("thirds.vln", {"1/3 -2; 22/7 0"});
    // With decimals on, a copy taken from the displayed text could not give 1/3 back exactly; both
    // copies below must still hold the fractions.
    frame->OnCommand(ID_DECIMALS);
    ASSERT_TRUE(frame->GetView()->ShowsDecimals());
    frame->OnCommand(ID_COPY_MATRIX);
    EXPECT_EQ(Clipboard(), "1/3\t-2\n22/7\t0\n");
    frame->OnCommand(ID_COPY_MATRIX_LATEX);
    EXPECT_EQ(Clipboard(),
              "\\begin{bmatrix}\n\\frac{1}{3} & -2 \\\\\n\\frac{22}{7} & 0\n\\end{bmatrix}\n");
}

TEST_F(MatrixClipboard, CopyTapeIsTheWholeTapeInLatex) {
    OpenTape("two.vln", {"1 2; 3 4", "1/2 0; 0 1"});
    frame->OnCommand(ID_COPY_TAPE_LATEX);
    // This ties the command to TapeAsLatex but would accept whatever that returns, so the next
    // check looks at a piece of the text itself.
    EXPECT_EQ(Clipboard(), TapeAsLatex(doc.m_matrices));
    // The second matrix does not follow from the first by a row operation:
    // it starts a line of its own, without an arrow.
    EXPECT_NE(Clipboard().find("]\n&{\\def\\arraystretch{1.5}\n\\begin{bmatrix}\n\\frac{1}{2} & 0"),
              std::string::npos);
}

// -- Copy, then Paste: the same matrix comes back

Fraction RandomFraction(std::mt19937_64& rng) {
    // About one entry in four is a whole number from -9 to 9, zero included: the remainder is 0 to
    // 18, less 9. The cast comes before the subtraction because the generator's numbers are
    // unsigned, and 0 - 9 would wrap round.
    if (rng() % 4 == 0)
        return Fraction(static_cast<std::int64_t>(rng() % 19) - 9);
    return test_support::RandomLongFraction(rng, 25, 15);
}

struct CopyCase {
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int copyCommand;
};

class CopyThenPaste : public FrameFixture, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyThenPaste, GivesTheSameMatrix) {
    // The fixed seed lets a failing trial be repeated, and gives both copy commands the same
    // matrices.
    std::mt19937_64 rng{0x5eed'c0b1ULL};
    for (int trial = 0; trial < 25; ++trial) {
        // The remainder is 0 to 11, so each side is 1 to 12 and no matrix is empty.
        FractionMatrix m(1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 12));
        for (int i = 1; i <= m.Rows(); ++i)
            for (int j = 1; j <= m.Cols(); ++j)
                m.Set(i, j, RandomFraction(rng));
        // The tape is not cleared between trials: each one adds this matrix and then the pasted
        // one, so the copy has to take the newest matrix.
        doc.AppendMatrix(m, static_cast<int>(rng() % 4), 0);
        doc.UpdateAllViews();
        frame->OnCommand(GetParam().copyCommand);
        frame->OnCommand(ID_PASTE_MATRIX);
        ASSERT_TRUE(messages.shown.empty()) << Clipboard();
        ASSERT_EQ(ValuesOf(doc.m_matrices.back()), m) << Clipboard();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CopyThenPaste,
                         ::testing::Values(CopyCase{"CopyMatrix", ID_COPY_MATRIX},
                                           CopyCase{"CopyMatrixAsLatex", ID_COPY_MATRIX_LATEX}),
                         ByName());

// -- Enabling

TEST_F(MatrixClipboard, CommandsAreOfferedWhenThereIsSomethingToCopyAndNothingIsEdited) {
    const int copies[] = {ID_COPY_MATRIX, ID_COPY_MATRIX_LATEX, ID_COPY_TAPE_LATEX,
                          ID_EXPORT_LATEX};
    // The frame's own answer and the state of the menu item are asked separately, since a stale
    // item could disagree with the frame.
    const auto expect = [&](bool copy, bool paste) {
        for (int id : copies) {
            EXPECT_EQ(frame->IsCommandEnabled(id), copy) << id;
            EXPECT_EQ(frame->ActionFor(id)->isEnabled(), copy) << id;
        }
        EXPECT_EQ(frame->IsCommandEnabled(ID_PASTE_MATRIX), paste);
        EXPECT_EQ(frame->ActionFor(ID_PASTE_MATRIX)->isEnabled(), paste);
    };
    {
        SCOPED_TRACE("empty tape");
        // An empty tape has nothing to copy, but a paste can still put the first matrix on it.
        expect(false, true);
    }
    OpenTape("one.vln", {"1 2"});
    {
        SCOPED_TRACE("a matrix");
        expect(true, true);
    }
    frame->OnCommand(ID_NUMPAD);
    ASSERT_TRUE(frame->GetView()->IsEditing());
    {
        SCOPED_TRACE("editing");
        expect(false, false);
    }
    // Editing has to end before Enter Matrix is chosen, so that the last case tests entering
    // alone.
    frame->GetView()->OnKeypadDone();
    frame->OnCommand(ID_ENTER_MATRIX);
    ASSERT_TRUE(frame->GetView()->Entry().IsEntering());
    {
        SCOPED_TRACE("entering");
        expect(false, false);
    }
}

// A command chosen while it is not offered does nothing (the key of a
// disabled item, say).
TEST_F(MatrixClipboard, PasteWhileEditingDoesNothing) {
    OpenTape("one.vln", {"1 2"});
    frame->OnCommand(ID_NUMPAD);
    SetClipboard("9");
    // The view is called directly, not through the frame's OnCommand, so the view itself has to
    // refuse the paste.
    frame->GetView()->OnPasteMatrix();
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2"});
}

TEST_F(MatrixClipboard, KeysCopyAndPaste) {
    ShowFrame();
    OpenTape("keys.vln", {"1 -1/2"});
    // Shortcuts work only in an active window, so the keys must wait until the frame is shown and
    // active.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(), "1\t-1/2\n");
    SetClipboard("[[7, 8]]");
    QTest::keyClick(frame.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tape(doc), (std::vector<std::string>{"1 -1/2", "7 8"}));
}

TEST_F(MatrixClipboard, ExportAsksForATexFileAndWritesTheTape) {
    OpenTape("work.vln", {"1 2; 3 4"});
    // The answer has no extension, yet the file is read back as answer.tex: the export has to add
    // it. The suggested name likewise turns work.vln into work.tex.
    fileDialog.answers.push_back(dir.File("answer").toStdString());
    frame->OnCommand(ID_EXPORT_LATEX);
    ASSERT_EQ(fileDialog.asked.size(), 1u);
    EXPECT_FALSE(fileDialog.asked[0].forOpening);
    EXPECT_EQ(fileDialog.asked[0].suggested, dir.File("work.tex").toStdString());
    QFile written(dir.File("answer.tex"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), LatexDocument(doc.m_matrices, "work"));
}

} // namespace
