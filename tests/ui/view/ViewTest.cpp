// The view of the tape, headless: layout and scrolling, painting, the
// Decimals toggle, Undo Operation, the signals read at paint time and the
// warning about elements too wide to draw.
#include "ViewTestAccess.h"
#include "app/MainFrame.h"
#include "layout/DrawingConstants.h"
#include "model/MatrixWriter.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "support/ViewTestSupport.h"
#include "ui/view/MatrixPainter.h"
#include "ui/view/VorlenView.h"

#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace {

using namespace view_test;

// The commands switched on and off together.
constexpr int kOperations[] = {
    ID_ADD_MULT_ROW,  ID_MULTIPLY_ROW,      ID_INTERCHANGE,       ID_PIVOT,
    ID_REVISE_MATRIX, ID_TRANSPOSE,         ID_UNDO_OPERATION,    ID_INVERSE,
    ID_RREF,          ID_SCALAR_MULT,       ID_ADJOINT,           ID_DETERMINANT,
    ID_ADD_MATRICES,  ID_SUBTRACT_MATRICES, ID_MULTIPLY_MATRICES, ID_COMMUTE_MATRICES,
    ID_MEM_STO,       ID_DECIMALS};

const QColor kBackground(255, 255, 242);
// The card of the newest matrix has this colour; the older ones in the tests below have shades of
// grey.
const QColor kCurrentCard(255, 255, 115);

// The view with its painting open to the tests.
class TestView : public CVorlenView {
public:
    using CVorlenView::CVorlenView;
    using CVorlenView::OnDraw;
};

// Runs a view on its own document, without a frame. Message boxes are answered and recorded
// instead of shown, and the switching of the operations is caught from the signal that a frame
// would listen to.
class ViewTest : public ::testing::Test {
protected:
    // The handler is in place before the view exists, so no box can open for real and hold up the
    // test.
    void SetUp() override {
        m_previousHandler = SetMessageBoxHandler(
            [this](const std::string& text, unsigned type, const std::string& copyText) {
                // Text and copy text go into two lists at the same moment, so an index means the
                // same box in both.
                messages.push_back({text, type});
                copies.push_back(copyText);
                return IDOK;
            });
        view = std::make_unique<TestView>(doc);
        // Each signal is counted, also one that repeats the value of the last, so a test can tell
        // "not switched" from "switched to the same".
        QObject::connect(view.get(), &CVorlenView::operationsSwitched, [this](bool on) {
            switched = on;
            ++enableCalls;
        });
    }
    // The view goes first, while the handler that records into this fixture is still installed.
    void TearDown() override {
        view.reset();
        SetMessageBoxHandler(m_previousHandler);
    }

    void Append(const char* text, int type = Normal) { doc.AppendMatrix(M(text), type, 0); }

