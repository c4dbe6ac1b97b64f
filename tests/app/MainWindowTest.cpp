#include "support/ShellTestSupport.h"

#include "res/Commands.h"
#include "ui/dialogs/VorlenButton.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainFrame, NewWindowIsTitledForAnUntitledDocument) {
    CVorlenDoc doc;
    CMainFrame frame(doc);
    EXPECT_EQ(shell_test::ShownTitle(frame), "Untitled - VORLEN");
}

// The title has the place where the window marks unsaved changes; a name
// with "[*]" of its own is shown as written.
TEST(MainFrame, TitleComposesDocumentNameAndProgramName) {
    EXPECT_EQ(CMainFrame::TitleFor("lesson3.vln"), "lesson3.vln[*] - VORLEN");
    CVorlenDoc doc;
    CMainFrame frame(doc);
    for (const bool modified : {false, true}) {
        doc.SetTitle("a[*]b[*].vln");
        doc.SetModifiedFlag(modified);
        frame.UpdateTitle();
        EXPECT_EQ(shell_test::ShownTitle(frame),
                  modified ? "a[*]b[*].vln* - VORLEN" : "a[*]b[*].vln - VORLEN");
    }
}

TEST(MainFrame, OpensMaximized) {
    CVorlenDoc doc;
    CMainFrame frame(doc);
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
}

// A screen of 1280 x 900 pixels at a scale of 2 is 640 x 450 logical
// pixels. The window can be made that small (its sizes are logical, so
// this holds at any scale); the Operations Bar then scrolls, and each of
// its buttons can be scrolled into view, none under the scroll bar. At a
// usual size the bar shows all its buttons at once, without a scroll bar.
using MainFrameSize = shell_test::FrameFixture;

TEST_F(MainFrameSize, FitsASmallScreenWithTheOperationsBarScrolling) {
    const QSize smallScreen(640, 450);
    ShowFrame();
    const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
    EXPECT_LE(least.width(), smallScreen.width());
    EXPECT_LE(least.height(), smallScreen.height());

    auto* scroll = qobject_cast<QScrollArea*>(frame->OperationsBar()->widget());
    ASSERT_NE(scroll, nullptr);
    frame->resize(smallScreen);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->size(), smallScreen);
    EXPECT_TRUE(frame->OperationsBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->width()) << "a button under the bar";
    for (const CommandSpec& entry : kCommands) {
        if (entry.button.number == 0)
            continue;
        SCOPED_TRACE(entry.id);
        CVorlenButton* button = frame->ButtonFor(entry.id);
        ASSERT_NE(button, nullptr);
        scroll->ensureWidgetVisible(button, 0, 0);
        const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(at));
    }

    frame->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->viewport()->width(), scroll->widget()->width());
    EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height());
}
