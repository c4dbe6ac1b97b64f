#include "app/MainFrame.h"

#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "app/OperationsBar.h"
#include "app/OpsBarScroll.h"
#include "app/SplashWnd.h"
#include "model/Archive.h"
#include "model/VorlenDoc.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "seams/FileDialog.h"
#include "seams/FileIO.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"
#include "ui/dialogs/OperandCommands.h"
#include "ui/dialogs/VorlenButton.h"
#include "ui/view/VorlenView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>
#include <new>
#include <utility>

namespace {

constexpr int kRecentFileCount = 4;

QString Prompt(int id) {
    return QString::fromStdString(PromptOf(id));
}
QString Tooltip(int id) {
    return QString::fromStdString(TooltipOf(id));
}

} // namespace

CMainFrame::CMainFrame(CVorlenDoc& doc, QWidget* parent) : QMainWindow(parent), m_doc(doc) {
    setObjectName("MainFrame");
    m_pView = new CVorlenView(doc, this);
    m_pView->SetCommandEnabler([this](int id, bool enabled) { SetCommandEnabled(id, enabled); });
    // Cut, Copy and Paste follow the editing.
    connect(m_pView, &CVorlenView::editingChanged, this, [this] { UpdateCommandUI(); });
    setCentralWidget(m_pView);

    LoadRecentFiles();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateOperationsBar();
    setAcceptDrops(true);

    m_doc.AddUpdateListener([this] {
        UpdateTitle();
        UpdateCommandUI();
    });
    UpdateTitle();
    UpdateCommandUI();
    CSplashWnd::ShowSplash(this);
}

QString CMainFrame::TitleFor(const QString& documentName) {
    return documentName + " - " + kAppTitle;
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(TitleFor(QString::fromStdString(m_doc.GetTitle())));
}

// -- Commands and their enabling

QAction* CMainFrame::CommandAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setStatusTip(Prompt(id));
    action->setWhatsThis(Prompt(id));
    if (!Tooltip(id).isEmpty())
        action->setToolTip(Tooltip(id));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text,
                                const QList<QKeySequence>& keys) {
    QAction* action = CommandAction(id, text);
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    menu->addAction(action);
    return action;
}

int CMainFrame::RuleButtonFor(int id) {
    if (id >= ID_MEM_A && id <= ID_MEM_D)
        return OpsButtonNumber(ID_MEM_RCL);
    if (id == ID_DECIMALS)
        return 0; // always available; only its picture follows its flag
    return OpsButtonNumber(id);
}

void CMainFrame::SetCommandEnabled(int id, bool enabled) {
    const int n = OpsButtonNumber(id);
    if (n == 0)
        return;
    m_buttons[static_cast<std::size_t>(n - 1)]->SetEnabledFlag(enabled);
    UpdateCommandUI();
}

bool CMainFrame::IsCommandEnabled(int id) const {
    // While a computation runs, every command waits: none may change the
    // tape under it.
    if (LongWorkRunning())
        return false;
    switch (id) {
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
        return m_pView->IsEditCommandEnabled();
    case ID_PASTE_MATRIX:
        return m_pView->CanPasteMatrix();
    case ID_COPY_MATRIX:
    case ID_COPY_MATRIX_LATEX:
    case ID_COPY_TAPE_LATEX:
    case ID_EXPORT_LATEX:
        return m_pView->CanCopyMatrix();
    case ID_REDO_OPERATION:
        return m_pView->CanRedo();
    default:
        break;
    }
    const int n = RuleButtonFor(id);
    return n == 0 || m_buttons[static_cast<std::size_t>(n - 1)]->m_bEnabled;
}

void CMainFrame::UpdateCommandUI() {
    for (const auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
}

QAction* CMainFrame::ActionFor(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

CVorlenButton* CMainFrame::ButtonFor(int id) const {
    const int n = OpsButtonNumber(id);
    return n == 0 ? nullptr : m_buttons[static_cast<std::size_t>(n - 1)];
}

void CMainFrame::OnCommand(int id) {
    if (!IsCommandEnabled(id))
        return;
    // The ENTER button does not stay lit behind the dialog it opens.
    if (id == ID_ENTER_MATRIX)
        if (CVorlenButton* enter = ButtonFor(ID_ENTER_MATRIX)) {
            enter->m_bHover = false;
            enter->update();
        }
    // A command whose work runs out of memory appends nothing: the tape
    // stays as it was, and the user hears why.
    bool handled = false;
    try {
        handled =
            m_pView->OnCommand(id) || RunOperandCommand(id, m_doc, this) || m_doc.OnCommand(id);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP);
        handled = true;
    }
    if (handled) {
        UpdateCommandUI();
        CloseIfAskedDuringWork();
        return;
    }
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_FILE_SAVE:
        OnFileSave();
        break;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        break;
    case ID_FILE_SEND_MAIL:
        OnFileSendMail();
        break;
    case ID_APP_EXIT:
        close();
        break;
    case ID_APP_ABOUT:
        OnAppAbout();
        break;
    case ID_HELP_INDEX:
    case ID_HELP_FINDER:
        OnHelpIndex();
        break;
    case ID_CONTEXT_HELP:
        QWhatsThis::enterWhatsThisMode();
        break;
    default:
        // Keys of the accelerator table that have no command of their own
        // (the framework's undo, next and previous pane) do nothing.
        break;
    }
    UpdateCommandUI();
}