    // Shows the view with a viewport of exactly this size, whatever scroll
    // bars the layout brings.
    void ShowWithViewport(int width, int height) {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        const QSize wanted(width, height);
        QCoreApplication::processEvents(); // scroll bars the last layout brought
        // A new size can bring or remove a scroll bar, which changes the viewport again, so the
        // resize is repeated. Six rounds bound the loop in case it does not settle, and the check
        // after it then fails.
        for (int i = 0; i < 6 && view->viewport()->size() != wanted; ++i) {
            // Adds what the frame and scroll bars take to the wanted size. With 400 x 300 wanted,
            // a view of 320 x 240 and a viewport of 302 x 222, the view becomes 418 x 318.
            view->resize(wanted + view->size() - view->viewport()->size());
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(view->viewport()->size(), wanted);
        // The view keeps its own idea of the client size, which the layout uses, so it has to
        // agree with the widget.
        ASSERT_EQ(view->ClientWidth(), width);
        ASSERT_EQ(view->ClientHeight(), height);
    }

    // Grabbing makes the viewport paint at once, so tests also call this just to have a paint
    // happen. The image is in viewport pixels, without the scroll bars.
    QImage Paint() { return view->viewport()->grab().toImage(); }
    QPoint Scroll() const { return view->GetDeviceScrollPosition(); }

    // The operations were last switched to `on`, and every operation
    // command follows.
    ::testing::AssertionResult OperationsAre(bool on) {
        if (!switched)
            return ::testing::AssertionFailure() << "the operations were never switched";
        if (*switched != on)
            return ::testing::AssertionFailure() << "the operations were switched to " << *switched;
        for (int id : kOperations)
            if (view->Allows(PictureRule(FindCommand(id)->rule)) != on)
                return ::testing::AssertionFailure() << "command " << id << " does not follow";
        return ::testing::AssertionSuccess();
    }

    CVorlenDoc doc;
    std::unique_ptr<TestView> view;
    // Empty until the first signal, which keeps "never switched" apart from "switched off".
    std::optional<bool> switched; // the last value the operations were switched to
    int enableCalls = 0;
    std::vector<std::pair<std::string, unsigned>> messages;
    // What each box's Copy button gives, in the order of `messages`.
    std::vector<std::string> copies;

private:
    MessageBoxHandler m_previousHandler;
};

TEST_F(ViewTest, EmptyDocumentShowsOnlyTheBackground) {
    view->OnInitialUpdate();
    ShowWithViewport(300, 200);
    // The width is the client width less 17, so 300 gives 283; the height is the client height
    // plus 18, so 200 gives 218.
    EXPECT_EQ(view->GetTotalSize(), QSize(283, 218));

    view->ShowCaret();
    const QImage image = Paint();
    // Each pixel must be the background, which also shows that the caret asked for just before was
    // not drawn.
    EXPECT_EQ(CountPixels(image, kBackground), image.width() * image.height());
    EXPECT_FALSE(view->IsCaretShown()) << "no caret outside editing";

    CRecordingDC dc;
    view->OnDraw(dc);
    for (const DCCall& call : dc.calls)
        EXPECT_EQ(call.op, DCCall::Op::SelectFont) << "nothing but the font";
}

TEST_F(ViewTest, EmptyDocumentInANarrowWindowHasNoScrollWidth) {
    view->OnInitialUpdate();
    ShowWithViewport(10, 200);
    // 10 less 17 would be negative, so the width stops at 0.
    EXPECT_EQ(view->GetTotalSize(), QSize(0, 218));
}

// A row is 34 high, and the matrix ends at the bottom of the first slot: 400 - 2 * 34 = 332. The
// second row's elements follow at 366. The centre lies at 500 / 2 + 2 = 252.
TEST_F(ViewTest, SingleMatrixSitsAtTheBottomOfItsSlot) {
    Append("1 2; 3 4");
    view->OnInitialUpdate();
    ShowWithViewport(500, 400);

    EXPECT_EQ(view->Layout().FirstSlot(), 400);
    EXPECT_EQ(view->MatrixTop(0), 332);
    EXPECT_EQ(view->GetTotalSize().height(), 418);
    EXPECT_EQ(Scroll().y(), 0);
    EXPECT_EQ(view->Layout().CentreX(), 252);

    Paint();
    EXPECT_EQ(view->Layout().Box(0, 0)->y, 332);
    EXPECT_EQ(view->Layout().Box(0, 3)->y, 366);
}

TEST_F(ViewTest, TapeOfThreeScrollsTheNewestToTheBottom) {
    Append("1 2; 3 4");
    Append("1; 2; 3");
    Append("5");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);

    ASSERT_EQ(view->Layout().FirstSlot(), 300);
    // The first slot ends at 300. Each later slot is 34 for each row plus 20, so 122 for three
    // rows and 54 for one. The tops are 300 - 68 = 232, 422 - 102 = 320 and 476 - 34 = 442.
    EXPECT_EQ(view->MatrixTop(0), 232);
    EXPECT_EQ(view->MatrixTop(1), 320);
    EXPECT_EQ(view->MatrixTop(2), 442);
    EXPECT_EQ(view->GetTotalSize().height(), 300 + 122 + 54 + 18);
    // The last slot ends at 476 and the window is 300 high, so 176 brings that end to the bottom
    // edge. The extra 18 of the total stay below it.
    EXPECT_EQ(view->Layout().ScrollTop(), 176);
    EXPECT_EQ(Scroll().y(), 176);

