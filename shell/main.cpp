// Vorlen: the exact, step-by-step matrix calculator.
#include "shell/MainFrame.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORLEN");

    CMainFrame frame;
    frame.showMaximized();
    return app.exec();
}
