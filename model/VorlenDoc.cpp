/*
 * Carries out the matrix commands on the tape, m_matrices, whose last matrix is the current one. A
 * typical command loads that matrix into workMatrix, computes on a copy through RunLongWork, and
 * appends the captioned result; a refusal or a cancelled computation leaves the tape alone.
 * Changes to the tape are reported to m_history before the modified flag is worked out, because
 * the flag depends on the history's saved position. Memory slots from 1 up hold stored matrices,
 * while slot 0 is kept apart for a revision backup.
 */
#include "model/VorlenDoc.h"

#include "model/Archive.h"
#include "model/Captions.h"
#include "model/ShortenedNumber.h"
#include "res/CommandIds.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

#include <algorithm>
#include <utility>

// k counts from 1, so 1 loads m_matrices[0]. Outside 1 to the tape's size workMatrix keeps its old
// value.
bool CVorlenDoc::LoadWorkMatrix(int k) {
    if (k < 1 || k > static_cast<int>(m_matrices.size()))
        return false;
    workMatrix = ValuesOf(m_matrices[static_cast<std::size_t>(k - 1)]);
    return true;
}

// The flag comes last because it asks the history, which must already hold the new step.
void CVorlenDoc::AppendMatrix(const FractionMatrix& m, int type, int labels, int token, int group) {
    m_matrices.emplace_back(m, type, labels);
    m_history.Appended(token, group);
    UpdateModifiedFlag();
}

// Called after the append it belongs to. The history holds no copy of a matrix that is on the
// tape, so a caption set this late still travels with it through Undo and Redo.
void CVorlenDoc::CaptionNewest(std::string caption) {
    if (!m_matrices.empty())
        m_matrices.back().caption = std::move(caption);
}

bool CVorlenDoc::Undo() {
    if (!m_history.Undo(m_matrices))
        return false;
    UpdateModifiedFlag();
    return true;
}

bool CVorlenDoc::Redo() {
    if (!m_history.Redo(m_matrices))
        return false;
    UpdateModifiedFlag();
    return true;
}

void CVorlenDoc::ElementChanging(int i, int j, const Elem& before, int token, int group) {
    if (i < 0 || i >= static_cast<int>(m_matrices.size())) {
        // With no such matrix there is no caption to keep, so the step is recorded with an empty
        // one.
        m_history.ElementChanging(i, j, before, {}, token, group);
        return;
    }
    std::string& caption = m_matrices[static_cast<std::size_t>(i)].caption;
    // `caption` refers to the matrix's own text, so the history must be given it before the next
    // line rewrites it. There `caption::` still names the namespace, as a variable is ignored in
    // front of "::".
    m_history.ElementChanging(i, j, before, caption, token, group);
    caption = caption::Edited(caption);
}

void CVorlenDoc::SettleElementChange(int token) {
    // The flag can change only when a step was really taken back, for instance when the edit was
    // the sole change since the save.
    if (m_history.SettleElement(m_matrices, token))
        UpdateModifiedFlag();
}

void CVorlenDoc::MatrixReplacing(int i, const ElemMatrix& before, int token) {
    m_history.Replacing(i, before, token);
}

// Adds no step: the change counts as part of the newest one, which the caller has to have recorded
// already. Undo then goes back past all such replacements at once.
void CVorlenDoc::ReplaceNewest(const FractionMatrix& m, int type) {
    if (m_matrices.empty())
        return;
    // Taken out first, since the assignment below replaces the whole matrix, caption included.
    std::string caption = std::move(m_matrices.back().caption);
    m_matrices.back() = ElemMatrix(m, type, 0);
    m_matrices.back().caption = std::move(caption);
    m_history.ChangedWithinNewest();
    UpdateModifiedFlag();
}

// The matrix is taken off directly rather than by Undo, so that Redo cannot bring a cancelled
// preview back. The token keeps Discard from removing a step that belongs to another change.
void CVorlenDoc::RemovePreview(int token) {
    if (m_matrices.empty())
        return;
    m_matrices.pop_back();
    m_history.Discard(token);
    UpdateModifiedFlag();
}

void CVorlenDoc::UpdateModifiedFlag() {
    // An empty tape with no memories in use has nothing to save, so it counts as unmodified even
    // away from the saved position, as when every matrix of an opened file has been undone.
    SetModifiedFlag(!m_history.AtSaved() && (!m_matrices.empty() || MemoriesInUse()));
}

