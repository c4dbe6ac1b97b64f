/*
 * Shows the print, preview and page setup dialogs behind one function that picks by the kind of
 * request. An installed handler takes over all kinds, and its answer is returned unchanged.
 * Otherwise true means the user accepted the print or page setup dialog.
 */
#include "platform/PrintDialogs.h"

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <utility>

namespace {

PrintDialogHandler& Handler() {
    static PrintDialogHandler handler;
    return handler;
}

bool ShowPrintDialog(const PrintDialogRequest& request) {
    QPrintDialog dialog(request.printer, request.parent);
    dialog.setMinMax(1, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void ShowPreview(const PrintDialogRequest& request) {
    QPrintPreviewDialog dialog(request.printer, request.parent);
    dialog.setWindowTitle("Print Preview");
    // Whole pages need room: the preview takes most of the main window.
    if (request.parent) {
        const QRect frame = request.parent->window()->geometry();
        dialog.resize(frame.size() * 0.9);
        // Centring relies on the resize above. A 1000 by 800 frame at (100, 100) gives a 900 by
        // 720 preview placed at (150, 140).
        dialog.move(frame.center() - dialog.rect().center());
    }
    // Qt emits this signal whenever the preview needs its pages, possibly several times. Capturing
    // the request by reference works because exec returns before the request goes out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter* printer) { request.paintPages(*printer); });
    dialog.exec();
}

} // namespace

bool AfxPrintDialog(const PrintDialogRequest& request) {
    if (Handler())
        return Handler()(request);
    switch (request.kind) {
    case PrintDialogRequest::Print:
        return ShowPrintDialog(request);
    case PrintDialogRequest::Preview:
        ShowPreview(request);
        // The preview has already painted through its signal, so there is no acceptance to report.
        return false;
    case PrintDialogRequest::PageSetup: {
        QPageSetupDialog dialog(request.printer, request.parent);
        return dialog.exec() == QDialog::Accepted;
    }
    }
    return false;
}

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
