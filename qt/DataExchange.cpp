/*
 * Moves numbers between line edits and variables. ReadInteger parses the text, the DDX functions
 * turn its failure into a message through Refuse, and the InRange pair adds the bounds check
 * before storing anything. A refusal returns false all the way up, so a caller can chain exchanges
 * with && and stop at the first bad field.
 */
#include "qt/DataExchange.h"

#include "seams/MessageBox.h"

#include <QLineEdit>
#include <climits>

bool Refuse(QLineEdit* edit, const std::string& message) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The box, closing, handed the activation to its owner, the main
    // window: the dialog takes it back, so that the keys reach the field.
    QWidget* dialog = edit->window();
    // A dialog that is not on screen is not raised or activated; its field still gets the focus
    // request and the selection.
    if (dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
    }
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool ReadInteger(const QString& text, bool allowSign, long long& value) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        // Without allowSign only a minus is refused: "+5" still reads as 5.
        if (!allowSign && t[i] == '-')
            return false;
        negative = t[i] == '-';
        ++i;
    }
    // Empty text and a lone sign both end here, having no digits.
    if (i == t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i].unicode() - '0');
        // Checking after each digit keeps v below about 2.1e10, so no length of text can overflow
        // it. The extra 1 lets 2147483648 through, which is valid only after a minus; the check
        // after the loop decides that.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = v;
    return true;
}

bool DDX_Int(bool save, QLineEdit* edit, int& value) {
    if (!save) {
        edit->setText(QString::number(value));
        return true;
    }
    long long v = 0;
    if (!ReadInteger(edit->text(), true, v))
        return Refuse(edit, "Please enter an integer.");
    value = static_cast<int>(v);
    return true;
}

bool DDX_UInt(bool save, QLineEdit* edit, unsigned& value) {
    if (!save) {
        edit->setText(QString::number(value));
        return true;
    }
    long long v = 0;
    if (!ReadInteger(edit->text(), false, v) || v < 0)
        return Refuse(edit, "Please enter a positive integer.");
    value = static_cast<unsigned>(v);
    return true;
}

bool DDV_MinMaxInt(bool save, QLineEdit* edit, long long value, long long min, long long max) {
    if (!save || (value >= min && value <= max))
        return true;
    return Refuse(edit, "Please enter an integer between " + std::to_string(min) + " and " +
                            std::to_string(max) + ".");
}

// A refused number leaves the member at its last accepted value.
bool DDX_IntInRange(bool save, QLineEdit* edit, int& value, int min, int max) {
    // Starts from the current value because DDX_Int shows it when filling the field.
    int read = value;
    if (!DDX_Int(save, edit, read) || !DDV_MinMaxInt(save, edit, read, min, max))
        return false;
    value = read;
    return true;
}

bool DDX_UIntInRange(bool save, QLineEdit* edit, unsigned& value, int min, int max) {
    // The unsigned number widens to long long in the range check, so a negative min compares
    // correctly.
    unsigned read = value;
    if (!DDX_UInt(save, edit, read) || !DDV_MinMaxInt(save, edit, read, min, max))
        return false;
    value = read;
    return true;
}
