#pragma once

#include <QCursor>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BackgroundWork.h"
#include "CCmdTarget.h"
#include "CMapMetaView.h"
#include "CSplitterWnd.h"
#include "CStatusBar.h"
#include "CTessaryView.h"
#include "CToolBar.h"
#include "HeldStampPicture.h"
#include "IDocumentObserver.h"
#include "IPreviewFrame.h"
#include "MenuLayout.h"
#include "ToolbarLayout.h"

class CCmdUI;
class CCommandRoute;
class CDocument;
class CMenuStyle;
class CPreviewView;
class CView;
class CLayerPanel;
class QDockWidget;
class QAction;
class QMenu;
class QShortcut;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

// The program's one top-level window: menu, accelerators, the toolbar and the tool bar of the
// editing tools, and the status bar around a splitter with the tile palette above the map. It
// routes commands to the active pane first, keeps the bars' items up to date, and chooses the mouse
// cursor for the whole window.
class CMainFrame : public QMainWindow,
                   public CCmdTarget,
                   public IDocumentObserver,
                   public IPreviewFrame {
    Q_OBJECT

public:
    static constexpr int kPaletteHeight = 150;

    explicit CMainFrame(CDocument& document);
    ~CMainFrame() override;

    // Builds the window: splitter and views, then the bars and the cursors. False when a part
    // could not be made; the frame must then be thrown away.
    bool LoadFrame();
    // The installed data folder, where the eraser cursor is looked for when the current
    // directory has no res/eraser.cur. Set before LoadFrame; empty looks nowhere else.
    void SetDataFolder(QString folder) { m_dataFolder = std::move(folder); }

    CSplitterWnd m_wndSplitter;

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view);
    CMapMetaView* GetPaletteView() const;
    CTessaryView* GetMapView() const;
    CDocument& GetDocument() const { return m_document; }
    // Where opening, saving and enlarging a large map run; its dialog belongs to this window.
    BackgroundWork& Work() { return m_work; }

    // Runs a command along the route: active view, its document, this frame, the application.
    // False, and nothing runs, when the command is disabled or nobody answers it. A command
    // that runs out of memory ends there with a message; the program goes on.
    bool OnCmdMsg(unsigned id);
    // Whether the view, the document, the frame or the application carries the command out.
    bool HandlesCommand(unsigned id) const;
    // Asks the route whether the command is enabled, and what its check mark says.
    void UpdateCmdUI(CCmdUI& ui) const;
    // What the program does when it falls idle: the toolbar's buttons and the lock-key panes.
    void OnIdleUpdateCmdUI();

    // The pop-ups of the menu bar, and each item's action by command id.
    const std::vector<QMenu*>& Menus() const { return m_menus; }
    QAction* MenuAction(unsigned id) const;
    CToolBar& ToolBar() { return m_wndToolBar; }
    CToolBar& EditToolBar() { return m_wndEditToolBar; }
    CStatusBar& StatusBar() { return m_wndStatusBar; }
    // The 图层 panel and its dock; null for a document that is no map.
    QDockWidget* LayerDock() const { return m_layerDock; }
    CLayerPanel* LayerPanel() const { return m_layerPanel; }

    // The recent maps of the File menu, at most this many.
    static constexpr unsigned kRecentFileItems = 4;
    // Shows the recent maps as the list now holds them; the File menu does so as it opens.
    void UpdateRecentFileItems();
    // Who opens a file dropped on the window; without one, drops are refused.
    void SetFileDropHandler(std::function<void(const std::string& path)> handler) {
        m_fileDropHandler = std::move(handler);
    }
    // Who is told that the user came back to the window: it became the active window with no
    // dialog, preview or work in the way.
    void SetActivationHandler(std::function<void()> handler) {
        m_activationHandler = std::move(handler);
    }
    // Watches the map's file (none for an empty path): when another program changes it while
    // the window is active, the activation handler is told as if the user came back.
    void WatchMapFile(const std::string& path);

    // Sets the cursor by the rule of delete mode; the window applies it at each mouse move.
    void OnSetCursor();
    bool EraserCursorLoaded() const { return m_hEraserCursor.has_value(); }
    const std::optional<QCursor>& EraserCursor() const { return m_hEraserCursor; }

    void OnInitialUpdate() override;
    void OnTitleChanged() override;

    // Print preview in place of the splitter: the menu, the toolbar and the window's keys give
    // way to the preview's toolbar and keys, and the status bar tells how to leave.
    bool BeginPreview(std::unique_ptr<CPreviewView> preview) override;
    bool IsPreviewing() const override { return m_pPreview != nullptr; }
    CPreviewView* GetPreview() const { return m_pPreview.get(); }
    // Back to the splitter, with the bars, keys and active pane as they were; nothing when no
    // preview shows.
    void EndPreview();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // No menu of bars on a right click: the View menu shows and hides them.
    QMenu* createPopupMenu() override { return nullptr; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnWorkRunning(bool running);
    void OnActivated();
    void CloseAfterWork();
    bool OnCreateClient();
    bool CreateToolBars();
    bool LoadToolBar(CToolBar& bar, const std::vector<ToolbarButton>& buttons,
                     const QString& strip);
    bool CreateStatusBar();
    void CreateHeldTilePane();
    void UpdateHeldTilePane();
    void ShowHeldStamp();
    void CreateMenuBar();
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    void AddRecentFileItems(QMenu* fileMenu);
    std::optional<QString> RecentFilePrompt(unsigned id) const;
    void CreateAccelerators();
    void LoadCursors();
    void RegisterMessageMap();

    CCommandRoute Route() const;
    void TellOutOfMemory();
    void UpdateMenu(QMenu* menu);
    void ShowPrompt(unsigned id);
    void ShowPromptOfMenuItemAt(QObject* watched, QEvent* event);
    void ShowPromptOfActiveMenuItemAfter(QObject* watched, QEvent* event);
    QMenu* OwnMenu(QObject* watched) const;
    void ActivatePaneOf(QObject* watched);
    void UpdateCaption();
    void UpdateZoomPane();

    void CreateLayerDock();
    void RegisterLayerCommands();
    void OnViewLayers();
    void OnLayerCommand(unsigned id);
    void OnUpdateLayerCommand(CCmdUI* pCmdUI);
    // The held-tile pane's text, naming the active layer when the map has several.
    std::string HeldTextOnLayer(const std::string& held) const;
    QDockWidget* m_layerDock = nullptr;
    CLayerPanel* m_layerPanel = nullptr;

    void OnViewToolbar();
    void OnUpdateViewToolbar(CCmdUI* pCmdUI);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    void OnWindowSplit();
    void OnUpdateWindowSplit(CCmdUI* pCmdUI);
    void OnNextPane();
    void OnPrevPane();
    void OnUpdateNeighbourPane(CCmdUI* pCmdUI);
    void ActivateNeighbourPane(CSplitterWnd::Direction direction);

    CDocument& m_document;
    QString m_dataFolder;
    std::optional<QCursor> m_hEraserCursor;
    QCursor m_hArrowCursor;
    CStatusBar m_wndStatusBar;
    HeldStampPicture m_heldStampPicture;
    CToolBar m_wndToolBar;
    CToolBar m_wndEditToolBar;

    CView* m_pActiveView = nullptr;
    std::unique_ptr<CMenuStyle> m_menuStyle;
    std::vector<QMenu*> m_menus;
    std::map<unsigned, QAction*> m_menuActions;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    std::function<void(const std::string&)> m_fileDropHandler;
    std::function<void()> m_activationHandler;
    void SetUpMapFileWatch();
    void OnMapFileEvent();
    void WatchMapFileAgain();
    QFileSystemWatcher m_mapFileWatcher;
    QString m_watchedMapFile;
    // A writer's events come in bursts; the file is looked at once they have settled.
    QTimer m_mapFileSettle;

    void SetPreviewMode(bool preview);
    std::unique_ptr<CPreviewView> m_pPreview;
    BackgroundWork m_work{this};
    // The window was asked to close while work ran; it closes (asking as ever) once that ended.
    bool m_closeAfterWork = false;
    bool m_toolBarShownBeforePreview = true;
    bool m_editToolBarShownBeforePreview = true;
    std::vector<QShortcut*> m_keysDisabledForPreview;
};
