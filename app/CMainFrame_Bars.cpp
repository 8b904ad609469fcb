#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>

#include "AcceleratorTable.h"
#include "CMainFrame.h"
#include "CMenuStyle.h"
#include "CTessaryDoc.h"
#include "HistoryPrompt.h"
#include "MenuLayout.h"
#include "MessageText.h"
#include "ProgramText.h"
#include "ToolbarLayout.h"
#include "resource.h"

namespace {

int QtKey(AccelKey key) {
    switch (key) {
        case AccelKey::C:
            return Qt::Key_C;
        case AccelKey::N:
            return Qt::Key_N;
        case AccelKey::O:
            return Qt::Key_O;
        case AccelKey::P:
            return Qt::Key_P;
        case AccelKey::S:
            return Qt::Key_S;
        case AccelKey::V:
            return Qt::Key_V;
        case AccelKey::X:
            return Qt::Key_X;
        case AccelKey::Y:
            return Qt::Key_Y;
        case AccelKey::Z:
            return Qt::Key_Z;
        case AccelKey::Backspace:
            return Qt::Key_Backspace;
        case AccelKey::Delete:
            return Qt::Key_Delete;
        case AccelKey::Insert:
            return Qt::Key_Insert;
        case AccelKey::F6:
            return Qt::Key_F6;
        case AccelKey::Equal:
            return Qt::Key_Equal;
        case AccelKey::Plus:
            return Qt::Key_Plus;
        case AccelKey::Minus:
            return Qt::Key_Minus;
        case AccelKey::Zero:
            return Qt::Key_0;
        case AccelKey::B:
            return Qt::Key_B;
        case AccelKey::F:
            return Qt::Key_F;
        case AccelKey::R:
            return Qt::Key_R;
        case AccelKey::Escape:
            return Qt::Key_Escape;
        case AccelKey::A:
            return Qt::Key_A;
        case AccelKey::D:
            return Qt::Key_D;
    }
    return 0;
}

// Qt packs a key and its modifiers into one integer, the modifier bits lying above the key codes:
// Ctrl and Shift with Z give 0x04000000 | 0x02000000 | 0x5A = 0x0600005A.
QKeySequence KeySequence(const Accelerator& accelerator) {
    int modifiers = 0;
    if (accelerator.modifiers & kAccelCtrl) modifiers |= Qt::ControlModifier;
    if (accelerator.modifiers & kAccelShift) modifiers |= Qt::ShiftModifier;
    if (accelerator.modifiers & kAccelAlt) modifiers |= Qt::AltModifier;
    return QKeySequence(modifiers | QtKey(accelerator.key));
}

}  // namespace

// The editing tools' bar comes after the toolbar, in the same row while the window is wide
// enough.
bool CMainFrame::CreateToolBars() {
    return LoadToolBar(m_wndToolBar, ToolbarLayout::Buttons(), QStringLiteral(":/toolbar.bmp")) &&
           LoadToolBar(m_wndEditToolBar, ToolbarLayout::ToolButtons(),
                       QStringLiteral(":/edittools.bmp"));
}

bool CMainFrame::LoadToolBar(CToolBar& bar, const std::vector<ToolbarButton>& buttons,
                             const QString& strip) {
    std::vector<unsigned> ids;
    for (const ToolbarButton& button : buttons) ids.push_back(button.id);
    if (!bar.LoadToolBar(QImage(strip), ToolbarLayout::kButtonWidth, ToolbarLayout::kButtonHeight,
                         ids)) {
        return false;
    }
    for (unsigned id : bar.ButtonIds()) bar.ButtonAction(id)->setToolTip(ProgramText::Tooltip(id));
    connect(&bar, &CToolBar::commandTriggered, this, &CMainFrame::OnCmdMsg);
    connect(&bar, &CToolBar::buttonHovered, this, &CMainFrame::ShowPrompt);
    connect(&bar, &CToolBar::buttonLeft, &m_wndStatusBar, &CStatusBar::ShowIdleText);
    addToolBar(Qt::TopToolBarArea, &bar);
    return true;
}

bool CMainFrame::CreateStatusBar() {
    std::vector<CStatusBar::Indicator> indicators;
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        indicators.push_back({id, ProgramText::String(id)});
    }
    if (!m_wndStatusBar.SetIndicators(indicators)) return false;
    m_wndStatusBar.AddTextPane(ID_INDICATOR_ZOOM, ProgramText::String(ID_INDICATOR_ZOOM));
    CreateHeldTilePane();
    m_wndStatusBar.setSizeGripEnabled(false);
    m_wndStatusBar.SetIdleText(ProgramText::String(AFX_IDS_IDLEMESSAGE));
    m_wndStatusBar.ShowIdleText();
    setStatusBar(&m_wndStatusBar);
    return true;
}

void CMainFrame::CreateMenuBar() {
    // The style must exist before the first AddMenuItems, which hands its raw pointer to each
    // menu.
    m_menuStyle = std::make_unique<CMenuStyle>();
    for (const MenuPopup& popup : MenuLayout::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(ProgramText::PopupText(popup));
        AddMenuItems(menu, popup.items);
    }
    // Relies on the first pop-up of the layout holding no submenu: AddMenuItems lists a submenu
    // before its parent, so the front entry would otherwise be that submenu.
    if (!m_menus.empty()) AddRecentFileItems(m_menus.front());
}

