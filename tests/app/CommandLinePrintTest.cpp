// Printing from the command line: "-p FILE" and "/p FILE" print the
// document and end without a window (with no printer installed, to a PDF
// file beside it); "/pt FILE PRINTER ..." prints on the printer named; a
// document that cannot be read prints nothing and fails. Tried both in
// the test's process and on the program itself.
#include "support/ShellTestSupport.h"

#include "app/VorlenApp.h"
#include "qt/PrinterHost.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

using namespace shell_test;

namespace {

TEST(CommandLinePrinter, PrintToNamesThePrinter) {
    const struct {
        QStringList arguments;
        QString file, printer;
    } cases[] = {
        {{"/pt", "a.vln", "Office Laser", "driver", "port"}, "a.vln", "Office Laser"},
        {{"-PT", "a.vln", "lp0"}, "a.vln", "lp0"},
        {{"/pt", "a.vln"}, "a.vln", ""},
        {{"/p", "a.vln"}, "a.vln", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
        EXPECT_TRUE(info.m_bPrint);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
    }
}

class CommandLinePrint : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE here ends SetUp and keeps the test body from running, so no test works
    // without its folder. The fixture is built anew for each test, so each starts with lesson.vln
    // as the only file written here.
    void SetUp() override {
        CSplashWnd::EnableSplash(false);
        ASSERT_TRUE(dir.IsValid());
        WriteTapeFile(dir.File("lesson.vln"), {"1 2; 3 4", "-1/2 5/3"});
    }
    // Restore the seams that printing from the command line replaces.
    MessageRecorder messages;
    FileDialogAnswers fileDialog;
    TempDir dir;
};

TEST_F(CommandLinePrint, PrintsToAPdfBesideTheDocumentWithoutAWindow) {
    if (HasSystemPrinter())
        GTEST_SKIP() << "a printer is installed: the test would print on paper";
    for (const char* option : {"-p", "/p", "/P"}) {
        SCOPED_TRACE(option);
        // The PDF of the previous option has to go first, or the size check at the end of the pass
        // could succeed on a stale file.
        QFile::remove(dir.File("lesson.pdf"));
        CVorlenApp app;
        EXPECT_TRUE(app.InitInstance({option, dir.File("lesson.vln")}));
        EXPECT_TRUE(app.IsPrintOnly());
        // Either outcome will do: no main frame at all, or one that was made but stays hidden.
        EXPECT_TRUE(app.MainFrame() == nullptr || !app.MainFrame()->isVisible());
        // QFileInfo gives size 0 for a file that does not exist, so this one check catches both a
        // missing and an empty PDF.
        EXPECT_GT(QFileInfo(dir.File("lesson.pdf")).size(), 0);
    }
}

TEST_F(CommandLinePrint, ADocumentThatCannotBeReadPrintsNothing) {
    const QStringList cases[] = {
        {"-p", dir.File("missing.vln")},
        {"/pt", dir.File("missing.vln"), "lp0", "driver", "port"},
        {"-p"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        CVorlenApp app;
        EXPECT_FALSE(app.InitInstance(arguments));
        EXPECT_TRUE(app.IsPrintOnly());
        EXPECT_TRUE(app.MainFrame() == nullptr || !app.MainFrame()->isVisible());
        EXPECT_FALSE(QFile::exists(dir.File("missing.pdf")));
    }
}

TEST_F(CommandLinePrint, APrinterThatDoesNotExistPrintsNothing) {
    CVorlenApp app;
    // The document itself is readable, so what is tested is the printer's name alone. The check
    // after it shows that a wrong name does not fall back to the PDF file.
    EXPECT_FALSE(app.InitInstance({"/pt", dir.File("lesson.vln"), "No Such Printer 12"}));
    EXPECT_FALSE(QFile::exists(dir.File("lesson.pdf")));
}

// The program itself, with no display, no printer and settings of its own.
struct ProgramRun {
    // Stays -1 when the program did not start or finish in time, and becomes -2 when it crashed;
    // neither can be taken for the 0 and 1 the tests expect.
    int exitCode = -1;
    QString out, err;
};

ProgramRun RunProgram(const QStringList& arguments, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform or display set for the test run would otherwise be inherited, and the program
    // would not be tried without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_CONFIG_HOME", home);
    env.insert("XDG_RUNTIME_DIR", home);
    env.insert("CUPS_SERVER", home + "/no-print-server");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VORLEN_PROGRAM, arguments);
    ProgramRun run;
    // This is also false when the program could not be started. After the kill, the second wait
    // lets the process end before the QProcess is destroyed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // QProcess has a meaningful exit code only after a normal exit.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST_F(CommandLinePrint, TheProgramWritesThePdfSaysWhereAndEnds) {
    const ProgramRun run = RunProgram({"-p", dir.File("lesson.vln")}, dir.File(""));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared, so one extra line on standard output fails the test.
    EXPECT_EQ(run.out,
              "Printed " + dir.File("lesson.vln") + " to " + dir.File("lesson.pdf") + "\n");
    QFile pdf(dir.File("lesson.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(CommandLinePrint, TheProgramFailsOnAMissingFileWithTheMessageOnStandardError) {
    const ProgramRun run = RunProgram({"/p", dir.File("missing.vln")}, dir.File(""));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Only a part is looked for here, so other lines on standard error do no harm, while standard
    // output must stay empty.
    EXPECT_TRUE(run.err.contains(dir.File("missing.vln") + " was not found.\n"))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.File("missing.pdf")));
}

} // namespace
