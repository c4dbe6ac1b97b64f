// The dialogs of the row operations and of the scalar: what they open
// with, what they return on OK and on Cancel, the messages for refused
// fields, the arrows, and the keypad typing into the scalar field.
#include "core/matrix/FractionMatrix.h"
#include "model/VorlenDoc.h"
#include "qt/UpDown.h"
#include "res/CommandIds.h"
#include "support/MessageRecorder.h"
#include "support/TestTables.h"
#include "ui/dialogs/Keypad.h"
#include "ui/dialogs/NumEdit.h"
#include "ui/dialogs/OperandCommands.h"
#include "ui/dialogs/OperandDlgs.h"
#include "ui/dialogs/VorlenButton.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_support::ByName;
using test_support::MessageRecorder;

// Works the next dialogs with `work` in place of showing them.
class ModalAnswer {
public:
    // The handler runs `work` on the dialog in place of a modal loop and turns its state into the
    // return value of DoModal. A dialog whose OK was refused has not been accepted, so it yields
    // IDCANCEL just like a cancelled one; a test that must tell them apart looks at the messages
    // too. The handler captures `this` for the count, so the object has to stay alive and in place
    // while dialogs run.
    explicit ModalAnswer(std::function<void(CDialog&)> work) {
        m_previous = SetModalHandler([this, work](CDialog& d) {
            ++shown;
            work(d);
            return d.result() == QDialog::Accepted ? IDOK : IDCANCEL;
        });
    }
    // Puts back the handler found at construction. Where two of these exist at once, they have to
    // go in reverse order, as local variables do.
    ~ModalAnswer() { SetModalHandler(m_previous); }
    // How many dialogs were worked. A test whose checks sit in `work` would otherwise pass when no
    // dialog ran.
    int shown = 0;

private:
    ModalHandler m_previous;
};

// The cast is unchecked, so `id` must belong to a line edit. Where a dialog may lack the control,
// the callers test GetDlgItem first.
QLineEdit* Field(CDialog& d, int id) {
    return static_cast<QLineEdit*>(d.GetDlgItem(id));
}

// Types into the field, then presses OK.
void Ok(CDialog& d, const std::map<int, QString>& fields) {
    // setText sends no key events, so a text that could not be typed can be planted as well. The
    // map is walked by rising control number, and an empty map presses OK on the fields as they
    // are.
    for (const auto& [id, text] : fields)
        Field(d, id)->setText(text);
    d.OnOK();
}

// One handler serves four kinds of dialogs: it tries each control number, notes the texts of those
// that exist, and cancels. The fields already hold their defaults when the handler is called.
TEST(RowDialogs, OpenWithTheirDefaults) {
    std::map<int, QString> seen;
    ModalAnswer answer([&](CDialog& d) {
        for (int id : {1003, 1004, 1009, 1029, 1030})
            if (d.GetDlgItem(id))
                seen[id] = Field(d, id)->text();
        d.OnCancel();
    });
    {
        CInterchangeDlg dlg;
        dlg.SetMatrixSize(4, 0);
        dlg.DoModal();
        EXPECT_EQ(seen[1003], "1");
        EXPECT_EQ(seen[1004], "2");
    }
    // Without this, a text noted from the dialog before could satisfy the checks on the next one.
    seen.clear();
    {
        CAddMultRowDlg dlg;
        dlg.SetMatrixSize(4, 0);
        dlg.DoModal();
        // Field 1003 is the target row here and 1004 the source, so the defaults read the other
        // way round from those of the interchange.
        EXPECT_EQ(seen[1003], "2");
        EXPECT_EQ(seen[1004], "1");
        EXPECT_TRUE(dlg.ScalarEdit()->text().isEmpty()) << "the scalar field starts empty";
    }
    seen.clear();
    {
        CMultRowDlg dlg;
        dlg.SetMatrixSize(4, 0);
        dlg.DoModal();
        EXPECT_EQ(seen[1009], "1");
    }
    seen.clear();
    {
        CPivotDlg dlg;
        dlg.SetMatrixSize(4, 5);
        dlg.DoModal();
        EXPECT_EQ(seen[1029], "1");
        EXPECT_EQ(seen[1030], "1");
    }
    // Reading a missing key from the map gives an empty text and no error; the count confirms that
    // each dialog really came up.
    EXPECT_EQ(answer.shown, 4);
}

