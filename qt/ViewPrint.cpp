// The printing a view gets from the framework: the print job (prepare, the
// print dialog, each page drawn by the view's OnPrint, end), the print
// preview over the same drawing, and the page setup.
#include "qt/PainterDC.h"
#include "qt/PrintDialogs.h"
#include "qt/PrinterHost.h"
#include "qt/ScrollView.h"
#include "seams/MessageBox.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// Every job prints all its pages unless its own print dialog narrows them:
// a range chosen for one job is not kept for the next.
void PrintAllPages(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

std::string CannotPrintText(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return "Unable to write to " + printer.outputFileName().toStdString() + ".";
    return "Failed to print the document.";
}

} // namespace

bool CScrollView::OnPreparePrinting(CPrintInfo& info) {
    return DoPreparePrinting(info);
}

void CScrollView::OnBeginPrinting(CPrintInfo&) {}

void CScrollView::OnPrint(CDC&, CPrintInfo&) {}

void CScrollView::OnEndPrinting(CPrintInfo&) {}

bool CScrollView::DoPreparePrinting(CPrintInfo& info) {
    if (info.m_bPreview || info.m_bDirect)
        return true;
    PrintDialogRequest request;
    request.kind = PrintDialogRequest::Print;
    request.printer = &AfxPrinterHost().Printer();
    request.parent = this;
    request.maxPage = info.GetMaxPage();
    request.pdfFileName = QString::fromStdString(info.m_strPdfFile);
    return AfxPrintDialog(request);
}

bool CScrollView::PrintPages(QPrinter& printer, CPrintInfo& info) {
    int first = 1, last = info.GetMaxPage();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // One unit is 0.01 inch; a printer that reports no resolution is taken
    // at a hundred dots per inch rather than drawn at a scale of nothing.
    const int dpi = printer.resolution() > 0 ? printer.resolution() : 100;
    CPainterDC dc(painter, CPainterDC::PageMapping(dpi));
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        info.m_nCurPage = page;
        OnPrint(dc, info);
    }
    return painter.end();
}

bool CScrollView::OnFilePrint(bool direct) {
    QPrinter& printer = AfxPrinterHost().Printer();
    PrintAllPages(printer);
    CPrintInfo info;
    info.m_bDirect = direct;
    bool printed = false;
    if (OnPreparePrinting(info)) {
        OnBeginPrinting(info);
        printed = PrintPages(printer, info);
        if (!printed)
            AfxMessageBox(CannotPrintText(printer), MB_OK | MB_ICONEXCLAMATION);
    }
    OnEndPrinting(info);
    PrintAllPages(printer);
    return printed;
}

void CScrollView::OnFilePrintPreview() {
    QPrinter& printer = AfxPrinterHost().Printer();
    PrintAllPages(printer);
    CPrintInfo info;
    info.m_bPreview = true;
    if (OnPreparePrinting(info)) {
        OnBeginPrinting(info);
        bool prepared = true;
        QRectF preparedFor = PrintableAreaMillimetres(printer);
        PrintDialogRequest request;
        request.kind = PrintDialogRequest::Preview;
        request.printer = &printer;
        request.parent = this;
        request.maxPage = info.GetMaxPage();
        request.paintPages = [&](QPrinter& target) {
            // The preview's own buttons changed the paper or its
            // orientation: the job is measured and divided into pages again.
            if (PrintableAreaMillimetres(target) != preparedFor) {
                OnEndPrinting(info);
                info = CPrintInfo{};
                info.m_bPreview = true;
                prepared = OnPreparePrinting(info);
                preparedFor = PrintableAreaMillimetres(target);
            }
            if (prepared)
                PrintPages(target, info);
        };
        AfxPrintDialog(request);
    }
    OnEndPrinting(info);
    PrintAllPages(printer);
    viewport()->update();
}

void CScrollView::OnFilePrintSetup() {
    PrintDialogRequest request;
    request.kind = PrintDialogRequest::PageSetup;
    request.printer = &AfxPrinterHost().Printer();
    request.parent = this;
    AfxPrintDialog(request);
}