// A submenu behaves as a pop-up of the menu bar: prompts, updates when it opens.
void CMainFrame::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
    menu->setStyle(m_menuStyle.get());
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsSubmenu()) {
            AddMenuItems(menu->addMenu(ProgramText::ItemText(item)), item.submenu);
        } else {
            const unsigned id = item.id;
            QAction* action = menu->addAction(ProgramText::ItemText(item));
            // Hovering, UpdateMenu and the prompt functions read the id back from here; an action
            // without data, such as a submenu's title, reads as 0.
            action->setData(id);
            connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
            // Should an id appear in several items, the last one added is the one MenuAction
            // finds.
            m_menuActions[id] = action;
        }
    }
    connect(menu, &QMenu::hovered, this,
            [this](QAction* action) { ShowPrompt(action->data().toUInt()); });
    // Qt announces no disabled item under the pointer, yet its prompt is shown.
    menu->installEventFilter(this);
    // The items' enabling and check marks are asked for anew at each opening, so they may be out
    // of date while the menu is closed.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    connect(menu, &QMenu::aboutToHide, &m_wndStatusBar, &CStatusBar::ShowIdleText);
    m_menus.push_back(menu);
}

// The shortcut column of the menu texts is only text: the keys work through these, which
// run a command only while it is enabled. The map pane's keys belong to the map view and the
// palette, and act only while one of them has the keyboard focus: after a drag in the palette
// the held stamp turns without a click into the map first.
void CMainFrame::CreateAccelerators() {
    const auto addKeys = [this](const std::vector<Accelerator>& table, QWidget* owner,
                                Qt::ShortcutContext context) {
        for (const Accelerator& accelerator : table) {
            auto* shortcut = new QShortcut(KeySequence(accelerator), owner);
            shortcut->setContext(context);
            const unsigned id = accelerator.command;
            connect(shortcut, &QShortcut::activated, this, [this, id] { OnCmdMsg(id); });
        }
    };
    addKeys(AcceleratorTable::Entries(), this, Qt::WindowShortcut);
    addKeys(AcceleratorTable::MapPaneEntries(), GetMapView(), Qt::WidgetWithChildrenShortcut);
    addKeys(AcceleratorTable::MapPaneEntries(), GetPaletteView(), Qt::WidgetWithChildrenShortcut);
}

// Looks up with find, as operator[] would add a null entry for an unknown id; the caller gets null
// instead.
QAction* CMainFrame::MenuAction(unsigned id) const {
    auto it = m_menuActions.find(id);
    return it != m_menuActions.end() ? it->second : nullptr;
}

// Undo and redo name the step they would take; with none, their own prompt stands.
void CMainFrame::ShowPrompt(unsigned id) {
    // A document of another type skips the undo and redo prompts and falls through to the recent
    // file and fixed texts.
    const auto* document = dynamic_cast<const CTessaryDoc*>(&m_document);
    if (document != nullptr) {
        if (const std::optional<std::string> prompt = HistoryPrompt(id, *document)) {
            m_wndStatusBar.SetMessageText(QString::fromStdString(*prompt));
            return;
        }
    }
    if (const std::optional<QString> path = RecentFilePrompt(id)) {
        m_wndStatusBar.SetMessageText(*path);
        return;
    }
    m_wndStatusBar.SetMessageText(ProgramText::Prompt(id));
}

// The event filter sees objects of the whole program, so a menu counts only if AddMenuItems
// registered it; null means leave the event alone.
QMenu* CMainFrame::OwnMenu(QObject* watched) const {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end()) {
        return nullptr;
    }
    return menu;
}

void CMainFrame::ShowPromptOfMenuItemAt(QObject* watched, QEvent* event) {
    QMenu* menu = OwnMenu(watched);
    if (menu == nullptr) return;
    // The cast holds because eventFilter calls this for MouseMove alone, and the position is
    // already in the menu's own coordinates, as actionAt expects.
    QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (action != nullptr && !action->isSeparator()) ShowPrompt(action->data().toUInt());
}

// Qt announces only enabled items that the keys make active; a greyed one shows its prompt too.
// The menu has chosen its item once the key, or the opening from the menu bar, is handled.
void CMainFrame::ShowPromptOfActiveMenuItemAfter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Show) return;
    QMenu* menu = OwnMenu(watched);
    if (menu == nullptr) return;
    // With the menu as context, Qt drops the pending call if the menu is destroyed first.
    QTimer::singleShot(0, menu, [this, menu] {
        QAction* action = menu->activeAction();
        // The key may have closed the menu meanwhile; a prompt now would overwrite the idle text
        // shown as it hid.
        if (menu->isVisible() && action != nullptr && !action->isSeparator()) {
            ShowPrompt(action->data().toUInt());
        }
    });
}

// The pane under the pointer, else the active one: its zoom, and the cell or tile under the
// pointer while there is one.
void CMainFrame::UpdateZoomPane() {
    CMapMetaView* palette = GetPaletteView();
    CTessaryView* map = GetMapView();
    if (palette == nullptr || map == nullptr) return;
    CView* pane = m_pActiveView;
    if (palette->PointerPosition()) pane = palette;
    // Checked last, so the map wins if both panes report a pointer. With the palette active and
    // the pointer over map column 3, row 5 at 200 percent, the text comes from ZoomMapCell(200, 3,
    // 5).
    if (map->PointerPosition()) pane = map;
    std::string text;
    if (pane == map) {
        const int percent = map->Zoom().Percent();
        const std::optional<TileCoord> cell = map->CellUnderPointer();
        text = cell ? MessageText::ZoomMapCell(percent, cell->column, cell->row)
                    : MessageText::ZoomOnly(percent);
    } else if (pane == palette) {
        const int percent = palette->Zoom().Percent();
        const std::optional<int32_t> tile = palette->TileUnderPointer();
        text = tile ? MessageText::ZoomPaletteTile(percent, *tile) : MessageText::ZoomOnly(percent);
    }
    // With no active view and no pointer in either pane, the text is still empty and clears the
    // pane.
    m_wndStatusBar.SetPaneText(ID_INDICATOR_ZOOM, QString::fromStdString(text));
}