// The fields are filled with 3 before the cancel, so a value that leaked through would show. What
// remains is the neutral operand of each operation: rows 1 and 1 to interchange, factor 1 to
// multiply, 0 to add, and pivot row 0, which no matrix has since rows count from 1.
TEST(RowDialogs, CancelLeavesTheValuesThatDoNothing) {
    ModalAnswer answer([](CDialog& d) {
        for (int id : {1003, 1004, 1009, 1029})
            if (d.GetDlgItem(id))
                Field(d, id)->setText("3");
        d.OnCancel();
    });
    CInterchangeDlg interchange;
    interchange.SetMatrixSize(4, 0);
    EXPECT_EQ(interchange.DoModal(), IDCANCEL);
    EXPECT_EQ(interchange.Row1(), 1);
    EXPECT_EQ(interchange.Row2(), 1);

    CMultRowDlg mult;
    mult.SetMatrixSize(4, 0);
    mult.DoModal();
    EXPECT_EQ(mult.Scalar(), "1");

    CAddMultRowDlg add;
    add.SetMatrixSize(4, 0);
    add.DoModal();
    EXPECT_EQ(add.Scalar(), "0");

    CPivotDlg pivot;
    pivot.SetMatrixSize(4, 4);
    pivot.DoModal();
    EXPECT_EQ(pivot.Row(), 0);

    CScalarDlg scalar;
    scalar.DoModal();
    EXPECT_EQ(scalar.Scalar(), "1");
}

TEST(RowDialogs, OkReturnsTheFields) {
    ModalAnswer answer([](CDialog& d) {
        // The cast holds because both dialogs run in this test are COperandDlg. Rows are left
        // alone, so OK returns the defaults 2 and 1.
        if (CNumEdit* scalar = static_cast<COperandDlg&>(d).ScalarEdit())
            scalar->setText("-2/4");
        Ok(d, {});
    });
    CAddMultRowDlg add;
    add.SetMatrixSize(3, 0);
    EXPECT_EQ(add.DoModal(), IDOK);
    EXPECT_EQ(add.TargetRow(), 2);
    EXPECT_EQ(add.SourceRow(), 1);
    EXPECT_EQ(add.Scalar(), "-2/4") << "the text as typed";

    CScalarDlg scalar;
    scalar.DoModal();
    EXPECT_EQ(scalar.Scalar(), "-2/4");
}

// The neutral value depends on the operation: 1 where the scalar multiplies a row or the matrix, 0
// where a multiple of one row is added to another.
TEST(RowDialogs, AnEmptyScalarFieldReadsAsTheValueThatDoesNothing) {
    ModalAnswer answer([](CDialog& d) { Ok(d, {}); });
    CMultRowDlg mult;
    mult.SetMatrixSize(2, 0);
    EXPECT_EQ(mult.DoModal(), IDOK);
    EXPECT_EQ(mult.Scalar(), "1");
    CAddMultRowDlg add;
    add.SetMatrixSize(2, 0);
    add.DoModal();
    EXPECT_EQ(add.Scalar(), "0");
    CScalarDlg scalar;
    scalar.DoModal();
    EXPECT_EQ(scalar.Scalar(), "1");
}

struct RefusalCase {
    std::string name;
    // Each call makes a new dialog, and the caller owns the raw pointer.
    std::function<CDialog*()> make; // rows 3, columns 4
    // The control number of the one field that is changed; the others keep their defaults, and
    // some cases rely on that.
    int field;
    QString text;
    std::string message; // "" when the field is accepted
};

