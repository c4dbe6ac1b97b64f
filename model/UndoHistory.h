// UndoHistory: the changes of the tape that Undo takes back and Redo puts
// back, and where among them the document was last saved.
//
// A step is an appended matrix, a matrix replaced (a revision) or one
// element changed (the editing of one element). Each step keeps the other
// version of what it changed: undoing or redoing it exchanges that version
// with the tape's. A change that belongs to a step already recorded (the
// next key typed into the same element, the next preview of the same
// revision) names the step by its token and adds no step, unless the
// document was saved since: then the saved state stays one Undo away.
//
// Steps recorded with the same group number one after the other are one
// Undo and one Redo: the matrices one command appends, an entry with the
// elements typed into it while it is filled in. A save between two of them
// ends the group there; the steps after it start the group again, so that
// the saved state stays one Undo away too.
//
// With no step left, Undo still takes the newest matrix off the tape (a
// tape read from a file has no recorded history); Redo puts it back.
#pragma once

#include "model/ElemMatrix.h"

#include <optional>
#include <string>
#include <vector>

class UndoHistory {
public:
    using Tape = std::vector<ElemMatrix>;

    // -- Recording. Each clears what could be redone when it starts a step,
    // which joins the newest step when both have this `group` (not 0).
    // A matrix was appended to the tape.
    void Appended(int token = 0, int group = 0);
    // Matrix i is about to be replaced; `before` is what it holds now.
    void Replacing(int i, const ElemMatrix& before, int token);
    // Element j of matrix i is about to change; `before` is its value now
    // and `captionBefore` the matrix's caption, which the edit may change
    // too: Undo and Redo exchange both.
    void ElementChanging(int i, int j, const Elem& before, const std::string& captionBefore,
                         int token, int group = 0);
    // The newest step is the one with this token and the tape changed
    // within it again, outside any recording: a save made since no longer
    // matches the tape.
    void ChangedWithinNewest();
    // Takes back, without offering it to Redo, the newest step when it has
    // this token (a preview whose entry was cancelled).
    void Discard(int token);
    // Takes back the newest step when it has this token and changed one
    // element that is again as it was (an edit typed back to its start),
    // putting the matrix's caption back as well; true when it did.
    bool SettleElement(Tape& tape, int token);

    // -- Undo and Redo on the tape. False when there is nothing to do.
    bool Undo(Tape& tape);
    bool Redo(Tape& tape);
    bool CanUndo(const Tape& tape) const { return !m_undo.empty() || !tape.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void ClearRedo();
    // The position on the tape of the matrix the next Undo changes (the
    // newest matrix when no step is left); -1 on an empty tape. Of a group,
    // the matrix its newest step changed: the last one a command appended,
    // the entered matrix.
    int NextUndoMatrix(const Tape& tape) const;

    // -- The saved state
    // Forgets every step; `atSaved`: the tape is the one last saved or
    // opened (otherwise it differs from it in a way no step records).
    void Reset(bool atSaved);
    void MarkSaved() { m_saved = m_position; }
    // A change no step records (a memory stored): the saved state cannot be
    // reached again by Undo or Redo.
    void LoseSaved() { m_saved.reset(); }
    bool AtSaved() const { return m_saved == m_position; }

private:
    enum class Kind { Appended, Replaced, Element };
    struct Step {
        Kind kind = Kind::Appended;
        int token = 0;
        int group = 0;
        bool joined = false; // undone and redone with the step before it
        int matrix = 0;
        int elem = 0;
        ElemMatrix other{}; // Appended: the matrix while it is off the tape
        Elem otherElem{};
        std::string otherCaption{}; // Element: the matrix's caption on the other side
    };

    // Whether the newest step has this token (group) and the tape is not
    // saved since it: the change belongs to that step (group).
    bool Continues(int token) const;
    bool ContinuesGroup(int group) const;
    void Push(Step step);
    // Exchanges the step's version with the tape's (Undo when `undo`, Redo
    // otherwise). False when the tape has no place for it.
    static bool Apply(Step& step, Tape& tape, bool undo);

    std::vector<Step> m_undo; // oldest first
    std::vector<Step> m_redo; // the step undone last at the back
    long m_position = 0;      // steps applied, counted from the last reset
    std::optional<long> m_saved = 0;
};
