// Whether the tape draws in a high-contrast palette, and which one.
//
// The desktop asks for high contrast in either of two ways:
// - its GTK theme's name (GTK_THEME, without a ":variant", else
//   gtk-theme-name in the [Settings] of gtk-3.0/settings.ini in the user's
//   configuration folder) contains "Contrast", in any case: light text on
//   dark when the name or variant also says "Inverse" or "Dark", else dark
//   text on light;
// - Qt's application palette is one: text on the base and window text on
//   the window each reach a contrast ratio of 7, and the window and the
//   base are themselves near pure white (light) or near pure black (dark).
//   Qt's own palettes, light (#efefef windows) or dark, are not.
// Qt 6.4 gives no other hint of the desktop's contrast.
//
// The View menu's "High Contrast" follows the desktop until the user
// chooses; the choice is remembered ("View/High Contrast") and then wins.
#pragma once

#include "layout/TapeColours.h"

#include <QPalette>
#include <QString>
#include <optional>

// The desktop's GTK theme name, with the variant GTK_THEME gives after a
// colon ("HighContrast:dark" stays whole); empty when there is none.
QString DesktopThemeName();
// The scheme a theme name asks for: Normal when it asks for none.
TapeScheme SchemeOfThemeName(const QString& name);
// The scheme a palette is: Normal when it is not a high-contrast one.
TapeScheme SchemeOfPalette(const QPalette& palette);
// The theme name's scheme where it asks for one, else the palette's.
TapeScheme DesktopScheme(const QPalette& palette, const QString& themeName);

// The tape's scheme: the desktop's without a choice, Normal when the user
// turned it off; turned on, the desktop's own high-contrast scheme, or
// (on a desktop that uses none) light on dark when its windows are dark,
// else dark on light.
TapeScheme ChosenScheme(TapeScheme desktop, std::optional<bool> choice, const QPalette& palette);

// The user's remembered choice; none when they never chose.
std::optional<bool> ReadHighContrast();
void WriteHighContrast(bool on);

// A palette for Qt's own widgets in a high-contrast scheme, for a desktop
// whose theme name asks for high contrast when Qt did not follow it (Qt
// reads no GTK theme without its GTK platform theme). SchemeOfPalette
// finds the same scheme in it.
QPalette HighContrastPalette(TapeScheme s);

// When the desktop's theme name asks for high contrast and the application
// palette is no high-contrast one, the application takes
// HighContrastPalette, so that its windows, dialogs and picture buttons
// follow the desktop as the tape does. GTK_THEME=HighContrastInverse makes
// a light-on-dark run on any desktop.
void FollowDesktopTheme();
