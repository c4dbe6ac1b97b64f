// Working the tape by keys alone: Alt+Up and Alt+Down select a matrix and
// scroll it into view, Home and End the first and the newest, F2 or Enter
// edits the selected matrix from its first
// element, Escape goes back to the tape; the selection is outlined while no
// element is edited and follows the tape as it grows and shrinks.
#include "EditingFixture.h"
#include "layout/DrawingConstants.h"
#include "support/RecordingDC.h"
#include "support/TestTables.h"

namespace {

using namespace view_test;
using test_support::ByName;
using Op = DCCall::Op;

// Sends keys to a shown view and checks which matrix is selected or edited, and where the
// selection's outline is drawn. ShowRecorded has to come first, because it fills the document and
// creates the view that the keys and the drawing go to. Outlines then replays OnDraw, which
// RecordedView makes public, into a recording and picks the outline from its rectangles. Index -1
// means nothing is selected, and matrices count from 0, the oldest.
class RecordedView : public CVorlenView {
public:
    using CVorlenView::CVorlenView;
    using CVorlenView::OnDraw;
};

class Selection : public ::testing::Test, protected EditingFixture {
protected:
    void Up() { Key(Qt::Key_Up, Qt::AltModifier); }
    void Down() { Key(Qt::Key_Down, Qt::AltModifier); }
    // The outlines drawn in the selection's pen.
    std::vector<CRect> Outlines() {
        // The cast holds because ShowRecorded creates the view as a RecordedView, though the
        // fixture keeps it as its base type.
        CRecordingDC dc;
        static_cast<RecordedView&>(*view).OnDraw(dc);
        std::vector<CRect> found;
        // Pen and empty brush together tell the outline from other rectangles. If the view draws
        // it with another pen, this filter has to change too, or the list comes back empty.
        for (const DCCall& call : dc.Of(Op::Rectangle))
            if (call.pen == CPen{CPen::Solid, 2, drawing::kBand} && call.nullBrush)
                found.push_back(call.rect);
        return found;
    }
    // Appends to whatever the document already holds, so a test that calls this twice must clear
    // the tape in between. It returns void because ASSERT_TRUE needs that.
    void ShowRecorded(const std::vector<const char*>& matrices, QSize size = {640, 480}) {
        for (const char* text : matrices)
            doc.AppendMatrix(M(text), Normal, 0);
        doc.SetModifiedFlag(false);
        view = std::make_unique<RecordedView>(doc);
        view->OnInitialUpdate();
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        Paint();
    }
};

TEST_F(Selection, AltUpAndDownWalkTheTapeFromTheNewestAndStopAtItsEnds) {
    ShowRecorded({"1 2; 3 4", "5 6; 7 8", "9 10; 11 12"});
    EXPECT_EQ(view->SelectedMatrix(), -1);
    EXPECT_TRUE(Outlines().empty()) << "nothing is outlined until a key selects";
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Up();
        seen.push_back(view->SelectedMatrix());
    }
    for (int i = 0; i < 3; ++i) {
        Down();
        seen.push_back(view->SelectedMatrix());
    }
    // From no selection, four Ups give 2, 1, 0 and 0 again; three Downs give 1, 2 and 2 again.
    // Neither end wraps round.
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 0, 1, 2, 2}));
    EXPECT_EQ(Outlines(), std::vector<CRect>{SelectionOutline(view->Layout().Matrices()[2])});
}

TEST_F(Selection, F2AndEnterEditTheSelectedMatrixFromItsFirstElement) {
    struct Case {
        const char* name;
        Qt::Key key;
    };
    for (const Case& c : {Case{"F2", Qt::Key_F2}, Case{"Enter", Qt::Key_Return},
                          Case{"KeypadEnter", Qt::Key_Enter}}) {
        SCOPED_TRACE(c.name);
        // Without this the second round would have six matrices, and two Ups would land on 4
        // instead of 1.
        doc.m_matrices.clear();
        // The old view is destroyed before the document is refilled; assigning the new one alone
        // would destroy it only after the new one was built.
        view.reset();
        ShowRecorded({"1 2; 3 4", "5 6; 7 8", "9 10; 11 12"});
        // Two Ups reach the middle matrix, so that editing it can't be mistaken for F2 falling
        // back to the newest.
        Up();
        Up();
        Key(c.key);
        ASSERT_TRUE(view->IsEditing());
        EXPECT_EQ(view->EditedMatrix(), 1);
        EXPECT_EQ(view->EditedElement(), 0);
        EXPECT_TRUE(Outlines().empty()) << "the edit box shows where the keys go";
        // The whole text is selected: typing replaces it, Tab goes on.
        Type("-3/4\t2\t");
        // Each tab stores the text and moves on by one: element 0 takes -3/4, element 1 takes 2,
        // and the box stops on element 2.
        EXPECT_EQ(Stored(1, 0), "-3/4");
        EXPECT_EQ(Stored(1, 1), "2");
        EXPECT_EQ(view->EditedElement(), 2);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(view->IsEditing());
        EXPECT_EQ(view->SelectedMatrix(), 1) << "back on the tape where editing was";
        EXPECT_EQ(Outlines(), std::vector<CRect>{SelectionOutline(view->Layout().Matrices()[1])});
    }
}

TEST_F(Selection, WithoutASelectionF2EditsTheNewestMatrix) {
    ShowRecorded({"1 2; 3 4", "5 6; 7 8"});
    // No Up comes before this, so the selection is still -1; F2 picks the newest matrix and
    // selects it as well.
    Key(Qt::Key_F2);
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedMatrix(), 1);
    EXPECT_EQ(view->SelectedMatrix(), 1);
}

