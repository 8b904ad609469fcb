#pragma once

#include "CSize.h"
#include "CView.h"

class QScrollBar;

// A view of a document larger than its window: scroll bars over a total size in logical units
// (one pixel each), and a context shifted by the scroll position on the screen.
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
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);
    CSize GetTotalSize() const { return m_totalSize; }
    CSize GetPageSize() const { return m_pageSize; }
    CSize GetLineSize() const { return m_lineSize; }
    int GetMapMode() const { return m_mapMode; }

    // On the screen, logical (0, 0) lands at minus the scroll position; on a page, at the
    // page's corner.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static void StepByPage(QScrollBar* bar, int action, int page);
    void UpdateBars();

    int m_mapMode = 0;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;
};
