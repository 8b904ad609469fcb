#include "CMainFrame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <new>

#include "CCommandRoute.h"
#include "CDocument.h"
#include "CMapMetaView.h"
#include "CMenuStyle.h"
#include "CPreviewView.h"
#include "CTessaryView.h"
#include "CWinApp.h"
#include "DocTemplateString.h"
#include "ProgramText.h"
#include "resource.h"

namespace {

bool IsPointerMove(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::HoverMove || type == QEvent::Enter ||
           type == QEvent::HoverEnter;
}

}  // namespace

CMainFrame::CMainFrame(CDocument& document)
    : m_document(document), m_hArrowCursor(Qt::ArrowCursor) {
    m_wndSplitter.setObjectName(QStringLiteral("splitter"));
    m_wndToolBar.setObjectName(QStringLiteral("toolbar"));
    m_wndEditToolBar.setObjectName(QStringLiteral("edittoolbar"));
    m_wndStatusBar.setObjectName(QStringLiteral("statusbar"));
    RegisterMessageMap();
    m_document.AddObserver(this);
    m_work.AddRunningListener([this](bool running) { OnWorkRunning(running); });
    SetUpMapFileWatch();
}

CMainFrame::~CMainFrame() {
    m_document.RemoveObserver(this);
    // The preview draws through a view: it goes first.
    m_pPreview.reset();
    // The views go before the bars and the splitter they live in.
    for (int row = m_wndSplitter.count() - 1; row >= 0; --row) delete m_wndSplitter.widget(row);
    // The menus go before the style they are drawn with.
    delete menuWidget();
}

bool CMainFrame::LoadFrame() {
    if (!OnCreateClient()) return false;
    if (!CreateToolBars()) return false;
    if (!CreateStatusBar()) return false;
    CreateMenuBar();
    CreateAccelerators();
    CreateLayerDock();
    setAcceptDrops(true);
    setWindowIcon(QIcon(QStringLiteral(":/mainframe.ico")));
    LoadCursors();
    SetActiveView(GetPaletteView());
    UpdateCaption();
    qApp->installEventFilter(this);
    // The toolbar and the lock-key panes follow the state whenever the program falls idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CMainFrame::OnIdleUpdateCmdUI);
    }
    return true;
}

bool CMainFrame::OnCreateClient() {
    if (!m_wndSplitter.CreateStatic(2, 1)) return false;
    auto* palette = new CMapMetaView;
    if (!m_wndSplitter.CreateView(0, 0, palette, kPaletteHeight)) {
        delete palette;
        return false;
    }
    auto* map = new CTessaryView;
    if (!m_wndSplitter.CreateView(1, 0, map, CSplitterWnd::kRestOfHeight)) {
        delete map;
        return false;
    }
    palette->FollowToolOf(map);
    for (CView* view : {static_cast<CView*>(palette), static_cast<CView*>(map)}) {
        view->SetDocument(&m_document);
        connect(view, &CView::activated, this, &CMainFrame::SetActiveView);
    }
    // A pick from the map changes what is held: the palette, the cursor and the bars follow.
    connect(map, &CTessaryView::tilePicked, this, [this, palette] {
        palette->ShowHeldTile();
        OnSetCursor();
        OnIdleUpdateCmdUI();
    });
    connect(palette, &CMapMetaView::tilePicked, this, [this, map] {
        map->Invalidate(false);
        OnSetCursor();
        OnIdleUpdateCmdUI();
    });
    setCentralWidget(&m_wndSplitter);
    return true;
}

CMapMetaView* CMainFrame::GetPaletteView() const {
    return qobject_cast<CMapMetaView*>(m_wndSplitter.GetPane(0, 0));
}

CTessaryView* CMainFrame::GetMapView() const {
    return qobject_cast<CTessaryView*>(m_wndSplitter.GetPane(1, 0));
}

void CMainFrame::SetActiveView(CView* view) {
    if (view == nullptr || m_wndSplitter.indexOf(view) < 0) return;
    m_pActiveView = view;
    m_wndSplitter.SetActivePane(view);
    view->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::OnInitialUpdate() { UpdateCaption(); }

void CMainFrame::OnTitleChanged() { UpdateCaption(); }

// "<document title> - <window title>". Qt would read "[*]" in a file name as its
// modified-marker placeholder, so it is doubled to stand for itself.
void CMainFrame::UpdateCaption() {
    QString title = QString::fromStdString(m_document.GetTitle());
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    const QString appTitle = ProgramText::DocString(DocTemplateString::windowTitle);
    setWindowTitle(title.isEmpty() ? appTitle : title + QStringLiteral(" - ") + appTitle);
}

// The toolbar greys or lights its buttons at once, not at the next idle moment.
void CMainFrame::OnWorkRunning(bool running) {
    OnIdleUpdateCmdUI();
    if (!running && m_closeAfterWork) QTimer::singleShot(0, this, [this] { CloseAfterWork(); });
}

// After the command whose work ended, and after any box it shows: a save then has cleared the
// modified flag, so the prompt asks only about what is still unsaved.
void CMainFrame::CloseAfterWork() {
    constexpr int kRetryMs = 50;
    if (m_work.IsRunning() || QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kRetryMs, this, [this] { CloseAfterWork(); });
        return;
    }
    m_closeAfterWork = false;
    if (isVisible()) close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The document is the work's until it ends: a save is never cut off into a damaged file.
    if (m_work.IsRunning()) {
        m_closeAfterWork = true;
        event->ignore();
        return;
    }
    // As in the framework, closing the window during print preview closes only the preview.
    if (IsPreviewing()) {
        EndPreview();
        event->ignore();
        return;
    }
    CWinApp* app = AfxGetApp();
    const bool mayClose = app != nullptr ? app->SaveAllModified() : m_document.SaveModified();
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activationHandler) {
        // Once the activation is through, outside the event that tells it.
        QTimer::singleShot(0, this, [this] { OnActivated(); });
    }
}

// Not while something else holds the user or the map: one of our dialogs or message boxes (the
// window becomes active again when it closes), the preview, a long work.
void CMainFrame::OnActivated() {
    if (!m_activationHandler || !isActiveWindow() || IsPreviewing() || m_work.IsRunning() ||
        QApplication::activeModalWidget() != nullptr) {
        return;
    }
    try {
        m_activationHandler();
    } catch (const std::bad_alloc&) {
        // As a command that runs out of memory: the program goes on.
        TellOutOfMemory();
    }
}

// The window watches every event of the program: pointer movements inside it re-apply the
// cursor rule (so the cursor follows delete mode at the next move; children without a cursor
// of their own show the frame's), presses activate panes, and the pointer or the keys in the
// menus show the prompt of the item they reach.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (IsPointerMove(event->type()) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        OnSetCursor();
    }
    if (event->type() == QEvent::MouseMove) ShowPromptOfMenuItemAt(watched, event);
    ShowPromptOfActiveMenuItemAfter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) ActivatePaneOf(watched);
    return QMainWindow::eventFilter(watched, event);
}

// A press anywhere in a pane, its scroll bars included, makes it the active view.
void CMainFrame::ActivatePaneOf(QObject* watched) {
    for (QObject* object = watched; object != nullptr; object = object->parent()) {
        auto* view = qobject_cast<CView*>(object);
        if (view != nullptr && m_wndSplitter.indexOf(view) >= 0) {
            if (view != m_pActiveView) SetActiveView(view);
            return;
        }
        if (object == this) return;
    }
}