// The factories return an unparented dialog with its size set, since the row limits must be known
// before OK is pressed. Where the operation concerns rows alone, the column count is given as 0.
CDialog* Interchange() {
    auto* d = new CInterchangeDlg;
    d->SetMatrixSize(3, 0);
    return d;
}
CDialog* MultRow() {
    auto* d = new CMultRowDlg;
    d->SetMatrixSize(3, 0);
    return d;
}
CDialog* AddMultRow() {
    auto* d = new CAddMultRowDlg;
    d->SetMatrixSize(3, 0);
    return d;
}
CDialog* Pivot() {
    auto* d = new CPivotDlg;
    d->SetMatrixSize(3, 4);
    return d;
}
CDialog* CombineRows() {
    auto* d = new CCombineRowsDlg;
    d->SetMatrixSize(3, 0);
    return d;
}
// A scalar for the whole matrix has no row or column to check, so no size is set.
CDialog* Scalar() {
    return new CScalarDlg;
}
// Twelve rows show that the upper limit comes from the matrix: row 12 is accepted here, while row
// 4 is refused in the dialogs with three.
CDialog* TwelveRows() {
    auto* d = new CInterchangeDlg;
    d->SetMatrixSize(12, 0);
    return d;
}

class FieldRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Plants one text, presses OK once, and checks the three signs of a refusal: the dialog is not
// accepted, exactly one message appears, and the offending field is selected so that the next key
// replaces its text.
TEST_P(FieldRefusal, ShowsTheMessageAndKeepsTheDialogOpen) {
    const RefusalCase& c = GetParam();
    MessageRecorder messages;
    ModalAnswer answer([&](CDialog& d) { Ok(d, {{c.field, c.text}}); });
    std::unique_ptr<CDialog> dlg(c.make());
    const int result = dlg->DoModal();
    // An empty message marks a case that must pass, so it needs both IDOK and silence.
    if (c.message.empty()) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(messages.Texts().empty());
        return;
    }
    // Nobody cancelled: ModalAnswer returns IDCANCEL for a dialog that has not been accepted.
    EXPECT_EQ(result, IDCANCEL) << "still open";
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Field(*dlg, c.field)->selectedText(), c.text) << "the field is selected";
}

// The wording depends on the kind of failure. "x" and "1.5" are no integers. In the row fields of
// Multiply Row and Combine Rows a negative number asks for a positive integer, while Pivot answers
// "-2" with the range. A zero scalar is recognised by value, so "0", "0/5", "-0" and "0.0" are all
// refused where a row itself is scaled, but 0 passes as the source scalar of Combine Rows and for
// the whole matrix. "CombineSameRows" changes just the source to 2, which collides with the
// default target 2.
INSTANTIATE_TEST_SUITE_P(
    RowDialogs, FieldRefusal,
    ::testing::Values(
        RefusalCase{"InterchangeNotANumber", Interchange, 1003, "x", "Please enter an integer."},
        RefusalCase{"InterchangeBeyondTheRows", Interchange, 1004, "4",
                    "Please enter an integer between 1 and 3."},
        RefusalCase{"InterchangeZero", Interchange, 1003, "0",
                    "Please enter an integer between 1 and 3."},
        RefusalCase{"InterchangeLastRow", Interchange, 1004, "3", ""},
        RefusalCase{"RowsBeyondTenOfALargeMatrix", TwelveRows, 1003, "12", ""},
        RefusalCase{"MultRowNegative", MultRow, 1009, "-1", "Please enter a positive integer."},
        RefusalCase{"MultRowBeyondTheRows", MultRow, 1009, "5",
                    "Please enter an integer between 1 and 3."},
        RefusalCase{"MultRowScalarZero", MultRow, 1010, "0", CVorlenDoc::kZeroRowScalarText},
        RefusalCase{"MultRowScalarZeroOverFive", MultRow, 1010, "0/5",
                    CVorlenDoc::kZeroRowScalarText},
        RefusalCase{"MultRowScalarMinusZero", MultRow, 1010, "-0", CVorlenDoc::kZeroRowScalarText},
        RefusalCase{"MultRowScalarZeroPointZero", MultRow, 1010, "0.0",
                    CVorlenDoc::kZeroRowScalarText},
        RefusalCase{"MultRowScalarTenth", MultRow, 1010, "0.1", ""},
        RefusalCase{"ScalarMultZero", Scalar, 1045, "0", ""},
        RefusalCase{"AddMultRowEmpty", AddMultRow, 1004, "", "Please enter a positive integer."},
        RefusalCase{"AddMultRowSpacesAround", AddMultRow, 1004, " 3 ", ""},
        RefusalCase{"PivotNotANumber", Pivot, 1029, "1.5", "Please enter an integer."},
        RefusalCase{"PivotRowZero", Pivot, 1029, "0", "Please enter an integer between 1 and 3."},
        RefusalCase{"PivotColumnBeyond", Pivot, 1030, "5",
                    "Please enter an integer between 1 and 4."},
        RefusalCase{"PivotNegative", Pivot, 1030, "-2", "Please enter an integer between 1 and 4."},
        RefusalCase{"CombineTargetScalarZero", CombineRows, 1016, "0",
                    CVorlenDoc::kZeroTargetScalarText},
        RefusalCase{"CombineTargetScalarZeroOverFive", CombineRows, 1016, "-0/5",
                    CVorlenDoc::kZeroTargetScalarText},
        RefusalCase{"CombineTargetScalarThird", CombineRows, 1016, "1/3", ""},
        RefusalCase{"CombineSourceScalarZero", CombineRows, 1017, "0", ""},
        RefusalCase{"CombineTargetRowBeyond", CombineRows, 1003, "4",
                    "Please enter an integer between 1 and 3."},
        RefusalCase{"CombineSourceRowZero", CombineRows, 1004, "0",
                    "Please enter an integer between 1 and 3."},
        RefusalCase{"CombineSourceRowNegative", CombineRows, 1004, "-1",
                    "Please enter a positive integer."},
        RefusalCase{"CombineSameRows", CombineRows, 1004, "2", CVorlenDoc::kSameRowsText}),
    ByName());

