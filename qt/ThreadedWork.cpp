#include "qt/ThreadedWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

namespace {

int& Delay() {
    static int milliseconds = 500;
    return milliseconds;
}

ProgressHandler& Handler() {
    static ProgressHandler handler;
    return handler;
}

// The wait cursor for the lifetime of a work.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Stops and waits for the worker when the runner is left by an exception,
// so that no thread outlives the values it works on.
class JoinOnExit {
public:
    JoinOnExit(std::thread& worker, CancelToken& token) : m_worker(worker), m_token(token) {}
    ~JoinOnExit() {
        if (m_worker.joinable()) {
            m_token.Cancel();
            m_worker.join();
        }
    }
    JoinOnExit(const JoinOnExit&) = delete;
    JoinOnExit& operator=(const JoinOnExit&) = delete;

private:
    std::thread& m_worker;
    CancelToken& m_token;
};

std::unique_ptr<QProgressDialog> MakeProgressDialog(QWidget* parent) {
    auto dialog = std::make_unique<QProgressDialog>(parent);
    // A title and a close box (which cancels), as the program's dialogs have.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(QApplication::applicationName());
    dialog->setCancelButtonText("Cancel");
    ShowProgress(*dialog, Progress{});
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    return dialog;
}

// How often the dialog looks at the work's progress, in milliseconds.
constexpr int kProgressPoll = 100;

} // namespace

void ShowProgress(QProgressDialog& dialog, Progress progress) {
    const char* unit = nullptr;
    switch (progress.unit) {
    case ProgressUnit::Column:
        unit = "Column";
        break;
    case ProgressUnit::Prime:
        unit = "Prime";
        break;
    case ProgressUnit::None:
        break;
    }
    if (!unit || progress.total == 0) {
        // No measure of how far the work has come: a busy bar.
        dialog.setLabelText("Computing...");
        dialog.setRange(0, 0);
        return;
    }
    // The step under way: one past those done, the last once all are.
    const std::uint32_t step = std::min(progress.done + 1, progress.total);
    dialog.setLabelText(
        QString("Computing...\n%1 %2 of %3").arg(unit).arg(step).arg(progress.total));
    // The bar itself, not the dialog's setValue, which would run the event
    // loop from inside the poll.
    if (auto* bar = dialog.findChild<QProgressBar*>()) {
        bar->setRange(0, static_cast<int>(progress.total));
        bar->setValue(static_cast<int>(progress.done));
    }
}

void RunOnWorkerThread(const std::function<void()>& work, CancelToken& token, QWidget* parent) {
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::exception_ptr error;
    // Every quit of the loop is one of ours unless the application is
    // ending; `woken` tells them apart.
    bool woken = false;
    const auto wake = [&loop, &woken] {
        woken = true;
        loop.quit();
    };
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        finished.store(true);
        QMetaObject::invokeMethod(&loop, wake, Qt::QueuedConnection);
    });
    const JoinOnExit joinOnExit(worker, token);

    const WaitCursor cursor;
    std::unique_ptr<QProgressDialog> progress;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (progress)
            ShowProgress(*progress, token.GetProgress());
    });
    const auto showProgress = [&] {
        progress = MakeProgressDialog(parent);
        QObject::connect(progress.get(), &QProgressDialog::canceled, [&token, &wake] {
            token.Cancel();
            wake();
        });
        // How far the work has come, where it says so.
        ShowProgress(*progress, token.GetProgress());
        poll.start(kProgressPoll);
        // The dialog takes the clicks now: the cursor over it is an arrow.
        QApplication::changeOverrideCursor(Qt::BusyCursor);
        if (Handler())
            Handler()(*progress);
        else
            progress->show();
        wake();
    };
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [&] {
        if (!finished.load())
            showProgress();
    });
    if (Delay() <= 0)
        showProgress();
    else
        delay.start(Delay());

    // Input is held back until the work ends, except by the progress dialog
    // while it is up: nothing may change the document under the work.
    while (!finished.load()) {
        const bool takeInput = progress && !token.IsCancelled();
        woken = false;
        loop.exec(takeInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (!woken && !finished.load())
            token.Cancel(); // the application is ending: stop and wait
        if (!woken)
            break;
    }
    worker.join();
    delay.stop();
    poll.stop();
    progress.reset();
    if (error)
        std::rethrow_exception(error);
}

void InstallThreadedWorkRunner(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    SetWorkRunner([owner](const std::function<void()>& work, CancelToken& token) {
        RunOnWorkerThread(work, token, owner.data());
    });
}

int SetProgressDelay(int milliseconds) {
    return std::exchange(Delay(), milliseconds);
}

ProgressHandler SetProgressHandler(ProgressHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
