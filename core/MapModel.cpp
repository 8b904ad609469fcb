/*
 * Holds a map's layers, tilesets and sizes and tells listeners what changed. A mutator changes the
 * members first and calls Report last, so a listener sees the finished state. The layers' grids
 * and the map's column and row counts have to agree, so they are changed together. While reports
 * are held, a change leaves only a flag, which ReleaseReports turns into a single report of
 * Everything.
 */
#include "MapModel.h"

#include <algorithm>
#include <utility>

namespace {

// The gid of the greatest cell value, INT32_MAX.
constexpr uint64_t kLargestCellGid = uint64_t{INT32_MAX} + 1;

CellRange OneCell(uint32_t column, uint32_t row) { return {column, column + 1, row, row + 1}; }

// A map with either count 0 matches only a layer that has no grid.
bool HasSize(const CellGrid& cells, uint32_t columns, uint32_t rows) {
    if (columns == 0 || rows == 0) return !cells.HasGrid();
    return cells.Columns() == columns && cells.Rows() == rows;
}

}  // namespace

// The listeners and the two hold flags are left to their default initializers, so the copy gets a
// registry of its own and reports at once even if the source is holding.
MapModel::MapModel(const MapModel& other)
    : m_columns(other.m_columns),
      m_rows(other.m_rows),
      m_tileWidth(other.m_tileWidth),
      m_tileHeight(other.m_tileHeight),
      m_layers(other.m_layers),
      m_tilesets(other.m_tilesets) {}

MapSubscription MapModel::Subscribe(Listener listener) const {
    return m_listeners->Add(std::move(listener));
}

void MapModel::SetCellSize(uint32_t tileWidth, uint32_t tileHeight) {
    if (tileWidth == m_tileWidth && tileHeight == m_tileHeight) return;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    Report(MapChange::Kind::Size);
}

// Every fresh grid is complete before the first old one is given up.
bool MapModel::Reset(uint32_t columns, uint32_t rows) {
    // One zero count clears both, so 5 x 0 becomes 0 x 0 and the fresh grids stay as constructed.
    if (columns == 0 || rows == 0) columns = rows = 0;
    std::vector<CellGrid> fresh(m_layers.size());
    for (CellGrid& cells : fresh) {
        if (columns != 0 && !cells.Reset(columns, rows)) return false;
    }
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        m_layers[i].CellsToFill() = std::move(fresh[i]);
    m_columns = columns;
    m_rows = rows;
    Report(MapChange::Kind::Size);
    return true;
}

// The layers enlarged before one that could not be go back to their old size, which needs no
// storage.
bool MapModel::Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    // m_columns and m_rows keep the old size until every layer has grown, since the way back needs
    // them: if layer 2 fails, layers 0 and 1 are shrunk to that size.
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].CellsToFill().Enlarge(columns, rows, anchor)) continue;
        for (std::size_t j = 0; j < i; ++j)
            m_layers[j].CellsToFill().Shrink(m_columns, m_rows, anchor);
        return false;
    }
    m_columns = columns;
    m_rows = rows;
    Report(MapChange::Kind::Size);
    return true;
}

void MapModel::Shrink(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    for (MapLayer& layer : m_layers) layer.CellsToFill().Shrink(columns, rows, anchor);
    m_columns = columns;
    m_rows = rows;
    Report(MapChange::Kind::Size);
}

bool MapModel::AddLayer(std::string name) {
    CellGrid cells;
    if (HasCells() && !cells.Reset(m_columns, m_rows)) return false;
    return InsertLayer(m_layers.size(), MapLayer(std::move(name), std::move(cells)));
}

bool MapModel::InsertLayer(std::size_t index, MapLayer layer) {
    if (index > m_layers.size() || !HasSize(layer.Cells(), m_columns, m_rows)) return false;
    m_layers.insert(m_layers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    Report(MapChange::Kind::LayerAdded, index);
    return true;
}

MapLayer MapModel::TakeLayer(std::size_t index) {
    // Moved out first, as the erase destroys the element; the listeners are then told the index
    // the layer had.
    MapLayer layer = std::move(m_layers[index]);
    m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(index));
    Report(MapChange::Kind::LayerRemoved, index);
    return layer;
}

