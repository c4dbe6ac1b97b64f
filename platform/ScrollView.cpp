/*
 * Shows a scrollable drawing and blinks a caret on top of it. The scroll bars hold the only record
 * of the scroll position: paintEvent reads it from them, shifts the painter and lets OnDraw work
 * in the drawing's own coordinates. The caret is kept in viewport coordinates and stays hidden
 * after CreateCaret until ShowCaret is called.
 */
#include "platform/ScrollView.h"

#include "platform/PainterDC.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

CScrollView::CScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The flash time covers a full on and off cycle, so the caret toggles at half of it: 1000 ms
    // gives 500 ms. With a flash time of zero or less it still blinks, every 500 ms.
    m_caretTimer.setInterval(
        QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
    connect(&m_caretTimer, &QTimer::timeout, this, [this] {
        m_caretBlinkOn = !m_caretBlinkOn;
        viewport()->update(QRect(m_caretPos, m_caretSize));
    });
}

void CScrollView::SetScrollSizes(QSize total) {
    m_total = total;
    UpdateScrollBars();
}

void CScrollView::UpdateScrollBars() {
    const QSize page = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A drawing 1000 wide in a viewport 300 wide scrolls from 0 to 700. One that fits gets the
    // range 0 to 0, and the bar hides.
    h->setRange(0, std::max(0, m_total.width() - page.width()));
    h->setPageStep(std::max(1, page.width()));
    h->setSingleStep(std::max(1, page.width() / 10));
    v->setRange(0, std::max(0, m_total.height() - page.height()));
    v->setPageStep(std::max(1, page.height()));
    v->setSingleStep(std::max(1, page.height() / 10));
}

void CScrollView::ScrollToPosition(QPoint pt) {
    horizontalScrollBar()->setValue(pt.x());
    verticalScrollBar()->setValue(pt.y());
}

QPoint CScrollView::GetDeviceScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollView::CreateCaret(int width, int height) {
    m_caretSize = QSize(std::max(1, width), std::max(1, height));
    m_caretShown = false;
    m_caretTimer.stop();
}

void CScrollView::SetCaretPos(QPoint windowPos) {
    // Both places need a repaint: the old one to erase the caret, the new one to draw it.
    viewport()->update(QRect(m_caretPos, m_caretSize));
    m_caretPos = windowPos;
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::ShowCaret() {
    m_caretShown = true;
    m_caretBlinkOn = true;
    m_caretTimer.start();
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::HideCaret() {
    if (!m_caretShown)
        return;
    m_caretShown = false;
    m_caretTimer.stop();
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::OnEraseBkgnd(QPainter& painter) {
    painter.fillRect(viewport()->rect(), palette().base());
}

void CScrollView::OnSize(int, int) {}

void CScrollView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    OnEraseBkgnd(painter);
    painter.save();
    const QPoint scroll = GetDeviceScrollPosition();
    // The shift applies to OnDraw only. The restore below drops it, along with any pen or font the
    // drawing selected, before the caret is painted.
    painter.translate(-scroll.x(), -scroll.y());
    {
        CPainterDC dc(painter);
        OnDraw(dc);
    }
    painter.restore();
    if (m_caretShown && m_caretBlinkOn)
        painter.fillRect(QRect(m_caretPos, m_caretSize), palette().text());
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges follow the new viewport size before OnSize runs, so an override sees a scroll
    // position already clamped to them.
    UpdateScrollBars();
    OnSize(viewport()->width(), viewport()->height());
}

void CScrollView::scrollContentsBy(int, int) {
    viewport()->update();
}
