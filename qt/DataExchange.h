// Data exchange between a dialog's fields and its members, with the
// standard messages for a field that is refused. Each call either fills the
// field from the value (save = false) or reads and checks it (save = true);
// a refused field shows its message, gets the focus with its text selected,
// and the call returns false.
#pragma once

#include <QString>

#include <string>

class QLineEdit;

// Refuses the field with `message` as the exchange does: the message, then
// the focus on the field with its text selected. Returns false.
bool Refuse(QLineEdit* edit, const std::string& message);

// A signed whole number: "Please enter an integer."
bool DDX_Int(bool save, QLineEdit* edit, int& value);
// A whole number without a sign: "Please enter a positive integer."
bool DDX_UInt(bool save, QLineEdit* edit, unsigned& value);
// The value read lies in min .. max: "Please enter an integer between %1
// and %2." with the two bounds.
bool DDV_MinMaxInt(bool save, QLineEdit* edit, long long value, long long min, long long max);

// The exchange and the range check together, for a number of min .. max.
bool DDX_IntInRange(bool save, QLineEdit* edit, int& value, int min, int max);
bool DDX_UIntInRange(bool save, QLineEdit* edit, unsigned& value, int min, int max);

// The whole number a field's text reads as, the way the exchange reads it:
// surrounding spaces allowed, an optional sign, digits, within int. False
// for anything else.
bool ReadInteger(const QString& text, bool allowSign, long long& value);
