// The settings of the worked steps that the next run remembers, kept in the
// application's settings.
#pragma once

// Avoid Fractions: off until it was first turned on.
bool ReadAvoidFractions();
void WriteAvoidFractions(bool on);
