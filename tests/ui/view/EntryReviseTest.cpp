// Entering a new matrix and revising the current one through the view's
// real dialogs: the preview at the bottom of the tape, what OK and Cancel
// leave behind, the keypad window that follows, and typed numbers that lie
// outside the matrix.
#include "EditingFixture.h"
#include "layout/DrawingConstants.h"
#include "qt/UpDown.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/Keypad.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using namespace view_test;

// Opens the entry and revise dialogs with view commands, works their controls, and checks the
// preview, which is a real matrix at the end of the document's tape. Entry and Revise dereference
// the dialog, so the matching command has to come first; a closed dialog is merely hidden and can
// still be read. NewestText and BandRows then show what the document and the painted window made
// of the input. After OK, an entry or an insertion goes on to in-place editing, while a deletion
// does not.
class EntryRevise : public EditingFixture, public ::testing::Test {
protected:
    void Command(int id) {
        view->OnCommand(id);
        Paint();
    }
    CNewMatrixDlg& Entry() const { return *view->Entry().EntryDialog(); }
    CReviseDlg& Revise() const { return *view->Entry().ReviseDialog(); }
    // Types over a field's text, as a person who selected it would.
    void TypeInto(CDialog& d, int id, const char* text) {
        QLineEdit* field = d.GetEdit(id);
        // Without the selection the new digits would join the old ones. The characters arrive one
        // by one, so the dialog also sees each text on the way, such as the 2 of 20.
        field->selectAll();
        QTest::keyClicks(field, text);
        Paint();
    }
    void ClickControl(CDialog& d, int id) {
        auto* control = qobject_cast<QAbstractButton*>(d.GetDlgItem(id));
        // The cast gives null for a missing control or one that is no button; the check reports
        // the id instead of crashing.
        ASSERT_NE(control, nullptr) << id;
        control->click();
        Paint();
    }
    // The tape must hold a matrix here; tests that expect none look at m_matrices itself.
    const ElemMatrix& Newest() const { return doc.m_matrices.back(); }
    // The newest matrix, row by row: "1 2; 3 4".
    std::string NewestText() const {
        std::string s;
        const ElemMatrix& m = Newest();
        // Goes by rows whatever order the elements were typed in, so 1 to 6 typed down three
        // columns reads 1 3 5; 2 4 6.
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c)
                s += m.At(r, c).ToText() + (c + 1 < m.cols ? " " : r + 1 < m.rows ? "; " : "");
        return s;
    }
    bool OperationsOn() { return Enabled(ID_INVERSE); }
    // The rows of the window painted in the band's colour.
    std::pair<int, int> BandRows() {
        const QImage image =
            view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor band = ToColor(drawing::kBand);
        // Both stay -1 when no row has the colour. One matching pixel settles a row, so top keeps
        // the first such row and bottom the last, and a gap between them goes unnoticed.
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == band) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        return {top, bottom};
    }
    // Null until the keypad has first been opened, afterwards present but perhaps hidden; so some
    // tests ask for null and others for visibility.
    CEnterElemDlg* Keypad() const { return view->KeypadWindow(); }
};

