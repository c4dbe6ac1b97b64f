// The main window's side of the command table: one action per command with
// its text, shortcuts, prompt and tooltip; the toolbar, the Operations Bar
// and the menus laid out as the rows say; the rules applied to them; and
// each command sent to the part of the program that runs it.
#include "app/MainFrame.h"

#include "app/ContrastSetting.h"
#include "app/MemoryButton.h"
#include "app/OperationsBar.h"
#include "app/OpsBarScroll.h"
#include "app/PracticeSetting.h"
#include "app/StepSettings.h"
#include "model/VorlenDoc.h"
#include "res/StringTable.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"
#include "seams/ZoomDC.h"
#include "ui/dialogs/OperandCommands.h"
#include "ui/dialogs/VorlenButton.h"
#include "ui/view/VorlenView.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>
#include <new>
#include <vector>

namespace {

QString Prompt(const CommandSpec& c) {
    return QString::fromUtf8(c.prompt);
}

// A row that is a command of its own (not a bar toggle or the recent-file
// place) and is sent from a menu item, a shortcut or the toolbar.
bool HasAction(const CommandSpec& c) {
    if (c.handler == Handler::BarToggle || c.handler == Handler::RecentFiles)
        return false;
    return c.menu != Menu::None || c.keys[0] != nullptr || c.tool.image != 0;
}

// The memory letter that sends `id` (0 for A), or -1.
int MemoryIndex(int id) {
    return id >= ID_MEM_A && id <= ID_MEM_D ? id - ID_MEM_A : -1;
}

// "3×4": a memory's matrix as its letter's tooltip and Recall item show it.
QString SizeText(const ElemMatrix& m) {
    return QString("%1×%2").arg(m.rows).arg(m.cols);
}

} // namespace

// -- Building

void CMainFrame::CreateActions() {
    // Send hands the document to the desktop's mail program; without one
    // it is left out.
    m_bMailProgram = !QStandardPaths::findExecutable("xdg-email").isEmpty();
    for (const CommandSpec& c : kCommands) {
        if (!HasAction(c) || (c.needsMailProgram && !m_bMailProgram))
            continue;
        auto* action = new QAction(QString::fromUtf8(c.text), this);
        action->setStatusTip(Prompt(c));
        action->setWhatsThis(Prompt(c));
        if (*c.tooltip)
            action->setToolTip(QString::fromUtf8(c.tooltip));
        action->setData(c.id);
        action->setCheckable(c.checkable);
        QList<QKeySequence> keys;
        for (const char* key : c.keys)
            if (key)
                keys << QKeySequence(QString::fromUtf8(key));
        if (!keys.isEmpty())
            action->setShortcuts(keys);
        const int id = c.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
        // A shortcut without a menu item belongs to the window itself.
        if (c.menu == Menu::None && !keys.isEmpty())
            addAction(action);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setIconSize(QSize(16, 15));
    std::vector<const CommandSpec*> tools;
    for (const CommandSpec& c : kCommands)
        if (c.tool.image != 0)
            tools.push_back(&c);
    std::sort(tools.begin(), tools.end(), [](const CommandSpec* a, const CommandSpec* b) {
        return a->tool.image < b->tool.image;
    });
    const QPixmap strip(":/images/toolbar.png");
    for (const CommandSpec* c : tools) {
        if (c->tool.separatorBefore)
            m_toolBar->addSeparator();
        QAction* action = ActionFor(c->id);
        if (!strip.isNull())
            action->setIcon(QIcon(strip.copy(16 * (c->tool.image - 1), 0, 16, 15)));
        m_toolBar->addAction(action);
    }
    m_barToggles[ID_VIEW_TOOLBAR] = m_toolBar->toggleViewAction();
}

namespace {

// A pane at the right of the status bar, named `name`, wide enough for
// `widest` so that it keeps its width as its text changes.
QLabel* AddPane(QStatusBar* bar, const char* name, const QString& text, const QString& widest) {
    auto* label = new QLabel(text, bar);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    bar->addPermanentWidget(label);
    return label;
}

QString ZoomText(int percent) {
    return QString("%1 %").arg(percent);
}

} // namespace

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // Shown whenever no prompt is: a status bar hides its normal widgets
    // while a message is up.
    bar->addWidget(new QLabel(kIdleMessage, bar), 1);
    // Shown only while decimals are shown, and while the Practice setting
    // is on.
    m_decimalsPane = AddPane(bar, "Decimals", "Decimals", "Decimals");
    m_decimalsPane->setVisible(false);
    m_practicePane = AddPane(bar, "Practice", "Practice", "Practice");
    m_practicePane->setVisible(false);
    m_zoomPane = AddPane(bar, "Zoom", ZoomText(kActualZoom), ZoomText(kMaxZoom));
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        // The lock states are not reported on this platform: the panes show
        // their names dimmed.
        AddPane(bar, indicator, indicator, "SCRL")->setEnabled(false);
    }
    auto* toggle = new QAction(this);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    m_barToggles[ID_VIEW_STATUS_BAR] = toggle;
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
    // Created in the order of their numbers.
    for (int number = 1; number <= kOpsButtonCount; ++number) {
        const CommandSpec& c = *FindButton(number);
        // The memory letters mark whether their memories hold a matrix.
        const int memory = MemoryIndex(c.id);
        auto* button = memory < 0 ? new CVorlenButton(panel) : new CMemoryButton(panel);
        if (memory >= 0)
            m_memoryButtons[static_cast<std::size_t>(memory)] = static_cast<CMemoryButton*>(button);
        button->setObjectName(QString("OpsButton%1").arg(c.id));
        button->Attach(QString(":/images/") + c.button.sheet);
        button->move(px(c.button.x, kDluX), px(c.button.y, kDluY));
        button->setToolTip(QString::fromUtf8(c.tooltip));
        button->setStatusTip(Prompt(c));
        button->setWhatsThis(Prompt(c));
        button->m_bKeepWindowEnabled = c.rule == Rule::AlwaysPictureFollowsOperations;
        // A setting's button stays pressed while the setting is on.
        button->setCheckable(c.checkable);
        const int id = c.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        m_buttons[static_cast<std::size_t>(number - 1)] = button;
    }
    m_opsBar->setWidget(new COpsBarScroll(panel, m_opsBar));
    addDockWidget(Qt::RightDockWidgetArea, m_opsBar);
    m_barToggles[ID_OPS_BAR] = m_opsBar->toggleViewAction();
}

