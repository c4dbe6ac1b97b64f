// A real print: a tape of several pages (fractions, row labels, Augmented
// and Tableau matrices) printed to PDF, rendered to PNG by pdftoppm, and
// checked page by page for ink where each matrix stands and none between
// the matrices or around them. The pages are left in the build folder
// (print-page-N.png) for a person to look at.
#include "layout/PrintLayout.h"
#include "model/VorlenDoc.h"
#include "support/MessageRecorder.h"
#include "support/TestPrinter.h"
#include "support/ViewTestSupport.h"
#include "ui/view/VorlenView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace view_test;

constexpr int kDpi = 100; // one pixel of the rendering per unit of the page

// Pixels with ink: text, bars, brackets (anti-aliased edges included).
bool Ink(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) < 200;
}

int InkIn(const QImage& page, QRect box) {
    box = box.intersected(page.rect());
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += Ink(page, x, y) ? 1 : 0;
    return n;
}

TEST(PrintPdf, SeveralPagesPlacedAsTheTableSays) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is installed by test.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("tape.pdf");

    test_support::MessageRecorder messages(true);
    // A page of 6 x 4 inches: H 598, V 401.
    test_support::TestPrinterHost host(152.4, 101.6, pdf);
    CVorlenDoc doc;
    const char* augmented = "2 4 -2 2; -3 1 5 8; 1 -1 2 3";
    doc.AppendMatrix(M(augmented), Augmented, 0);
    FractionMatrix pivoted = M(augmented);
    ASSERT_TRUE(pivoted.Pivot(1, 1));
    doc.AppendMatrix(pivoted, Augmented, 1);
    doc.m_matrices.back().labels = {"1/2R1", "R2+3/2R1", "R3-1/2R1"};
    doc.AppendMatrix(M("-22/7 355/113; 1/3 0"), Normal, 0);
    doc.AppendMatrix(M("-3/4"), Normal, 0);
    doc.AppendMatrix(M("1/2 0 0 0; 0 1/3 0 0; 0 0 1/4 0; 0 0 0 -1/5"), Split, 0);
    doc.AppendMatrix(M("1 2; 3 4; 5 6"), Normal, 0);
    doc.AppendMatrix(M("1 2 3; 4 5 6; 7 8 -9"), Tableau, 0);
    CVorlenView view(doc);

    ASSERT_TRUE(view.OnFilePrint(true));
    EXPECT_TRUE(messages.shown.empty());
    // 155, 280, 371 | 87, 246, 371 | 155
    const std::vector<int> starts = printing::Paginate(doc.m_matrices, 401);
    ASSERT_EQ(starts, (std::vector<int>{0, 3, 6, 7}));

    QProcess render;
    render.start(pdftoppm, {"-r", QString::number(kDpi), "-png", pdf, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QStringList pngs = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), 3) << "one PNG per page";

    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p);
        const QImage page(dir.filePath(pngs.at(p - 1)));
        ASSERT_FALSE(page.isNull());
        ASSERT_EQ(page.size(), QSize(600, 400));
        page.save(QDir(VORLEN_SCREENSHOT_DIR).filePath(QString("print-page-%1.png").arg(p)));

        // Above the first matrix (whose brackets start 19 above its first
        // row, at 73) nothing is printed.
        EXPECT_EQ(InkIn(page, QRect(0, 0, 600, 73 - 19 - 3)), 0);
        int y = -73;
        int previousBottom = -1;
        for (int i = starts[static_cast<std::size_t>(p - 1)];
             i < starts[static_cast<std::size_t>(p)]; ++i) {
            SCOPED_TRACE(testing::Message() << "matrix " << i);
            const ElemMatrix& m = doc.m_matrices[static_cast<std::size_t>(i)];
            const int W = LayOutColumns(m).totalWidth, v = 299 - W / 2 - 8;
            const int top = -(y + 19), bottom = -(y - 34 * m.rows + 16);
            // The brackets' vertical strokes at v - 3 and v + W + 6.
            for (const int x : {v - 3, v + W + 6}) {
                int inked = 0;
                for (int row = top + 2; row <= bottom - 2; ++row)
                    inked += Ink(page, x, row) || Ink(page, x + 1, row) || Ink(page, x - 1, row);
                EXPECT_EQ(inked, bottom - top - 3) << "bracket at x " << x;
            }
            // Every row of elements has ink inside the brackets.
            for (int r = 0; r < m.rows; ++r)
                EXPECT_GT(InkIn(page, QRect(v + 2, -(y - 34 * r) - 12, W - 4, 24)), 20)
                    << "row " << r;
            if (m.labelsFlag == 1) {
                EXPECT_GT(InkIn(page, QRect(v + W + 20, top, 100, bottom - top)), 50)
                    << "the row labels";
            }
            if (previousBottom >= 0) {
                EXPECT_EQ(InkIn(page, QRect(0, previousBottom + 3, 600, top - previousBottom - 5)),
                          0)
                    << "the gap above the matrix";
            }
            previousBottom = bottom;
            y -= 34 * m.rows + 23;
        }
        EXPECT_EQ(InkIn(page, QRect(0, previousBottom + 3, 600, 400)), 0)
            << "below the last matrix of the page";
    }
}

} // namespace