TEST_F(EntryRevise, FirstEntryPreviewsFollowsAndCancels) {
    ShowTape({});
    EXPECT_TRUE(Enabled(ID_ENTER_MATRIX)) << "offered at the first start";
    Command(ID_ENTER_MATRIX);
    ASSERT_NE(view->Entry().EntryDialog(), nullptr);
    EXPECT_TRUE(Entry().isVisible());
    EXPECT_TRUE(view->Entry().IsEntering());
    EXPECT_FALSE(Enabled(ID_ENTER_MATRIX));
    EXPECT_FALSE(OperationsOn());
    // The preview is already a matrix of the document, 4 x 4 zeros at first, and sets the modified
    // flag.
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(NewestText(), "0 0 0 0; 0 0 0 0; 0 0 0 0; 0 0 0 0");
    EXPECT_TRUE(doc.IsModified());

    TypeInto(Entry(), 1018, "2");
    ASSERT_EQ(doc.m_matrices.size(), 1u) << "the preview is replaced, not added to";
    EXPECT_EQ(NewestText(), "0 0 0 0; 0 0 0 0");
    ClickControl(Entry(), 1037);
    EXPECT_EQ(Newest().type, Split);

    ClickControl(Entry(), IDC_CANCEL);
    EXPECT_FALSE(Entry().isVisible());
    EXPECT_TRUE(doc.m_matrices.empty());
    // With the preview gone and no memory filled, the document is back where it was before the
    // entry.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(OperationsOn());
    EXPECT_TRUE(Enabled(ID_ENTER_MATRIX));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EntryRevise, CancelKeepsTheModifiedFlagWhileMemoriesHoldMatrices) {
    ShowTape({"1 2"});
    // The store comes before the Undo, so the tape ends up empty while a memory still holds 1 2.
    doc.OnStoreMatrix(2);
    Command(ID_UNDO_OPERATION);
    ASSERT_TRUE(doc.m_matrices.empty());
    Command(ID_ENTER_MATRIX);
    ClickControl(Entry(), IDC_CANCEL);
    EXPECT_TRUE(doc.m_matrices.empty());
    EXPECT_TRUE(doc.IsModified()) << "memory B is still to be saved";
}

TEST_F(EntryRevise, CancelAfterOtherMatricesSwitchesTheOperationsBackOn) {
    ShowTape({"1 2; 3 4"});
    Command(ID_ENTER_MATRIX);
    EXPECT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_FALSE(OperationsOn());
    // Escape sent to the dialog acts as Cancel: it takes away the preview and makes the older
    // matrix the newest again.
    QTest::keyClick(&Entry(), Qt::Key_Escape);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(NewestText(), "1 2; 3 4");
    EXPECT_TRUE(OperationsOn());
}

TEST_F(EntryRevise, RefusedSizeKeepsThePreview) {
    ShowTape({});
    Command(ID_ENTER_MATRIX);
    TypeInto(Entry(), 1019, "3");
    // Neither refused text reaches the preview. It keeps 4 rows, the last number accepted, next to
    // the 3 columns typed before.
    TypeInto(Entry(), 1018, "0");
    EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer between 1 and 99."});
    TypeInto(Entry(), 1018, "x");
    EXPECT_EQ(messages.back(), "Please enter a positive integer.");
    EXPECT_EQ(Newest().rows, 4);
    EXPECT_EQ(Newest().cols, 3);
}

TEST_F(EntryRevise, OkStartsEditingElementZeroFromTheKeyboard) {
    ShowTape({});
    Command(ID_ENTER_MATRIX);
    TypeInto(Entry(), 1018, "2");
    TypeInto(Entry(), 1019, "2");
    QTest::keyClick(Entry().GetEdit(1018), Qt::Key_Return);
    Paint();
    EXPECT_FALSE(Entry().isVisible());
    EXPECT_FALSE(view->Entry().IsEntering());
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedElement(), 0);
    EXPECT_EQ(view->EditState().m_strEdit, "0");
    // Enter Matrix stays disabled until the elements are filled in, although IsEntering is already
    // false.
    EXPECT_FALSE(Enabled(ID_ENTER_MATRIX));
    EXPECT_FALSE(OperationsOn());
    // Use Numpad was not ticked, so the keypad either does not exist yet or is hidden.
    EXPECT_TRUE(Keypad() == nullptr || !Keypad()->isVisible());
    // Each Return steps to the next element along the row, and the last one leaves editing.
    Type("7\r1/2\r-3\r4\r");
    EXPECT_EQ(NewestText(), "7 1/2; -3 4");
    EXPECT_FALSE(view->IsEditing()) << "Enter after the last element ends editing";
    EXPECT_TRUE(OperationsOn());
    EXPECT_TRUE(Enabled(ID_ENTER_MATRIX));
}

