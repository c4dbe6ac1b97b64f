/*
 * Reads the autosave settings, with defaults for what is missing or out of range, and gives the
 * recovery folder, which a process-wide override replaces while it is not empty.
 */
#include "app/AutosaveSetting.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr const char* kEnabledKey = "Autosave/Enabled";
constexpr const char* kIntervalKey = "Autosave/Interval";
constexpr double kShortestSeconds = 0.1;
constexpr double kLongestSeconds = 3600;

QString& FolderOverride() {
    static QString folder;
    return folder;
}

} // namespace

AutosaveSetting ReadAutosave() {
    const QSettings settings;
    AutosaveSetting setting;
    setting.enabled = settings.value(kEnabledKey, true).toBool();
    bool ok = false;
    const double seconds = settings.value(kIntervalKey).toDouble(&ok);
    // A missing or non-numeric value leaves ok false and the default interval in place. 0.25
    // becomes 250 ms; fractions of a millisecond are cut off.
    if (ok && seconds >= kShortestSeconds && seconds <= kLongestSeconds)
        setting.interval = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    return setting;
}

QString RecoveryFolder() {
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

void SetRecoveryFolder(const QString& folder) {
    FolderOverride() = folder;
}