// -- Menus, toolbar, status bar, Operations Bar

void CMainFrame::CreateMenus() {
    m_pFileMenu = menuBar()->addMenu("&File");
    QMenu* file = m_pFileMenu;
    AddCommand(file, ID_FILE_NEW, "&New", {QKeySequence("Ctrl+N")});
    AddCommand(file, ID_FILE_OPEN, "&Open...", {QKeySequence("Ctrl+O")});
    AddCommand(file, ID_FILE_SAVE, "&Save", {QKeySequence("Ctrl+S")});
    AddCommand(file, ID_FILE_SAVE_AS, "Save &As...");
    AddCommand(file, ID_EXPORT_LATEX, "Export as &LaTeX...");
    file->addSeparator();
    AddCommand(file, ID_FILE_PRINT, "&Print...", {QKeySequence("Ctrl+P")});
    AddCommand(file, ID_FILE_PRINT_PREVIEW, "Print Pre&view");
    AddCommand(file, ID_FILE_PRINT_SETUP, "P&rint Setup...");
    // Send hands the document to the desktop's mail program; without one
    // the item is left out.
    if (!QStandardPaths::findExecutable("xdg-email").isEmpty()) {
        file->addSeparator();
        AddCommand(file, ID_FILE_SEND_MAIL, "Sen&d...");
    }
    file->addSeparator();
    m_pRecentPlaceholder = file->addAction("Recent File");
    m_pRecentPlaceholder->setEnabled(false);
    file->addSeparator();
    AddCommand(file, ID_APP_EXIT, "E&xit");
    RebuildRecentFilesMenu();

    QMenu* edit = menuBar()->addMenu("&Edit");
    AddCommand(edit, ID_ENTER_MATRIX, "&Enter Matrix", {QKeySequence("Ctrl+E")});
    AddCommand(edit, ID_REVISE_MATRIX, "&Revise Matrix", {QKeySequence("Ctrl+R")});
    AddCommand(edit, ID_UNDO_OPERATION, "&Undo Operation", {QKeySequence("Ctrl+Z")});
    AddCommand(edit, ID_REDO_OPERATION, "Re&do Operation",
               {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_CUT, "Cu&t", {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")});
    AddCommand(edit, ID_EDIT_COPY, "&Copy", {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
    AddCommand(edit, ID_EDIT_PASTE, "&Paste", {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")});
    edit->addSeparator();
    AddCommand(edit, ID_COPY_MATRIX, "Copy &Matrix", {QKeySequence("Ctrl+Shift+C")});
    AddCommand(edit, ID_PASTE_MATRIX, "Paste Matri&x", {QKeySequence("Ctrl+Shift+V")});
    AddCommand(edit, ID_COPY_MATRIX_LATEX, "Copy Matrix as &LaTeX");
    AddCommand(edit, ID_COPY_TAPE_LATEX, "Copy Tape &as LaTeX");

    // "&View" is completed by the bars as they are created.
    menuBar()->addMenu("&View")->setObjectName("ViewMenu");

    QMenu* matrix = menuBar()->addMenu("&Matrix Operations");
    AddCommand(matrix, ID_TRANSPOSE, "&Transpose");
    AddCommand(matrix, ID_INVERSE, "&Inverse");
    AddCommand(matrix, ID_ADJOINT, "&Adjoint");
    AddCommand(matrix, ID_DETERMINANT, "&Determinant");
    AddCommand(matrix, ID_SCALAR_MULT, "&Scalar Mult.");
    AddCommand(matrix, ID_RREF, "&RREF");
    AddCommand(matrix, ID_UPPER_TRIANGULAR, "&Upper Triangular");

    QMenu* rows = menuBar()->addMenu("&Row Operations");
    AddCommand(rows, ID_INTERCHANGE, "&Interchange");
    AddCommand(rows, ID_MULTIPLY_ROW, "&Multiply Row");
    AddCommand(rows, ID_ADD_MULT_ROW, "&Add Mult Row");
    AddCommand(rows, ID_PIVOT, "&Pivot");

    QMenu* binary = menuBar()->addMenu("&Binary Operations");
    AddCommand(binary, ID_MULTIPLY_MATRICES, "&Multiply Matrices");
    AddCommand(binary, ID_COMMUTE_MATRICES, "&Commute Matrices");
    AddCommand(binary, ID_ADD_MATRICES, "&Add Matrices");
    AddCommand(binary, ID_SUBTRACT_MATRICES, "&Subtract Matrices");

    QMenu* other = menuBar()->addMenu("&Other Operations");
    QMenu* store = other->addMenu("&Store Matrix");
    QMenu* recall = other->addMenu("&Recall Matrix");
    const char* letters[] = {"&A", "&B", "&C", "&D"};
    for (int i = 0; i < 4; ++i) {
        AddCommand(store, ID_STORE_A + i, letters[i]);
        AddCommand(recall, ID_RECALL_A + i, letters[i]);
    }
    AddCommand(other, ID_DECIMALS, "&Decimals (toggle)");

    QMenu* help = menuBar()->addMenu("&Help");
    AddCommand(help, ID_HELP_INDEX, "&Help Topics", {QKeySequence("F1")});
    help->addSeparator();
    AddCommand(help, ID_APP_ABOUT, "&About Vorlen...");

    // Accelerators without a menu item.
    QAction* whatsThis = CommandAction(ID_CONTEXT_HELP, "What's This?");
    whatsThis->setShortcut(QKeySequence("Shift+F1"));
    addAction(whatsThis);
    for (auto [id, key] : {std::pair{ID_EDIT_UNDO, "Alt+Backspace"}, std::pair{ID_NEXT_PANE, "F6"},
                           std::pair{ID_PREV_PANE, "Shift+F6"}}) {
        QAction* action = CommandAction(id, QString());
        action->setShortcut(QKeySequence(key));
        addAction(action);
    }
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setIconSize(QSize(16, 15));
    const QPixmap strip(":/images/toolbar.png");
    const int ids[] = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,   0,
                       ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,  0,
                       ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP};
    int image = 0;
    for (int id : ids) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = ActionFor(id);
        if (!strip.isNull())
            action->setIcon(QIcon(strip.copy(16 * image, 0, 16, 15)));
        ++image;
        m_toolBar->addAction(action);
    }
    QAction* toggle = m_toolBar->toggleViewAction();
    toggle->setText("&Toolbar");
    toggle->setStatusTip(Prompt(ID_VIEW_TOOLBAR));
    menuBar()->findChild<QMenu*>("ViewMenu")->addAction(toggle);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // Shown whenever no prompt is: a status bar hides its normal widgets
    // while a message is up.
    bar->addWidget(new QLabel(kIdleMessage, bar), 1);
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(indicator, bar);
        label->setObjectName(indicator);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance("SCRL") + 8);
        // The lock states are not reported on this platform: the panes show
        // their names dimmed.
        label->setEnabled(false);
        bar->addPermanentWidget(label);
    }
    auto* toggle = new QAction("&Status Bar", this);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setStatusTip(Prompt(ID_VIEW_STATUS_BAR));
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    menuBar()->findChild<QMenu*>("ViewMenu")->addAction(toggle);
}

void CMainFrame::CreateOperationsBar() {
    m_opsBar = new QDockWidget("Operations Bar", this);
    m_opsBar->setObjectName("OperationsBar");
    m_opsBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_opsBar->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                          QDockWidget::DockWidgetClosable);

    auto* panel = new QWidget(m_opsBar);
    QFont small = panel->font();
    small.setPointSizeF(8);
    panel->setFont(small);
    auto px = [](int dlu, double scale) { return static_cast<int>(dlu * scale + 0.5); };
    panel->setFixedSize(px(kOpsBarWidth, kDluX), px(kOpsBarHeight, kDluY));

    for (const OpsBoxSpec& g : kOpsGroups) {
        auto* box = new QGroupBox(g.title, panel);
        box->setGeometry(px(g.x, kDluX), px(g.y, kDluY), px(g.w, kDluX), px(g.h, kDluY));
    }
    for (const OpsLabelSpec& l : kOpsLabels) {
        auto* label = new QLabel(l.text, panel);
        label->move(px(l.x, kDluX), px(l.y, kDluY));
    }
    for (std::size_t i = 0; i < kOpsButtons.size(); ++i) {
        const OpsButtonSpec& entry = kOpsButtons[i];
        auto* button = new CVorlenButton(panel);
        button->setObjectName(QString("OpsButton%1").arg(entry.id));
        button->Attach(QString(":/images/") + entry.sheet);
        button->move(px(entry.x, kDluX), px(entry.y, kDluY));
        button->setToolTip(Tooltip(entry.id));
        button->setStatusTip(Prompt(entry.id));
        button->setWhatsThis(Prompt(entry.id));
        button->m_bKeepWindowEnabled = entry.id == ID_DECIMALS;
        const int id = entry.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        m_buttons[i] = button;
    }
    m_opsBar->setWidget(new COpsBarScroll(panel, m_opsBar));
    addDockWidget(Qt::RightDockWidgetArea, m_opsBar);

    QAction* toggle = m_opsBar->toggleViewAction();
    toggle->setText("&Operations Bar");
    toggle->setStatusTip(Prompt(ID_OPS_BAR));
    toggle->setData(ID_OPS_BAR);
    menuBar()->findChild<QMenu*>("ViewMenu")->addAction(toggle);
}

// -- Files

void CMainFrame::LoadRecentFiles() {
    QSettings settings;
    m_recentFiles.clear();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString path = settings.value(QString("Recent File List/File%1").arg(i)).toString();
        if (!path.isEmpty())
            m_recentFiles << path;
    }
}

void CMainFrame::SaveRecentFiles() const {
    QSettings settings;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QString("Recent File List/File%1").arg(i);
        if (i <= m_recentFiles.size())
            settings.setValue(key, m_recentFiles.at(i - 1));
        else
            settings.remove(key);
    }
}

