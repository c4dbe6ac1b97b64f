// The program as it starts for the user, with a hook only this test build
// has: it runs the commands of a file, one after another with the pause
// each line gives, and notes each one done in a progress file with the
// moment (steady clock, ms) it was done. The crash test kills it.
//   vorlen_crash_program COMMANDS PROGRESS
// A line of COMMANDS: "<pause in ms> <command>" (CrashCommands.h).
#include "app/CrashCommands.h"

#include "app/VorlenApp.h"
#include "model/VorlenDoc.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

struct Step {
    int pause = 0;
    std::string command;
};

std::vector<Step> ReadSteps(const char* path) {
    std::vector<Step> steps;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Step step;
        fields >> step.pause;
        std::getline(fields >> std::ws, step.command);
        steps.push_back(step);
    }
    return steps;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    CVorlenApp vorlen;
    if (!vorlen.InitInstance({"-embedding"}))
        return 1;
    const std::vector<Step> steps = ReadSteps(argv[1]);
    const int progress = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (progress < 0)
        return 3;
    CVorlenDoc& doc = *vorlen.Document();
    std::size_t next = 0;
    std::function<void()> runNext = [&] {
        if (next >= steps.size())
            return;
        if (!RunCrashCommand(doc, steps[next].command))
            QApplication::exit(4);
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        const std::string line =
            std::to_string(next + 1) + " " + std::to_string(now.count()) + "\n";
        if (::write(progress, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            QApplication::exit(5);
        if (++next < steps.size())
            QTimer::singleShot(steps[next].pause, runNext);
    };
    if (!steps.empty())
        QTimer::singleShot(steps.front().pause, runNext);
    return app.exec();
}