    // The layout places every element, in document coordinates.
    const QImage image = Paint();
    const int x = view->Layout().CentreX();
    EXPECT_EQ(view->Layout().Box(0, 2)->y, 232 + 34);
    // Elements are numbered row by row. Index 2 is the third row in this matrix of one column, 2 *
    // 34 below the top, but the second row in the 2 x 2 above.
    EXPECT_EQ(view->Layout().Box(1, 2)->y, 320 + 68);
    const ElemBox& five = *view->Layout().Box(2, 0);
    EXPECT_EQ(five.x, x - 6);
    EXPECT_EQ(five.y, 442);
    // The hit rectangle reaches 17 above and below the element's y, one row height of 34 in all,
    // so rows meet without a gap between them.
    EXPECT_EQ(five.hitRect, (CRect{x - 24, 425, x + 12, 459}));

    // Each card in its colour, seen through the scroll position.
    const int sx = Scroll().x(), sy = Scroll().y();
    const struct {
        int v, y;
        QColor card;
    } cards[] = {{x - 46, 232, QColor(248, 248, 248)},
                 {x - 28, 320, QColor(235, 235, 235)},
                 {x - 28, 442, kCurrentCard}};
    // The table holds document coordinates and the image starts at the scroll position, so that is
    // taken off. The point lies one pixel inside the card's left edge and above the digits' line.
    for (const auto& c : cards)
        EXPECT_EQ(image.pixelColor(c.v + 1 - sx, c.y - 15 - sy), c.card) << c.y;
}

// Captions drawn beside the matrices that have no labels, where the layout
// says, clear of every other text and of every card.
TEST_F(ViewTest, CaptionsStandClearOfLabelsAndTheNextMatrix) {
    Append("1 2; 3 4");
    doc.CaptionNewest("entered");
    Append("5; 6; 7");
    doc.CaptionNewest("recalled from C");
    doc.AppendMatrix(M("1 2; 0 1"), Normal, 1);
    // This matrix has a label, so its caption must not be drawn: four matrices are captioned and
    // three captions are expected, at 0, 1 and 3.
    doc.m_matrices.back().labels = {"R1-2R2", "NULL"};
    doc.CaptionNewest("R1-2R2");
    Append("1 2; 0 1");
    doc.CaptionNewest("RREF");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);

    CRecordingDC dc;
    view->OnDraw(dc);
    std::vector<DCCall> captions, others;
    // A caption is told from the other texts by its font alone.
    for (const DCCall& text : dc.Of(DCCall::Op::DrawText))
        (text.font == kCaptionFont ? captions : others).push_back(text);
    const auto& places = view->Layout().Matrices();
    ASSERT_EQ(captions.size(), 3u);
    const std::size_t captioned[] = {0, 1, 3};
    for (std::size_t k = 0; k < captions.size(); ++k) {
        const MatrixPlace& p = places[captioned[k]];
        EXPECT_EQ(captions[k].text, doc.m_matrices[captioned[k]].caption);
        EXPECT_EQ(captions[k].rect, p.captionBox);
        const CRect& box = captions[k].rect;
        // Two rectangles overlap when each starts before the other ends, both across and down.
        // Sharing just an edge does not count, since the comparisons are strict.
        for (const DCCall& other : others)
            EXPECT_FALSE(box.left < other.rect.right && other.rect.left < box.right &&
                         box.top < other.rect.bottom && other.rect.top < box.bottom)
                << captions[k].text << " over " << other.text;
        // All filled areas are tested here, not only those in a card's colour.
        for (const DCCall& fill : dc.Of(DCCall::Op::FillRect))
            EXPECT_FALSE(box.left < fill.rect.right && fill.rect.left < box.right &&
                         box.top < fill.rect.bottom && fill.rect.top < box.bottom)
                << captions[k].text << " over a card";
    }
}

