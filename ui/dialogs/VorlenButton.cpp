#include "ui/dialogs/VorlenButton.h"

#include <QMouseEvent>
#include <QPainter>

CVorlenButton::CVorlenButton(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

QImage CVorlenButton::MapSheetColours(const QImage& sheet, const QPalette& palette) {
    QImage mapped = sheet.convertToFormat(QImage::Format_ARGB32);
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const QRgb face = palette.color(QPalette::Button).rgb();
    const QRgb light = palette.color(QPalette::Midlight).rgb();
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) != 255)
                continue;
            switch (px & 0xFFFFFF) {
            case 0x808080:
                line[x] = shadow;
                break;
            case 0xC0C0C0:
                line[x] = face;
                break;
            case 0xDFDFDF:
                line[x] = light;
                break;
            default:
                break;
            }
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
    if (isDown())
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
