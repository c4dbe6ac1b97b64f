// Every dialog, laid out and shown: wide enough for its title under a
// window manager, a visible label beside each field, nothing clipped and no
// two controls running into each other, and the keypad's keys apart.
#include "qt/UpDown.h"
#include "support/DialogTestView.h"
#include "support/TestTables.h"
#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/Keypad.h"
#include "ui/dialogs/NewMatrixDlg.h"
#include "ui/dialogs/OperandDlgs.h"
#include "ui/dialogs/ReviseDlg.h"
#include "ui/dialogs/ShapeTarget.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::ByName;

DialogTestView& View() {
    static DialogTestView view;
    return view;
}

struct DialogCase {
    std::string name;
    std::function<std::unique_ptr<CDialog>()> make; // initialised, not shown
    std::vector<std::string> labels;                // the fields' labels, in field order
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

template <typename Dlg> std::unique_ptr<CDialog> RowDialog() {
    auto d = std::make_unique<Dlg>();
    d->SetMatrixSize(3, 0);
    d->OnInitDialog();
    return d;
}

std::unique_ptr<CDialog> PivotDialog() {
    auto d = std::make_unique<CPivotDlg>();
    d->SetMatrixSize(3, 3);
    d->OnInitDialog();
    return d;
}

std::unique_ptr<CDialog> ScalarDialog() {
    auto d = std::make_unique<CScalarDlg>();
    d->OnInitDialog();
    return d;
}

template <typename Dlg> std::unique_ptr<CDialog> ViewDialog() {
    auto d = std::make_unique<Dlg>(View(), nullptr);
    d->Create();
    return d;
}

// The width a title needs in a window manager's bold title font, with room
// for the icon and at least the close box.
int TitleNeeds(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 100;
}

// The controls that take room of their own: every shown direct child but
// the group frames, which surround their buttons, and the arrows, which
// sit in their field's place.
std::vector<QWidget*> Controls(CDialog& d) {
    std::vector<QWidget*> controls;
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !qobject_cast<QGroupBox*>(w) && !qobject_cast<CUpDown*>(w))
            controls.push_back(w);
    return controls;
}

// A control's text as it shows: the '&' that marks its Alt+letter is not
// drawn.
QString Shown(QString text) {
    return text.remove('&');
}

// What and where a control is, for a failure's message.
std::string Describe(const QWidget* w) {
    std::string what =
        std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        what = "label \"" + label->text().toStdString() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        what = "button \"" + button->text().toStdString() + "\" " + w->objectName().toStdString();
    const QRect g = w->geometry();
    return what + " at " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height());
}

class DialogFit : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override {
        dialog = GetParam().make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override { dialog->hide(); }
    std::unique_ptr<CDialog> dialog;
};

TEST_P(DialogFit, IsWideEnoughForItsTitle) {
    EXPECT_GE(dialog->minimumWidth(), TitleNeeds(dialog->windowTitle()));
    EXPECT_GE(dialog->width(), TitleNeeds(dialog->windowTitle()));
}

TEST_P(DialogFit, EachFieldHasAVisibleLabelBesideIt) {
    std::vector<std::string> labels;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        const QLabel* label = nullptr;
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (l->buddy() == field)
                label = l;
        ASSERT_NE(label, nullptr) << "field " << field->objectName().toStdString();
        labels.push_back(Shown(label->text()).toStdString());
        EXPECT_TRUE(label->isVisible());
        EXPECT_FALSE(label->text().trimmed().isEmpty());
        const QRect l = label->geometry(), f = field->geometry();
        EXPECT_FALSE(l.intersects(f)) << labels.back();
        // Beside: on the field's line and just left of it, or just above it.
        const bool left = l.right() < f.left() && f.left() - l.right() <= 12 &&
                          l.center().y() >= f.top() && l.center().y() <= f.bottom();
        const bool above = l.bottom() < f.top() && f.top() - l.bottom() <= 8 &&
                           l.left() >= f.left() - 4 && l.left() <= f.right();
        EXPECT_TRUE(left || above) << labels.back();
    }
    EXPECT_EQ(labels, GetParam().labels);
}

TEST_P(DialogFit, NothingIsClippedOrRunsIntoAnotherControl) {
    const std::vector<QWidget*> controls = Controls(*dialog);
    const QRect inside = dialog->rect();
    for (QWidget* w : controls) {
        EXPECT_TRUE(inside.contains(w->geometry())) << Describe(w) << " is cut by the edge";
        // Each text (or a sign's picture) has the room to show whole.
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            const int needs = label->pixmap().isNull()
                                  ? label->fontMetrics().horizontalAdvance(Shown(label->text()))
                                  : label->pixmap().width();
            EXPECT_GE(label->width(), needs) << Describe(w);
        }
        if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(button->width(),
                      button->fontMetrics().horizontalAdvance(Shown(button->text())))
                << Describe(w);
        }
    }
    // At least a pixel between any two of them.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(
                controls[i]->geometry().adjusted(-1, -1, 1, 1).intersects(controls[j]->geometry()))
                << Describe(controls[i]) << " and " << Describe(controls[j]);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFit,
    ::testing::Values(
        DialogCase{"Interchange", RowDialog<CInterchangeDlg>, {"Row", "Row"}},
        DialogCase{"MultiplyRow", RowDialog<CMultRowDlg>, {"Scalar:", "Row:"}},
        DialogCase{"AddMultRow", RowDialog<CAddMultRowDlg>, {"Target row:", "Scalar:", "Row:"}},
        DialogCase{"Pivot", PivotDialog, {"Row", "Col"}},
        DialogCase{"ScalarMult", ScalarDialog, {"Scalar:"}},
        DialogCase{"NewMatrix", ViewDialog<CNewMatrixDlg>, {"Rows", "Columns"}},
        DialogCase{"Revise", ViewDialog<CReviseDlg>, {"How many", "Starting At"}},
        DialogCase{"EnterElements", ViewDialog<CEnterElemDlg>, {}}),
    ByName());

// The keypad: sixteen keys in four rows and four columns, with a clear gap
// between neighbouring rows and columns.
class KeypadFit : public DialogFit {};

TEST_P(KeypadFit, KeysAreAGridWithGapsBetweenRowsAndColumns) {
    const auto key = [&](int c, int r) {
        return dialog->GetDlgItem(KeypadKeyAt(c, r))->geometry();
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRect k = key(c, r);
            EXPECT_EQ(k.size(), QSize(22, 22)) << "the size of one picture";
            if (c > 0) {
                EXPECT_EQ(k.top(), key(c - 1, r).top());
                EXPECT_GE(k.left() - key(c - 1, r).right() - 1, 4)
                    << "columns " << c - 1 << ", " << c;
            }
            if (r > 0) {
                EXPECT_EQ(k.left(), key(c, r - 1).left());
                EXPECT_GE(k.top() - key(c, r - 1).bottom() - 1, 4) << "rows " << r - 1 << ", " << r;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeypadFit,
                         ::testing::Values(DialogCase{"MultiplyRow", RowDialog<CMultRowDlg>, {}},
                                           DialogCase{"AddMultRow", RowDialog<CAddMultRowDlg>, {}},
                                           DialogCase{"ScalarMult", ScalarDialog, {}},
                                           DialogCase{
                                               "EnterElements", ViewDialog<CEnterElemDlg>, {}}),
                         ByName());

} // namespace
