/*
 * Holds one program-wide handler that answers file-name prompts and can be swapped.
 */
#include "seams/FileDialog.h"

#include <utility>

namespace {

FileDialogHandler& Handler() {
    // Constructed empty on first use, which AfxPromptFileName tests before calling it.
    static FileDialogHandler handler;
    return handler;
}

} // namespace

std::optional<std::string> AfxPromptFileName(bool forOpening, const std::string& suggested) {
    if (Handler())
        return Handler()(forOpening, suggested);
    return std::nullopt;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
