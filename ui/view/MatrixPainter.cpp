#include "ui/view/MatrixPainter.h"

#include "core/arith/NumberText.h"
#include "layout/DrawingConstants.h"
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

// A layout still describes m when m has the shape it was computed for.
bool Fits(const ElemMatrix& m, const MatrixPlace& p) {
    return m.IsConsistent() && p.Drawable() && p.rows == m.rows && p.cols == m.cols &&
           p.elems.size() == m.elems.size();
}

// The type's separators and the brackets.
void PaintFrame(CDC& dc, const MatrixPlace& p) {
    const CPen previous = dc.SelectPen(kDottedBlack);
    for (const SeparatorLine& line : p.separators) {
        dc.MoveTo(line.from.x, line.from.y);
        dc.LineTo(line.to.x, line.to.y);
    }
    dc.SelectPen(kSolidBlack);
    dc.Polyline(p.leftBracket);
    dc.Polyline(p.rightBracket);
    dc.SelectPen(previous);
}

// The label of row r, or null for a row without one.
const std::string* LabelOf(const ElemMatrix& m, const MatrixPlace& p, int r) {
    if (m.labelsFlag != 1 || r >= static_cast<int>(m.labels.size()) ||
        r >= static_cast<int>(p.labelBoxes.size()))
        return nullptr;
    const std::string& label = m.labels[static_cast<std::size_t>(r)];
    return label == kNoLabel ? nullptr : &label;
}

// The caption beside the matrix where the layout put one, in a lighter and
// smaller face than the elements; the font and colour are put back.
void PaintCaption(CDC& dc, const MatrixPlace& p, const CFontSpec& font) {
    if (p.captionText.empty())
        return;
    const CFontSpec previousFont = dc.SelectFont(font);
    const COLORREF previousColor = dc.SetTextColor(kCaptionText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(p.captionText, p.captionBox, kLeftLine);
    dc.SetTextColor(previousColor);
    dc.SelectFont(previousFont);
}

// Whether an element's drawing may reach into `area`. Its texts are clipped
// to its box and its bar and minus sign stand inside it; a row's pitch all
// round leaves room for antialiasing and rounding at any zoom.
bool Reaches(const ElemBox& box, const CRect& area) {
    const CRect& r = box.drawRect;
    return std::min(r.left, r.right) - kRowPitch < area.right &&
           std::max(r.left, r.right) + kRowPitch > area.left &&
           std::min(r.top, r.bottom) - kRowPitch < area.bottom &&
           std::max(r.top, r.bottom) + kRowPitch > area.top;
}

} // namespace

const CFontSpec kCaptionFont{"Times New Roman", 14, 400};
const CFontSpec kPrintedCaptionFont{"Times New Roman", 12, 400};

void PaintFraction(CDC& dc, const Elem& e, const ElemBox& box, YDirection dir) {
    const Orientation o = dir == YDirection::Down ? kScreen : kPage;
    const int x = box.x, y = box.y;
    dc.SetBkMode(TRANSPARENT);
    if (e.denText == "1") {
        dc.DrawText(e.numText, box.drawRect, kCentredLine);
        return;
    }
    int longest = LongerText(e.numText, e.denText);
    dc.DrawText(e.denText, box.drawRect, kBottomLine);
    if (HasMinus(e.numText)) {
        // The sign stands left of the bar, not above it.
        dc.DrawText(WithoutMinus(e.numText), box.drawRect, kTopLine);
        longest = std::max(longest - 1, static_cast<int>(e.denText.size()));
        dc.TextOut(x - kCharHalf * longest - o.minusDx, y - o.s * 10, "-");
    } else {
        dc.DrawText(e.numText, box.drawRect, kTopLine);
    }
    dc.MoveTo(x - kCharHalf * longest, y + o.barDy);
    dc.LineTo(x + kCharHalf * longest, y + o.barDy);
}

void PaintDecimal(CDC& dc, const Elem& e, const ElemBox& box) {
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(DecimalText(e.ToDouble()), box.drawRect, kCentredLine);
}

