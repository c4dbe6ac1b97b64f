/*
 * Builds the key grid and translates control numbers into what a key shows, types or does.
 * CreateKeypad walks kLayout, sets up one button per cell and reports presses through the caller's
 * onKey. The receiver decides what the number means: KeypadToEdit applies it to a CNumEdit, and
 * KeypadChar gives just the character.
 */
#include "ui/dialogs/Keypad.h"

#include "qt/Dialog.h"
#include "ui/dialogs/NumEdit.h"
#include "ui/dialogs/VorlenButton.h"

namespace {

// Indexed by row, then column. The digit numbers run upwards from IDC_KEY_1 while the top row
// starts at "7", so that cell is 1055 + 6 = 1061.
constexpr int kLayout[4][4] = {
    {IDC_KEY_1 + 6, IDC_KEY_1 + 7, IDC_KEY_9, IDC_KEY_BACK},
    {IDC_KEY_1 + 3, IDC_KEY_1 + 4, IDC_KEY_1 + 5, IDC_KEY_SIGN},
    {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_1 + 2, IDC_KEY_RECIP},
    {IDC_KEY_0, IDC_KEY_POINT, IDC_KEY_BAR, IDC_KEY_CE},
};

// The picture sheet of a key.
QString SheetOf(int id) {
    if (id >= IDC_KEY_1 && id <= IDC_KEY_9)
        return QString("keypad_%1.png").arg(id - IDC_KEY_1 + 1);
    switch (id) {
    case IDC_KEY_0:
        return "keypad_0.png";
    case IDC_KEY_POINT:
        return "keypad_point.png";
    case IDC_KEY_BAR:
        return "keypad_bar.png";
    case IDC_KEY_CE:
        return "keypad_ce.png";
    case IDC_KEY_SIGN:
        return "keypad_sign.png";
    case IDC_KEY_BACK:
        return "keypad_back.png";
    default:
        return "keypad_recip.png";
    }
}

// The key's text, for its accessible name and tooltip.
QString TextOf(int id) {
    if (id >= IDC_KEY_1 && id <= IDC_KEY_9)
        return QString::number(id - IDC_KEY_1 + 1);
    switch (id) {
    case IDC_KEY_0:
        return "0";
    case IDC_KEY_POINT:
        return ".";
    case IDC_KEY_BAR:
        return "/";
    case IDC_KEY_CE:
        return "CE";
    case IDC_KEY_SIGN:
        return "+/-";
    case IDC_KEY_BACK:
        return "<--";
    default:
        return "1/x";
    }
}

// What a key that is not a digit does, for a screen reader, which would
// otherwise only spell out its signs.
QString DescriptionOf(int id) {
    switch (id) {
    case IDC_KEY_POINT:
        return "Decimal point";
    case IDC_KEY_BAR:
        return "Fraction bar";
    case IDC_KEY_CE:
        return "Clear entry";
    case IDC_KEY_SIGN:
        return "Change sign";
    case IDC_KEY_BACK:
        return "Backspace";
    case IDC_KEY_RECIP:
        return "Reciprocal";
    default:
        return QString();
    }
}

} // namespace

// The column comes first here but the row comes first in kLayout; both must be 0 to 3.
int KeypadKeyAt(int c, int r) {
    return kLayout[r][c];
}

char KeypadChar(int id) {
    // This relies on the numbers 1055 to 1063 being consecutive: 1061 gives '1' + 6, which is '7'.
    if (id >= IDC_KEY_1 && id <= IDC_KEY_9)
        return static_cast<char>('1' + (id - IDC_KEY_1));
    switch (id) {
    case IDC_KEY_0:
        return '0';
    case IDC_KEY_POINT:
        return '.';
    case IDC_KEY_BAR:
        return '/';
    case IDC_KEY_BACK:
        return 8;
    default:
        return 0;
    }
}

std::array<CVorlenButton*, 16> CreateKeypad(CDialog& dialog, const KeypadGrid& grid,
                                            std::function<void(int id)> onKey) {
    std::array<CVorlenButton*, 16> buttons{};
    // 15 x 15 units in the template; the picture's own size counts.
    const QRect first = dialog.DialogRect(grid.x, grid.y, 15, 15);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int id = KeypadKeyAt(c, r);
            auto* button = new CVorlenButton(&dialog);
            button->setObjectName(QString::number(id));
            button->setAccessibleName(TextOf(id));
            button->setAccessibleDescription(DescriptionOf(id));
            button->setToolTip(TextOf(id));
            // COperandDlg::KeypadTarget depends on this, since it looks for the scalar field that
            // still has the focus when a key is pressed.
            button->setFocusPolicy(Qt::NoFocus);
            button->Attach(":/images/" + SheetOf(id));
            // With an empty size hint the key falls back to the 15 x 15 unit area, so it never
            // ends up with an empty rectangle for that reason.
            const QSize size = button->sizeHint().isEmpty() ? first.size() : button->sizeHint();
            // With a picture 40 pixels wide, column 2 starts 2 * (40 + 6) = 92 pixels right of the
            // first key. The step uses this button's own size, so the grid is even only while the
            // pictures are equally large.
            const QPoint at = first.topLeft() + QPoint(c * (size.width() + kKeypadGap),
                                                       r * (size.height() + kKeypadGap));
            button->setGeometry(QRect(at, size));
            // The lambda keeps its own copies of onKey and id, because it runs after this call has
            // returned.
            QObject::connect(button, &CVorlenButton::clicked, &dialog, [onKey, id] { onKey(id); });
            // The array is filled row by row: "+/-" in row 1, column 3 lands at index 7.
            buttons[static_cast<std::size_t>(r * 4 + c)] = button;
        }
    return buttons;
}

void KeypadToEdit(int id, CNumEdit& edit) {
    switch (id) {
    case IDC_KEY_CE:
        edit.ClearEntry();
        break;
    case IDC_KEY_SIGN:
        edit.ToggleSign();
        break;
    case IDC_KEY_RECIP:
        edit.Reciprocal();
        break;
    default:
        edit.InsertKey(KeypadChar(id));
        break;
    }
}
