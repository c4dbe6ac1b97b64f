// Undo and Redo of what is typed into the tape: each editing of one element
// is a step Undo takes back before it removes matrices, Redo puts the steps
// back in order, Ctrl+Z while editing gives the element back its first
// value, and the modified flag follows the state last saved. A matrix
// entered and filled in on the tape is one step with what was typed into
// it while it was filled in.
#include "EditingFixture.h"
#include "ui/dialogs/NewMatrixDlg.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace view_test;

// Drives undo and redo through the view and reads the whole tape as one string, so a test sees
// both which element changed and which matrices are present. ShowSaved comes first: it builds the
// view and fixes the saved state the modified flag is judged by. Escape or Tab closes the editing
// of an element and so completes its step; an Undo during editing takes the typing back and leaves
// the element open.
class EditUndo : public EditingFixture, public ::testing::Test {
protected:
    // The tape, saved, so that the document is at its saved state.
    void ShowSaved(const std::vector<const char*>& matrices) {
        ShowTape(matrices);
        ASSERT_TRUE(doc.OnSaveDocument(folder.filePath("saved.vln").toStdString()));
        ASSERT_FALSE(doc.IsModified());
    }
    void Undo() {
        view->OnCommand(ID_UNDO_OPERATION);
        Paint();
    }
    void Redo() {
        view->OnCommand(ID_REDO_OPERATION);
        Paint();
    }
    // The tape as "5 16/27 | 3": its matrices, oldest first.
    std::string Tape() const {
        // Row ends are not marked, so 1 2; 3 4 reads as 1 2 3 4, and an empty tape gives an empty
        // string.
        std::string text;
        for (std::size_t m = 0; m < doc.m_matrices.size(); ++m) {
            if (m > 0)
                text += " | ";
            for (std::size_t e = 0; e < doc.m_matrices[m].elems.size(); ++e)
                text += (e > 0 ? " " : "") + doc.m_matrices[m].elems[e].ToText();
        }
        return text;
    }

    QTemporaryDir folder;
};

TEST_F(EditUndo, UndoTakesBackTheEditedElementAndKeepsTheMatrices) {
    ShowSaved({"16/27 1", "3"});
    Edit(0, 0);
    Type("7");
    Key(Qt::Key_Escape);
    ASSERT_EQ(Tape(), "7 1 | 3");
    Undo();
    EXPECT_EQ(Tape(), "16/27 1 | 3");
    Undo();
    EXPECT_EQ(Tape(), "16/27 1") << "then the matrices go, newest first";
    // Redo runs the other way round: the first brings back the matrix 3, the second the 7.
    Redo();
    Redo();
    EXPECT_EQ(Tape(), "7 1 | 3");
}

TEST_F(EditUndo, EditsOfTwoElementsAreUndoneNewestFirst) {
    ShowSaved({"16/27 1", "3"});
    Edit(0, 0);
    Type("7");
    // Tab closes the editing of element 0 and opens element 1, which makes two steps of the two
    // digits.
    Key(Qt::Key_Tab);
    Type("8");
    Key(Qt::Key_Escape);
    ASSERT_EQ(Tape(), "7 8 | 3");
    const std::vector<std::string> undone{"7 1 | 3", "16/27 1 | 3", "16/27 1", ""};
    for (const std::string& tape : undone) {
        Undo();
        EXPECT_EQ(Tape(), tape);
    }
    // The last entry is the empty tape already on show, so the walk back starts one before it; the
    // final Redo then reaches the tape with both edits.
    for (auto tape = undone.rbegin() + 1; tape != undone.rend(); ++tape) {
        Redo();
        EXPECT_EQ(Tape(), *tape);
    }
    Redo();
    EXPECT_EQ(Tape(), "7 8 | 3");
}

