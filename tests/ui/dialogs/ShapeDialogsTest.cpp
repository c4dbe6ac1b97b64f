// "Enter a New Matrix" and "REVISE MATRIX" on their own, worked with real
// key and mouse events, over a stand-in for the view that records what the
// dialogs ask of it.
#include "qt/UpDown.h"
#include "support/MessageRecorder.h"
#include "support/TestTables.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/ReviseDlg.h"
#include "ui/dialogs/ShapeTarget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::ByName;
using test_support::MessageRecorder;

// Records the calls, and keeps the modes as the view would.
class FakeView : public CShapeTarget {
public:
    bool IsEntering() const override { return entering; }
    bool IsRevising() const override { return revising; }
    // The call is noted before the flag drops, and the comma makes the two one statement. A test
    // that shows the dialog again after closing it has to raise the flag itself, or the dialog
    // finds the view outside its mode.
    void EndEntering() override { Note("EndEntering"), entering = false; }
    void EndRevising() override { Note("EndRevising"), revising = false; }
    void RebuildEntryPreview() override { Note("RebuildEntryPreview"); }
    void RebuildRevisePreview() override { Note("RebuildRevisePreview"); }
    void StartEntryEditing() override { Note("StartEntryEditing"); }
    void SetByColumns(bool on) override { Note(on ? "ByColumns" : "ByRows"); }
    void OnNumPad() override { Note("NumPad"); }

