// The command table walked row by row against the main window built from
// it: every action and button carries its row's prompt, every shortcut
// belongs to one action, every menu row is reachable from the menu bar,
// every setting's row is a checkable item that follows its setting, and
// every command available on a small document runs without a crash and
// without a question nobody answers.
#include "support/ShellTestSupport.h"

#include "qt/Dialog.h"
#include "qt/PrintDialogs.h"
#include "res/Commands.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QWhatsThis>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>

using namespace shell_test;

// A row in the test output: its id and its text, not its bytes.
static void PrintTo(const CommandSpec& c, std::ostream* os) {
    *os << c.id << " \"" << c.text << '"';
}

namespace {

// Every action reachable from the menu bar, submenus included.
void CollectMenuActions(const QList<QAction*>& actions, std::set<QAction*>& found) {
    for (QAction* action : actions) {
        found.insert(action);
        if (QMenu* sub = action->menu())
            CollectMenuActions(sub->actions(), found);
    }
}

// The rows that give a key, a menu item, a toolbar image or a button.
bool IsShown(const CommandSpec& c) {
    return c.menu != Menu::None || c.keys[0] != nullptr || c.tool.image != 0 ||
           c.button.number != 0;
}

using CommandTable = FrameFixture;

TEST_F(CommandTable, EveryActionAndButtonCarriesItsPrompt) {
    for (const CommandSpec& c : kCommands) {
        SCOPED_TRACE(c.id);
        // Upper Triangular is the one command that has no prompt.
        if (IsShown(c) && c.id != ID_UPPER_TRIANGULAR) {
            EXPECT_STRNE(c.prompt, "");
        }
        if (QAction* action = frame->ActionFor(c.id)) {
            EXPECT_EQ(action->statusTip().toStdString(), c.prompt);
            EXPECT_EQ(action->whatsThis().toStdString(), c.prompt);
        }
        if (CVorlenButton* button = frame->ButtonFor(c.id)) {
            EXPECT_EQ(button->statusTip().toStdString(), c.prompt);
            EXPECT_EQ(button->toolTip().toStdString(), c.tooltip);
        }
    }
}

TEST_F(CommandTable, EveryShortcutIsUniqueAndBindsOneAction) {
    std::vector<std::pair<std::string, QAction*>> keys; // the key and the action it must reach
    for (const CommandSpec& c : kCommands)
        for (const char* key : c.keys)
            if (key)
                keys.emplace_back(key, frame->ActionFor(c.id));
    for (const char* key : kIgnoredKeys)
        keys.emplace_back(key, frame->IgnoredKeysAction());

    std::set<QString> seen;
    const QList<QAction*> actions = frame->findChildren<QAction*>();
    for (const auto& [text, owner] : keys) {
        SCOPED_TRACE(text);
        const QKeySequence key(QString::fromStdString(text));
        ASSERT_FALSE(key.isEmpty()) << "not a key Qt reads";
        EXPECT_TRUE(seen.insert(key.toString(QKeySequence::PortableText)).second) << "twice";
        std::vector<QAction*> bound;
        for (QAction* action : actions)
            if (action->shortcuts().contains(key))
                bound.push_back(action);
        ASSERT_EQ(bound.size(), 1u);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(bound.front(), owner);
    }
}

TEST_F(CommandTable, EveryMenuRowIsReachableFromTheMenuBar) {
    std::set<QAction*> reachable;
    CollectMenuActions(frame->menuBar()->actions(), reachable);
    const bool mail = !QStandardPaths::findExecutable("xdg-email").isEmpty();
    for (const CommandSpec& c : kCommands) {
        if (c.menu == Menu::None || (c.needsMailProgram && !mail))
            continue;
        SCOPED_TRACE(c.text);
        // The item with the row's text that sends the row's command (the
        // bar toggles carry their row's number; the recent-file place none).
        QAction* item = nullptr;
        for (QAction* action : reachable)
            if (action->text().toStdString() == c.text &&
                (c.handler == Handler::RecentFiles || action->data().toInt() == c.id))
                item = action;
        ASSERT_NE(item, nullptr);
        if (c.handler != Handler::BarToggle && c.handler != Handler::RecentFiles) {
            EXPECT_EQ(item, frame->ActionFor(c.id));
        }
    }
}

// A row that is a setting is a checkable item showing the setting, and
// its command turns the setting over; every other action is no check item.
TEST_F(CommandTable, EveryCheckableRowIsAnItemThatFollowsItsSetting) {
    for (const CommandSpec& c : kCommands) {
        QAction* action = frame->ActionFor(c.id);
        if (!action)
            continue;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(action->isCheckable(), c.checkable);
        if (!c.checkable)
            continue;
        const bool before = frame->IsCommandChecked(c.id);
        EXPECT_EQ(action->isChecked(), before);
        action->trigger();
        EXPECT_NE(frame->IsCommandChecked(c.id), before) << "the setting turned over";
        EXPECT_EQ(action->isChecked(), !before);
        action->trigger();
        EXPECT_EQ(frame->IsCommandChecked(c.id), before);
        EXPECT_EQ(action->isChecked(), before);
    }
}

// -- Every command available on a small document runs.

class EveryCommand : public FrameFixture, public ::testing::WithParamInterface<CommandSpec> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ShowFrame();
        OpenTape("small.vln", {"1 2; 3 4", "5 6; 7 8"});
    }
};

