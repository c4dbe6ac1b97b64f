// The file-name seam: the open and save dialogs. The application installs a
// handler with real dialogs; tests install one that answers.
#pragma once

#include <functional>
#include <optional>
#include <string>

using FileDialogHandler =
    std::function<std::optional<std::string>(bool forOpening, const std::string& suggested)>;

// Asks for a file to open (forOpening) or to save under; nothing when the
// user cancels. Without a handler the answer is nothing.
std::optional<std::string> AfxPromptFileName(bool forOpening, const std::string& suggested);

// Installs a handler and returns the one it replaces.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
