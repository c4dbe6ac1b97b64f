// The long-work seam: every command runs its computation through
// RunLongWork, which lets the program run it away from the window and stop
// it. Without a runner installed the work runs at once on the calling
// thread; the application installs one that runs it on a worker thread with
// a progress dialog and Cancel (ThreadedWork.h); tests install their own.
//
// The work must leave everything the caller can see untouched until it has
// completed: it computes into values of its own, and the caller applies them
// only when RunLongWork answers Done.
#pragma once

#include "core/matrix/CancelToken.h"

#include <functional>

enum class WorkOutcome { Done, Cancelled };

// Runs `work` (with its token installed on whatever thread it runs on) and
// returns once it has ended. Whatever `work` throws, other than Cancelled,
// reaches the runner's caller.
using WorkRunner = std::function<void(const std::function<void()>& work, CancelToken& token)>;

// Runs `work` through the installed runner. Done when it completed;
// Cancelled when it was cancelled (even if it had completed by then), and
// at once, without running it, while another work is running: one runs at a
// time. An exception other than Cancelled from the work is passed on unless
// the work was cancelled.
WorkOutcome RunLongWork(const std::function<void()>& work);

// Installs a runner (empty: run on the calling thread) and returns the one
// it replaces.
WorkRunner SetWorkRunner(WorkRunner runner);

// Whether a work is running now: the commands wait while one does.
bool LongWorkRunning();
// Asks the running work, if any, to stop.
void CancelLongWork();
