// Printing the tape: measured against the printer's page, refused when a
// matrix cannot fit (or turned to landscape when the user agrees), divided
// into pages without cutting a matrix, and each page's matrices drawn from
// the top down, as on the screen, with one unit of 0.01 inch per pixel.
// Print, the direct print and Print Preview all come through here, so the
// preview shows exactly the pages the printer gets.
#include "layout/PrintLayout.h"
#include "model/VorlenDoc.h"
#include "qt/PrintDialogs.h"
#include "qt/PrinterHost.h"
#include "res/CommandIds.h"
#include "seams/MessageBox.h"
#include "ui/view/MatrixPainter.h"
#include "ui/view/VorlenView.h"

#include <QPrinter>
#include <utility>

using namespace printing;

namespace {

const char* const kTooBigText = "Matrix Is Too Big For Page Size.\n\nCannot Print!";
const char* const kNotWideText =
    "The Printable Area Is Not Wide Enough.\n\nChange To Landscape Orientation?";
const char* const kWayTooBigText = "Matrix Is Way Too Big\n\nCannot Print!";

} // namespace

CFontSpec CVorlenView::PrintFont() {
    return CFontSpec{"Times New Roman", 16, 600};
}

bool CVorlenView::OnPrintCommand(int id) {
    switch (id) {
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrint(true);
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        return true;
    default:
        return false;
    }
}

bool CVorlenView::OnPreparePrinting(CPrintInfo& info) {
    const auto& tape = m_doc.m_matrices;
    const TapeSize tapeSize = MeasureTape(tape);
    const QRectF area = PrintableAreaMillimetres(AfxPrinterHost().Printer());
    PageSize page = PageSizeFromMillimetres(area.width(), area.height());
    const int W = tapeSize.W, R = tapeSize.R;

    if (R > page.V - kHeightMargin) {
        AfxMessageBox(kTooBigText, MB_OK | MB_ICONSTOP);
        return false;
    }
    // Too wide for the page, but it would fit across it: the user is
    // offered landscape. A matrix exactly as tall as the page is wide fits
    // across it, as it fits down a page exactly that high; one that is too
    // wide even across the page is refused without the offer.
    const bool fitsAcross = R <= page.H - kHeightMargin && W <= page.V - kWidthMargin;
    if (W > page.H - kWidthMargin && fitsAcross) {
        if (AfxMessageBox(kNotWideText, MB_YESNO | MB_ICONSTOP) != IDYES)
            return false;
        // The application's printer stays in landscape for later jobs.
        AfxPrinterHost().SetLandscape(true);
        std::swap(page.V, page.H);
    }
    // Too wide either way: what would print would be cut off.
    if (W > page.H - kWidthMargin) {
        AfxMessageBox(kWayTooBigText, MB_OK | MB_ICONSTOP);
        return false;
    }

    // The job is named after the document; printing to a file goes to a
    // PDF beside it, as printing from the command line does.
    const QString title = QString::fromStdString(m_doc.GetTitle());
    AfxPrinterHost().Printer().setDocName(title);
    info.m_strPdfFile =
        PdfFileFor(QString::fromStdString(m_doc.GetPathName()), title).toStdString();
    m_pPageStarts = Paginate(tape, page.V);
    m_xPrintCentre = page.H / 2;
    info.SetMaxPage(static_cast<int>(m_pPageStarts.size()) - 1);
    return DoPreparePrinting(info);
}

void CVorlenView::OnBeginPrinting(CPrintInfo&) {}

void CVorlenView::OnPrint(CDC& dc, CPrintInfo& info) {
    const CFontSpec previousFont = dc.SelectFont(PrintFont());
    const auto& tape = m_doc.m_matrices;
    const int page = info.m_nCurPage;
    // The page has a layout of its own: printing leaves the screen's alone.
    // Only pages of the table are drawn: a page number before the first or
    // past the last (or a job that was never prepared) draws nothing.
    for (const PagePlace& p : PlacePage(tape, m_pPageStarts, page, m_xPrintCentre))
        PaintPrintedMatrix(dc, tape[static_cast<std::size_t>(p.matrix)], p.place);
    dc.SelectFont(previousFont);
}

void CVorlenView::OnEndPrinting(CPrintInfo&) {
    m_pPageStarts.clear();
}
