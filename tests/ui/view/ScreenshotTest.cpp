// A small tape rendered offscreen into view-tape.png in the build folder,
// for a person to look at, and checked to show cards, labels and ink.
#include "model/VorlenDoc.h"
#include "seams/MessageBox.h"
#include "support/ViewTestSupport.h"
#include "ui/view/VorlenView.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace view_test;

// Fills a document with three matrices, shows them in a real window and grabs the painted viewport
// as one image. That image is saved for viewing and then searched for exact colours, each with a
// minimum count instead of an exact total. The message box handler is swapped first, so any box
// raised meanwhile lands in a list that must end up empty.
TEST(Screenshot, SmallTapeShowsCardsLabelsAndInk) {
    std::vector<std::string> messages;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const std::string& text, unsigned) {
        messages.push_back(text);
        return IDOK;
    });

    CVorlenDoc doc;
    const char* augmented = "2 4 -2 2; -3 1 5 8; 1 -1 2 3";
    doc.AppendMatrix(M(augmented), Augmented, 0);
    FractionMatrix pivoted = M(augmented);
    ASSERT_TRUE(pivoted.Pivot(1, 1));
    doc.AppendMatrix(pivoted, Augmented, 1);
    // Written by hand to match clearing the first column under the 2: -3 + 3/2*2 = 0 and 1 - 1/2*2
    // = 0.
    doc.m_matrices.back().labels = {"1/2R1", "R2+3/2R1", "R3-1/2R1"};
    // The colour checks expect separate shades for the newest card, the one before it and the
    // oldest, so the tape needs three matrices.
    doc.AppendMatrix(M("-22/7"), Normal, 0);

    CVorlenView view(doc);
    view.OnInitialUpdate();
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();

    const QImage image = view.viewport()->grab().toImage();
    const QString path = QDir(VORLEN_SCREENSHOT_DIR).filePath("view-tape.png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();

    EXPECT_GT(CountPixels(image, QColor(255, 255, 115)), 1000) << "the current card";
    EXPECT_GT(CountPixels(image, QColor(235, 235, 235)), 1000) << "the card before it";
    EXPECT_GT(CountPixels(image, QColor(248, 248, 248)), 1000) << "the oldest card";
    EXPECT_GT(CountPixels(image, QColor(255, 255, 200)), 300) << "label faces";
    EXPECT_GT(CountPixels(image, QColor(0, 0, 0)), 200) << "brackets, bars and text";
    EXPECT_TRUE(messages.empty());

    SetMessageBoxHandler(previous);
}

} // namespace
