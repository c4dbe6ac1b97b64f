// Start-up: the command line, opening the file it names, the splash that it
// allows or not, and the application's own state.
#include "support/ShellTestSupport.h"

#include "app/HelpWindow.h"
#include "app/VorlenApp.h"
#include "res/CommandIds.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QPrinter>

using namespace shell_test;

namespace {

struct CommandLineCase {
    friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QStringList arguments;
    bool showSplash;
    QString fileName;
    bool print;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Checks the three results together, so a switch that sets one of them must also leave the others
// as the row says.
TEST_P(CommandLine, Parses) {
    const CommandLineCase& c = GetParam();
    const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.m_bShowSplash, c.showSplash);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_EQ(info.m_bPrint, c.print);
}

// A leading slash does not make a switch: /p/x.vln starts with the print switch /p but is a file
// name. Of two names the first is kept.
INSTANTIATE_TEST_SUITE_P(
    Plain, CommandLine,
    ::testing::Values(CommandLineCase{"Nothing", {}, true, "", false},
                      CommandLineCase{"FileName", {"lesson.vln"}, true, "lesson.vln", false},
                      CommandLineCase{"AbsolutePath", {"/home/x.vln"}, true, "/home/x.vln", false},
                      CommandLineCase{
                          "PathThatBeginsLikeASwitch", {"/p/x.vln"}, true, "/p/x.vln", false},
                      CommandLineCase{"FirstOfTwoNames", {"a.vln", "b.vln"}, true, "a.vln", false}),
    ByName());

// Switches take a dash or a slash, and the embedding and automation ones match in either case.
// They may follow the file name. After /pt only the first name is the file; the printer, driver
// and port must not replace it. Register, Unregserver and dde must not be mistaken for file names.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLine,
    ::testing::Values(
        CommandLineCase{"DashEmbedding", {"-Embedding"}, false, "", false},
        CommandLineCase{"SlashEmbeddingInLowerCase", {"/embedding"}, false, "", false},
        CommandLineCase{"SlashAutomation", {"/Automation"}, false, "", false},
        CommandLineCase{"AutomationInCapitals", {"-AUTOMATION"}, false, "", false},
        CommandLineCase{"EmbeddingWithAFile", {"x.vln", "-Embedding"}, false, "x.vln", false},
        CommandLineCase{"Print", {"/p", "file.vln"}, true, "file.vln", true},
        CommandLineCase{
            "PrintTo", {"/pt", "file.vln", "Printer", "Driver", "Port"}, true, "file.vln", true},
        CommandLineCase{"Register", {"/Register"}, true, "", false},
        CommandLineCase{"Unregserver", {"-Unregserver"}, true, "", false},
        CommandLineCase{"Dde", {"/dde"}, true, "", false}),
    ByName());

// -- The start-up sequence

class StartUp : public ::testing::Test {
protected:
    // Clears what earlier tests may have left behind, the splash setting and the recent-file list,
    // then writes a tape of two matrices for the tests to open.
    void SetUp() override {
        CSplashWnd::EnableSplash(false);
        QSettings().remove("Recent File List");
        ASSERT_TRUE(dir.IsValid());
        WriteTapeFile(dir.File("start.vln"), {"1 2; 3 4", "5"});
    }
    // The CVorlenApp is local to each test body and already destroyed here. The splash setting is
    // static and outlives it, so it is switched off again for the tests that follow.
    void TearDown() override {
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplash();
        CSplashWnd::EnableSplash(false);
    }

    // Restore the seams that start-up replaces with real dialogs.
    MessageRecorder messages;
    FileDialogAnswers fileDialog;
    TempDir dir;
};

TEST_F(StartUp, OpensTheFileNamedOnTheCommandLineInAMaximizedWindow) {
    CVorlenApp app;
    // The list holds the arguments alone, without the program's name in front.
    ASSERT_TRUE(app.InitInstance({dir.File("start.vln")}));
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_EQ(Tape(*app.Document()), (std::vector<std::string>{"1 2; 3 4", "5"}));
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "start.vln - VORLEN");
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(AfxGetApp(), &app);
}

