#include "CPreviewView.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "CAppPrinter.h"
#include "CView.h"

namespace {

// The framework's preview toolbar, in its English form; Two Page reads One Page while two show.
constexpr const char* kButtonTexts[] = {"&Print...", "&Next Page", "Pre&v Page", "&Two Page",
                                        "Zoom &In",  "Zoom &Out",  "&Close"};
static_assert(std::size(kButtonTexts) == 7, "one text for each CPreviewView::Button");
constexpr char kOnePage[] = "&One Page";
constexpr char kTwoPage[] = "&Two Page";
// Zoomed in, one page shows at this many times the size at which it fits the window.
constexpr qreal kMiddleZoom = 2.0;
constexpr qreal kFullZoom = 4.0;

QPrintPreviewWidget::ViewMode ViewModeFor(int pages) {
    return pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView;
}

}  // namespace

CPreviewView::CPreviewView(CView& view, QPrinter& printer, const CPrintInfo& info)
    : m_pOrigView(&view),
      m_info(info),
      m_pageArea(new QPrintPreviewWidget(&printer, this)),
      m_nPages(info.m_nNumPreviewPages == 2 ? 2 : 1) {
    setObjectName(QStringLiteral("printPreview"));
    // The preview sets its own cursor: the eraser of delete mode has no meaning here.
    setCursor(Qt::ArrowCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateToolbar());
    layout->addWidget(m_pageArea, 1);
    m_pageArea->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pageArea);
    CreateShortcut(Qt::Key_PageDown, Button::NextPage);
    CreateShortcut(Qt::Key_PageUp, Button::PrevPage);
    CreateShortcut(Qt::Key_Escape, Button::Close);
    connect(m_pageArea, &QPrintPreviewWidget::paintRequested, this, &CPreviewView::PaintPages);
    connect(m_pageArea, &QPrintPreviewWidget::previewChanged, this, &CPreviewView::UpdateButtons);
    m_pageArea->setViewMode(ViewModeFor(m_nPages));
    // Drawn now, so that the page count is known before the preview is first shown.
    m_pageArea->updatePreview();
    UpdateButtons();
}

CPreviewView::~CPreviewView() = default;

QWidget* CPreviewView::CreateToolbar() {
    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("previewToolbar"));
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(4, 2, 4, 2);
    void (CPreviewView::*handlers[])() = {
        &CPreviewView::OnPreviewPrint,  &CPreviewView::OnNextPage, &CPreviewView::OnPrevPage,
        &CPreviewView::OnNumPageChange, &CPreviewView::OnZoomIn,   &CPreviewView::OnZoomOut,
        &CPreviewView::OnPreviewClose};
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kButtonTexts[i]), toolbar);
        button->setAutoDefault(false);
        // The keys stay with the pages, where Page Up, Page Down and Esc work.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handlers[i]);
        row->addWidget(button);
        m_buttons[i] = button;
    }
    row->addStretch(1);
    return toolbar;
}

// The preview's accelerators run a button's command only while the button is enabled.
void CPreviewView::CreateShortcut(int key, Button button) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, button] {
        if (ButtonOf(button)->isEnabled()) ButtonOf(button)->click();
    });
}

void CPreviewView::PaintPages(QPrinter* printer) {
    if (m_pOrigView == nullptr || printer == nullptr) return;
    CPrintInfo job = m_info;
    job.m_bPreview = true;
    m_pOrigView->PrintTo(*printer, job);
}

int CPreviewView::CurrentPage() const { return std::max(1, m_pageArea->currentPage()); }

int CPreviewView::PageCount() const { return m_pageArea->pageCount(); }

// As the framework does: the preview closes first, then the view prints as its print command
// does, print dialog included.
void CPreviewView::OnPreviewPrint() {
    QPointer<CView> view = m_pOrigView;
    OnPreviewClose();
    if (view != nullptr) view->OnFilePrint();
}

void CPreviewView::OnNextPage() {
    m_pageArea->setCurrentPage(CurrentPage() + PagesOnScreen());
    UpdateButtons();
}

void CPreviewView::OnPrevPage() {
    m_pageArea->setCurrentPage(std::max(1, CurrentPage() - PagesOnScreen()));
    UpdateButtons();
}

// The choice is the application's, kept for the next preview and the next run.
void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 2 ? 1 : 2;
    CAppPrinter::Instance().SetPreviewPages(m_nPages);
    ApplyZoom();
}

void CPreviewView::OnZoomIn() {
    m_zoom = m_zoom == Zoom::Out ? Zoom::Middle : Zoom::In;
    ApplyZoom();
}

void CPreviewView::OnZoomOut() {
    m_zoom = m_zoom == Zoom::In ? Zoom::Middle : Zoom::Out;
    ApplyZoom();
}

void CPreviewView::OnPreviewClose() { emit closeRequested(); }

// Zoomed in, one page shows, at a multiple of the size at which it fits.
void CPreviewView::ApplyZoom() {
    const int page = CurrentPage();
    m_pageArea->setViewMode(ViewModeFor(PagesOnScreen()));
    m_pageArea->fitInView();
    if (m_zoom != Zoom::Out) {
        const qreal fit = m_pageArea->zoomFactor();
        m_pageArea->setZoomFactor(fit * (m_zoom == Zoom::Middle ? kMiddleZoom : kFullZoom));
    }
    m_pageArea->setCurrentPage(page);
    UpdateButtons();
}

void CPreviewView::UpdateButtons() {
    const int page = CurrentPage();
    ButtonOf(Button::NextPage)->setEnabled(page + PagesOnScreen() - 1 < PageCount());
    ButtonOf(Button::PrevPage)->setEnabled(page > 1);
    QPushButton* numPage = ButtonOf(Button::NumPage);
    numPage->setText(QString::fromLatin1(m_nPages == 2 ? kOnePage : kTwoPage));
    numPage->setEnabled(m_zoom == Zoom::Out);
    ButtonOf(Button::ZoomIn)->setEnabled(m_zoom != Zoom::In);
    ButtonOf(Button::ZoomOut)->setEnabled(m_zoom != Zoom::Out);
}