void CVorlenDoc::ClearAll() {
    m_matrices.clear();
    m_history.Reset(true);
    ForgetChecks();
    // Starts at 1, leaving the revision backup in slot 0 to the caller; OnNewDocument clears that
    // one itself.
    for (int slot = 1; slot < kMemorySlots; ++slot)
        m_memories[slot].reset();
}

void CVorlenDoc::ForgetChecks() {
    m_marks = CheckMarks{};
    m_checkLabels.clear();
}

bool CVorlenDoc::MemoriesInUse() const {
    // Slot 0 is skipped, so a revision backup alone does not make an empty document worth saving.
    return std::any_of(m_memories.begin() + 1, m_memories.end(),
                       [](const auto& slot) { return slot.has_value(); });
}

bool CVorlenDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    ClearAll();
    m_memories[0].reset();
    return true;
}

bool CVorlenDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path))
        return false;
    m_bOpened = true;
    // A revision backup saved with the file belongs to no revision now.
    m_memories[0].reset();
    return true;
}

bool CVorlenDoc::OnSaveDocument(const std::string& path) {
    if (!CDocument::OnSaveDocument(path))
        return false;
    // Marked only after the save succeeded; a failed one leaves the earlier saved position, and
    // the document stays modified.
    m_history.MarkSaved();
    return true;
}

void CVorlenDoc::Serialize(Archive& ar) {
    // A tape read from a file has no history: it is the saved state.
    if (!ar.IsStoring()) {
        // The old steps name places on the tape that is about to be replaced, so they must not
        // outlive it.
        m_history.Reset(true);
        ForgetChecks();
    }
    SerializeDocument(ar, m_matrices, m_memories);
}

// The common start of the commands on one matrix: on an empty tape it tells the user and returns
// false, so the caller only has to return.
bool CVorlenDoc::LoadCurrent() {
    if (m_matrices.empty()) {
        AfxMessageBox(kNoMatrixText);
        return false;
    }
    return LoadWorkMatrix(static_cast<int>(m_matrices.size()));
}

// Works on a copy, so a cancelled run leaves workMatrix intact. True means only that the work was
// finished; whether `op` found a result is for the caller to capture, as RunUnary does.
bool CVorlenDoc::ComputeOnWorkMatrix(const std::function<void(FractionMatrix&)>& op) {
    FractionMatrix m = workMatrix;
    if (RunLongWork([&m, &op] { op(m); }) != WorkOutcome::Done)
        return false;
    workMatrix = std::move(m);
    return true;
}

// The order matters: CaptionNewest writes to whatever matrix is last, and the views are told once
// the caption is in place.
void CVorlenDoc::AppendAndUpdate(const FractionMatrix& m, int type, std::string caption) {
    AppendMatrix(m, type, 0);
    CaptionNewest(std::move(caption));
    UpdateAllViews();
}

namespace {

// An operation on the newest matrix that always has a result.
template <void (FractionMatrix::*Operation)()> bool Always(FractionMatrix& m) {
    (m.*Operation)();
    // Fits a method returning void to the form RunUnary calls. As the answer is never false,
    // commands using it need no `refused` text.
    return true;
}

} // namespace

void CVorlenDoc::RunUnary(const UnaryCommand& command) {
    if (!LoadCurrent())
        return;
    // A null `notSquare` means the command takes a matrix of any shape.
    if (command.notSquare && !workMatrix.IsSquare()) {
        AfxMessageBox(command.notSquare);
        return;
    }
    const int type = command.keepType ? CurrentType() : Normal;
    bool found = false;
    // Two ways to end without a result: work that was not completed returns silently here, while
    // finished work that found nothing shows `refused` below.
    if (!ComputeOnWorkMatrix([&](FractionMatrix& m) { found = command.op(m); }))
        return;
    if (!found) {
        AfxMessageBox(command.refused);
        return;
    }
    AppendAndUpdate(workMatrix, type, command.caption);
}

void CVorlenDoc::OnTranspose() {
    RunUnary({.op = Always<&FractionMatrix::Transpose>,
              .keepType = true,
              .caption = caption::kTranspose});
}

void CVorlenDoc::OnInverse() {
    // Invert refuses a singular matrix, leaving it as it was.
    RunUnary({.notSquare = "The Matrix Must Be Square To Be Invertible",
              .op = [](FractionMatrix& m) { return m.Invert(); },
              .refused = "The Matrix Is Not Invertible",
              .caption = caption::kInverse});
}

