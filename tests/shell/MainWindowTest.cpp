#include "shell/MainFrame.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(MainFrame, NewWindowIsTitledForAnUntitledDocument) {
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), "Untitled - VORLEN");
}

TEST(MainFrame, TitleComposesDocumentNameAndProgramName) {
    EXPECT_EQ(CMainFrame::TitleFor("lesson3.vln"), "lesson3.vln - VORLEN");
}

TEST(MainFrame, OpensMaximized) {
    CMainFrame frame;
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
}
