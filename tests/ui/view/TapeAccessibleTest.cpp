// The tape as a screen reader finds it, through QAccessible on the shown
// view: the list of matrices, each a table of the elements as shown with
// its row labels as headers, the states of the selection and of the
// element under edit, rectangles that follow the zoom, the events of an
// appended matrix and of an edited element, and a tape shortened by Undo.
#include "ui/view/TapeAccessible.h"
#include "EditingFixture.h"
#include "ui/view/MatrixAccessible.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <sstream>

namespace {

using namespace view_test;

// Matrix text goes in with the ASCII hyphen, as in "1 -3/4" or the typed "-5/6", but the shown
// names carry this three-byte UTF-8 sign. Expected names are built from it, since a plain "-"
// would not match.
const std::string kMinus = "\xE2\x88\x92"; // U+2212

std::string S(const QString& s) {
    return s.toStdString();
}

// One event as the screen reader got it, read when it was sent.
struct Recorded {
    QAccessible::Event type;
    // The tests compare this by address to tell which interface an event was about.
    QAccessibleInterface* iface;
    QAccessible::Role role;
    std::string name;
    // It is -1 when the interface has no parent, and also for ObjectDestroyed, where the parent is
    // not asked for.
    int index; // in its parent
};

// Listens as a screen reader would, recording every event; the handler
// that was there before comes back, and listening stops, when it goes.
// QAccessible::isActive() is the platform's answer: on the offscreen
// platform nothing else turns it on.
class EventRecorder {
public:
    // The list is put in place before the handler, so an event sent at once already has somewhere
    // to go. Listening is switched on last, when both are ready.
    EventRecorder() {
        s_events = &events;
        m_previous = QAccessible::installUpdateHandler(&Record);
        SetActive(true);
    }
    // Undoes the constructor's steps in reverse. The list pointer goes last, so the handler never
    // writes through a pointer to a destroyed vector.
    ~EventRecorder() {
        SetActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_events = nullptr;
    }
    // The ASSERT macros return from the function they stand in, so they need a void function and
    // could not stand in the constructor or destructor. It is static and public so that a test can
    // stop the listening while the recorder stays installed.
    static void SetActive(bool active) {
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform, nullptr);
        platform->setActive(active);
        ASSERT_EQ(QAccessible::isActive(), active);
    }
    // The events of this type, in order.
    std::vector<Recorded> Of(QAccessible::Event type) const {
        std::vector<Recorded> found;
        for (const Recorded& r : events)
            if (r.type == type)
                found.push_back(r);
        return found;
    }
    std::vector<Recorded> events;

private:
    // An update handler is a plain function pointer, so this is static and reaches the recorder's
    // list through s_events.
    static void Record(QAccessibleEvent* event) {
        if (!s_events)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        // Widgets being destroyed are not asked anything.
        const bool ask = iface && event->type() != QAccessible::ObjectDestroyed;
        // Parent, role, name and index are read here and not when a test looks at them, because
        // the tape may have changed by then. That is how a test can check that a new matrix was
        // already counted when its event was sent.
        QAccessibleInterface* parent = ask ? iface->parent() : nullptr;
        s_events->push_back({event->type(), iface, ask ? iface->role() : QAccessible::NoRole,
                             ask ? S(iface->text(QAccessible::Name)) : std::string(),
                             parent ? parent->indexOfChild(iface) : -1});
    }
    // One pointer serves the whole program, so one recorder can be in use at a time: a second
    // would take over the list, and the first of the two to go would clear it.
    static inline std::vector<Recorded>* s_events = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Holds the tape, the view and the recorder for the tests below. The helpers fetch interfaces anew
// through QAccessible at each call, as a client would; a test that wants to see what becomes of an
// old interface keeps the pointer itself.
class TapeAccessible : public EditingFixture, public ::testing::Test {
protected:
    // Done in the constructor, so it is in place before a test body asks for the first interface.
    TapeAccessible() { InstallTapeAccessibility(); }
    // This body runs before the members of the EditingFixture base are destroyed, the view among
    // them, so events sent while the view is torn down do not reach the recorder.
    ~TapeAccessible() override {
        // The view goes without anyone listening.
        recorder.reset();
    }