    void Note(const char* what) { calls.emplace_back(what); }
    // The calls since the last look.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // Both modes start off, and ShownDialog raises the one its dialog works in.
    bool entering = false;
    bool revising = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The id has to name an edit field, since the callers use the pointer without a check.
QLineEdit* Field(CDialog& d, int id) {
    return d.GetEdit(id);
}

// Replaces a field's text by typing over it, as a person who selected it
// would.
void TypeInto(CDialog& d, int id, const char* text) {
    QLineEdit* field = Field(d, id);
    field->setFocus();
    // With everything selected the first key replaces the old text and the later ones append to
    // it. Each character is a key event of its own, so "17" passes through "1" and the dialog can
    // react to both.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// ASSERT_NE needs a function that returns void and leaves only this helper: after a missing
// control the calling test still goes on.
void ClickControl(CDialog& d, int id) {
    QWidget* control = d.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    // Qt's radio buttons and check boxes take a click only on their indicator and label. A point
    // near the left edge at half height hits them, where the middle of a wide control could miss.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

// The cast is unchecked, so the id has to belong to a radio button or a check box.
bool Checked(CDialog& d, int id) {
    return static_cast<QAbstractButton*>(d.GetDlgItem(id))->isChecked();
}

// Tells the two arrows apart by their order among the children of the spin control: the up arrow
// has to be created first.
QToolButton* Arrow(CUpDown* spin, bool up) {
    const auto arrows = spin->findChildren<QToolButton*>();
    return arrows.at(up ? 0 : 1);
}

// A dialog shown over the stand-in, with the view in the mode that reads it.
template <class Dialog, bool FakeView::*mode> class ShownDialog : public ::testing::Test {
protected:
    // The mode is raised last, so whatever Create() and show() set off meets a view that is
    // neither entering nor revising. Raising it earlier would change what
    // OpensWithItsDefaultsAndControls checks.
    ShownDialog() : dlg(view, nullptr) {
        dlg.Create();
        dlg.show();
        view.*mode = true;
    }
    // The order of these members matters. The dialog is built from the view, so the view comes
    // first, and as members are destroyed in reverse, the dialog goes while the view and the
    // recorder still exist.
    FakeView view;
    MessageRecorder messages;
    Dialog dlg;
};

using EntryDialog = ShownDialog<CNewMatrixDlg, &FakeView::entering>;

TEST_F(EntryDialog, OpensWithItsDefaultsAndControls) {
    EXPECT_EQ(dlg.windowTitle(), "Enter a New Matrix");
    EXPECT_EQ(Field(dlg, 1018)->text(), "4");
    EXPECT_EQ(Field(dlg, 1019)->text(), "4");
    EXPECT_TRUE(Checked(dlg, 1035));
    EXPECT_FALSE(Checked(dlg, 1079));
    EXPECT_FALSE(Checked(dlg, 1080));
    // The selection is there without a click, from opening the dialog alone.
    EXPECT_TRUE(Field(dlg, 1018)->hasSelectedText()) << "typing replaces the rows shown";
    // Split is drawn above Augmented.
    EXPECT_LT(dlg.GetDlgItem(1037)->y(), dlg.GetDlgItem(1036)->y());
    EXPECT_TRUE(view.Take().empty()) << "filling the fields reads nothing";
}

struct TypeCase {
    const char* name;
    int radio;
    int type;
};

// The fixture derives from plain ::testing::Test, so the parameter comes in through
// WithParamInterface. The other parameterised dialog tests are built the same way.
class EntryType : public EntryDialog, public ::testing::WithParamInterface<TypeCase> {};

// The values follow the order of the buttons in the group, not the screen.
TEST_P(EntryType, ClickGivesTheMatrixTypeAndRebuilds) {
    ClickControl(dlg, GetParam().radio);
    EXPECT_EQ(dlg.Type(), GetParam().type);
    // Exactly one rebuild is expected for each button. That includes Normal, which is already
    // chosen when the dialog opens, so clicking the chosen button rebuilds too.
    EXPECT_EQ(view.Take(), Calls{"RebuildEntryPreview"});
}

INSTANTIATE_TEST_SUITE_P(Radios, EntryType,
                         ::testing::Values(TypeCase{"Normal", 1035, 0},
                                           TypeCase{"Augmented", 1036, 1},
                                           TypeCase{"Split", 1037, 2},
                                           TypeCase{"Tableau", 1078, 3}),
                         ByName());

TEST_F(EntryDialog, TypingASizeRebuildsThePreview) {
    TypeInto(dlg, 1018, "2");
    EXPECT_EQ(dlg.Rows(), 2);
    TypeInto(dlg, 1019, "17");
    EXPECT_EQ(dlg.Cols(), 17);
    EXPECT_TRUE(messages.shown.empty());
    // The number of rebuilds is left open because "17" is typed in two steps. What counts is that
    // there was at least one and that nothing else was asked of the view.
    const Calls calls = view.Take();
    EXPECT_FALSE(calls.empty());
    for (const std::string& c : calls)
        EXPECT_EQ(c, "RebuildEntryPreview");
}

// Only the last character of typed is the one refused; message is the exact text it has to bring
// up.
struct RefusalCase {
    const char* name;
    const char* typed;
    const char* message;
};

class EntryRefusal : public EntryDialog, public ::testing::WithParamInterface<RefusalCase> {};

// The refused size keeps the last accepted one and rebuilds nothing.
TEST_P(EntryRefusal, ShowsTheMessageAndKeepsTheSize) {
    // All but the last character are accepted on the way.
    const std::string typed = GetParam().typed;
    // For "100" the field goes from "3" to "10", which is accepted and kept as 10, and the last
    // "0" then makes the refused 100. For a single character the 3 is the size kept.
    TypeInto(dlg, 1018, "3");
    if (typed.size() > 1)
        TypeInto(dlg, 1018, typed.substr(0, typed.size() - 1).c_str());
    const int kept = dlg.Rows();
    // Drops the rebuilds caused by the accepted keys, so that the later look sees only what the
    // refused key does.
    view.Take();
    ASSERT_TRUE(messages.shown.empty());
    QLineEdit* rows = Field(dlg, 1018);
    // Without the selection a single "0" would be added to the "3" and give 30, a size in range.
    // Selected, it replaces the 3 and the field holds a plain "0".
    if (typed.size() == 1)
        rows->selectAll();
    QTest::keyClick(rows, typed.back());
    // One key was sent, so one message is expected, not one for each look at the field.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(dlg.Rows(), kept);
    EXPECT_TRUE(view.Take().empty());
    // OK is refused the same way: nothing else happens.
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(view.Take().empty());
}

// Numbers outside 1 to 99 get the message with the range, and text that is no number the other
// one. "-" is refused at the sign, before a digit could follow.
INSTANTIATE_TEST_SUITE_P(
    Rows, EntryRefusal,
    ::testing::Values(RefusalCase{"Zero", "0", "Please enter an integer between 1 and 99."},
                      RefusalCase{"Hundred", "100", "Please enter an integer between 1 and 99."},
                      RefusalCase{"Letter", "x", "Please enter a positive integer."},
                      RefusalCase{"Negative", "-", "Please enter a positive integer."}),
    ByName());

TEST_F(EntryDialog, ClearingAFieldComplainsAtOnce) {
    QLineEdit* cols = Field(dlg, 1019);
    cols->setFocus();
    cols->selectAll();
    // Backspace on a full selection empties the field in a single edit, which is why a single
    // message is expected.
    QTest::keyClick(cols, Qt::Key_Backspace);
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Please enter a positive integer."});
}

TEST_F(EntryDialog, OutsideEntryModeTypingReadsNothing) {
    view.entering = false;
    // "0" brings up a message in entry mode, so the silence here shows that the mode keeps the
    // dialog from judging the value at all.
    TypeInto(dlg, 1018, "0");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(view.Take().empty());
}

TEST_F(EntryDialog, ArrowsStepAndWrapAtTheEndsOfTheRange) {
    TypeInto(dlg, 1018, "98");
    QTest::mouseClick(Arrow(dlg.RowArrows(), true), Qt::LeftButton);
    EXPECT_EQ(Field(dlg, 1018)->text(), "99");
    // The step up from 99 goes to 1, the lower end, and not to 0 or 100.
    QTest::mouseClick(Arrow(dlg.RowArrows(), true), Qt::LeftButton);
    EXPECT_EQ(Field(dlg, 1018)->text(), "1");
    EXPECT_EQ(dlg.Rows(), 1) << "each step rebuilds the preview";
    // The Down key steps the field as its arrow does, from the default 4 to 3. The three clicks
    // that follow give 2, 1 and, past the lower end, 99.
    QTest::keyClick(Field(dlg, 1019), Qt::Key_Down);
    EXPECT_EQ(Field(dlg, 1019)->text(), "3");
    QTest::mouseClick(Arrow(dlg.ColArrows(), false), Qt::LeftButton);
    QTest::mouseClick(Arrow(dlg.ColArrows(), false), Qt::LeftButton);
    QTest::mouseClick(Arrow(dlg.ColArrows(), false), Qt::LeftButton);
    EXPECT_EQ(Field(dlg, 1019)->text(), "99");
    // A typed number is not bound by the arrows' range, only by the check.
    EXPECT_TRUE(messages.shown.empty());
}

struct OkCase {
    const char* name;
    bool numpad;
    bool byColumns;
    Calls after; // what follows the rebuild
};

class EntryOk : public EntryDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(EntryOk, BuildsTheMatrixStartsEditingAndCloses) {
    // The boxes are clicked before Take(), so any call a click makes is dropped and the expected
    // list holds only what Return sets off.
    if (GetParam().numpad)
        ClickControl(dlg, 1079);
    if (GetParam().byColumns)
        ClickControl(dlg, 1080);
    view.Take();
    QTest::keyClick(Field(dlg, 1018), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    // The order is part of the check: the preview is rebuilt from the fields before editing
    // starts, and the options come after that. With both boxes on, ByColumns precedes NumPad.
    Calls expected{"RebuildEntryPreview", "StartEntryEditing"};
    expected.insert(expected.end(), GetParam().after.begin(), GetParam().after.end());
    EXPECT_EQ(view.Take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EntryOk,
                         ::testing::Values(OkCase{"Plain", false, false, {}},
                                           OkCase{"Numpad", true, false, {"NumPad"}},
                                           OkCase{"ByColumns", false, true, {"ByColumns"}},
                                           OkCase{"Both", true, true, {"ByColumns", "NumPad"}}),
                         ByName());

TEST_F(EntryDialog, CancelEscapeAndTheCloseBoxEndTheEntry) {
    const std::vector<std::function<void()>> closers = {
        [&] { ClickControl(dlg, IDC_CANCEL); },
        [&] { QTest::keyClick(&dlg, Qt::Key_Escape); },
        [&] { dlg.close(); },
    };
    for (std::size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        dlg.show();
        // The round before ended the mode through EndEntering, so it is raised again for each way
        // of closing.
        view.entering = true;
        view.Take();
        closers[i]();
        EXPECT_FALSE(dlg.isVisible());
        // The mode ends before the rebuild, so the view is no longer entering when it draws again.
        // The outer parentheses keep the macro from splitting the list at its comma.
        EXPECT_EQ(view.Take(), (Calls{"EndEntering", "RebuildEntryPreview"}));
    }
}

TEST_F(EntryDialog, KeepsItsValuesForTheNextEntry) {
    TypeInto(dlg, 1018, "2");
    TypeInto(dlg, 1019, "5");
    ClickControl(dlg, 1078);
    ClickControl(dlg, 1080);
    // OK hides the dialog without destroying it, and the same object is shown again with its
    // fields as they were.
    dlg.OnOK();
    dlg.show();
    EXPECT_EQ(Field(dlg, 1018)->text(), "2");
    EXPECT_EQ(Field(dlg, 1019)->text(), "5");
    EXPECT_TRUE(Checked(dlg, 1078));
    EXPECT_TRUE(Checked(dlg, 1080));
}

using ReviseDialog = ShownDialog<CReviseDlg, &FakeView::revising>;

TEST_F(ReviseDialog, OpensWithItsDefaults) {
    EXPECT_EQ(dlg.windowTitle(), "REVISE MATRIX");
    EXPECT_EQ(Field(dlg, 1086)->text(), "0");
    EXPECT_EQ(Field(dlg, 1087)->text(), "1");
    EXPECT_TRUE(Checked(dlg, 1031)) << "Insert";
    EXPECT_TRUE(Checked(dlg, 1029)) << "Rows";
    EXPECT_TRUE(Checked(dlg, 1035)) << "Normal";
    // The count can be stepped down to 0, which inserts nothing, while the start stops at 1, the
    // first row or column.
    EXPECT_EQ(dlg.CountArrows()->Lower(), 0);
    EXPECT_EQ(dlg.CountArrows()->Upper(), 99);
    EXPECT_EQ(dlg.StartArrows()->Lower(), 1);
    EXPECT_EQ(dlg.StartArrows()->Upper(), 99);
}

// The calls are listed in order: a change between rows and columns tells the view the direction
// before it asks for the rebuild.
struct ChoiceCase {
    const char* name;
    int radio;
    int which;
    int action;
    Calls calls;
};

class ReviseChoice : public ReviseDialog, public ::testing::WithParamInterface<ChoiceCase> {};

// Each choice starts again from one row or column, the first.
TEST_P(ReviseChoice, SetsCountAndStartToOne) {
    // A deletion was confirmed (OK while Delete was chosen), and the dialog
    // opened again, switched to Insert.
    ClickControl(dlg, 1032);
    dlg.OnOK();
    ASSERT_TRUE(dlg.ApplyDelete());
    dlg.show();
    // OK ended the revision, so the mode has to be raised again, or the typing and clicks below
    // would not be read.
    view.revising = true;
    ClickControl(dlg, 1031);
    // 3 and 2 differ from the 1 expected in both fields, so a choice that failed to reset them
    // would show.
    TypeInto(dlg, 1086, "3");
    TypeInto(dlg, 1087, "2");
    view.Take();
    ClickControl(dlg, GetParam().radio);
    EXPECT_EQ(Field(dlg, 1086)->text(), "1");
    EXPECT_EQ(Field(dlg, 1087)->text(), "1");
    EXPECT_EQ(dlg.Count(), 1);
    EXPECT_EQ(dlg.Start(), 1);
    EXPECT_EQ(dlg.Which(), GetParam().which);
    EXPECT_EQ(dlg.Action(), GetParam().action);
    EXPECT_EQ(view.Take(), GetParam().calls);
    // Choosing Delete confirms nothing: ApplyDelete() was true after the OK above and has to be
    // false again until the next OK.
    if (GetParam().action == 1) {
        EXPECT_FALSE(dlg.ApplyDelete());
    }
}

// Insert is already chosen by the setup, so its case shows that clicking the chosen button resets
// the fields as well.
INSTANTIATE_TEST_SUITE_P(
    Radios, ReviseChoice,
    ::testing::Values(ChoiceCase{"Rows", 1029, 0, 0, {"ByRows", "RebuildRevisePreview"}},
                      ChoiceCase{"Columns", 1030, 1, 0, {"ByColumns", "RebuildRevisePreview"}},
                      ChoiceCase{"Insert", 1031, 0, 0, {"RebuildRevisePreview"}},
                      ChoiceCase{"Delete", 1032, 0, 1, {"RebuildRevisePreview"}}),
    ByName());

TEST_F(ReviseDialog, TypeAndTypedNumbersRebuildWhileRevising) {
    ClickControl(dlg, 1037);
    EXPECT_EQ(view.Take(), Calls{"RebuildRevisePreview"});
    TypeInto(dlg, 1086, "2");
    EXPECT_FALSE(view.Take().empty());
    view.revising = false;
    TypeInto(dlg, 1087, "3");
    EXPECT_TRUE(view.Take().empty());
}

TEST_F(ReviseDialog, OnlyIntegersAreRefused) {
    Field(dlg, 1086)->setText("-2000000000");
    Field(dlg, 1087)->setText("+7");
    // UpdateData(true) reads the fields into Count() and Start(). A minus and a plus sign are both
    // accepted, and neither number is held to the arrows' ranges.
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.Count(), -2000000000);
    EXPECT_EQ(dlg.Start(), 7);
    EXPECT_TRUE(messages.shown.empty()) << "integers of any size pass";
    // Setting the text and reading it give one message between them, and the failed read leaves
    // Start() at the 7 read before.
    Field(dlg, 1087)->setText("2.5");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(dlg.Start(), 7);
}

TEST_F(ReviseDialog, OkDeletesOnlyWhenDeleting) {
    ClickControl(dlg, 1032);
    view.Take();
    dlg.OnOK();
    // The count was never typed: choosing Delete had already set it to 1, so OK has one row to
    // delete.
    EXPECT_TRUE(dlg.ApplyDelete());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(view.Take(), (Calls{"EndRevising", "RebuildRevisePreview"}));
}

TEST_F(ReviseDialog, OkInsertingOpensTheKeypadOnlyForACount) {
    dlg.OnOK();
    EXPECT_EQ(view.Take(), Calls{"EndRevising"}) << "a count of 0 only closes";
    EXPECT_FALSE(dlg.isVisible());
    dlg.show();
    view.revising = true;
    TypeInto(dlg, 1086, "2");
    view.Take();
    QTest::keyClick(Field(dlg, 1086), Qt::Key_Return);
    // With a count of 2 the keypad opens once the mode has ended. Unlike a deletion or a cancel,
    // this path asks for no rebuild.
    EXPECT_EQ(view.Take(), (Calls{"EndRevising", "NumPad"}));
    EXPECT_FALSE(dlg.ApplyDelete());
}

TEST_F(ReviseDialog, CancelAndTheCloseBoxGiveBackTheMatrix) {
    for (bool closeBox : {false, true}) {
        dlg.show();
        view.revising = true;
        // Both fields are moved off their defaults, so the 0 and 1 checked below can only come
        // from the dialog putting them back. After OK in the entry dialog the values stay instead.
        TypeInto(dlg, 1086, "4");
        TypeInto(dlg, 1087, "2");
        view.Take();
        if (closeBox)
            dlg.close();
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(Field(dlg, 1086)->text(), "0");
        EXPECT_EQ(Field(dlg, 1087)->text(), "1");
        EXPECT_EQ(view.Take(), (Calls{"EndRevising", "RebuildRevisePreview"}));
    }
}

} // namespace
