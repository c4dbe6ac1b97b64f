/*
 * Opens the print, preview or page setup dialog a request asks for, working on the request's own
 * printer, so the settings chosen stay in that printer. An installed handler takes over the whole
 * request; without one, AfxPrintDialog picks the dialog by kind and returns true only when a print
 * or page setup dialog was accepted.
 */
#include "qt/PrintDialogs.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

// The print dialog takes the file to print to from the printer; a printer
// that prints on paper is given it only in the dialog's file field, so that
// it stays the destination offered.
bool ShowPrintDialog(const PrintDialogRequest& request) {
    const bool toFile = request.printer->outputFormat() == QPrinter::PdfFormat;
    // QPrinter switches to PDF output when given a file name ending in .pdf, so only a printer
    // already in that format gets the name directly.
    if (toFile && !request.pdfFileName.isEmpty())
        request.printer->setOutputFileName(request.pdfFileName);
    QPrintDialog dialog(request.printer, request.parent);
    // The field is searched for by its object name inside the dialog; where there is no such
    // child, the name is not offered.
    if (!toFile && !request.pdfFileName.isEmpty())
        if (auto* field = dialog.findChild<QLineEdit*>("filename"))
            field->setText(request.pdfFileName);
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
        // A main window of 1000 x 800 gives a preview of 900 x 720, centred on it by the move
        // below.
        dialog.resize(frame.size() * 0.9);
        dialog.move(frame.center() - dialog.rect().center());
    }
    // The preview asks for the pages again whenever it must rebuild them, so paintPages has to
    // cope with repeated calls. Capturing the request by reference works because exec blocks until
    // the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter* printer) { request.paintPages(*printer); });
    dialog.exec();
}

} // namespace

QString PdfFileFor(const QString& documentPath, const QString& title) {
    if (documentPath.isEmpty())
        return QDir::current().absoluteFilePath(title + ".pdf");
    // Only the last suffix is replaced: "report.v2.txt" gives "report.v2.pdf" in the document's
    // own folder.
    const QFileInfo document(documentPath);
    return document.absoluteDir().filePath(document.completeBaseName() + ".pdf");
}

bool AfxPrintDialog(const PrintDialogRequest& request) {
    if (Handler())
        return Handler()(request);
    switch (request.kind) {
    case PrintDialogRequest::Print:
        return ShowPrintDialog(request);
    case PrintDialogRequest::Preview:
        ShowPreview(request);
        // Printing from the preview happens inside its dialog, through paintRequested, so nothing
        // is left for the caller to print.
        return false;
    case PrintDialogRequest::PageSetup: {
        QPageSetupDialog dialog(request.printer, request.parent);
        return dialog.exec() == QDialog::Accepted;
    }
    }
    return false;
}

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler) {
    // The previous handler is returned so that a caller can put it back later.
    return std::exchange(Handler(), std::move(handler));
}
