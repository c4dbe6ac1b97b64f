#include "app/MemoryButton.h"

#include <QPainter>
#include <QPolygonF>

void CMemoryButton::SetHoldsMatrix(bool holds) {
    if (m_bHoldsMatrix == holds)
        return;
    m_bHoldsMatrix = holds;
    update();
}

void CMemoryButton::paintEvent(QPaintEvent* event) {
    CVorlenButton::paintEvent(event);
    if (!m_bHoldsMatrix || m_cxImage == 0)
        return;
    // The pictures' face starts two pixels in from the top and ends three
    // from the right, in both the raised and the pressed picture.
    constexpr double kTop = 2;
    constexpr double kRight = 3;
    constexpr double kSide = 7;
    const double right = m_cxImage - kRight;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    painter.drawPolygon(QPolygonF{{right - kSide, kTop}, {right, kTop}, {right, kTop + kSide}});
}
