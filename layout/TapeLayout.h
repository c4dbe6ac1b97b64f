// Where every part of the tape stands: the columns of each matrix, the box
// of each element, its separators, brackets, card and labels, and the
// tape's place in the window. Computed from the tape and the window's
// size, never recorded by drawing: the view draws what this says and
// hit-tests against it, and a printed page is placed by the same rules
// with y growing upwards.
//
// Widths come from the elements' character counts (Elem::width), not from
// a font, so no text has to be measured to lay the tape out.
#pragma once

#include "model/ElemMatrix.h"
#include "seams/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// The width a decimal element takes, whatever its text.
inline constexpr int kDecimalPitch = 68;

// The horizontal layout of one matrix's fractions.
struct ColumnLayout {
    std::vector<int> colPos; // centre of each column, from the element area's left edge
    int totalWidth = 0;      // the element area's width
    int labelWidth = 0;      // the widest label's box, 0 without labels
    bool tooWide = false;    // some element is wider than kMaxElemWidth
};

// The columns of m: the first column's centre is its widest element plus 4,
// each next one lies the widest sum of two neighbours further on, the area
// ends the widest last element after the last centre; a label of n
// characters (other than kNoLabel) needs 8n + 32. A matrix whose fields
// disagree gets cols zero centres and no widths.
ColumnLayout LayOutColumns(const ElemMatrix& m);

// Which way y grows: down on the screen, up on a printed page.
enum class YDirection { Down, Up };

// Where one element is drawn: its centre, the box its text is drawn in, and
// that box one unit taller at the top and the bottom, the target of clicks
// and of repainting. On a page (y upwards) top is above bottom, so top > bottom.
struct ElemBox {
    int x = 0;
    int y = 0;
    CRect drawRect;
    CRect hitRect;
};

// The box of a stacked fraction e centred at (x, y), and of a decimal.
ElemBox PlaceFraction(const Elem& e, int x, int y, YDirection dir);
ElemBox PlaceDecimal(int x, int y);

// A dotted line of the type, from `from` to `to`.
struct SeparatorLine {
    CPoint from;
    CPoint to;
};

// One matrix placed with the centre of its element area at centreX and its
// first row centred at y.
struct MatrixPlace {
    ColumnLayout columns;
    YDirection dir = YDirection::Down;
    bool decimal = false;
    int rows = 0;
    int cols = 0;
    int centreX = 0;
    int y = 0;
    int left = 0;  // the element area's left edge
    int width = 0; // its width: columns.totalWidth, or kDecimalPitch a column
    // Row-major like the matrix's elements; empty when its fields disagree,
    // and then nothing of it is drawn.
    std::vector<ElemBox> elems;
    // The dotted lines of the type (Augmented, Split, Tableau), in the
    // order they are drawn, and the two brackets.
    std::vector<SeparatorLine> separators;
    std::vector<CPoint> leftBracket;
    std::vector<CPoint> rightBracket;
    // The card and its shadow (drawn on the screen only).
    CRect card;
    CRect shadow;
    // One box per row; empty for a row whose label is kNoLabel, and no
    // boxes without labels.
    std::vector<CRect> labelBoxes;
    // The caption of a matrix without row labels, as it is shown (see
    // PlaceCaption), and its box; no text when none is shown.
    std::string captionText;
    CRect captionBox;

    bool Drawable() const { return !elems.empty(); }
    const ElemBox& At(int r, int c) const { return elems[static_cast<std::size_t>(r * cols + c)]; }
};

MatrixPlace PlaceMatrix(const ElemMatrix& m, int centreX, int y, YDirection dir, bool decimal);

// The outlines a check draws on a placed matrix: around element (r, c) and
// around the whole of row r (counted from 0), 3 pixels clear of the boxes
// the elements are hit in. Empty for a position outside p.
CRect MarkAroundElement(const MatrixPlace& p, int r, int c);
CRect MarkAroundRow(const MatrixPlace& p, int r);

// The outline that shows the keyboard's selection of a placed matrix: its
// card and shadow together, 3 clear of them on every side (screen only).
CRect SelectionOutline(const MatrixPlace& p);

// Places m's caption in p, in the margin right of the card where labels
// would stand, level with the first row: only for a matrix that shows no
// labels (none, or all kNoLabel), and only up to rightEdge. Each character
// takes kCaptionPitch; a caption too long for the room is cut to what fits
// and ends in "…", and one with room for fewer than kMinCaptionChars
// characters is left out. Being one row high beside the first row, it
// keeps clear of the card, the brackets and the next matrix.
inline constexpr int kCaptionPitch = 8;
inline constexpr int kMinCaptionChars = 4;
void PlaceCaption(const ElemMatrix& m, int rightEdge, MatrixPlace& p);

// What the tape's layout depends on besides the tape: the window's client
// size and whether elements are shown as decimals.
struct TapeMetrics {
    int clientWidth = 0;
    int clientHeight = 0;
    bool decimal = false;
};

// The tape on the screen, newest matrix at the bottom: the first matrix
// takes a slot at least as high as the window, each later one follows 20
// below the one before; the tape is centred in a scroll area at least as
// wide as the window (less the scroll bar) and as wide as the widest
// matrix with its labels.
class TapeLayout {
public:
    TapeLayout() = default;
    TapeLayout(const std::vector<ElemMatrix>& tape, const TapeMetrics& metrics);

    const std::vector<MatrixPlace>& Matrices() const { return m_matrices; }
    // Where the first row of matrix i is centred (the last matrix's for an
    // i past the end; 0 on an empty tape).
    int MatrixTop(int i) const;
    // The box of element `elem` of matrix `matrix`, or null when there is
    // none.
    const ElemBox* Box(int matrix, int elem) const;

    struct Hit {
        int matrix = 0;
        int elem = 0;
    };
    // The element whose hit rectangle holds pt (the later one where two
    // overlap), in document coordinates.
    std::optional<Hit> HitTest(CPoint pt) const;

    // The height of the first matrix's slot.
    int FirstSlot() const { return m_firstSlot; }
    // The scroll area's size, and the scroll position that shows the newest
    // matrix at the bottom, the tape centred across.
    int ScrollWidth() const { return m_scrollWidth; }
    int ScrollHeight() const { return m_scrollHeight; }
    int ScrollLeft() const { return m_scrollLeft; }
    int ScrollTop() const { return m_scrollTop; }
    // The centre of every matrix.
    int CentreX() const { return m_centreX; }
    // Some element is too wide to draw.
    bool TooWide() const { return m_tooWide; }

private:
    std::vector<MatrixPlace> m_matrices;
    int m_firstSlot = 0;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
    int m_scrollLeft = 0;
    int m_scrollTop = 0;
    int m_centreX = 0;
    bool m_tooWide = false;
};

// Whether a tape laid out for a window `clientWidth` wide shows whole across
// it: no scrolling across, and every matrix with its card, shadow,
// selection outline and row labels within the window. (Captions are cut to
// the room there is, so they always fit.)
bool FitsAcross(const TapeLayout& layout, int clientWidth);
