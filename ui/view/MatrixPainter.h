// Drawing laid-out matrices on a device context: stacked fractions or
// decimals, the card and its shadow, the type's separators, the brackets
// and the labels, each where the layout (TapeLayout.h) put it. Nothing is
// measured or recorded here.
#pragma once

#include "layout/TapeLayout.h"

#include <vector>

class CDC;
struct CFontSpec;

// The faces of the captions beside the matrices, on the screen and on a
// printed page.
extern const CFontSpec kCaptionFont;
extern const CFontSpec kPrintedCaptionFont;

// The stacked fraction of e in its box: on the screen (box.y grows
// downwards) or on a page (upwards), as the direction says.
void PaintFraction(CDC& dc, const Elem& e, const ElemBox& box, YDirection dir);
// The decimal text of e in its box (screen only).
void PaintDecimal(CDC& dc, const Elem& e, const ElemBox& box);

// Matrix m on the screen, placed at p (YDirection::Down): card, shadow,
// elements (as decimals when p.decimal), separators, brackets and labels;
// then its caption; fromEnd counts the matrices after this one (0 for the current matrix)
// and picks the card colour. A matrix whose fields disagree, or that
// changed shape since p was computed, draws nothing. With `visible` (in
// the layout's coordinates) only the elements that reach into it are drawn:
// a matrix of long fractions can be many windows wide and tall, and drawing
// a text costs its shaping even where nothing of it shows.
void PaintMatrix(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int fromEnd,
                 const CRect* visible = nullptr);
// Matrix m on a printed page, placed at p (YDirection::Up): no card, and
// only the texts of the labels, and the caption.
void PaintPrintedMatrix(CDC& dc, const ElemMatrix& m, const MatrixPlace& p);
// The marks of a check on matrix m placed at p: the entry (slipRow,
// slipColumn), counted from 1 (0: none), outlined and its value redrawn in
// red, and each of `rows` outlined in red.
void PaintMarks(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int slipRow, int slipColumn,
                const std::vector<int>& rows);
// Highlights `count` rows (mode 0) or columns (mode 1) of m from number
// `first` (counted from 1), its fractions placed at p's centre and first
// row; a range outside the matrix draws nothing.
void PaintBand(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int mode, int first, int count);
