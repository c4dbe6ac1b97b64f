// CVorlenDoc: the tape of matrices, the memories A to D, and every command
// that works on them. Commands that need operands (rows, a scalar) take
// them as arguments; the frame asks the user for them.
//
// The current matrix is the last one of the tape. A command reads it into
// workMatrix, checks it, runs the operation there and appends the result;
// refusals are message boxes with fixed texts and change nothing.
#pragma once

#include "core/matrix/FractionMatrix.h"
#include "model/Document.h"
#include "model/DocumentFile.h"
#include "model/ElemMatrix.h"
#include "model/UndoHistory.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct WorkedStep;

// What Check Step marks on the matrix it checked: the entry of a slip, and
// the rows that cannot be right. Positions are 1-based; 0 marks no entry.
struct CheckMarks {
    int matrix = 0; // the tape position of the checked matrix
    int slipRow = 0;
    int slipColumn = 0;
    std::vector<int> rows;
};

// The labels a Check Step wrote on a matrix, so that the next check of that
// matrix can take them away again (CheckCommands.cpp).
struct CheckLabels {
    std::vector<std::string> written; // one per row
    int flagBefore = 0;               // the matrix's labelsFlag and labels before
    std::vector<std::string> before;
};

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
    // (every row then starts with the label "NULL") as a step Undo takes
    // back (see the history below), and marks the document modified. The
    // caller redraws.
    void AppendMatrix(const FractionMatrix& m, int type, int labels, int token = 0, int group = 0);
    // Says how the newest matrix was made (ElemMatrix::caption); nothing on
    // an empty tape. Every command that appends calls it once the matrix is
    // on the tape, before the views redraw; Undo and Redo carry the caption
    // with the matrix.
    void CaptionNewest(std::string caption);
    // Empties the tape and memories A to D; the revision backup stays.
    void ClearAll();
    // True when one of the memories A to D holds a matrix (which is saved
    // with the document, so the document still has something to save).
    bool MemoriesInUse() const;
    // The memory keys A to D (slot 1 to 4): store or recall, as the pending
    // memory mode says.
    void StoreOrRecall(int slot);

    // -- Undo and Redo. Every change of the tape is a step of the history:
    //    an appended matrix (a result, a recall, a paste, an entry), a
    //    revision of a matrix, the editing of one element; the steps of one
    //    group are one step (the matrices a command appends at once, an
    //    entry with the elements typed in while it is filled in). Undo
    //    takes back the newest step, and once none is left removes the
    //    newest matrix; Redo puts back what Undo took, in order; a new step
    //    clears what could be redone. The modified flag follows: back at the
    //    state last saved or opened the document is unmodified again. A new
    //    or opened document, and a commute (which reorders what the steps
    //    refer to), start the history afresh.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(m_matrices); }
    bool CanRedo() const { return m_history.CanRedo(); }
    void ClearRedo() { m_history.ClearRedo(); }
    // The matrix the next Undo changes, or null on an empty tape.
    const ElemMatrix* NextUndoMatrix() const {
        const int i = m_history.NextUndoMatrix(m_matrices);
        return i < 0 ? nullptr : &m_matrices[static_cast<std::size_t>(i)];
    }
    // A token names one change made in several calls (one element's
    // editing, one revision, one entry): the calls with the same token make
    // one step. A new token also names a group, and the steps recorded one
    // after the other with the same group are undone and redone as one.
    int NewChangeToken() { return ++m_lastToken; }
    // Element j of matrix i is about to change (before is its value now);
    // its caption says so (caption::Edited), as part of the same step.
    void ElementChanging(int i, int j, const Elem& before, int token, int group = 0);
    // The editing with this token ended: a step whose element is back at
    // its first value is taken back, and then the modified flag follows.
    void SettleElementChange(int token);
    // Matrix i is about to be replaced (before is what it holds now).
    void MatrixReplacing(int i, const ElemMatrix& before, int token);
    // The newest matrix, a preview, becomes m with the given type and no
    // labels, keeping its caption; the step that appended or revised it
    // covers this too.
    void ReplaceNewest(const FractionMatrix& m, int type);
    // A cancelled entry: its preview, the newest matrix, goes with the step
    // that appended it (named by its token).
    void RemovePreview(int token);
    // Sets the modified flag from the history: unmodified exactly at the
    // state last saved or opened, and when nothing is left to save (an
    // empty tape and no memories in use).
    void UpdateModifiedFlag();

    // -- Matrices in and out as text
    // Paste Matrix: reads `text` (see ReadMatrixText) and appends it as a
    // Normal matrix, then redraws. Text that is not a matrix is refused
    // with a message naming the first row and entry at fault; the document
    // is then unchanged. True when a matrix was appended.
    bool PasteMatrix(std::string_view text);
    // Export as LaTeX: asks for a file name (the document's, ending in
    // ".tex"; ".tex" is added to a name typed without an extension) and
    // writes the tape there as a LaTeX document, replacing the file only
    // once all of it is written. Refused on an empty tape. True when
    // written.
    bool ExportLatex();

    // Unsaved work recovered after the program stopped becomes the
    // contents: the tape and the memories as they were, titled with the
    // document's path (empty: untitled), modified, with no history. The
    // caller starts the views afresh.
    void TakeRecovered(DocumentData data, const std::string& path);

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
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

    // -- Commands whose operands the user gives in a dialog first; the frame
    //    opens the dialog and passes on what it returned. Rows and columns
    //    are 1-based. The values a cancelled dialog leaves do nothing: the
    //    same row twice, the scalar text "1" (Multiply Row, Scalar Mult) or
    //    "0" (Add Mult Row), row 0 for Pivot. An empty scalar text counts as
    //    that value too, as the dialogs read it. A row or column the current
    //    matrix does not have is refused with a message naming the valid
    //    range. Row operations append with the current matrix's type and
    //    label the rows they changed ("R3", "2/4R1", "R2-3/2R1"); the scalar
    //    in a label is the text as typed, the arithmetic uses its value.

    // Rows a and b exchange places.
    void OnInterchange(int a, int b);
    // Row r is multiplied by the scalar; a scalar of 0 (in any writing:
    // "0/5", "-0", "0.0") is refused with a message.
    void OnMultiplyRow(int r, const std::string& scalarText);
    // Row `target` gets the scalar times row `source` added to it.
    void OnAddMultRow(int target, const std::string& scalarText, int source);
    // Gauss-Jordan pivot on (r, c); a zero element is refused.
    void OnPivot(int r, int c);
    // The whole matrix multiplied by the scalar; the result is Normal and
    // has no labels.
    void OnScalarMult(const std::string& scalarText);

    // Row `target` becomes targetScalar times itself plus sourceScalar times
    // row `source` (Combine Rows). A target scalar of 0 is refused with a
    // message, and so is source = target (that is only a scaling: Multiply
    // Row); the label reads "3R2-2R1". Empty scalar texts read "1" (target)
    // and "0" (source), the values a cancelled dialog leaves, which do
    // nothing.
    void OnCombineRows(int target, const std::string& targetScalar, const std::string& sourceScalar,
                       int source);

    // -- Worked steps: the reductions appended one row operation (or one
    //    cleared column) at a time, each matrix labelled as the row commands
    //    label theirs.
    void OnRrefBySteps();
    void OnEchelonBySteps();
    void OnInverseBySteps();
    void OnDeterminantBySteps();
    // The single next step of RREF by Steps from the newest matrix as it is.
    void OnNextStep();
    // Above this many matrices to append, a command asks first.
    static constexpr std::size_t kStepsAskAbove = 100;
    // The solution of the system an Augmented matrix stands for; the rank
    // and a basis of the null space for any other matrix.
    void OnSolveSystem();
    // With this on, the worked steps clear a column with combined
    // operations that keep an integer matrix integral until the last
    // scaling.
    bool AvoidsFractions() const { return m_bAvoidFractions; }
    void SetAvoidFractions(bool on) { m_bAvoidFractions = on; }

    // Combine Rows' refusals, by its dialog and by the command.
    static constexpr const char* kZeroTargetScalarText =
        "The scalar of the target row must not be 0: the row would be lost.";
    // Multiply Row's refusal of 0, by its dialog and by the command: a row
    // of zeros is no row operation and loses the row.
    static constexpr const char* kZeroRowScalarText =
        "The scalar must not be 0: the row would be lost.";
    static constexpr const char* kSameRowsText =
        "The target row and the other row must differ.\n\nTo scale a row, use Multiply Row.";

    // -- Checking work done by hand
    // Appends a copy of the newest matrix without labels, to be edited in
    // place as the next step.
    void OnDuplicateMatrix();
    // Says how the newest matrix follows from the one before it; a single
    // row operation, or one step of several, is written beside the rows as
    // its command would label them, a slip and rows that cannot be right
    // are marked (CheckMarks). The labels an earlier check wrote on that
    // matrix go first (a row gets back the label it had before), so only
    // the verdict given is written there; this is one step of Undo.
    void OnCheckStep();
    // Says "Correct" when `valueText` (as typed) is the determinant of the
    // newest matrix, "Not the determinant" otherwise; never the value.
    void OnCheckDeterminant(const std::string& valueText);
    // The marks of the last Check Step while they still apply: the matrix
    // it checked is still the newest and unchanged. Null otherwise.
    const CheckMarks* CurrentMarks() const;
    // Check Determinant's answers, and its refusal of text that is no number.
    static constexpr const char* kCorrectDeterminantText = "Correct";
    static constexpr const char* kNotTheDeterminantText = "Not the determinant";
    static constexpr const char* kNotANumberText =
        "The value typed is not a number.\n\nType a number such as 12, -3/4 or 2.5.";
    // The determinant commands' refusal of a matrix that is not square.
    static constexpr const char* kNotSquareDeterminantText =
        "The Matrix Must Be Square To Have a Determinant";

    // Shown when an operation command runs on an empty tape.
    static constexpr const char* kNoMatrixText =
        "There is no matrix to work on.\n\nEnter a new matrix or open a document first.";

