// The autosave settings: whether the recovery copy is written, how often at
// most, and where. In the settings file (on Debian
// ~/.config/Vorlen Key/VORLEN.conf, or the system-wide
// /etc/xdg/Vorlen Key/VORLEN.conf for every user of a lab machine):
//   [Autosave]
//   Enabled=false
//   Interval=5
// Interval is in seconds (fractions allowed), from 0.1 to 3600; 2 when the
// settings give none or a value outside that range. Read at start.
#pragma once

#include <QString>
#include <chrono>

struct AutosaveSetting {
    bool enabled = true;
    std::chrono::milliseconds interval{2000};
};

AutosaveSetting ReadAutosave();

// The folder of the recovery copies: "recovery" in the application's data
// folder (on Linux ~/.local/share/Vorlen Key/VORLEN/recovery), unless one
// was set.
QString RecoveryFolder();
// Sets the folder (tests keep theirs apart from the user's); an empty one
// goes back to the usual folder.
void SetRecoveryFolder(const QString& folder);