TEST_F(ViewTest, ASlipIsMarkedOnTheTapeUntilItIsCorrected) {
    Append("1 2 3; 3 4 5");
    // The step is meant as R2 - 3R1, which gives 0 -2 -4. The last element says -3, so that one is
    // wrong.
    Append("1 2 3; 0 -2 -3");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    doc.OnCommand(ID_CHECK_STEP);
    // Draws into a fresh recording at each call, so two calls can be compared without the first
    // one's boxes in the second.
    const auto marks = [&] {
        CRecordingDC dc;
        view->OnDraw(dc);
        std::vector<CRect> red;
        // Other rectangles may be drawn too; the pen's colour picks out the marks.
        for (const DCCall& box : dc.Of(DCCall::Op::Rectangle))
            if (box.pen.color == drawing::kMarkedWrong)
                red.push_back(box.rect);
        return red;
    };
    EXPECT_EQ(marks(), std::vector<CRect>{MarkAroundElement(view->Layout().Matrices()[1], 1, 2)});
    // The element is corrected directly in the document, with no second check command. The mark
    // has to be gone at the next draw.
    doc.m_matrices.back().At(1, 2) = Elem(Fraction(-4));
    EXPECT_TRUE(marks().empty());
}

TEST_F(ViewTest, PaintingUsesTheTapeFontAndTheCardOrder) {
    Append("1 2; 3 4");
    Append("1; 2; 3");
    Append("5");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);

    CRecordingDC dc;
    view->OnDraw(dc);
    const auto fonts = dc.Of(DCCall::Op::SelectFont);
    // The tape font is selected once for the whole draw and the one before it is put back at the
    // end. The recording starts with a default font, which is what has to return.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].font, (CFontSpec{"Times New Roman", 18, 600}));
    EXPECT_EQ(fonts[1].font, CFontSpec{}) << "the previous font comes back";
    for (const DCCall& text : dc.Of(DCCall::Op::DrawText))
        EXPECT_EQ(text.font.face, "Times New Roman") << text.text;

    std::vector<COLORREF> cards;
    // Fills in this grey are not cards and are left out. What remains has to come oldest first,
    // with the newest matrix's card last.
    for (const DCCall& fill : dc.Of(DCCall::Op::FillRect))
        if (fill.color != RGB(192, 192, 192))
            cards.push_back(fill.color);
    EXPECT_EQ(cards,
              (std::vector<COLORREF>{RGB(248, 248, 248), RGB(235, 235, 235), RGB(255, 255, 115)}));
}

// The first slot is as high as the window or as the first matrix needs, 34 for each row plus 35,
// whichever is more. Six rows need 204 + 35 = 239, more than 200; four need 171, so the slot stays
// 200. A later matrix, however tall, adds its own slot and leaves the first alone.
TEST_F(ViewTest, OnlyTheFirstMatrixSetsTheFirstSlot) {
    const struct {
        const char* name;
        const char* first;
        const char* second; // none: a tape of one
        int slot, scroll, total;
    } cases[] = {
        {"first taller than the window", "1;2;3;4;5;6", "7", 239, 93, 311},
        {"first fits", "1;2;3;4", "7", 200, 54, 272},
        {"only the second is tall", "7", "1;2;3;4;5;6;7;8", 200, 292, 510},
        {"a single tall matrix is not scrolled", "1;2;3;4;5;6", nullptr, 239, 0, 257},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One view serves all cases, so the tape is emptied directly and the initial update run
        // again for the new one.
        doc.m_matrices.clear();
        Append(c.first);
        if (c.second)
            Append(c.second);
        view->OnInitialUpdate();
        ShowWithViewport(400, 200);
        EXPECT_EQ(view->Layout().FirstSlot(), c.slot);
        EXPECT_EQ(view->MatrixTop(0), c.slot - 34 * doc.m_matrices[0].rows);
        EXPECT_EQ(view->GetTotalSize().height(), c.total);
        EXPECT_EQ(Scroll().y(), c.scroll);
    }
}