    // Shows a tape: an entered 2 x 2 of fractions; an Augmented 3 x 4 with
    // a label on its second row; a 1 x 2 made by RREF.
    void ShowSmallTape() {
        doc.AppendMatrix(M("1 -3/4; 5 2/3"), Normal, 0);
        doc.m_matrices.back().caption = "entered";
        doc.AppendMatrix(M("1 2 3 4; 0 -1/2 7 8; 9 10 11 -12"), Augmented, 1);
        // Labels are counted from 0, so index 1 is the second row. It is the one label on this
        // tape, and so gives the one row header the tests expect.
        doc.m_matrices.back().labels[1] = "R2-3/2R1";
        doc.AppendMatrix(M("7/12 -2"), Normal, 0);
        doc.m_matrices.back().caption = "RREF";
        // The empty list adds nothing to the three matrices already in the document. TapeAppend
        // passes one string here and gets one more matrix.
        ShowTape({});
        Focus();
    }
    // The window is activated first because a widget gets the keyboard focus only in an active
    // window. Tests that depend on the focus check hasFocus() afterwards.
    void Focus() {
        view->activateWindow();
        view->setFocus();
        Paint();
    }
    // Called once the tape is shown, so the events of showing and focusing it are not recorded and
    // the counts in the tests start from nothing.
    void Listen() { recorder = std::make_unique<EventRecorder>(); }

    QAccessibleInterface* Tape() const { return QAccessible::queryAccessibleInterface(view.get()); }
    QAccessibleInterface* Table(int m) const { return Tape()->child(m); }
    // Table m must exist, since its interface is used unchecked. A row or column outside the table
    // gives null.
    QAccessibleInterface* Cell(int m, int r, int c) const {
        return Table(m)->tableInterface()->cellAt(r, c);
    }
    std::string Name(QAccessibleInterface* iface) const {
        return S(iface->text(QAccessible::Name));
    }

    std::unique_ptr<EventRecorder> recorder;
};

// The tree as a screen reader walks it: the tables, their cells row by row
// and the header of each row.
std::string Dump(QAccessibleInterface* tape) {
    // Writes the whole tree as text, so that one comparison covers names, sizes, order and
    // headers. It reads through the interfaces alone and never looks at the document.
    std::ostringstream out;
    out << "List \"" << S(tape->text(QAccessible::Name)) << "\", " << tape->childCount()
        << " children\n";
    for (int i = 0; i < tape->childCount(); ++i) {
        QAccessibleInterface* table = tape->child(i);
        QAccessibleTableInterface* t = table->tableInterface();
        out << "  Table \"" << S(table->text(QAccessible::Name)) << "\", " << t->rowCount() << " x "
            << t->columnCount();
        // The description is written only when there is one, so a table without it shows up in the
        // expected text by the missing part.
        if (!table->text(QAccessible::Description).isEmpty())
            out << ", description \"" << S(table->text(QAccessible::Description)) << "\"";
        out << "\n";
        for (int r = 0; r < t->rowCount(); ++r) {
            out << "    Row " << r + 1 << ":";
            for (int c = 0; c < t->columnCount(); ++c) {
                QAccessibleInterface* cell = t->cellAt(r, c);
                out << " Cell \"" << S(cell->text(QAccessible::Name)) << "\"";
            }
            // The header is asked of the row's first cell, so a table needs at least one column. A
            // row without a label gives an empty list and adds nothing to its line.
            const auto headers = t->cellAt(r, 0)->tableCellInterface()->rowHeaderCells();
            for (QAccessibleInterface* h : headers)
                out << ", RowHeader \"" << S(h->text(QAccessible::Name)) << "\" said \""
                    << S(h->text(QAccessible::Description)) << "\"";
            out << "\n";
        }
    }
    return out.str();
}

// A table's name holds its place, the word Augmented for that type, its size, and then the caption
// or the row operation in words. Matrix 2 has a label but no caption, so its name ends in "R2
// minus 3 halves R1" and it has no description. The row header is named in signs, with spaces
// added to the stored "R2-3/2R1", and described in words.
TEST_F(TapeAccessible, ShowsTheTapeAsAListOfTables) {
    ShowSmallTape();
    QAccessibleInterface* tape = Tape();
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->role(), QAccessible::List);
    const std::string m = kMinus;
    EXPECT_EQ(Dump(tape),
              "List \"Tape\", 3 children\n"
              "  Table \"Matrix 1 of 3, 2 by 2, entered\", 2 x 2, description \"entered\"\n"
              "    Row 1: Cell \"1\" Cell \"" +
                  m +
                  "3/4\"\n"
                  "    Row 2: Cell \"5\" Cell \"2/3\"\n"
                  "  Table \"Matrix 2 of 3, Augmented 3 by 4, R2 minus 3 halves R1\", 3 x 4\n"
                  "    Row 1: Cell \"1\" Cell \"2\" Cell \"3\" Cell \"4\"\n"
                  "    Row 2: Cell \"0\" Cell \"" +
                  m + "1/2\" Cell \"7\" Cell \"8\", RowHeader \"R2 " + m +
                  " 3/2 R1\" said \"R2 minus 3 halves R1\"\n"
                  "    Row 3: Cell \"9\" Cell \"10\" Cell \"11\" Cell \"" +
                  m +
                  "12\"\n"
                  "  Table \"Matrix 3 of 3, 1 by 2, RREF\", 1 x 2, description \"RREF\"\n"
                  "    Row 1: Cell \"7/12\" Cell \"" +
                  m + "2\"\n");
    // The cells say their values in words.
    EXPECT_EQ(S(Cell(0, 0, 1)->text(QAccessible::Description)), "minus 3 quarters");
    EXPECT_EQ(S(Cell(2, 0, 0)->text(QAccessible::Description)), "7 twelfths");
}

