// CScrollView: a view that draws a document larger than its window and
// scrolls over it, with the caret drawn by the view itself.
//
// Document coordinates are window coordinates plus the scroll position.
// Subclasses paint in OnDraw through a CDC already moved to document
// coordinates, and fill the background in OnEraseBkgnd.
#pragma once

#include "seams/DC.h"
#include "seams/PrintInfo.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QSize>
#include <QTimer>

class QPrinter;

class CScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CScrollView(QWidget* parent = nullptr);

    // The size of the whole document; the scroll bars follow it.
    void SetScrollSizes(QSize total);
    QSize GetTotalSize() const { return m_total; }
    // Scrolls so that this document point is at the top left of the window
    // (as far as the scroll ranges allow).
    void ScrollToPosition(QPoint pt);
    QPoint GetDeviceScrollPosition() const;

    // The caret: a solid bar of the given size at a window position, shown
    // blinking while visible. Called from OnDraw, these only record the
    // caret; the paint settles what to redraw and keeps the blink going
    // while the caret stays where it was.
    void CreateCaret(int width, int height);
    void SetCaretPos(QPoint windowPos);
    void ShowCaret();
    void HideCaret();
    bool IsCaretShown() const { return m_caretShown; }
    QPoint GetCaretPos() const { return m_caretPos; }

    // Printing, run as the framework runs it for every view, on the
    // application's printer (ViewPrint.cpp). Print shows the print dialog
    // first, unless `direct`; it returns whether the pages went out. Print
    // Preview shows the same pages, drawn by the same OnPrint. Print Setup
    // is the page setup dialog on that printer.
    bool OnFilePrint(bool direct = false);
    void OnFilePrintPreview();
    void OnFilePrintSetup();

protected:
    // The overrides of a view that prints. OnPreparePrinting measures the
    // job and sets its page count, and ends with DoPreparePrinting; false
    // cancels the job. OnPrint draws page info.m_nCurPage on a page device
    // context (y upwards from the top edge, 0.01 inch per unit).
    // OnEndPrinting runs after every job that was prepared, printed or not.
    virtual bool OnPreparePrinting(CPrintInfo& info);
    virtual void OnBeginPrinting(CPrintInfo& info);
    virtual void OnPrint(CDC& dc, CPrintInfo& info);
    virtual void OnEndPrinting(CPrintInfo& info);
    // Shows the print dialog unless the job is a preview or direct; false
    // when the user cancels it.
    bool DoPreparePrinting(CPrintInfo& info);
    // Draws the prepared job's pages, those of the printer's page range, on
    // `printer`; false when the printer cannot be drawn on.
    bool PrintPages(QPrinter& printer, CPrintInfo& info);

    virtual void OnDraw(CDC& dc) = 0;
    virtual void OnEraseBkgnd(QPainter& painter);
    // The window's new client size; the scroll bars are already updated.
    virtual void OnSize(int cx, int cy);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();

    QSize m_total;
    QSize m_caretSize;
    QPoint m_caretPos;
    bool m_caretShown = false;
    bool m_caretBlinkOn = true;
    QTimer m_caretTimer;
    bool m_bPainting = false;
};
