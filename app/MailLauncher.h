// Hands a file to the desktop's mail program (xdg-email) as the attachment
// of a new message. Whether that worked is known only once xdg-email has
// ended: without a mail program set up it ends with an error, and with one
// it may wait while the message is written. The launcher is a hook, so that
// tests stand in for the desktop.
#pragma once

#include <QString>
#include <functional>

// Called once, from the window's thread, with whether a mail program took
// the file.
using MailDone = std::function<void(bool handed)>;
using MailLauncher = std::function<void(const QString& path, MailDone done)>;

// Hands `path` to the mail program through the installed launcher, by
// default LaunchXdgEmail; `done` learns the outcome later.
void LaunchMail(const QString& path, MailDone done);

// Installs a launcher (none: LaunchXdgEmail) and returns the one it
// replaces.
MailLauncher SetMailLauncher(MailLauncher launcher);

// Runs "xdg-email --attach <path>". A program that is missing, cannot
// start, stops abnormally or ends with a non-zero status did not take the
// file.
void LaunchXdgEmail(const QString& path, MailDone done);
