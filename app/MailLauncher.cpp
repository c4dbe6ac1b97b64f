#include "app/MailLauncher.h"

#include <QProcess>
#include <utility>

namespace {

MailLauncher g_launcher;

} // namespace

void LaunchXdgEmail(const QString& path, MailDone done) {
    // The process has no parent: a mail program that stays open past the
    // window's closing is not stopped with it.
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Exactly one of the two signals below comes: a crash also sends
    // errorOccurred, which is left to finished.
    auto finish = [process, done = std::move(done)](bool handed) {
        process->deleteLater();
        done(handed);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    // A program that never started sends no finished signal.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart)
                             finish(false);
                     });
    process->start("xdg-email", {"--attach", path});
}

void LaunchMail(const QString& path, MailDone done) {
    if (g_launcher)
        g_launcher(path, std::move(done));
    else
        LaunchXdgEmail(path, std::move(done));
}

MailLauncher SetMailLauncher(MailLauncher launcher) {
    return std::exchange(g_launcher, std::move(launcher));
}
