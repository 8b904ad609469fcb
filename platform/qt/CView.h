#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

#include "CCmdTarget.h"
#include "CPoint.h"
#include "CRect.h"
#include "CSize.h"
#include "IDocumentObserver.h"
#include "IUserDialogs.h"
#include "WindowMessages.h"

class CDC;
class CDocument;
class QPainter;
class QPrinter;
struct CPrintInfo;

// A window that shows the document: it draws it through OnDraw on the screen, the printer and
// the print preview alike, and turns the mouse into window messages for its handlers.
class CView : public QAbstractScrollArea, public CCmdTarget, public IDocumentObserver {
    Q_OBJECT

public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    // Shows the document and listens to it; null stops both.
    void SetDocument(CDocument* document);
    CDocument* GetDocument() const { return m_pDocument; }

    // The document was started afresh or opened; the base repaints the whole view.
    void OnInitialUpdate() override;
    void OnTitleChanged() override {}
    void OnDocumentClosed() override {}

    virtual void OnDraw(CDC* pDC) = 0;
    // Readies the context before OnDraw: a scrolling view shifts it by its scroll position.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // Repaints the whole client area. The background is always drawn again first: a part
    // that OnDraw leaves alone never shows stale pixels.
    void Invalidate(bool erase = true);
    void GetClientRect(CRect* rect) const;

    // The print commands; a view answers them by registering these in its message map.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Draws every page of the job on the printer; false when printing could not start.
    bool PrintTo(QPrinter& printer, CPrintInfo& info);
    // Draws the job's pages through a painter on a page of pageSize device units, its corner at
    // the painter's origin: what PrintTo does on a printer, on any paint device. newPage is
    // called between pages.
    void RenderPages(QPainter& painter, QSize pageSize, CPrintInfo& info,
                     const std::function<void()>& newPage);
    // The whole drawing of a page in logical units. A page that does not hold it is drawn
    // scaled down to fit; empty (the default) draws one device unit per logical unit.
    virtual CSize GetPrintExtent() const { return CSize(); }

    // Where the pointer is over the client area, in client pixels; none once it has left.
    std::optional<CPoint> PointerPosition() const { return m_pointer; }

    // The mouse messages arrive here first, in client coordinates, then go to the handlers.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

signals:
    // A press of any mouse button into the view: the frame makes it the active view.
    void activated(CView* view);

protected:
    // Printing steps, in the order a job calls them.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
    // The print dialog, or the printer as it is set up for a direct print or a preview.
    bool DoPreparePrinting(CPrintInfo* pInfo);

    // Tells the user through the application's dialogs, or a message box when there are none.
    void ShowMessage(const std::string& text, IUserDialogs::Icon icon) const;

    // Message handlers; each base does the default processing, which is nothing.
    virtual void OnLButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonDblClk(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnRButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, CPoint /*point*/) {}

    // The part of the client area in which OnDraw sets every pixel on the screen; the
    // background is drawn only outside it. None by default.
    virtual QRect OpaqueClientRect() const { return QRect(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SendMouseMessage(UINT message, QMouseEvent* event);
    // A print job asks for the printer in the print dialog unless it goes straight to it.
    enum class PrintRoute { ThroughDialog, Direct };
    void PrintJob(PrintRoute route);

    CDocument* m_pDocument = nullptr;
    std::optional<CPoint> m_pointer;
    // Reused from paint to paint, so that a repaint need not allocate.
    QImage m_paintBuffer;
};
