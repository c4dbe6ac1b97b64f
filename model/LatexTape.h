// The tape written as a worked solution in LaTeX (amsmath): each matrix on
// a line of its own. A relation sign leads to a matrix only from the one it
// was made from: \sim for a row operation's result (its rows carry labels)
// and for a reduction (RREF, upper triangular form), an arrow for a matrix
// computed from the one before (Aᵀ, A⁻¹, 3A...). A matrix entered, pasted,
// recalled, edited by hand or made from two matrices starts afresh with no
// sign. The caption stands over the sign, or before a matrix without one,
// unless it only repeats the labels;
// the labels stand in a column beside the rows they changed, each on the
// baseline of its row, and the rows of a matrix holding fractions are
// stretched so that the fractions of adjacent rows keep clear of each other.
#pragma once

#include "model/ElemMatrix.h"

#include <string>
#include <vector>

// A row label in LaTeX: "R2-3/2R1" is "R_2 - \frac{3}{2}R_1", "R3" is
// "R_3", "-1R3" is "-R_3", "2/4R1" is "\frac{2}{4}R_1". A text of another
// form (a label read from a file can hold anything) is set as text, with
// LaTeX's special characters escaped.
std::string LatexLabel(const std::string& label);

// A caption (UTF-8) for LaTeX's text mode: its signs beyond ASCII ("ᵀ",
// "⁻¹", "−", "↔", "…") in math, LaTeX's special characters escaped, any
// other character beyond ASCII as "?" and control characters as blanks,
// so that whatever a file holds compiles.
std::string LatexCaption(const std::string& caption);

// Text escaped for LaTeX's text mode.
std::string LatexText(const std::string& text);

// The tape as one align* environment; "" for an empty tape.
std::string TapeAsLatex(const std::vector<ElemMatrix>& tape);

// A whole document around TapeAsLatex, headed by `title`, that pdflatex
// compiles with nothing but amsmath and geometry, both part of every LaTeX
// installation. Long tapes break across pages between matrices.
std::string LatexDocument(const std::vector<ElemMatrix>& tape, const std::string& title);
