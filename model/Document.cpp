/*
 * Carries a document between memory and its file, and keeps the path, title and modified flag in
 * step with the outcome. FileNew and FileOpen first pass through SaveModified, which on Yes goes
 * by DoFileSave and DoSave to OnSaveDocument; a false result there stops the command before the
 * contents are touched. The contents themselves go through the derived class's Serialize, with an
 * Archive reading from the open file or one gathering bytes in memory. A FileError or a read
 * exception becomes a message box here and reaches the caller as false.
 */
#include "model/Document.h"

#include "model/Archive.h"
#include "model/FileSource.h"
#include "seams/FileDialog.h"
#include "seams/FileIO.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"
#include "seams/PrivateFiles.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// Whether the two paths name the same file: the same file on disk when both
// exist, else the same absolute path.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The error_code overload reports a missing file instead of throwing, so such a pair falls
    // through to the comparison of paths below.
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    // Both sides are made absolute and normalised first: with "a" an ordinary folder, "a/../x.vln"
    // and "x.vln" come out equal.
    const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && left == right;
}

// The framework's texts, with the file's path for %1.
std::string WithPath(std::string text, const std::string& path) {
    // One replacement, and the inserted path is not scanned again, so a path that itself contains
    // "%1" is shown intact.
    const auto at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

std::string OpenErrorText(FileError e, const std::string& path) {
    switch (e) {
    case FileError::NotFound:
        return WithPath("%1 was not found.", path);
    case FileError::BadPath:
        return WithPath("%1\nCannot find this file.\nPlease verify that the correct path and file "
                        "name are given.",
                        path);
    case FileError::AccessDenied:
        return WithPath("Unable to read from %1, it is opened by someone else.", path);
    default:
        return "Failed to open document.";
    }
}

const std::string kDocumentExtension = ".vln";

} // namespace

std::string SaveErrorText(FileError e, const std::string& path) {
    switch (e) {
    case FileError::AccessDenied:
        return WithPath("Unable to write to %1, it is read-only or opened by someone else.", path);
    case FileError::DiskFull:
        return "Destination disk drive is full.";
    case FileError::PartlyWritten:
        return WithPath("%1 could not be written completely; the whole document was kept in ",
                        path) +
               SaveCopyPath(path) + ".";
    case FileError::NotPrivate:
        return WithPath("Unable to write to %1: the whole document is first written to ", path) +
               UserCacheFolderPath() +
               ", which must be a folder of yours alone, but it is a symbolic link, not a "
               "folder, or another user's. Remove or rename it, or save the document in a "
               "folder where you may create files.";
    default:
        return "Failed to save document.";
    }
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is looked for in the file name alone: "v1.2/tape" becomes "v1.2/tape.vln", while
    // "tape.txt" stays. A path ending in '/' has no name to extend and is returned unchanged.
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + extension;
}

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    const auto slash = path.find_last_of('/');
    m_strTitle = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CDocument::SetModifiedFlag(bool modified) {
    if (m_bModified == modified)
        return;
    // Set before the listener runs, so a listener that asks IsModified gets the new value.
    m_bModified = modified;
    if (m_modifiedChanged)
        m_modifiedChanged();
}

int CDocument::AddUpdateListener(UpdateListener listener) {
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
    // listener.
    m_listeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void CDocument::RemoveUpdateListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void CDocument::UpdateAllViews() {
    // A listener must not add or remove listeners while it is called: that changes the vector this
    // loop is walking.
    for (const auto& [id, listener] : m_listeners)
        listener();
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    m_strTitle = "Untitled";
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    ReadableFile file;
    const FileError e = file.Open(path);
    // Recorded before anything is read, because FileOpen decides by it whether to reset the views.
    // The field is private, so an override has to call this version to have it set.
    m_bContentsReplaced = e == FileError::None;
    if (e != FileError::None) {
        AfxMessageBox(OpenErrorText(e, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (file.Size() > 0) {
        std::string message;
        try {
            // Read as it is decoded: bytes past the document are never loaded.
            FileSource source(file);
            Archive ar(source);
            Serialize(ar);
        } catch (const ArchiveError&) {
            message = "Unexpected file format.";
        } catch (const std::exception&) {
            message = "Failed to open document.";
        }
        // The new document also has no path, so the next save asks for a name rather than writing
        // over the file that failed to read.
        if (!message.empty()) {
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            // Reading had begun: what is left is a new, empty document.
            OnNewDocument();
            return false;
        }
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    // The whole document is serialized in memory before the file is touched, so an exception from
    // Serialize leaves the file and the modified flag as they were.
    Archive ar;
    Serialize(ar);
    const FileError e = WriteFileAtomically(path, ar.Bytes());
    if (e != FileError::None) {
        AfxMessageBox(SaveErrorText(e, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::DoSave(const std::string& path) {
    if (!OnSaveDocument(path))
        return false;
    // The path is adopted after the write succeeds; a failed Save As keeps the old path and title.
    SetPathName(path);
    return true;
}

bool CDocument::DoSaveAs() {
    const std::string suggested =
        m_strPathName.empty() ? m_strTitle + kDocumentExtension : m_strPathName;
    const auto path = AfxPromptFileName(false, suggested);
    // A cancelled dialog gives no path, and the result is false, just as for a failed save.
    return path && DoSave(WithDefaultExtension(*path, kDocumentExtension));
}

bool CDocument::DoFileSave() {
    return m_strPathName.empty() ? DoSaveAs() : DoSave(m_strPathName);
}

bool CDocument::SaveModified() {
    if (!m_bModified)
        return true;
    switch (
        AfxMessageBox("Save changes to " + m_strTitle + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    // True means the caller may go on; the changes are not saved and the flag stays set until the
    // caller replaces the document.
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::FileNew() {
    if (!SaveModified())
        return false;
    const bool ok = OnNewDocument();
    UpdateAllViews();
    return ok;
}

bool CDocument::FileOpen(const std::string& path) {
    // Cleared here because the early returns below never reach OnOpenDocument and would otherwise
    // leave the answer of an earlier open.
    m_bContentsReplaced = false;
    // Nothing is read while a computation works on the contents.
    if (LongWorkRunning())
        return false;
    // The document already open, unchanged: there is nothing to read again.
    if (!m_strPathName.empty() && !m_bModified && SameFile(m_strPathName, path))
        return true;
    // Asked after the checks above, so no question appears for a command that would read nothing.
    // A modified document opened from its own path does get here, and on No is read again from
    // disk.
    if (!SaveModified())
        return false;
    const bool ok = OnOpenDocument(path);
    // The views start afresh for the document read, or for the new, empty
    // one a failed read leaves; a file that could not be read at all left
    // the document, and so the views, as they were.
    if (m_bContentsReplaced && m_resetViews)
        m_resetViews();
    UpdateAllViews();
    return ok;
}
