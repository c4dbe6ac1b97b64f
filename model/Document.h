// CDocument: what every document of the program has — its path and title,
// the modified flag, the views to tell of changes — and the file commands
// with their usual prompts and messages: new, open, save, save as, and the
// offer to save a modified document before it is closed or replaced.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Archive;
enum class FileError;

// The message for a save that failed this way, with the file's path.
std::string SaveErrorText(FileError e, const std::string& path);

// A file name typed without an extension gets `extension` (".vln"), so that
// an Open dialog showing only files of that kind finds it again; a name
// with an extension of its own is left alone.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetPathName() const { return m_strPathName; }
    // The path and, from its file name, the title.
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    // What is told each time the modified flag changes, wherever it
    // changes (the window's title marks unsaved changes by it).
    void SetModifiedListener(std::function<void()> listener) {
        m_modifiedChanged = std::move(listener);
    }

    // Views register here to be told that the document changed.
    using UpdateListener = std::function<void()>;
    int AddUpdateListener(UpdateListener listener);
    void RemoveUpdateListener(int id);
    void UpdateAllViews();

    // A new, empty, untitled document.
    virtual bool OnNewDocument();
    // Reads the file at `path` through Serialize. A file that cannot be read
    // is reported and leaves the document as it was; a file that cannot be
    // understood is reported and leaves a new, empty document. An empty file
    // is not read at all.
    virtual bool OnOpenDocument(const std::string& path);
    // Whether the last OnOpenDocument replaced the contents (read the file,
    // or began to and left a new document) rather than leaving them as
    // they were.
    bool ContentsReplacedByLastOpen() const { return m_bContentsReplaced; }
    // Writes the document to `path` through Serialize, replacing the file
    // only once all of it is written; failures are reported and leave the
    // old file in place.
    virtual bool OnSaveDocument(const std::string& path);
    // Writes or reads the document's contents.
    virtual void Serialize(Archive& ar) = 0;
    // Empties the contents (after a failed read).
    virtual void DeleteContents() {}

    // The file commands.
    // When modified, asks "Save changes to <title>?" and saves on Yes.
    // False when the user cancels or the save fails: the caller stops.
    bool SaveModified();
    // Saves under the current path, or asks for one when there is none.
    bool DoFileSave();
    // Asks for a path (with the current one suggested) and saves there.
    bool DoSaveAs();
    // File New and File Open, each after the offer to save. FileOpen reads
    // nothing while a computation runs, and nothing when `path` is the
    // document's own file, unchanged (true, and the contents count as not
    // replaced); it starts the views afresh (SetViewsReset) when it replaced
    // the contents, before telling them of the change.
    bool FileNew();
    bool FileOpen(const std::string& path);
    // What starts the views afresh for contents read from a file.
    void SetViewsReset(std::function<void()> reset) { m_resetViews = std::move(reset); }

private:
    bool DoSave(const std::string& path);

    std::string m_strPathName;
    std::string m_strTitle = "Untitled";
    bool m_bModified = false;
    bool m_bContentsReplaced = false;
    std::function<void()> m_resetViews;
    std::function<void()> m_modifiedChanged;
    std::vector<std::pair<int, UpdateListener>> m_listeners;
    int m_nextListenerId = 1;
};
