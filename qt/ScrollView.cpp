/*
 * Scrolls over a drawing larger than the viewport and blinks a caret on top of it. Size changes go
 * through UpdateScrollBars, and paintEvent turns the bar values into a painter offset before it
 * calls OnDraw. The caret calls work in two ways, chosen by m_bPainting: outside a paint they act
 * on the timer and the screen at once, while inside OnDraw they only record state, which
 * paintEvent then compares with the state from before the drawing.
 */
#include "qt/ScrollView.h"

#include "qt/PainterDC.h"
#include "seams/MessageBox.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <new>

CScrollView::CScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The flash time covers a whole on and off cycle, so each phase gets half: 1000 gives 500 ms.
    // Zero or less falls back to 500, as a zero interval would fire without pause.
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
    // A document 1000 wide in a 300 wide viewport scrolls from 0 to 700, which brings its right
    // edge into view; one that fits gets the range 0 to 0.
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
    // Hiding comes before the new size is stored, because the old size is needed to repaint what
    // the old caret covered.
    if (!m_bPainting)
        HideCaret();
    m_caretSize = QSize(std::max(1, width), std::max(1, height));
    m_caretShown = false;
}

void CScrollView::SetCaretPos(QPoint windowPos) {
    if (m_bPainting) {
        m_caretPos = windowPos;
        return;
    }
    viewport()->update(QRect(m_caretPos, m_caretSize));
    m_caretPos = windowPos;
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::ShowCaret() {
    if (m_bPainting) {
        m_caretShown = true;
        return;
    }
    m_caretShown = true;
    m_caretBlinkOn = true;
    m_caretTimer.start();
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::HideCaret() {
    if (!m_caretShown)
        return;
    m_caretShown = false;
    if (m_bPainting)
        return;
    m_caretTimer.stop();
    viewport()->update(QRect(m_caretPos, m_caretSize));
}

void CScrollView::OnEraseBkgnd(QPainter& painter) {
    painter.fillRect(viewport()->rect(), palette().base());
}

void CScrollView::OnSize(int, int) {}

void CScrollView::paintEvent(QPaintEvent* event) {
    // Copied before OnDraw, whose caret calls overwrite these members.
    const bool wasShown = m_caretShown;
    const QRect before(m_caretPos, m_caretSize);

    QPainter painter(viewport());
    OnEraseBkgnd(painter);
    painter.save();
    const QPoint scroll = GetDeviceScrollPosition();
    painter.translate(-scroll.x(), -scroll.y());
    {
        CPainterDC dc(painter);
        m_bPainting = true;
        // Memory running out while drawing leaves the picture unfinished,
        // says so once the paint is over, and loses nothing.
        try {
            OnDraw(dc);
        } catch (const std::bad_alloc&) {
            QTimer::singleShot(0, this,
                               [] { AfxMessageBox("Out of memory.", MB_OK | MB_ICONSTOP); });
        }
        m_bPainting = false;
    }
    // Drops the scroll offset, since the caret is kept in window coordinates.
    painter.restore();

    // The caret as the drawing left it: a caret that appeared or moved
    // starts a new blink; parts of the window this paint did not cover are
    // painted next (no loop: the next paint finds the caret where it is).
    const QRect after(m_caretPos, m_caretSize);
    // A caret recreated by OnDraw in the same place does not count as moved. Each blink causes a
    // paint itself, so restarting the blink here every time would keep the caret from ever going
    // dark.
    const bool moved = !wasShown || before != after;
    if (m_caretShown && moved) {
        m_caretBlinkOn = true;
        m_caretTimer.start();
    } else if (!m_caretShown) {
        m_caretTimer.stop();
    }
    if (wasShown && (moved || !m_caretShown) && !event->region().contains(before))
        viewport()->update(before);
    if (m_caretShown && moved && !event->region().contains(after))
        viewport()->update(after);
    if (m_caretShown && m_caretBlinkOn)
        painter.fillRect(after, palette().text());
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    // The size is read after the bars are updated, as a bar that appears or goes changes the
    // viewport.
    OnSize(viewport()->width(), viewport()->height());
}

void CScrollView::scrollContentsBy(int, int) {
    viewport()->update();
}