// Walks the tree downwards and checks at each step that the way back up, the index and the hit
// test lead to the same interface. A client may move in any of these ways and has to end up in the
// same place.
TEST_F(TapeAccessible, ParentsChildrenAndIndicesAgree) {
    ShowSmallTape();
    QAccessibleInterface* tape = Tape();
    ASSERT_EQ(tape->childCount(), 3);
    for (int i = 0; i < tape->childCount(); ++i) {
        QAccessibleInterface* table = tape->child(i);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->parent(), tape);
        EXPECT_EQ(tape->indexOfChild(table), i);
        EXPECT_EQ(table, tape->child(i)) << "the same interface every time";
        const QAccessibleTableInterface* t = table->tableInterface();
        // Only the table at index 1 has a labelled row. It has 3 * 4 + 1 = 13 children, the others
        // 4 and 2.
        const int labelled = i == 1 ? 1 : 0;
        ASSERT_EQ(table->childCount(), t->rowCount() * t->columnCount() + labelled);
        for (int k = 0; k < table->childCount(); ++k) {
            QAccessibleInterface* child = table->child(k);
            ASSERT_NE(child, nullptr) << i << " " << k;
            EXPECT_EQ(child->parent(), table);
            EXPECT_EQ(table->indexOfChild(child), k);
            EXPECT_TRUE(child->isValid());
            // Cells must also be found again by their row and column. A header has no place in the
            // grid, so only its role is checked.
            if (child->role() == QAccessible::Cell) {
                const QAccessibleTableCellInterface* cell = child->tableCellInterface();
                EXPECT_EQ(cell->table(), table);
                EXPECT_EQ(t->cellAt(cell->rowIndex(), cell->columnIndex()), child);
            } else {
                EXPECT_EQ(child->role(), QAccessible::RowHeader);
            }
            // The point in the middle of a child finds it.
            const QPoint centre = child->rect().center();
            EXPECT_EQ(table->childAt(centre.x(), centre.y()), child) << i << " " << k;
        }
        // The tape's own hit test stops at the table and does not go down to the cell under the
        // point.
        const QPoint centre = table->rect().center();
        EXPECT_EQ(tape->childAt(centre.x(), centre.y()), table);
    }
    // An index one past the end or below zero gives null and not the nearest child. The same holds
    // for a row: table 0 has rows 0 and 1, so row 2 is outside.
    EXPECT_EQ(tape->child(3), nullptr);
    EXPECT_EQ(tape->child(-1), nullptr);
    EXPECT_EQ(Table(0)->tableInterface()->cellAt(2, 0), nullptr);
}

