/*
 * Turns the tape's matrices into coordinates. Column centres are measured first, PlaceMatrix hangs
 * boxes, lines, brackets, card and labels on them, and TapeLayout stacks the placed matrices in
 * one document and answers hit tests from the stored boxes. Captions, marks and outlines read a
 * matrix already placed, so they must come after it. A sign of +1 or -1 carries the direction of
 * y, which lets screen and page share the same offsets. A matrix whose fields disagree gets no
 * element boxes, and captions and marks test for that before they index.
 */
#include "layout/TapeLayout.h"

#include "layout/DrawingConstants.h"

#include <algorithm>

using namespace drawing;

// An element's width is a half-width, reaching that far to each side of its column's centre. One
// row of widths 10 and 6 gives centres 14 and 14 + 16 = 30 and a total of 36: the boxes span 4 to
// 24 and 24 to 36, touching without overlap.
ColumnLayout LayOutColumns(const ElemMatrix& m) {
    ColumnLayout layout;
    const int rows = m.rows, cols = m.cols;
    layout.colPos.assign(static_cast<std::size_t>(std::max(cols, 0)), 0);
    const bool sized =
        rows >= 1 && cols >= 1 &&
        m.elems.size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (!sized)
        return layout; // nothing to measure in a matrix without its elements

    // Widths read from a file can be anything, so the sums are taken in 64
    // bits and kept within a bound no drawing reaches; a matrix that wide
    // is refused as too wide anyway.
    static constexpr long long kBound = 1LL << 28;
    // The bound of 2^28 leaves room in an int for the later sums, such as twice a label width plus
    // a total width.
    auto clamp = [](long long v) { return static_cast<int>(std::clamp(v, -kBound, kBound)); };
    auto w = [&m](int r, int c) { return static_cast<long long>(m.At(r, c).width); };
    auto widestIn = [rows](int c, auto widthOf) {
        // Starting from 0 means negative widths never pull a centre left of the one before.
        long long widest = 0;
        for (int r = 0; r < rows; ++r)
            widest = std::max(widest, widthOf(r, c));
        return widest;
    };

    std::vector<int>& colPos = layout.colPos;
    colPos[0] = clamp(widestIn(0, w) + 4);
    // The two neighbours are added within one row, so wide elements in different rows share the
    // space: rows {10, 2} and {2, 10} put the centres 12 apart, not 20.
    for (int c = 1; c < cols; ++c)
        colPos[static_cast<std::size_t>(c)] =
            clamp(widestIn(c, [&](int r, int cc) { return w(r, cc) + w(r, cc - 1); }) +
                  colPos[static_cast<std::size_t>(c - 1)]);
    layout.totalWidth = clamp(colPos[static_cast<std::size_t>(cols - 1)] + widestIn(cols - 1, w));

    if (m.labelsFlag == 1) {
        long long widest = 0;
        for (const std::string& label : m.labels)
            if (label != kNoLabel)
                widest = std::max(widest, 8 * static_cast<long long>(label.size()) + 32);
        layout.labelWidth = clamp(widest);
    }

    layout.tooWide = std::any_of(m.elems.begin(), m.elems.end(),
                                 [](const Elem& e) { return e.width > kMaxElemWidth; });
    return layout;
}

namespace {

// +1 where y grows downwards, -1 where it grows upwards.
int Sign(YDirection dir) {
    return dir == YDirection::Down ? 1 : -1;
}

} // namespace

// Multiplying by the sign swaps top and bottom on a page: at y = 100 the drawn box runs from 84 to
// 116 downwards, and from 116 to 84 upwards.
ElemBox PlaceFraction(const Elem& e, int x, int y, YDirection dir) {
    const int s = Sign(dir);
    return ElemBox{
        x, y, CRect{x - e.width, y - s * kHalfHeight, x + e.width, y + s * kHalfHeight},
        CRect{x - e.width, y - s * (kHalfHeight + 1), x + e.width, y + s * (kHalfHeight + 1)}};
}

