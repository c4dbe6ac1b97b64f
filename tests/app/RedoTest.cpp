// Redo Operation: what Undo took off comes back in order, with its labels;
// any other change of the tape clears it; the menu item and the modified
// flag follow.
#include "support/ShellTestSupport.h"

#include "res/CommandIds.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace shell_test;

namespace {

// The tape with its row labels: "1 2; 0 1 [R2-3R1]".
std::vector<std::string> TapeWithLabels(const CVorlenDoc& doc) {
    std::vector<std::string> texts;
    for (const ElemMatrix& m : doc.m_matrices) {
        // Each label is followed by a space, so one label gives "[R2-3R1 ]" and a matrix without
        // labels ends in "[]".
        std::string text = Text(m) + " [";
        for (const std::string& label : m.labels)
            text += label + " ";
        texts.push_back(text + "]");
    }
    return texts;
}

// Tests compare the tape with the first n entries of worked, the text of the full tape: three
// after one undo, four again after the redo. Undo and RedoOnce go through the frame's commands, as
// the menu does.
class Redo : public FrameFixture {
protected:
    // An opened matrix and three row operations after it.
    void SetUp() override {
        FrameFixture::SetUp();
        OpenTape("steps.vln", {"2 4; 3 5"});
        // By hand: 2 4; 3 5 becomes 1 2; 3 5, then 1 2; 0 -1 once -3 times row 1 is added to row
        // 2, then 1 0; 0 1 by the pivot. Each step adds a matrix, which makes four.
        doc.OnMultiplyRow(1, "1/2");
        doc.OnAddMultRow(2, "-3", 1);
        doc.OnPivot(2, 2);
        // The operations went straight to the document, so the frame is asked to refresh its menu
        // items before a test reads them.
        frame->UpdateCommandUI();
        worked = TapeWithLabels(doc);
        // A fatal failure here keeps the test body from running with fewer than the four entries
        // that FirstOfWorked copies from.
        ASSERT_EQ(worked.size(), 4u);
    }
    void Undo(int times = 1) {
        for (int i = 0; i < times; ++i)
            frame->OnCommand(ID_UNDO_OPERATION);
    }
    void RedoOnce() { frame->OnCommand(ID_REDO_OPERATION); }
    // n must not exceed worked.size(), or the copy would run past the end.
    std::vector<std::string> FirstOfWorked(std::size_t n) const {
        return {worked.begin(), worked.begin() + static_cast<std::ptrdiff_t>(n)};
    }
    // Both the command's state and the menu action must agree; a stale action alone makes this
    // false.
    bool RedoOffered() const {
        return frame->IsCommandEnabled(ID_REDO_OPERATION) &&
               frame->ActionFor(ID_REDO_OPERATION)->isEnabled();
    }

    std::vector<std::string> worked;
};

TEST_F(Redo, PutsBackWhatOneUndoTookWithItsLabels) {
    Undo();
    ASSERT_EQ(TapeWithLabels(doc), FirstOfWorked(3));
    RedoOnce();
    EXPECT_EQ(TapeWithLabels(doc), worked);
}

TEST_F(Redo, PutsBackSeveralInTheOrderTheyWereWorked) {
    // Four matrices shrink to one. The matrix taken off last comes back first, so the redos give
    // two, three and then four.
    Undo(3);
    ASSERT_EQ(TapeWithLabels(doc), FirstOfWorked(1));
    RedoOnce();
    EXPECT_EQ(TapeWithLabels(doc), FirstOfWorked(2));
    RedoOnce();
    RedoOnce();
    EXPECT_EQ(TapeWithLabels(doc), worked);
    // Nothing is left to redo.
    EXPECT_FALSE(RedoOffered());
    // Sent although the command is no longer offered: an extra redo must leave the tape as it is.
    RedoOnce();
    EXPECT_EQ(TapeWithLabels(doc), worked);
}

TEST_F(Redo, MenuItemIsOfferedExactlyWhileThereIsSomethingToRedo) {
    EXPECT_FALSE(RedoOffered());
    Undo(2);
    EXPECT_TRUE(RedoOffered());
    RedoOnce();
    EXPECT_TRUE(RedoOffered());
    RedoOnce();
    EXPECT_FALSE(RedoOffered());
}

TEST_F(Redo, IsNotOfferedWhileDecimalsShowOrAMatrixIsEdited) {
    Undo();
    frame->OnCommand(ID_DECIMALS);
    EXPECT_FALSE(RedoOffered());
    // The same command switches decimals off again. The undone matrix was kept meanwhile; only the
    // offer was withdrawn.
    frame->OnCommand(ID_DECIMALS);
    EXPECT_TRUE(RedoOffered());
    frame->OnCommand(ID_NUMPAD);
    ASSERT_TRUE(frame->GetView()->IsEditing());
    EXPECT_FALSE(RedoOffered());
}

TEST_F(Redo, BringsTheOperationsBackToAnEmptiedTapeAndMarksTheDocument) {
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("worked.vln").toStdString()));
    Undo(4);
    ASSERT_TRUE(doc.m_matrices.empty());
    // An emptied tape counts as unmodified, even though the file just saved holds four matrices.
    // The redo below must therefore set the flag itself.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(frame->IsCommandEnabled(ID_TRANSPOSE));
    RedoOnce();
    EXPECT_EQ(TapeWithLabels(doc), FirstOfWorked(1));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_TRANSPOSE));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_UNDO_OPERATION));
}

