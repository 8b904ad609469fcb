#pragma once

#include "CRect.h"

class QPrinter;

// What one print or preview job knows about itself while a view prepares and draws its pages.
struct CPrintInfo {
    // Printing without asking: the printer as it is set up, no print dialog.
    bool m_bDirect = false;
    bool m_bPreview = false;
    // Pages shown at once in the preview: 1 or 2.
    int m_nNumPreviewPages = 1;
    // The page being drawn, counted from 1.
    int m_nCurPage = 1;
    // The printable part of the page in device units, its top-left corner at (0, 0).
    CRect m_rectDraw;
    // The printer that DoPreparePrinting chose; not owned.
    QPrinter* m_pPrinter = nullptr;

    // No page count set means one page.
    void SetMinPage(int page) { m_nMinPage = page; }
    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetMinPage() const { return m_nMinPage; }
    int GetMaxPage() const { return m_nMaxPage; }

private:
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
};
