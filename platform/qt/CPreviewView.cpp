#include "CPreviewView.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "CAppPrinter.h"
#include "CView.h"
#include "MagnifierCursor.h"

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

// Qt lays each page's paper at its item's origin, inside a margin as wide on every side.
QRectF PaperOf(const QGraphicsItem& page) {
    const QRectF bounds = page.boundingRect();
    const qreal margin = -bounds.left();
    return bounds.adjusted(margin, margin, -margin, -margin);
}

}  // namespace

CPreviewView::CPreviewView(CView& view, QPrinter& printer, const CPrintInfo& info)
    : m_pOrigView(&view),
      m_info(info),
      m_pageArea(new QPrintPreviewWidget(&printer, this)),
      m_magnifier(MagnifierCursor()),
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
    SetUpPageView();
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

// The framework's preview has no hand to drag the pages with: a click zooms instead, and the
// pointer tells where a click would.
void CPreviewView::SetUpPageView() {
    m_pageView = m_pageArea->findChild<QGraphicsView*>();
    if (m_pageView == nullptr) return;
    m_pageView->setDragMode(QGraphicsView::NoDrag);
    m_pageView->viewport()->setCursor(Qt::ArrowCursor);
    // Moves without a button held too, for the pointer to follow the pages.
    m_pageView->viewport()->setMouseTracking(true);
    m_pageView->viewport()->installEventFilter(this);
    // The pages move under a pointer that stays where it is.
    for (QScrollBar* bar : {m_pageView->horizontalScrollBar(), m_pageView->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &CPreviewView::UpdatePointerWherever);
    }
}

bool CPreviewView::eventFilter(QObject* watched, QEvent* event) {
    if (m_pageView == nullptr || watched != m_pageView->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseMove) {
        UpdatePointer(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Not the second press of a double click, which zooms no further in the framework's
        // preview either.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            OnPageViewPress(press->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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

void CPreviewView::OnZoomIn() { SetZoom(ZoomedIn()); }

void CPreviewView::OnZoomOut() { SetZoom(m_zoom == Zoom::In ? Zoom::Middle : Zoom::Out); }

void CPreviewView::SetZoom(Zoom zoom) {
    m_zoom = zoom;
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
    UpdatePointerWherever();
}

// In the order they were added, which is the order of the pages.
QList<QGraphicsItem*> CPreviewView::Pages() const {
    if (m_pageView == nullptr || m_pageView->scene() == nullptr) return {};
    return m_pageView->scene()->items(Qt::AscendingOrder);
}

std::optional<CPreviewView::PageSpot> CPreviewView::PageAt(QPoint viewportPoint) const {
    if (m_pageView == nullptr || !m_pageView->viewport()->rect().contains(viewportPoint)) {
        return std::nullopt;
    }
    const QPointF scenePoint = m_pageView->mapToScene(viewportPoint);
    const QList<QGraphicsItem*> pages = Pages();
    for (int i = 0; i < pages.size(); ++i) {
        const QPointF onPaper = pages[i]->mapFromScene(scenePoint);
        if (PaperOf(*pages[i]).contains(onPaper)) return PageSpot{i + 1, onPaper};
    }
    return std::nullopt;
}

// As in the framework's preview: a click on a page zooms in one step, as Zoom In does, with the
// point clicked in the middle; from the largest zoom it goes back to the whole page. A click
// beside the pages does nothing.
void CPreviewView::OnPageViewPress(QPoint viewportPoint) {
    const std::optional<PageSpot> spot = PageAt(viewportPoint);
    if (!spot) return;
    m_pageArea->setCurrentPage(spot->page);
    SetZoom(m_zoom == Zoom::In ? Zoom::Out : ZoomedIn());
    if (m_zoom != Zoom::Out) CenterOn(*spot);
    UpdatePointer(viewportPoint);
}

void CPreviewView::CenterOn(const PageSpot& spot) {
    const QList<QGraphicsItem*> pages = Pages();
    if (spot.page > pages.size()) return;
    m_pageView->centerOn(pages[spot.page - 1]->mapToScene(spot.onPaper));
}

// The magnifier over a page while a click there zooms in, the arrow elsewhere and at the
// largest zoom, as the framework's preview shows them.
void CPreviewView::UpdatePointer(QPoint viewportPoint) {
    if (m_pageView == nullptr) return;
    const bool magnifies = m_zoom != Zoom::In && PageAt(viewportPoint).has_value();
    m_pageView->viewport()->setCursor(magnifies ? m_magnifier : QCursor(Qt::ArrowCursor));
}

void CPreviewView::UpdatePointerWherever() {
    if (m_pageView == nullptr) return;
    UpdatePointer(m_pageView->viewport()->mapFromGlobal(QCursor::pos()));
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
