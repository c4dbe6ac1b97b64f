// Folders and files that only this user can reach: the user's cache folder,
// and fresh folders for files handed to another program (an attachment for
// the mail client), with their removal. Nothing here follows a symbolic
// link planted where one of these folders or files should be, nor trusts a
// folder another user owns.
#pragma once

#include "seams/FileIO.h"

#include <chrono>
#include <string>

// The user's cache folder for this program: "$XDG_CACHE_HOME/vorlen" when
// XDG_CACHE_HOME is an absolute path, else "$HOME/.cache/vorlen" (the home
// folder from the user database when HOME is not an absolute path). Only
// names it: nothing is created or checked. Empty when there is no home.
std::string UserCacheFolderPath();

// Makes the user's cache folder ready for private files: creates it (and any
// missing folder above it) with mode 0700 when it is missing, then checks that
// it is a real folder, not a symbolic link, owned by this user (the effective
// user), and takes away any permission of group and others. On success
// `folder` is UserCacheFolderPath(). FileError::NotPrivate when it is a link,
// not a folder, or another user's (it is left as it is); the cause otherwise.
FileError PrepareUserCacheFolder(std::string& folder);

// Makes `folder` (an absolute path) ready for private files, as
// PrepareUserCacheFolder does the cache folder: created with the missing
// folders above it (mode 0700) when missing; a real folder of this user is
// closed to group and others; FileError::NotPrivate, and left as it is, when
// it is a symbolic link, not a folder, or another user's.
FileError PreparePrivateFolder(const std::string& folder);

// The names of the folders MakePrivateFolder makes: this and six random
// letters or digits.
inline constexpr char kPrivateFolderPrefix[] = "vorlen-send-";

// Makes a fresh folder "vorlen-send-XXXXXX", mode 0700, that nothing else
// uses: under $XDG_RUNTIME_DIR when that is an absolute path naming a real
// folder (not a link) owned by this user that neither group nor others may
// write, else in the user's cache folder (PrepareUserCacheFolder). On success
// `folder` is its path; FileError::NotPrivate when neither place is safe.
FileError MakePrivateFolder(std::string& folder);

// Writes `bytes` to a new file `name` in `folder` (one MakePrivateFolder
// made: a real folder of this user that group and others cannot reach, else
// FileError::NotPrivate). The file is created, never opened: anything already
// under the name, a symbolic link included, makes it fail and is left alone.
// It gets mode 0600, is written whole and flushed to disk; on any failure it
// is removed again. `name` is one plain file name (not empty, no '/', not
// "." nor ".."), else FileError::BadPath. On success `path` is the file's
// path.
FileError WritePrivateFile(const std::string& folder, const std::string& name,
                           const std::string& bytes, std::string& path);

// Removes a folder MakePrivateFolder made, with everything in it: entries are
// removed, never followed (a link goes, not what it points to), and folders
// inside are emptied first. Only a real folder of this user named
// "vorlen-send-XXXXXX" is touched: anything else is FileError::NotPrivate and
// left as it is. NotFound when it is already gone.
FileError RemovePrivateFolder(const std::string& folder);

// Removes the folders earlier runs made with MakePrivateFolder and left (a
// mail client may take minutes to read its attachment, and a killed run
// removes nothing): those in the places MakePrivateFolder uses, named
// "vorlen-send-XXXXXX", real folders owned by this user, whose entries last
// changed more than `olderThan` ago. Places that are not safe are not looked
// into, and the cache folder is not created. Returns how many were removed.
int RemoveStalePrivateFolders(std::chrono::seconds olderThan = std::chrono::minutes(30));