// Takes no direction, so top is the smaller y; PlacePage asks for fractions only.
ElemBox PlaceDecimal(int x, int y) {
    const int half = kDecimalPitch / 2;
    return ElemBox{x, y, CRect{x - half, y - kHalfHeight, x + half, y + kHalfHeight},
                   CRect{x - half, y - kHalfHeight - 1, x + half, y + kHalfHeight + 1}};
}

MatrixPlace PlaceMatrix(const ElemMatrix& m, int centreX, int y, YDirection dir, bool decimal) {
    MatrixPlace p;
    p.columns = LayOutColumns(m);
    p.dir = dir;
    p.decimal = decimal;
    p.rows = m.rows;
    p.cols = m.cols;
    p.centreX = centreX;
    p.y = y;
    p.width = decimal ? kDecimalPitch * m.cols : p.columns.totalWidth;
    p.left = centreX - p.width / 2 - 8;
    // The measures above are already filled in for such a matrix, but indexing its elements below
    // relies on the fields agreeing.
    if (!m.IsConsistent())
        return p;

    const int s = Sign(dir), v = p.left, W = p.width, rows = m.rows, cols = m.cols;
    const std::vector<int>& colPos = p.columns.colPos;
    p.elems.reserve(m.elems.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int rowY = y + s * kRowPitch * r;
            p.elems.push_back(
                decimal ? PlaceDecimal(v + kDecimalPitch / 2 + kDecimalPitch * c, rowY)
                        : PlaceFraction(m.At(r, c), v + colPos[static_cast<std::size_t>(c)], rowY,
                                        dir));
        }

    // The separators and brackets reach from just above the first row to
    // the last row's lower edge.
    const int yb = y + s * (kRowPitch * rows - kHalfHeight);
    // The total width is the last centre plus the widest last element, so this works out as the
    // last centre minus that element: with centres 14 and 30 and a width of 36, 60 - 36 = 24.
    const int lastColumnEdge = decimal ? v + kDecimalPitch * (cols - 1)
                                       : v + 2 * colPos[static_cast<std::size_t>(cols - 1)] - W;
    auto vertical = [&](int xs) { p.separators.push_back({{xs, y - s * 18}, {xs, yb}}); };
    if (m.type == Augmented)
        vertical(lastColumnEdge);
    else if (m.type == Split && cols % 2 == 0)
        vertical(v + W / 2);
    else if (m.type == Tableau && cols > 1 && rows > 1) {
        vertical(lastColumnEdge);
        // Midway between the last two rows: with 3 rows this is 51 from the first, between 34 and
        // 68.
        const int yl = y + s * (kRowPitch * rows - 51);
        p.separators.push_back({{v, yl}, {v + W, yl}});
    }
    const int top = y - s * 19;
    // Each bracket is an open path from tip to corner to corner to tip, so the order of the points
    // matters.
    p.leftBracket = {{v + 2, top}, {v - 3, top}, {v - 3, yb}, {v + 2, yb}};
    p.rightBracket = {{v + W - 1, top}, {v + W + 6, top}, {v + W + 6, yb}, {v + W - 1, yb}};

    p.shadow = CRect{v + 3, y - s * 12, v + W + 16, yb + s * 10};
    p.card = CRect{v - 2, y - s * 18, v + W + 6, yb};

    if (m.labelsFlag == 1) {
        // Sized by the labels, not by those shown, so that a box's index stays its row's even when
        // rows without a label are skipped.
        p.labelBoxes.resize(m.labels.size());
        for (int r = 0; r < rows && r < static_cast<int>(m.labels.size()); ++r) {
            const std::string& label = m.labels[static_cast<std::size_t>(r)];
            if (label == kNoLabel)
                continue;
            const int n = static_cast<int>(label.size());
            const int rowY = y + s * kRowPitch * r;
            p.labelBoxes[static_cast<std::size_t>(r)] =
                CRect{v + W + 20, rowY - s * 17, v + W + 8 * n + 46, rowY + s * 17};
        }
    }
    return p;
}