TEST_F(EntryRevise, OkByColumnsWithTheKeypad) {
    ShowTape({});
    Command(ID_ENTER_MATRIX);
    TypeInto(Entry(), 1018, "2");
    TypeInto(Entry(), 1019, "3");
    ClickControl(Entry(), 1036); // Augmented
    ClickControl(Entry(), 1079); // Use Numpad
    ClickControl(Entry(), 1080); // Enter By Columns
    ClickControl(Entry(), IDC_OK);
    ASSERT_NE(Keypad(), nullptr);
    EXPECT_TRUE(Keypad()->isVisible());
    EXPECT_TRUE(view->Entry().ByColumns());
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditedElement(), 0);
    EXPECT_EQ(view->EditState().m_strEdit, "0");
    EXPECT_EQ(Newest().type, Augmented);
    // Down the first column, then the next.
    for (int digit = 1; digit <= 6; ++digit) {
        ClickControl(*Keypad(), IDC_KEY_1 + digit - 1);
        ClickControl(*Keypad(), IDC_OK);
    }
    // 1 and 2 fill the first column, so the 3 lands at the top of the second.
    EXPECT_EQ(NewestText(), "1 3 5; 2 4 6");
    EXPECT_FALSE(Keypad()->isVisible()) << "Enter on the last element hides the keypad";
    EXPECT_FALSE(view->IsEditing());
    EXPECT_TRUE(OperationsOn());
}

TEST_F(EntryRevise, NumPadWhileEnteringTicksUseNumpad) {
    ShowTape({"5"});
    Command(ID_ENTER_MATRIX);
    // With the entry still open the command ticks the box for later instead of opening the keypad,
    // and no element goes under edit.
    Command(ID_NUMPAD);
    EXPECT_TRUE(Entry().UseNumpad());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Entry().GetDlgItem(1079))->isChecked());
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Keypad(), nullptr);
}

TEST_F(EntryRevise, TheEntryKeepsItsValuesAndPreviewsThemAtOnce) {
    ShowTape({});
    Command(ID_ENTER_MATRIX);
    TypeInto(Entry(), 1018, "3");
    ClickControl(Entry(), 1078);
    ClickControl(Entry(), IDC_OK);
    // Ends the filling in, during which Enter Matrix would still be disabled.
    Key(Qt::Key_Escape);
    Command(ID_ENTER_MATRIX);
    EXPECT_EQ(Entry().GetEdit(1018)->text(), "3");
    // The remembered 3 rows are previewed before a key is pressed; a first entry would show 4.
    EXPECT_EQ(Newest().rows, 3);
    EXPECT_EQ(Newest().type, Tableau) << "the first preview shows the type the dialog shows";
}

// -- Revise

TEST_F(EntryRevise, InsertARowPreviewsItHighlightedAndTypesItWithTheKeypad) {
    ShowTape({"1 2 3; 4 5 6; 7 8 9"});
    // One label for each of the three rows. Once a row is inserted they no longer match, and the
    // flag is expected to be off.
    doc.m_matrices.back().labels = {"NULL", "R2-4R1", "NULL"};
    doc.m_matrices.back().labelsFlag = 1;
    view->SetOperationsEnabled(true);
    Command(ID_REVISE_MATRIX);
    ASSERT_NE(view->Entry().ReviseDialog(), nullptr);
    EXPECT_TRUE(Revise().isVisible());
    EXPECT_TRUE(view->Entry().IsRevising());
    EXPECT_TRUE(OperationsOn()) << "the operations stay on while revising";
    // Starting a revision copies the matrix into the first memory before a row is added.
    ASSERT_TRUE(doc.m_memories[0].has_value());
    EXPECT_EQ(doc.m_memories[0]->rows, 3);
    EXPECT_EQ(BandRows().first, -1) << "no band for a count of 0";

    // The count alone previews a row at start position 1. Typing 2 next moves that row instead of
    // adding a second, so the preview is made afresh from the matrix as it was before the
    // revision.
    TypeInto(Revise(), 1086, "1");
    TypeInto(Revise(), 1087, "2");
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(NewestText(), "1 2 3; 0 0 0; 4 5 6; 7 8 9");
    EXPECT_EQ(Newest().labelsFlag, 0);
    const auto [top, bottom] = BandRows();
    // Element 3 begins row 2 of a matrix three columns wide. The band has to enclose its centre
    // while staying clear of the centres of rows 1 and 3.
    const int row2 = At(0, 3).y();
    EXPECT_LT(top, row2);
    EXPECT_GT(bottom, row2);
    EXPECT_GT(top, At(0, 0).y()) << "only the inserted row";
    EXPECT_LT(bottom, At(0, 6).y());

    ClickControl(Revise(), IDC_OK);
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_FALSE(view->Entry().IsRevising());
    ASSERT_NE(Keypad(), nullptr);
    EXPECT_TRUE(Keypad()->isVisible());
    EXPECT_EQ(view->EditedElement(), 3) << "the first inserted element";
    Key(Qt::Key_Escape);
    EXPECT_EQ(BandRows().first, -1) << "the band goes with the dialog";
}

