// CMainFrame: the main window: the view of the tape, menu 128 with its
// accelerators, the toolbar, the status bar and the Operations Bar.
//
// Every operation button keeps an enabled flag (m_bEnabled); those flags are
// the one record of which commands are available, and the menu items follow
// them, so the menu and the Operations Bar always agree.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>

class CVorlenButton;
class CVorlenDoc;
class CVorlenView;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CVorlenDoc& doc, QWidget* parent = nullptr);

    CVorlenView* GetView() { return m_pView; }
    CVorlenDoc& GetDocument() { return m_doc; }

    // "<document name> - VORLEN".
    static QString TitleFor(const QString& documentName);
    void UpdateTitle();

    // The enabled flag of the button that sends `id` (the view's switches).
    void SetCommandEnabled(int id, bool enabled);
    // Whether the command can be chosen now, by its rule; no command can
    // while a computation runs.
    bool IsCommandEnabled(int id) const;
    // Applies the flags to the menu items and the buttons.
    void UpdateCommandUI();

    QAction* ActionFor(int id) const;
    CVorlenButton* ButtonFor(int id) const;
    QDockWidget* OperationsBar() const { return m_opsBar; }
    QToolBar* ToolBar() const { return m_toolBar; }

    // Sends a command: the view first, then the document, then the frame.
    void OnCommand(int id);

    // The file commands, each after the usual offer to save.
    void OnFileNew();
    void OnFileOpen();
    bool OpenDocumentFile(const QString& path);
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSendMail();
    void OnAppAbout();
    void OnHelpIndex();

    // The four most recent files, newest first.
    QStringList RecentFiles() const { return m_recentFiles; }
    void AddToRecentFiles(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateOperationsBar();
    QAction* AddCommand(QMenu* menu, int id, const QString& text,
                        const QList<QKeySequence>& keys = {});
    QAction* CommandAction(int id, const QString& text);
    void RebuildRecentFilesMenu();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    // The button whose flag rules the command, or 0 when no flag does.
    static int RuleButtonFor(int id);
    // Closes the window when that was asked while a command computed.
    void CloseIfAskedDuringWork();

    CVorlenDoc& m_doc;
    CVorlenView* m_pView = nullptr;
    QDockWidget* m_opsBar = nullptr;
    std::array<CVorlenButton*, 25> m_buttons{};
    QToolBar* m_toolBar = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pRecentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    QStringList m_recentFiles;
    std::map<int, QAction*> m_actions;
    bool m_bCloseAfterWork = false;
};
