// Helpers shared by the view tests: those of the tape's layout and drawing,
// and pixel searches in rendered images.
#pragma once

#include "support/TapeTestSupport.h"

#include <QColor>
#include <QImage>

namespace view_test {

inline QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// How many pixels of the image have exactly this colour.
inline int CountPixels(const QImage& image, QColor colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// A pixel that text or a line has darkened.
inline bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace view_test
