#include "ui/dialogs/VorlenButton.h"

#include "layout/TapeColours.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

CVorlenButton::CVorlenButton(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

namespace {

COLORREF ToColorref(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

double ToLinear(int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int FromLinear(double v) {
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(s, 0.0, 1.0) * 255));
}

// The sheets' own face, the grey the pictures were drawn on.
constexpr COLORREF kSheetGrey = RGB(0xC0, 0xC0, 0xC0);
const double kSheetFace = RelativeLuminance(kSheetGrey);

// Pixel px, of luminance l, mixed with white or black in linear light to
// reach luminance `goal`, keeping its hue.
QRgb WithLuminance(QRgb px, double l, double goal) {
    goal = std::clamp(goal, 0.0, 1.0);
    const auto channel = [&](int c) {
        const double v = ToLinear(c);
        if (goal >= l)
            return FromLinear(l >= 1 ? 1 : v + (goal - l) / (1 - l) * (1 - v));
        return FromLinear(l <= 0 ? 0 : v * goal / l);
    };
    return qRgba(channel(qRed(px)), channel(qGreen(px)), channel(qBlue(px)), qAlpha(px));
}

// Pixel px of a picture drawn on the light grey face, for a dark face of
// luminance `face`: it keeps its contrast with the face it stands on, on
// the other side. Dark ink becomes as much lighter than the dark face as
// it was darker than the grey, and light edges darker.
QRgb MirrorOnDarkFace(QRgb px, double face) {
    const double l = RelativeLuminance(ToColorref(px));
    const double target =
        l <= kSheetFace ? (kSheetFace + 0.05) / (l + 0.05) * (face + 0.05) - 0.05
                        : std::max(0.0, (face + 0.05) / ((l + 0.05) / (kSheetFace + 0.05)) - 0.05);
    return WithLuminance(px, l, target);
}

// What a stroke reaches against the face in a high-contrast palette, with
// room for the rounding of the channels.
constexpr double kStrokeContrast = kHighContrastRatio + 0.2;
// A pixel that stands out this much from the sheets' grey belongs to a
// stroke: the stroke itself, most of its antialiased edge (so that strokes
// keep their weight) and the lit picture's amber outline (1.66:1). Fainter
// pixels are the last of an edge's shading.
constexpr double kStrokeFromGrey = 1.5;

// A high-contrast palette: the buttons' face and the windows are near pure
// white or black, and the button text is legible on the face. A desktop's
// near-white buttons on grey windows are no such palette.
bool IsHighContrast(const QPalette& palette) {
    const auto colour = [&palette](QPalette::ColorRole role) {
        return ToColorref(palette.color(QPalette::Active, role).rgb());
    };
    const COLORREF face = colour(QPalette::Button);
    return IsHighContrastGround(face) && IsHighContrastGround(colour(QPalette::Window)) &&
           ContrastRatio(colour(QPalette::ButtonText), face) >= kHighContrastRatio;
}

// Pixel px of a picture for a high-contrast face `face` of luminance
// `faceLuminance`, dark or light: the picture is then drawn in strokes and face only, as
// high-contrast text is, without the soft edges that would fall below the
// contrast. A stroke keeps its hue and the contrast it had (on a dark face,
// mirrored), but no less than kStrokeContrast, on the side away from the
// face; a pixel less than half opaque is left clear.
QRgb OnHighContrastFace(QRgb px, QRgb face, double faceLuminance, bool darkFace) {
    if (qAlpha(px) < 128)
        return 0;
    px |= 0xFF000000;
    const COLORREF c = ToColorref(px);
    const double fromGrey = ContrastRatio(c, kSheetGrey);
    if (fromGrey < kStrokeFromGrey)
        return face;
    const double target =
        std::max(kStrokeContrast, darkFace ? fromGrey : ContrastRatio(c, ToColorref(face)));
    const double goal =
        darkFace ? target * (faceLuminance + 0.05) - 0.05 : (faceLuminance + 0.05) / target - 0.05;
    return WithLuminance(px, RelativeLuminance(c), goal);
}

} // namespace

QImage CVorlenButton::MapSheetColours(const QImage& sheet, const QPalette& palette) {
    QImage mapped = sheet.convertToFormat(QImage::Format_ARGB32);
    // The active colours, whatever the button's state: the sheet holds the
    // disabled picture too.
    const QRgb shadow = palette.color(QPalette::Active, QPalette::Dark).rgb();
    const QRgb face = palette.color(QPalette::Active, QPalette::Button).rgb();
    const QRgb light = palette.color(QPalette::Active, QPalette::Midlight).rgb();
    // On a face darker than mid grey (a light-on-dark palette) the
    // pictures' dark ink would vanish: every other colour is mirrored. In a
    // high-contrast palette every stroke stands out as its text does.
    const double faceLuminance = RelativeLuminance(ToColorref(face));
    const bool darkFace = faceLuminance < 0.18;
    const bool highContrast = IsHighContrast(palette);
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) == 0)
                continue;
            const bool opaque = qAlpha(px) == 255;
            const QRgb rgb = px & 0xFFFFFF;
            if (opaque && rgb == 0x808080)
                line[x] = shadow;
            else if (opaque && rgb == 0xC0C0C0)
                line[x] = face;
            else if (opaque && rgb == 0xDFDFDF)
                line[x] = light;
            else if (highContrast)
                line[x] = OnHighContrastFace(px, face, faceLuminance, darkFace);
            else if (darkFace)
                line[x] = MirrorOnDarkFace(px, faceLuminance);
        }
    }
    return mapped;
}

bool CVorlenButton::Attach(const QString& sheetPath) {
    QImage sheet(sheetPath);
    if (sheet.isNull()) {
        m_bitmap = QPixmap();
        m_cxImage = m_cyImage = 0;
        setFixedSize(0, 0);
        return false;
    }
    return Attach(sheet);
}

bool CVorlenButton::Attach(const QImage& sheet) {
    m_sheet = sheet;
    m_bitmap = QPixmap::fromImage(MapSheetColours(sheet, palette()));
    m_cxImage = sheet.width() / 2;
    m_cyImage = sheet.height() / 2;
    setFixedSize(m_cxImage, m_cyImage);
    return !sheet.isNull();
}

void CVorlenButton::SetEnabledFlag(bool enabled) {
    m_bEnabled = enabled;
    if (!m_bKeepWindowEnabled)
        setEnabled(enabled);
    if (!enabled && !m_bKeepWindowEnabled)
        m_bHover = false;
    update();
}

QPoint CVorlenButton::SourceOrigin() const {
    if (isDown() || isChecked())
        return QPoint(m_cxImage, 0);
    if (m_bHover)
        return QPoint(0, m_cyImage);
    if (m_bEnabled)
        return QPoint(0, 0);
    return QPoint(m_cxImage, m_cyImage);
}

void CVorlenButton::paintEvent(QPaintEvent*) {
    if (m_bitmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_bitmap, QRect(SourceOrigin(), QSize(m_cxImage, m_cyImage)));
}

void CVorlenButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The desktop's palette changed: the picture takes its colours anew.
    if (event->type() == QEvent::PaletteChange && !m_sheet.isNull()) {
        m_bitmap = QPixmap::fromImage(MapSheetColours(m_sheet, palette()));
        update();
    }
}

void CVorlenButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    if (isEnabled()) {
        m_bHover = true;
        update();
    }
}

void CVorlenButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    m_bHover = false;
    update();
}

void CVorlenButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    // Moving with a mouse button or Shift or Ctrl held clears the light.
    if (event->buttons() != Qt::NoButton ||
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        m_bHover = false;
        update();
    }
}

void CVorlenButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}
