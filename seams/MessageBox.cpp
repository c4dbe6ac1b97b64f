/*
 * Keeps one process-wide handler behind a single accessor, so the handler last installed answers
 * the next question.
 */
#include "seams/MessageBox.h"

#include <utility>

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

int AfxMessageBox(const std::string& text, unsigned type, const std::string& copyText,
                  const std::string& latexText) {
    if (Handler())
        return Handler()(text, type, copyText, latexText);
    // The mask drops the icon bits: 0x24 leaves 0x04, MB_YESNO, and so IDNO.
    switch (type & kMessageBoxButtons) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
