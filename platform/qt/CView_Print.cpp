#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "platform/base/CDocument.h"
#include "platform/qt/CAppPrinter.h"
#include "platform/qt/CDC.h"
#include "platform/qt/CPrintInfo.h"
#include "platform/qt/CView.h"

namespace {

constexpr char kFailedToStartPrint[] = "Failed to start print job.";

QPrintPreviewWidget::ViewMode PreviewMode(int pages) {
    return pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView;
}

}  // namespace

void CView::OnFilePrint() { PrintJob(false); }

void CView::OnFilePrintDirect() { PrintJob(true); }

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

void CView::PrintJob(bool direct) {
    CPrintInfo info;
    info.m_bDirect = direct;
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

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_nNumPreviewPages = CAppPrinter::Instance().PreviewPages();
    if (!OnPreparePrinting(&info) || info.m_pPrinter == nullptr) return;
    QPrintPreviewDialog dialog(info.m_pPrinter, this);
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (preview != nullptr) preview->setViewMode(PreviewMode(info.m_nNumPreviewPages));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        CPrintInfo page;
        page.m_bPreview = true;
        PrintTo(*printer, page);
    });
    dialog.exec();
    // The one- or two-page choice the user left the preview with is kept for the next time.
    if (preview != nullptr && preview->viewMode() != QPrintPreviewWidget::AllPagesView) {
        CAppPrinter::Instance().SetPreviewPages(
            preview->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
    }
}
