/*
 * Reads and writes the Avoid Fractions choice under one shared key in the application's settings.
 */
#include "app/StepSettings.h"

#include <QSettings>

namespace {

constexpr const char* kAvoidFractionsKey = "Steps/Avoid Fractions";

} // namespace

bool ReadAvoidFractions() {
    return QSettings().value(kAvoidFractionsKey, false).toBool();
}

void WriteAvoidFractions(bool on) {
    QSettings().setValue(kAvoidFractionsKey, on);
}
