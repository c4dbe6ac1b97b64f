// CVorlenDoc: the tape of matrices, the memories A to D, and every command
// that works on them without asking the user for operands.
//
// The current matrix is the last one of the tape. A command reads it into
// workMatrix, checks it, runs the operation there and appends the result;
// refusals are message boxes with fixed texts and change nothing.
#pragma once

#include "matrix/DocumentFile.h"
#include "matrix/ElemMatrix.h"
#include "matrix/FractionMatrix.h"
#include "platform/Document.h"

#include <vector>

class CVorlenDoc : public CDocument {
public:
    // The pending action of the memory keys.
    enum MemMode { MemNone = 0, MemStore = 1, MemRecall = 2 };

    // -- Contents
    std::vector<ElemMatrix> m_matrices; // the tape, oldest first
    MemorySlots m_memories;             // 0: revision backup, 1..4: memories A..D
    int m_nMemMode = MemNone;
    bool m_bRecalled = false;  // a recall happened since the view last painted
    bool m_bOpened = false;    // a file was opened since the view last painted
    FractionMatrix workMatrix; // scratch of every command, never saved

    // The current matrix, or null on an empty tape.
    ElemMatrix* CurrentMatrix() { return m_matrices.empty() ? nullptr : &m_matrices.back(); }

    // Reads matrix k (1-based position in the tape) into workMatrix. False,
    // with nothing changed, when there is no such matrix.
    bool LoadWorkMatrix(int k);
    // Appends the matrix built from m with the given type and labels flag
    // (every row then starts with the label "NULL"), and marks the document
    // modified. The caller redraws.
    void AppendMatrix(FractionMatrix m, int type, int labels);
    // Empties the tape and memories A to D; the revision backup stays.
    void ClearAll();
    // The memory keys A to D (slot 1 to 4): store or recall, as the pending
    // memory mode says.
    void StoreOrRecall(int slot);

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    void Serialize(Archive& ar) override;

    // Runs the command with this number; false when it is not one of the
    // document's.
    bool OnCommand(int id);

    // -- Commands
    void OnTranspose();
    void OnInverse();
    void OnAdjoint();
    void OnDeterminant();
    void OnRref();
    void OnUpperTriangular();
    void OnAddMatrices();
    void OnSubtractMatrices();
    void OnMultiplyMatrices();
    void OnCommuteMatrices();
    void OnMemSto();
    void OnMemRcl();
    void OnMemKey(int slot);
    void OnStoreMatrix(int slot);
    void OnRecallMatrix(int slot);

    // Shown when an operation command runs on an empty tape.
    static constexpr const char* kNoMatrixText =
        "There is no matrix to work on.\n\nEnter a new matrix or open a document first.";

private:
    // Loads the current matrix, or reports that there is none.
    bool LoadCurrent();
    int CurrentType() const { return m_matrices.back().type; }
    void AppendAndUpdate(FractionMatrix m, int type);
    // Combines the last two matrices, A (second-to-last) and B (last), into
    // operation(A, B) and appends it; shows `tooFew` with fewer than two
    // matrices and `incompatible` when the sizes do not fit.
    using BinaryOperation = std::optional<FractionMatrix> (*)(const FractionMatrix&,
                                                              const FractionMatrix&);
    void RunBinary(const char* tooFew, const char* incompatible, BinaryOperation operation);
};
