#include "app/OpsBarScroll.h"

#include <QScrollBar>
#include <algorithm>

namespace {
// The least height of the bar's scrolled part: about two rows of buttons.
constexpr int kMinimumHeight = 60;
} // namespace

COpsBarScroll::COpsBarScroll(QWidget* panel, QWidget* parent) : QScrollArea(parent) {
    setObjectName("OperationsBarScroll");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setWidget(panel);
    // The bar widens while its scroll bar shows and narrows again after.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { setFixedWidth(NeededWidth()); });
    setFixedWidth(NeededWidth());
}

int COpsBarScroll::NeededWidth() const {
    const bool scrolls = verticalScrollBar()->maximum() > 0;
    return widget()->width() + (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
}

QSize COpsBarScroll::sizeHint() const {
    return QSize(NeededWidth(), widget()->height());
}

QSize COpsBarScroll::minimumSizeHint() const {
    return QSize(NeededWidth(), std::min(kMinimumHeight, widget()->height()));
}
