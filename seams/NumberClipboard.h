// The number clipboard: the text of the last number copied, shared by the
// in-place editor of the tape and the keypad entry fields of the dialogs.
// It never touches the system clipboard, so nothing copied leaves the
// program; the application object owns the one in use.
#pragma once

#include <string>

struct CNumberClipboard {
    std::string m_strClip;          // the text copied last; empty at start
    bool m_bClipFromKeypad = false; // a keypad entry field wrote m_strClip last
};

// The clipboard in use: the one installed by the application, or one of
// the process's own while none is installed (as in tests of a lone view).
CNumberClipboard& AfxNumberClipboard();

// Installs `clip` (null: back to the process's own) and returns the one it
// replaces.
CNumberClipboard* SetNumberClipboard(CNumberClipboard* clip);
