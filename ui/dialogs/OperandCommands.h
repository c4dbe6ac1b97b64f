// The commands that ask for their operands first: Interchange, Multiply
// Row, Add Mult Row, Combine Rows, Pivot, Scalar Mult and Check
// Determinant. Each opens its dialog for the current matrix, then hands
// what the dialog returned to the document's command, which does nothing
// with the values a Cancel leaves; Check Determinant is not run at all on
// Cancel, and asks for no value for a matrix that is not square.
#pragma once

class CVorlenDoc;
class QWidget;

// Runs command `id` if it is one of these; false otherwise.
bool RunOperandCommand(int id, CVorlenDoc& doc, QWidget* parent);
