// The mouse while editing in place: double-clicks start, move and end
// editing, a click places the caret, a drag selects characters or, across
// the fraction bar, the whole element.
#include "EditingFixture.h"

namespace {

using namespace view_test;

// Sends real mouse events to a view over a small tape and reads back the editing state and the
// stored elements. ShowTape must run first, since it builds the view; At then turns an element's
// laid-out centre plus an offset into a window point, and Edit double-clicks there to begin. With
// a fraction, a negative dy aims at the numerator and a positive one at the denominator. Press and
// Drag leave the button down for the test to examine, while Click and DoubleClick are complete
// gestures.
class Mouse : public EditingFixture, public ::testing::Test {};

TEST_F(Mouse, DoubleClickStartsEditingWhereItWasClicked) {
    ShowTape({"1 22; 3 4"});
    DoubleClick(At(0, 1, -6, 0));
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedMatrix(), 0);
    EXPECT_EQ(view->EditedElement(), 1);
    EXPECT_EQ(view->EditedRows(), 2);
    EXPECT_EQ(view->EditedCols(), 2);
    EXPECT_EQ(view->EditState().m_strEdit, "22");
    EXPECT_EQ(view->EditState().m_nCaret, 0) << "before the first 2";
    EXPECT_FALSE(view->EditState().m_bSelection);
    EXPECT_TRUE(view->IsCaretShown());
    EXPECT_FALSE(Enabled(ID_INVERSE));
}

TEST_F(Mouse, DoubleClickBesideTheElementsEndsEditingAndKeepsTheText) {
    ShowTape({"1 2"});
    Edit(0, 0);
    // The first character typed after a double-click replaces the old value, so 1 becomes 5 and
    // not 15 or 51.
    Type("5");
    DoubleClick(QPoint(5, 5));
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Stored(0, 0), "5");
    EXPECT_TRUE(Enabled(ID_INVERSE));
    EXPECT_FALSE(view->IsCaretShown());
}

TEST_F(Mouse, DoubleClickOnTheElementUnderEditEndsEditing) {
    ShowTape({"1 2"});
    Edit(0, 1);
    DoubleClick(At(0, 1));
    EXPECT_FALSE(view->IsEditing());
}

TEST_F(Mouse, DoubleClickOnAnotherElementMovesEditingThere) {
    ShowTape({"1 2", "3 4"});
    Edit(1, 0);
    Type("7");
    // Both matrices have an element 0, so comparing element indexes alone would take this for the
    // element under edit and end editing.
    DoubleClick(At(0, 0)); // the same index in the other matrix
    ASSERT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedMatrix(), 0);
    EXPECT_EQ(view->EditedElement(), 0);
    EXPECT_EQ(view->EditState().m_strEdit, "1");
    Type("8");
    EXPECT_EQ(Stored(0, 0), "8");
    EXPECT_EQ(Stored(1, 0), "7");
}

TEST_F(Mouse, NoEditingStartsInDecimalModeOrWhileAMatrixIsEntered) {
    ShowTape({"1/3 2"});
    view->OnDecimals();
    Paint();
    DoubleClick(At(0, 0));
    EXPECT_FALSE(view->IsEditing()) << "decimal mode";
    // OnDecimals toggles, so this call returns to fractions and leaves the open entry as the one
    // thing that can stop the double-click.
    view->OnDecimals();
    Paint();
    view->OnEnterMatrix();
    Paint();
    ASSERT_TRUE(view->Entry().IsEntering());
    DoubleClick(At(0, 0));
    EXPECT_FALSE(view->IsEditing()) << "entry";
}

TEST_F(Mouse, DecimalModeEndsEditing) {
    ShowTape({"1 2"});
    Edit(0, 0);
    view->OnDecimals();
    Paint();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(view->IsCaretShown());
    Type("5");
    EXPECT_EQ(Stored(0, 0), "1");
}

TEST_F(Mouse, RightClickEndsEditing) {
    ShowTape({"1 2"});
    Edit(0, 0);
    RightClick(At(0, 1));
    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(Enabled(ID_TRANSPOSE));
}