TEST_F(EntryRevise, DeleteRowsCorrectsTheStartAndDeletesOnOk) {
    ShowTape({"1 2 3; 4 5 6; 7 8 9"});
    Command(ID_REVISE_MATRIX);
    ClickControl(Revise(), 1032); // Delete
    // One of the three rows has to remain, so at most 2 can be deleted.
    EXPECT_EQ(Revise().CountArrows()->Upper(), 2);
    TypeInto(Revise(), 1086, "2");
    // With a count of 2 in three rows the last possible start is 3 - 2 + 1 = 2.
    TypeInto(Revise(), 1087, "3");
    EXPECT_EQ(Revise().GetEdit(1087)->text(), "2") << "rows 3 and 4 would run past the end";
    EXPECT_EQ(NewestText(), "1 2 3; 4 5 6; 7 8 9") << "nothing goes before OK";
    EXPECT_EQ(Revise().StartArrows()->Upper(), 2);
    // The rows about to go are marked while they are still in the matrix.
    EXPECT_NE(BandRows().first, -1);
    ClickControl(Revise(), IDC_OK);
    EXPECT_EQ(NewestText(), "1 2 3");
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_EQ(Keypad(), nullptr) << "a deletion opens no keypad";
    EXPECT_TRUE(messages.empty());
}

TEST_F(EntryRevise, CancelGivesTheMatrixBackWithoutLabels) {
    ShowTape({"1 2; 3 4"});
    doc.m_matrices.back().type = Augmented;
    doc.m_matrices.back().labels = {"R1+R2", "NULL"};
    doc.m_matrices.back().labelsFlag = 1;
    view->OnUpdate();
    Command(ID_REVISE_MATRIX);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Revise().GetDlgItem(1036))->isChecked())
        << "the dialog shows the matrix's type";
    TypeInto(Revise(), 1086, "2");
    ClickControl(Revise(), IDC_CANCEL);
    // Cancel also puts the fields back to count 0 and start 1.
    EXPECT_EQ(Revise().GetEdit(1086)->text(), "0");
    EXPECT_EQ(Revise().GetEdit(1087)->text(), "1");
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(NewestText(), "1 2; 3 4");
    EXPECT_EQ(Newest().type, Augmented);
    // The labels do not come back with Cancel, so the matrix still differs from what it was and
    // Undo has a step to take back.
    EXPECT_EQ(Newest().labelsFlag, 0);
    EXPECT_TRUE(doc.IsModified());
    // Undo takes the revision back, labels and all; then the matrix goes.
    Command(ID_UNDO_OPERATION);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(Newest().labels, (std::vector<std::string>{"R1+R2", "NULL"}));
    Command(ID_UNDO_OPERATION);
    EXPECT_TRUE(doc.m_matrices.empty());
}