TEST_F(StartUp, WithoutAFileStartsAnEmptyUntitledDocument) {
    CVorlenApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.Document()->m_matrices.empty());
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "Untitled - VORLEN");
    EXPECT_FALSE(app.MainFrame()->IsCommandEnabled(ID_TRANSPOSE));
}

TEST_F(StartUp, AFileThatCannotBeOpenedIsReportedAndEndsTheProgram) {
    const QString missing = dir.File("missing.vln");
    QString shown;
    // Must be set up before InitInstance, because the message box is modal and holds up that call
    // until a button is clicked.
    AnswerNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // On failure this leaves only the lambda, not the test.
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->buttons().front()->click();
    });
    CVorlenApp app;
    EXPECT_FALSE(app.InitInstance({missing}));
    EXPECT_EQ(shown, missing + " was not found.");
    // Either no frame at all or one that was never shown will do; what counts is that no window is
    // left on the screen.
    EXPECT_TRUE(app.MainFrame() == nullptr || !app.MainFrame()->isVisible());
}

TEST_F(StartUp, TheSplashShowsUnlessEmbeddingOrAutomation) {
    {
        CVorlenApp app;
        ASSERT_TRUE(app.InitInstance({dir.File("start.vln")}));
        EXPECT_NE(CSplashWnd::Current(), nullptr);
    }
    // The block above ended the first application, and its frame took the splash along.
    EXPECT_EQ(CSplashWnd::Current(), nullptr) << "gone with its window";
    // These run after a start that allowed the splash, so a setting left on from it would show
    // here. The option comes first, and the file after it must still be opened with its two
    // matrices.
    for (const char* option : {"/Embedding", "-Automation"}) {
        CVorlenApp app;
        ASSERT_TRUE(app.InitInstance({option, dir.File("start.vln")}));
        EXPECT_EQ(CSplashWnd::Current(), nullptr) << option;
        EXPECT_EQ(app.Document()->m_matrices.size(), 2u) << option;
    }
}

TEST_F(StartUp, TheFirstKeyOnlyRemovesTheSplash) {
    CVorlenApp app;
    ASSERT_TRUE(app.InitInstance({dir.File("start.vln")}));
    CMainFrame* frame = app.MainFrame();
    frame->activateWindow();
    // Keys go to the active window, so the test waits for it before pressing one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NE(CSplashWnd::Current(), nullptr);

    // The same key is sent twice: the first F1 is used up by removing the splash, and only the
    // second may open the help window.
    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(frame->findChild<CHelpWindow*>(), nullptr) << "the key did nothing else";
    // The window is active again once the splash has gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_NE(frame->findChild<CHelpWindow*>(), nullptr) << "the next key works";
}

TEST_F(StartUp, TheFirstClickOnlyRemovesTheSplash) {
    CVorlenApp app;
    ASSERT_TRUE(app.InitInstance({dir.File("start.vln")}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // Renders the view at once, so it has painted before the click.
    frame->GetView()->viewport()->grab();
    ASSERT_NE(CSplashWnd::Current(), nullptr);

    QWidget* undo = frame->ButtonFor(ID_UNDO_OPERATION);
    // A disabled button would ignore the click anyway, and the check that the tape keeps its two
    // matrices would prove nothing.
    ASSERT_TRUE(undo->isEnabled());
    // A click is a press and a release. The splash swallows the press and lets the release
    // through, but a button that saw no press does not act on a release. The second click arrives
    // whole and takes the tape from two matrices to one.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(app.Document()->m_matrices.size(), 2u) << "the click did nothing else";

    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(app.Document()->m_matrices.size(), 1u) << "the next click works";
}

TEST_F(StartUp, ResetsTheNumberClipboard) {
    CVorlenApp app;
    // Leftover values are put in first, so the test shows that InitInstance clears them and not
    // merely that they start out empty.
    app.m_strClip = "3/4";
    app.m_bClipFromKeypad = true;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.m_strClip, "");
    EXPECT_FALSE(app.m_bClipFromKeypad);
}

TEST_F(StartUp, LandscapeAndBackToPortrait) {
    CVorlenApp app;
    app.SetLandscape(true);
    EXPECT_EQ(app.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Switching back after landscape shows that false really sets portrait, which a fresh printer
    // could not show if it started that way.
    app.SetLandscape(false);
    EXPECT_EQ(app.Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
