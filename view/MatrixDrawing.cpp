// Drawing one element and one matrix: stacked fractions or decimals, the
// card and its shadow, the type's separators, the brackets and the labels.
#include "arith/NumberText.h"
#include "matrix/ElemMatrix.h"
#include "platform/DC.h"
#include "view/DrawingConstants.h"

#include <algorithm>

using namespace drawing;

namespace {

// The longer of the two texts, in characters.
int LongerText(const std::string& a, const std::string& b) {
    return static_cast<int>(std::max(a.size(), b.size()));
}

bool HasMinus(const std::string& t) {
    return t.find('-') != std::string::npos;
}

std::string WithoutMinus(std::string t) {
    t.erase(std::remove(t.begin(), t.end(), '-'), t.end());
    return t;
}

const CPen kSolidBlack{CPen::Solid, 1, kBlack};
const CPen kDottedBlack{CPen::Dot, 1, kBlack};

} // namespace

// x_ and y_ are the centre of the element, and width is a half-width, reaching equally far to both
// sides. The position and both rectangles are stored before any output, so they describe the
// latest drawing whichever branch returns.
void Elem::Draw(CDC& dc, int x_, int y_) {
    x = x_;
    y = y_;
    drawRect = CRect{x - width, y - kHalfHeight, x + width, y + kHalfHeight};
    hitRect = CRect{x - width, y - kHalfHeight - 1, x + width, y + kHalfHeight + 1};
    dc.SetBkMode(TRANSPARENT);
    // A denominator of "1" marks a whole number: one centred line and no bar.
    if (denText == "1") {
        dc.DrawText(numText, drawRect, kCentredLine);
        return;
    }
    int longest = LongerText(numText, denText);
    dc.DrawText(denText, drawRect, kBottomLine);
    if (HasMinus(numText)) {
        // The sign stands left of the bar, not above it.
        dc.DrawText(WithoutMinus(numText), drawRect, kTopLine);
        // Taking one off for the sign would shorten the bar too far when the denominator is the
        // longer text, so its length is compared again. "-12" over "5" goes from 3 to 2; "-3" over
        // "125" stays at 3.
        longest = std::max(longest - 1, static_cast<int>(denText.size()));
        dc.TextOut(x - kCharHalf * longest - 7, y - 10, "-");
    } else {
        dc.DrawText(numText, drawRect, kTopLine);
    }
    // The bar is drawn with whatever pen the caller has selected, and its half-length is kCharHalf
    // per character of the longer text.
    dc.MoveTo(x - kCharHalf * longest, y - 1);
    dc.LineTo(x + kCharHalf * longest, y - 1);
}

// The counterpart of Draw for a page on which y grows upwards: the top of each rectangle has the
// larger y. It overwrites the same stored position and rectangles, which then hold page
// coordinates until the element is drawn again.
void Elem::DrawPrinted(CDC& dc, int x_, int y_) {
    x = x_;
    y = y_;
    drawRect = CRect{x - width, y + kHalfHeight, x + width, y - kHalfHeight};
    hitRect = CRect{x - width, y + kHalfHeight + 1, x + width, y - kHalfHeight - 1};
    dc.SetBkMode(TRANSPARENT);
    if (denText == "1") {
        dc.DrawText(numText, drawRect, kCentredLine);
        return;
    }
    int longest = LongerText(numText, denText);
    dc.DrawText(denText, drawRect, kBottomLine);
    if (HasMinus(numText)) {
        dc.DrawText(WithoutMinus(numText), drawRect, kTopLine);
        longest = std::max(longest - 1, static_cast<int>(denText.size()));
        dc.TextOut(x - kCharHalf * longest - 6, y + 10, "-");
    } else {
        dc.DrawText(numText, drawRect, kTopLine);
    }
    dc.MoveTo(x - kCharHalf * longest, y);
    dc.LineTo(x + kCharHalf * longest, y);
}

// The cell takes its extent from the fixed decimal pitch, not from width, which belongs to the
// fraction layout.
void Elem::DrawDecimal(CDC& dc, int x_, int y_) {
    x = x_;
    y = y_;
    const int half = ElemMatrix::kDecimalPitch / 2;
    drawRect = CRect{x - half, y - kHalfHeight, x + half, y + kHalfHeight};
    hitRect = CRect{x - half, y - kHalfHeight - 1, x + half, y + kHalfHeight + 1};
    // The value is worked out afresh from the two texts at each drawing; the texts themselves stay
    // exact and unchanged.
    const double value = ParseFraction(numText + "/" + denText).ToDouble();
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(DecimalText(value), drawRect, kCentredLine);
}

