#include "qt/PainterDC.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPolygonF>
#include <algorithm>
#include <utility>

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

CPainterDC::CPainterDC(QPainter& painter) : CPainterDC(painter, Mapping{}) {}

CPainterDC::CPainterDC(QPainter& painter, Mapping mapping)
    : m_painter(painter), m_mapping(mapping), m_initialFont(painter.font()) {
    SelectPen(m_pen);
    m_painter.setBrush(Qt::NoBrush);
}

QPointF CPainterDC::ToDevice(int x, int y) const {
    return QPointF(x * m_mapping.scale, (m_mapping.yUp ? -y : y) * m_mapping.scale);
}

QRectF CPainterDC::ToDevice(const CRect& r) const {
    return QRectF(ToDevice(r.left, r.top), ToDevice(r.right, r.bottom)).normalized();
}

int CPainterDC::SetBkMode(int mode) {
    return std::exchange(m_bkMode, mode);
}
COLORREF CPainterDC::SetTextColor(COLORREF color) {
    return std::exchange(m_textColor, color);
}
COLORREF CPainterDC::SetBkColor(COLORREF color) {
    return std::exchange(m_bkColor, color);
}

CPen CPainterDC::SelectPen(const CPen& pen) {
    QPen qpen(ToQColor(pen.color));
    // Lines scale with the drawing as its text does: a pen of width 1 is
    // one unit wide, that is one pixel of the screen's layout (two device
    // pixels at a device pixel ratio of 2, and as many as the zoom gives in
    // a preview) and 0.01 inch on paper. It is never a hairline of one
    // device pixel whatever the scale.
    qpen.setWidthF(std::max(1, pen.width) * m_mapping.scale);
    qpen.setStyle(pen.style == CPen::Dot    ? Qt::DotLine
                  : pen.style == CPen::Null ? Qt::NoPen
                                            : Qt::SolidLine);
    qpen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(qpen);
    return std::exchange(m_pen, pen);
}

CFontSpec CPainterDC::SelectFont(const CFontSpec& font) {
    // No face: the painter's own font, as it was before this device
    // context selected any (a font without a family cannot be recorded by
    // a print preview).
    if (font.face.empty()) {
        m_painter.setFont(m_initialFont);
        return std::exchange(m_font, font);
    }
    // A font's height is the height of its character cell (ascent plus
    // descent), as the layout of stacked fractions assumes; Qt sizes fonts
    // by their em, which is smaller than the cell, so the size is scaled to
    // give the cell asked for.
    const double cell = font.height * m_mapping.scale;
    QFont qfont(QString::fromStdString(font.face));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    qfont.setStyleStrategy(QFont::PreferQuality);
    qfont.setPixelSize(std::max(1, static_cast<int>(cell + 0.5)));
    const double measured = QFontMetricsF(qfont, m_painter.device()).height();
    if (measured > 0)
        qfont.setPixelSize(std::max(1, static_cast<int>(cell * cell / measured + 0.5)));
    m_painter.setFont(qfont);
    return std::exchange(m_font, font);
}

void CPainterDC::SelectNullBrush() {
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterDC::ApplyTextState() {
    m_painter.setBackgroundMode(m_bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(m_bkColor));
}

bool CPainterDC::MayShow(const QRectF& box) const {
    // Compared in the pixels of the device the painter really draws into:
    // a widget paints into its window's backing store, or into the image
    // that renders it, whose pixels may be 1.5 or 2 of the widget's own
    // (logical) pixels. The device transform takes the painter's
    // coordinates, scrolled or not, to those pixels, ratio and the widget's
    // place in its window included; the widget's own size and ratio say
    // nothing about that target.
    const QPaintEngine* engine = m_painter.paintEngine();
    const QPaintDevice* target = engine ? engine->paintDevice() : m_painter.device();
    if (!target)
        return true;
    QRectF extent(0, 0, target->width(), target->height());
    // The part being repainted, when the system gives one (a widget's
    // paint event), in the same pixels.
    if (const QRegion repainted = engine ? engine->systemClip() : QRegion(); !repainted.isEmpty())
        extent = extent.intersected(QRectF(repainted.boundingRect()));
    return m_painter.deviceTransform().mapRect(box).intersects(extent);
}

void CPainterDC::DrawText(const std::string& text, const CRect& rect, unsigned format) {
    const QRectF box = ToDevice(rect);
    if (!MayShow(box))
        return;
    int flags = Qt::TextSingleLine;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
    m_painter.save();
    ApplyTextState();
    m_painter.setPen(ToQColor(m_textColor));
    m_painter.setClipRect(box, Qt::IntersectClip);
    m_painter.drawText(box, flags, QString::fromStdString(text));
    m_painter.restore();
}

void CPainterDC::TextOut(int x, int y, const std::string& text) {
    m_painter.save();
    ApplyTextState();
    m_painter.setPen(ToQColor(m_textColor));
    const QPointF at = ToDevice(x, y);
    m_painter.drawText(QRectF(at, QSizeF(1e6, 1e6)),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       QString::fromStdString(text));
    m_painter.restore();
}

void CPainterDC::MoveTo(int x, int y) {
    m_position = CPoint{x, y};
}

void CPainterDC::LineTo(int x, int y) {
    m_painter.drawLine(ToDevice(m_position.x, m_position.y), ToDevice(x, y));
    m_position = CPoint{x, y};
}

void CPainterDC::Polyline(const std::vector<CPoint>& points) {
    QPolygonF polygon;
    for (const CPoint& p : points)
        polygon << ToDevice(p.x, p.y);
    m_painter.drawPolyline(polygon);
}

void CPainterDC::Rectangle(const CRect& rect) {
    // The outline lies inside the rectangle, as a filled rectangle would.
    QRectF box = ToDevice(rect);
    const double inset = m_mapping.scale / 2;
    m_painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
}

void CPainterDC::FillRect(const CRect& rect, COLORREF color) {
    m_painter.fillRect(ToDevice(rect), ToQColor(color));
}
