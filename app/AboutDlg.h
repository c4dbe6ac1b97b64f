// CAboutDlg: the program's icon and version, with a button that hands the
// maker's mail address to the desktop. (The program has no web page of its
// own, so the box offers none.)
#pragma once

#include <QDialog>

class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static QUrl MailUrl();
    // The width the box needs for its whole caption in the title bar.
    int CaptionWidth() const;

    QPushButton* m_pEmail = nullptr;
    QPushButton* m_pOk = nullptr;
};
