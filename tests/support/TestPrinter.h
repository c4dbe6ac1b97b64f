// Printing in tests: a printer of known page size that writes PDF (the
// application's printer while it lives), and a stand-in for the printing
// dialogs that records each request and answers it.
#pragma once

#include "qt/PrintDialogs.h"
#include "qt/PrinterHost.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace test_support {

// A PDF printer whose printable area is the whole page, widthMm by
// heightMm, installed as the application's printer.
class TestPrinterHost : public CPrinterHost {
public:
    TestPrinterHost(double widthMm, double heightMm, const QString& pdfPath = QString())
        : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, "Test",
                                  QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        m_previous = SetPrinterHost(this);
    }
    ~TestPrinterHost() override { SetPrinterHost(m_previous); }
    TestPrinterHost(const TestPrinterHost&) = delete;
    TestPrinterHost& operator=(const TestPrinterHost&) = delete;

    QPrinter& Printer() override { return printer; }
    void SetLandscape(bool landscape) override {
        landscapeRequests.push_back(landscape);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    QPrinter printer;
    std::vector<bool> landscapeRequests;

private:
    CPrinterHost* m_previous = nullptr;
};

// Stands in for the print dialog, the preview and the page setup: records
// the kind and page count of each request and answers with the queued
// answers in turn (then a cancel). `onRequest` may work the request first
// (narrow the page range, draw the preview's pages).
class PrintDialogAnswers {
public:
    struct Asked {
        PrintDialogRequest::Kind kind;
        int maxPage;
    };
    PrintDialogAnswers() {
        m_previous = SetPrintDialogHandler([this](const PrintDialogRequest& request) {
            asked.push_back({request.kind, request.maxPage});
            if (onRequest)
                onRequest(request);
            if (answers.empty())
                return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~PrintDialogAnswers() { SetPrintDialogHandler(std::move(m_previous)); }
    PrintDialogAnswers(const PrintDialogAnswers&) = delete;
    PrintDialogAnswers& operator=(const PrintDialogAnswers&) = delete;

    std::vector<Asked> asked;
    std::deque<bool> answers;
    std::function<void(const PrintDialogRequest&)> onRequest;

private:
    PrintDialogHandler m_previous;
};

} // namespace test_support
