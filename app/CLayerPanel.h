#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "MapListening.h"

class CTessaryDoc;
class QSlider;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct MapChange;

// The 图层 panel: the map's layers, top layer first, each with its show/hide check and its lock
// mark; the active layer is the one selected. Its buttons send the layer commands through the
// window's route, and the opacity slider of the active layer is one step per drag. It follows
// the map's reports, so an undo or a map read anew shows at once.
class CLayerPanel : public QWidget {
    Q_OBJECT

public:
    // The commands of the buttons go to sendCommand, by id.
    CLayerPanel(CTessaryDoc& document, std::function<void(unsigned id)> sendCommand,
                QWidget* parent = nullptr);

    // The name a layer shows: its own, else one made of its place.
    static std::string ShownName(const MapModel& map, std::size_t layer);
    // Starts the name of the active layer's row being edited in place.
    void EditActiveLayerName();
    QTreeWidget* List() const { return m_list; }
    QSlider* OpacitySlider() const { return m_opacity; }
    QToolButton* Button(unsigned id) const;

signals:
    // The number of the map's layers changed, to count.
    void layerCountChanged(std::size_t count);
    // Another layer became the active one through the panel.
    void activeLayerChosen();

private:
    void AddButton(unsigned id);
    void OnMapChange(const MapChange& change);
    void Refresh();
    void FillRow(QTreeWidgetItem* item, std::size_t layer);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnSelectionChanged();
    void OnOpacityMoved(int percent);
    void OnOpacityChosen();
    std::size_t LayerOfRow(int row) const;
    int RowOfLayer(std::size_t layer) const;

    CTessaryDoc& m_document;
    std::function<void(unsigned)> m_sendCommand;
    MapListening m_listening;
    QTreeWidget* m_list = nullptr;
    QSlider* m_opacity = nullptr;
    std::vector<QToolButton*> m_buttons;
    std::size_t m_shownCount = 0;
    // While the panel fills itself in: the changes it makes are not the user's.
    bool m_refreshing = false;
};
