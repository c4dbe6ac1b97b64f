// A whole reduction by keys alone, the way a student without a mouse works:
// Ctrl+E and the entry dialog, the elements typed in place, two row
// operations through the menus and their dialogs (the real dialogs, shown
// modally, answered by keys), RREF from the menu, and Undo. No mouse event
// is sent; the zoom keys and the selection keys work through the menus'
// shortcuts, and the zoom is remembered for the next run.
#include "app/ZoomSetting.h"
#include "res/CommandIds.h"
#include "support/ShellTestSupport.h"
#include "ui/dialogs/NewMatrixDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>

namespace {

using namespace shell_test;

// One key, with its modifiers, or text typed into the focused control.
struct Stroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr;
};

Stroke Type(const char* text) {
    return Stroke{Qt::Key_unknown, Qt::NoModifier, text};
}

void Send(QWidget* target, const Stroke& s) {
    if (s.text)
        QTest::keyClicks(target, s.text);
    else
        QTest::keyClick(target, s.key, s.modifiers);
}

// Where the window system would deliver a key now: an open menu, else the
// focused control, else the focused control of the window on top (a window
// that just closed may leave no window active for a moment).
QWidget* KeyTarget(QWidget* mainWindow) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    return top->focusWidget() ? top->focusWidget() : top;
}

class KeyboardOnly : public FrameFixture {
protected:
    void Keys(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) {
            // When a dialog closes the window system gives the main window
            // back its activation (its shortcuts work only then); the
            // offscreen platform needs asking.
            if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
                !QApplication::activeWindow()) {
                frame->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
            }
            QWidget* target = KeyTarget(frame.get());
            ASSERT_NE(target, nullptr);
            Send(target, s);
            QCoreApplication::processEvents();
        }
        PaintView();
    }
    // Answers the next modal dialog with these keys once it is up and has
    // the focus; a dialog the keys leave open is closed, and the test fails.
    void AnswerModalWith(std::vector<Stroke> strokes) {
        m_answered = false;
        m_strokes = std::move(strokes);
        m_tries = 0;
        QTimer::singleShot(0, [this] { AnswerWhenUp(); });
    }
    void AnswerWhenUp() {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        // A slow machine shows the dialog before the window system gives it
        // the focus: the keys wait for both.
        if (!modal || !focus || !modal->isAncestorOf(focus)) {
            if (++m_tries < 1000)
                QTimer::singleShot(10, [this] { AnswerWhenUp(); });
            return;
        }
        for (const Stroke& s : m_strokes)
            Send(QApplication::focusWidget() ? QApplication::focusWidget() : modal, s);
        m_answered = true;
        if (QApplication::activeModalWidget() == modal) {
            ADD_FAILURE() << "the keys left the dialog open";
            modal->close();
        }
    }
    std::vector<Stroke> m_strokes;
    int m_tries = 0;
    bool m_answered = false;
};

TEST_F(KeyboardOnly, EntersAMatrixRunsTwoRowOperationsRrefAndUndoes) {
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CVorlenView& view = *frame->GetView();

    // Enter a New Matrix: 2 by 3, its elements typed in place.
    Keys({{Qt::Key_E, Qt::ControlModifier}});
    ASSERT_TRUE(view.Entry().IsEntering());
    Keys({{Qt::Key_R, Qt::AltModifier},
          Type("2"),
          {Qt::Key_C, Qt::AltModifier},
          Type("3"),
          {Qt::Key_Return}});
    ASSERT_FALSE(view.Entry().IsEntering());
    ASSERT_TRUE(view.IsEditing());
    Keys({Type("1\t2\t3\t2\t5\t7"), {Qt::Key_Escape}});
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(Tape(doc), std::vector<std::string>{"1 2 3; 2 5 7"});

    // Add Mult Row: R2 - 2R1, from the Row Operations menu.
    AnswerModalWith({{Qt::Key_T, Qt::AltModifier},
                     Type("2"),
                     {Qt::Key_S, Qt::AltModifier},
                     Type("-2"),
                     {Qt::Key_R, Qt::AltModifier},
                     Type("1"),
                     {Qt::Key_Return}});
    Keys({{Qt::Key_R, Qt::AltModifier}, {Qt::Key_A}});
    EXPECT_TRUE(m_answered);
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    EXPECT_EQ(Text(doc.m_matrices.back()), "1 2 3; 0 1 1");
    EXPECT_EQ(doc.m_matrices.back().labels[1], "R2-2R1");

    // Multiply Row: 1/2 R1.
    AnswerModalWith({{Qt::Key_S, Qt::AltModifier},
                     Type("1/2"),
                     {Qt::Key_R, Qt::AltModifier},
                     Type("1"),
                     {Qt::Key_Return}});
    Keys({{Qt::Key_R, Qt::AltModifier}, {Qt::Key_M}});
    EXPECT_TRUE(m_answered);
    ASSERT_EQ(doc.m_matrices.size(), 3u);
    EXPECT_EQ(Text(doc.m_matrices.back()), "1/2 1 3/2; 0 1 1");

    // RREF from the Matrix Operations menu, then Undo.
    Keys({{Qt::Key_M, Qt::AltModifier}, {Qt::Key_R}});
    ASSERT_EQ(doc.m_matrices.size(), 4u);
    EXPECT_EQ(Text(doc.m_matrices.back()), "1 0 1; 0 1 1");
    Keys({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(doc.m_matrices.size(), 3u);

    // Back up the tape by keys, and an element of an older matrix changed.
    Keys({{Qt::Key_Up, Qt::AltModifier}, {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_F2}});
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(view.EditedMatrix(), 1);
    Keys({Type("4"), {Qt::Key_Escape}});
    EXPECT_EQ(Text(doc.m_matrices[1]), "4 2 3; 0 1 1");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(KeyboardOnly, TheZoomKeysStepAndTheZoomIsRemembered) {
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CVorlenView& view = *frame->GetView();
    Keys({{Qt::Key_Plus, Qt::ControlModifier}, {Qt::Key_Equal, Qt::ControlModifier}});
    EXPECT_EQ(view.ZoomPercent(), 125);
    Keys({{Qt::Key_Minus, Qt::ControlModifier}});
    EXPECT_EQ(view.ZoomPercent(), 110);
    EXPECT_EQ(ReadZoom(), 110);
    // The next run's window opens at the zoom this one left.
    frame.reset();
    CVorlenDoc other;
    CMainFrame next(other);
    EXPECT_EQ(next.GetView()->ZoomPercent(), 110);
    next.GetView()->OnCommand(ID_ACTUAL_SIZE);
    EXPECT_EQ(ReadZoom(), 100);
    // A value no zoom step is near is not trusted.
    QSettings().setValue("View/Zoom", "huge");
    EXPECT_EQ(ReadZoom(), 100);
    QSettings().setValue("View/Zoom", 5000);
    EXPECT_EQ(ReadZoom(), 100);
}

} // namespace
