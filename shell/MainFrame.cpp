/*
 * Titles the main window through one shared format, beginning with Untitled.
 */
#include "shell/MainFrame.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(TitleFor("Untitled"));
}

QString CMainFrame::TitleFor(const QString& documentName) {
    return documentName + " - VORLEN";
}
