#include "app/AboutDlg.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

// The maker's address is a setting of the build (see app/CMakeLists.txt).
#ifndef VORLEN_MAIL_ADDRESS
#define VORLEN_MAIL_ADDRESS "vorlen@example.org"
#endif

QUrl CAboutDlg::MailUrl() {
    return QUrl(QStringLiteral("mailto:" VORLEN_MAIL_ADDRESS));
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("About Vorlen");
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/images/icon_32.png").pixmap(32, 32));
    icon->setAccessibleName("Vorlen icon");
    auto* version = new QLabel("Vorlen Version 4.0", this);
    version->setTextFormat(Qt::PlainText);

    m_pEmail = new QPushButton("&Email Me", this);
    m_pEmail->setAccessibleDescription("Writes to the maker of Vorlen in the mail program");
    m_pOk = new QPushButton("OK", this);
    m_pEmail->setFlat(true);
    m_pEmail->setAutoDefault(false);
    m_pOk->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(icon);
    top->addSpacing(8);
    top->addWidget(version);
    top->addStretch();
    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(m_pEmail);
    links->addStretch();
    auto* ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(m_pOk);
    ok->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(links);
    layout->addLayout(ok);

    // The box stays open after the link; each press opens it again.
    connect(m_pEmail, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(MailUrl()); });
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    layout->addItem(new QSpacerItem(CaptionWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CAboutDlg::CaptionWidth() const {
    // The title bar shows the caption in bold beside the window's icon and
    // its buttons; the box is made wide enough that the caption is never
    // shortened.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(windowTitle()) + 8 * metrics.height();
}
