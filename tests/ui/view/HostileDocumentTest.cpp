// Documents made to break the drawing: stored widths at the ends of the
// integer range, and numbers of the most digits a file may hold. They open,
// paint in both modes and take clicks without overflowing anything (the
// sanitizer build checks the arithmetic) and without endless work.
#include "EditingFixture.h"
#include "model/DocumentFile.h"

#include <climits>

namespace {

using namespace view_test;

class HostileDocument : public EditingFixture, public ::testing::Test {
protected:
    // Writes the matrices with these stored widths and reads them back, as
    // opening the file would.
    void Open(std::vector<ElemMatrix> matrices) {
        DocumentData data;
        data.matrices = std::move(matrices);
        const DocumentData read = DecodeDocument(EncodeDocument(data));
        doc.m_matrices = read.matrices;
        ShowTape({});
    }
    void PaintBothWays() {
        Paint();
        view->OnCommand(ID_DECIMALS);
        Paint();
        view->OnCommand(ID_DECIMALS);
        Paint();
    }
};

TEST_F(HostileDocument, ExtremeStoredWidthsPaintAndTakeClicks) {
    for (const int width : {INT_MAX, INT_MIN, -1, kMaxStoredWidth}) {
        SCOPED_TRACE(width);
        ElemMatrix wild = Matrix("1/2 -3; 4 5/7");
        for (Elem& e : wild.elems)
            e.width = width;
        Open({Matrix("1 2"), wild});
        PaintBothWays();
        for (const Elem& e : doc.m_matrices.back().elems) {
            EXPECT_GE(e.width, 0);
            EXPECT_LE(e.width, kMaxStoredWidth);
        }
        QTest::mouseDClick(Surface(), Qt::LeftButton, {}, QPoint(320, 240));
        Paint();
        view.reset();
        doc.m_matrices.clear();
        messages.clear();
    }
}

TEST_F(HostileDocument, LongestNumbersPaintInDecimalsWithoutReducing) {
    // Unreduced, with a common factor of 10^(digits - 1): reducing it would
    // take a long division of two numbers of the longest kind.
    const std::string zeros(kMaxElemDigits - 1, '0');
    ElemMatrix m = Matrix("1");
    m.elems[0].numText = "3" + zeros;
    m.elems[0].denText = "4" + zeros;
    m.elems[0].width = 18;
    Open({m});
    view->OnCommand(ID_DECIMALS);
    Paint();
    EXPECT_TRUE(view->ShowsDecimals());
    EXPECT_TRUE(messages.empty());
}

} // namespace
