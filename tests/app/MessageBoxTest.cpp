// The program's message boxes: centred on the main window, wherever the
// window is and even while it is still being maximized, and wide enough for
// their title; a box with a text to copy has a Copy button for it.
#include "support/ShellTestSupport.h"

#include "qt/QtMessageBox.h"
#include "support/TestTables.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

using namespace shell_test;

namespace {

QPoint CentreOf(QRect r) {
    return r.center();
}

TEST(MessageBoxPlacement, CentresOnTheOwnersWindow) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize box(300, 120);

    EXPECT_EQ(CentreOf(MessageBoxPlacement(nullptr, box)), screen.center()) << "no owner";

    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&window, box)), screen.center()) << "an owner not shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget child(&window);
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&child, box)), window.frameGeometry().center())
        << "a widget inside a shown window";
    EXPECT_EQ(MessageBoxPlacement(&child, box).size(), box);
}

TEST(MessageBoxPlacement, AWindowAboutToBeMaximizedCountsAsTheWholeScreen) {
    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(CentreOf(MessageBoxPlacement(&window, QSize(300, 120))),
              window.screen()->availableGeometry().center());
}

// The program's boxes open centred on the main window, and as wide as
// their title needs beside the window's icon and buttons in a window
// manager's title bar (about eight lines of a bold title bar font in
// openbox): a short message ("Correct: 2R1") in a box as narrow as Qt
// makes it had its title cut off.
struct BoxCase {
    std::string name;
    std::string text;
    unsigned type;
};

class ProgramsBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ProgramsBox, OpensCentredOnTheMainWindowWideEnoughForItsTitle) {
    QWidget window;
    window.setGeometry(150, 120, 500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBoxHandler(&window);

    QPoint centre;
    QString text, title;
    int width = 0;
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        width = box->width();
        centre = box->frameGeometry().center();
        box->buttons().front()->click();
    });
    AfxMessageBox(GetParam().text, GetParam().type);
    SetMessageBoxHandler(previous);

    EXPECT_EQ(text.toStdString(), GetParam().text);
    const QPoint expected = window.frameGeometry().center();
    EXPECT_LE((centre - expected).manhattanLength(), 2)
        << "box centred at (" << centre.x() << ", " << centre.y() << ")";
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics fm(font);
    EXPECT_EQ(title, "VORLEN");
    EXPECT_GE(MessageBoxTitleWidth(title), fm.horizontalAdvance(title) + 8 * fm.height());
    EXPECT_GE(width, MessageBoxTitleWidth(title));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProgramsBox,
    ::testing::Values(BoxCase{"LongWarning", "WARNING: CPU May be Melting.", MB_OK | MB_ICONSTOP},
                      BoxCase{"ShortNotice", "Correct: 2R1", MB_OK | MB_ICONINFORMATION}),
    test_support::ByName());

// What a box showed: its buttons' texts, whether its text is selectable,
// and, after its Copy button (when it has one) was clicked, the clipboard
// and whether the box stayed open.
struct CopyBoxSeen {
    QStringList buttons;
    bool selectable = false;
    QString clipboard;
    bool openAfterCopy = false;
};

// Shows a notice through the program's handler, presses the button named
// `press` if there is one, then OK.
CopyBoxSeen ShowNotice(const std::string& text, const std::string& copyText, int* answer,
                       const std::string& latexText = {}, const QString& press = "Copy") {
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    InstallQtMessageBoxHandler(nullptr);
    QGuiApplication::clipboard()->setText("before");
    CopyBoxSeen seen;
    AnswerNextModal([&seen, press](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        QPushButton* copy = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text().remove('&');
            if (button->text().remove('&') == press)
                copy = qobject_cast<QPushButton*>(button);
        }
        const Qt::TextInteractionFlags flags = box->textInteractionFlags();
        seen.selectable =
            (flags & Qt::TextSelectableByMouse) && (flags & Qt::TextSelectableByKeyboard);
        if (copy) {
            EXPECT_FALSE(copy->isDefault()) << "Enter gives OK";
            QTest::mouseClick(copy, Qt::LeftButton);
            seen.openAfterCopy = box->isVisible();
        }
        seen.clipboard = QGuiApplication::clipboard()->text();
        box->button(QMessageBox::Ok)->click();
    });
    *answer = AfxMessageBox(text, MB_OK | MB_ICONSTOP, copyText, latexText);
    SetMessageBoxHandler(previous);
    return seen;
}

TEST(MessageBoxCopy, ACopyButtonPutsTheWholeCopyTextOnTheClipboardAndTheBoxStays) {
    const std::string matrix = "1\t-1/3\n0\t22/7\n";
    int answer = 0;
    const CopyBoxSeen seen = ShowNotice("WARNING: CPU May be Melting.", matrix, &answer);
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(seen.buttons.contains("Copy")) << seen.buttons.join('|').toStdString();
    EXPECT_TRUE(seen.buttons.contains("OK")) << seen.buttons.join('|').toStdString();
    EXPECT_TRUE(seen.selectable);
    EXPECT_EQ(seen.clipboard.toStdString(), matrix);
    EXPECT_TRUE(seen.openAfterCopy);
}

TEST(MessageBoxCopy, ABoxWithNothingToCopyHasNoCopyButton) {
    int answer = 0;
    const CopyBoxSeen seen =
        ShowNotice("The Matrix Must Be Square To Have a Determinant", "", &answer);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(seen.clipboard, "before");
}

TEST(MessageBoxCopy, ACopyAsLatexButtonPutsTheLatexOnTheClipboardAndTheBoxStays) {
    const std::string latex = "x_{1} = -\\frac{1}{2}";
    int answer = 0;
    const CopyBoxSeen seen = ShowNotice("x1 = -1/2", "x1 = -1/2", &answer, latex, "Copy as LaTeX");
    EXPECT_EQ(answer, IDOK);
    for (const char* button : {"OK", "Copy", "Copy as LaTeX"})
        EXPECT_TRUE(seen.buttons.contains(button)) << seen.buttons.join('|').toStdString();
    EXPECT_TRUE(seen.selectable);
    EXPECT_EQ(seen.clipboard.toStdString(), latex);
    EXPECT_TRUE(seen.openAfterCopy);
}

} // namespace
