// The commands that ask for their operands first: Interchange, Multiply
// Row, Add Mult Row, Pivot and Scalar Mult. Each opens its dialog for the
// current matrix, then hands what the dialog returned to the document's
// command, which does nothing with the values a Cancel leaves.
#pragma once

class CVorlenDoc;
class QWidget;

// Runs command `id` if it is one of these; false otherwise.
bool RunOperandCommand(int id, CVorlenDoc& doc, QWidget* parent);
