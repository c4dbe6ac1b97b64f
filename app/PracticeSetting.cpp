/*
 * Reads and stores the practice choice through QSettings, with a system-wide lock taking
 * precedence over the stored choice.
 */
#include "app/PracticeSetting.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

constexpr const char* kOnKey = "Practice/On";
constexpr const char* kLockedKey = "Practice/Locked";

} // namespace

PracticeSetting ReadPractice() {
    // The organisation and application names pick the settings file, so both must be set before
    // this call.
    const QSettings system(QSettings::SystemScope, QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
    PracticeSetting setting;
    setting.locked = system.value(kLockedKey, false).toBool();
    // The user's settings fall back on the system-wide ones.
    setting.on = setting.locked || QSettings().value(kOnKey, false).toBool();
    return setting;
}

void WritePractice(bool on) {
    QSettings().setValue(kOnKey, on);
}
