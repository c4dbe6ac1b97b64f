// The printing dialogs seam: the print dialog, the print preview and the
// page setup. The program shows Qt's dialogs; tests install a handler that
// answers them (and may draw the preview's pages) without a modal loop.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

struct PrintDialogRequest {
    enum Kind { Print, Preview, PageSetup } kind = Print;
    QPrinter* printer = nullptr;
    QWidget* parent = nullptr;
    // Print: the pages the job has (1 to maxPage); the dialog may narrow
    // the printer's range to some of them.
    int maxPage = 1;
    // Print: the PDF file that printing to a file writes unless the user
    // names another (empty: the dialog's own choice).
    QString pdfFileName;
    // Preview: draws the job's pages on the printer it is given, as often
    // as the preview needs them.
    std::function<void(QPrinter&)> paintPages;
};

// Shows the dialog of the request; true when the user went on (OK, Print),
// false when the dialog was cancelled. A preview's answer is always false:
// what it prints, it prints itself.
bool AfxPrintDialog(const PrintDialogRequest& request);

// The PDF file a document prints to: beside the document, named after it
// ("/dir/NAME.vln" gives "/dir/NAME.pdf"). A document not yet saved (no
// path) prints to its title with ".pdf" in the current folder.
QString PdfFileFor(const QString& documentPath, const QString& title);

using PrintDialogHandler = std::function<bool(const PrintDialogRequest&)>;
// Installs a handler (empty: show the dialogs) and returns the one it
// replaces.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);