TEST_F(Mouse, DragInsideTheNumeratorSelectsItsDigits) {
    ShowTape({"12/5"});
    Edit(0, 0);
    // Drag does not release the button, so the capture and the moving end of the selection can
    // still be examined below. Both points lie above the bar: the first resolves to position 0,
    // the second to position 2, behind the last digit.
    Drag(At(0, 0, -8, -8), At(0, 0, 4, -8));
    EXPECT_TRUE(view->EditState().m_bSelection);
    EXPECT_TRUE(view->EditState().m_bTopLine);
    EXPECT_EQ(view->EditState().m_nSelAnchor, 0);
    EXPECT_EQ(view->EditState().m_nSelEnd, 2);
    EXPECT_TRUE(view->HasCapture());
    // Beyond the line the last valid end stays.
    QTest::mouseMove(Surface(), At(0, 0, 80, -8));
    EXPECT_EQ(view->EditState().m_nSelEnd, 2);
    Release(At(0, 0, 80, -8));
    EXPECT_FALSE(view->HasCapture());
    view->OnEditCopy();
    EXPECT_EQ(clip.m_strClip, "12");
}

TEST_F(Mouse, DragAcrossTheBarSelectsTheWholeElement) {
    ShowTape({"12/5"});
    Edit(0, 0);
    // dy goes from -8 to 8, from the numerator into the denominator, and a range within one line
    // cannot hold such a selection.
    Drag(At(0, 0, -8, -8), At(0, 0, 0, 8));
    EXPECT_TRUE(view->EditState().m_bWholeSelected);
    EXPECT_FALSE(view->EditState().m_bSelection);
    EXPECT_FALSE(view->HasCapture()) << "crossing the bar lets the mouse go";
    // Shown white on dark blue.
    const QImage image = view->viewport()->grab().toImage();
    EXPECT_GT(CountPixels(image, QColor(0, 0, 128)), 50);
    // A click drops the whole selection again.
    Click(At(0, 0, 0, -8));
    EXPECT_FALSE(view->EditState().m_bWholeSelected);
}

TEST_F(Mouse, ClickingPlacesTheCaret) {
    ShowTape({"123 0"});
    Edit(0, 0);
    Click(At(0, 0, -19, 0)); // the left edge of the box
    EXPECT_EQ(view->EditState().m_nCaret, 0);
    EXPECT_EQ(view->EditState().m_nSelAnchor, 0);
    Click(At(0, 0, 19, 0));
    EXPECT_EQ(view->EditState().m_nCaret, 3);
    // On "0" the click puts the caret before the 0, the paint after it.
    DoubleClick(At(0, 1));
    // Press is used here because Click repaints, and the paint is what moves the caret behind the
    // 0.
    Press(At(0, 1, -6, 0));
    EXPECT_EQ(view->EditState().m_nSelAnchor, 0);
    Release(At(0, 1, -6, 0));
    Paint();
    EXPECT_EQ(view->EditState().m_nCaret, 1);
}

TEST_F(Mouse, ClicksFarOutsideTheBoxStayInsideTheText) {
    const QPoint offsets[] = {QPoint(-300, -8), QPoint(300, -8), QPoint(-300, 9),
                              QPoint(300, 9),   QPoint(0, -200), QPoint(0, 200)};
    // The fifth point is centred, so the 7 lands between 1 and 2. In the sixth case a 7 typed on
    // either side of the last 7 gives 3477.
    const char* const expected[] = {"-12/347",  "-127/347", "-12/7347",
                                    "-12/3477", "-172/347", "-12/3477"};
    for (int i = 0; i < 6; ++i) {
        // ShowTape appends to the document, so the tape of the round before has to go first.
        doc.m_matrices.clear();
        view.reset();
        ShowTape({"-12/347"});
        Edit(0, 0);
        Click(At(0, 0, offsets[i].x(), offsets[i].y()));
        // The caret counts within one line of the fraction, not within the whole text.
        const std::string& line = view->EditState().m_bTopLine ? view->EditState().m_strTop
                                                               : view->EditState().m_strBottom;
        EXPECT_GE(view->EditState().m_nCaret, 0);
        EXPECT_LE(view->EditState().m_nCaret, static_cast<int>(line.size()));
        // Before the sign nothing can be typed; elsewhere the 7 goes to the
        // start or the end of the line clicked.
        Type("7");
        EXPECT_EQ(view->EditState().m_strEdit, expected[i]) << i;
        // The text stays as typed while the element is reduced: -12/3477 is stored as -4/1159.
        EXPECT_EQ(Stored(0, 0), ParseFraction(expected[i]).ToText()) << i;
    }
}

TEST_F(Mouse, WithNoMatrixAButtonDownOnlyRecordsThePoint) {
    ShowTape({});
    Click(QPoint(40, 50));
    EXPECT_EQ(view->EditState().m_ptCaret, (CPoint{40, 50}));
    DoubleClick(QPoint(40, 50));
    EXPECT_FALSE(view->IsEditing());
}

} // namespace
