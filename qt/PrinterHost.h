// The printer every print job starts from, as the application keeps it:
// its settings (paper, orientation, printer) last from one job to the next.
// The application installs itself; tests install a printer of known page
// size; without either, the process keeps a default printer of its own.
#pragma once

#include <QRectF>
#include <memory>

class QPrinter;

class CPrinterHost {
public:
    virtual ~CPrinterHost() = default;
    virtual QPrinter& Printer() = 0;
    // Switches the printer to landscape (true) or portrait (false).
    virtual void SetLandscape(bool landscape) = 0;
};

// The host in use.
CPrinterHost& AfxPrinterHost();
// Installs `host` (null: back to the process's own) and returns the one it
// replaces.
CPrinterHost* SetPrinterHost(CPrinterHost* host);

// A printer set up on the system's default printer; with no printer
// installed, one that writes PDF files on the locale's default paper.
std::unique_ptr<QPrinter> MakeDefaultPrinter();
// Whether a printer is installed on the system.
bool HasSystemPrinter();

// The printable area of the printer's page, in millimetres, with the
// printer's current paper and orientation.
QRectF PrintableAreaMillimetres(const QPrinter& printer);
