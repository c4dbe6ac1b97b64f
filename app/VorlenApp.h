// CVorlenApp: starts the program — reads the command line, decides on the
// splash, sets up the settings, creates the document and the main window,
// opens the file named on the command line — and keeps the number clipboard
// that the keypad fields and the view share.
#pragma once

#include "qt/PrinterHost.h"
#include "seams/NumberClipboard.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class CVorlenDoc;
class QPrinter;

struct CCommandLineInfo {
    bool m_bShowSplash = true;
    QString m_strFileName;    // the document to open, or empty
    bool m_bPrint = false;    // "p" or "pt": print the document
    QString m_strPrinterName; // "pt": the printer to print on
    bool m_bPractice = false; // "--practice": the Practice setting on and locked for this run
    // Reads the arguments after the program's name. Switches start with '-'
    // or '/', are matched without regard to case, and are only taken as
    // switches when they are known ones ("/home/x.vln" is a file name);
    // "--practice" is taken with two dashes as well.
    static CCommandLineInfo Parse(const QStringList& arguments);
};

// The application object is also the number clipboard (m_strClip,
// m_bClipFromKeypad) that the view and the keypad fields share, and keeps
// the printer settings every print job starts from.
class CVorlenApp : public QObject, public CNumberClipboard, public CPrinterHost {
    Q_OBJECT
public:
    CVorlenApp();
    ~CVorlenApp() override;

    // The start-up sequence; false ends the program (the reason was shown).
    // With "p" or "pt" the document is printed and no window is shown:
    // true when it printed.
    bool InitInstance(const QStringList& arguments);
    // The command line asked only for printing: once InitInstance has
    // returned, the program ends.
    bool IsPrintOnly() const { return m_bPrintOnly; }

    CMainFrame* MainFrame() { return m_pMainFrame.get(); }
    CVorlenDoc* Document() { return m_pDoc.get(); }

    // Switches the printer settings to landscape or back to portrait.
    void SetLandscape(bool landscape) override;
    QPrinter& Printer() override;

protected:
    // The splash swallows the first key or mouse press anywhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Prints the document the command line names, on the printer it names,
    // else on the default printer, else to a PDF file beside the document.
    bool PrintFromCommandLine(const CCommandLineInfo& cmdInfo);

    bool m_bPrintOnly = false;
    std::unique_ptr<CVorlenDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<QPrinter> m_pPrinter;
};

// The running application object.
CVorlenApp* AfxGetApp();
