// The Operations Bar's frame: its group boxes, labels and size. Its 25
// picture buttons are rows of the command table (res/Commands.h).
#pragma once

#include <array>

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
