// Vorlen: the exact, step-by-step matrix calculator.
#include "app/VorlenApp.h"
#include "ui/view/TapeAccessible.h"

#include <QApplication>
#include <QIcon>

namespace {

// Printing from the command line shows no window, so it needs no display:
// without one, Qt runs on its offscreen platform.
void AllowPrintingWithoutDisplay(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (CCommandLineInfo::Parse(arguments).m_bPrint && noDisplay &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char* argv[]) {
    AllowPrintingWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(":/images/icon_256.png"));
    InstallTapeAccessibility();

    CVorlenApp vorlen;
    if (!vorlen.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    if (vorlen.IsPrintOnly())
        return 0;
    return app.exec();
}