TEST_F(EntryRevise, UndoTakesBackARevisionAndItsTypedElementsThenTheMatrix) {
    ShowTape({"5", "1 2; 3 4"});
    Command(ID_REVISE_MATRIX);
    TypeInto(Revise(), 1086, "1");
    TypeInto(Revise(), 1087, "2");
    ClickControl(Revise(), IDC_OK);
    ASSERT_TRUE(view->IsEditing()) << "the keypad types the inserted row";
    Type("7");
    Key(Qt::Key_Escape);
    ASSERT_EQ(NewestText(), "1 2; 7 0; 3 4");

    // Elements typed into an inserted row are a step apart from the revision, unlike those of a
    // new entry, which share one step with it. The third Undo removes the revised matrix and
    // leaves the 5.
    const std::vector<std::string> undone{"1 2; 0 0; 3 4", "1 2; 3 4", "5"};
    for (const std::string& newest : undone) {
        Command(ID_UNDO_OPERATION);
        EXPECT_EQ(NewestText(), newest);
    }
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    for (const char* newest : {"1 2; 3 4", "1 2; 0 0; 3 4", "1 2; 7 0; 3 4"}) {
        Command(ID_REDO_OPERATION);
        EXPECT_EQ(NewestText(), newest);
    }
    EXPECT_EQ(doc.m_matrices.size(), 2u);
}

TEST_F(EntryRevise, CaptionsSayEnteredAndRevisedAndUndoGivesThemBack) {
    ShowTape({});
    Command(ID_ENTER_MATRIX);
    TypeInto(Entry(), 1018, "2");
    TypeInto(Entry(), 1019, "2");
    QTest::keyClick(Entry().GetEdit(1018), Qt::Key_Return);
    Paint();
    Type("7\r1/2\r-3\r4\r");
    ASSERT_EQ(NewestText(), "7 1/2; -3 4");
    EXPECT_EQ(doc.m_matrices.back().caption, "entered") << "typing what is entered is no edit";

    Command(ID_REVISE_MATRIX);
    TypeInto(Revise(), 1086, "1");
    TypeInto(Revise(), 1087, "2");
    ClickControl(Revise(), IDC_OK);
    Type("5");
    Key(Qt::Key_Escape);
    ASSERT_EQ(NewestText(), "7 1/2; 5 0; -3 4");
    // Typing into the inserted row belongs to the revision as far as the caption goes, though it
    // is a separate Undo step.
    EXPECT_EQ(doc.m_matrices.back().caption, "revised");

    Command(ID_UNDO_OPERATION); // the typed element
    Command(ID_UNDO_OPERATION); // the revision
    ASSERT_EQ(NewestText(), "7 1/2; -3 4");
    EXPECT_EQ(doc.m_matrices.back().caption, "entered");
}

TEST_F(EntryRevise, UndoWhileRevisingEndsTheRevisionAndTakesItBack) {
    ShowTape({"1 2; 3 4"});
    Command(ID_REVISE_MATRIX);
    // The start is left at 1, so the new row goes above the first.
    TypeInto(Revise(), 1086, "1");
    ASSERT_EQ(NewestText(), "0 0; 1 2; 3 4");
    // One command does both: it closes the dialog and drops the preview row, while the matrix
    // itself stays.
    Command(ID_UNDO_OPERATION);
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_FALSE(view->Entry().IsRevising());
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(NewestText(), "1 2; 3 4");
}

TEST_F(EntryRevise, ChoicesSetCountAndStartAndTheTypeFollows) {
    ShowTape({"1 2; 3 4"});
    Command(ID_REVISE_MATRIX);
    // Choosing columns sets the count to 1, so a preview appears without typing.
    ClickControl(Revise(), 1030); // Columns
    EXPECT_TRUE(view->Entry().ByColumns());
    EXPECT_EQ(Revise().GetEdit(1086)->text(), "1");
    EXPECT_EQ(Revise().GetEdit(1087)->text(), "1");
    EXPECT_EQ(NewestText(), "0 1 2; 0 3 4");
    ClickControl(Revise(), 1078); // Tableau
    EXPECT_EQ(Newest().type, Tableau);
    // Going back to rows works from the original 2 x 2 matrix again, so the inserted column
    // disappears instead of being joined by a row.
    ClickControl(Revise(), 1029); // Rows
    EXPECT_FALSE(view->Entry().ByColumns());
    EXPECT_EQ(NewestText(), "0 0; 1 2; 3 4");
    ClickControl(Revise(), IDC_CANCEL);
}

