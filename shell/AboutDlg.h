// CAboutDlg: the program's icon and version, with buttons that hand the
// maker's web page and mail address to the desktop.
#pragma once

#include <QDialog>

class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static QUrl WebsiteUrl();
    static QUrl MailUrl();
    // The width the box needs for its whole caption in the title bar.
    int CaptionWidth() const;

    QPushButton* m_pWebsite = nullptr;
    QPushButton* m_pEmail = nullptr;
    QPushButton* m_pOk = nullptr;
};
