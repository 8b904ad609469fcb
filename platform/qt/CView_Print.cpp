#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "CAppPrinter.h"
#include "CDC.h"
#include "CDocument.h"
#include "CPreviewView.h"
#include "CPrintInfo.h"
#include "CView.h"
#include "IPreviewFrame.h"

namespace {

constexpr char kFailedToStartPrint[] = "Failed to start print job.";
constexpr char kFailedToStartPreview[] = "Failed to start print preview.";

}  // namespace

void CView::OnFilePrint() { PrintJob(PrintRoute::ThroughDialog); }

void CView::OnFilePrintDirect() { PrintJob(PrintRoute::Direct); }

bool CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/) { OnDraw(pDC); }

bool CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo == nullptr) return false;
    QPrinter& printer = CAppPrinter::Instance().Printer();
    pInfo->m_pPrinter = &printer;
    if (pInfo->m_bDirect || pInfo->m_bPreview) return true;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(pInfo->GetMinPage(), pInfo->GetMaxPage());
    return dialog.exec() == QDialog::Accepted;
}

void CView::PrintJob(PrintRoute route) {
    CPrintInfo info;
    info.m_bDirect = route == PrintRoute::Direct;
    if (!OnPreparePrinting(&info) || info.m_pPrinter == nullptr) return;
    if (!PrintTo(*info.m_pPrinter, info))
        ShowMessage(kFailedToStartPrint, IUserDialogs::Icon::Exclamation);
}

bool CView::PrintTo(QPrinter& printer, CPrintInfo& info) {
    if (m_pDocument != nullptr) printer.setDocName(QString::fromStdString(m_pDocument->GetTitle()));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the corner of the printable area: one device unit per pixel.
    const QRect page(0, 0, printer.width(), printer.height());
    CDC dc(&painter, page);
    dc.SetPrinting(true);
    info.m_rectDraw = CRect(0, 0, page.width(), page.height());
    OnBeginPrinting(&dc, &info);
    for (int number = info.GetMinPage(); number <= info.GetMaxPage(); ++number) {
        if (number != info.GetMinPage()) printer.newPage();
        info.m_nCurPage = number;
        OnPrepareDC(&dc, &info);
        OnPrint(&dc, &info);
    }
    OnEndPrinting(&dc, &info);
    return painter.end();
}

// The preview takes the place of the views inside the main window, as the framework's does.
void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_nNumPreviewPages = CAppPrinter::Instance().PreviewPages();
    if (!OnPreparePrinting(&info) || info.m_pPrinter == nullptr) return;
    auto* frame = dynamic_cast<IPreviewFrame*>(window());
    if (frame != nullptr && frame->IsPreviewing()) return;  // it shows already
    if (frame == nullptr ||
        !frame->BeginPreview(std::make_unique<CPreviewView>(*this, *info.m_pPrinter, info))) {
        ShowMessage(kFailedToStartPreview, IUserDialogs::Icon::Exclamation);
    }
}
