// The message seam: every message box and question of the program goes
// through AfxMessageBox. The application installs a handler that shows a
// real dialog; tests install one that records the texts and answers.
#pragma once

#include <functional>
#include <string>

// Buttons and icons of a message box; combine one of each.
enum MessageBoxType : unsigned {
    MB_OK = 0x00,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
inline constexpr unsigned kMessageBoxButtons = 0x0F;
inline constexpr unsigned kMessageBoxIcons = 0xF0;

// The button that closed a message box.
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

using MessageBoxHandler = std::function<int(const std::string& text, unsigned type)>;

// Shows `text` with the buttons and icon of `type` and returns the answer.
// Without a handler nothing is shown and the answer is the one that changes
// least: OK, No, or Cancel.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);

// Installs a handler and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