void CMainFrame::CreateMenus() {
    std::map<Menu, QMenu*> menus;
    for (const MenuSpec& m : kMenus) {
        QMenu* menu = m.parent == Menu::None ? menuBar()->addMenu(m.title)
                                             : menus.at(m.parent)->addMenu(m.title);
        menus[m.menu] = menu;
    }
    menus.at(Menu::View)->setObjectName("ViewMenu");
    for (const CommandSpec& c : kCommands) {
        if (c.menu == Menu::None || (c.needsMailProgram && !m_bMailProgram))
            continue;
        QMenu* menu = menus.at(c.menu);
        if (c.separatorBefore)
            menu->addSeparator();
        switch (c.handler) {
        case Handler::RecentFiles:
            // The files' own items go before this greyed place, which shows
            // only while the list is empty.
            m_pFileMenu = menu;
            m_pRecentPlaceholder = menu->addAction(QString::fromUtf8(c.text));
            m_pRecentPlaceholder->setEnabled(false);
            break;
        case Handler::BarToggle: {
            QAction* toggle = m_barToggles.at(c.id);
            toggle->setText(QString::fromUtf8(c.text));
            toggle->setStatusTip(Prompt(c));
            toggle->setData(c.id);
            menu->addAction(toggle);
            break;
        }
        default:
            menu->addAction(ActionFor(c.id));
            break;
        }
    }
    RebuildRecentFilesMenu();
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::CreateIgnoredKeys() {
    // One action takes them all and does nothing; it is never disabled, so
    // the keys never pass on.
    m_ignoredKeys = new QAction(this);
    m_ignoredKeys->setObjectName("IgnoredKeys");
    QList<QKeySequence> keys;
    for (const char* key : kIgnoredKeys)
        keys << QKeySequence(QString::fromUtf8(key));
    m_ignoredKeys->setShortcuts(keys);
    addAction(m_ignoredKeys);
}

void CMainFrame::RebuildRecentFilesMenu() {
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    const QStringList& files = m_recentFiles.Files();
    m_pRecentPlaceholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        auto* action =
            new QAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this);
        action->setStatusTip(QString::fromUtf8(PromptOf(ID_FILE_MRU_FILE1)));
        connect(action, &QAction::triggered, this, [this, path] { OpenDocumentFile(path); });
        m_pFileMenu->insertAction(m_pRecentPlaceholder, action);
        m_recentActions << action;
    }
}

// -- Enabling

bool CMainFrame::IsCommandEnabled(int id) const {
    // While a computation runs, every command waits: none may change the
    // tape under it.
    if (LongWorkRunning())
        return false;
    const CommandSpec* c = FindCommand(id);
    return c && PracticeAllows(*c) && m_pView->Allows(c->rule);
}

bool CMainFrame::PracticeAllows(const CommandSpec& c) const {
    if (c.id == ID_PRACTICE)
        return !m_bPracticeLocked;
    return !(m_bPractice && c.givesAnswer);
}

void CMainFrame::LockPractice() {
    m_bPracticeLocked = true;
    SetPractice(true);
}

void CMainFrame::SetPractice(bool on) {
    m_bPractice = on || m_bPracticeLocked;
    m_practicePane->setVisible(m_bPractice);
    UpdateCommandUI();
}