void CVorlenDoc::OnAdjoint() {
    if (!LoadCurrent())
        return;
    if (!workMatrix.IsSquare()) {
        AfxMessageBox("A Matrix Must Be Square To Have An Adjoint");
        return;
    }
    // The question comes after the computation, as Adjoint asks it; the
    // work only notes that it would be asked, and the window's thread asks
    // it once the work is done.
    FractionMatrix adjoint = workMatrix;
    bool asked = false;
    bool computed = false;
    // The callback notes the question and answers yes in one expression, so the computation goes
    // on to its end without waiting for the user.
    const auto compute = [&] { computed = adjoint.Adjoint([&asked] { return asked = true; }); };
    if (RunLongWork(compute) != WorkOutcome::Done || !computed)
        return;
    if (asked && AfxMessageBox("This operation may take a long time.\n\nDo you want to continue?",
                               MB_YESNO) != IDYES)
        return;
    // Reached only when the user has agreed or was not asked; until here workMatrix still holds
    // the original.
    workMatrix = std::move(adjoint);
    AppendAndUpdate(workMatrix, Normal, caption::kAdjoint);
}

// Only shows a value: nothing is appended, so the tape, the history and the modified flag stay as
// they are.
void CVorlenDoc::OnDeterminant() {
    if (!LoadCurrent())
        return;
    if (!workMatrix.IsSquare()) {
        AfxMessageBox(kNotSquareDeterminantText);
        return;
    }
    Fraction determinant;
    const FractionMatrix m = workMatrix;
    if (RunLongWork([&m, &determinant] { determinant = m.Determinant(); }) != WorkOutcome::Done)
        return;
    // A long value is shown shortened, in lines; Copy gives all of it.
    const std::string value = determinant.ToText();
    AfxMessageBox("The Determinant is  " + MessageNumberText(value), MB_OK, value);
}

void CVorlenDoc::OnRref() {
    RunUnary({.op = Always<&FractionMatrix::ReduceRowEchelon>,
              .keepType = true,
              .caption = caption::kRref});
}

void CVorlenDoc::OnUpperTriangular() {
    RunUnary(
        {.op = Always<&FractionMatrix::UpperTriangular>, .caption = caption::kUpperTriangular});
}

void CVorlenDoc::RunBinary(const char* tooFew, const char* incompatible, BinaryOperation operation,
                           const char* caption) {
    // A is the second-to-last matrix, B the last; workMatrix ends up holding
    // A (or the result), as after any load.
    const int n = static_cast<int>(m_matrices.size());
    if (n < 2) {
        AfxMessageBox(tooFew);
        return;
    }
    // With five matrices this loads the fifth as B, then the fourth as A. The results of
    // LoadWorkMatrix can be ignored because n is at least 2 here.
    LoadWorkMatrix(n);
    const FractionMatrix b = workMatrix;
    LoadWorkMatrix(n - 1);
    std::optional<FractionMatrix> result;
    const FractionMatrix a = workMatrix;
    // The operands are passed as (a, b), older matrix first, which decides the result of a
    // difference or a product.
    if (RunLongWork([&] { result = operation(a, b); }) != WorkOutcome::Done)
        return;
    // An empty result means the sizes do not fit; both operands stay on the tape.
    if (!result) {
        AfxMessageBox(incompatible);
        return;
    }
    workMatrix = std::move(*result);
    AppendAndUpdate(workMatrix, Normal, caption);
}

void CVorlenDoc::OnAddMatrices() {
    RunBinary("Need Two Matrices To Add!", "Incompatible Sizes for Addition", Sum, caption::kSum);
}

void CVorlenDoc::OnSubtractMatrices() {
    RunBinary("Need Two Matrices To Subtract!", "Incompatible Sizes for Subtraction", Difference,
              caption::kDifference);
}

void CVorlenDoc::OnMultiplyMatrices() {
    RunBinary("Need Two To Multiply!", "Incompatible Sizes for Multiplication", Product,
              caption::kProduct);
}

void CVorlenDoc::OnCommuteMatrices() {
    const std::size_t n = m_matrices.size();
    if (n < 2) {
        AfxMessageBox("It Takes Two To Commute!");
        return;
    }
    std::swap(m_matrices[n - 2], m_matrices[n - 1]);
    // The steps name matrices by their places, which the commute exchanged:
    // Undo goes on by removing the newest matrix. The order is what the
    // file keeps, so it is a change to save.
    m_history.Reset(false);
    // No saved position is left after the reset, so commuting a second time restores the order but
    // not the unmodified state.
    SetModifiedFlag(true);
    UpdateAllViews();
}

