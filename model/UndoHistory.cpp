/*
 * Keeps two stacks of steps that pass changes back and forth with the tape. Recording pushes a
 * step on m_undo and drops m_redo; Undo and Redo move a step from one stack to the other after
 * Apply has exchanged its kept version with the tape's. m_position follows the number of applied
 * steps and is compared with m_saved to tell whether the tape is the saved one, so a change to the
 * stacks has to keep the two in agreement. Callers record a replacement or an element edit before
 * making it, and an append after it.
 */
#include "model/UndoHistory.h"

#include <utility>

namespace {

// Texts are compared, not values: 2/4 typed over 1/2 still counts as a change.
bool SameValue(const Elem& a, const Elem& b) {
    return a.numText == b.numText && a.denText == b.denText;
}

} // namespace

bool UndoHistory::Continues(int token) const {
    return token != 0 && !m_undo.empty() && m_undo.back().token == token && !AtSaved();
}

bool UndoHistory::ContinuesGroup(int group) const {
    return group != 0 && !m_undo.empty() && m_undo.back().group == group && !AtSaved();
}

void UndoHistory::Push(Step step) {
    // The redo steps go before the position moves. With m_position 2 and a saved state at 3,
    // ClearRedo sees 3 > 2 and forgets it; after the increment the new step would pass for the
    // saved state.
    ClearRedo();
    // Asked before the push, while the back of m_undo is still the step before this one.
    step.joined = ContinuesGroup(step.group);
    m_undo.push_back(std::move(step));
    ++m_position;
}

// The step starts without a copy of the matrix, which is on the tape; Undo moves it into the step.
void UndoHistory::Appended(int token, int group) {
    Push(Step{.kind = Kind::Appended, .token = token, .group = group});
}

// While the token continues, `before` is ignored, so a run of previews keeps the version from
// before the first one. The step carries no group and so never joins another.
void UndoHistory::Replacing(int i, const ElemMatrix& before, int token) {
    if (!Continues(token))
        Push(Step{.kind = Kind::Replaced, .token = token, .matrix = i, .other = before});
}

// Typing 1, 12, 125 over a 7 under one token records only the 7 and its caption, so one Undo
// brings both back.
void UndoHistory::ElementChanging(int i, int j, const Elem& before,
                                  const std::string& captionBefore, int token, int group) {
    if (!Continues(token))
        Push(Step{.kind = Kind::Element,
                  .token = token,
                  .group = group,
                  .matrix = i,
                  .elem = j,
                  .otherElem = before,
                  .otherCaption = captionBefore});
}

void UndoHistory::ChangedWithinNewest() {
    if (AtSaved())
        m_saved.reset();
}

// Only the record goes; the tape is left to the caller.
void UndoHistory::Discard(int token) {
    if (token == 0 || m_undo.empty() || m_undo.back().token != token)
        return;
    m_undo.pop_back();
    --m_position;
}

// Without this an edit typed back to its start would leave a step whose Undo shows no change. When
// it returns false, the tape and the history are as they were.
bool UndoHistory::SettleElement(Tape& tape, int token) {
    if (token == 0 || m_undo.empty())
        return false;
    const Step& s = m_undo.back();
    if (s.token != token || s.kind != Kind::Element || s.matrix >= static_cast<int>(tape.size()))
        return false;
    ElemMatrix& m = tape[static_cast<std::size_t>(s.matrix)];
    const auto& elems = m.elems;
    if (s.elem >= static_cast<int>(elems.size()) ||
        !SameValue(elems[static_cast<std::size_t>(s.elem)], s.otherElem))
        return false;
    // The step changed nothing in the end. A save made while it was newest
    // saw the element changed, which the tape no longer is.
    if (AtSaved())
        m_saved.reset();
    m.caption = s.otherCaption;
    m_undo.pop_back();
    --m_position;
    return true;
}

bool UndoHistory::Apply(Step& step, Tape& tape, bool undo) {
    const int n = static_cast<int>(tape.size());
    switch (step.kind) {
    case Kind::Appended:
        if (!undo) {
            tape.push_back(std::move(step.other));
            return true;
        }
        if (n == 0)
            return false;
        // The matrix moves into the step with the caption and labels it has now, including those
        // set after it was recorded.
        step.other = std::move(tape.back());
        tape.pop_back();
        return true;
    case Kind::Replaced:
        if (step.matrix >= n)
            return false;
        // An exchange is its own inverse, so the same line serves Undo and Redo.
        std::swap(tape[static_cast<std::size_t>(step.matrix)], step.other);
        return true;
    case Kind::Element: {
        if (step.matrix >= n)
            return false;
        ElemMatrix& m = tape[static_cast<std::size_t>(step.matrix)];
        if (step.elem >= static_cast<int>(m.elems.size()))
            return false;
        Elem& e = m.elems[static_cast<std::size_t>(step.elem)];
        const Elem current = e;
        e = step.otherElem;
        step.otherElem = current;
        std::swap(m.caption, step.otherCaption);
        return true;
    }
    }
    return false;
}

// Three appends of one group have joined false, true, true: the loop takes the third and second
// and stops after the first. A step that cannot be applied is dropped, and the loop goes on to an
// older one if nothing has been undone yet.
bool UndoHistory::Undo(Tape& tape) {
    bool done = false;
    while (!m_undo.empty()) {
        Step step = std::move(m_undo.back());
        m_undo.pop_back();
        --m_position;
        // Read now because the step is moved to m_redo below.
        const bool joined = step.joined;
        if (Apply(step, tape, true)) {
            m_redo.push_back(std::move(step));
            done = true;
        } else {
            // The tape was changed behind the history's back; nothing can
            // say any more whether it is the saved one.
            m_saved.reset();
        }
        // A group goes as a whole, down to its first step.
        if (done && !joined)
            return true;
    }
    if (done)
        return true;
    if (tape.empty())
        return false;
    // Beyond the recorded steps the newest matrix comes off.
    m_redo.push_back(Step{.kind = Kind::Appended, .other = std::move(tape.back())});
    tape.pop_back();
    // The position may go below zero: a file just opened is at 0, and taking off one matrix gives
    // -1. Redo returns it to 0, where the saved state is found again.
    --m_position;
    return true;
}

bool UndoHistory::Redo(Tape& tape) {
    bool done = false;
    while (!m_redo.empty()) {
        Step step = std::move(m_redo.back());
        m_redo.pop_back();
        if (Apply(step, tape, false)) {
            m_undo.push_back(std::move(step));
            ++m_position;
            done = true;
        } else {
            m_saved.reset();
        }
        // A group comes back as a whole, up to its newest step.
        if (done && (m_redo.empty() || !m_redo.back().joined))
            return true;
    }
    return done;
}

int UndoHistory::NextUndoMatrix(const Tape& tape) const {
    const int n = static_cast<int>(tape.size());
    if (!m_undo.empty() && m_undo.back().kind != Kind::Appended && m_undo.back().matrix < n)
        return m_undo.back().matrix;
    return n - 1;
}

void UndoHistory::ClearRedo() {
    m_redo.clear();
    // A saved state ahead of this one can no longer be reached.
    if (m_saved && *m_saved > m_position)
        m_saved.reset();
}

void UndoHistory::Reset(bool atSaved) {
    m_undo.clear();
    m_redo.clear();
    m_position = 0;
    // An empty m_saved equals no position, so AtSaved stays false until the next MarkSaved.
    m_saved = atSaved ? std::optional<long>(0) : std::nullopt;
}