namespace {

// In UTF-8 a continuing byte has 10 as its top two bits. The two bytes C3 A9 therefore count as
// one character.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The number of characters of UTF-8 text (bytes that do not continue one).
int CharacterCount(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The first n characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, int n) {
    // The cut falls at the first byte of character n + 1, so no character is split; a text of n
    // characters or fewer comes back whole.
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && seen++ == n)
            return text.substr(0, i);
    return text;
}

// The box reaches this far past the text's estimated end (kCaptionPitch a
// character), so that a face with wider letters than the estimate still
// draws all of it.
constexpr int kCaptionSlack = 8;

} // namespace

// Row and column are checked separately because At flattens them: a column equal to cols would
// land on the next row's first element.
CRect MarkAroundElement(const MatrixPlace& p, int r, int c) {
    if (!p.Drawable() || r < 0 || r >= p.rows || c < 0 || c >= p.cols)
        return {};
    CRect box = p.At(r, c).hitRect;
    box.InflateRect(3);
    return box;
}

CRect MarkAroundRow(const MatrixPlace& p, int r) {
    if (!p.Drawable() || r < 0 || r >= p.rows)
        return {};
    CRect box = p.At(r, 0).hitRect;
    // The boxes of a row share their top and bottom, so the union widens only sideways and holds
    // for either direction of y.
    for (int c = 1; c < p.cols; ++c) {
        const CRect& e = p.At(r, c).hitRect;
        box = CRect{std::min(box.left, e.left), std::min(box.top, e.top),
                    std::max(box.right, e.right), std::max(box.bottom, e.bottom)};
    }
    box.InflateRect(3);
    return box;
}

// Clears the old caption first, so each early return leaves none. It reads p's position, width and
// columns, so PlaceMatrix must have filled p.
void PlaceCaption(const ElemMatrix& m, int rightEdge, MatrixPlace& p) {
    p.captionText.clear();
    p.captionBox = CRect{};
    if (m.caption.empty() || !p.Drawable() || p.columns.labelWidth != 0)
        return;
    const int left = p.left + p.width + 20;
    // With left at 200 and the right edge at 300, 92 / 8 gives room for 11 characters. A caption
    // of 15 then shows 10 and the ellipsis, in a box ending at 296.
    const int fit = (rightEdge - left - kCaptionSlack) / kCaptionPitch;
    const int n = CharacterCount(m.caption);
    // A caption shorter than the minimum needs room only for itself. Past this test, a caption
    // that must be cut has at least 4 places.
    if (fit < std::min(n, kMinCaptionChars))
        return;
    const int shown = std::min(n, fit);
    p.captionText = n <= fit ? m.caption : FirstCharacters(m.caption, fit - 1) + "…";
    const int s = Sign(p.dir);
    p.captionBox =
        CRect{left, p.y - s * 17, left + kCaptionPitch * shown + kCaptionSlack, p.y + s * 17};
}

