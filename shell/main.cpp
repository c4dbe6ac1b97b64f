// Vorlen: the exact, step-by-step matrix calculator.
#include "shell/VorlenApp.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(":/images/icon_256.png"));

    // Declared after app, so it is destroyed before it.
    CVorlenApp vorlen;
    // mid(1) drops the program's own name; a false result ends the process before the event loop
    // starts.
    if (!vorlen.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    return app.exec();
}
