// The splash window: shown once while the program starts, gone after its
// time or at the first key or mouse press, which it swallows.
#include "support/ShellTestSupport.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

using namespace shell_test;

namespace {

// Whether the splash is enabled and which one is current are static in CSplashWnd and outlive a
// test. SetUp switches it on; TearDown removes a splash still showing and switches it off, so that
// frames made by other tests do not bring one up.
class Splash : public ::testing::Test {
protected:
    void SetUp() override { CSplashWnd::EnableSplash(true); }
    void TearDown() override {
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplash();
        CSplashWnd::EnableSplash(false);
        // No event loop runs between tests, so a deferred delete is carried out here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the splash and returns it; null when it did not come.
    CSplashWnd* Show() {
        // ShowSplash reports nothing itself; Current() tells whether a window came.
        CSplashWnd::ShowSplash(&owner);
        return CSplashWnd::Current();
    }

    QWidget owner;
};

TEST_F(Splash, ShowsItsPictureCentredAndStartsItsTimer) {
    CSplashWnd* splash = Show();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(391, 253));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the horizontal and vertical offsets added together. Two pixels are allowed
    // because the centre of a rectangle is rounded to whole pixels.
    EXPECT_LE((splash->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_TRUE(splash->Timer().isActive());
    EXPECT_EQ(splash->Timer().interval(), 1500);
}

TEST_F(Splash, PaintsThePicture) {
    CSplashWnd* splash = Show();
    ASSERT_NE(splash, nullptr);
    // Images of different formats never compare equal, so both are brought to RGB32 before their
    // pixels are compared.
    const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(":/images/splash.png").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture);
}

TEST_F(Splash, IsShownOnlyOnce) {
    CSplashWnd* first = Show();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplash(&owner);
    EXPECT_EQ(CSplashWnd::Current(), first);
    // Counting the owner's children also catches a second window that was made without becoming
    // the current one.
    EXPECT_EQ(owner.findChildren<CSplashWnd*>().size(), 1);
}

TEST_F(Splash, NeverShowsWhenDisabled) {
    CSplashWnd::EnableSplash(false);
    EXPECT_EQ(Show(), nullptr);
    EXPECT_TRUE(owner.findChildren<CSplashWnd*>().isEmpty());
}

TEST_F(Splash, GoesWhenItsTimeIsUp) {
    // QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<CSplashWnd> splash = Show();
    ASSERT_FALSE(splash.isNull());
    // Fires the timer by hand instead of waiting 1.5 seconds. The signal takes a private argument
    // type that only {} can supply from outside.
    emit splash->Timer().timeout({});
    // The splash stops being the current one at once; its deletion may wait for the deferred
    // delete sent next.
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the window is gone with it";
}

TEST_F(Splash, GoesWithTheWindowThatOwnsIt) {
    auto frameOwner = std::make_unique<QWidget>();
    CSplashWnd::ShowSplash(frameOwner.get());
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // Qt deletes children with their parent. Current() must be null afterwards without a call to
    // HideSplash, or it would point to a destroyed window.
    frameOwner.reset();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, ComesWithTheMainWindow) {
    CVorlenDoc doc;
    // Constructing the frame is enough to bring the splash; the frame is never shown here. The
    // document is declared first, so it outlives the frame that refers to it.
    CMainFrame frame(doc);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(CSplashWnd::Current()->parentWidget(), &frame);
}

// What an event does while the splash shows.
struct InputCase {
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Makes the event when the test runs. The case itself stays copyable, as the value table
    // requires, which a held unique_ptr would prevent.
    std::function<std::unique_ptr<QEvent>()> event;
    bool removes; // and is swallowed
};

std::unique_ptr<QEvent> Mouse(QEvent::Type type, Qt::MouseButton button) {
    // Qt reports the buttons still down after the event, so a left release carries the left button
    // as its cause but none as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    return std::make_unique<QMouseEvent>(type, QPointF(5, 5), QPointF(5, 5), button, held,
                                         Qt::NoModifier);
}
std::unique_ptr<QEvent> Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}) {
    return std::make_unique<QKeyEvent>(type, key, mods);
}

class SplashInput : public Splash, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SplashInput, RemovesItOnlyAtAPress) {
    const InputCase& c = GetParam();
    ASSERT_NE(Show(), nullptr);
    const std::unique_ptr<QEvent> event = c.event();
    // One flag checks two things: the return value says whether the event is swallowed, and the
    // next line whether the splash has gone. For KeyRelease both are false, so the event passes on
    // and the splash stays.
    EXPECT_EQ(CSplashWnd::InterceptInput(event.get()), c.removes);
    EXPECT_EQ(CSplashWnd::Current() == nullptr, c.removes);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SplashInput,
    ::testing::Values(
        InputCase{"KeyPress", [] { return Key(QEvent::KeyPress, Qt::Key_A); }, true},
        InputCase{"AltKeyPress", [] { return Key(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier); },
                  true},
        InputCase{"LeftPress", [] { return Mouse(QEvent::MouseButtonPress, Qt::LeftButton); },
                  true},
        InputCase{"RightPress", [] { return Mouse(QEvent::MouseButtonPress, Qt::RightButton); },
                  true},
        InputCase{"MiddlePress", [] { return Mouse(QEvent::MouseButtonPress, Qt::MiddleButton); },
                  true},
        InputCase{"PressOnATitleBar",
                  [] { return Mouse(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton); },
                  true},
        InputCase{"KeyRelease", [] { return Key(QEvent::KeyRelease, Qt::Key_A); }, false},
        InputCase{"MouseRelease", [] { return Mouse(QEvent::MouseButtonRelease, Qt::LeftButton); },
                  false},
        InputCase{"MouseMove", [] { return Mouse(QEvent::MouseMove, Qt::NoButton); }, false},
        InputCase{"UpdateRequest", [] { return std::make_unique<QEvent>(QEvent::UpdateRequest); },
                  false}),
    ByName());

// Uses no fixture, so the splash was never enabled here. With no current splash even a key or
// mouse press, which would otherwise be swallowed, must pass.
TEST(SplashAbsent, LetsEveryEventThrough) {
    ASSERT_EQ(CSplashWnd::Current(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(CSplashWnd::InterceptInput(&key));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(CSplashWnd::InterceptInput(&press));
}

} // namespace