// With three rows the arrows run from 1 to 3 and wrap: a step down from 1 gives 3, and a step up
// from 3 gives 1. The Up key in the second field takes its default 2 to 3.
TEST(RowDialogs, ArrowsWrapAtTheEndsButTypedNumbersAreNotBounded) {
    ModalAnswer answer([](CDialog& d) {
        auto& dlg = static_cast<CInterchangeDlg&>(d);
        EXPECT_EQ(dlg.Arrows(0)->Lower(), 1);
        EXPECT_EQ(dlg.Arrows(0)->Upper(), 3);
        dlg.Arrows(0)->Step(-1);
        EXPECT_EQ(Field(d, 1003)->text(), "3") << "down from 1 wraps to the last row";
        dlg.Arrows(0)->Step(+1);
        EXPECT_EQ(Field(d, 1003)->text(), "1");
        QTest::keyClick(Field(d, 1004), Qt::Key_Up);
        EXPECT_EQ(Field(d, 1004)->text(), "3");
        Field(d, 1004)->setText("7");
        // The position is read back from the text without being clamped to 3, which is why the
        // range has to be checked when OK is pressed.
        EXPECT_EQ(dlg.Arrows(1)->GetPos(), 7);
        d.OnCancel();
    });
    CInterchangeDlg dlg;
    dlg.SetMatrixSize(3, 0);
    dlg.DoModal();
}

// Clicks the real buttons, so the path from a button's number to the field is covered as well as
// the field's operations.
TEST(RowDialogs, TheKeypadTypesIntoTheScalarField) {
    ModalAnswer answer([](CDialog& d) {
        const auto press = [&](int id) {
            auto* key = qobject_cast<CVorlenButton*>(d.GetDlgItem(id));
            // A failed ASSERT in a lambda leaves the lambda alone; the test goes on with the next
            // key.
            ASSERT_NE(key, nullptr) << id;
            key->click();
        };
        // The digit keys are numbered in sequence from IDC_KEY_1, so + 2 is the key 3 and + 7 the
        // key 8. The sign is pressed in mid-fraction and applies to the whole text, giving "-3/4",
        // from which the backspace takes the 4.
        for (int id :
             std::initializer_list<int>{IDC_KEY_1 + 2, IDC_KEY_BAR, IDC_KEY_1 + 3, IDC_KEY_SIGN,
                                        IDC_KEY_BACK, IDC_KEY_1 + 7, IDC_KEY_RECIP})
            press(id);
        d.OnOK();
    });
    CScalarDlg dlg;
    dlg.DoModal();
    // 3 / 4 +/- <-- 8: -3/8, and 1/x: -8/3.
    EXPECT_EQ(dlg.Scalar(), "-8/3");
}