TapeLayout::TapeLayout(const std::vector<ElemMatrix>& tape, const TapeMetrics& metrics) {
    const int n = static_cast<int>(tape.size());

    m_firstSlot = metrics.clientHeight;
    if (n > 0 && kRowPitch * tape[0].rows + 35 > metrics.clientHeight)
        m_firstSlot = kRowPitch * tape[0].rows + 35;

    // All matrices are measured before any is placed, because the common centre depends on the
    // widest.
    std::vector<ColumnLayout> columns;
    columns.reserve(tape.size());
    int rest = 0;
    int need = 0;
    for (int i = 0; i < n; ++i) {
        const ElemMatrix& m = tape[static_cast<std::size_t>(i)];
        columns.push_back(LayOutColumns(m));
        const ColumnLayout& c = columns.back();
        m_tooWide = m_tooWide || c.tooWide;
        if (i >= 1)
            rest += kRowPitch * m.rows + kMatrixGap;
        // Labels stand only on the right, but the matrix is centred, so their width is reserved on
        // both sides.
        need = std::max(need, c.totalWidth + 2 * m.cols + 2 * c.labelWidth);
    }
    m_scrollWidth = std::max(metrics.clientWidth - 17, need);
    m_centreX = std::max(m_scrollWidth / 2, metrics.clientWidth / 2) + 2;
    m_scrollHeight = rest + m_firstSlot + 18;
    m_scrollLeft = (m_scrollWidth - metrics.clientWidth) / 2;
    // Three matrices of 2 rows in a window 600 high give a rest of 2 * 88 = 176, so the view
    // covers 176 to 776 and the last card ends at 760. A lone matrix taller than the window is
    // shown from its top instead.
    m_scrollTop = rest + (n > 1 ? m_firstSlot - metrics.clientHeight : 0);

    m_matrices.reserve(tape.size());
    // The first matrix sits at the bottom of its slot; one too tall for the window starts at 35.
    int y = m_firstSlot - (n > 0 ? kRowPitch * tape[0].rows : 0);
    for (const ElemMatrix& m : tape) {
        m_matrices.push_back(PlaceMatrix(m, m_centreX, y, YDirection::Down, metrics.decimal));
        PlaceCaption(m, m_scrollWidth - 8, m_matrices.back());
        y += kRowPitch * m.rows + kMatrixGap;
    }
}

// A negative index gives the first matrix.
int TapeLayout::MatrixTop(int i) const {
    if (m_matrices.empty())
        return 0;
    const int last = static_cast<int>(m_matrices.size()) - 1;
    return m_matrices[static_cast<std::size_t>(std::clamp(i, 0, last))].y;
}

// The pointer leads into this layout's own storage and must not outlive it.
const ElemBox* TapeLayout::Box(int matrix, int elem) const {
    if (matrix < 0 || matrix >= static_cast<int>(m_matrices.size()))
        return nullptr;
    const std::vector<ElemBox>& boxes = m_matrices[static_cast<std::size_t>(matrix)].elems;
    if (elem < 0 || elem >= static_cast<int>(boxes.size()))
        return nullptr;
    return &boxes[static_cast<std::size_t>(elem)];
}

std::optional<TapeLayout::Hit> TapeLayout::HitTest(CPoint pt) const {
    std::optional<Hit> hit;
    // The search runs on after a hit, which is what lets the later element win. Hit boxes are 34
    // high, the row pitch, so those of neighbouring rows meet without a gap.
    for (int i = 0; i < static_cast<int>(m_matrices.size()); ++i) {
        const std::vector<ElemBox>& boxes = m_matrices[static_cast<std::size_t>(i)].elems;
        for (int j = 0; j < static_cast<int>(boxes.size()); ++j)
            if (boxes[static_cast<std::size_t>(j)].hitRect.Contains(pt))
                hit = Hit{i, j};
    }
    return hit;
}

// The card sets the left and top, the shadow the right and bottom, as y grows downwards. The right
// side ends 19 past the element area, one short of where labels begin.
CRect SelectionOutline(const MatrixPlace& p) {
    CRect r{std::min(p.card.left, p.shadow.left), std::min(p.card.top, p.shadow.top),
            std::max(p.card.right, p.shadow.right), std::max(p.card.bottom, p.shadow.bottom)};
    r.InflateRect(3);
    return r;
}

bool FitsAcross(const TapeLayout& layout, int clientWidth) {
    if (layout.ScrollWidth() > clientWidth)
        return false;
    // The brackets lie within the outline, so only the labels can reach further, and only to the
    // right.
    for (const MatrixPlace& p : layout.Matrices()) {
        const CRect outline = SelectionOutline(p);
        int right = outline.right;
        for (const CRect& label : p.labelBoxes)
            right = std::max(right, label.right);
        if (outline.left < 0 || right > clientWidth)
            return false;
    }
    return true;
}