TEST_F(EditUndo, UndoOfAnEditReturnsToTheSavedStateAndRedoLeavesIt) {
    ShowSaved({"16/27 1"});
    Edit(0, 1);
    Type("5");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(doc.IsModified());
    Undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Enabled(ID_INVERSE)) << "the matrix is still there to work on";
    Redo();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditUndo, ANewEditClearsWhatCouldBeRedone) {
    ShowSaved({"16/27 1", "3"});
    // Takes the matrix 3 off the tape, which leaves one step to redo.
    Undo();
    ASSERT_TRUE(doc.CanRedo());
    Edit(0, 1);
    Type("5");
    // The typed character itself clears the redo steps, before the editing has ended.
    EXPECT_FALSE(doc.CanRedo());
    Key(Qt::Key_Escape);
    Redo();
    EXPECT_EQ(Tape(), "16/27 5");
}

TEST_F(EditUndo, CtrlZWhileEditingRestoresTheValueTheEditingBeganWith) {
    ShowSaved({"16/27 1", "3"});
    Edit(0, 0);
    // 45/ has no denominator yet, so the restore has to work from an unfinished text.
    Type("45/");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditState().m_strEdit, "16/27");
    EXPECT_EQ(Stored(0, 0), "16/27");
    EXPECT_TRUE(view->EditState().m_bWholeSelected) << "selected as on arrival";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_matrices.size(), 2u);

    Type("2");
    Key(Qt::Key_Escape);
    ASSERT_EQ(Tape(), "2 1 | 3");
    // What was typed before and after Ctrl+Z belongs to one editing, so the step goes from 2
    // straight back to 16/27.
    Undo();
    EXPECT_EQ(Tape(), "16/27 1 | 3") << "one step for the whole editing";
}

TEST_F(EditUndo, CtrlZRestoresOnlyTheElementUnderEdit) {
    ShowSaved({"16/27 1"});
    Edit(0, 0);
    Type("7");
    Key(Qt::Key_Tab);
    Type("8");
    // Tab has closed element 0, so its 7 is out of reach of Ctrl+Z.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tape(), "7 1");
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedElement(), 1);
}

TEST_F(EditUndo, UndoWhileEditingTakesTheEditingBackAndGoesOn) {
    ShowSaved({"16/27 1"});
    Edit(0, 0);
    Type("7");
    view->OnUndoOperation();
    Paint();
    EXPECT_EQ(Tape(), "16/27 1");
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditState().m_strEdit, "16/27");
    EXPECT_FALSE(doc.IsModified());
    // The restored text is replaced by the next character, giving 3 and not 16/273.
    Type("3");
    EXPECT_EQ(Tape(), "3 1");
}

// -- Entering a matrix: the entry and the elements typed while filling it
//    in are one Undo; later edits are one Undo each.

class EntryUndo;

struct EntryCase {
    // Lets GoogleTest print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Runs once the entry's OK has begun filling in a 2 x 2 matrix after "5".
    void (*fillIn)(EntryUndo& u);
    std::vector<std::string> undone; // the tape after each Undo
};

// The case functions are not members, so the protected helpers they call are made public here.
class EntryUndo : public EditUndo, public ::testing::WithParamInterface<EntryCase> {
public:
    using EditUndo::Edit;
    using EditUndo::Key;
    using EditUndo::Type;
    void Save() {
        ASSERT_TRUE(doc.OnSaveDocument(folder.filePath("saved.vln").toStdString()));
        saved = Tape();
    }
    // Enter Matrix, 2 rows and 2 columns, OK.
    void Enter2x2() {
        view->OnCommand(ID_ENTER_MATRIX);
        Paint();
        CNewMatrixDlg& dialog = *view->Entry().EntryDialog();
        for (int field : {1018, 1019}) {
            // Selecting the text first makes the 2 replace the number shown instead of joining it.
            dialog.GetEdit(field)->selectAll();
            QTest::keyClicks(dialog.GetEdit(field), "2");
        }
        QTest::keyClick(dialog.GetEdit(1018), Qt::Key_Return);
        Paint();
        ASSERT_TRUE(view->IsEditing());
    }

