#pragma once

#include <QCursor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

#include "CPrintInfo.h"

class CView;
class QGraphicsItem;
class QGraphicsView;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The print preview of a view: the framework's preview toolbar above the pages, which are drawn
// by the view's own printing routine on the printer the job was prepared for. Over a page the
// pointer is a magnifier, and a click zooms in a step around the point clicked.
class CPreviewView : public QWidget {
    Q_OBJECT

public:
    enum class Button { Print, NextPage, PrevPage, NumPage, ZoomIn, ZoomOut, Close };
    enum class Zoom { Out, Middle, In };

    CPreviewView(CView& view, QPrinter& printer, const CPrintInfo& info);
    ~CPreviewView() override;

    // The view whose pages are shown; null once it is gone.
    CView* GetOrigView() const { return m_pOrigView; }
    QPushButton* ButtonOf(Button button) const { return m_buttons[static_cast<int>(button)]; }
    QPrintPreviewWidget* PageArea() const { return m_pageArea; }
    // The pages' scroll area inside the page area; its viewport takes the clicks.
    QGraphicsView* PageView() const { return m_pageView; }
    // Pages side by side while zoomed out: 1 or 2.
    int PagesShown() const { return m_nPages; }
    Zoom ZoomState() const { return m_zoom; }
    int CurrentPage() const;
    int PageCount() const;

    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Close or Esc, or Print: the window that shows the preview goes back to the view.
    void closeRequested();

private:
    // A point of the page view's viewport that lies on a page's paper.
    struct PageSpot {
        int page;
        QPointF onPaper;
    };

    QWidget* CreateToolbar();
    void SetUpPageView();
    void CreateShortcut(int key, Button button);
    void PaintPages(QPrinter* printer);
    void SetZoom(Zoom zoom);
    void ApplyZoom();
    void UpdateButtons();
    int PagesOnScreen() const { return m_zoom == Zoom::Out ? m_nPages : 1; }
    Zoom ZoomedIn() const { return m_zoom == Zoom::Out ? Zoom::Middle : Zoom::In; }
    QList<QGraphicsItem*> Pages() const;
    std::optional<PageSpot> PageAt(QPoint viewportPoint) const;
    void OnPageViewPress(QPoint viewportPoint);
    void CenterOn(const PageSpot& spot);
    void UpdatePointer(QPoint viewportPoint);
    void UpdatePointerWherever();

    QPointer<CView> m_pOrigView;
    CPrintInfo m_info;
    QPrintPreviewWidget* m_pageArea = nullptr;
    QGraphicsView* m_pageView = nullptr;
    QCursor m_magnifier;
    std::array<QPushButton*, 7> m_buttons{};
    int m_nPages = 1;
    Zoom m_zoom = Zoom::Out;
};
