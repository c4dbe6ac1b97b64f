// CUpDown: the pair of arrows at the right edge of a number field (its
// buddy). The arrows and the Up and Down keys in the field step the number
// by one within the range, wrapping from the last to the first and back; a
// number typed into the field is not bounded by the range.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CUpDown : public QWidget {
    Q_OBJECT
public:
    // Sits over the right edge of `buddy`, which gives up that much room.
    explicit CUpDown(QLineEdit* buddy);

    // Writes `pos` into the field.
    void SetPos(int pos);
    // The number in the field, or the last position when it holds none.
    int GetPos() const;
    void SetRange(int lower, int upper);
    int Lower() const { return m_nLower; }
    int Upper() const { return m_nUpper; }
    // One step up (+1) or down (-1), wrapping at the ends of the range.
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pBuddy;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
