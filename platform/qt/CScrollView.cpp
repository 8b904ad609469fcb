/*
 * Maps a document measured in logical units onto a smaller window through two scroll bars and a
 * zoom. Sizes are stored unscaled, and UpdateBars converts them to device pixels whenever the
 * sizes, the zoom or the window change. The scroll position lives only in the bars' values:
 * OnPrepareDC reads them on each screen paint to shift the context, so scrolling just asks for a
 * repaint.
 */
#include "CScrollView.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "CDC.h"
#include "GdiDefs.h"

namespace {

// Saturates rather than wraps, so a huge document at a high zoom cannot yield a negative length.
int ClampedInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int ToDeviceLength(const AxisScale& scale, int length) {
    return ClampedInt(scale.ToDevice(length));
}

}  // namespace

CScrollView::CScrollView(QWidget* parent) : CView(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bars' page step sizes the thumb to the visible part; a page click moves by the
    // view's own page size instead.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        StepByPage(horizontalScrollBar(), action, ToDeviceLength(m_zoom.x, m_pageSize.cx));
    });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        StepByPage(verticalScrollBar(), action, ToDeviceLength(m_zoom.y, m_pageSize.cy));
    });
}

void CScrollView::StepByPage(QScrollBar* bar, int action, int page) {
    // Qt emits actionTriggered before value() follows the slider, so value() is still the old
    // place and the position set here replaces Qt's own page step.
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
    // A total of 1000 gives a page of 100 and a line of 10. The line default divides the page
    // resolved here, so the page comes first.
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

CSize CScrollView::GetDeviceTotalSize() const {
    return CSize(ToDeviceLength(m_zoom.x, m_totalSize.cx),
                 ToDeviceLength(m_zoom.y, m_totalSize.cy));
}

void CScrollView::SetZoom(const DeviceScale& zoom, std::optional<CPoint> anchor) {
    if (zoom == m_zoom) return;
    const CPoint at = anchor.value_or(CPoint(viewport()->width() / 2, viewport()->height() / 2));
    const CPoint scroll = GetScrollPosition();
    // Anchor plus scroll is the point's place in the scaled document. Going from zoom 1 to 2 with
    // anchor 100 and scroll 50, place 150 becomes 300 and the new scroll is 200.
    const int64_t x = zoom.x.DeviceKeepingPoint(int64_t{at.x} + scroll.x, m_zoom.x) - at.x;
    const int64_t y = zoom.y.DeviceKeepingPoint(int64_t{at.y} + scroll.y, m_zoom.y) - at.y;
    m_zoom = zoom;
    // The ranges must follow the new zoom before the scroll is set, as setValue would clamp the
    // position to the old range.
    UpdateBars();
    ScrollToPosition(CPoint(ClampedInt(x), ClampedInt(y)));
    viewport()->update();
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    if (pDC == nullptr) return;
    if (pDC->IsPrinting()) {
        pDC->SetViewportOrg(0, 0);
        pDC->SetScale(DeviceScale{});
        return;
    }
    const CPoint position = GetScrollPosition();
    pDC->SetViewportOrg(-position.x, -position.y);
    pDC->SetScale(m_zoom);
}

void CScrollView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelRemainder = 0;
        CView::wheelEvent(event);
        return;
    }
    constexpr int kNotch = 120;
    m_wheelRemainder += event->angleDelta().y();
    // The wheel reaches the scroll area through its viewport, in the viewport's coordinates.
    const QPoint client = event->position().toPoint();
    const CPoint point(client.x(), client.y());
    unsigned flags = MK_CONTROL;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::AltModifier) flags |= MK_ALT;
    bool handled = true;
    // Three steps of 50 make one call and leave 30; a single -250 makes two calls and leaves -10.
    // Short of a notch nothing is called, yet the event is accepted.
    while (handled && std::abs(m_wheelRemainder) >= kNotch) {
        const int delta = m_wheelRemainder > 0 ? kNotch : -kNotch;
        m_wheelRemainder -= delta;
        handled = OnMouseWheel(flags, delta, point);
    }
    if (handled) {
        event->accept();
    } else {
        // One refusal hands the whole event to normal scrolling, including notches already handled
        // in this loop, and forgets what is left.
        m_wheelRemainder = 0;
        CView::wheelEvent(event);
    }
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
    const CSize total = GetDeviceTotalSize();
    // A total of 1000 in a 300 pixel window scrolls from 0 to 700; one that fits gets 0 to 0.
    horizontal->setRange(0, std::max(0, total.cx - client.width()));
    vertical->setRange(0, std::max(0, total.cy - client.height()));
    horizontal->setPageStep(std::max(1, client.width()));
    vertical->setPageStep(std::max(1, client.height()));
    horizontal->setSingleStep(std::max(1, ToDeviceLength(m_zoom.x, m_lineSize.cx)));
    vertical->setSingleStep(std::max(1, ToDeviceLength(m_zoom.y, m_lineSize.cy)));
}
