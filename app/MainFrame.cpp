#include "app/MainFrame.h"

#include "app/ContrastSetting.h"
#include "app/PracticeSetting.h"
#include "app/StepSettings.h"
#include "app/ZoomSetting.h"

#include "app/AboutDlg.h"
#include "app/Autosave.h"
#include "app/HelpWindow.h"
#include "app/MailLauncher.h"
#include "app/SplashWnd.h"
#include "model/Archive.h"
#include "model/VorlenDoc.h"
#include "res/StringTable.h"
#include "seams/FileDialog.h"
#include "seams/FileIO.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"
#include "seams/PrivateFiles.h"
#include "ui/view/VorlenView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <utility>

CMainFrame::CMainFrame(CVorlenDoc& doc, QWidget* parent) : QMainWindow(parent), m_doc(doc) {
    setObjectName("MainFrame");
    m_pView = new CVorlenView(doc, this);
    // The commands that follow the editing and the operations switch are
    // shown anew whenever those change.
    connect(m_pView, &CVorlenView::editingChanged, this, [this] { UpdateCommandUI(); });
    connect(m_pView, &CVorlenView::operationsSwitched, this, [this] { UpdateCommandUI(); });
    setCentralWidget(m_pView);
    m_doc.SetViewsReset([this] { m_pView->OnInitialUpdate(); });

    CreateActions();
    CreateToolBar();
    CreateStatusBar();
    CreateOperationsBar();
    CreateMenus();
    CreateIgnoredKeys();
    setAcceptDrops(true);
    // The settings remembered from the last run.
    m_doc.SetAvoidFractions(ReadAvoidFractions());
    const PracticeSetting practice = ReadPractice();
    m_bPracticeLocked = practice.locked;
    SetPractice(practice.on);
    m_pView->SetZoom(ReadZoom());
    connect(m_pView, &CVorlenView::zoomChanged, this, [this](int percent) {
        WriteZoom(percent);
        ShowViewState();
    });
    m_highContrastChoice = ReadHighContrast();
    ApplyContrast();

    m_doc.AddUpdateListener([this] {
        UpdateTitle();
        UpdateCommandUI();
    });
    m_doc.SetModifiedListener([this] { UpdateTitle(); });
    UpdateTitle();
    UpdateCommandUI();
    CSplashWnd::ShowSplash(this);
}

CMainFrame::~CMainFrame() {
    m_autosave.reset();
    m_doc.SetViewsReset({});
    m_doc.SetModifiedListener({});
}

void CMainFrame::StartAutosave(std::unique_ptr<CAutosave> autosave) {
    m_autosave = std::move(autosave);
    m_autosave->SetReporter([this](const QString& text) { statusBar()->showMessage(text); });
}

void CMainFrame::ApplyContrast() {
    const QPalette& palette = QApplication::palette();
    SetActiveTapeScheme(
        ChosenScheme(DesktopScheme(palette, DesktopThemeName()), m_highContrastChoice, palette));
    m_pView->viewport()->update();
    UpdateCommandUI();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The desktop's palette changed: the tape follows it where the user
    // has not chosen.
    if (event->type() == QEvent::PaletteChange)
        ApplyContrast();
}

QString CMainFrame::TitleFor(const QString& documentName) {
    // "[*]" is where the window marks unsaved changes; one in the name
    // itself is doubled, which the window shows as written.
    return QString(documentName).replace("[*]", "[*][*]") + "[*] - " + kAppTitle;
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(TitleFor(QString::fromStdString(m_doc.GetTitle())));
    setWindowModified(m_doc.IsModified());
}

// -- Files

void CMainFrame::AddToRecentFiles(const QString& path) {
    m_recentFiles.Add(path);
    RebuildRecentFilesMenu();
}

void CMainFrame::OnFileNew() {
    if (m_doc.FileNew())
        m_pView->OnInitialUpdate();
}

void CMainFrame::OnFileOpen() {
    if (auto path = AfxPromptFileName(true, ""))
        OpenDocumentFile(QString::fromStdString(*path));
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    const bool ok = m_doc.FileOpen(path.toStdString());
    // The document already open, unchanged, was not read again and keeps
    // its place in the list.
    if (ok && m_doc.ContentsReplacedByLastOpen())
        AddToRecentFiles(path);
    return ok;
}

void CMainFrame::OnFileSave() {
    if (m_doc.DoFileSave())
        AddToRecentFiles(QString::fromStdString(m_doc.GetPathName()));
    UpdateTitle();
    // Saved: the recovery copy goes.
    if (m_autosave)
        m_autosave->Changed();
}

void CMainFrame::OnFileSaveAs() {
    if (m_doc.DoSaveAs())
        AddToRecentFiles(QString::fromStdString(m_doc.GetPathName()));
    UpdateTitle();
    if (m_autosave)
        m_autosave->Changed();
}

void CMainFrame::OnFileSendMail() {
    // The document as it stands, in a fresh folder only this user can reach,
    // created as a new file there: nothing another user prepared at the name
    // is written through, and nobody else reads the attachment.
    std::string folder;
    if (MakePrivateFolder(folder) != FileError::None) {
        AfxMessageBox(kNoPrivateFolderText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string name = m_doc.GetTitle();
    if (!name.ends_with(".vln"))
        name += ".vln";
    Archive ar;
    m_doc.Serialize(ar);
    std::string path;
    if (WritePrivateFile(folder, name, ar.Bytes(), path) != FileError::None) {
        RemovePrivateFolder(folder);
        AfxMessageBox("Failed to save document.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The answer comes once the mail program has said whether it took the
    // file; the window may be gone by then. A file no program took goes at
    // once; one that was taken stays for the mail program to read while the
    // message is written, and a later start clears it away.
    LaunchMail(QString::fromStdString(path),
               [frame = QPointer<CMainFrame>(this), folder](bool handed) {
                   if (handed)
                       return;
                   RemovePrivateFolder(folder);
                   if (frame)
                       AfxMessageBox(kNoMailProgramText, MB_OK | MB_ICONEXCLAMATION);
               });
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnHelpIndex() {
    auto* help = findChild<CHelpWindow*>();
    if (!help)
        help = new CHelpWindow(this);
    help->show();
    help->raise();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing during a computation stops it; the window closes once the
    // command has returned, with the document as the computation found it.
    if (LongWorkRunning()) {
        CancelLongWork();
        m_bCloseAfterWork = true;
        event->ignore();
        return;
    }
    if (m_doc.SaveModified()) {
        // Saved, or left unsaved by the user's choice: no copy is kept.
        m_autosave.reset();
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::CloseIfAskedDuringWork() {
    if (std::exchange(m_bCloseAfterWork, false))
        close();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Several files dropped at once: the first one is opened.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            OpenDocumentFile(url.toLocalFile());
            return;
        }
    }
}
