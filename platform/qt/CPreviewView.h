#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "CPrintInfo.h"

class CView;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The print preview of a view: the framework's preview toolbar above the pages, which are drawn
// by the view's own printing routine on the printer the job was prepared for.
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

signals:
    // Close or Esc, or Print: the window that shows the preview goes back to the view.
    void closeRequested();

private:
    QWidget* CreateToolbar();
    void CreateShortcut(int key, Button button);
    void PaintPages(QPrinter* printer);
    void ApplyZoom();
    void UpdateButtons();
    int PagesOnScreen() const { return m_zoom == Zoom::Out ? m_nPages : 1; }

    QPointer<CView> m_pOrigView;
    CPrintInfo m_info;
    QPrintPreviewWidget* m_pageArea = nullptr;
    std::array<QPushButton*, 7> m_buttons{};
    int m_nPages = 1;
    Zoom m_zoom = Zoom::Out;
};
