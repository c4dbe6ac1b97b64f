// CMainFrame: the main window: the view of the tape, the menus with their
// accelerators, the toolbar, the status bar and the Operations Bar, all
// built from the command table (res/Commands.h).
//
// Whether a command is available is worked out when asked, by its row's
// rule from the view's state (CVorlenView::Allows); the menu items and the
// Operations Bar pictures are refreshed from the rules, so they always
// agree.
#pragma once

#include "app/RecentFiles.h"
#include "res/Commands.h"

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <optional>

class CAutosave;
class CMemoryButton;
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
    ~CMainFrame() override;

    CVorlenView* GetView() { return m_pView; }
    CVorlenDoc& GetDocument() { return m_doc; }

    // "<document name>[*] - VORLEN": the window shows "*" in place of
    // "[*]" while the document has unsaved changes.
    static QString TitleFor(const QString& documentName);
    // The title, marked as the document's modified flag says; the flag's
    // every change calls it.
    void UpdateTitle();

    // Whether the command can be chosen now, by its rule; no command can
    // while a computation runs, and none that gives an answer away in
    // practice.
    bool IsCommandEnabled(int id) const;
    // Whether a setting's item is checked: the setting is on.
    bool IsCommandChecked(int id) const;
    // Applies the rules to the menu items and the buttons' pictures, the
    // settings to their items' checks, and the memories' contents to
    // their marks.
    void UpdateCommandUI();

    // The Practice setting: while it is on, the commands that give answers
    // away (their rows' givesAnswer) are unavailable and the status bar
    // says "Practice". Locked by the system-wide settings, it stays on and
    // its item is unavailable. SetPractice does not remember the choice.
    bool InPractice() const { return m_bPractice; }
    bool IsPracticeLocked() const { return m_bPracticeLocked; }
    void SetPractice(bool on);
    // Practice on and locked for the rest of this run ("--practice" on the
    // command line, as a lab's shortcut gives it); nothing is remembered.
    void LockPractice();
    QLabel* PracticePane() const { return m_practicePane; }

    // Shown in the status bar for a memory letter pressed without STO or
    // RCL before it.
    static constexpr const char* kMemoryKeyAloneText =
        "Press STO or RCL first, then a memory letter.";

    // The tape's palette (ContrastSetting.h): the desktop's, or the user's
    // choice from View > High Contrast, which is remembered. Worked out
    // anew when the desktop's palette changes.
    void ApplyContrast();

    QAction* ActionFor(int id) const;
    CVorlenButton* ButtonFor(int id) const;
    QDockWidget* OperationsBar() const { return m_opsBar; }
    QToolBar* ToolBar() const { return m_toolBar; }

    // Runs a command through the part its row names, when it is available;
    // false when it is not, or is no command.
    bool OnCommand(int id);
    // The action that takes the keys the window ignores (kIgnoredKeys).
    QAction* IgnoredKeysAction() const { return m_ignoredKeys; }

    // The file commands, each after the usual offer to save.
    void OnFileNew();
    void OnFileOpen();
    bool OpenDocumentFile(const QString& path);
    void OnFileSave();
    void OnFileSaveAs();
    // Send: the document saved to a new file in a fresh private folder
    // (seams/PrivateFiles.h) and handed to the desktop's mail program
    // (MailLauncher.h); when no mail program takes it, the folder goes and
    // the user is told how to send it by hand.
    void OnFileSendMail();
    static constexpr const char* kNoPrivateFolderText =
        "The document could not be prepared for sending: no folder only you can read was "
        "available for it.\n\nTo send the document, save it with File > Save As... and attach "
        "the saved file to a message in your mail program.";
    static constexpr const char* kNoMailProgramText =
        "No mail program could take the document: none is set up on this computer, or it "
        "did not start.\n\nTo send the document, save it with File > Save As... and attach the "
        "saved file to a message in your mail program.";
    void OnAppAbout();
    void OnHelpIndex();

    // The recovery copy of the document (Autosave.h), kept from now on;
    // it goes when the window closes (the document saved or left unsaved
    // by the user's choice).
    void StartAutosave(std::unique_ptr<CAutosave> autosave);
    CAutosave* Autosave() const { return m_autosave.get(); }

    // The four most recent files, newest first.
    QStringList RecentFiles() const { return m_recentFiles.Files(); }
    void AddToRecentFiles(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The command table's actions, bars and menus (MainFrameCommands.cpp).
    void CreateActions();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateOperationsBar();
    void CreateMenus();
    void CreateIgnoredKeys();
    // The frame's own commands: files, help, exit, the settings; false for
    // another.
    bool RunFrameCommand(int id);
    void RebuildRecentFilesMenu();
    // The memory letters' marks and tooltips and the Recall Matrix items
    // show which memories hold a matrix, and its size.
    void UpdateMemoryMarks();
    // Whether the Practice setting leaves the row's command available.
    bool PracticeAllows(const CommandSpec& c) const;
    // Closes the window when that was asked while a command computed.
    void CloseIfAskedDuringWork();
    // The status bar's panes that show the view's state: "Decimals" while
    // decimals are shown, and the zoom in percent.
    void ShowViewState();

    CVorlenDoc& m_doc;
    CVorlenView* m_pView = nullptr;
    QDockWidget* m_opsBar = nullptr;
    std::array<CVorlenButton*, kOpsButtonCount> m_buttons{};               // by button number - 1
    std::array<CMemoryButton*, ID_MEM_D - ID_MEM_A + 1> m_memoryButtons{}; // A to D
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;    // the commands' actions
    std::map<int, QAction*> m_barToggles; // the bars' show/hide toggles, by row
    QAction* m_ignoredKeys = nullptr;
    bool m_bMailProgram = false; // the desktop has a mail program for Send
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pRecentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    CRecentFiles m_recentFiles;
    bool m_bCloseAfterWork = false;
    bool m_bPractice = false;
    bool m_bPracticeLocked = false;
    QLabel* m_practicePane = nullptr;         // the status bar's "Practice"
    QLabel* m_decimalsPane = nullptr;         // its "Decimals"
    QLabel* m_zoomPane = nullptr;             // and its zoom, "150 %"
    std::optional<bool> m_highContrastChoice; // none: the tape follows the desktop
    std::unique_ptr<CAutosave> m_autosave;
};
