// CSplashWnd: the picture shown centred while the program starts. It goes
// after 1.5 seconds, or at the first key or mouse press anywhere, which
// then does nothing else.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QEvent;

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    // Whether a splash may be shown at all (set once from the command line).
    static void EnableSplash(bool enable) { s_splashEnabled = enable; }
    static bool IsSplashEnabled() { return s_splashEnabled; }
    // Shows the splash over `parent` unless it is disabled, already shown,
    // or its picture cannot be loaded.
    static void ShowSplash(QWidget* parent);
    // The splash that is showing, or null.
    static CSplashWnd* Current() { return s_pSplash; }
    // Called for every event of the program: a key or mouse press while the
    // splash shows removes it and is consumed (true).
    static bool InterceptInput(QEvent* event);

    void HideSplash();
    QTimer& Timer() { return m_timer; }

    ~CSplashWnd() override;

    static constexpr int kDisplayMilliseconds = 1500;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(const QPixmap& picture, QWidget* parent);

    QPixmap m_bitmap;
    QTimer m_timer;
    static bool s_splashEnabled;
    static CSplashWnd* s_pSplash;
};
