// Long computations away from the window's thread: the window repaints while
// one runs, the progress dialog's Cancel stops it and leaves the document as
// it was, every command waits meanwhile, and closing the window stops it
// first; the dialog shows how far the work has come where the work says so.
// The progress dialog comes up at once here and goes to the test's handler
// in place of being shown.
#include "support/ShellTestSupport.h"

#include "qt/ThreadedWork.h"
#include "res/CommandIds.h"
#include "seams/LongWork.h"

#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace shell_test;

// n x n integers of 30 digits from a fixed seed: a matrix whose inverse
// takes a good while.
std::string LongEntries(int n) {
    std::mt19937_64 rng(20261215);
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += "; ";
        for (int j = 0; j < n; ++j) {
            if (j > 0)
                text += ' ';
            if (rng() % 2 == 0)
                text += '-';
            text += std::to_string(1 + rng() % 9);
            for (int d = 1; d < 30; ++d)
                text += static_cast<char>('0' + rng() % 10);
        }
    }
    return text;
}

std::string Contents(const CVorlenDoc& doc) {
    return EncodeDocument({doc.m_matrices, doc.m_memories});
}

void PressCancel(QProgressDialog& dialog) {
    auto* cancel = dialog.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
}

class ThreadedWork : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousRunner = SetWorkRunner(nullptr);
        InstallThreadedWorkRunner(frame.get());
        m_previousDelay = SetProgressDelay(0);
        m_previousHandler = SetProgressHandler([this](QProgressDialog& dialog) {
            ++progressShown;
            if (onProgress)
                onProgress(dialog);
        });
    }
    void TearDown() override {
        SetProgressHandler(std::move(m_previousHandler));
        SetProgressDelay(m_previousDelay);
        SetWorkRunner(std::move(m_previousRunner));
        FrameFixture::TearDown();
    }

    // What the test does while the work runs, with the progress dialog up.
    std::function<void(QProgressDialog&)> onProgress;
    int progressShown = 0;

private:
    WorkRunner m_previousRunner;
    int m_previousDelay = 0;
    ProgressHandler m_previousHandler;
};

