// Drawing one element and one matrix: stacked fractions or decimals, the
// card and its shadow, the type's separators, the brackets and the labels.
#include "core/arith/NumberText.h"
#include "layout/DrawingConstants.h"
#include "model/ElemMatrix.h"
#include "seams/DC.h"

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

// Screen and page differ in the direction of y (s = +1 down, -1 up) and in
// where the sign and the bar sit, by a unit.
struct Orientation {
    int s;       // +1 on screen, -1 on a page
    int minusDx; // the sign's distance left of the bar
    int barDy;   // the bar's offset from the centre line
};
constexpr Orientation kScreen{1, 7, -1};
constexpr Orientation kPage{-1, 6, 0};

// The stacked fraction of e centred at (x, y), recording where it went.
void DrawFraction(CDC& dc, Elem& e, int x, int y, Orientation o) {
    // Drawing also records the element's position, so its rectangles are in the coordinates of
    // whichever call drew it last, screen or page.
    e.x = x;
    e.y = y;
    // e.width reaches from the centre to one side, so the box is twice that wide. On a page s is
    // -1 and the top edge has the larger y.
    e.drawRect = CRect{x - e.width, y - o.s * kHalfHeight, x + e.width, y + o.s * kHalfHeight};
    e.hitRect =
        CRect{x - e.width, y - o.s * (kHalfHeight + 1), x + e.width, y + o.s * (kHalfHeight + 1)};
    dc.SetBkMode(TRANSPARENT);
    // A whole number is one centred line without a bar.
    if (e.denText == "1") {
        dc.DrawText(e.numText, e.drawRect, kCentredLine);
        return;
    }
    int longest = LongerText(e.numText, e.denText);
    dc.DrawText(e.denText, e.drawRect, kBottomLine);
    if (HasMinus(e.numText)) {
        // The sign stands left of the bar, not above it.
        dc.DrawText(WithoutMinus(e.numText), e.drawRect, kTopLine);
        // The bar must not count the sign, but must still cover the denominator: "-12" over "5"
        // gives a length of 2, and "-3" over "14" also 2, although the bare numerator has 1.
        longest = std::max(longest - 1, static_cast<int>(e.denText.size()));
        dc.TextOut(x - kCharHalf * longest - o.minusDx, y - o.s * 10, "-");
    } else {
        dc.DrawText(e.numText, e.drawRect, kTopLine);
    }
    dc.MoveTo(x - kCharHalf * longest, y + o.barDy);
    dc.LineTo(x + kCharHalf * longest, y + o.barDy);
}

// The type's separators and the brackets of a matrix whose element area
// starts at v and is W wide, first row centred at y; lastColumnEdge is
// where the Augmented and Tableau line stands.
void DrawFrame(CDC& dc, const ElemMatrix& m, int v, int W, int y, int lastColumnEdge,
               Orientation o) {
    // kHalfHeight short of where the centre of one more row would be.
    const int yb = y + o.s * (kRowPitch * m.rows - kHalfHeight);
    const CPen previous = dc.SelectPen(kDottedBlack);
    auto vertical = [&](int xs) {
        dc.MoveTo(xs, y - o.s * 18);
        dc.LineTo(xs, yb);
    };
    // Split draws its line when the columns divide evenly in two; Tableau needs at least two rows
    // and two columns, or it gets neither of its lines.
    if (m.type == Augmented)
        vertical(lastColumnEdge);
    else if (m.type == Split && m.cols % 2 == 0)
        vertical(v + W / 2);
    else if (m.type == Tableau && m.cols > 1 && m.rows > 1) {
        vertical(lastColumnEdge);
        // The upper edge of the last row, the same height at which DrawBand() starts a band on
        // that row.
        dc.MoveTo(v, y + o.s * (kRowPitch * m.rows - 51));
        dc.LineTo(v + W, y + o.s * (kRowPitch * m.rows - 51));
    }
    dc.SelectPen(kSolidBlack);
    // Left and right bracket, each one stroke with its short arms turned towards the elements.
    const int top = y - o.s * 19;
    dc.Polyline({{v + 2, top}, {v - 3, top}, {v - 3, yb}, {v + 2, yb}});
    dc.Polyline({{v + W - 1, top}, {v + W + 6, top}, {v + W + 6, yb}, {v + W - 1, yb}});
    dc.SelectPen(previous);
}

} // namespace

void Elem::Draw(CDC& dc, int x_, int y_) {
    DrawFraction(dc, *this, x_, y_, kScreen);
}

void Elem::DrawPrinted(CDC& dc, int x_, int y_) {
    DrawFraction(dc, *this, x_, y_, kPage);
}

// Here the box is one fixed column pitch wide, whatever the length of the text.
void Elem::DrawDecimal(CDC& dc, int x_, int y_) {
    x = x_;
    y = y_;
    const int half = ElemMatrix::kDecimalPitch / 2;
    drawRect = CRect{x - half, y - kHalfHeight, x + half, y + kHalfHeight};
    hitRect = CRect{x - half, y - kHalfHeight - 1, x + half, y + kHalfHeight + 1};
    const double value = ToDouble();
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(DecimalText(value), drawRect, kCentredLine);
}