TEST_F(Selection, TheKeysDoNothingWhereEditingCannotBegin) {
    ShowRecorded({});
    Key(Qt::Key_F2);
    Up();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(view->SelectedMatrix(), -1) << "an empty tape has nothing to select";

    doc.AppendMatrix(M("1 2; 3 4"), Normal, 0);
    view->OnInitialUpdate();
    view->OnDecimals();
    // With a matrix selected, F2 can't be refused for want of one, which leaves the decimals as
    // the reason.
    Up();
    Key(Qt::Key_F2);
    EXPECT_FALSE(view->IsEditing()) << "decimals are not edited";
    EXPECT_EQ(view->SelectedMatrix(), 0) << "but they can still be walked";
}

TEST_F(Selection, FollowsANewMatrixAndStaysOnAShorterTape) {
    ShowRecorded({"1 2; 3 4", "5 6; 7 8"});
    // Starting from the oldest matrix makes the later jump to 2 a real move, not a selection that
    // was at the end already.
    Up();
    Up();
    ASSERT_EQ(view->SelectedMatrix(), 0);
    std::vector<int> moves;
    // Connected after the two Ups, so their changes stay out of the list.
    QObject::connect(view.get(), &CVorlenView::selectionChanged,
                     [&moves](int matrix) { moves.push_back(matrix); });
    doc.AppendMatrix(M("1 0; 0 1"), Normal, 0);
    doc.UpdateAllViews();
    EXPECT_EQ(view->SelectedMatrix(), 2) << "the new result is the one to look at";
    // Both undos come before a single update, so the view goes from 2 straight to 0 and signals
    // once, without a stop at 1.
    doc.Undo();
    doc.Undo();
    doc.UpdateAllViews();
    EXPECT_EQ(view->SelectedMatrix(), 0);
    EXPECT_EQ(moves, (std::vector<int>{2, 0}));
    // A new document starts without one.
    view->OnInitialUpdate();
    EXPECT_EQ(view->SelectedMatrix(), -1);
}

TEST_F(Selection, ASelectedMatrixScrollsIntoView) {
    std::vector<const char*> tape(12, "1 2 3; 4 5 6; 7 8 9");
    ShowRecorded(tape, {400, 300});
    // The first Up selects matrix 11 and the other eleven walk down to 0, whereas the way back
    // takes just eleven Downs.
    for (int i = 0; i < 12; ++i)
        Up();
    ASSERT_EQ(view->SelectedMatrix(), 0);
    const QRect outline = view->ClientRect(SelectionOutline(view->Layout().Matrices()[0]));
    EXPECT_TRUE(Surface()->rect().contains(outline))
        << outline.top() << ".." << outline.bottom() << " in a window " << Surface()->height()
        << " high";
    for (int i = 0; i < 11; ++i)
        Down();
    const QRect newest = view->ClientRect(SelectionOutline(view->Layout().Matrices()[11]));
    EXPECT_TRUE(Surface()->rect().contains(newest));
}

// Home and End, with Ctrl or without, and from the keypad, go to the ends
// of the tape from anywhere on it, and scroll there.
TEST_F(Selection, HomeAndEndGoToTheFirstAndTheNewestMatrix) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selected;
    };
    std::vector<const char*> tape(12, "1 2 3; 4 5 6; 7 8 9");
    ShowRecorded(tape, {400, 300});
    for (const Case& c :
         {Case{"Home", Qt::Key_Home, {}, 0}, Case{"End", Qt::Key_End, {}, 11},
          Case{"CtrlHome", Qt::Key_Home, Qt::ControlModifier, 0},
          Case{"CtrlEnd", Qt::Key_End, Qt::ControlModifier, 11},
          Case{"KeypadHome", Qt::Key_Home, Qt::KeypadModifier, 0},
          Case{"CtrlKeypadEnd", Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier, 11}}) {
        SCOPED_TRACE(c.name);
        // The last start is the opposite end: 11 - 0 = 11 for Home and 11 - 11 = 0 for End, so the
        // key has the whole tape to cross.
        for (int start : {-1, 5, 11 - c.selected}) {
            view->SelectMatrix(start);
            Key(c.key, c.modifiers);
            EXPECT_EQ(view->SelectedMatrix(), c.selected) << "from " << start;
            const QRect outline =
                view->ClientRect(SelectionOutline(view->Layout().Matrices()[c.selected]));
            EXPECT_TRUE(Surface()->rect().contains(outline)) << "from " << start;
        }
    }
    // Shift or Alt with them go elsewhere.
    view->SelectMatrix(5);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Key(Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(view->SelectedMatrix(), 5);
}

TEST_F(Selection, HomeAndEndMoveTheCaretWhileAnElementIsEdited) {
    ShowRecorded({"1 2; 3 4", "5 6; 7 8", "9 10; 11 12"});
    Up();
    Key(Qt::Key_F2);
    ASSERT_TRUE(view->IsEditing());
    Type("123");
    Key(Qt::Key_Home);
    // Had Home gone to the tape, matrix 0 would be selected. Here it moves the caret before the 1,
    // and End puts it at 3, the length of the typed text.
    EXPECT_EQ(view->EditState().m_nCaret, 0);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->EditState().m_nCaret, 3);
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedMatrix(), 2);
    EXPECT_EQ(view->SelectedMatrix(), 2);
}

} // namespace