// The names follow the display mode without a new paint: 2/3 becomes 0.66667 and 7/12 becomes
// 0.58333, rounded to five places. Switching back gives the exact fraction again, so the stored
// value was not rounded.
TEST_F(TapeAccessible, DecimalModeShowsTheDecimals) {
    ShowSmallTape();
    view->OnDecimals();
    ASSERT_TRUE(view->ShowsDecimals());
    EXPECT_EQ(Name(Cell(0, 0, 1)), kMinus + "0.75");
    EXPECT_EQ(Name(Cell(0, 1, 1)), "0.66667");
    EXPECT_EQ(Name(Cell(2, 0, 0)), "0.58333");
    EXPECT_EQ(S(Cell(0, 0, 1)->text(QAccessible::Description)), "minus 0.75");
    view->OnDecimals();
    EXPECT_EQ(Name(Cell(0, 0, 1)), kMinus + "3/4");
}

TEST_F(TapeAccessible, SelectionAndEditingHaveTheFocus) {
    ShowSmallTape();
    ASSERT_TRUE(view->hasFocus());
    // Nothing selected: the newest matrix, the highlighted one, is where
    // the keyboard is.
    EXPECT_EQ(Tape()->focusChild(), Table(2));
    EXPECT_FALSE(Table(2)->state().selected);

    // Listening starts after the first focus, so the single Focus event counted below belongs to
    // SelectMatrix.
    Listen();
    view->SelectMatrix(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Table(i)->state().selected, i == 1) << i;
        EXPECT_EQ(Table(i)->state().focused, i == 1) << i;
    }
    EXPECT_EQ(Tape()->focusChild(), Table(1));
    auto focus = recorder->Of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].iface, Table(1));

    recorder->events.clear();
    Key(Qt::Key_F2); // edits the selected matrix's first element
    ASSERT_TRUE(view->IsEditing());
    // This pointer is kept through the typing, Tab and Escape below, so the checks on it also show
    // that one interface follows the cell through all its states.
    QAccessibleInterface* first = Cell(1, 0, 0);
    EXPECT_TRUE(first->state().focused);
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(Table(1)->state().focused);
    EXPECT_EQ(Table(1)->focusChild(), first);
    // Each level names its own child: the tape still answers with the table, and the table with
    // the cell. A client has to go down both steps to reach the focus.
    EXPECT_EQ(Tape()->focusChild(), Table(1));
    EXPECT_EQ(Table(1)->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{first});
    focus = recorder->Of(QAccessible::Focus);
    // More than one Focus event may come here, and the last one decides where the reader ends up,
    // so only that one is checked.
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().iface, first);

    // Typing shows in the cell, and the value change is announced on it.
    recorder->events.clear();
    Type("-5/6");
    EXPECT_EQ(Name(first), kMinus + "5/6");
    const auto changed = recorder->Of(QAccessible::NameChanged);
    ASSERT_FALSE(changed.empty());
    // Typing may send an event for each key. The name recorded with the last one must already hold
    // the whole text, and index 0 is the first element of the first row.
    EXPECT_EQ(changed.back().iface, first);
    EXPECT_EQ(changed.back().name, kMinus + "5/6");
    EXPECT_EQ(changed.back().index, 0);

    // Tab moves the focus to the next element.
    recorder->events.clear();
    Key(Qt::Key_Tab);
    focus = recorder->Of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    // Tab must announce the next cell once and nothing else. The element just left has lost the
    // focus but keeps the typed value, now read from the matrix.
    EXPECT_EQ(focus[0].iface, Cell(1, 0, 1));
    EXPECT_EQ(focus[0].role, QAccessible::Cell);
    EXPECT_FALSE(first->state().focused);
    EXPECT_EQ(Name(first), kMinus + "5/6") << "the stored value";

    // Escape returns to the tape: the matrix has the focus again.
    recorder->events.clear();
    Key(Qt::Key_Escape);
    ASSERT_FALSE(view->IsEditing());
    EXPECT_TRUE(Table(1)->state().focused);
    focus = recorder->Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().iface, Table(1));
}