// The centre is half the wider of window and scroll width, plus 2, and the scroll position brings
// the middle of a wide tape to the middle of the window. For 984 in a window of 400 that is 492 +
// 2 = 494 and (984 - 400) / 2 = 292. For 186 in 150 it is 95 and 18.
TEST_F(ViewTest, TapeIsCentredAndWideTapesScroll) {
    const std::string tenDigits = Digits(10);
    const std::string wideRow = [&] {
        std::string row;
        for (int i = 0; i < 10; ++i)
            row += tenDigits + " ";
        return row;
    }();
    const struct {
        const char* name;
        std::string values;
        std::vector<std::string> labels;
        int width, cxScroll, xCentre, scrollX;
    } cases[] = {
        {"narrow", "1 2; 3 4", {}, 400, 383, 202, 0},
        {"wider than the window", wideRow, {}, 400, 984, 494, 292},
        {"labels count twice", "7", {"R1+R2"}, 150, 186, 95, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_matrices.clear();
        doc.m_matrices.push_back(Matrix(c.values, Normal, c.labels));
        view->OnInitialUpdate();
        doc.UpdateAllViews();
        ShowWithViewport(c.width, 300);
        EXPECT_EQ(view->Layout().ScrollWidth(), c.cxScroll);
        EXPECT_EQ(view->GetTotalSize().width(), c.cxScroll);
        EXPECT_EQ(view->Layout().CentreX(), c.xCentre);
        EXPECT_EQ(Scroll().x(), c.scrollX);
    }
}

TEST_F(ViewTest, ResizingBeforeTheInitialUpdateDoesNotLayOut) {
    Append("1 2; 3 4");
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->resize(300, 250);
    QCoreApplication::processEvents();
    // The new height is taken note of even now, but no slot is computed and the total size is
    // still the invalid one it started with.
    EXPECT_EQ(view->ClientHeight(), view->viewport()->height());
    EXPECT_EQ(view->Layout().FirstSlot(), 0);
    EXPECT_FALSE(view->GetTotalSize().isValid());

    view->OnInitialUpdate();
    // After the initial update a resize lays out by itself, without a call from the test.
    view->resize(320, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Layout().FirstSlot(), view->ClientHeight());
    EXPECT_EQ(view->GetTotalSize().height(), view->ClientHeight() + 18);
}

TEST_F(ViewTest, DecimalsTwice) {
    const struct {
        const char* name;
        bool withMatrix;
        bool operationsAfter;
    } cases[] = {{"empty document", false, false}, {"one matrix", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_matrices.clear();
        if (c.withMatrix)
            Append("1/3 2");
        view->OnInitialUpdate();
        // Forgets what the initial update may have switched, so that only the two toggles below
        // are judged.
        switched.reset();
        // Puts the view into the editing state directly, which also works for the empty tape,
        // where there is no element to edit.
        ViewTestAccess::ForceEditing(*view, 0);

        view->OnDecimals();
        EXPECT_TRUE(view->ShowsDecimals());
        EXPECT_TRUE(OperationsAre(false));
        EXPECT_FALSE(view->IsEditing()) << "decimal mode ends editing";

        view->OnDecimals();
        EXPECT_FALSE(view->ShowsDecimals());
        // Leaving decimal mode switches the operations on again only if there is a matrix to work
        // on.
        EXPECT_TRUE(OperationsAre(c.operationsAfter));
    }
}

TEST_F(ViewTest, DecimalModePaintsDecimalBoxes) {
    Append("1/3 2");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    view->OnDecimals();
    Paint();
    const ElemBox& third = *view->Layout().Box(0, 0);
    EXPECT_EQ(third.drawRect.Width(), 68);
    // The columns lie edge to edge: the second starts as far on as the first is wide.
    EXPECT_EQ(view->Layout().Box(0, 1)->x - third.x, 68);
}

// Undoing the only matrix leaves an empty tape, which needs no saving unless a memory from A to D
// is still occupied. Slot 0 is the revision backup and does not count.
TEST_F(ViewTest, UndoOfTheOnlyMatrixKeepsUnsavedMemories) {
    const struct {
        const char* name;
        int occupiedSlot; // -1: none
        bool modifiedAfter;
    } cases[] = {{"memories empty", -1, false},
                 {"only the revision backup", 0, false},
                 {"memory A", 1, true},
                 {"memory D", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_matrices.clear();
        for (auto& slot : doc.m_memories)
            slot.reset();
        Append("1 2; 3 4");
        // The revision backup is kept aside; a memory is stored, a change
        // the saved file does not have.
        if (c.occupiedSlot == 0)
            doc.m_memories[0] = ElemMatrix::LabellessCopy(Matrix("1"));
        else if (c.occupiedSlot > 0)
            doc.OnStoreMatrix(c.occupiedSlot);
        // The append alone has marked the document as modified, so a false after the Undo shows
        // that the Undo cleared it.
        ASSERT_TRUE(doc.IsModified());
        doc.m_bRecalled = true;
        view->OnInitialUpdate();
        view->SetOperationsEnabled(true);

        view->OnUndoOperation();
        EXPECT_TRUE(doc.m_matrices.empty());
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
        EXPECT_TRUE(OperationsAre(false));
        EXPECT_FALSE(doc.m_bRecalled);
    }
}

TEST_F(ViewTest, UndoRemovesTheNewestOfSeveral) {
    Append("1 2; 3 4");
    Append("5");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    // Counts from here on. With a matrix left on the tape, Undo has no reason to switch the
    // operations, so the count must stay 0.
    enableCalls = 0;

    view->OnUndoOperation();
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc.m_matrices[0].rows, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(enableCalls, 0);
    // One matrix is left, so the height is the slot of 300 plus 18, and the tape scrolls back to
    // the top.
    EXPECT_EQ(view->GetTotalSize().height(), 318);
    EXPECT_EQ(Scroll().y(), 0);
}

TEST_F(ViewTest, UndoOnAnEmptyTapeOnlyClearsTheRecallAndLaysOut) {
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    doc.SetModifiedFlag(true);
    doc.m_bRecalled = true;
    // The widget itself is not resized, so no resize event lays out. The first slot can become 250
    // only if the Undo lays out, even with nothing to remove.
    ViewTestAccess::SetClientHeight(*view, 250); // a height the layout has not seen yet
    enableCalls = 0;

    view->OnUndoOperation();
    EXPECT_FALSE(doc.m_bRecalled);
    // Nothing was taken away, so the modified flag stays as it was, unlike after the Undo of the
    // only matrix.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(enableCalls, 0);
    EXPECT_EQ(view->Layout().FirstSlot(), 250) << "laid out again";
}

// Recalling and opening set a flag in the document; the next paint reads it, switches the
// operations on and clears it, so one flag works once. The flag is named by a pointer to member,
// so both go through the same steps.
TEST_F(ViewTest, RecallAndOpenSignalsAreReadAtPaintTime) {
    const struct {
        const char* name;
        bool CVorlenDoc::*signal;
    } cases[] = {{"recalled", &CVorlenDoc::m_bRecalled}, {"opened", &CVorlenDoc::m_bOpened}};
    Append("1 2; 3 4");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from off, otherwise the second would pass on what the first had
        // switched on.
        view->SetOperationsEnabled(false);
        doc.*c.signal = true;
        view->OnUpdate();
        EXPECT_TRUE(OperationsAre(false)) << "nothing before the paint";

        Paint();
        EXPECT_TRUE(OperationsAre(true));
        EXPECT_FALSE(doc.*c.signal);
    }
}

// The same signal as above, but seen through a real frame: both the command and its action have to
// follow the view. Before a paint they are off, although the tape has a matrix.
TEST(ViewInFrame, OperationsFollowTheViewThroughTheFrame) {
    CVorlenDoc doc;
    doc.AppendMatrix(M("1 2; 3 4"), Normal, 0);
    CMainFrame frame(doc);
    CVorlenView& view = *frame.GetView();
    view.OnInitialUpdate();
    EXPECT_FALSE(frame.IsCommandEnabled(ID_TRANSPOSE));
    ASSERT_NE(frame.ActionFor(ID_UNDO_OPERATION), nullptr);
    EXPECT_FALSE(frame.ActionFor(ID_UNDO_OPERATION)->isEnabled());

    doc.m_bOpened = true;
    frame.resize(500, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Makes sure that a paint has happened by now, whatever the showing of the window has already
    // done.
    view.viewport()->grab();
    EXPECT_TRUE(frame.IsCommandEnabled(ID_TRANSPOSE));
    EXPECT_TRUE(frame.ActionFor(ID_UNDO_OPERATION)->isEnabled());
}

// Tapes of 1 x 1 matrices; "W" stands for an element of 210 digits.
struct TooWideCase {
    friend void PrintTo(const TooWideCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> tape;
    // Each warning takes one matrix away, so this and `left` add up to the length of the tape.
    std::size_t warnings;
    std::size_t left;
};

class TooWide : public ViewTest, public ::testing::WithParamInterface<TooWideCase> {};

TEST_P(TooWide, WarnsAfterTheLayoutAndRemovesTheNewest) {
    const TooWideCase& c = GetParam();
    for (const std::string& value : c.tape)
        Append(value == "W" ? Digits(210).c_str() : value.c_str());
    view->OnInitialUpdate();
    // The layout only notes that something is too wide. The box opens later, from the event loop,
    // so nothing is removed while the layout is still at work.
    EXPECT_TRUE(messages.empty()) << "not inside the layout";
    ASSERT_EQ(doc.m_matrices.size(), c.tape.size());
    // Each warning's Copy gives the matrix it removes, newest first, exactly
    // as Copy Matrix writes it.
    std::vector<std::string> removed;
    for (std::size_t k = 0; k < c.warnings; ++k)
        removed.push_back(MatrixAsText(doc.m_matrices[doc.m_matrices.size() - 1 - k]));

    // Runs the event loop once. All the warnings for one tape come in this one round, since their
    // number is checked right after it.
    QTest::qWait(0);
    EXPECT_EQ(messages.size(), c.warnings);
    for (const auto& [text, type] : messages) {
        EXPECT_EQ(text, "WARNING: CPU May be Melting.");
        EXPECT_EQ(type & kMessageBoxIcons, MB_ICONSTOP);
        EXPECT_EQ(type & kMessageBoxButtons, MB_OK);
    }
    EXPECT_EQ(copies, removed);
    EXPECT_EQ(doc.m_matrices.size(), c.left);
    EXPECT_FALSE(view->Layout().TooWide());

    QTest::qWait(0);
    EXPECT_EQ(messages.size(), c.warnings) << "once none is too wide, no more warnings";
}

// It is the newest matrix that goes, whichever is too wide: in InTheMiddle the fitting "5" at the
// end is removed first and the wide one after it, two warnings in all. The limit lies between 198
// digits, which fit, and 199, which do not.
INSTANTIATE_TEST_SUITE_P(Tapes, TooWide,
                         ::testing::Values(TooWideCase{"NewestTooWide", {"5", "5", "W"}, 1, 2},
                                           TooWideCase{"TwoAtTheEnd", {"5", "W", "W"}, 2, 1},
                                           TooWideCase{"InTheMiddle", {"5", "W", "5"}, 2, 1},
                                           TooWideCase{"OnlyMatrix", {"W"}, 1, 0},
                                           TooWideCase{"Digits199", {"5", Digits(199)}, 1, 1},
                                           TooWideCase{"Digits198Fit", {"5", Digits(198)}, 0, 2}),
                         ByName());

// The digits of a matrix too wide to draw would run together across the
// window behind the warning: the tape is not drawn until the warning's
// round has removed it.
TEST_F(ViewTest, TapeWithATooWideMatrixIsNotDrawnUntilItIsRemoved) {
    Append("5");
    Append(Digits(210).c_str());
    view->OnInitialUpdate();
    // The layout already knows, but the event loop has not run yet. This is the moment in which a
    // paint could come before the warning.
    ASSERT_TRUE(view->Layout().TooWide());
    CRecordingDC pending;
    view->OnDraw(pending);
    for (const DCCall& call : pending.calls)
        EXPECT_EQ(call.op, DCCall::Op::SelectFont) << "nothing but the font";

    QTest::qWait(0);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    CRecordingDC after;
    view->OnDraw(after);
    EXPECT_EQ(after.Of(DCCall::Op::Polyline).size(), 2u) << "the matrix left is drawn";
}

TEST_F(ViewTest, TooWideResultOfACommandIsRemoved) {
    Append("5");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    Append(Digits(210).c_str());
    // Stands in for the update after a command: it lays out the new tape and so finds the wide
    // matrix, but the box waits for the event loop as before.
    doc.UpdateAllViews();
    EXPECT_TRUE(messages.empty());

    QTest::qWait(0);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc.m_matrices[0].At(0, 0).numText, "5");
    Paint();
    EXPECT_EQ(messages.size(), 1u) << "the paint does not warn again";
}

TEST_F(ViewTest, WindowResizedWhileTheWarningIsOpenLosesNoOtherMatrix) {
    // A real message box runs its own event loop: the window can be resized
    // (and laid out again) before the box is closed.
    Append("5");
    view->OnInitialUpdate();
    ShowWithViewport(400, 300);
    Append(Digits(210).c_str());
    // Takes the place of the handler from SetUp for this test. The one to be put back at the end
    // is still held in m_previousHandler, so TearDown restores the right one.
    SetMessageBoxHandler([this](const std::string& text, unsigned type) {
        messages.push_back({text, type});
        // Only the first box resizes the window. If the resize led to another box, that one would
        // just be recorded, and the count at the end would show it.
        if (messages.size() == 1) {
            view->resize(view->size() + QSize(20, 0));
            QCoreApplication::processEvents();
        }
        return IDOK;
    });
    doc.UpdateAllViews();
    QTest::qWait(0);
    // The layout inside the open box sees the wide matrix still on the tape. It must not lead to a
    // second removal, which would take the "5" as well.
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_EQ(doc.m_matrices[0].At(0, 0).numText, "5");
    EXPECT_EQ(messages.size(), 1u);
}

// The matrix removed is at index 2. Editing there must end, since its element no longer exists,
// while editing in matrix 0 goes on undisturbed.
TEST_F(ViewTest, RemovalEndsEditingInTheRemovedMatrix) {
    const struct {
        const char* name;
        int editedMatrix;
        bool editingAfter;
    } cases[] = {{"edited matrix removed", 2, false}, {"edited matrix kept", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_matrices.clear();
        Append("5");
        Append("6");
        Append(Digits(210).c_str());
        view->OnInitialUpdate();
        // Set after the layout and before the event loop runs, so the removal finds the editing
        // already under way.
        ViewTestAccess::ForceEditing(*view, c.editedMatrix);
        QTest::qWait(0);
        ASSERT_EQ(doc.m_matrices.size(), 2u);
        EXPECT_EQ(view->IsEditing(), c.editingAfter);
    }
}

TEST_F(ViewTest, RemovingTheOnlyMatrixSwitchesOperationsOff) {
    Append(Digits(210).c_str());
    view->OnInitialUpdate();
    // Switched on first, so that the off below is a real change made by the removal.
    view->SetOperationsEnabled(true);
    QTest::qWait(0);
    EXPECT_TRUE(doc.m_matrices.empty());
    EXPECT_TRUE(OperationsAre(false));
    // The tape is empty and no memory is occupied, so there is nothing left to save, just as after
    // an Undo of the only matrix.
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