// Tab walks the fields in the order the line reads, then Cancel and OK;
// the keypad's keys, the arrows and the labels take no focus.
struct TabCase {
    std::string name;
    std::function<CDialog*()> make;
    std::vector<std::string> order; // object names: control numbers
};

class TabOrder : public ::testing::TestWithParam<TabCase> {};

// Follows Qt's focus chain and notes the controls that Tab would stop at. The expected lists
// follow the line on screen and not the control numbers: Multiply Row has its scalar 1010 ahead of
// the row 1009.
TEST_P(TabOrder, FieldsThenCancelAndOk) {
    std::unique_ptr<CDialog> dlg(GetParam().make());
    dlg->OnInitDialog();
    std::vector<std::string> order;
    // The chain is a ring through the dialog and its children, so the walk ends when it is back at
    // the dialog.
    for (QWidget* w = dlg->nextInFocusChain(); w != dlg.get(); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dlg.get()))
            order.push_back(w->objectName().toStdString());
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    RowDialogs, TabOrder,
    ::testing::Values(TabCase{"Interchange", Interchange, {"1003", "1004", "2", "1"}},
                      TabCase{"MultRow", MultRow, {"1010", "1009", "2", "1"}},
                      TabCase{"AddMultRow", AddMultRow, {"1003", "1016", "1004", "2", "1"}},
                      TabCase{"Pivot", Pivot, {"1029", "1030", "2", "1"}},
                      TabCase{
                          "CombineRows", CombineRows, {"1016", "1003", "1017", "1004", "2", "1"}},
                      TabCase{"Scalar", Scalar, {"1045", "2", "1"}}),
    ByName());

// The geometry is read without showing or initialising the dialog, so the positions must already
// be fixed by its constructor.
TEST(RowDialogs, TheKeypadIsAGridOfSixteenPictures) {
    CMultRowDlg dlg;
    const QRect seven = dlg.GetDlgItem(IDC_KEY_1 + 6)->geometry();
    const QRect ce = dlg.GetDlgItem(IDC_KEY_CE)->geometry();
    EXPECT_EQ(seven.size(), QSize(22, 22)) << "the size of one picture";
    EXPECT_GT(seven.top(), dlg.ScalarEdit()->geometry().bottom()) << "below the fields";
    EXPECT_LT(ce.bottom(), dlg.GetDlgItem(IDC_OK)->geometry().top()) << "above OK and Cancel";
    int keys = 0;
    // Asks for the key at each of the 4 by 4 cells and counts those that have a button behind
    // them; a missing one lowers the total.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            keys += qobject_cast<CVorlenButton*>(dlg.GetDlgItem(KeypadKeyAt(c, r))) ? 1 : 0;
    EXPECT_EQ(keys, 16);
}

// ---------------------------------------------------------------------------
// A scalar typed with a leading point, on the keyboard or the keypad, is
// the value the user meant: ".5" is a half, not 5.

// One thing typed into a scalar dialog's field: keyboard keys or a keypad
// button.
using Entry = std::function<void(COperandDlg&)>;

// Real key events, so the field's typing filter takes part, unlike with setText. The pointer
// itself is kept, so pass a string literal.
Entry Keys(const char* keys) {
    return [keys](COperandDlg& d) { QTest::keyClicks(d.ScalarEdit(), keys); };
}
// The numpad's point differs from the main one by its modifier, and it has to produce the same
// "0.".
Entry NumpadPoint() {
    return
        [](COperandDlg& d) { QTest::keyClick(d.ScalarEdit(), Qt::Key_Period, Qt::KeypadModifier); };
}
Entry SelectAll() {
    return [](COperandDlg& d) { QTest::keyClick(d.ScalarEdit(), Qt::Key_A, Qt::ControlModifier); };
}
// Goes through the button and so through the dialog's wiring to the field; a missing button ends
// just this entry and fails the test.
Entry Button(int id) {
    return [id](COperandDlg& d) {
        auto* key = qobject_cast<CVorlenButton*>(d.GetDlgItem(id));
        ASSERT_NE(key, nullptr) << id;
        key->click();
    };
}

