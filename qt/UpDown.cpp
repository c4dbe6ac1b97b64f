/*
 * Puts two stacked arrow buttons at the right edge of a line edit and steps the integer in it.
 * Clicks and the Up and Down keys, caught by an event filter on the field, both end in Step, which
 * reads the number with GetPos and writes the next one with SetPos.
 */
#include "qt/UpDown.h"

#include "qt/DataExchange.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CUpDown::CUpDown(QLineEdit* buddy) : QWidget(buddy->parentWidget()), m_pBuddy(buddy) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // Pictures only: a screen reader is told what they do.
    m_pUp->setAccessibleName("Up");
    m_pUp->setAccessibleDescription("Adds one to the number");
    m_pDown->setAccessibleName("Down");
    m_pDown->setAccessibleDescription("Takes one from the number");
    setAccessibleName("Arrows");
    setAccessibleDescription("The Up and Down keys in the field step the number too");
    for (QToolButton* b : {m_pUp, m_pDown}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });

    // The arrows take the right edge of the field.
    const QRect field = buddy->geometry();
    // A field 24 high gives arrows 16 wide. The + 1 is there because QRect's right() is the last
    // column inside the field.
    const int width = std::max(10, field.height() * 2 / 3);
    buddy->setGeometry(field.adjusted(0, 0, -width, 0));
    setGeometry(field.right() - width + 1, field.top(), width, field.height());
    buddy->installEventFilter(this);
    show();
}

void CUpDown::SetPos(int pos) {
    m_nPos = pos;
    m_pBuddy->setText(QString::number(pos));
}

int CUpDown::GetPos() const {
    long long v = 0;
    // The text wins over m_nPos, so a number typed by hand is stepped from; text that does not
    // read as an integer gives the last position set.
    return ReadInteger(m_pBuddy->text(), true, v) ? static_cast<int>(v) : m_nPos;
}

void CUpDown::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
}

void CUpDown::Step(int delta) {
    // The bounds may come in either order. Past one end the number wraps to the other: with 1 to
    // 10, Up from 10 gives 1. The sum is a long long so that it cannot overflow at the limits of
    // int.
    const int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
    long long next = static_cast<long long>(GetPos()) + delta;
    if (next > hi)
        next = lo;
    else if (next < lo)
        next = hi;
    SetPos(static_cast<int>(next));
    m_pBuddy->selectAll();
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