TEST_P(EveryCommand, RunsWhenAvailable) {
    const CommandSpec& c = GetParam();
    // A question nobody expected fails the test; the dialogs are answered
    // Cancel through their seams.
    MessageRecorder strict(true);
    const ModalHandler previousModal = SetModalHandler([](CDialog&) { return IDCANCEL; });
    const PrintDialogHandler previousPrint =
        SetPrintDialogHandler([](const PrintDialogRequest&) { return false; });

    // On this tape everything is available but what needs an element under
    // edit or an undone step.
    const bool available = c.rule != Rule::Editing && c.rule != Rule::CanRedo;
    EXPECT_EQ(frame->IsCommandEnabled(c.id), available);
    if (available) {
        if (c.id == ID_APP_ABOUT)
            AnswerNextModal([](QWidget* box) { box->close(); });
        EXPECT_TRUE(frame->OnCommand(c.id)) << "its handler does not take it";
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (QWhatsThis::inWhatsThisMode())
            QWhatsThis::leaveWhatsThisMode();
    } else {
        EXPECT_FALSE(frame->OnCommand(c.id));
    }
    SetPrintDialogHandler(previousPrint);
    SetModalHandler(previousModal);
}

// The rows that are commands of their own, but Send, which hands the file
// to the desktop's mail program.
std::vector<CommandSpec> RunnableRows() {
    std::vector<CommandSpec> rows;
    for (const CommandSpec& c : kCommands)
        if (c.handler != Handler::BarToggle && c.handler != Handler::RecentFiles &&
            c.id != ID_FILE_SEND_MAIL)
            rows.push_back(c);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCommand, ::testing::ValuesIn(RunnableRows()),
                         [](const ::testing::TestParamInfo<CommandSpec>& row) {
                             return "Id" + std::to_string(row.param.id);
                         });

} // namespace

namespace {

// The letter after '&' in a menu text, lower case; 0 without one.
char Mnemonic(const char* text) {
    for (const char* c = text; *c && c[1]; ++c)
        if (*c == '&' && c[1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
    return 0;
}

// Within one menu, every item and submenu has a letter of its own, so the
// keyboard reaches each of them.
TEST(CommandTableMnemonics, AreUniqueWithinEachMenu) {
    std::map<Menu, std::map<char, std::string>> used;
    const auto claim = [&used](Menu menu, const char* text) {
        const char letter = Mnemonic(text);
        if (letter == 0)
            return;
        const auto [it, fresh] = used[menu].emplace(letter, text);
        EXPECT_TRUE(fresh) << "\"" << text << "\" and \"" << it->second << "\" share &" << letter;
    };
    for (const MenuSpec& menu : kMenus)
        claim(menu.parent, menu.title);
    for (const CommandSpec& row : kCommands)
        if (row.menu != Menu::None && row.handler != Handler::RecentFiles)
            claim(row.menu, row.text);
}

} // namespace