enum class Which { MultRow, AddMultRow, Scalar };

// Builds the dialogs with two rows, so that their default rows 1 and 2 are within range and OK can
// be refused on account of the scalar alone.
std::unique_ptr<COperandDlg> MakeScalarDialog(Which which) {
    switch (which) {
    case Which::MultRow: {
        auto d = std::make_unique<CMultRowDlg>();
        d->SetMatrixSize(2, 0);
        return d;
    }
    case Which::AddMultRow: {
        auto d = std::make_unique<CAddMultRowDlg>();
        d->SetMatrixSize(2, 0);
        return d;
    }
    // Takes Which::Scalar and gives the function a return value on each path.
    default:
        return std::make_unique<CScalarDlg>();
    }
}

// A row of the table: the entries run in order on the field that already holds `start`.
struct ScalarCase {
    std::string name;
    Which which;
    std::string start; // the field's text before
    std::vector<Entry> entries;
    std::string scalar; // what OK returns
    friend void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }
};

class ScalarEntry : public ::testing::TestWithParam<ScalarCase> {};

// The entries run while the dialog is being worked, then OK is pressed, and the scalar is read
// from the dialog object after DoModal has returned.
TEST_P(ScalarEntry, OkReturnsTheValueTyped) {
    const ScalarCase& c = GetParam();
    ModalAnswer answer([&](CDialog& d) {
        auto& k = static_cast<COperandDlg&>(d);
        // Set without key events; the Select All cases need a full field to replace. An empty text
        // leaves the field as it opens.
        k.ScalarEdit()->setText(QString::fromStdString(c.start));
        for (const Entry& e : c.entries)
            e(k);
        d.OnOK();
    });
    std::unique_ptr<COperandDlg> dlg = MakeScalarDialog(c.which);
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(dlg->Scalar().toStdString(), c.scalar);
}

constexpr int kKey5 = IDC_KEY_1 + 4;

const ScalarCase kScalarEntries[] = {
    {"MultRowPointFive", Which::MultRow, "", {Keys(".5")}, "0.5"},
    {"MultRowMinusPointFive", Which::MultRow, "", {Keys("-.5")}, "-0.5"},
    {"MultRowNumpadPointFive", Which::MultRow, "", {NumpadPoint(), Keys("5")}, "0.5"},
    {"MultRowKeypadPointFive", Which::MultRow, "", {Button(IDC_KEY_POINT), Button(kKey5)}, "0.5"},
    {"AddMultRowPointFive", Which::AddMultRow, "", {Keys(".5")}, "0.5"},
    {"AddMultRowKeypadMinusPointFive",
     Which::AddMultRow,
     "",
     {Button(IDC_KEY_SIGN), Button(IDC_KEY_POINT), Button(kKey5)},
     "-0.5"},
    {"ScalarPointTwentyFive", Which::Scalar, "", {Keys(".25")}, "0.25"},
    {"ScalarKeypadPointFive", Which::Scalar, "", {Button(IDC_KEY_POINT), Button(kKey5)}, "0.5"},
    {"ScalarSelectAllThenPointFive", Which::Scalar, "12", {SelectAll(), Keys(".5")}, "0.5"},
    {"ScalarSelectAllThenKeypadPoint",
     Which::Scalar,
     "3/4",
     {SelectAll(), Button(IDC_KEY_POINT), Button(kKey5)},
     "0.5"},
};
INSTANTIATE_TEST_SUITE_P(RowDialogs, ScalarEntry, ::testing::ValuesIn(kScalarEntries), ByName());

