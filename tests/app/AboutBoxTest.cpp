// The About box: its text, the button that hands the maker's mail address
// to the desktop (captured here), no link to a web page, and closing it.
#include "support/ShellTestSupport.h"

#include "app/AboutDlg.h"
#include "res/CommandIds.h"

#include <QAction>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

using namespace shell_test;

namespace {

// Receives the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Claims the three schemes, so that QDesktopServices::openUrl calls this object instead of
    // starting a browser or a mail program. The slot is found by its name at run time, so renaming
    // Open means changing the string here too.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // The handlers belong to the whole process, so the schemes claimed in the constructor are
    // given back for the tests that follow.
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // In the order of the requests, with repeats kept, so that a test can count them.
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// urls stands before dlg, so the handlers are in place before the box is built and stay until it
// is gone.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Shown with show(), not exec(): no nested event loop runs and the test keeps control.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    UrlRecorder urls;
    CAboutDlg dlg;
};

TEST_F(AboutBox, ShowsTheVersion) {
    EXPECT_EQ(dlg.windowTitle(), "About Vorlen");
    QStringList texts;
    bool icon = false;
    for (QLabel* label : dlg.findChildren<QLabel*>()) {
        texts << label->text();
        // One label with a picture is enough, whichever it is.
        icon = icon || !label->pixmap().isNull();
    }
    EXPECT_TRUE(icon) << "the program's icon";
    EXPECT_TRUE(texts.contains("Vorlen Version 4.0")) << texts.join('|').toStdString();
    EXPECT_EQ(dlg.m_pEmail->text(), "&Email Me") << "shown as Email Me, Alt+E presses it";
    EXPECT_EQ(dlg.m_pOk->text(), "OK");
    EXPECT_TRUE(dlg.m_pOk->isDefault());
}

// The title bar shows the caption in bold beside the window's icon and
// three buttons: the box is wide enough for the whole caption.
TEST_F(AboutBox, IsWideEnoughForItsWholeCaption) {
    QFont bold = dlg.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Six font heights stand for the icon and the three buttons: at a height of 16 the box must be
    // 96 pixels wider than the caption.
    EXPECT_GE(dlg.width(), metrics.horizontalAdvance("About Vorlen") + 6 * metrics.height());
    EXPECT_EQ(dlg.width(), dlg.minimumWidth()) << "and keeps its fixed size";
}

TEST_F(AboutBox, EmailOpensTheMailAddressEachTimeAndTheBoxStays) {
    QTest::mouseClick(dlg.m_pEmail, Qt::LeftButton);
    QTest::mouseClick(dlg.m_pEmail, Qt::LeftButton);
    // Two clicks give two equal entries, so the first click neither closed the box nor used up the
    // button.
    EXPECT_EQ(urls.opened, (QList<QUrl>{CAboutDlg::MailUrl(), CAboutDlg::MailUrl()}));
    EXPECT_TRUE(dlg.isVisible());
}

// The program has no web page: no button or text of the box leads to one.
TEST_F(AboutBox, OffersNoWebLink) {
    QStringList buttons;
    for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
        buttons << button->text();
        // OK is left out because it would close the box before the other buttons were tried.
        if (button != dlg.m_pOk && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Sorting frees the comparison from the order of creation. Hidden buttons are in the list too,
    // so one that exists without being shown would fail it.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Email Me", "OK"}));
    for (const QUrl& url : urls.opened)
        EXPECT_EQ(url.scheme(), "mailto") << url.toString().toStdString();
    for (QLabel* label : dlg.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("http")) << label->text().toStdString();
}

TEST_F(AboutBox, TheAddressIsAMailLink) {
    EXPECT_EQ(CAboutDlg::MailUrl().scheme(), "mailto");
    EXPECT_TRUE(CAboutDlg::MailUrl().path().contains('@'));
}

TEST_F(AboutBox, OkAndEscapeClose) {
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // The same box is shown a second time, now to be closed by Escape, and neither way of closing
    // may open an address.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(urls.opened.isEmpty());
}

TEST_F(AboutBox, AltEMailsAndEnterCloses) {
    dlg.activateWindow();
    // focusWidget() gives a widget only while a window of the program is active, so the keys below
    // have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    // A button's shortcut makes an animated click, which is finished about a tenth of a second
    // after the key.
    QTest::qWait(150);
    EXPECT_EQ(urls.opened, QList<QUrl>{CAboutDlg::MailUrl()});
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(urls.opened.size(), 1) << "Enter gives OK, not Email Me";
}

using AboutCommand = FrameFixture;

TEST_F(AboutCommand, OpensTheBoxModallyFromTheMenuAndTheToolbar) {
    ShowFrame();
    QAction* about = frame->ActionFor(ID_APP_ABOUT);
    ASSERT_TRUE(frame->ToolBar()->actions().contains(about));
    int opened = 0;
    for (int time = 0; time < 2; ++time) {
        // Armed before the trigger, because a modal box keeps trigger() from returning until it is
        // closed. The same action sits in the menu and on the toolbar, so triggering it stands for
        // both.
        AnswerNextModal([&opened](QWidget* modal) {
            auto* box = qobject_cast<CAboutDlg*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isModal());
            ++opened;
            box->m_pOk->click();
        });
        about->trigger();
    }
    // Shows that the answers above really ran; without the count, a box that never opened would
    // pass unnoticed.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

#include "AboutBoxTest.moc"