bool CMainFrame::IsCommandChecked(int id) const {
    switch (id) {
    case ID_AVOID_FRACTIONS:
        return m_doc.AvoidsFractions();
    case ID_DECIMALS:
        return m_pView->ShowsDecimals();
    case ID_PRACTICE:
        return m_bPractice;
    case ID_HIGH_CONTRAST:
        return ActiveTapeScheme() != TapeScheme::Normal;
    default:
        return false;
    }
}

void CMainFrame::UpdateCommandUI() {
    for (const auto& [id, action] : m_actions) {
        action->setEnabled(IsCommandEnabled(id));
        // A checkable item's own click has checked or unchecked it already;
        // the setting decides.
        if (action->isCheckable())
            action->setChecked(IsCommandChecked(id));
    }
    for (int number = 1; number <= kOpsButtonCount; ++number) {
        CVorlenButton* button = m_buttons[static_cast<std::size_t>(number - 1)];
        const CommandSpec& c = *FindButton(number);
        const bool on = PracticeAllows(c) && m_pView->Allows(PictureRule(c.rule));
        if (button->m_bEnabled != on)
            button->SetEnabledFlag(on);
        if (button->isCheckable())
            button->setChecked(IsCommandChecked(c.id));
    }
    UpdateMemoryMarks();
    ShowViewState();
}

void CMainFrame::UpdateMemoryMarks() {
    for (std::size_t i = 0; i < m_memoryButtons.size(); ++i) {
        const std::optional<ElemMatrix>& memory = m_doc.m_memories[i + 1];
        const int offset = static_cast<int>(i);
        const QString size = memory ? SizeText(*memory) : QString();
        const QString tooltip = QString::fromUtf8(FindCommand(ID_MEM_A + offset)->tooltip);
        m_memoryButtons[i]->SetHoldsMatrix(memory.has_value());
        m_memoryButtons[i]->setToolTip(memory ? tooltip + ": " + size + " matrix" : tooltip);
        if (QAction* recall = ActionFor(ID_RECALL_A + offset)) {
            const QString text = QString::fromUtf8(FindCommand(ID_RECALL_A + offset)->text);
            recall->setText(memory ? text + " (" + size + ")" : text);
        }
    }
}

void CMainFrame::ShowViewState() {
    m_decimalsPane->setVisible(m_pView->ShowsDecimals());
    m_zoomPane->setText(ZoomText(m_pView->ZoomPercent()));
}

QAction* CMainFrame::ActionFor(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

CVorlenButton* CMainFrame::ButtonFor(int id) const {
    const int n = OpsButtonNumber(id);
    return n == 0 ? nullptr : m_buttons[static_cast<std::size_t>(n - 1)];
}

// -- Dispatch

bool CMainFrame::OnCommand(int id) {
    const CommandSpec* c = FindCommand(id);
    if (!c || !IsCommandEnabled(id))
        return false;
    // A memory letter stores or recalls after STO or RCL; alone it does
    // nothing, and the status bar says what it waits for.
    if (MemoryIndex(id) >= 0 && m_doc.m_nMemMode == CVorlenDoc::MemNone) {
        statusBar()->showMessage(kMemoryKeyAloneText);
        return true;
    }
    if (c->handler == Handler::Frame) {
        const bool ran = RunFrameCommand(id);
        UpdateCommandUI();
        return ran;
    }
    // The ENTER button does not stay lit behind the dialog it opens.
    if (CVorlenButton* enter = id == ID_ENTER_MATRIX ? ButtonFor(id) : nullptr) {
        enter->m_bHover = false;
        enter->update();
    }
    // A command whose work runs out of memory appends nothing: the tape
    // stays as it was, and the user hears why.
    bool ran = false;
    try {
        switch (c->handler) {
        case Handler::View:
            ran = m_pView->OnCommand(id);
            break;
        case Handler::Document:
            ran = m_doc.OnCommand(id);
            break;
        case Handler::Operand:
            ran = RunOperandCommand(id, m_doc, this);
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP);
        ran = true;
    }
    UpdateCommandUI();
    CloseIfAskedDuringWork();
    return ran;
}

bool CMainFrame::RunFrameCommand(int id) {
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
    case ID_AVOID_FRACTIONS:
        m_doc.SetAvoidFractions(!m_doc.AvoidsFractions());
        WriteAvoidFractions(m_doc.AvoidsFractions());
        break;
    case ID_PRACTICE:
        SetPractice(!m_bPractice);
        WritePractice(m_bPractice);
        break;
    case ID_HIGH_CONTRAST:
        m_highContrastChoice = ActiveTapeScheme() == TapeScheme::Normal;
        WriteHighContrast(*m_highContrastChoice);
        ApplyContrast();
        break;
    default:
        return false;
    }
    return true;
}
