// COpsBarScroll: the Operations Bar's panel of buttons in a scroll area.
//
// Where the window is tall enough the bar shows the whole panel, exactly
// as wide and as high as the panel, with no scroll bar. In a window too
// short for it (a small screen, or a large scale factor) the bar shrinks
// with the window and scrolls, widening by its scroll bar so that no
// button hides under it; the panel never sets the window's minimum height.
#pragma once

#include <QScrollArea>

class COpsBarScroll : public QScrollArea {
public:
    // Takes the panel, whose size is fixed.
    explicit COpsBarScroll(QWidget* panel, QWidget* parent = nullptr);

    // The whole panel.
    QSize sizeHint() const override;
    // As wide as the panel and its scroll bar when one shows; a few
    // buttons high.
    QSize minimumSizeHint() const override;

private:
    // The width of the panel, with the vertical scroll bar's when it shows.
    int NeededWidth() const;
};
