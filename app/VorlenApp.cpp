#include "app/VorlenApp.h"

#include "app/Autosave.h"
#include "app/AutosaveSetting.h"
#include "app/ContrastSetting.h"
#include "app/MainFrame.h"
#include "app/RecoveryOffer.h"
#include "app/SplashWnd.h"
#include "model/VorlenDoc.h"
#include "qt/PrintDialogs.h"
#include "qt/QtMessageBox.h"
#include "qt/ThreadedWork.h"
#include "seams/FileDialog.h"
#include "seams/MessageBox.h"
#include "seams/PrivateFiles.h"
#include "ui/view/VorlenView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <iostream>

namespace {

CVorlenApp* g_app = nullptr;

} // namespace

CVorlenApp* AfxGetApp() {
    return g_app;
}

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments) {
    static const QStringList known{"embedding",   "automation", "p",         "pt",
                                   "dde",         "register",   "regserver", "unregister",
                                   "unregserver", "practice"};
    CCommandLineInfo info;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool looksLikeSwitch = arg.size() > 1 && (arg.startsWith('-') || arg.startsWith('/'));
        const QString name =
            arg.compare("--practice", Qt::CaseInsensitive) == 0 ? "practice" : arg.mid(1).toLower();
        if (looksLikeSwitch && known.contains(name)) {
            if (name == "embedding" || name == "automation")
                info.m_bShowSplash = false;
            else if (name == "p" || name == "pt")
                info.m_bPrint = true;
            else if (name == "practice")
                info.m_bPractice = true;
            if (name == "pt" && i + 1 < arguments.size()) {
                // "/pt <file> <printer> <driver> <port>"
                info.m_strFileName = arguments.at(i + 1);
                if (i + 2 < arguments.size())
                    info.m_strPrinterName = arguments.at(i + 2);
                i += 4;
            }
            continue;
        }
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
    }
    return info;
}

CVorlenApp::CVorlenApp() {
    g_app = this;
    SetNumberClipboard(this);
    SetPrinterHost(this);
}

CVorlenApp::~CVorlenApp() {
    if (qApp)
        qApp->removeEventFilter(this);
    m_pMainFrame.reset();
    if (g_app == this)
        g_app = nullptr;
    if (&AfxNumberClipboard() == this)
        SetNumberClipboard(nullptr);
    if (&AfxPrinterHost() == this)
        SetPrinterHost(nullptr);
}

bool CVorlenApp::InitInstance(const QStringList& arguments) {
    m_strClip.clear();
    m_bClipFromKeypad = false;

    const CCommandLineInfo cmdInfo = CCommandLineInfo::Parse(arguments);
    if (cmdInfo.m_bPrint)
        return PrintFromCommandLine(cmdInfo);
    CSplashWnd::EnableSplash(cmdInfo.m_bShowSplash);

    // Settings live under "Vorlen Key", below the application's title.
    QCoreApplication::setOrganizationName("Vorlen Key");
    QCoreApplication::setApplicationName("VORLEN");
    qApp->installEventFilter(this);
    FollowDesktopTheme();

    m_pDoc = std::make_unique<CVorlenDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDoc);
    CMainFrame* frame = m_pMainFrame.get();
    // The command line turns practice on for this run and keeps it on, as
    // a lab's shortcut expects; the user's own choice is left as it was.
    if (cmdInfo.m_bPractice)
        frame->LockPractice();
    InstallQtMessageBoxHandler(frame);
    InstallThreadedWorkRunner(frame);
    SetFileDialogHandler(
        [frame](bool forOpening, const std::string& suggested) -> std::optional<std::string> {
            if (forOpening) {
                const QString path =
                    QFileDialog::getOpenFileName(frame, "Open", QString(), "Vorlen Files (*.vln)");
                if (path.isEmpty())
                    return std::nullopt;
                return path.toStdString();
            }
            // Export as LaTeX suggests a ".tex" name; everything else saves
            // documents. A name typed without an extension gets the kind's
            // before the dialog asks whether to replace an existing file.
            const bool latex = QString::fromStdString(suggested).endsWith(".tex");
            QFileDialog dialog(frame, latex ? "Export as LaTeX" : "Save As",
                               QString::fromStdString(suggested),
                               latex ? "LaTeX Files (*.tex)" : "Vorlen Files (*.vln)");
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(latex ? "tex" : "vln");
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            return dialog.selectedFiles().constFirst().toStdString();
        });

    // A new document, or the one named on the command line; a file that
    // cannot be opened ends the program (its reason was shown).
    m_pDoc->OnNewDocument();
    frame->GetView()->OnInitialUpdate();
    if (!cmdInfo.m_strFileName.isEmpty() && !frame->OpenDocumentFile(cmdInfo.m_strFileName))
        return false;

    frame->StartAutosave(std::make_unique<CAutosave>(*m_pDoc, RecoveryFolder(), ReadAutosave()));
    frame->showMaximized();
    // Work a stopped program left unsaved is offered in a window of its
    // own; a document named on the command line is what was asked for,
    // and the copies wait for a start without one.
    if (cmdInfo.m_strFileName.isEmpty())
        OfferRecovery(*frame, *frame->Autosave(), RecoveryFolder());
    // Attachments earlier runs handed to a mail program are cleared away
    // once the window is up, off the way to the first paint.
    QTimer::singleShot(0, qApp, [] { RemoveStalePrivateFolders(); });
    return true;
}

