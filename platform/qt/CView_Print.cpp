#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <memory>

#include "CAppPrinter.h"
#include "CDC.h"
#include "CDocument.h"
#include "CPreviewView.h"
#include "CPrintInfo.h"
#include "CView.h"
#include "IPreviewFrame.h"
#include "PageFit.h"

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
    // The painter's origin is the corner of the printable area, in the printer's own units.
    RenderPages(painter, QSize(printer.width(), printer.height()), info,
                [&printer] { printer.newPage(); });
    return painter.end();
}

// A drawing larger than the page is scaled down in the painter, so the view draws in its
// logical units whatever the page; the context's clip is the page in those units.
void CView::RenderPages(QPainter& painter, QSize pageSize, CPrintInfo& info,
                        const std::function<void()>& newPage) {
    const CSize extent = GetPrintExtent();
    const double scale = PageFitScale(extent.cx, extent.cy, pageSize.width(), pageSize.height());
    painter.save();
    painter.scale(scale, scale);
    const QRect logicalPage(0, 0, static_cast<int>(std::ceil(pageSize.width() / scale)),
                            static_cast<int>(std::ceil(pageSize.height() / scale)));
    CDC dc(&painter, logicalPage);
    dc.SetPrinting(true);
    info.m_rectDraw = CRect(0, 0, pageSize.width(), pageSize.height());
    OnBeginPrinting(&dc, &info);
    for (int number = info.GetMinPage(); number <= info.GetMaxPage(); ++number) {
        if (number != info.GetMinPage() && newPage) newPage();
        info.m_nCurPage = number;
        OnPrepareDC(&dc, &info);
        OnPrint(&dc, &info);
    }
    OnEndPrinting(&dc, &info);
    painter.restore();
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
