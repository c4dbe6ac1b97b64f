// The long-work runner of the running program: the work runs on a worker
// thread while the window's thread waits in a local event loop, so the
// window keeps repainting. Input waits until the work ends (as it would in
// a busy window) and the wait cursor shows; once the work has taken longer
// than the progress delay, a modal progress dialog with Cancel comes up,
// and Cancel stops the work at its next check. The dialog shows how far the
// work has come where the work reports it (a bar and "Column 12 of 99"),
// and a busy bar otherwise. The worker has always ended when the runner
// returns.
#pragma once

#include "seams/LongWork.h"

#include <functional>

class QProgressDialog;
class QWidget;

// Installs the runner; progress dialogs open over `parent` (may be null).
void InstallThreadedWorkRunner(QWidget* parent);

// Puts the work's progress on its dialog: a bar of `done` of `total` and the
// step under way, or a busy bar while the work has reported nothing.
void ShowProgress(QProgressDialog& dialog, Progress progress);

// The runner itself, for the installer and for tests.
void RunOnWorkerThread(const std::function<void()>& work, CancelToken& token, QWidget* parent);

// How long a work runs before the progress dialog comes up, in
// milliseconds: 500 unless set; 0 brings it up at once for every work,
// however short. Returns the delay it replaces.
int SetProgressDelay(int milliseconds);

// The progress seam: a handler, when installed, receives the dialog in place
// of its being shown, on the window's thread while the work runs; it may
// press Cancel on it, or do anything else a user could do meanwhile, and
// returns without waiting. Returns the handler it replaces.
using ProgressHandler = std::function<void(QProgressDialog&)>;
ProgressHandler SetProgressHandler(ProgressHandler handler);
