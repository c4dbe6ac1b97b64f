// The keypad: sixteen picture buttons in a 4 x 4 grid, the same in every
// dialog that has one ("7" "8" "9" "<--" / "4" "5" "6" "+/-" / "1" "2" "3"
// "1/x" / "0" "." "/" "CE"), each with its fixed control number.
#pragma once

#include <array>
#include <functional>

class CDialog;
class CNumEdit;
class CVorlenButton;

enum KeypadId : int {
    IDC_KEY_1 = 1055, // 1055 .. 1063: "1" .. "9"
    IDC_KEY_9 = 1063,
    IDC_KEY_0 = 1064,
    IDC_KEY_POINT = 1065,
    IDC_KEY_BAR = 1066,
    IDC_KEY_CE = 1067,
    IDC_KEY_SIGN = 1068,
    IDC_KEY_BACK = 1069,
    IDC_KEY_RECIP = 1071,
};

// Where the grid's top left key sits, in dialog units. The keys follow
// one another a picture's size plus kKeypadGap pixels apart, across and
// down, so that neighbouring keys never touch.
struct KeypadGrid {
    int x;
    int y;
};
inline constexpr int kKeypadGap = 6;

// The key's control number at column `c`, row `r` of the grid.
int KeypadKeyAt(int c, int r);

// The character a key types: its digit, '.', '/', or Backspace (8); 0 for
// "CE", "+/-" and "1/x", which are operations rather than characters.
char KeypadChar(int id);

// Places the sixteen buttons on `dialog` in a regular grid, each with the
// size of its picture; a press calls onKey with the key's number. The
// buttons take no focus, so the field being typed into keeps it.
std::array<CVorlenButton*, 16> CreateKeypad(CDialog& dialog, const KeypadGrid& grid,
                                            std::function<void(int id)> onKey);

// A key of a scalar dialog's keypad, applied to its entry field.
void KeypadToEdit(int id, CNumEdit& edit);
