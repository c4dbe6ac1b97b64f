#include "qt/PrinterHost.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

CPrinterHost* g_installed = nullptr;

// The process's own printer, used while no host is installed.
class ProcessPrinterHost : public CPrinterHost {
public:
    QPrinter& Printer() override {
        if (!m_printer)
            m_printer = MakeDefaultPrinter();
        return *m_printer;
    }
    void SetLandscape(bool landscape) override {
        Printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

CPrinterHost& AfxPrinterHost() {
    static ProcessPrinterHost own;
    return g_installed ? *g_installed : own;
}

CPrinterHost* SetPrinterHost(CPrinterHost* host) {
    CPrinterHost* previous = g_installed;
    g_installed = host;
    return previous;
}

bool HasSystemPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull() ||
           !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<QPrinter> MakeDefaultPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!HasSystemPrinter()) {
        // Nothing to print on: the pages go to a PDF file the user names,
        // on the paper usual where the user lives.
        printer->setOutputFormat(QPrinter::PdfFormat);
        const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        printer->setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    }
    return printer;
}

QRectF PrintableAreaMillimetres(const QPrinter& printer) {
    return printer.pageLayout().paintRect(QPageLayout::Millimeter);
}
