/*
 * Checks the main window's title, both on a window over a new document and from the static
 * composer alone, and that maximizing has taken effect once it is exposed.
 */
#include "ShellTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(MainFrame, NewWindowIsTitledForAnUntitledDocument) {
    CVorlenDoc doc;
    CMainFrame frame(doc);
    EXPECT_EQ(frame.windowTitle(), "Untitled - VORLEN");
}

TEST(MainFrame, TitleComposesDocumentNameAndProgramName) {
    EXPECT_EQ(CMainFrame::TitleFor("lesson3.vln"), "lesson3.vln - VORLEN");
}

TEST(MainFrame, OpensMaximized) {
    CVorlenDoc doc;
    CMainFrame frame(doc);
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
}