TEST_F(EntryRevise, InsertedColumnIsTypedDownTheColumn) {
    ShowTape({"1 2; 3 4"});
    Command(ID_REVISE_MATRIX);
    ClickControl(Revise(), 1030); // Columns
    // Start 3 is one past the last of two columns, which appends the new one.
    TypeInto(Revise(), 1087, "3");
    EXPECT_EQ(NewestText(), "1 2 0; 3 4 0");
    ClickControl(Revise(), IDC_OK);
    // The top of the third column has index 2 in a 2 x 3 matrix. Typing goes from there to index
    // 5, past the old elements, and the second Return ends it.
    EXPECT_EQ(view->EditedElement(), 2);
    Type("5\r6\r");
    EXPECT_EQ(NewestText(), "1 2 5; 3 4 6");
    EXPECT_FALSE(view->IsEditing());
}

TEST_F(EntryRevise, OkInsertingNothingOnlyCloses) {
    ShowTape({"1 2; 3 4"});
    Command(ID_REVISE_MATRIX);
    // The count is still 0, so OK has nothing to insert and no element to edit.
    ClickControl(Revise(), IDC_OK);
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_EQ(Keypad(), nullptr);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(NewestText(), "1 2; 3 4");
}

// One case of the table below: what goes into the fields, what they show once corrected, and what
// OK leaves behind. The cases fill the members by position, so their order matters.
struct TypedCase {
    const char* name;
    const char* matrix;
    int choice;        // 1029 rows, 1030 columns
    int action;        // 1031 insert, 1032 delete
    const char* count; // typed
    const char* start; // typed
    const char* shownCount;
    const char* shownStart;
    const char* after; // the matrix after OK
    std::vector<std::string> messages;
};

class TypedNumbers : public EntryRevise, public ::testing::WithParamInterface<TypedCase> {};

// Numbers typed outside the arrows' ranges are brought into them and shown
// as such; what cannot be done at all is refused with a message.
TEST_P(TypedNumbers, StayInsideTheMatrix) {
    const TypedCase& c = GetParam();
    ShowTape({c.matrix});
    Command(ID_REVISE_MATRIX);
    // The choices come before the numbers because they decide the allowed ranges and can
    // themselves set count and start.
    ClickControl(Revise(), c.choice);
    ClickControl(Revise(), c.action);
    // Pasted whole: typed, a lone "-" would be refused on the way.
    Revise().GetEdit(1086)->setText(c.count);
    // The start is set last, since its upper limit depends on the count.
    Revise().GetEdit(1087)->setText(c.start);
    Paint();
    EXPECT_EQ(Revise().GetEdit(1086)->text().toStdString(), c.shownCount);
    EXPECT_EQ(Revise().GetEdit(1087)->text().toStdString(), c.shownStart);
    ClickControl(Revise(), IDC_OK);
    // An insertion opens the keypad, and Escape ends the typing with the new elements still 0.
    if (Keypad())
        Key(Qt::Key_Escape);
    EXPECT_EQ(NewestText(), c.after);
    EXPECT_EQ(messages, c.messages);
}

