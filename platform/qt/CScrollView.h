#pragma once

#include <optional>

#include "AxisScale.h"
#include "CSize.h"
#include "CView.h"

class QScrollBar;

// A view of a document larger than its window: scroll bars over a total size in logical units,
// shown on the screen at a zoom (device pixels per unit, one at first), and a context shifted
// by the scroll position. Printing and print preview are never zoomed.
class CScrollView : public CView {
    Q_OBJECT

public:
    // A page or line size of 0 asks for the default: a tenth of the total size, and a tenth of
    // the page size, in each direction.
    static constexpr CSize sizeDefault{0, 0};

    explicit CScrollView(QWidget* parent = nullptr);

    // Only MM_TEXT is supported. Negative sizes count as 0.
    void SetScrollSizes(int mapMode, CSize sizeTotal, const CSize& sizePage = sizeDefault,
                        const CSize& sizeLine = sizeDefault);
    // In device pixels; a position beyond the bars' range is clamped to it.
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);
    // Shows the document at this scale. The document point under the anchor (in client
    // pixels; the middle of the window when none) stays under it as far as the bars allow.
    void SetZoom(const DeviceScale& zoom, std::optional<CPoint> anchor = std::nullopt);
    const DeviceScale& GetZoom() const { return m_zoom; }
    // The total size in device pixels at the zoom.
    CSize GetDeviceTotalSize() const;
    CSize GetTotalSize() const { return m_totalSize; }
    CSize GetPageSize() const { return m_pageSize; }
    CSize GetLineSize() const { return m_lineSize; }
    int GetMapMode() const { return m_mapMode; }

    // On the screen, logical (0, 0) lands at minus the scroll position and the zoom applies;
    // on a page, at the page's corner, one device unit per logical unit.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Ctrl with the wheel goes to OnMouseWheel; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // One call for each whole notch (delta 120 or -120, positive away from the user); point
    // in client pixels. False lets the wheel scroll as it does without Ctrl.
    virtual bool OnMouseWheel(unsigned /*flags*/, int /*delta*/, CPoint /*point*/) { return false; }

private:
    static void StepByPage(QScrollBar* bar, int action, int page);
    void UpdateBars();

    int m_mapMode = 0;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;
    DeviceScale m_zoom;
    // What a touchpad's small steps add up to until a whole notch.
    int m_wheelRemainder = 0;
};