TEST_F(Redo, KeysRedo) {
    ShowFrame();
    // Shortcuts work only in the active window, so the keys wait until the frame is active.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    Undo(2);
    QTest::keyClick(frame.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TapeWithLabels(doc), FirstOfWorked(3));
    QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TapeWithLabels(doc), worked);
}

// -- Every other change of the tape clears what can be redone

struct StepCase {
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a step needs
    // comes in as a parameter.
    void (*take)(CMainFrame& frame, CVorlenDoc& doc, MessageRecorder& messages, const TempDir& dir);
};

class NewStep : public Redo, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NewStep, ClearsWhatCouldBeRedone) {
    // Stored before the undo, so that the Recall step has a matrix to bring back.
    frame->OnCommand(ID_STORE_A);
    Undo();
    // Proves there was something to lose; otherwise the check after the step would pass without
    // the step clearing anything.
    ASSERT_TRUE(doc.CanRedo());
    GetParam().take(*frame, doc, messages, dir);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(RedoOffered());
    const std::vector<std::string> before = TapeWithLabels(doc);
    // Calls the view's handler directly, past the disabled command, to show that the handler
    // itself brings nothing back.
    frame->GetView()->OnRedoOperation();
    EXPECT_EQ(TapeWithLabels(doc), before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NewStep,
    ::testing::Values(StepCase{"Operation", [](CMainFrame& f, CVorlenDoc&, MessageRecorder&,
                                               const TempDir&) { f.OnCommand(ID_TRANSPOSE); }},
                      StepCase{"RowOperation", [](CMainFrame&, CVorlenDoc& d, MessageRecorder&,
                                                  const TempDir&) { d.OnInterchange(1, 2); }},
                      StepCase{"PasteMatrix",
                               [](CMainFrame& f, CVorlenDoc&, MessageRecorder&, const TempDir&) {
                                   QGuiApplication::clipboard()->setText("1 2");
                                   f.OnCommand(ID_PASTE_MATRIX);
                               }},
                      StepCase{"Recall", [](CMainFrame& f, CVorlenDoc&, MessageRecorder&,
                                            const TempDir&) { f.OnCommand(ID_RECALL_A); }},
                      StepCase{"Commute", [](CMainFrame& f, CVorlenDoc&, MessageRecorder&,
                                             const TempDir&) { f.OnCommand(ID_COMMUTE_MATRICES); }},
                      StepCase{"EnterMatrix", [](CMainFrame& f, CVorlenDoc&, MessageRecorder&,
                                                 const TempDir&) { f.OnCommand(ID_ENTER_MATRIX); }},
                      StepCase{"EditedElement",
                               [](CMainFrame& f, CVorlenDoc&, MessageRecorder&, const TempDir&) {
                                   f.OnCommand(ID_NUMPAD);
                                   f.GetView()->OnChar('7');
                                   f.GetView()->OnKeypadDone();
                               }},
                      StepCase{"FileNew",
                               [](CMainFrame& f, CVorlenDoc&, MessageRecorder& m, const TempDir&) {
                                   // The worked tape is unsaved, so the answer to the question
                                   // about saving is queued before the command that asks it.
                                   m.answers.push_back(IDNO);
                                   f.OnFileNew();
                               }},
                      StepCase{
                          "FileOpen",
                          [](CMainFrame& f, CVorlenDoc&, MessageRecorder& m, const TempDir& d) {
                              WriteTapeFile(d.File("other.vln"), {"9"});
                              m.answers.push_back(IDNO);
                              f.OpenDocumentFile(d.File("other.vln"));
                          }}),
    ByName());

// A matrix too wide to draw is taken off the tape after the warning; it is
// not offered back.
TEST_F(Redo, TooWideMatrixIsNotOfferedBack) {
    // One element of 300 digits makes a 1 by 1 matrix too wide. Rows and columns count from 1.
    FractionMatrix wide(1, 1);
    wide.Set(1, 1, ParseFraction(std::string(300, '7')));
    doc.AppendMatrix(wide, Normal, 0);
    doc.UpdateAllViews();
    // Runs the event loop for at most 20 times 10 ms and stops early once the tape is back to its
    // four matrices.
    for (int i = 0; i < 20 && doc.m_matrices.size() > worked.size(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(TapeWithLabels(doc), worked);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"WARNING: CPU May be Melting."});
    // Taking the matrix off for its width is not an undo, so it must leave nothing to redo.
    EXPECT_FALSE(doc.CanRedo());
}

} // namespace
