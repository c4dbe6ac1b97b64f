// The program killed with SIGKILL at random moments while it works through
// commands (20 seeded runs): the copy it leaves is never damaged, is the
// document as it was after one of the commands done (or the one under
// way), and loses no command done longer than the autosave interval (and
// the time a write takes) before the kill.
#include "app/CrashCommands.h"

#include "model/RecoveryStore.h"
#include "model/VorlenDoc.h"
#include "seams/LongWork.h"
#include "support/MatrixText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRuns = 20;
constexpr int kCommands = 40;
constexpr milliseconds kInterval{200};
// What a write may take on a busy machine (a loaded build server running
// the other tests beside this one), beyond the interval.
constexpr milliseconds kWriteSlack{1000};

long long NowMs() {
    return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

// The state after each command (index 0: before the first).
std::vector<std::string> ExpectedStates(const std::vector<std::string>& commands) {
    // The commands' long work runs here, on this thread.
    WorkRunner previous = SetWorkRunner(nullptr);
    CVorlenDoc doc;
    doc.OnNewDocument();
    std::vector<std::string> states{StateText(doc)};
    for (const std::string& c : commands) {
        EXPECT_TRUE(RunCrashCommand(doc, c)) << c;
        states.push_back(StateText(doc));
    }
    SetWorkRunner(std::move(previous));
    return states;
}

std::string CopyStateText(const DocumentData& data) {
    std::vector<std::string> tape;
    for (const ElemMatrix& m : data.matrices)
        tape.push_back(test_support::TextOf(m));
    std::vector<std::string> memories;
    for (int k = 1; k < kMemorySlots; ++k) {
        const auto& slot = data.memories[static_cast<std::size_t>(k)];
        memories.push_back(slot ? test_support::TextOf(*slot) : "");
    }
    return StateText(tape, memories);
}

// The progress file: the moment each command was done, in order.
std::vector<long long> DoneTimes(const QString& path) {
    std::vector<long long> times;
    std::ifstream in(path.toStdString());
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::size_t index = 0;
        long long at = 0;
        if (fields >> index >> at && index == times.size() + 1)
            times.push_back(at);
    }
    return times;
}

class CrashRecovery : public ::testing::TestWithParam<unsigned> {};

TEST_P(CrashRecovery, TheCopyLeftIsWholeAndRecent) {
    const unsigned seed = GetParam();
    std::mt19937 rng(seed);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The program's settings and data in a home of its own: a short
    // interval, and an empty recovery folder.
    QDir().mkpath(home.filePath("config/Vorlen Key"));
    {
        QFile conf(home.filePath("config/Vorlen Key/VORLEN.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Autosave]\nInterval=0.2\n");
    }
    const std::vector<std::string> commands = MakeCrashCommands(seed, kCommands);
    {
        std::ofstream out(home.filePath("commands").toStdString());
        for (const std::string& c : commands)
            out << std::uniform_int_distribution(15, 60)(rng) << " " << c << "\n";
    }
    const QString progress = home.filePath("progress");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(VORLEN_CRASH_PROGRAM, {home.filePath("commands"), progress});
    ASSERT_TRUE(program.waitForStarted(10000));

    // Killed a random moment after the first command was done.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (DoneTimes(progress).empty() && Clock::now() < deadline &&
           program.state() == QProcess::Running)
        QTest::qWait(5);
    ASSERT_FALSE(DoneTimes(progress).empty()) << "the program ran no command";
    QTest::qWait(std::uniform_int_distribution(0, 2500)(rng));
    const long long killedAt = NowMs();
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

    const std::vector<long long> done = DoneTimes(progress);
    const std::vector<std::string> states = ExpectedStates(commands);
    // Every command done this long before the kill must be in the copy.
    std::size_t mustHave = 0;
    while (mustHave < done.size() && done[mustHave] + (kInterval + kWriteSlack).count() <= killedAt)
        ++mustHave;

    RecoveryScan scan =
        ScanRecoveryFolder(home.filePath("data/Vorlen Key/VORLEN/recovery").toStdString());
    EXPECT_TRUE(scan.damaged.empty()) << "a damaged copy";
    ASSERT_LE(scan.stale.size(), 1u);
    if (scan.stale.empty()) {
        EXPECT_EQ(mustHave, 0u) << "no copy although " << mustHave
                                << " commands were done long since";
        return;
    }
    const std::string recovered = CopyStateText(scan.stale.front().document);
    EXPECT_EQ(scan.stale.front().Title(), "Untitled");
    // The command under way when killed may have been written before its
    // progress line.
    const std::size_t last = std::min(done.size() + 1, states.size() - 1);
    bool matched = false;
    for (std::size_t k = std::max<std::size_t>(mustHave, 1); k <= last && !matched; ++k)
        matched = states[k] == recovered;
    EXPECT_TRUE(matched) << "recovered " << recovered << "\nafter " << done.size()
                         << " commands done, of which " << mustHave
                         << " must be in it;\nthat state: " << states[mustHave]
                         << "\nthe last done: " << states[done.size()];
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrashRecovery, ::testing::Range(1u, 1u + kRuns));

} // namespace
