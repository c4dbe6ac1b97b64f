// Room in a dialog for what a window manager and the fonts need: a width
// that shows the whole title, and a label beside each field that never
// runs into it, whatever the font's widths.
#pragma once

class CDialog;
class QLabel;
class QString;
class QWidget;

// The width a title bar needs to show `title` whole: the text in the bold
// title font, plus room for the window's icon and its frame buttons.
int TitleBarWidth(const QString& title);

// Widens `dialog` to TitleBarWidth of its title when its template is
// narrower, and moves every control right by half the added width so that
// they stay centred. Called once all the controls are placed.
void FitToTitle(CDialog& dialog);

// A label naming `field` (its buddy), ending a small gap left of the field
// and centred on it vertically.
QLabel* AddLabelLeft(CDialog& dialog, const QString& text, QWidget* field);
// A label naming `field` (its buddy), starting at the field's left edge
// and ending a small gap above it.
QLabel* AddLabelAbove(CDialog& dialog, const QString& text, QWidget* field);
// A small picture (":/images/" file name) centred in the gap between two
// controls on one line.
QLabel* AddSignBetween(CDialog& dialog, const QString& sheet, QWidget* left, QWidget* right);
