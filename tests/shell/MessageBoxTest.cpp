// The program's message boxes: centred on the main window, wherever the
// window is and even while it is still being maximized.
#include "ShellTestSupport.h"

#include "platform/QtMessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

using namespace shell_test;

namespace {

QPoint CentreOf(QRect r) {
    return r.center();
}

TEST(MessageBoxPlacement, CentresOnTheOwnersWindow) {
    // The available geometry leaves out space reserved for things like a taskbar, so its centre
    // may differ from that of the full screen.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize box(300, 120);

    EXPECT_EQ(CentreOf(MessageBoxPlacement(nullptr, box)), screen.center()) << "no owner";

    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&window, box)), screen.center()) << "an owner not shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget child(&window);
    // The child itself is never shown; its top-level window decides the place.
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&child, box)), window.frameGeometry().center())
        << "a widget inside a shown window";
    EXPECT_EQ(MessageBoxPlacement(&child, box).size(), box);
}

// The window is never shown and was given a 400 by 300 geometry, so only its requested state can
// lead to the screen's centre.
TEST(MessageBoxPlacement, AWindowAboutToBeMaximizedCountsAsTheWholeScreen) {
    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&window, QSize(300, 120))),
              window.screen()->availableGeometry().center());
}

TEST(MessageBoxPlacement, TheProgramsBoxesOpenCentredOnTheMainWindow) {
    QWidget window;
    window.setGeometry(150, 120, 500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The former handler is kept and put back after the box closes, since it is shared by the
    // whole program.
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBoxHandler(&window);

    QPoint centre;
    QString text;
    // Set up before AfxMessageBox, which does not return until the box is answered. The position
    // is read before the click closes the box.
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        centre = box->frameGeometry().center();
        box->buttons().front()->click();
    });
    AfxMessageBox("WARNING: CPU May be Melting.", MB_OK | MB_ICONSTOP);
    SetMessageBoxHandler(previous);

    EXPECT_EQ(text, "WARNING: CPU May be Melting.");
    const QPoint expected = window.frameGeometry().center();
    // Allows two pixels, across and down added together: (1, 1) passes, (2, 1) fails.
    EXPECT_LE((centre - expected).manhattanLength(), 2)
        << "box centred at (" << centre.x() << ", " << centre.y() << ")";
}

} // namespace