// y is the centre of the first row, and fromEnd counts back from the newest matrix, which is 0.
// Nothing is drawn unless colPos has one entry per column, so the layout must have been computed
// first.
void ElemMatrix::Draw(CDC& dc, int centreX, int y, int fromEnd, bool decimal) {
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols))
        return;
    const int W = AreaWidth(decimal), v = Origin(centreX, decimal);
    const int yb = y + kRowPitch * rows - kHalfHeight;

    // The shadow has to come before the card, which covers most of it and leaves 10 units showing
    // on the right and below.
    dc.FillRect(CRect{v + 3, y - 12, v + W + 16, yb + 10}, kShadow);
    // Older cards alternate: 1 is odd, 2 even, 3 odd, so neighbours on the tape differ in colour.
    const COLORREF card = fromEnd == 0 ? kCurrentCard : fromEnd % 2 == 1 ? kOddCard : kEvenCard;
    dc.FillRect(CRect{v - 2, y - 18, v + W + 6, yb}, card);
    dc.SelectNullBrush();

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Decimal columns are equally wide, so their centres follow from the pitch alone;
            // fractions use the measured centres in colPos.
            if (decimal)
                At(r, c).DrawDecimal(dc, v + kDecimalPitch / 2 + kDecimalPitch * c,
                                     y + kRowPitch * r);
            else
                At(r, c).Draw(dc, v + colPos[static_cast<std::size_t>(c)], y + kRowPitch * r);
        }

    // Selected only after the elements are drawn, since their fraction bars would otherwise come
    // out dotted.
    const CPen previous = dc.SelectPen(kDottedBlack);
    // colPos holds column centres measured from v. The last column ends at W, so its left edge
    // lies as far before its centre as W lies after it: with W = 100 and a centre at 80, the edge
    // is 2 * 80 - 100 = 60.
    const int lastColumnEdge = decimal ? v + kDecimalPitch * (cols - 1)
                                       : v + 2 * colPos[static_cast<std::size_t>(cols - 1)] - W;
    auto vertical = [&](int xs) {
        dc.MoveTo(xs, y - 18);
        dc.LineTo(xs, yb);
    };
    // A Split matrix with an odd number of columns gets no separator, and a Tableau needs at least
    // two rows and two columns for its pair of lines.
    if (type == Augmented)
        vertical(lastColumnEdge);
    else if (type == Split && cols % 2 == 0)
        vertical(v + W / 2);
    else if (type == Tableau && cols > 1 && rows > 1) {
        vertical(lastColumnEdge);
        // This is the height at which DrawBand would start a band on the last row, so the line
        // runs just above that row.
        dc.MoveTo(v, y + kRowPitch * rows - 51);
        dc.LineTo(v + W, y + kRowPitch * rows - 51);
    }

    dc.SelectPen(kSolidBlack);
    dc.Polyline({{v + 2, y - 19}, {v - 3, y - 19}, {v - 3, yb}, {v + 2, yb}});
    dc.Polyline({{v + W - 1, y - 19}, {v + W + 6, y - 19}, {v + W + 6, yb}, {v + W - 1, yb}});

    if (labelsFlag == 1) {
        // Bounded by both counts, so a label list shorter than the matrix leaves the remaining
        // rows unlabelled.
        for (int r = 0; r < rows && r < static_cast<int>(labels.size()); ++r) {
            const std::string& label = labels[static_cast<std::size_t>(r)];
            if (label == kNoLabel)
                continue;
            const int n = static_cast<int>(label.size());
            // The box grows by 8 units per character on top of a fixed 26: a label of 5 characters
            // gets a box 66 wide.
            CRect box{v + W + 20, y - 17 + kRowPitch * r, v + W + 8 * n + 46,
                      y + 17 + kRowPitch * r};
            dc.SelectPen(CPen{CPen::Solid, 1, kLabelOutline});
            dc.Rectangle(box);
            box.DeflateRect(2);
            CRect part = box;
            part.OffsetRect(6, 4);
            dc.FillRect(part, kLabelShadow);
            // The two edge fills are the same rectangle shifted one unit each way. The face, drawn
            // last and one unit smaller, leaves only their rims visible as a raised border.
            part = box;
            part.OffsetRect(1, 1);
            dc.FillRect(part, kLabelLowerEdge);
            part = box;
            part.OffsetRect(-1, -1);
            dc.FillRect(part, kLabelUpperEdge);
            box.DeflateRect(1);
            dc.FillRect(box, kLabelFace);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(label, box, kCentredLine);
        }
    }
    dc.SelectPen(previous);
}

