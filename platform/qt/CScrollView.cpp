#include "CScrollView.h"

#include <QScrollBar>
#include <algorithm>

#include "CDC.h"
#include "GdiDefs.h"

CScrollView::CScrollView(QWidget* parent) : CView(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bars' page step sizes the thumb to the visible part; a page click moves by the
    // view's own page size instead.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { StepByPage(horizontalScrollBar(), action, m_pageSize.cx); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { StepByPage(verticalScrollBar(), action, m_pageSize.cy); });
}

void CScrollView::StepByPage(QScrollBar* bar, int action, int page) {
    if (action == QAbstractSlider::SliderPageStepAdd) {
        bar->setSliderPosition(bar->value() + std::max(1, page));
    } else if (action == QAbstractSlider::SliderPageStepSub) {
        bar->setSliderPosition(bar->value() - std::max(1, page));
    }
}

void CScrollView::SetScrollSizes(int mapMode, CSize sizeTotal, const CSize& sizePage,
                                 const CSize& sizeLine) {
    m_mapMode = mapMode;
    m_totalSize = CSize(std::max(sizeTotal.cx, 0), std::max(sizeTotal.cy, 0));
    m_pageSize = CSize(sizePage.cx > 0 ? sizePage.cx : m_totalSize.cx / 10,
                       sizePage.cy > 0 ? sizePage.cy : m_totalSize.cy / 10);
    m_lineSize = CSize(sizeLine.cx > 0 ? sizeLine.cx : m_pageSize.cx / 10,
                       sizeLine.cy > 0 ? sizeLine.cy : m_pageSize.cy / 10);
    UpdateBars();
}

CPoint CScrollView::GetScrollPosition() const {
    return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(CPoint position) {
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    if (pDC == nullptr) return;
    if (pDC->IsPrinting()) {
        pDC->SetViewportOrg(0, 0);
        return;
    }
    const CPoint position = GetScrollPosition();
    pDC->SetViewportOrg(-position.x, -position.y);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    UpdateBars();
}

void CScrollView::scrollContentsBy(int /*dx*/, int /*dy*/) { viewport()->update(); }

// The bars run from 0 to what the window cannot show; a step of 0 would stop the arrows, so a
// line is at least one pixel.
void CScrollView::UpdateBars() {
    const QSize client = viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setRange(0, std::max(0, m_totalSize.cx - client.width()));
    vertical->setRange(0, std::max(0, m_totalSize.cy - client.height()));
    horizontal->setPageStep(std::max(1, client.width()));
    vertical->setPageStep(std::max(1, client.height()));
    horizontal->setSingleStep(std::max(1, m_lineSize.cx));
    vertical->setSingleStep(std::max(1, m_lineSize.cy));
}