void ElemMatrix::Draw(CDC& dc, int centreX, int y, int fromEnd, bool decimal) {
    // The layout must have given every column a position first; otherwise nothing is drawn.
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols))
        return;
    const int W = AreaWidth(decimal), v = Origin(centreX, decimal);
    const int yb = y + kRowPitch * rows - kHalfHeight;

    // Painted back to front: the card covers the shadow except for a rim of 10 units at the right
    // and the bottom, and the elements and lines go on top.
    dc.FillRect(CRect{v + 3, y - 12, v + W + 16, yb + 10}, kShadow);
    // Counted from the end of the tape: 0 is the current card, 1 odd, 2 even, 3 odd. A card's
    // colour thus changes when its distance from the end does.
    const COLORREF card = fromEnd == 0 ? kCurrentCard : fromEnd % 2 == 1 ? kOddCard : kEvenCard;
    dc.FillRect(CRect{v - 2, y - 18, v + W + 6, yb}, card);
    dc.SelectNullBrush();

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (decimal)
                At(r, c).DrawDecimal(dc, v + kDecimalPitch / 2 + kDecimalPitch * c,
                                     y + kRowPitch * r);
            else
                At(r, c).Draw(dc, v + colPos[static_cast<std::size_t>(c)], y + kRowPitch * r);
        }

    // A fraction column is centred on its position and the last one ends at W, so its left edge
    // mirrors W about the centre: with W 100 and centre 80 it is 60. Decimal columns are all one
    // pitch wide.
    const int lastColumnEdge = decimal ? v + kDecimalPitch * (cols - 1)
                                       : v + 2 * colPos[static_cast<std::size_t>(cols - 1)] - W;
    DrawFrame(dc, *this, v, W, y, lastColumnEdge, kScreen);

    // The label pen is put back afterwards.
    const CPen previous = dc.SelectPen(kSolidBlack);

    if (labelsFlag == 1) {
        for (int r = 0; r < rows && r < static_cast<int>(labels.size()); ++r) {
            const std::string& label = labels[static_cast<std::size_t>(r)];
            if (label == kNoLabel)
                continue;
            const int n = static_cast<int>(label.size());
            // Room for 8 units a character plus 26: a label of 5 characters gets a box 66 wide.
            CRect box{v + W + 20, y - 17 + kRowPitch * r, v + W + 8 * n + 46,
                      y + 17 + kRowPitch * r};
            dc.SelectPen(CPen{CPen::Solid, 1, kLabelOutline});
            dc.Rectangle(box);
            box.DeflateRect(2);
            // The fills overlap, so their order makes the raised look: the shadow lies farthest
            // out, the two edges are shifted one unit down right and up left, and the smaller face
            // leaves a rim of each.
            CRect part = box;
            part.OffsetRect(6, 4);
            dc.FillRect(part, kLabelShadow);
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

// On a page y grows upwards, so each row lies kRowPitch lower in value. Elements are printed as
// fractions, without card, shadow or label boxes.
void ElemMatrix::DrawPrinted(CDC& dc, int centreX, int y) {
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols))
        return;
    const int W = totalWidth, v = Origin(centreX, false);

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            At(r, c).DrawPrinted(dc, v + colPos[static_cast<std::size_t>(c)], y - kRowPitch * r);

    DrawFrame(dc, *this, v, W, y, v + 2 * colPos[static_cast<std::size_t>(cols - 1)] - W, kPage);

    if (labelsFlag == 1) {
        dc.SetBkMode(TRANSPARENT);
        for (int r = 0; r < rows && r < static_cast<int>(labels.size()); ++r) {
            const std::string& label = labels[static_cast<std::size_t>(r)];
            if (label == kNoLabel)
                continue;
            const int n = static_cast<int>(label.size());
            dc.DrawText(label,
                        CRect{v + W + 20, y + 17 - kRowPitch * r, v + W + 8 * n + 46,
                              y - 17 - kRowPitch * r},
                        kCentredLine);
        }
    }
}

// Mode 0 marks rows, any other mode columns; first counts from 1. The whole band must fit: of 3
// rows, first 2 with count 2 is drawn, with count 3 nothing is. The sum is taken in long long so
// that a huge count cannot overflow.
void ElemMatrix::DrawBand(CDC& dc, int centreX, int y, int mode, int first, int count) {
    const int limit = mode == 0 ? rows : cols;
    if (!IsConsistent() || colPos.size() != static_cast<std::size_t>(cols) || first < 1 ||
        count < 1 || first - 1 + static_cast<long long>(count) > limit)
        return;
    const int W = totalWidth, v = Origin(centreX, false);

    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(kWhite);
    dc.SetBkColor(kBand);
    // White for the fraction bars, which are drawn with the current pen.
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 1, kWhite});

    // The band paints over the elements, so each must be drawn again on top of it.
    auto redraw = [&](int r, int c) {
        At(r, c).Draw(dc, v + colPos[static_cast<std::size_t>(c)], y + kRowPitch * r);
    };
    if (mode == 0) {
        dc.FillRect(
            CRect{v + 4, y + kRowPitch * first - 51, v + W, y + kRowPitch * (first + count) - 51},
            kBand);
        for (int r = first - 1; r < first - 1 + count; ++r)
            for (int c = 0; c < cols; ++c)
                redraw(r, c);
    } else {
        // Half the width of the column's widest element, since width is measured from the centre.
        auto widest = [&](int c) {
            int w = 0;
            for (int r = 0; r < rows; ++r)
                w = std::max(w, At(r, c).width);
            return w;
        };
        // Indices from 0, both included: first 2 with count 3 gives columns 1 to 3.
        const int firstCol = first - 1, lastCol = first + count - 2;
        // The first column's widest element sets the left edge and the last column's the right.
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
