// The Practice setting: the commands that give answers away are unavailable
// in the menus, on the Operations Bar and by shortcut, and every other
// command is as it was; the status bar says "Practice"; the item, the
// user's remembered choice, a teacher's system-wide setting with its lock,
// and "--practice" on the command line.
#include "support/ShellTestSupport.h"

#include "app/PracticeSetting.h"
#include "app/VorlenApp.h"
#include "qt/Dialog.h"
#include "res/Commands.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <optional>
#include <set>

using namespace shell_test;

// A row in the test output: its id and its text, not its bytes.
static void PrintTo(const CommandSpec& c, std::ostream* os) {
    *os << c.id << " \"" << c.text << '"';
}

namespace {

// The commands that work out what a student is meant to find by hand.
const std::set<int> kGiveAnswers{
    ID_RREF,         ID_UPPER_TRIANGULAR, ID_DETERMINANT,   ID_INVERSE,           ID_ADJOINT,
    ID_RREF_STEPS,   ID_ECHELON_STEPS,    ID_INVERSE_STEPS, ID_DETERMINANT_STEPS, ID_NEXT_STEP,
    ID_SOLVE_SYSTEM,
};

// Removes the Practice settings of the user and of the machine, before and
// after, so that no other test starts in practice.
class PracticeFixture : public FrameFixture {
protected:
    void TearDown() override {
        FrameFixture::TearDown();
        QSettings().remove("Practice");
        SystemSettings().remove("Practice");
    }
    // A fresh main window over the document, reading the settings anew. The
    // document keeps the listeners of the windows it had: after this the
    // test must not change the document.
    void Restart() {
        frame.reset();
        frame = std::make_unique<CMainFrame>(doc);
        frame->GetView()->OnInitialUpdate();
    }
    bool PaneShown() const { return !frame->PracticePane()->isHidden(); }
};

// -- Which commands practice takes away

// A row of the command table as a test's name: its text's letters, or its
// tooltip's for a row without a menu item, and its number.
std::string RowName(const CommandSpec& c) {
    std::string name;
    for (const char* s = *c.text ? c.text : c.tooltip; *s; ++s)
        if (std::isalnum(static_cast<unsigned char>(*s)))
            name += *s;
    return name + std::to_string(c.id);
}

// The rows that the user can choose: an item, a shortcut or a button.
std::vector<CommandSpec> ChosenRows() {
    std::vector<CommandSpec> rows;
    for (const CommandSpec& c : kCommands)
        if (c.handler != Handler::BarToggle && c.handler != Handler::RecentFiles &&
            (c.menu != Menu::None || c.keys[0] || c.tool.image || c.button.number))
            rows.push_back(c);
    return rows;
}

class InPractice : public PracticeFixture, public ::testing::WithParamInterface<CommandSpec> {
protected:
    struct State {
        std::optional<bool> item, flag, button;
        bool operator==(const State&) const = default;
    };
    State Now(int id) const {
        State s;
        if (QAction* action = frame->ActionFor(id))
            s.item = action->isEnabled();
        if (CVorlenButton* button = frame->ButtonFor(id)) {
            s.flag = button->m_bEnabled;
            s.button = button->isEnabled();
        }
        return s;
    }
};

TEST_P(InPractice, OnlyTheCommandsThatGiveAnswersAreTakenAway) {
    const CommandSpec& c = GetParam();
    const bool givesAnswer = kGiveAnswers.count(c.id) == 1;
    EXPECT_EQ(c.givesAnswer, givesAnswer) << "the row's mark";
    OpenTape("two.vln", {"1 2; 3 4", "5 6; 7 8"});
    const State before = Now(c.id);
    const bool enabledBefore = frame->IsCommandEnabled(c.id);
    ASSERT_TRUE(frame->OnCommand(ID_PRACTICE));
    ASSERT_TRUE(frame->InPractice());
    const State after = Now(c.id);
    if (!givesAnswer) {
        EXPECT_EQ(frame->IsCommandEnabled(c.id), enabledBefore);
        EXPECT_TRUE(after == before) << "as it was without practice";
        return;
    }
    EXPECT_TRUE(enabledBefore) << "available on this tape without practice";
    EXPECT_FALSE(frame->IsCommandEnabled(c.id));
    EXPECT_NE(after.item, std::optional<bool>(true)) << "menu item";
    EXPECT_NE(after.flag, std::optional<bool>(true)) << "button's picture";
    EXPECT_NE(after.button, std::optional<bool>(true)) << "button";
    const std::vector<std::string> tape = Tape(doc);
    EXPECT_FALSE(frame->OnCommand(c.id));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Tape(doc), tape);
}

INSTANTIATE_TEST_SUITE_P(Table, InPractice, ::testing::ValuesIn(ChosenRows()),
                         [](const ::testing::TestParamInfo<CommandSpec>& row) {
                             return RowName(row.param);
                         });

