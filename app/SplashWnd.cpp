/*
 * Shows at most one start-up picture, tracked by a static pointer, and takes it down on a timeout
 * or on input. ShowSplash creates the window and starts its timer; the timeout and InterceptInput
 * both go through HideSplash, which clears the pointer so that later events pass through
 * untouched.
 */
#include "app/SplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

bool CSplashWnd::s_splashEnabled = false; // the application enables it at start-up
CSplashWnd* CSplashWnd::s_pSplash = nullptr;

CSplashWnd::CSplashWnd(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(picture) {
    // Closing also destroys the window, so it has to be created with new, as ShowSplash does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_bitmap.size());
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDisplayMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::HideSplash);
}

CSplashWnd::~CSplashWnd() {
    // Covers destruction without HideSplash, such as by the parent, which would leave the pointer
    // dangling.
    if (s_pSplash == this)
        s_pSplash = nullptr;
}

void CSplashWnd::ShowSplash(QWidget* parent) {
    if (!s_splashEnabled || s_pSplash)
        return;
    const QPixmap picture(":/images/splash.png");
    if (picture.isNull())
        return;
    s_pSplash = new CSplashWnd(picture, parent);
    s_pSplash->show();
    s_pSplash->raise();
    s_pSplash->m_timer.start();
    // Paints at once, without waiting for the event loop, which may not run until start-up work is
    // done.
    s_pSplash->repaint();
}

void CSplashWnd::HideSplash() {
    QWidget* owner = parentWidget();
    if (s_pSplash == this)
        s_pSplash = nullptr;
    close(); // deletes the window
    if (owner)
        owner->update();
}

bool CSplashWnd::InterceptInput(QEvent* event) {
    if (!s_pSplash)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the key, so that no shortcut acts on it; the key press that
        // follows removes the splash.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    // A press on a window's frame or title bar counts too.
    case QEvent::NonClientAreaMouseButtonPress:
        s_pSplash->HideSplash();
        return true;
    default:
        return false;
    }
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}
