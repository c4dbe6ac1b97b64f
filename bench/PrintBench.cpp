// Printing a tape to PDF: preparing the job (measuring and dividing 100
// matrices of 4 x 4 fractions into pages) and drawing every page.
#include "core/matrix/FractionMatrix.h"
#include "model/VorlenDoc.h"
#include "qt/PrinterHost.h"
#include "ui/view/VorlenView.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times two stages of printing a tape of matrices: the whole print run and its preparation alone.
// Both benchmarks install a PDF printer as the printer host, fill a document and build a view over
// it before the timed loop starts. The entries depend only on seed and position, so each run
// measures the same tape.
FractionMatrix PrintFractions(int seed) {
    FractionMatrix m(4, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            m.Set(i, j,
                  Fraction(BigInt((seed * 7 + i * 5 + j * 3) % 199 - 99),
                           BigInt(1 + (seed + i * j) % 97)));
    return m;
}

// The application's printer: A4, writing PDF into a folder of its own.
class PdfPrinter : public CPrinterHost {
public:
    PdfPrinter() : m_printer(QPrinter::HighResolution) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath("tape.pdf"));
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_previous = SetPrinterHost(this);
    }
    // Puts the earlier host back before the members are destroyed, so the host pointer does not
    // outlive this object.
    ~PdfPrinter() override { SetPrinterHost(m_previous); }
    QPrinter& Printer() override { return m_printer; }
    void SetLandscape(bool) override {}

private:
    // Declared before m_printer, so the folder exists when the file name is set and is removed
    // only after the printer is gone.
    QTemporaryDir m_dir;
    QPrinter m_printer;
    CPrinterHost* m_previous = nullptr;
};

void BM_PrintTapeToPdf(benchmark::State& state) {
    PdfPrinter printer;
    CVorlenDoc doc;
    for (int k = 0; k < state.range(0); ++k)
        doc.AppendMatrix(PrintFractions(k), Normal, 0);
    CVorlenView view(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.OnFilePrint(true));
}
BENCHMARK(BM_PrintTapeToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PreparePrinting(benchmark::State& state) {
    PdfPrinter printer;
    CVorlenDoc doc;
    for (int k = 0; k < state.range(0); ++k)
        doc.AppendMatrix(PrintFractions(k), Normal, 0);
    CVorlenView view(doc);
    for (auto _ : state) {
        // A fresh info for each pass, and OnEndPrinting closes what OnPreparePrinting began, so
        // both calls are part of the measured time.
        CPrintInfo info;
        info.m_bDirect = true;
        benchmark::DoNotOptimize(view.OnPreparePrinting(info));
        view.OnEndPrinting(info);
    }
}
BENCHMARK(BM_PreparePrinting)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
