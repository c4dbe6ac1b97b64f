// The Practice setting as the settings hold it: the user's own choice, or
// else the one given for every user of the machine (a teacher's, for a
// lab), which can also be locked on so that users cannot turn it off.
//
// The machine's settings are the system-wide file of the organisation and
// application; on Debian /etc/xdg/Vorlen Key/VORLEN.conf with
//   [Practice]
//   On=true
//   Locked=true
#pragma once

struct PracticeSetting {
    bool on = false;     // practice is on
    bool locked = false; // set on for every user: the user cannot turn it off
};

// The user's choice where there is one, else the system-wide one, else
// off; a lock in the system-wide settings makes it on whatever the user
// chose. A lock in the user's own settings counts for nothing.
PracticeSetting ReadPractice();
// Remembers the user's choice for the next run.
void WritePractice(bool on);