// The whole road: ".5" typed into Multiply Row and Add Mult Row halves the
// row and labels it 0.5, not 5.
TEST(RowDialogs, APointFiveScalarHalvesTheRow) {
    // One handler answers both commands below; the rows keep their defaults.
    ModalAnswer answer([](CDialog& d) {
        QTest::keyClicks(static_cast<COperandDlg&>(d).ScalarEdit(), ".5");
        d.OnOK();
    });
    CVorlenDoc doc;
    FractionMatrix m(2, 2);
    // Set counts rows and columns from 1, while At, used in the checks, counts from 0: the 4 put
    // at (1, 1) is read back at (0, 0).
    m.Set(1, 1, Fraction(4));
    m.Set(2, 2, Fraction(6));
    doc.AppendMatrix(m, 0, 0);

    ASSERT_TRUE(RunOperandCommand(ID_MULTIPLY_ROW, doc, nullptr));
    const ElemMatrix* multiplied = doc.CurrentMatrix();
    ASSERT_EQ(multiplied->labels.size(), 2u);
    EXPECT_EQ(multiplied->labels[0], "0.5R1") << "the text as typed, with its zero";
    // Half of the 4 in the first row.
    EXPECT_EQ(multiplied->At(0, 0).numText, "2");

    // Works on the result of the first command and not on the starting matrix. Row 1 now begins
    // with 2, so row 2 gains 0.5 times 2 and its first entry is 0 + 1 = 1; from the original 4 it
    // would have been 2.
    ASSERT_TRUE(RunOperandCommand(ID_ADD_MULT_ROW, doc, nullptr));
    const ElemMatrix* added = doc.CurrentMatrix();
    ASSERT_EQ(added->labels.size(), 2u);
    // Labels are held by row, and the changed row is now the second.
    EXPECT_EQ(added->labels[1], "R2+0.5R1");
    EXPECT_EQ(added->At(1, 0).numText, "1");
}

} // namespace

namespace {

// Shows the dialog itself and uses no ModalAnswer, since this is about the selection a user meets
// on opening. OnInitDialog is called by hand because DoModal is not used. The 2 has to replace the
// 1; without the selection the field would hold both digits.
TEST(RowDialogs, TheFirstFieldOpensSelectedSoTypingReplacesIt) {
    CPivotDlg dlg;
    dlg.SetMatrixSize(3, 3);
    dlg.OnInitDialog();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QLineEdit* row = Field(dlg, 1029);
    EXPECT_EQ(row->selectedText(), "1");
    QTest::keyClicks(row, "2");
    EXPECT_EQ(row->text(), "2");
    dlg.OnCancel();
}

} // namespace

namespace {

// Combine Rows: what it opens with, what Cancel and OK on empty fields
// leave (nothing to do), what OK returns, the keypad typing into the
// scalar field in focus, and the whole road to the labelled result.
TEST(CombineRowsDialog, OpensWithRowsTwoAndOneAndCancelLeavesWhatDoesNothing) {
    QString target, source;
    ModalAnswer answer([&](CDialog& d) {
        target = Field(d, 1003)->text();
        source = Field(d, 1004)->text();
        // A target scalar of 0 would be refused on OK. Cancel does not look at the fields, so it
        // closes with this text in place.
        Field(d, 1016)->setText("0");
        Field(d, 1017)->setText("5");
        d.OnCancel();
    });
    CCombineRowsDlg dlg;
    dlg.SetMatrixSize(3, 0);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(target, "2");
    EXPECT_EQ(source, "1");
    // One times the target row plus zero times the source row is the target row unchanged.
    EXPECT_EQ(dlg.TargetScalar(), "1");
    EXPECT_EQ(dlg.SourceScalar(), "0");
}

TEST(CombineRowsDialog, OkReturnsTheFieldsAndEmptyScalarsReadAsOneAndZero) {
    // Rows are set and scalars left empty here; further down it is the other way round, which
    // checks the two kinds of defaults separately.
    ModalAnswer answer([](CDialog& d) { Ok(d, {{1003, "3"}, {1004, "1"}}); });
    CCombineRowsDlg empty;
    empty.SetMatrixSize(3, 0);
    EXPECT_EQ(empty.DoModal(), IDOK);
    EXPECT_EQ(empty.TargetScalar(), "1");
    EXPECT_EQ(empty.SourceScalar(), "0");
    EXPECT_EQ(empty.TargetRow(), 3);
    EXPECT_EQ(empty.SourceRow(), 1);

    // Installed on top of `answer`, so it handles the next dialog; when the test ends it is
    // destroyed first and puts the older handler back.
    ModalAnswer typed([](CDialog& d) { Ok(d, {{1016, "3"}, {1017, "-2/4"}}); });
    CCombineRowsDlg dlg;
    dlg.SetMatrixSize(3, 0);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.TargetScalar(), "3");
    EXPECT_EQ(dlg.SourceScalar(), "-2/4") << "the text as typed";
    EXPECT_EQ(dlg.TargetRow(), 2);
    EXPECT_EQ(dlg.SourceRow(), 1);
}