TEST_F(ThreadedWork, CancelLeavesTheDocumentAsItWasAndTheWindowResponsive) {
    OpenTape("long.vln", {LongEntries(40)});
    frame->OnCommand(ID_TRANSPOSE); // a change to undo, and a modified document
    ASSERT_EQ(doc.m_matrices.size(), 2u);
    ASSERT_TRUE(doc.IsModified());
    const std::string before = Contents(doc);
    WriteTapeFile(dir.File("other.vln"), {"5"});

    bool ranWhileWorking = false;
    onProgress = [&](QProgressDialog& dialog) {
        ranWhileWorking = true;
        EXPECT_TRUE(LongWorkRunning());
        // Every command waits: none changes the tape under the work.
        for (int id : {ID_TRANSPOSE, ID_UNDO_OPERATION, ID_ENTER_MATRIX, ID_FILE_NEW, ID_DECIMALS})
            EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
        frame->OnCommand(ID_TRANSPOSE);
        frame->OnCommand(ID_UNDO_OPERATION);
        frame->OnCommand(ID_FILE_NEW);
        EXPECT_FALSE(frame->OpenDocumentFile(dir.File("other.vln")));
        EXPECT_EQ(Contents(doc), before);
        PressCancel(dialog);
    };
    frame->OnCommand(ID_INVERSE);

    EXPECT_TRUE(ranWhileWorking);
    EXPECT_FALSE(LongWorkRunning());
    EXPECT_EQ(Contents(doc), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front();
    EXPECT_TRUE(frame->IsCommandEnabled(ID_TRANSPOSE));

    // The window goes on: Undo takes back the transpose, a short command
    // appends as ever.
    onProgress = nullptr;
    frame->OnCommand(ID_UNDO_OPERATION);
    ASSERT_EQ(doc.m_matrices.size(), 1u);
    frame->OnCommand(ID_TRANSPOSE);
    EXPECT_EQ(doc.m_matrices.size(), 2u);
}

TEST_F(ThreadedWork, CommandsGiveWhatTheyGiveAtOnce) {
    struct Run {
        std::string name;
        std::string matrix;
        std::function<void()> run;
        std::vector<int> answers;
    };
    const std::string zeros7 = "0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0;"
                               "0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0";
    const Run runs[] = {
        {"inverse", "1 2; 3 4", [&] { frame->OnCommand(ID_INVERSE); }, {}},
        {"singular", "1 2; 2 4", [&] { frame->OnCommand(ID_INVERSE); }, {}},
        {"determinant", "1/2 1/3; 1/4 1/5", [&] { frame->OnCommand(ID_DETERMINANT); }, {}},
        {"adjoint_asked", zeros7, [&] { frame->OnCommand(ID_ADJOINT); }, {IDYES}},
        {"pivot", "1 2; 3 4", [&] { doc.OnPivot(2, 1); }, {}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const auto outcome = [&](const std::string& file) {
            doc.SetModifiedFlag(false); // the last run's result is not kept
            OpenTape(QString::fromStdString(file), {r.matrix});
            messages.shown.clear();
            messages.answers.assign(r.answers.begin(), r.answers.end());
            r.run();
            EXPECT_TRUE(messages.answers.empty()) << "questions left unasked";
            return std::make_tuple(Contents(doc), doc.IsModified(), messages.Texts());
        };
        const int shownBefore = progressShown;
        const auto threaded = outcome(r.name + "-threaded.vln");
        EXPECT_EQ(progressShown, shownBefore + 1);
        const WorkRunner threadedRunner = SetWorkRunner(nullptr);
        const auto atOnce = outcome(r.name + "-at-once.vln");
        SetWorkRunner(threadedRunner);
        EXPECT_EQ(threaded, atOnce);
    }
}

TEST_F(ThreadedWork, ClosingTheWindowStopsTheWorkThenCloses) {
    ShowFrame();
    OpenTape("long.vln", {LongEntries(40)});
    doc.SetModifiedFlag(true);
    const std::string before = Contents(doc);
    bool stillOpen = false;
    onProgress = [&](QProgressDialog&) {
        frame->close();
        // The window waits for the work to stop before it goes.
        stillOpen = frame->isVisible();
    };
    messages.answers = {IDNO};
    frame->OnCommand(ID_INVERSE);

    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Contents(doc), before);
    // The usual offer to save came after the work had stopped.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].type & kMessageBoxButtons, unsigned{MB_YESNOCANCEL});
}

TEST_F(ThreadedWork, CancelStopsAWorkThatWouldNeverEnd) {
    const std::thread::id window = std::this_thread::get_id();
    std::thread::id ranOn;
    onProgress = PressCancel;
    const WorkOutcome outcome = RunLongWork([&] {
        ranOn = std::this_thread::get_id();
        for (;;)
            CheckCancelled();
    });
    EXPECT_EQ(outcome, WorkOutcome::Cancelled);
    EXPECT_NE(ranOn, window);
    EXPECT_EQ(progressShown, 1);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(ThreadedWork, TheWindowRepaintsWithTheWaitCursorBeforeTheDialog) {
    ShowFrame();
    SetProgressDelay(24 * 60 * 60 * 1000); // no dialog for this work
    PaintCounter counter;
    QWidget* viewport = frame->GetView()->viewport();
    viewport->installEventFilter(&counter);
    bool waitCursor = false;
    QTimer::singleShot(0, viewport, [&] {
        waitCursor = QApplication::overrideCursor() &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        viewport->update();
    });
    bool painted = false;
    const WorkOutcome outcome = RunLongWork([&] {
        // The work ends once the window has repainted; the bound only keeps
        // a failing test from hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (counter.paints.load() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        painted = counter.paints.load() > 0;
    });
    viewport->removeEventFilter(&counter);
    EXPECT_EQ(outcome, WorkOutcome::Done);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(progressShown, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
}

// What the dialog showed at one moment.
struct DialogState {
    int minimum, maximum, value;
    std::string label;
    bool operator==(const DialogState&) const = default;
};

DialogState StateOf(const QProgressDialog& dialog) {
    // A busy bar has no value to show.
    const auto* bar = dialog.findChild<QProgressBar*>();
    const int value = dialog.maximum() == 0 ? 0 : (bar ? bar->value() : -1);
    return {dialog.minimum(), dialog.maximum(), value, dialog.labelText().toStdString()};
}

std::ostream& operator<<(std::ostream& os, const DialogState& s) {
    return os << s.minimum << ".." << s.maximum << " at " << s.value << " '" << s.label << "'";
}

// The work goes through stages at the test's word, each reporting a
// progress (or none); at each, the test waits for the dialog's poll to
// show it.
TEST_F(ThreadedWork, TheDialogShowsHowFarTheWorkHasComeWhereItSays) {
    struct Stage {
        std::optional<Progress> report;
        DialogState shown;
    };
    const std::vector<Stage> stages = {
        {std::nullopt, {0, 0, 0, "Computing..."}},
        {Progress{ProgressUnit::Column, 11, 99}, {0, 99, 11, "Computing...\nColumn 12 of 99"}},
        {Progress{ProgressUnit::Column, 98, 99}, {0, 99, 98, "Computing...\nColumn 99 of 99"}},
        {Progress{ProgressUnit::Prime, 0, 40}, {0, 40, 0, "Computing...\nPrime 1 of 40"}},
        {Progress{ProgressUnit::Prime, 40, 40}, {0, 40, 40, "Computing...\nPrime 40 of 40"}},
    };
    std::atomic<std::size_t> stage{0};
    std::vector<DialogState> seen;
    // Polls until the dialog shows the stage, then lets the work go on;
    // after the last stage (or a long wait) it presses Cancel. The timers
    // go with the dialog.
    std::function<void(QPointer<QProgressDialog>, int)> poll =
        [&](QPointer<QProgressDialog> watched, int triesLeft) {
            if (!watched)
                return;
            const std::size_t now = stage.load();
            const DialogState state = StateOf(*watched);
            if (state == stages[now].shown || triesLeft == 0) {
                seen.push_back(state);
                if (now + 1 == stages.size() || triesLeft == 0) {
                    PressCancel(*watched);
                    return;
                }
                stage.store(now + 1);
                triesLeft = 400;
            }
            QTimer::singleShot(10, watched,
                               [&poll, watched, triesLeft] { poll(watched, triesLeft - 1); });
        };
    onProgress = [&poll](QProgressDialog& dialog) { poll(&dialog, 400); };
    const WorkOutcome outcome = RunLongWork([&] {
        std::size_t reported = 0;
        for (;;) {
            CheckCancelled();
            const std::size_t now = stage.load();
            if (now != reported && stages[now].report) {
                const Progress p = *stages[now].report;
                ReportProgress(p.unit, p.done, p.total);
            }
            reported = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(outcome, WorkOutcome::Cancelled);
    std::vector<DialogState> expected;
    for (const Stage& s : stages)
        expected.push_back(s.shown);
    EXPECT_EQ(seen, expected);
}

TEST_F(ThreadedWork, OutOfMemoryInTheWorkIsReportedAndAppendsNothing) {
    OpenTape("small.vln", {"1 2; 3 4"});
    const std::string before = Contents(doc);
    // A kernel that runs out of memory: the exception crosses to the window's
    // thread, where the frame reports it.
    const WorkRunner threaded = SetWorkRunner(nullptr);
    SetWorkRunner([threaded](const std::function<void()>& work, CancelToken& token) {
        threaded(
            [&work] {
                work();
                throw std::bad_alloc();
            },
            token);
    });
    frame->OnCommand(ID_INVERSE);
    SetWorkRunner(threaded);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(Contents(doc), before);
}

} // namespace
