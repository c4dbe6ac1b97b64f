#include "seams/LongWork.h"

#include <utility>

namespace {

WorkRunner& Runner() {
    static WorkRunner runner;
    return runner;
}

// The token of the work running now; the seam is used from the window's
// thread only, so a plain pointer does.
CancelToken*& Running() {
    static CancelToken* token = nullptr;
    return token;
}

// Marks a work as running for its lifetime.
class RunningMark {
public:
    explicit RunningMark(CancelToken& token) { Running() = &token; }
    ~RunningMark() { Running() = nullptr; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

} // namespace

WorkOutcome RunLongWork(const std::function<void()>& work) {
    if (LongWorkRunning())
        return WorkOutcome::Cancelled;
    CancelToken token;
    const RunningMark mark(token);
    const auto guarded = [&work, &token] {
        const CancelScope scope(token);
        try {
            work();
        } catch (const Cancelled&) {
            // The token is set: the outcome says so.
        }
    };
    try {
        if (Runner())
            Runner()(guarded, token);
        else
            guarded();
    } catch (...) {
        if (token.IsCancelled())
            return WorkOutcome::Cancelled;
        throw;
    }
    return token.IsCancelled() ? WorkOutcome::Cancelled : WorkOutcome::Done;
}

WorkRunner SetWorkRunner(WorkRunner runner) {
    return std::exchange(Runner(), std::move(runner));
}

bool LongWorkRunning() {
    return Running() != nullptr;
}

void CancelLongWork() {
    if (CancelToken* token = Running())
        token->Cancel();
}