// The shortcuts of the commands that give answers do nothing in practice,
// and work again once it is off.
struct KeyCase {
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class PracticeKeys : public PracticeFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PracticeKeys, DoNothingInPracticeAndWorkWithout) {
    const KeyCase& c = GetParam();
    ShowFrame();
    OpenTape("keys.vln", {"2 4; 1 3"});
    frame->activateWindow();
    frame->SetPractice(true);
    QTest::keyClick(frame.get(), c.key, c.modifiers);
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());

    frame->SetPractice(false);
    QTest::keyClick(frame.get(), c.key, c.modifiers);
    EXPECT_TRUE(doc.m_matrices.size() > 1u || !messages.shown.empty()) << "the key works";
}

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(Keys, PracticeKeys,
                         ::testing::Values(KeyCase{"RrefBySteps", Qt::Key_R, kCtrlShift},
                                           KeyCase{"EchelonFormBySteps", Qt::Key_E, kCtrlShift},
                                           KeyCase{"InverseBySteps", Qt::Key_I, kCtrlShift},
                                           KeyCase{"DeterminantBySteps", Qt::Key_D, kCtrlShift},
                                           KeyCase{"NextStep", Qt::Key_N, kCtrlShift},
                                           KeyCase{"SolveSystem", Qt::Key_L, Qt::ControlModifier}),
                         ByName());

// -- The item, the status bar and the remembered choice

class PracticeItem : public PracticeFixture, public ::testing::WithParamInterface<ToggleCase> {
protected:
    void SetUp() override {
        PracticeFixture::SetUp();
        if (GetParam().stored)
            WritePractice(*GetParam().stored);
        Restart();
    }
};

TEST_P(PracticeItem, ShowsTheSettingInTheStatusBarAndTheNextRunReadsIt) {
    const ToggleCase& c = GetParam();
    QAction* item = frame->ActionFor(ID_PRACTICE);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->isChecked(), c.stored.value_or(false)) << "as the last run left it";
    EXPECT_EQ(PaneShown(), c.stored.value_or(false));
    for (int i = 0; i < c.toggles; ++i)
        item->trigger();
    EXPECT_EQ(frame->InPractice(), c.on);
    EXPECT_EQ(item->isChecked(), c.on);
    EXPECT_EQ(PaneShown(), c.on) << "the status bar's pane";
    EXPECT_EQ(frame->PracticePane()->text(), "Practice");
    EXPECT_EQ(frame->PracticePane()->parentWidget(), frame->statusBar());
    // Upper Triangular is offered even on an empty tape, but for practice.
    EXPECT_EQ(frame->ActionFor(ID_UPPER_TRIANGULAR)->isEnabled(), !c.on);
    EXPECT_EQ(ReadPractice().on, c.on);

    Restart(); // the next run
    EXPECT_EQ(frame->InPractice(), c.on);
    EXPECT_EQ(frame->ActionFor(ID_PRACTICE)->isChecked(), c.on);
    EXPECT_EQ(PaneShown(), c.on);
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeItem,
                         ::testing::Values(ToggleCase{"OffWithoutASetting", std::nullopt, 0, false},
                                           ToggleCase{"OnAsRemembered", true, 0, true},
                                           ToggleCase{"OffAsRemembered", false, 0, false},
                                           ToggleCase{"OneClickTurnsItOn", std::nullopt, 1, true},
                                           ToggleCase{"TwoClicksTurnItOff", std::nullopt, 2, false},
                                           ToggleCase{"OneClickTurnsARememberedOnOff", true, 1,
                                                      false}),
                         ByName());

// -- A teacher's setting for every user of the machine

