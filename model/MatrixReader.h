// Matrices pasted as text: what a spreadsheet, a text file, Python, NumPy,
// SymPy, MATLAB or a LaTeX source puts on the clipboard, read into a
// FractionMatrix, or refused with a message that names the first row and
// entry at fault.
#pragma once

#include "core/matrix/FractionMatrix.h"

#include <string>
#include <string_view>

// The most rows, and the most columns, a pasted matrix may have.
inline constexpr int kMaxPastedSize = 99;

struct MatrixReading {
    FractionMatrix matrix; // the matrix read; empty when refused
    std::string refusal;   // why the text was refused; empty when read
};

// Reads the text as a matrix. Understood, with CR LF or LF line ends and
// blank lines anywhere:
// - rows on lines, entries separated by spaces, tabs, commas or semicolons
//   (separators at the end of a row are ignored);
// - Python, NumPy, SymPy and MATLAB text, as PythonRows reads it: lists of
//   rows, array(...), Matrix(...) (a flat list in it is a column),
//   Matrix(r, c, [...]), eye, zeros, ones, diag, [1 2; 3 4];
// - LaTeX bmatrix, pmatrix, matrix, array ... bodies (or a bare body) with
//   '&' between entries and \\ between rows; \hline and column specs are
//   skipped.
// Each entry is read by ReadEntry. A refusal leaves `matrix` empty.
MatrixReading ReadMatrixText(std::string_view text);