TEST_F(TapeAccessible, RectanglesFollowTheZoomAndTheLayout) {
    ShowSmallTape();
    QAccessibleInterface* cell = Cell(1, 1, 1);
    // Boxes are numbered row by row, so row 1, column 1 of the matrix with four columns is 1 * 4 +
    // 1 = 5.
    const ElemBox& box = *view->Layout().Box(1, 5);
    const QRect client = view->ClientRect(box.hitRect);
    EXPECT_EQ(cell->rect(), QRect(view->viewport()->mapToGlobal(client.topLeft()), client.size()));
    const QSize actual = cell->rect().size();
    // The 12 cells come first, as children 0 to 11, so child 12 is the header of the labelled row.
    const QSize header = Table(1)->child(12)->rect().size();
    // Two empty sizes would pass the doubling checks below, since 2 * 0 is 0, so this has to stop
    // the test first.
    ASSERT_FALSE(actual.isEmpty());
    ASSERT_FALSE(header.isEmpty());

    view->SetZoom(200);
    Paint();
    const QSize zoomed = cell->rect().size();
    // One pixel either way is allowed, because the edges of the scaled rectangle are rounded to
    // whole pixels.
    EXPECT_NEAR(zoomed.width(), 2 * actual.width(), 1);
    EXPECT_NEAR(zoomed.height(), 2 * actual.height(), 1);
    EXPECT_NEAR(Table(1)->child(12)->rect().width(), 2 * header.width(), 1);
    // Still where the layout puts it, at the scroll position now.
    const QRect zoomedClient = view->ClientRect(view->Layout().Box(1, 5)->hitRect);
    EXPECT_EQ(cell->rect().topLeft(), view->viewport()->mapToGlobal(zoomedClient.topLeft()));
}

// -- A matrix appended

struct AppendCase {
    // GoogleTest prints a parameter through this function, so a failure shows the case's name
    // instead of raw bytes.
    friend void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    bool focused;                // the view has the keyboard
    QAccessible::Event announce; // how the new matrix is said
};

class TapeAppend : public TapeAccessible, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(TapeAppend, NewMatrixIsCreatedAndSaid) {
    doc.AppendMatrix(M("1 2"), Normal, 0);
    doc.AppendMatrix(M("3; 4"), Normal, 0);
    doc.AppendMatrix(M("5"), Normal, 0);
    // This string becomes the fourth matrix, after the three already appended, so the result of
    // the operation gets index 4.
    ShowTape({"1 2 3 4; 2 1 0 5; 3 3 3 3"});
    if (GetParam().focused)
        Focus();
    else
        view->clearFocus();
    ASSERT_EQ(view->hasFocus(), GetParam().focused);
    ASSERT_EQ(Tape()->childCount(), 4);

    Listen();
    // Rows are counted from 1: -3/2 times row 1 is added to row 2. The result is appended as a
    // matrix of its own, labelled with the operation that is spoken below.
    doc.OnAddMultRow(2, "-3/2", 1);
    ASSERT_EQ(doc.m_matrices.size(), 5u);
    EXPECT_EQ(Tape()->childCount(), 5);
    const auto created = recorder->Of(QAccessible::ObjectCreated);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].iface, Table(4));
    EXPECT_EQ(created[0].index, 4);
    const auto said = recorder->Of(GetParam().announce);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].iface, Table(4));
    // The name was read while the event was sent, so "5 of 5" shows that the tape had already
    // grown by then.
    EXPECT_EQ(said[0].name, "Matrix 5 of 5, 3 by 4, R2 minus 3 halves R1");
    // Created before it is said.
    EXPECT_EQ(recorder->events.front().type, QAccessible::ObjectCreated);
}

// The two cases differ in the keyboard focus alone: with it the new matrix is announced as the new
// focus, without it as an alert, which does not claim a focus the view does not have.
INSTANTIATE_TEST_SUITE_P(Focus, TapeAppend,
                         ::testing::Values(AppendCase{"ViewFocused", true, QAccessible::Focus},
                                           AppendCase{"ViewNotFocused", false, QAccessible::Alert}),
                         test_support::ByName{});

