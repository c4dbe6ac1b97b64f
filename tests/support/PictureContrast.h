// Measures a picture as it was drawn against the face it stands on, the way
// a high-contrast palette promises its text: every pixel drawn is either
// the face or stands out from it by the ratio.
#pragma once

#include "layout/TapeColours.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <vector>

namespace test_support {

inline double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(RGB(a.red(), a.green(), a.blue()), RGB(b.red(), b.green(), b.blue()));
}

// The pixels of `drawn` that are neither clear nor the face and stand out
// from `face` by less than `least`.
inline std::vector<QPoint> FaintPixels(const QImage& drawn, const QColor& face,
                                       double least = kHighContrastRatio) {
    std::vector<QPoint> faint;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.alpha() != 0 && c.rgb() != face.rgb() && Contrast(c, face) < least)
                faint.emplace_back(x, y);
        }
    return faint;
}

} // namespace test_support
