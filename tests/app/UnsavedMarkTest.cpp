// The window's title marks unsaved changes ("lesson.vln* - VORLEN") and
// follows the document's modified flag wherever it changes: a command, an
// element edited in place, a memory stored, Undo back to the state saved,
// Save, Open, New and recovered work.
#include "support/ShellTestSupport.h"

#include "res/CommandIds.h"

#include <functional>

using namespace shell_test;

namespace {

class UnsavedMark;

// One thing the user does, and the title the window shows after it.
struct MarkStep {
    std::function<void(UnsavedMark&)> act;
    QString title;
};

struct MarkCase {
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<MarkStep> steps;
};

class UnsavedMark : public FrameFixture, public ::testing::WithParamInterface<MarkCase> {
public:
    void Open(const QString& name) { OpenTape(name, {"1 2; 3 4"}); }
    void Command(int id) { ASSERT_TRUE(frame->OnCommand(id)); }
    // The first element of the newest matrix typed over in place, by keys.
    void EditInPlace(const char* text) {
        CVorlenView* view = frame->GetView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(view, Qt::Key_F2);
        ASSERT_TRUE(view->IsEditing());
        QTest::keyClicks(view, text);
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_FALSE(view->IsEditing());
    }
    // Leaving the document answers "Save changes?" with No.
    void New() {
        messages.answers = {IDNO};
        frame->OnFileNew();
    }
    void OpenOther(const QString& name) {
        messages.answers = {IDNO};
        Open(name);
    }
    void Recover(const QString& name) {
        DocumentData data;
        data.matrices.push_back(Matrix("5 6"));
        doc.TakeRecovered(std::move(data), dir.File(name).toStdString());
        frame->GetView()->OnInitialUpdate();
    }
    void Save() { frame->OnFileSave(); }
};

TEST_P(UnsavedMark, FollowsTheModifiedFlag) {
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_EQ(ShownTitle(*frame), "Untitled - VORLEN");
    int step = 0;
    for (const MarkStep& s : GetParam().steps) {
        SCOPED_TRACE(++step);
        s.act(*this);
        EXPECT_EQ(ShownTitle(*frame), s.title);
        EXPECT_EQ(frame->isWindowModified(), doc.IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsavedMark,
    ::testing::Values(
        MarkCase{"ACommandThenUndoBackToTheOpenedState",
                 {{[](UnsavedMark& fx) { fx.Open("lesson.vln"); }, "lesson.vln - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Command(ID_TRANSPOSE); }, "lesson.vln* - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Command(ID_UNDO_OPERATION); }, "lesson.vln - VORLEN"}}},
        MarkCase{"AnElementEditedInPlaceThenSaved",
                 {{[](UnsavedMark& fx) { fx.Open("lesson.vln"); }, "lesson.vln - VORLEN"},
                  {[](UnsavedMark& fx) { fx.EditInPlace("9"); }, "lesson.vln* - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Save(); }, "lesson.vln - VORLEN"}}},
        MarkCase{"AMemoryStoredThenNew",
                 {{[](UnsavedMark& fx) { fx.Open("lesson.vln"); }, "lesson.vln - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Command(ID_STORE_B); }, "lesson.vln* - VORLEN"},
                  {[](UnsavedMark& fx) { fx.New(); }, "Untitled - VORLEN"}}},
        MarkCase{"ACommandThenAnotherFileOpened",
                 {{[](UnsavedMark& fx) { fx.Open("lesson.vln"); }, "lesson.vln - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Command(ID_TRANSPOSE); }, "lesson.vln* - VORLEN"},
                  {[](UnsavedMark& fx) { fx.OpenOther("other.vln"); }, "other.vln - VORLEN"}}},
        MarkCase{"RecoveredWorkThenSaved",
                 {{[](UnsavedMark& fx) { fx.Recover("lost.vln"); }, "lost.vln* - VORLEN"},
                  {[](UnsavedMark& fx) { fx.Save(); }, "lost.vln - VORLEN"}}}),
    ByName());

} // namespace