TEST_F(TapeAccessible, NoEventsWhileNoScreenReaderListens) {
    ShowSmallTape();
    Listen();
    // The handler stays installed, so the empty list below cannot come from nobody being there to
    // record. It has to come from the platform being inactive.
    EventRecorder::SetActive(false);
    doc.AppendMatrix(M("1"), Normal, 0);
    view->SelectMatrix(0);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(TapeAccessible, UndoShortensTheTapeAndLeavesNothingDangling) {
    ShowSmallTape();
    view->SetOperationsEnabled(true);
    // These pointers are taken before the Undo and used after it on purpose, as a client holds on
    // to what it once was given. The header belongs to matrix 2, which outlives the first Undo.
    QAccessibleInterface* tape = Tape();
    QAccessibleInterface* newest = Table(2);
    QAccessibleInterface* cell = Cell(2, 0, 1);
    QAccessibleInterface* header = Cell(1, 1, 0)->tableCellInterface()->rowHeaderCells().front();
    const QAccessible::Id newestId = QAccessible::uniqueId(newest);
    Listen();

    view->OnUndoOperation();
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(tape->childCount(), 2);
    EXPECT_EQ(tape->child(2), nullptr);
    EXPECT_EQ(tape->indexOfChild(newest), -1);
    EXPECT_EQ(S(Table(1)->text(QAccessible::Name)),
              "Matrix 2 of 2, Augmented 3 by 4, R2 minus 3 halves R1");
    const auto destroyed = recorder->Of(QAccessible::ObjectDestroyed);
    // One event for the table stands for its cells as well; they get none of their own.
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].iface, newest);
    // What the screen reader still holds answers as gone.
    EXPECT_EQ(QAccessible::accessibleInterface(newestId), newest);
    EXPECT_FALSE(newest->isValid());
    EXPECT_TRUE(newest->state().invalid);
    EXPECT_EQ(newest->childCount(), 0);
    EXPECT_EQ(newest->tableInterface()->cellAt(0, 0), nullptr);
    EXPECT_TRUE(newest->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(newest->rect().isEmpty());
    EXPECT_FALSE(cell->isValid());
    EXPECT_TRUE(cell->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(cell->tableCellInterface()->rowHeaderCells().isEmpty());
    EXPECT_TRUE(header->isValid()) << "matrix 2 is still there";

    // The place comes back to life for the next matrix there.
    doc.AppendMatrix(M("4 5 6"), Normal, 0);
    // Interfaces belong to a place on the tape and not to one matrix. The old pointers now speak
    // for the new third matrix, and the old cell at row 0, column 1 reads "5".
    EXPECT_TRUE(newest->isValid());
    EXPECT_EQ(Table(2), newest);
    EXPECT_EQ(Name(newest), "Matrix 3 of 3, 1 by 3");
    EXPECT_TRUE(cell->isValid());
    EXPECT_EQ(Name(cell), "5");

    // Undo takes two away, down to one matrix of a different shape.
    view->OnUndoOperation();
    // The first Undo takes the "4 5 6" just appended, the second the Augmented matrix, and the
    // kept header with it.
    view->OnUndoOperation();
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_FALSE(header->isValid());
    EXPECT_TRUE(header->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(header->rect().isEmpty());
    EXPECT_EQ(Dump(tape), "List \"Tape\", 1 children\n"
                          "  Table \"Matrix 1 of 1, 2 by 2, entered\", 2 x 2, description "
                          "\"entered\"\n"
                          "    Row 1: Cell \"1\" Cell \"" +
                              kMinus + "3/4\"\n    Row 2: Cell \"5\" Cell \"2/3\"\n");
}

TEST_F(TapeAccessible, TheViewGoingTakesItsInterfacesWithIt) {
    ShowSmallTape();
    // Ids are kept here and not pointers, because the interfaces themselves are freed with the
    // view and an old pointer could not be asked anything.
    const QAccessible::Id table = QAccessible::uniqueId(Table(1));
    const QAccessible::Id cell = QAccessible::uniqueId(Cell(1, 1, 1));
    // Makes sure that the id was known before, so that the null after the reset means something.
    ASSERT_NE(QAccessible::accessibleInterface(cell), nullptr);
    view.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(table), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(cell), nullptr);
}

} // namespace
