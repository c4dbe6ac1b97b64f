/*
 * Describes each operand dialog as constant data: an array of fields, an array of signs where
 * pictures stand between fields, and a table that joins them with the size, labels and button
 * corners. The constructors at the end only hand their table to COperandDlg, which keeps a
 * reference to it, so the tables must have static storage. A field's place in its array is also
 * its index: the signs' left and right and the accessors in OperandDlgs.h, such as Number(1) or
 * ScalarAt(2), depend on it. Reordering an array therefore means changing those as well, and it
 * alters the tab order.
 */
#include "ui/dialogs/OperandDlgs.h"

#include "model/VorlenDoc.h"

namespace {

using F = OperandField;
using T = OperandDlgTable;

// Two rows, each named on its left.
constexpr OperandField kInterchangeFields[] = {
    {.kind = F::Row,
     .id = 1003,
     .label = "&Row",
     .at = {25, 5, 20, 15},
     .start = 1,
     .cancelled = 1},
    {.kind = F::Row,
     .id = 1004,
     .label = "Ro&w",
     .at = {25, 25, 20, 15},
     .start = 2,
     .cancelled = 1},
};
// Without sameRowsRefused, OK also accepts the same row twice. Labels and numbers keep their
// defaults, so "-1" is a valid integer here and is refused by the range, not as text.
constexpr OperandDlgTable kInterchange{.title = "Interchange Rows",
                                       .width = 106,
                                       .height = 42,
                                       .fields = kInterchangeFields,
                                       .cancel = {60, 5},
                                       .ok = {60, 25}};

// The line reads: scalar x row, each field named by a label above it. A
// scalar of 0 is refused: it would wipe the row out.
constexpr OperandField kMultRowFields[] = {
    {.kind = F::Scalar,
     .id = 1010,
     .label = "&Scalar:",
     .at = {2, 10, 58, 14},
     .zeroRefused = CVorlenDoc::kZeroRowScalarText},
    {.kind = F::Row, .id = 1009, .label = "&Row:", .at = {74, 10, 24, 14}, .start = 1},
};
// The indices count in kMultRowFields. The scalar ends at 2 + 58 = 60 and the row begins at 74,
// which leaves 14 units for the picture.
constexpr OperandSign kMultRowSigns[] = {
    {.picture = "sign_times.png", .name = "times", .left = 0, .right = 1}};
// The row field has no cancelled value, so it keeps its number on Cancel; the scalar "1" alone
// makes the command do nothing, since 1 x row is the row itself.
constexpr OperandDlgTable kMultRow{.title = "Scalar:            Row:",
                                   .width = 100,
                                   .height = 112,
                                   .fields = kMultRowFields,
                                   .labels = T::LabelsAbove,
                                   .numbers = T::UnsignedNumbers,
                                   .signs = kMultRowSigns,
                                   .emptyScalar = "1",
                                   .keypad = {20, 28},
                                   .cancel = {5, 96},
                                   .ok = {52, 96}};

// The line reads: target row + scalar x row, each field named by a label
// above it, so that it is plain which row changes.
constexpr OperandField kAddMultRowFields[] = {
    {.kind = F::Row, .id = 1003, .label = "&Target row:", .at = {2, 10, 26, 14}, .start = 2},
    {.kind = F::Scalar, .id = 1016, .label = "&Scalar:", .at = {42, 10, 56, 14}},
    {.kind = F::Row, .id = 1004, .label = "&Row:", .at = {112, 10, 26, 14}, .start = 1},
};
// Field 1, the scalar, is the right side of the plus and the left side of the times. Both gaps are
// 14 units: 28 to 42 and 98 to 112.
constexpr OperandSign kAddMultRowSigns[] = {
    {.picture = "sign_plus.png", .name = "plus", .left = 0, .right = 1},
    {.picture = "sign_times.png", .name = "times", .left = 1, .right = 2},
};
// Here the neutral scalar is "0", not "1": target + 0 x row leaves the target as it was, whichever
// rows the two fields still hold after Cancel.
constexpr OperandDlgTable kAddMultRow{.title = " Row:     Scalar:         Row:",
                                      .width = 140,
                                      .height = 112,
                                      .fields = kAddMultRowFields,
                                      .labels = T::LabelsAbove,
                                      .numbers = T::UnsignedNumbers,
                                      .signs = kAddMultRowSigns,
                                      .emptyScalar = "0",
                                      .keypad = {39, 28},
                                      .cancel = {25, 96},
                                      .ok = {72, 96}};

// The line reads: a x target row + b x row, each field named by a label
// above it. An empty a reads "1" and an empty b "0", so that OK on empty
// fields, like Cancel, changes nothing.
constexpr OperandField kCombineRowsFields[] = {
    {.kind = F::Scalar,
     .id = 1016,
     .label = "Scalar &a:",
     .at = {2, 10, 50, 14},
     .emptyScalar = "1",
     .zeroRefused = CVorlenDoc::kZeroTargetScalarText},
    {.kind = F::Row, .id = 1003, .label = "&Target row:", .at = {66, 10, 26, 14}, .start = 2},
    {.kind = F::Scalar, .id = 1017, .label = "Scalar &b:", .at = {106, 10, 50, 14}},
    {.kind = F::Row, .id = 1004, .label = "&Row:", .at = {170, 10, 26, 14}, .start = 1},
};
// Three pictures join four fields, each between field i and field i + 1. The fields end at 52, 92
// and 156 and the next begin at 66, 106 and 170, so each gap is 14 units.
constexpr OperandSign kCombineRowsSigns[] = {
    {.picture = "sign_times.png", .name = "times", .left = 0, .right = 1},
    {.picture = "sign_plus.png", .name = "plus", .left = 1, .right = 2},
    {.picture = "sign_times.png", .name = "times", .left = 2, .right = 3},
};
// The table's "0" serves only b, because a brings its own "1"; together they give 1 x target + 0 x
// row, the target unchanged. The check for equal rows compares fields 1 and 3, which open at 2 and
// 1 and so differ from the start.
constexpr OperandDlgTable kCombineRows{.title = "Combine Rows",
                                       .width = 198,
                                       .height = 112,
                                       .fields = kCombineRowsFields,
                                       .labels = T::LabelsAbove,
                                       .numbers = T::UnsignedNumbers,
                                       .signs = kCombineRowsSigns,
                                       .emptyScalar = "0",
                                       .keypad = {68, 28},
                                       .sameRowsRefused = CVorlenDoc::kSameRowsText,
                                       .cancel = {52, 96},
                                       .ok = {103, 96}};

// A row and a column, each named on its left.
constexpr OperandField kPivotFields[] = {
    {.kind = F::Row,
     .id = 1029,
     .label = "&Row",
     .at = {25, 1, 20, 15},
     .start = 1,
     .cancelled = 0},
    {.kind = F::Column, .id = 1030, .label = "&Col", .at = {25, 21, 20, 15}, .start = 1},
};
// Row 0 lies outside the range from 1 that OK accepts, so it marks a cancelled dialog. The column
// has no cancelled value and says nothing about how the dialog closed; look at the row first.
constexpr OperandDlgTable kPivot{.title = "Pivot",
                                 .width = 106,
                                 .height = 37,
                                 .fields = kPivotFields,
                                 .cancel = {60, 1},
                                 .ok = {60, 21}};

// No zeroRefused here: unlike the scalar in kMultRowFields, a 0 is accepted.
constexpr OperandField kScalarFields[] = {
    {.kind = F::Scalar, .id = 1045, .label = "&Scalar:", .at = {6, 10, 84, 14}},
};
// Cancel ends at 5 + 43 = 48, exactly where OK begins, so moving or widening either button means
// moving the other.
constexpr OperandDlgTable kScalar{.title = "Scalar:",
                                  .width = 96,
                                  .height = 112,
                                  .fields = kScalarFields,
                                  .labels = T::LabelsAbove,
                                  .numbers = T::UnsignedNumbers,
                                  .emptyScalar = "1",
                                  .keypad = {18, 28},
                                  .cancel = {5, 96},
                                  .ok = {48, 96}};

// The value of the determinant found by hand. An empty field reads as
// empty, which the check refuses as no number.
constexpr OperandField kCheckDeterminantFields[] = {
    {.kind = F::Scalar, .id = 1046, .label = "&Determinant:", .at = {6, 10, 84, 14}},
};
// Cancel leaves the same text as OK on an empty field, so the text alone does not tell the two
// apart. A value of 0 is not refused, since it is the right answer for a singular matrix.
constexpr OperandDlgTable kCheckDeterminant{.title = "Check Determinant",
                                            .width = 96,
                                            .height = 112,
                                            .fields = kCheckDeterminantFields,
                                            .labels = T::LabelsAbove,
                                            .numbers = T::UnsignedNumbers,
                                            .emptyScalar = "",
                                            .keypad = {18, 28},
                                            .cancel = {5, 96},
                                            .ok = {48, 96}};

} // namespace

CInterchangeDlg::CInterchangeDlg(QWidget* parent) : COperandDlg(kInterchange, parent) {}
// The scalar takes index 0, so Row() reads Number(1); the scalar itself is read through the base's
// Scalar().
CMultRowDlg::CMultRowDlg(QWidget* parent) : COperandDlg(kMultRow, parent) {}
CAddMultRowDlg::CAddMultRowDlg(QWidget* parent) : COperandDlg(kAddMultRow, parent) {}
// Scalars and rows alternate: ScalarAt takes 0 and 2, Number takes 1 and 3. Scalar() would give
// only a, the first scalar field.
CCombineRowsDlg::CCombineRowsDlg(QWidget* parent) : COperandDlg(kCombineRows, parent) {}
CPivotDlg::CPivotDlg(QWidget* parent) : COperandDlg(kPivot, parent) {}
CScalarDlg::CScalarDlg(QWidget* parent) : COperandDlg(kScalar, parent) {}
CCheckDeterminantDlg::CCheckDeterminantDlg(QWidget* parent)
    : COperandDlg(kCheckDeterminant, parent) {}