bool CVorlenApp::PrintFromCommandLine(const CCommandLineInfo& cmdInfo) {
    m_bPrintOnly = true;
    // No window shows: every message goes to standard error. The one
    // question printing asks, whether to turn the page to landscape, is
    // answered Yes, since printing is what was asked for.
    SetMessageBoxHandler([](const std::string& text, unsigned type) {
        QString line = QString::fromStdString(text).replace("\n\n", " ").replace('\n', ' ');
        const bool question = (type & kMessageBoxButtons) != MB_OK;
        std::cerr << line.toStdString() << (question ? " Yes" : "") << std::endl;
        return static_cast<int>(question ? IDYES : IDOK);
    });
    if (cmdInfo.m_strFileName.isEmpty()) {
        std::cerr << "No document to print." << std::endl;
        return false;
    }
    CSplashWnd::EnableSplash(false);
    QCoreApplication::setOrganizationName("Vorlen Key");
    QCoreApplication::setApplicationName("VORLEN");
    m_pDoc = std::make_unique<CVorlenDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDoc);
    CMainFrame* frame = m_pMainFrame.get();
    m_pDoc->OnNewDocument();
    frame->GetView()->OnInitialUpdate();
    if (!frame->OpenDocumentFile(cmdInfo.m_strFileName))
        return false;

    QPrinter& printer = Printer();
    QString destination;
    if (!cmdInfo.m_strPrinterName.isEmpty()) {
        if (QPrinterInfo::printerInfo(cmdInfo.m_strPrinterName).isNull()) {
            std::cerr << "There is no printer named " << cmdInfo.m_strPrinterName.toStdString()
                      << "." << std::endl;
            return false;
        }
        printer.setPrinterName(cmdInfo.m_strPrinterName);
        destination = cmdInfo.m_strPrinterName;
    } else if (const QPrinterInfo system = QPrinterInfo::defaultPrinter(); !system.isNull()) {
        printer.setPrinterName(system.printerName());
        destination = system.printerName();
    } else {
        // No printer: a PDF file beside the document, named after it.
        destination = PdfFileFor(cmdInfo.m_strFileName, {});
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(destination);
    }
    printer.setDocName(QString::fromStdString(m_pDoc->GetTitle()));
    if (!frame->GetView()->OnFilePrint(true))
        return false;
    std::cout << "Printed " << cmdInfo.m_strFileName.toStdString() << " to "
              << destination.toStdString() << std::endl;
    return true;
}

bool CVorlenApp::eventFilter(QObject* watched, QEvent* event) {
    if (CSplashWnd::InterceptInput(event))
        return true;
    return QObject::eventFilter(watched, event);
}

QPrinter& CVorlenApp::Printer() {
    if (!m_pPrinter)
        m_pPrinter = MakeDefaultPrinter();
    return *m_pPrinter;
}

void CVorlenApp::SetLandscape(bool landscape) {
    Printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}