void CMainFrame::AddToRecentFiles(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    m_recentFiles.removeAll(full);
    m_recentFiles.prepend(full);
    while (m_recentFiles.size() > kRecentFileCount)
        m_recentFiles.removeLast();
    SaveRecentFiles();
    RebuildRecentFilesMenu();
}

void CMainFrame::RebuildRecentFilesMenu() {
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    m_pRecentPlaceholder->setVisible(m_recentFiles.isEmpty());
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        const QString path = m_recentFiles.at(i);
        auto* action =
            new QAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this);
        action->setStatusTip(Prompt(ID_FILE_MRU_FILE1));
        connect(action, &QAction::triggered, this, [this, path] { OpenDocumentFile(path); });
        m_pFileMenu->insertAction(m_pRecentPlaceholder, action);
        m_recentActions << action;
    }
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
    if (LongWorkRunning())
        return false;
    // The document already open, unchanged: there is nothing to read again.
    const QString current = QString::fromStdString(m_doc.GetPathName());
    if (!current.isEmpty() && QFileInfo(current) == QFileInfo(path) && !m_doc.IsModified())
        return true;
    if (!m_doc.SaveModified())
        return false;
    const bool ok = m_doc.OnOpenDocument(path.toStdString());
    // The view starts afresh for the document read, or for the new, empty
    // one a failed read leaves; a file that could not be read at all left
    // the document, and so the view, as they were.
    if (m_doc.ContentsReplacedByLastOpen())
        m_pView->OnInitialUpdate();
    m_doc.UpdateAllViews();
    if (ok)
        AddToRecentFiles(path);
    return ok;
}

void CMainFrame::OnFileSave() {
    if (m_doc.DoFileSave())
        AddToRecentFiles(QString::fromStdString(m_doc.GetPathName()));
    UpdateTitle();
}

void CMainFrame::OnFileSaveAs() {
    if (m_doc.DoSaveAs())
        AddToRecentFiles(QString::fromStdString(m_doc.GetPathName()));
    UpdateTitle();
}

void CMainFrame::OnFileSendMail() {
    // The document as it stands, saved to a file of its own for the mail.
    const QString folder = QDir::temp().filePath("vorlen-mail");
    QDir().mkpath(folder);
    QString name = QString::fromStdString(m_doc.GetTitle());
    if (!name.endsWith(".vln"))
        name += ".vln";
    const QString path = QDir(folder).filePath(name);
    Archive ar;
    m_doc.Serialize(ar);
    if (WriteFileAtomically(path.toStdString(), ar.Bytes()) != FileError::None) {
        AfxMessageBox("Failed to save document.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QProcess::startDetached("xdg-email", {"--attach", path});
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
    if (m_doc.SaveModified())
        event->accept();
    else
        event->ignore();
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
