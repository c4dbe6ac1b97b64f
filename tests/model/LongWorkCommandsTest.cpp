// The commands' computations run through the long-work seam: run on
// another thread they give what they give at once, with every message and
// question on the caller's thread; cancelled, they leave the document as it
// was; and while one runs, no other command changes the tape.
#include "support/DocTestSupport.h"

#include "seams/LongWork.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using doc_test::ByName;
using doc_test::Contents;

// Installs a runner for the lifetime of the object.
class RunnerScope {
public:
    // SetWorkRunner hands back the runner it replaces; keeping that one lets the destructor put it
    // back, so scopes can nest and a failed assertion that returns early still restores it.
    explicit RunnerScope(WorkRunner runner) : m_previous(SetWorkRunner(std::move(runner))) {}
    ~RunnerScope() { SetWorkRunner(std::move(m_previous)); }
    // A copy would restore the previous runner a second time, perhaps over one installed since.
    RunnerScope(const RunnerScope&) = delete;
    RunnerScope& operator=(const RunnerScope&) = delete;

private:
    WorkRunner m_previous;
};

// Runs each work on a thread of its own, waits for it and passes on what
// it threw.
void RunOnOtherThread(const std::function<void()>& work, CancelToken&) {
    // An exception that leaves a thread's function ends the program, so it is caught on the
    // worker, held here and thrown again on the caller's thread.
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    });
    // The join must come before error is read: it makes the worker's write visible, and it keeps
    // work and error alive for as long as the thread refers to them.
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

// Cancels each work before it starts, as a Cancel pressed at once would.
void CancelAtOnce(const std::function<void()>& work, CancelToken& token) {
    // The work is still called, so what stops it is its own look at the token; whatever it throws
    // goes straight to the caller.
    token.Cancel();
    work();
}