// This dialog has two scalar fields but one keypad, so the focus decides where a key goes. The 7
// goes to one field, then the sign and the 2 to the other, and each must hold just its own keys.
TEST(CombineRowsDialog, TheKeypadTypesIntoTheScalarFieldInFocus) {
    CCombineRowsDlg dlg;
    dlg.SetMatrixSize(3, 0);
    dlg.OnInitDialog();
    dlg.show();
    // The dialog has to be on screen, as the keypad goes by the focus, and this test sets it with
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const auto press = [&](int id) { qobject_cast<CVorlenButton*>(dlg.GetDlgItem(id))->click(); };
    // click() does not move the focus to the button, so the field chosen here is still the one in
    // focus when the key acts.
    dlg.ScalarEditAt(2)->setFocus();
    press(IDC_KEY_1 + 6);
    dlg.ScalarEditAt(0)->setFocus();
    press(IDC_KEY_SIGN);
    press(IDC_KEY_1 + 1);
    EXPECT_EQ(dlg.ScalarEditAt(0)->text(), "-2");
    EXPECT_EQ(dlg.ScalarEditAt(2)->text(), "7");
    dlg.OnCancel();
}

// The rows are (2, 0, 4) and (3, 1, 0), with entries that were not set counting as 0. With the
// default target 2 and source 1, 3R2-2R1 is (9-4, 3-0, 0-8), which gives 5, 3 and -8.
TEST(CombineRowsDialog, TheCommandAppendsTheCombinationLabelledWithTheTypeKept) {
    ModalAnswer answer([](CDialog& d) { Ok(d, {{1016, "3"}, {1017, "-2"}}); });
    CVorlenDoc doc;
    FractionMatrix m(2, 3);
    m.Set(1, 1, Fraction(2));
    m.Set(1, 3, Fraction(4));
    m.Set(2, 1, Fraction(3));
    m.Set(2, 2, Fraction(1));
    // The matrix is appended as Augmented and not Normal, so that a result which lost its type
    // would be noticed.
    doc.AppendMatrix(m, Augmented, 0);
    ASSERT_TRUE(RunOperandCommand(ID_COMBINE_ROWS, doc, nullptr));
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    const ElemMatrix& combined = doc.m_matrices.back();
    EXPECT_EQ(combined.type, Augmented);
    // There is one label for each row, and a row that the operation left alone carries the text
    // "NULL".
    EXPECT_EQ(combined.labels, (std::vector<std::string>{"NULL", "3R2-2R1"}));
    EXPECT_EQ(combined.At(1, 0).numText, "5");
    EXPECT_EQ(combined.At(1, 1).numText, "3");
    EXPECT_EQ(combined.At(1, 2).numText, "-8");
}

TEST(CombineRowsDialog, CancelAppendsNothing) {
    MessageRecorder messages;
    ModalAnswer answer([](CDialog& d) { d.OnCancel(); });
    CVorlenDoc doc;
    doc.AppendMatrix(FractionMatrix(2, 2), Normal, 0);
    // The command returns true even though the dialog was cancelled, so its return value does not
    // say whether a matrix was added. The count of matrices does.
    ASSERT_TRUE(RunOperandCommand(ID_COMBINE_ROWS, doc, nullptr));
    EXPECT_EQ(doc.m_matrices.size(), 1u);
    EXPECT_TRUE(messages.Texts().empty());
}

} // namespace
