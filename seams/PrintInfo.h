// CPrintInfo: what one print job knows while it runs — how many pages it
// has, which page is being drawn, and whether it is a preview or goes to
// the printer without the print dialog.
#pragma once

#include <algorithm>
#include <string>

struct CPrintInfo {
    int m_nCurPage = 1;      // the page being drawn, counted from 1
    bool m_bPreview = false; // the pages go to the print preview
    bool m_bDirect = false;  // printed without the print dialog
    // The PDF file the print dialog offers for printing to a file.
    std::string m_strPdfFile;

    void SetMaxPage(int pages) { m_nMaxPage = std::max(1, pages); }
    int GetMaxPage() const { return m_nMaxPage; }

private:
    int m_nMaxPage = 1;
};