// One row of the parameter table. The tape texts are pushed in order, run issues the command, and
// answers are the replies queued for the questions it asks. PrintTo makes a failure show the row's
// name.
struct CommandRun {
    friend void PrintTo(const CommandRun& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::vector<std::string> tape;
    std::function<void(CVorlenDoc&)> run;
    // The default lets rows whose command asks nothing leave the answers out.
    std::vector<int> answers = {};
};

void Command(CVorlenDoc& doc, int id) {
    doc.OnCommand(id);
}

// Seven rows of zeros: a singular matrix whose adjoint asks first.
const std::string kZeros7 = "0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0;"
                            "0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0";

// The rows include commands that fail or ask as well as plain ones: 1 2; 2 4 has determinant 1*4 -
// 2*2 = 0, and 1 2 times 3 4 has two columns against one row. In check_determinant the answer is
// right: 1/2*1/5 - 1/3*1/4 = 1/10 - 1/12 = 1/60. kZeros7 must stay defined above the table, since
// objects in one file are constructed in order of definition and the rows copy it.
const CommandRun kRuns[] = {
    {"transpose", {"1 2 3; 4 5 6"}, [](CVorlenDoc& d) { Command(d, ID_TRANSPOSE); }},
    {"inverse", {"1 2; 3 4"}, [](CVorlenDoc& d) { Command(d, ID_INVERSE); }},
    {"inverse_singular", {"1 2; 2 4"}, [](CVorlenDoc& d) { Command(d, ID_INVERSE); }},
    {"adjoint", {"1 2 3; 0 1 4; 5 6 0"}, [](CVorlenDoc& d) { Command(d, ID_ADJOINT); }},
    {"adjoint_asked_yes", {kZeros7}, [](CVorlenDoc& d) { Command(d, ID_ADJOINT); }, {IDYES}},
    {"adjoint_asked_no", {kZeros7}, [](CVorlenDoc& d) { Command(d, ID_ADJOINT); }, {IDNO}},
    {"determinant", {"1/2 1/3; 1/4 1/5"}, [](CVorlenDoc& d) { Command(d, ID_DETERMINANT); }},
    {"rref", {"0 2 4; 1 3 5"}, [](CVorlenDoc& d) { Command(d, ID_RREF); }},
    {"upper_triangular", {"0 1; 1 0"}, [](CVorlenDoc& d) { Command(d, ID_UPPER_TRIANGULAR); }},
    {"add", {"1 2", "3 4"}, [](CVorlenDoc& d) { Command(d, ID_ADD_MATRICES); }},
    {"subtract", {"1 2", "3 4"}, [](CVorlenDoc& d) { Command(d, ID_SUBTRACT_MATRICES); }},
    {"multiply", {"1 2", "3; 4"}, [](CVorlenDoc& d) { Command(d, ID_MULTIPLY_MATRICES); }},
    {"multiply_incompatible",
     {"1 2", "3 4"},
     [](CVorlenDoc& d) { Command(d, ID_MULTIPLY_MATRICES); }},
    {"interchange", {"1 2; 3 4"}, [](CVorlenDoc& d) { d.OnInterchange(1, 2); }},
    {"multiply_row", {"1 2; 3 4"}, [](CVorlenDoc& d) { d.OnMultiplyRow(2, "-3/2"); }},
    {"add_mult_row", {"1 2; 3 4"}, [](CVorlenDoc& d) { d.OnAddMultRow(2, "-3", 1); }},
    {"pivot", {"1 2; 3 4"}, [](CVorlenDoc& d) { d.OnPivot(2, 1); }},
    {"scalar_mult", {"1 2; 3 4"}, [](CVorlenDoc& d) { d.OnScalarMult("1/2"); }},
    {"rref_steps", {"0 2 4; 1 3 5"}, [](CVorlenDoc& d) { Command(d, ID_RREF_STEPS); }},
    {"echelon_steps", {"2 1; 4 5"}, [](CVorlenDoc& d) { Command(d, ID_ECHELON_STEPS); }},
    {"inverse_steps", {"1 2; 3 4"}, [](CVorlenDoc& d) { Command(d, ID_INVERSE_STEPS); }},
    {"inverse_steps_singular", {"1 2; 2 4"}, [](CVorlenDoc& d) { Command(d, ID_INVERSE_STEPS); }},
    {"determinant_steps", {"0 1; 2 3"}, [](CVorlenDoc& d) { Command(d, ID_DETERMINANT_STEPS); }},
    {"next_step", {"2 4; 1 3"}, [](CVorlenDoc& d) { Command(d, ID_NEXT_STEP); }},
    {"check_step", {"1 2; 3 4", "1 2; 0 -2"}, [](CVorlenDoc& d) { Command(d, ID_CHECK_STEP); }},
    {"check_step_slip",
     {"1 2 3; 3 4 5", "1 2 3; 0 -2 -3"},
     [](CVorlenDoc& d) { Command(d, ID_CHECK_STEP); }},
    {"check_determinant",
     {"1/2 1/3; 1/4 1/5"},
     [](CVorlenDoc& d) { d.OnCheckDeterminant("1/60"); }},
};

class ThroughTheSeam : public doc_test::DocFixture,
                       public ::testing::WithParamInterface<CommandRun> {
protected:
    // The order matters: the tape is pushed before the snapshot and before the listener is added,
    // so before describes the full tape and updates counts just what the command causes.
    void SetUp() override {
        for (const std::string& values : GetParam().tape)
            Push(values);
        before = Contents(doc);
        doc.AddUpdateListener([this] { ++updates; });
        messages.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    }

    std::string before;
    int updates = 0;
};

TEST_P(ThroughTheSeam, OnAnotherThreadGivesWhatItGivesAtOnce) {
    // The control document gets the same matrices but runs with no RunnerScope in force, and so
    // shows what the command gives at once.
    CVorlenDoc direct;
    for (const ElemMatrix& m : doc.m_matrices)
        direct.m_matrices.push_back(m);
    // Both documents must start unmodified, or comparing IsModified at the end would say nothing
    // about the command.
    direct.SetModifiedFlag(false);
    std::vector<std::string> directMessages;
    {
        // This recorder takes the control run's messages, with its own copy of the answers, so the
        // fixture's recorder keeps its queue for the threaded run. The texts are copied out before
        // the recorder goes.
        doc_test::MessageRecorder directRecorder;
        directRecorder.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
        GetParam().run(direct);
        directMessages = directRecorder.Texts();
    }

    // Every message and question comes from this thread, the window's.
    const std::thread::id window = std::this_thread::get_id();
    std::vector<std::thread::id> askedFrom;
    // Setting a null handler is just the way to get the fixture's recorder out; the wrapper below
    // notes the calling thread and then passes the question on to it.
    const MessageBoxHandler recorder = SetMessageBoxHandler(nullptr);
    SetMessageBoxHandler([&](const std::string& text, unsigned type, const std::string& copyText,
                             const std::string& latexText) {
        askedFrom.push_back(std::this_thread::get_id());
        return recorder(text, type, copyText, latexText);
    });
    {
        const RunnerScope threaded(RunOnOtherThread);
        GetParam().run(doc);
    }
    // The wrapper refers to askedFrom and recorder, locals of this test, so it has to be replaced
    // before they go out of scope.
    SetMessageBoxHandler(recorder);

    EXPECT_EQ(Contents(doc), Contents(direct));
    EXPECT_EQ(doc.IsModified(), direct.IsModified());
    EXPECT_EQ(messages.Texts(), directMessages);
    // The recorder uses up an answer for each question, so a leftover means that an expected
    // question never came.
    EXPECT_TRUE(messages.answers.empty()) << "questions left unasked";
    for (const std::thread::id& id : askedFrom)
        EXPECT_EQ(id, window);
}

TEST_P(ThroughTheSeam, CancelledLeavesTheDocumentAsItWas) {
    {
        // The scope ends before the checks, so they run with the previous runner back in place.
        const RunnerScope cancelling(CancelAtOnce);
        GetParam().run(doc);
    }
    EXPECT_EQ(Contents(doc), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(messages.shown.empty()) << "a cancelled command shows nothing, asks nothing";
    // Nothing was asked, so the answers queued for adjoint_asked_yes and adjoint_asked_no are
    // still there and are dropped.
    messages.answers.clear();
}

INSTANTIATE_TEST_SUITE_P(Commands, ThroughTheSeam, ::testing::ValuesIn(kRuns), ByName());

class LongWorkSeam : public doc_test::DocFixture {};

TEST_F(LongWorkSeam, AnotherCommandWhileOneRunsChangesNothing) {
    Push("1 2; 3 4");
    bool innerRan = false;
    {
        // The runner issues two more commands on the same thread, before the inverse has computed
        // anything. Were they let through, their work would come back into this same runner.
        const RunnerScope interrupting([&](const std::function<void()>& work, CancelToken&) {
            // What the window would do if a second command reached the
            // document meanwhile.
            EXPECT_TRUE(LongWorkRunning());
            // Without this flag the test could pass even if the inverse never went through the
            // seam.
            innerRan = true;
            doc.OnCommand(ID_TRANSPOSE);
            doc.OnScalarMult("5");
            work();
        });
        doc.OnCommand(ID_INVERSE);
    }
    EXPECT_TRUE(innerRan);
    // One matrix was pushed and the inverse adds one; a transpose or scalar multiple let through
    // would make more.
    ASSERT_EQ(doc.m_matrices.size(), 2u) << "only the command that ran appended";
    // The determinant is 1*4 - 2*3 = -2, so 4 -2; -3 1 divided by -2 gives this text.
    EXPECT_EQ(doc_test::Text(doc.m_matrices.back()), "-2 1; 3/2 -1/2");
    EXPECT_FALSE(LongWorkRunning());
}

TEST_F(LongWorkSeam, CancelLongWorkStopsTheRunningWorkOnly) {
    EXPECT_FALSE(LongWorkRunning());
    CancelLongWork(); // nothing runs: nothing to stop
    // The cancel made while nothing ran is not remembered: this check does not throw.
    EXPECT_EQ(RunLongWork([] { CheckCancelled(); }), WorkOutcome::Done);
    // CancelLongWork by itself just marks the work; CheckCancelled then leaves it by throwing,
    // which RunLongWork turns into Cancelled. That is why the failure line is not reached.
    const WorkOutcome stopped = RunLongWork([] {
        CancelLongWork();
        CheckCancelled();
        ADD_FAILURE() << "the work went on after it was cancelled";
    });
    EXPECT_EQ(stopped, WorkOutcome::Cancelled);
    EXPECT_EQ(RunLongWork([] { CheckCancelled(); }), WorkOutcome::Done) << "a fresh token";
}

TEST_F(LongWorkSeam, AnExceptionReachesTheCallerUnlessTheWorkWasCancelled) {
    const RunnerScope threaded(RunOnOtherThread);
    // The runner carries it across; the document's caller reports it.
    EXPECT_THROW(RunLongWork([] { throw std::bad_alloc(); }), std::bad_alloc);
    // Here the cancel wins: the bad_alloc thrown after it is not passed on, and the caller sees an
    // ordinary Cancelled.
    EXPECT_EQ(RunLongWork([] {
                  CancelLongWork();
                  throw std::bad_alloc();
              }),
              WorkOutcome::Cancelled);
    // The running state is cleared after a throw as well; otherwise later commands would be turned
    // away.
    EXPECT_FALSE(LongWorkRunning());
}

} // namespace
