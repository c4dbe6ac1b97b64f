// A matrix written out for other programs: as plain text for spreadsheets
// and for pasting back, and as LaTeX. Both are exact: every element is
// written as the fraction it holds, whatever the display shows.
#pragma once

#include "model/ElemMatrix.h"

#include <string>
#include <vector>

// One row a line (each line ends in '\n'), the entries separated by tabs,
// each as "n" or "p/q".
std::string MatrixAsText(const ElemMatrix& m);

// An element in LaTeX: "3", "-3", "\frac{1}{2}", "-\frac{1}{2}".
std::string LatexNumber(const Elem& e);

// The matrix in LaTeX (amsmath): a bmatrix when its type draws no separator
// and it has at most 10 columns (bmatrix's limit), otherwise an array in
// \left[ \right] whose column letters carry the separators the tape draws: a
// bar before the last column for Augmented, between the halves of an even
// number of columns for Split, and for Tableau (more than one row and
// column) that bar and a rule above the last row. `rowStruts`, when given,
// holds one text per row put after the row's last entry (the tape uses it
// to match the height of the row's label; after, so that a leading minus
// stays a sign).
std::string MatrixAsLatex(const ElemMatrix& m, const std::vector<std::string>& rowStruts = {});
