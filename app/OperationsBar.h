// The Operations Bar: 25 picture buttons in groups, docked at the right
// (or left) edge of the main window, sending the same commands as the menu.
#pragma once

#include "res/CommandIds.h"

#include <array>

// One button: its command, where it sits on the bar (in dialog units of the
// bar's layout) and its picture sheet.
struct OpsButtonSpec {
    int id;
    int x, y;
    const char* sheet;
};

// The buttons, in the order the frame keeps their flags (button 1 first).
inline constexpr std::array<OpsButtonSpec, 25> kOpsButtons{{
    {ID_ADD_MULT_ROW, 60, 140, "ops_add_mult_row.png"},
    {ID_MULTIPLY_ROW, 35, 140, "ops_mult_row.png"},
    {ID_INTERCHANGE, 10, 140, "ops_interchange.png"},
    {ID_PIVOT, 85, 140, "ops_pivot.png"},
    {ID_ENTER_MATRIX, 6, 222, "ops_enter.png"},
    {ID_REVISE_MATRIX, 6, 198, "ops_revise.png"},
    {ID_TRANSPOSE, 10, 10, "ops_transpose.png"},
    {ID_UNDO_OPERATION, 54, 222, "ops_undo.png"},
    {ID_INVERSE, 10, 30, "ops_inverse.png"},
    {ID_RREF, 10, 110, "ops_rref.png"},
    {ID_SCALAR_MULT, 10, 90, "ops_scalar.png"},
    {ID_ADJOINT, 10, 50, "ops_adjoint.png"},
    {ID_DETERMINANT, 10, 70, "ops_determinant.png"},
    {ID_ADD_MATRICES, 60, 175, "ops_plus.png"},
    {ID_SUBTRACT_MATRICES, 85, 175, "ops_minus.png"},
    {ID_MULTIPLY_MATRICES, 10, 175, "ops_times.png"},
    {ID_COMMUTE_MATRICES, 35, 175, "ops_commute.png"},
    {ID_MEM_STO, 86, 10, "ops_store.png"},
    {ID_MEM_RCL, 86, 82, "ops_recall.png"},
    {ID_MEM_A, 86, 24, "ops_mem_a.png"},
    {ID_MEM_B, 86, 38, "ops_mem_b.png"},
    {ID_MEM_C, 86, 52, "ops_mem_c.png"},
    {ID_MEM_D, 86, 67, "ops_mem_d.png"},
    {ID_DECIMALS, 84, 110, "ops_decimals.png"},
    {ID_NUMPAD, 54, 198, "ops_numpad.png"},
}};

// Group boxes and labels of the bar, in dialog units.
struct OpsBoxSpec {
    const char* title;
    int x, y, w, h;
};
inline constexpr std::array<OpsBoxSpec, 4> kOpsGroups{{
    {"Matrix Operations", 5, 0, 75, 135},
    {"Mem", 82, 0, 26, 103},
    {"Row Operations", 5, 130, 105, 35},
    {"Binary Operations", 5, 165, 105, 30},
}};
struct OpsLabelSpec {
    const char* text;
    int x, y;
};
inline constexpr std::array<OpsLabelSpec, 7> kOpsLabels{{
    {"Transpose", 35, 15},
    {"Inverse", 35, 35},
    {"Adjoint", 35, 55},
    {"Determinant", 35, 75},
    {"Scalar Mult.", 35, 95},
    {"R.R.E.F.", 40, 115},
    {"Start", 13, 240},
}};
// The bar's size in dialog units.
inline constexpr int kOpsBarWidth = 112, kOpsBarHeight = 250;
// Pixels per dialog unit, for the bar's small sans-serif font.
inline constexpr double kDluX = 1.75, kDluY = 1.75;

// The position (1-based, as the flags are numbered) of the button that
// sends `id`, or 0.
constexpr int OpsButtonNumber(int id) {
    for (std::size_t i = 0; i < kOpsButtons.size(); ++i)
        if (kOpsButtons[i].id == id)
            return static_cast<int>(i) + 1;
    return 0;
}