// Repeats the layout of Draw with every vertical offset negated, because rows run towards smaller
// y on the page. There is no card or shadow, and elements are always printed as fractions.
void ElemMatrix::DrawPrinted(CDC& dc, int centreX, int y) {
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols))
        return;
    const int W = totalWidth, v = Origin(centreX, false);
    const int yb = y - kRowPitch * rows + kHalfHeight;

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            At(r, c).DrawPrinted(dc, v + colPos[static_cast<std::size_t>(c)], y - kRowPitch * r);

    const CPen previous = dc.SelectPen(kDottedBlack);
    // The same mirror rule as in Draw, always with the fraction widths.
    const int lastColumnEdge = v + 2 * colPos[static_cast<std::size_t>(cols - 1)] - W;
    auto vertical = [&](int xs) {
        dc.MoveTo(xs, y + 18);
        dc.LineTo(xs, yb);
    };
    if (type == Augmented)
        vertical(lastColumnEdge);
    else if (type == Split && cols % 2 == 0)
        vertical(v + W / 2);
    else if (type == Tableau && cols > 1 && rows > 1) {
        vertical(lastColumnEdge);
        dc.MoveTo(v, y - kRowPitch * rows + 51);
        dc.LineTo(v + W, y - kRowPitch * rows + 51);
    }

    dc.SelectPen(kSolidBlack);
    dc.Polyline({{v + 2, y + 19}, {v - 3, y + 19}, {v - 3, yb}, {v + 2, yb}});
    dc.Polyline({{v + W - 1, y + 19}, {v + W + 6, y + 19}, {v + W + 6, yb}, {v + W - 1, yb}});

    if (labelsFlag == 1) {
        dc.SetBkMode(TRANSPARENT);
        for (int r = 0; r < rows && r < static_cast<int>(labels.size()); ++r) {
            const std::string& label = labels[static_cast<std::size_t>(r)];
            if (label == kNoLabel)
                continue;
            const int n = static_cast<int>(label.size());
            // Printed labels are plain text in the space that the box takes on screen.
            dc.DrawText(label,
                        CRect{v + W + 20, y + 17 - kRowPitch * r, v + W + 8 * n + 46,
                              y - 17 - kRowPitch * r},
                        kCentredLine);
        }
    }
    dc.SelectPen(previous);
}

// Highlights count rows (mode 0) or columns (any other mode), starting at first, which counts from
// 1. It paints over a matrix already drawn by Draw, so centreX and y must be the same as there,
// and it assumes the fraction layout. On return the pen is restored, but the text colour is still
// white and the background colour still kBand.
void ElemMatrix::DrawBand(CDC& dc, int centreX, int y, int mode, int first, int count) {
    const int limit = mode == 0 ? rows : cols;
    // The sum is widened so that a huge count cannot overflow and pass the test. With 3 rows,
    // first 2 and count 2 gives 3 and is accepted; count 3 gives 4 and nothing is drawn.
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols) || first < 1 ||
        count < 1 || first - 1 + static_cast<long long>(count) > limit)
        return;
    const int W = totalWidth, v = Origin(centreX, false);

    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(kWhite);
    dc.SetBkColor(kBand);
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 1, kWhite});

    auto redraw = [&](int r, int c) {
        At(r, c).Draw(dc, v + colPos[static_cast<std::size_t>(c)], y + kRowPitch * r);
    };
    if (mode == 0) {
        dc.FillRect(
            CRect{v + 4, y + kRowPitch * first - 51, v + W, y + kRowPitch * (first + count) - 51},
            kBand);
        // The fill has covered these elements, so they are drawn again on top, now in white.
        for (int r = first - 1; r < first - 1 + count; ++r)
            for (int c = 0; c < cols; ++c)
                redraw(r, c);
    } else {
        // Finds the largest half-width in a column, so that the band reaches the outer edges of
        // its widest element on either side of the centre.
        auto widest = [&](int c) {
            int w = 0;
            for (int r = 0; r < rows; ++r)
                w = std::max(w, At(r, c).width);
            return w;
        };
        // Zero-based and inclusive: first 2 with count 2 gives columns 1 to 2.
        const int firstCol = first - 1, lastCol = first + count - 2;
        dc.FillRect(CRect{v + colPos[static_cast<std::size_t>(firstCol)] - widest(firstCol), y - 17,
                          v + colPos[static_cast<std::size_t>(lastCol)] + widest(lastCol),
                          y + kRowPitch * rows - 17},
                    kBand);
        for (int r = 0; r < rows; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                redraw(r, c);
    }
    dc.SelectPen(previous);
    dc.SelectNullBrush();
}
