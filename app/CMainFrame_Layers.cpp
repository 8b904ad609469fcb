/*
 * Builds the dockable layer panel and carries out the layer commands on the document. The panel is
 * given a callback into OnCmdMsg, so what it sends takes the same route as menu items and keys,
 * and is refused while background work runs, except for ID_VIEW_LAYERS. Enable rules read the
 * layer count and the active index afresh from the document at each update. The held-tile pane
 * also gets its layer wording here.
 */
#include <QDockWidget>
#include <string>

#include "CCmdUI.h"
#include "CLayerPanel.h"
#include "CMainFrame.h"
#include "CTessaryDoc.h"
#include "CWinApp.h"
#include "IProfile.h"
#include "MessageText.h"
#include "ProgramText.h"
#include "resource.h"

namespace {

// Written only once the user chose through 视图 › 图层: until then a start shows no panel.
constexpr const char* kSection = "Settings";
constexpr const char* kShowLayersEntry = "ShowLayers";

// Null when there is no application object, so callers test the result before they read or write
// the setting.
IProfile* Profile() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfile() : nullptr;
}

}  // namespace

// At the right of the window, hidden until asked for or until the map has several layers, so
// that a one-layer map shows the window as ever.
void CMainFrame::CreateLayerDock() {
    auto* document = dynamic_cast<CTessaryDoc*>(&m_document);
    if (document == nullptr) return;
    m_layerDock = new QDockWidget(ProgramText::String(IDS_LAYERS_TITLE), this);
    m_layerDock->setObjectName(QStringLiteral("layerdock"));
    // DockWidgetClosable is left out, so the dock has no close button of its own and hiding it
    // goes through OnViewLayers, which also stores the choice.
    m_layerDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_layerPanel = new CLayerPanel(
        *document, [this](unsigned id) { OnCmdMsg(id); }, m_layerDock);
    m_layerDock->setWidget(m_layerPanel);
    m_layerDock->hide();
    addDockWidget(Qt::RightDockWidgetArea, m_layerDock);
    // Showing the dock here writes nothing to the profile, so a map with several layers does not
    // change the stored choice. A count that falls back to one leaves the dock open.
    connect(m_layerPanel, &CLayerPanel::layerCountChanged, this, [this](std::size_t count) {
        if (count > 1) m_layerDock->show();
    });
    // The map pane draws the active layer's cells.
    connect(m_layerPanel, &CLayerPanel::activeLayerChosen, this, [this] {
        if (CTessaryView* map = GetMapView()) map->viewport()->update();
    });
    IProfile* profile = Profile();
    if (profile != nullptr && profile->GetProfileInt(kSection, kShowLayersEntry, 0) != 0) {
        m_layerDock->show();
    }
}

// The rules test m_layerDock when they run, not when they are registered, so this may be called
// before the dock exists.
void CMainFrame::RegisterLayerCommands() {
    OnCommand(ID_VIEW_LAYERS, [this] { OnViewLayers(); });
    OnUpdateCommandUI(ID_VIEW_LAYERS, [this](CCmdUI* ui) {
        ui->Enable(m_layerDock != nullptr);
        ui->SetCheck(m_layerDock != nullptr && !m_layerDock->isHidden() ? 1 : 0);
    });
    for (unsigned id : {ID_LAYER_ADD, ID_LAYER_DUPLICATE, ID_LAYER_REMOVE, ID_LAYER_RENAME,
                        ID_LAYER_MOVE_UP, ID_LAYER_MOVE_DOWN}) {
        OnCommand(id, [this, id] { OnLayerCommand(id); });
        OnUpdateCommandUI(id, [this](CCmdUI* ui) { OnUpdateLayerCommand(ui); });
    }
}

void CMainFrame::OnViewLayers() {
    if (m_layerDock == nullptr) return;
    // Read before the change, and with the same isHidden test as the check mark, so the stored 1
    // or 0 matches what the menu shows.
    const bool show = m_layerDock->isHidden();
    m_layerDock->setVisible(show);
    if (IProfile* profile = Profile()) profile->WriteProfileInt(kSection, kShowLayersEntry, show);
}

void CMainFrame::OnLayerCommand(unsigned id) {
    auto* document = dynamic_cast<CTessaryDoc*>(&m_document);
    if (document == nullptr || m_layerPanel == nullptr) return;
    const MapModel& map = document->Map();
    switch (id) {
        case ID_LAYER_ADD:
            // The number counts the layer about to be added: with two layers present, the name is
            // made from 3.
            document->AddLayer(MessageText::LayerName(map.LayerCount() + 1));
            break;
        case ID_LAYER_DUPLICATE:
            document->DuplicateLayer(
                MessageText::LayerCopyName(CLayerPanel::ShownName(map, document->ActiveLayer())));
            break;
        case ID_LAYER_REMOVE:
            document->RemoveLayer();
            break;
        case ID_LAYER_RENAME:
            m_layerPanel->EditActiveLayerName();
            break;
        case ID_LAYER_MOVE_UP:
            // Up means a higher index, down a lower one.
            document->MoveActiveLayer(1);
            break;
        case ID_LAYER_MOVE_DOWN:
            document->MoveActiveLayer(-1);
            break;
        default:
            break;
    }
}

// From the first map on; the last layer stays, and a layer moves only where there is room.
void CMainFrame::OnUpdateLayerCommand(CCmdUI* pCmdUI) {
    const auto* document = dynamic_cast<const CTessaryDoc*>(&m_document);
    if (document == nullptr || !document->HasGrid()) {
        pCmdUI->Enable(false);
        return;
    }
    const std::size_t count = document->Map().LayerCount();
    const std::size_t active = document->ActiveLayer();
    switch (pCmdUI->m_nID) {
        case ID_LAYER_REMOVE:
            pCmdUI->Enable(count > 1);
            break;
        case ID_LAYER_MOVE_UP:
            // With three layers, index 1 can move up since 2 < 3, while index 2 is the topmost and
            // cannot.
            pCmdUI->Enable(active + 1 < count);
            break;
        case ID_LAYER_MOVE_DOWN:
            pCmdUI->Enable(active > 0);
            break;
        default:
            pCmdUI->Enable(true);
            break;
    }
}

// With fewer than two layers the text comes back unchanged, since naming the layer would tell
// nothing apart.
std::string CMainFrame::HeldTextOnLayer(const std::string& held) const {
    const auto* document = dynamic_cast<const CTessaryDoc*>(&m_document);
    if (document == nullptr || document->Map().LayerCount() < 2) return held;
    return MessageText::HeldOnLayer(
        held, CLayerPanel::ShownName(document->Map(), document->ActiveLayer()),
        document->ActiveLayerLocked());
}
