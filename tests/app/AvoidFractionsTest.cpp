// The Avoid Fractions item of the Steps menu: a checked item while the
// setting is on, the document told at start and at each toggle, and the
// setting remembered for the next run.
#include "support/ShellTestSupport.h"

#include "app/StepSettings.h"
#include "res/CommandIds.h"

#include <QAction>
#include <QSettings>
#include <optional>

using namespace shell_test;

namespace {

class AvoidFractions : public FrameFixture, public ::testing::WithParamInterface<ToggleCase> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        frame.reset();
        if (GetParam().stored)
            WriteAvoidFractions(*GetParam().stored);
        frame = std::make_unique<CMainFrame>(doc);
    }
};

TEST_P(AvoidFractions, TheItemShowsTheSettingAndTheNextRunReadsIt) {
    const ToggleCase& c = GetParam();
    QAction* item = frame->ActionFor(ID_AVOID_FRACTIONS);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_EQ(item->isChecked(), c.stored.value_or(false)) << "as the last run left it";
    EXPECT_EQ(doc.AvoidsFractions(), c.stored.value_or(false));
    for (int i = 0; i < c.toggles; ++i)
        item->trigger();
    EXPECT_EQ(item->isChecked(), c.on);
    EXPECT_EQ(doc.AvoidsFractions(), c.on);
    EXPECT_EQ(ReadAvoidFractions(), c.on);

    // The next run.
    frame.reset();
    doc.SetAvoidFractions(!c.on);
    frame = std::make_unique<CMainFrame>(doc);
    EXPECT_EQ(doc.AvoidsFractions(), c.on);
    EXPECT_EQ(frame->ActionFor(ID_AVOID_FRACTIONS)->isChecked(), c.on);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AvoidFractions,
    ::testing::Values(ToggleCase{"OffWithoutASetting", std::nullopt, 0, false},
                      ToggleCase{"OnAsRemembered", true, 0, true},
                      ToggleCase{"OffAsRemembered", false, 0, false},
                      ToggleCase{"OneClickTurnsItOn", std::nullopt, 1, true},
                      ToggleCase{"TwoClicksTurnItOff", std::nullopt, 2, false},
                      ToggleCase{"OneClickTurnsARememberedOnOff", true, 1, false}),
    [](const ::testing::TestParamInfo<ToggleCase>& row) { return row.param.name; });

// The command sent another way than by the item (as the table's dispatch
// does) still leaves the item showing the setting.
TEST_F(FrameFixture, TheCommandKeepsTheItemInStep) {
    QAction* item = frame->ActionFor(ID_AVOID_FRACTIONS);
    ASSERT_TRUE(frame->OnCommand(ID_AVOID_FRACTIONS));
    EXPECT_TRUE(doc.AvoidsFractions());
    EXPECT_TRUE(item->isChecked());
    ASSERT_TRUE(frame->OnCommand(ID_AVOID_FRACTIONS));
    EXPECT_FALSE(doc.AvoidsFractions());
    EXPECT_FALSE(item->isChecked());
}

} // namespace
