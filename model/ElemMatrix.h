// ElemMatrix: one matrix as the document keeps it — size, matrix type,
// elements as Elem in row-major order and optional row labels. Where it is
// drawn is computed from these (layout/TapeLayout.h).
#pragma once

#include "model/Elem.h"

#include <string>
#include <vector>

class Archive;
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
    // every row gets the label "NULL".
    ElemMatrix(const FractionMatrix& m, int type, int labelsFlag);

    // A copy of a matrix without its labels (what a memory or the revision
    // backup keeps): elements and type are copied; labels are empty and
    // labelsFlag is 0.
    static ElemMatrix LabellessCopy(const ElemMatrix& s);

    // Writes or reads elems, labels, rows, cols, type and labelsFlag. Reading
    // refuses (ArchiveError) a matrix whose fields disagree (see
    // IsConsistent) or whose type is unknown.
    void Serialize(Archive& ar);
    void Store(Archive& ar) const;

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
    int labelsFlag = 0;
    // How the matrix was made ("RREF", "entered", "step 3 of RREF by
    // Steps"); empty when not known. Kept apart from the fields above: a
    // matrix's own record in the file does not hold it.
    std::string caption;
};

// The values of a matrix of the tape, each element read back from its text.
// A matrix whose element count does not match its size gives the empty
// matrix.
FractionMatrix ValuesOf(const ElemMatrix& m);
