#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "MapChange.h"
#include "MapLayer.h"
#include "MapListenerRegistry.h"
#include "MapSubscription.h"
#include "TileFlips.h"
#include "Tileset.h"

// A tile of one of the map's tilesets: which tileset, and the tile's number within it.
struct TileRef {
    std::size_t tileset = 0;
    uint32_t tile = 0;

    friend bool operator==(TileRef a, TileRef b) {
        return a.tileset == b.tileset && a.tile == b.tile;
    }
};

// A whole map: its ordered layers (bottom first), all of columns x rows cells, its tilesets in
// ascending order of first gid, and the size of a cell in pixels. Every change is reported to
// the listeners, after it is made (MapChange). The program's usual map is one layer and one
// tileset at first gid 1, whose cells hold the tile numbers of that tileset.
// Used on one thread at a time; reports come on the thread that made the change, except while
// they are held.
class MapModel {
public:
    using Listener = MapListenerRegistry::Listener;

    MapModel() = default;
    // The content; nobody listens to the copy. Throws std::bad_alloc when the cells could not be
    // copied.
    MapModel(const MapModel& other);
    MapModel& operator=(const MapModel&) = delete;

    // Until the handle goes. Listening changes nothing, so a map seen as const can be listened to.
    MapSubscription Subscribe(Listener listener) const;
    std::size_t ListenerCount() const { return m_listeners->Count(); }

    uint32_t Columns() const { return m_columns; }
    uint32_t Rows() const { return m_rows; }
    bool HasCells() const { return m_columns != 0 && m_rows != 0; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    void SetCellSize(uint32_t tileWidth, uint32_t tileHeight);

    // Every layer made columns x rows of empty cells, all of them or, when the storage could
    // not be obtained, none (false then). Counts of 0 leave the map without cells.
    bool Reset(uint32_t columns, uint32_t rows);
    // Every layer grown in place as CellGrid::Enlarge grows one, all of them or none (false when
    // the storage could not be obtained). Neither count may be smaller than now.
    bool Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor);
    // Takes back an Enlarge to columns x rows with the same anchor, in every layer.
    void Shrink(uint32_t columns, uint32_t rows, RowAnchor anchor);

    std::size_t LayerCount() const { return m_layers.size(); }
    // The index must be below LayerCount(), for this and every call below that takes a layer.
    const MapLayer& Layer(std::size_t index) const { return m_layers[index]; }
    // A layer of empty cells on top of the others; false when its cells could not be obtained.
    bool AddLayer(std::string name);
    // The layer at index (up to LayerCount()), the ones from there on moving up. False, and
    // nothing changed, when its cells are not the map's columns x rows.
    bool InsertLayer(std::size_t index, MapLayer layer);
    // Removes the layer and hands it over, for putting it back with InsertLayer.
    MapLayer TakeLayer(std::size_t index);
    // The layer at `from` put at `to`, both below LayerCount().
    void MoveLayer(std::size_t from, std::size_t to);
    void SetLayerName(std::size_t layer, std::string name);
    void SetLayerVisible(std::size_t layer, bool visible);
    void SetLayerOpacity(std::size_t layer, double opacity);
    void SetLayerLocked(std::size_t layer, bool locked);

    // The cell must lie inside the map. Reported when the value or the flips changed. False when
    // the grid needed storage for it and could not obtain it; nothing changed then.
    bool SetCell(std::size_t layer, uint32_t column, uint32_t row, int32_t value,
                 TileFlips flips = kNoFlips);
    // A layer's grid for filling many cells at once, as a reader or a fill does; nothing is
    // reported until ReportCells tells which cells changed. Its size must stay the map's.
    CellGrid& CellsToFill(std::size_t layer) { return m_layers[layer].CellsToFill(); }
    void ReportCells(std::size_t layer, const CellRange& cells) const;

    std::size_t TilesetCount() const { return m_tilesets.size(); }
    const Tileset& TilesetAt(std::size_t index) const { return m_tilesets[index]; }
    // After the others. A first gid of 0 takes the next free one: 1 for the first tileset, else
    // the last one's first gid plus its tile count (at least 1). False, and nothing changed,
    // when the first gid is not above the last tileset's or a cell could not reach it.
    bool AddTileset(Tileset tileset);
    // In place of the tileset at index, keeping its first gid.
    void ReplaceTileset(std::size_t index, Tileset tileset);
    Tileset TakeTileset(std::size_t index);
    // The tileset whose tiles the cell's value names, and the tile within it: the last tileset
    // whose first gid is not above the value's gid (value + 1). None for an empty cell or a
    // value below the first tileset's tiles. A tile past the tileset's count still belongs to
    // it: it is drawn with whatever of its place lies inside the image.
    std::optional<TileRef> TileOf(int32_t value) const;

    // Trades everything but the listeners with the other map, for a map read aside; both are
    // told of Everything.
    void SwapContent(MapModel& other);

    // For work on another thread, whose listeners are widgets: from HoldReports on, nobody is
    // told of a change; ReleaseReports, called on the listeners' thread once the work has
    // ended, tells them of Everything when anything changed meanwhile.
    void HoldReports();
    void ReleaseReports();

private:
    void Report(const MapChange& change) const;
    void Report(MapChange::Kind kind, std::size_t layer = 0) const;

    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    std::vector<MapLayer> m_layers;
    std::vector<Tileset> m_tilesets;
    std::shared_ptr<MapListenerRegistry> m_listeners = MapListenerRegistry::Make();
    bool m_holdingReports = false;
    // A change made while reports were held; reporting is const, as listening is.
    mutable bool m_changedWhileHeld = false;
};
