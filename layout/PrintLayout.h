// Where the tape goes on paper: its measures against the page's, and its
// division into pages without cutting a matrix. Lengths are in units of
// 0.01 inch, one unit for each pixel of the screen's tape.
#pragma once

#include "layout/TapeLayout.h"
#include "model/ElemMatrix.h"

#include <vector>

namespace printing {

constexpr int kFirstRowY = -73;   // first row of a page's first matrix, below the top edge
constexpr int kMatrixGap = 23;    // between two matrices of a page
constexpr int kPageStartY = 30;   // where a page's count of heights starts
constexpr int kHeightMargin = 55; // a matrix R high needs a page of R + 55
constexpr int kWidthMargin = 5;   // a matrix W wide needs a page of W + 5

// The widest matrix (W, the width of its elements) and the tallest (R, 34 per row).
struct TapeSize {
    int W = 0;
    int R = 0;
};
TapeSize MeasureTape(const std::vector<ElemMatrix>& tape);

// The printable area: V high, H wide, from its size in whole millimetres.
struct PageSize {
    int V = 0;
    int H = 0;
};
PageSize PageSizeFromMillimetres(double widthMm, double heightMm);

// The page table of a tape on pages V high: entry 0 is 0 and entry p is the
// index just past the last matrix of page p, so there is one entry more
// than pages. An empty tape has one empty page: {0, 0}.
std::vector<int> Paginate(const std::vector<ElemMatrix>& tape, int V);

// A matrix of a page: its index in the tape and its place.
struct PagePlace {
    int matrix = 0;
    MatrixPlace place;
};

// The matrices of page `page` (counted from 1) of the page table `starts`,
// placed from the top of the page down (y growing upwards) around centreX,
// each with its caption reaching at most to the page's right edge (the page
// is 2 centreX wide).
// A page outside the table has none.
std::vector<PagePlace> PlacePage(const std::vector<ElemMatrix>& tape,
                                 const std::vector<int>& starts, int page, int centreX);

} // namespace printing
