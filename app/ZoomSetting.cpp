/*
 * Keeps the zoom percentage in QSettings under one key; reading validates the stored number, while
 * writing stores it as given.
 */
#include "app/ZoomSetting.h"

#include "seams/ZoomDC.h"

#include <QSettings>

namespace {

constexpr const char* kZoomKey = "View/Zoom";

} // namespace

int ReadZoom() {
    bool ok = false;
    const int percent = QSettings().value(kZoomKey, kActualZoom).toInt(&ok);
    return ok ? ValidZoom(percent) : kActualZoom;
}

void WriteZoom(int percent) {
    QSettings().setValue(kZoomKey, percent);
}
