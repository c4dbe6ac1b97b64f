// CMainFrame: the main window of Vorlen.
#pragma once

#include <QMainWindow>

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // The window title for a document: "<name> - VORLEN".
    static QString TitleFor(const QString& documentName);
};