void MapModel::MoveLayer(std::size_t from, std::size_t to) {
    if (from == to) return;
    const auto at = [this](std::size_t i) {
        return m_layers.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // Only the span between the two places rotates. With layers A B C D, moving 0 to 2 gives B C A
    // D, and moving 2 to 0 gives C A B D.
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else {
        std::rotate(at(to), at(from), at(from + 1));
    }
    MapChange change;
    change.kind = MapChange::Kind::LayerMoved;
    change.layer = from;
    change.toLayer = to;
    Report(change);
}

void MapModel::SetLayerName(std::size_t layer, std::string name) {
    if (m_layers[layer].Name() == name) return;
    m_layers[layer].SetName(std::move(name));
    Report(MapChange::Kind::LayerChanged, layer);
}

void MapModel::SetLayerVisible(std::size_t layer, bool visible) {
    if (m_layers[layer].IsVisible() == visible) return;
    m_layers[layer].SetVisible(visible);
    Report(MapChange::Kind::LayerChanged, layer);
}

void MapModel::SetLayerLocked(std::size_t layer, bool locked) {
    if (m_layers[layer].IsLocked() == locked) return;
    m_layers[layer].SetLocked(locked);
    Report(MapChange::Kind::LayerChanged, layer);
}

void MapModel::SetLayerOpacity(std::size_t layer, double opacity) {
    // Compares what the layer holds before and after, not the argument, so a value that SetOpacity
    // stores unchanged causes no report.
    const double before = m_layers[layer].Opacity();
    m_layers[layer].SetOpacity(opacity);
    if (m_layers[layer].Opacity() != before) Report(MapChange::Kind::LayerChanged, layer);
}

bool MapModel::SetCell(std::size_t layer, uint32_t column, uint32_t row, int32_t value,
                       TileFlips flips) {
    CellGrid& cells = m_layers[layer].CellsToFill();
    // Read before the write, which replaces both; writing the same value and flips again succeeds
    // without a report.
    const int32_t valueBefore = cells.Get(column, row);
    const TileFlips flipsBefore = cells.Flips(column, row);
    if (!cells.SetFlipped(column, row, value, flips)) return false;
    if (cells.Get(column, row) != valueBefore || cells.Flips(column, row) != flipsBefore)
        ReportCells(layer, OneCell(column, row));
    return true;
}

void MapModel::ReportCells(std::size_t layer, const CellRange& cells) const {
    MapChange change;
    change.kind = MapChange::Kind::Cells;
    change.layer = layer;
    change.cells = cells;
    Report(change);
}

bool MapModel::AddTileset(Tileset tileset) {
    uint64_t firstGid = tileset.FirstGid();
    if (firstGid == 0) {
        const Tileset* last = m_tilesets.empty() ? nullptr : &m_tilesets.back();
        // A last tileset at 1 with 100 tiles gives 101; one without tiles still takes a gid,
        // giving 2. The sum is taken in 64 bits, so it cannot wrap before the range check below.
        firstGid =
            last == nullptr ? 1 : last->FirstGid() + std::max<uint64_t>(last->TileCount(), 1);
    }
    // Strictly ascending first gids are what the binary search in TileOf relies on.
    const bool ascending = m_tilesets.empty() || firstGid > m_tilesets.back().FirstGid();
    if (!ascending || firstGid > kLargestCellGid) return false;
    tileset.SetFirstGid(static_cast<uint32_t>(firstGid));
    m_tilesets.push_back(std::move(tileset));
    Report(MapChange::Kind::Tilesets);
    return true;
}

void MapModel::ReplaceTileset(std::size_t index, Tileset tileset) {
    // Keeping the first gid preserves the ascending order, and the cells' values go on naming this
    // tileset.
    tileset.SetFirstGid(m_tilesets[index].FirstGid());
    m_tilesets[index] = std::move(tileset);
    Report(MapChange::Kind::Tilesets);
}

Tileset MapModel::TakeTileset(std::size_t index) {
    // No cell is rewritten and the other first gids stay, so values that named this tileset now
    // fall to the one before it in TileOf, or to none if it was the first.
    Tileset tileset = std::move(m_tilesets[index]);
    m_tilesets.erase(m_tilesets.begin() + static_cast<std::ptrdiff_t>(index));
    Report(MapChange::Kind::Tilesets);
    return tileset;
}

std::optional<TileRef> MapModel::TileOf(int32_t value) const {
    if (!HoldsTile(value)) return std::nullopt;
    // With first gids 1 and 101, value 104 has gid 105: the search passes both, and the step back
    // gives tileset 1, tile 4. The sum is widened because INT32_MAX + 1 does not fit the cell's
    // type.
    const uint64_t gid = uint64_t(value) + 1;
    const auto after =
        std::upper_bound(m_tilesets.begin(), m_tilesets.end(), gid,
                         [](uint64_t g, const Tileset& tileset) { return g < tileset.FirstGid(); });
    if (after == m_tilesets.begin()) return std::nullopt;
    const auto& tileset = *(after - 1);
    return TileRef{static_cast<std::size_t>(after - 1 - m_tilesets.begin()),
                   static_cast<uint32_t>(gid - tileset.FirstGid())};
}

void MapModel::SwapContent(MapModel& other) {
    std::swap(m_columns, other.m_columns);
    std::swap(m_rows, other.m_rows);
    std::swap(m_tileWidth, other.m_tileWidth);
    std::swap(m_tileHeight, other.m_tileHeight);
    m_layers.swap(other.m_layers);
    m_tilesets.swap(other.m_tilesets);
    // Both maps are fully swapped before either reports, so a listener that looks at the other map
    // finds it complete too.
    Report(MapChange::Kind::Everything);
    other.Report(MapChange::Kind::Everything);
}

void MapModel::HoldReports() { m_holdingReports = true; }

void MapModel::ReleaseReports() {
    // Cleared before reporting, or Report would only set the flag again.
    m_holdingReports = false;
    if (std::exchange(m_changedWhileHeld, false)) Report(MapChange::Kind::Everything);
}

// Every report of the map passes through here, so holding needs no check in the mutators.
void MapModel::Report(const MapChange& change) const {
    if (m_holdingReports) {
        m_changedWhileHeld = true;
        return;
    }
    m_listeners->Report(change);
}

void MapModel::Report(MapChange::Kind kind, std::size_t layer) const {
    MapChange change;
    change.kind = kind;
    change.layer = layer;
    Report(change);
}