// Acts on the mode set beforehand and does nothing when none is set. Slot 0 is refused, which
// keeps the revision backup out of reach of the memory keys.
void CVorlenDoc::StoreOrRecall(int slot) {
    if (slot < 1 || slot >= kMemorySlots)
        return;
    auto& memory = m_memories[static_cast<std::size_t>(slot)];
    if (m_nMemMode == MemStore) {
        if (!m_matrices.empty()) {
            memory = ElemMatrix::LabellessCopy(m_matrices.back());
            // Memories are saved with the document; Undo does not take a
            // store back.
            m_history.LoseSaved();
            SetModifiedFlag(true);
        }
        // Store mode ends even when the tape was empty and nothing was stored. It also keeps the
        // recall branch below from running in the same call.
        m_nMemMode = MemNone;
    }
    // An empty slot leaves recall mode on, so the next memory key can name another slot.
    if (m_nMemMode == MemRecall && memory) {
        m_matrices.push_back(ElemMatrix::LabellessCopy(*memory));
        // The push above bypasses AppendMatrix, so the step is recorded here by hand, ahead of the
        // flag update below.
        m_history.Appended();
        CaptionNewest(caption::Recalled(slot));
        m_nMemMode = MemNone;
        m_bRecalled = true;
        UpdateModifiedFlag();
        UpdateAllViews();
    }
}

// Only sets the mode; the store happens when OnMemKey names the slot. Pressing recall in between
// replaces the mode.
void CVorlenDoc::OnMemSto() {
    m_nMemMode = MemStore;
}
void CVorlenDoc::OnMemRcl() {
    m_nMemMode = MemRecall;
}
void CVorlenDoc::OnMemKey(int slot) {
    StoreOrRecall(slot);
}

// Sets the mode and names the slot in one go, overriding a mode left from an earlier key.
void CVorlenDoc::OnStoreMatrix(int slot) {
    m_nMemMode = MemStore;
    StoreOrRecall(slot);
}

void CVorlenDoc::OnRecallMatrix(int slot) {
    m_nMemMode = MemRecall;
    StoreOrRecall(slot);
}

// True means the command was claimed, even if it then refused to run, for example on an empty
// tape. False leaves the id to the caller.
bool CVorlenDoc::OnCommand(int id) {
    // Interchange, Multiply Row, Add Mult Row, Pivot and Scalar Mult are not
    // claimed here: they need operands first, so the frame opens their
    // dialogs and calls OnInterchange and the others itself.
    switch (id) {
    case ID_TRANSPOSE:
        OnTranspose();
        return true;
    case ID_INVERSE:
        OnInverse();
        return true;
    case ID_ADJOINT:
        OnAdjoint();
        return true;
    case ID_DETERMINANT:
        OnDeterminant();
        return true;
    case ID_RREF:
        OnRref();
        return true;
    case ID_SOLVE_SYSTEM:
        OnSolveSystem();
        return true;
    case ID_UPPER_TRIANGULAR:
        OnUpperTriangular();
        return true;
    case ID_ADD_MATRICES:
        OnAddMatrices();
        return true;
    case ID_SUBTRACT_MATRICES:
        OnSubtractMatrices();
        return true;
    case ID_MULTIPLY_MATRICES:
        OnMultiplyMatrices();
        return true;
    case ID_COMMUTE_MATRICES:
        OnCommuteMatrices();
        return true;
    case ID_RREF_STEPS:
        OnRrefBySteps();
        return true;
    case ID_ECHELON_STEPS:
        OnEchelonBySteps();
        return true;
    case ID_INVERSE_STEPS:
        OnInverseBySteps();
        return true;
    case ID_DETERMINANT_STEPS:
        OnDeterminantBySteps();
        return true;
    case ID_NEXT_STEP:
        OnNextStep();
        return true;
    case ID_DUPLICATE_MATRIX:
        OnDuplicateMatrix();
        return true;
    case ID_CHECK_STEP:
        OnCheckStep();
        return true;
    case ID_MEM_STO:
        OnMemSto();
        return true;
    case ID_MEM_RCL:
        OnMemRcl();
        return true;
    default:
        break;
    }
    if (id >= ID_MEM_A && id <= ID_MEM_D) {
        // The first id of the range gives slot 1, not 0, matching the lowest slot StoreOrRecall
        // accepts. This relies on the ids from A to D being consecutive, as do the two ranges
        // below.
        OnMemKey(id - ID_MEM_A + 1);
        return true;
    }
    if (id >= ID_STORE_A && id <= ID_STORE_D) {
        OnStoreMatrix(id - ID_STORE_A + 1);
        return true;
    }
    if (id >= ID_RECALL_A && id <= ID_RECALL_D) {
        OnRecallMatrix(id - ID_RECALL_A + 1);
        return true;
    }
    return false;
}