private:
    UndoHistory m_history;
    int m_lastToken = 0;
    bool m_bAvoidFractions = false;
    // The last Check Step's marks, and the matrix as it was checked.
    CheckMarks m_marks;
    ElemMatrix m_checked;
    std::map<int, CheckLabels> m_checkLabels; // by tape position
    // A new tape (cleared, or read from a file) has no checks on it.
    void ForgetChecks();

    // Loads the current matrix, or reports that there is none.
    bool LoadCurrent();
    int CurrentType() const { return m_matrices.back().type; }
    // Runs op on a copy of workMatrix as long work (seams/LongWork.h),
    // away from the window when it takes long; the copy replaces workMatrix
    // when op completes. False, with workMatrix unchanged, when the work was
    // cancelled or could not start because another one is running.
    bool ComputeOnWorkMatrix(const std::function<void(FractionMatrix&)>& op);
    void AppendAndUpdate(const FractionMatrix& m, int type, std::string caption);
    // A command on the newest matrix that appends what `op` makes of it:
    // refused with `notSquare` (when set) for a matrix that is not square,
    // and with `refused` when `op` finds no result. The result has the
    // newest matrix's type when `keepType`, else Normal, and the caption.
    struct UnaryCommand {
        const char* notSquare = nullptr;
        std::function<bool(FractionMatrix&)> op;
        const char* refused = nullptr;
        bool keepType = false;
        const char* caption = "";
    };
    void RunUnary(const UnaryCommand& command);
    // Whether the current matrix (in workMatrix) has row r / column c; if
    // not, says so with the valid range.
    bool CheckRow(int r) const;
    bool CheckColumn(int c) const;
    // Appends workMatrix with the type of the current matrix and the given
    // row labels (one per row, kNoLabel for a row left unlabelled), then
    // redraws. Its caption is `caption`, or when that is empty the labels
    // of the changed rows (caption::RowOperation).
    void AppendLabelled(const std::vector<std::string>& labels, const std::string& caption = {});
    // Combines the last two matrices, A (second-to-last) and B (last), into
    // operation(A, B) and appends it; shows `tooFew` with fewer than two
    // matrices and `incompatible` when the sizes do not fit. The result
    // gets the caption.
    using BinaryOperation = std::optional<FractionMatrix> (*)(const FractionMatrix&,
                                                              const FractionMatrix&);
    void RunBinary(const char* tooFew, const char* incompatible, BinaryOperation operation,
                   const char* caption);
    // Asks whether to go on when a command would append more than
    // kStepsAskAbove matrices; true when it may.
    static bool MayAppend(std::size_t count);
    // Appends each step's matrix with the given type, the labels of its
    // operations and the caption "step k of <name>" (k from 1), in the
    // history group `group`.
    void AppendSteps(const std::vector<WorkedStep>& steps, int type, const std::string& name,
                     int group);
    // RREF by Steps and Echelon Form by Steps.
    void RunSteps(bool reduced, const std::string& name, const char* alreadyDone);
};
