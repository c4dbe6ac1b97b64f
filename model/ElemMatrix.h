// ElemMatrix: one matrix as the document keeps it — size, matrix type,
// elements as Elem in row-major order, optional row labels, and the
// horizontal layout computed for drawing.
#pragma once

#include "model/Elem.h"

#include <string>
#include <vector>

class Archive;
class CDC;
class FractionMatrix;

// The matrix types, as stored in files.
enum MatrixType : int { Normal = 0, Augmented = 1, Split = 2, Tableau = 3 };

// The label of a row that carries none.
inline constexpr const char* kNoLabel = "NULL";

class ElemMatrix {
public:
    // Empty; used when a matrix is read from a file.
    ElemMatrix() = default;
    // The values of m as elements, with the given type; with labelsFlag 1
    // every row gets the label "NULL". The result is laid out.
    ElemMatrix(const FractionMatrix& m, int type, int labelsFlag);

    // A copy of a laid-out matrix without its labels (what a memory or the
    // revision backup keeps): elements, type and layout are copied; labels
    // are empty and labelsFlag and labelWidth are 0.
    static ElemMatrix LabellessCopy(const ElemMatrix& s);

    // Computes colPos, totalWidth and labelWidth. Returns false when some
    // element is wider than kMaxElemWidth (it is laid out all the same).
    bool Layout();

    // Writes or reads elems, labels, rows, cols, type and labelsFlag. Reading
    // refuses (ArchiveError) a matrix whose fields disagree (see
    // IsConsistent) or whose type is unknown, and lays out what it read.
    void Serialize(Archive& ar);
    void Store(Archive& ar) const;

    // Drawing (defined with the view); colPos and totalWidth must be current.
    // The matrix is centred on centreX, y is the centre of its first row.
    // On screen: card, shadow, elements (as decimals when `decimal`),
    // separators, brackets and labels; fromEnd counts the matrices after
    // this one (0 for the current matrix) and picks the card colour.
    void Draw(CDC& dc, int centreX, int y, int fromEnd, bool decimal);
    // On a printed page, y growing upwards: no card, texts only for labels.
    void DrawPrinted(CDC& dc, int centreX, int y);
    // Highlights `count` rows (mode 0) or columns (mode 1) from number
    // `first` (counted from 1); a range outside the matrix draws nothing.
    void DrawBand(CDC& dc, int centreX, int y, int mode, int first, int count);
    // The left edge of the element area for a given centre, and its width.
    int Origin(int centreX, bool decimal) const { return centreX - AreaWidth(decimal) / 2 - 8; }
    int AreaWidth(bool decimal) const { return decimal ? kDecimalPitch * cols : totalWidth; }
    static constexpr int kDecimalPitch = 68;

    // Element (r, c), counted from 0; the caller keeps r < rows, c < cols.
    Elem& At(int r, int c) { return elems[static_cast<std::size_t>(r * cols + c)]; }
    const Elem& At(int r, int c) const { return elems[static_cast<std::size_t>(r * cols + c)]; }

    // About how much memory the matrix (with or without its elements), or
    // one element, takes.
    std::size_t Memory(bool withElems = true) const;
    static std::size_t MemoryOf(const Elem& e);

    // True when the fields agree with each other: at least one row and one
    // column, rows x cols elements, and one label per row exactly when
    // labelsFlag is 1.
    bool IsConsistent() const;

    std::vector<Elem> elems;
    std::vector<std::string> labels;
    int rows = 0;
    int cols = 0;
    int type = Normal;
    std::vector<int> colPos;
    int totalWidth = 0;
    int labelWidth = 0;
    int labelsFlag = 0;
};

// The values of a matrix of the tape, each element read back from its text.
// A matrix whose element count does not match its size gives the empty
// matrix.
FractionMatrix ValuesOf(const ElemMatrix& m);