    std::string saved; // the tape last saved
};

TEST_P(EntryUndo, TheEntryGoesWithOneUndoAndComesBackWithOneRedo) {
    const EntryCase& c = GetParam();
    ShowSaved({"5"});
    saved = Tape();
    Enter2x2();
    c.fillIn(*this);
    ASSERT_FALSE(view->IsEditing());
    // Collects the final tape and the one after each Undo. For ALaterEditIsAStepOfItsOwn these are
    // 5 | 9 1/2 -3 4, then 5 | 7 1/2 -3 4, then 5. The last is dropped below because it is the
    // current tape, and each Redo is checked against the rest from the back.
    std::vector<std::string> tapes{Tape()};
    for (const std::string& expected : c.undone) {
        Undo();
        EXPECT_EQ(Tape(), expected) << "after Undo " << tapes.size();
        EXPECT_EQ(doc.IsModified(), Tape() != saved) << Tape();
        tapes.push_back(Tape());
    }
    tapes.pop_back();
    while (!tapes.empty()) {
        Redo();
        EXPECT_EQ(Tape(), tapes.back());
        EXPECT_EQ(doc.IsModified(), Tape() != saved) << Tape();
        tapes.pop_back();
    }
    EXPECT_FALSE(doc.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Entry, EntryUndo,
    ::testing::Values(
        EntryCase{"FilledInToTheEnd", [](EntryUndo& u) { u.Type("7\r1/2\r-3\r4\r"); }, {"5"}},
        EntryCase{"ALaterEditIsAStepOfItsOwn",
                  [](EntryUndo& u) {
                      u.Type("7\r1/2\r-3\r4\r");
                      u.Edit(1, 0);
                      u.Type("9");
                      u.Key(Qt::Key_Escape);
                  },
                  {"5 | 7 1/2 -3 4", "5"}},
        EntryCase{"EscapeEndsTheEntry",
                  [](EntryUndo& u) {
                      // Return moves on to element 1, where Escape ends the filling in; the later
                      // 4 is therefore a step of its own.
                      u.Type("7\r");
                      u.Key(Qt::Key_Escape);
                      u.Edit(1, 3);
                      u.Type("4");
                      u.Key(Qt::Key_Escape);
                  },
                  {"5 | 7 0 0 0", "5"}},
        EntryCase{"ADoubleClickWithinTheEntryGoesOnFillingIn",
                  [](EntryUndo& u) {
                      u.Type("7\r");
                      // This is still the matrix being filled in, so the jump to its last element
                      // does not close the entry's step.
                      u.Edit(1, 3);
                      u.Type("4");
                      u.Key(Qt::Key_Escape);
                  },
                  {"5"}},
        EntryCase{"EditingAnotherMatrixEndsTheEntry",
                  [](EntryUndo& u) {
                      u.Type("7\r");
                      // Leaving for the older matrix closes the entry's step. The 6, the 3 and the
                      // 4 then count singly, which gives four Undos in all.
                      u.Edit(0, 0);
                      u.Type("6");
                      u.Edit(1, 2);
                      u.Type("3");
                      u.Key(Qt::Key_Tab);
                      u.Type("4");
                      u.Key(Qt::Key_Escape);
                  },
                  {"6 | 7 0 3 0", "6 | 7 0 0 0", "5 | 7 0 0 0", "5"}},
        EntryCase{"ASaveWhileFillingInIsOneUndoAway",
                  [](EntryUndo& u) {
                      u.Type("7\r1/2\r");
                      // Save also records the tape, so the modified flag is expected off at 5 | 7
                      // 1/2 0 0 and on again at 5.
                      u.Save();
                      u.Type("-3\r4\r");
                  },
                  {"5 | 7 1/2 0 0", "5"}}),
    ByName());

} // namespace
