// CVorlenButton: a push button that shows one of four pictures from a 2 x 2
// sheet: normal (top left), pressed (top right), hovered (bottom left) and
// disabled (bottom right). A double click counts as a second click, so quick
// repeated presses all count. A checkable button (a setting's) shows the
// pressed picture while it is checked; its owner sets the check from the
// setting, a click only sends the command.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class CVorlenButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CVorlenButton(QWidget* parent = nullptr);

    // Loads the picture sheet; the button takes the size of one picture
    // (half the sheet's width and height). The sheet's three standard greys
    // become the palette's 3-D shadow, face and light colours. False when
    // the sheet cannot be loaded: the button then has no picture and no size.
    bool Attach(const QString& sheetPath);
    bool Attach(const QImage& sheet);

    // The command is available. For most buttons this also enables the
    // window; a button that keeps its window enabled shows only the
    // picture (the Decimals toggle works while it looks disabled).
    void SetEnabledFlag(bool enabled);
    bool m_bEnabled = true;
    bool m_bKeepWindowEnabled = false;
    bool m_bHover = false;
    int m_cxImage = 0;
    int m_cyImage = 0;

    // The quadrant that would be drawn now, as its top left corner.
    QPoint SourceOrigin() const;

    // The sheet in the palette's (active) colours: its three standard greys
    // become the palette's 3-D colours; on a face darker than mid grey (a
    // light-on-dark palette) every other colour is mirrored about the face,
    // keeping its contrast with it, so that dark strokes come out light.
    // In a light palette only the greys change. In a high-contrast palette
    // (face and windows near pure white or black, the button text legible
    // on the face) the pictures are strokes and face only: every stroke
    // stands out from the face by 7:1 or more, in its own hue, and the
    // faint shading of the edges becomes the face.
    static QImage MapSheetColours(const QImage& sheet, const QPalette& palette);

    QSize sizeHint() const override { return QSize(m_cxImage, m_cyImage); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A click leaves the check alone: it follows the setting.
    void nextCheckState() override {}

private:
    QImage m_sheet; // as loaded, for mapping again when the palette changes
    QPixmap m_bitmap;
};