struct LabCase {
    friend void PrintTo(const LabCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::optional<bool> labOn, labLocked; // the system-wide settings
    std::optional<bool> userOn;           // the user's own choice
    bool userLocked;                      // a lock written in the user's own settings
    bool on;                              // practice at start
    bool itemEnabled;                     // the user may turn it over
};

class LabSetting : public PracticeFixture, public ::testing::WithParamInterface<LabCase> {};

TEST_P(LabSetting, IsReadFromTheSystemWideSettings) {
    const LabCase& c = GetParam();
    {
        QSettings system = SystemSettings();
        if (c.labOn)
            system.setValue("Practice/On", *c.labOn);
        if (c.labLocked)
            system.setValue("Practice/Locked", *c.labLocked);
        if (c.userOn)
            WritePractice(*c.userOn);
        if (c.userLocked)
            QSettings().setValue("Practice/Locked", true);
    }
    Restart();
    QAction* item = frame->ActionFor(ID_PRACTICE);
    EXPECT_EQ(frame->InPractice(), c.on);
    EXPECT_EQ(item->isChecked(), c.on);
    EXPECT_EQ(PaneShown(), c.on);
    EXPECT_EQ(item->isEnabled(), c.itemEnabled);
    EXPECT_EQ(frame->IsPracticeLocked(), !c.itemEnabled);
    // The command: a locked setting stays on, another one turns over.
    EXPECT_EQ(frame->OnCommand(ID_PRACTICE), c.itemEnabled);
    EXPECT_EQ(frame->InPractice(), c.itemEnabled ? !c.on : c.on);
    frame->SetPractice(false);
    EXPECT_EQ(frame->InPractice(), !c.itemEnabled) << "a lock holds against the command line too";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabSetting,
    ::testing::Values(LabCase{"NothingSet", {}, {}, {}, false, false, true},
                      LabCase{"LabTurnsItOn", true, {}, {}, false, true, true},
                      LabCase{"UserChoiceOverTheLabs", true, {}, false, false, false, true},
                      LabCase{"UserTurnsItOnOverTheLabsOff", false, {}, true, false, true, true},
                      LabCase{"LockedOn", true, true, {}, false, true, false},
                      LabCase{"LockedWithoutOnIsOn", {}, true, {}, false, true, false},
                      LabCase{"LockedOverTheUsersOff", true, true, false, false, true, false},
                      LabCase{"LockUnsetIsNoLock", true, false, false, false, false, true},
                      LabCase{"UsersOwnLockCountsForNothing", {}, {}, {}, true, false, true}),
    ByName());

// -- "--practice" on the command line

struct PracticeArgsCase {
    friend void PrintTo(const PracticeArgsCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QStringList arguments;
    bool practice;
    QString fileName;
};

class PracticeArgs : public ::testing::TestWithParam<PracticeArgsCase> {};

TEST_P(PracticeArgs, Parse) {
    const PracticeArgsCase& c = GetParam();
    const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.m_bPractice, c.practice);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_FALSE(info.m_bPrint);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PracticeArgs,
    ::testing::Values(PracticeArgsCase{"Nothing", {}, false, ""},
                      PracticeArgsCase{"TwoDashes", {"--practice"}, true, ""},
                      PracticeArgsCase{"OneDash", {"-practice"}, true, ""},
                      PracticeArgsCase{"SlashInCapitals", {"/PRACTICE"}, true, ""},
                      PracticeArgsCase{"BeforeAFile", {"--practice", "a.vln"}, true, "a.vln"},
                      PracticeArgsCase{"AfterAFile", {"a.vln", "--practice"}, true, "a.vln"},
                      PracticeArgsCase{"AFileOnly", {"a.vln"}, false, "a.vln"},
                      PracticeArgsCase{"AFileNamedLikeIt", {"practice"}, false, "practice"}),
    ByName());

class PracticeStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        CSplashWnd::EnableSplash(false);
        QSettings().remove("Practice");
        SystemSettings().remove("Practice");
    }
    void TearDown() override { QSettings().remove("Practice"); }
    MessageRecorder messages;
    FileDialogAnswers fileDialog;
};

TEST_F(PracticeStartUp, TheSwitchTurnsPracticeOnForThisRunOnly) {
    {
        CVorlenApp app;
        ASSERT_TRUE(app.InitInstance({"--practice", "-embedding"}));
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_TRUE(app.MainFrame()->InPractice());
        EXPECT_FALSE(app.MainFrame()->ActionFor(ID_RREF)->isEnabled());
        EXPECT_FALSE(app.MainFrame()->PracticePane()->isHidden());
    }
    EXPECT_FALSE(ReadPractice().on) << "the user's choice is left as it was";
    CVorlenApp app;
    ASSERT_TRUE(app.InitInstance({"-embedding"}));
    EXPECT_FALSE(app.MainFrame()->InPractice());
}

// A lab's shortcut gives "--practice": the item cannot turn it off during
// that run. Turned on from the item instead, the item turns it off again.
TEST_F(PracticeStartUp, TheSwitchKeepsPracticeOnForTheWholeRun) {
    for (const bool fromTheSwitch : {true, false}) {
        SCOPED_TRACE(fromTheSwitch ? "--practice" : "the item");
        CVorlenApp app;
        ASSERT_TRUE(app.InitInstance(fromTheSwitch ? QStringList{"--practice", "-embedding"}
                                                   : QStringList{"-embedding"}));
        CMainFrame& frame = *app.MainFrame();
        QAction* item = frame.ActionFor(ID_PRACTICE);
        if (!fromTheSwitch) {
            ASSERT_TRUE(frame.OnCommand(ID_PRACTICE));
        }
        ASSERT_TRUE(frame.InPractice());
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(item->isEnabled(), !fromTheSwitch);
        EXPECT_EQ(frame.OnCommand(ID_PRACTICE), !fromTheSwitch);
        EXPECT_EQ(frame.InPractice(), fromTheSwitch);
        EXPECT_EQ(item->isChecked(), fromTheSwitch);
        EXPECT_EQ(frame.PracticePane()->isHidden(), !fromTheSwitch);
    }
}

} // namespace