void PaintMatrix(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int fromEnd,
                 const CRect* visible) {
    if (!Fits(m, p))
        return;
    dc.FillRect(p.shadow, kShadow);
    const COLORREF card = fromEnd == 0 ? kCurrentCard : fromEnd % 2 == 1 ? kOddCard : kEvenCard;
    dc.FillRect(p.card, card);
    dc.SelectNullBrush();

    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            if (visible && !Reaches(p.At(r, c), *visible))
                continue;
            if (p.decimal)
                PaintDecimal(dc, m.At(r, c), p.At(r, c));
            else
                PaintFraction(dc, m.At(r, c), p.At(r, c), p.dir);
        }

    PaintFrame(dc, p);

    // The label pen is put back afterwards.
    const CPen previous = dc.SelectPen(kSolidBlack);
    for (int r = 0; r < m.rows; ++r) {
        const std::string* label = LabelOf(m, p, r);
        if (!label)
            continue;
        CRect box = p.labelBoxes[static_cast<std::size_t>(r)];
        dc.SelectPen(CPen{CPen::Solid, 1, kLabelOutline});
        dc.Rectangle(box);
        box.DeflateRect(2);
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
        dc.DrawText(*label, box, kCentredLine);
    }
    dc.SelectPen(previous);
    PaintCaption(dc, p, kCaptionFont);
}

void PaintPrintedMatrix(CDC& dc, const ElemMatrix& m, const MatrixPlace& p) {
    if (!Fits(m, p))
        return;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            PaintFraction(dc, m.At(r, c), p.At(r, c), p.dir);

    PaintFrame(dc, p);

    if (m.labelsFlag == 1) {
        dc.SetBkMode(TRANSPARENT);
        for (int r = 0; r < m.rows; ++r)
            if (const std::string* label = LabelOf(m, p, r))
                dc.DrawText(*label, p.labelBoxes[static_cast<std::size_t>(r)], kCentredLine);
    }
    PaintCaption(dc, p, kPrintedCaptionFont);
}

void PaintMarks(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int slipRow, int slipColumn,
                const std::vector<int>& rows) {
    if (!Fits(m, p))
        return;
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 2, kMarkedWrong});
    dc.SelectNullBrush();
    for (int r : rows)
        if (r >= 1 && r <= m.rows)
            dc.Rectangle(MarkAroundRow(p, r - 1));
    if (slipRow >= 1 && slipRow <= m.rows && slipColumn >= 1 && slipColumn <= m.cols) {
        dc.Rectangle(MarkAroundElement(p, slipRow - 1, slipColumn - 1));
        const COLORREF previousColor = dc.SetTextColor(kMarkedWrong);
        dc.SelectPen(CPen{CPen::Solid, 1, kMarkedWrong});
        const ElemBox& box = p.At(slipRow - 1, slipColumn - 1);
        const Elem& e = m.At(slipRow - 1, slipColumn - 1);
        if (p.decimal)
            PaintDecimal(dc, e, box);
        else
            PaintFraction(dc, e, box, p.dir);
        dc.SetTextColor(previousColor);
    }
    dc.SelectPen(previous);
}

void PaintBand(CDC& dc, const ElemMatrix& m, const MatrixPlace& p, int mode, int first, int count) {
    const int limit = mode == 0 ? m.rows : m.cols;
    if (!Fits(m, p) || first < 1 || count < 1 || first - 1 + static_cast<long long>(count) > limit)
        return;
    // The band covers the fractions, wherever the decimals would stand.
    const std::vector<int>& colPos = p.columns.colPos;
    const int W = p.columns.totalWidth, v = p.centreX - W / 2 - 8, y = p.y;

    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(kWhite);
    dc.SetBkColor(kBand);
    const CPen previous = dc.SelectPen(CPen{CPen::Solid, 1, kWhite});

    auto redraw = [&](int r, int c) {
        const Elem& e = m.At(r, c);
        PaintFraction(dc, e,
                      PlaceFraction(e, v + colPos[static_cast<std::size_t>(c)], y + kRowPitch * r,
                                    YDirection::Down),
                      YDirection::Down);
    };
    if (mode == 0) {
        dc.FillRect(
            CRect{v + 4, y + kRowPitch * first - 51, v + W, y + kRowPitch * (first + count) - 51},
            kBand);
        for (int r = first - 1; r < first - 1 + count; ++r)
            for (int c = 0; c < m.cols; ++c)
                redraw(r, c);
    } else {
        auto widest = [&](int c) {
            int w = 0;
            for (int r = 0; r < m.rows; ++r)
                w = std::max(w, m.At(r, c).width);
            return w;
        };
        const int firstCol = first - 1, lastCol = first + count - 2;
        dc.FillRect(CRect{v + colPos[static_cast<std::size_t>(firstCol)] - widest(firstCol), y - 17,
                          v + colPos[static_cast<std::size_t>(lastCol)] + widest(lastCol),
                          y + kRowPitch * m.rows - 17},
                    kBand);
        for (int r = 0; r < m.rows; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                redraw(r, c);
    }
    dc.SelectPen(previous);
    dc.SelectNullBrush();
}