// An insertion may start one past the end, so in a one-row matrix 9 becomes 2. A deletion must
// leave something: of three columns a count of 7 becomes 2, and with a count of 1 a huge start
// becomes 3. Where a single row or column is all there is, the fields keep 1 and OK answers with
// the message, leaving the matrix as it was.
INSTANTIATE_TEST_SUITE_P(
    Revise, TypedNumbers,
    ::testing::Values(
        TypedCase{"InsertStartPastTheEnd", "1 2", 1029, 1031, "1", "9", "1", "2", "1 2; 0 0", {}},
        TypedCase{"InsertNegativeStart", "1 2", 1030, 1031, "1", "-5", "1", "1", "0 1 2", {}},
        TypedCase{"InsertNegativeCount", "1 2", 1029, 1031, "-3", "1", "1", "1", "0 0; 1 2", {}},
        TypedCase{"DeleteTooMany", "1 2 3", 1030, 1032, "7", "1", "2", "1", "3", {}},
        TypedCase{"DeleteHugeStart", "1 2 3", 1030, 1032, "1", "2000000000", "1", "3", "1 2", {}},
        TypedCase{
            "DeleteTheOnlyRow", "1 2", 1029, 1032, "1", "1", "1", "1", "1 2", {"Nothing Left"}},
        TypedCase{"DeleteTheOnlyColumn",
                  "1; 2",
                  1030,
                  1032,
                  "1",
                  "1",
                  "1",
                  "1",
                  "1; 2",
                  {"Nothing Left"}}),
    ByName());

TEST_F(EntryRevise, AHugeInsertIsNeverTried) {
    ShowTape({"1"});
    Command(ID_REVISE_MATRIX);
    TypeInto(Revise(), 1086, "2000000000");
    EXPECT_EQ(Revise().GetEdit(1086)->text(), "99");
    // The count stops at 99, and with the row already there the preview has 100 rows.
    EXPECT_EQ(Newest().rows, 100);
    ClickControl(Revise(), IDC_CANCEL);
    EXPECT_EQ(NewestText(), "1");
}

// -- The tape changing under an open dialog

TEST_F(EntryRevise, AnOperationUnderTheReviseDialogEndsTheRevision) {
    ShowTape({"1 2", "3 4"});
    Command(ID_REVISE_MATRIX);
    // The revision has changed nothing yet, so this Undo removes the matrix 3 4 itself. The Cancel
    // that follows must not bring it back or write it over 1 2.
    Command(ID_UNDO_OPERATION); // an operation stays available while revising
    ClickControl(Revise(), IDC_CANCEL);
    ASSERT_EQ(doc.m_matrices.size(), 1u) << "the older matrix is left alone";
    EXPECT_EQ(NewestText(), "1 2");
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_FALSE(view->Entry().IsRevising());
}

TEST_F(EntryRevise, ARecallUnderTheEntryDialogEndsTheEntry) {
    ShowTape({"1 2"});
    doc.m_memories[1] = Matrix("9");
    Command(ID_ENTER_MATRIX);
    // StoreOrRecall goes by this mode, so it has to be set first for the 9 to be recalled.
    doc.m_nMemMode = CVorlenDoc::MemRecall;
    doc.StoreOrRecall(1);
    ASSERT_EQ(doc.m_matrices.size(), 3u);
    // The preview is no longer the newest matrix, so a Cancel that simply removed the last one
    // would take the recalled 9.
    ClickControl(Entry(), IDC_CANCEL);
    EXPECT_EQ(doc.m_matrices.size(), 3u) << "the recalled matrix stays";
    EXPECT_EQ(NewestText(), "9");
    EXPECT_FALSE(view->Entry().IsEntering());
    EXPECT_TRUE(Enabled(ID_ENTER_MATRIX));
}

TEST_F(EntryRevise, ANewDocumentClosesTheDialogs) {
    ShowTape({"1 2"});
    Command(ID_REVISE_MATRIX);
    // The matrices are gone before the view starts afresh, so closing the dialog must not rely on
    // the matrix it was revising.
    doc.m_matrices.clear();
    view->OnInitialUpdate();
    EXPECT_FALSE(Revise().isVisible());
    EXPECT_FALSE(view->Entry().IsRevising());
}

TEST_F(EntryRevise, TheDialogsOpenCentredOnTheView) {
    ShowTape({"1 2"});
    Command(ID_REVISE_MATRIX);
    const QPoint viewCentre = view->mapToGlobal(view->rect().center());
    const QPoint dialogCentre = Revise().frameGeometry().center();
    // Both centres are in screen coordinates, the dialog's including its window frame. The small
    // tolerance leaves room for rounding.
    EXPECT_LE((viewCentre - dialogCentre).manhattanLength(), 4);
}

} // namespace
