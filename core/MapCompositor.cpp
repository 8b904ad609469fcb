#include "MapCompositor.h"

#include <algorithm>
#include <cstring>

#include "PixelCopy.h"

using PixelCopy::CopyFixed;
using PixelCopy::CopyPixels;

namespace {

// The atlas's blocks of one colour, made first.
constexpr std::size_t kClearBlock = 0;
constexpr std::size_t kMissingBlock = 1;

// A strip of rows that stays in the processor's cache until what is drawn over it is drawn.
constexpr int64_t kStripPixels = int64_t{1} << 16;

// Tiles whose entries are kept: a tileset of 2048 x 2048 pixels in tiles of 16.
constexpr uint64_t kMostEntries = uint64_t{1} << 14;

// Each of the four channels times a / 255, rounded to the nearest, two channels at a time.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ffu) * a + 0x800080u;
    t = ((t + ((t >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a + 0x800080u;
    x = (x + ((x >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return x | t;
}

// Premultiplied pixels, each at the opacity, over those of the row.
void BlendOver(const uint32_t* from, uint32_t* to, std::size_t count, uint32_t opacity) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t pixel = opacity == 255 ? from[i] : ByteMul(from[i], opacity);
        const uint32_t alpha = pixel >> 24;
        if (alpha == 255) {
            to[i] = pixel;
        } else if (alpha != 0) {
            to[i] = pixel + ByteMul(to[i], 255 - alpha);
        }
    }
}

void ApplyOpacity(uint32_t* row, std::size_t count, uint32_t opacity) {
    for (std::size_t i = 0; i < count; ++i) row[i] = ByteMul(row[i], opacity);
}

uint32_t StraightChannel(uint32_t pixel, int shift, uint32_t alpha) {
    const uint32_t channel = (pixel >> shift) & 0xffu;
    return std::min<uint32_t>((channel * 255 + alpha / 2) / alpha, 255) << shift;
}

void ToStraightAlpha(uint32_t* row, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t alpha = row[i] >> 24;
        if (alpha == 255) continue;
        row[i] = alpha == 0
                     ? 0
                     : alpha << 24 | StraightChannel(row[i], 16, alpha) |
                           StraightChannel(row[i], 8, alpha) | StraightChannel(row[i], 0, alpha);
    }
}

// The device pixels of a cell's length when they are whole and no more than the cell's pixels;
// 0 otherwise (the product below is then never needed beyond 64 bits).
uint32_t ShrunkLength(const AxisScale& scale, uint32_t length) {
    if (scale.Num() > scale.Den() || scale.Num() > UINT32_MAX) return 0;
    if (scale.Num() * length % scale.Den() != 0) return 0;
    return static_cast<uint32_t>(scale.Num() * length / scale.Den());
}

bool SameCut(const TileCut& a, const TileCut& b) {
    return a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight && a.margin == b.margin &&
           a.spacing == b.spacing;
}

bool Holds(const std::vector<PixelBuffer>& tilesets, std::size_t i) {
    return i < tilesets.size() && tilesets[i].HasPixels();
}

}  // namespace

bool MapCompositor::TilesKey::operator==(const TilesKey& other) const {
    return pixels == other.pixels && width == other.width && height == other.height &&
           stride == other.stride && SameCut(cut, other.cut) && columns == other.columns &&
           cellWidth == other.cellWidth && cellHeight == other.cellHeight &&
           shrunkWidth == other.shrunkWidth && shrunkHeight == other.shrunkHeight;
}

bool MapCompositor::ColumnsKey::operator==(const ColumnsKey& other) const {
    return left == other.left && right == other.right && scale == other.scale &&
           columns == other.columns && cellWidth == other.cellWidth &&
           shrunkWidth == other.shrunkWidth;
}

WidePixelSize MapCompositor::DeviceExtent(const MapModel& map, const DeviceScale& scale) {
    const WidePixelSize extent =
        WideMapExtent(map.Columns(), map.Rows(), map.TileWidth(), map.TileHeight());
    return {scale.x.ToDevice(extent.width), scale.y.ToDevice(extent.height)};
}

void MapCompositor::Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                            const WidePixelRect& deviceRect, const DeviceScale& scale,
                            const PixelTarget& target) {
    Compose(map, tilesets, deviceRect, scale, target, StripDone());
}

// Device rows that show the same map row as the row above are copied from it, within a strip:
// what is drawn over a finished strip is not the compositor's to copy.
void MapCompositor::Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                            const WidePixelRect& deviceRect, const DeviceScale& scale,
                            const PixelTarget& target, const StripDone& stripDone) {
    if (deviceRect.right <= deviceRect.left || deviceRect.bottom <= deviceRect.top ||
        target.pixels == nullptr) {
        return;
    }
    const auto width = static_cast<std::size_t>(deviceRect.right - deviceRect.left);
    const bool drawn = Prepare(map, tilesets, deviceRect, scale);
    const int64_t stripRows = stripDone
                                  ? std::max<int64_t>(kStripPixels / static_cast<int64_t>(width), 1)
                                  : deviceRect.bottom - deviceRect.top;
    const uint32_t* previous = nullptr;
    int64_t previousY = 0;
    uint32_t resolvedRow = kOutside;
    int64_t stripTop = deviceRect.top;
    for (int64_t y = deviceRect.top; y < deviceRect.bottom; ++y) {
        if (y - stripTop == stripRows) {
            TellStrip(stripDone, deviceRect, stripTop, y, target);
            stripTop = y;
            previous = nullptr;
        }
        uint32_t* out =
            target.pixels + static_cast<std::size_t>(y - deviceRect.top) * target.stride;
        const int64_t mapY = scale.y.ToLogical(y);
        if (!drawn || mapY < 0 || mapY / m_cellHeight >= map.Rows()) {
            std::fill_n(out, width, kClear);
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && mapY == previousY) {
            std::memcpy(out, previous, width * sizeof(uint32_t));
            continue;
        }
        const auto cellRow = static_cast<uint32_t>(mapY / m_cellHeight);
        if (cellRow != resolvedRow) ResolveRow(cellRow);
        resolvedRow = cellRow;
        // Zoomed out, the cell's rows are those of its shrunk blocks.
        const int64_t rowInCell =
            m_shrunkHeight != 0 ? y - int64_t{cellRow} * m_shrunkHeight : mapY % m_cellHeight;
        ComposeRow(static_cast<uint32_t>(rowInCell), out);
        if (target.alpha == PixelAlpha::Straight) ToStraightAlpha(out, width);
        previous = out;
        previousY = mapY;
    }
    TellStrip(stripDone, deviceRect, stripTop, deviceRect.bottom, target);
    m_map = nullptr;
}

void MapCompositor::TellStrip(const StripDone& stripDone, const WidePixelRect& deviceRect,
                              int64_t top, int64_t bottom, const PixelTarget& target) {
    if (!stripDone || top >= bottom) return;
    PixelTarget rows = target;
    rows.pixels += static_cast<std::size_t>(top - deviceRect.top) * target.stride;
    stripDone({deviceRect.left, top, deviceRect.right, bottom}, rows);
}

// False when nothing of the map can show: no cells, no cell size or no layer to see.
bool MapCompositor::Prepare(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                            const WidePixelRect& deviceRect, const DeviceScale& scale) {
    m_map = &map;
    m_cellWidth = map.TileWidth();
    m_cellHeight = map.TileHeight();
    if (!map.HasCells() || m_cellWidth == 0 || m_cellHeight == 0) return false;
    m_layers.clear();
    for (std::size_t i = 0; i < map.LayerCount(); ++i) {
        const MapLayer& layer = map.Layer(i);
        if (layer.IsVisible() && layer.OpacityByte() != 0 && layer.Cells().HasGrid())
            m_layers.push_back({&layer.Cells(), layer.OpacityByte()});
    }
    if (m_layers.empty()) return false;
    PrepareShrinking(scale);
    const ColumnsKey columns{deviceRect.left, deviceRect.right, scale.x,
                             map.Columns(),   m_cellWidth,      m_shrunkWidth};
    if (!m_columnsReady || !(columns == m_columnsKey)) PrepareColumns(columns);
    PrepareTilesets(map, tilesets);
    PrepareGidRows();
    m_runRows.resize(m_layers.size() * m_runs.size());
    m_cells.resize(m_runRows.size());
    if (m_layers.size() > 1) m_layerRow.resize(m_tileX.size());
    return true;
}

// The atlas is made afresh for each call: the tilesets' pixels may have changed since the last.
void MapCompositor::PrepareShrinking(const DeviceScale& scale) {
    m_atlas.clear();
    m_shrunkWidth = ShrunkLength(scale.x, m_cellWidth);
    m_shrunkHeight = ShrunkLength(scale.y, m_cellHeight);
    const bool shrinks = scale.x.Shrinks() || scale.y.Shrinks();
    if (!shrinks || m_shrunkWidth == 0 || m_shrunkHeight == 0) {
        m_shrunkWidth = m_shrunkHeight = 0;
        return;
    }
    m_shrunkX.resize(m_shrunkWidth);
    for (uint32_t i = 0; i < m_shrunkWidth; ++i)
        m_shrunkX[i] = static_cast<uint32_t>(scale.x.ToLogical(i));
    m_shrunkY.resize(m_shrunkHeight);
    for (uint32_t j = 0; j < m_shrunkHeight; ++j)
        m_shrunkY[j] = static_cast<uint32_t>(scale.y.ToLogical(j));
    const std::size_t block = std::size_t{m_shrunkWidth} * m_shrunkHeight;
    m_atlas.assign(block, kClear);
    m_atlas.resize(2 * block, kMissingTile);
}

void MapCompositor::PrepareColumns(const ColumnsKey& key) {
    m_columnsReady = false;
    const auto width = static_cast<std::size_t>(key.right - key.left);
    m_tileX.resize(width);
    m_runs.clear();
    std::size_t longest = 1;
    for (std::size_t i = 0; i < width; ++i) {
        const int64_t device = key.left + static_cast<int64_t>(i);
        const int64_t x = key.scale.ToLogical(device);
        const bool inside = x >= 0 && x / key.cellWidth < key.columns;
        const uint32_t column = inside ? static_cast<uint32_t>(x / key.cellWidth) : kOutside;
        if (!inside) {
            m_tileX[i] = 0;
        } else if (key.shrunkWidth != 0) {
            m_tileX[i] = static_cast<uint32_t>(device - int64_t{column} * key.shrunkWidth);
        } else {
            m_tileX[i] = static_cast<uint32_t>(x % key.cellWidth);
        }
        longest = std::max<std::size_t>(longest, m_tileX[i] + std::size_t{1});
        if (!m_runs.empty() && m_runs.back().cellColumn == column) {
            ColumnRun& run = m_runs.back();
            run.contiguous = run.contiguous && m_tileX[i] == m_tileX[i - 1] + 1;
            ++run.count;
        } else {
            m_runs.push_back({static_cast<uint32_t>(i), 1, column, true});
        }
    }
    const auto whole = [&](const ColumnRun& run) {
        return run.cellColumn != kOutside && m_tileX[run.first] == 0 &&
               run.count == (key.shrunkWidth != 0 ? key.shrunkWidth : key.cellWidth);
    };
    const auto firstWhole = std::find_if(m_runs.begin(), m_runs.end(), whole);
    const auto endWhole = std::find_if_not(firstWhole, m_runs.end(), whole);
    m_firstWholeRun = static_cast<std::size_t>(firstWhole - m_runs.begin());
    m_endWholeRun = static_cast<std::size_t>(endWhole - m_runs.begin());
    // Every place a run reads in a cell's row lies in these.
    m_clearRow.assign(longest, kClear);
    m_missingRow.assign(longest, kMissingTile);
    m_columnsKey = key;
    m_columnsReady = true;
}

void MapCompositor::PrepareTilesets(const MapModel& map, const std::vector<PixelBuffer>& tilesets) {
    m_tilesets.resize(map.TilesetCount());
    for (std::size_t i = 0; i < m_tilesets.size(); ++i) {
        TilesetDraw& draw = m_tilesets[i];
        draw.tileset = &map.TilesetAt(i);
        draw.pixels = Holds(tilesets, i) ? tilesets[i] : PixelBuffer{};
        draw.fillsCell =
            draw.tileset->TileWidth() == m_cellWidth && draw.tileset->TileHeight() == m_cellHeight;
        PrepareTiles(draw);
    }
}

// The whole tiles and a row of those below them, which may lie partly inside the image.
void MapCompositor::PrepareTiles(TilesetDraw& draw) {
    const Tileset& tileset = *draw.tileset;
    const TilesKey key{draw.pixels.pixels, draw.pixels.width, draw.pixels.height,
                       draw.pixels.stride, tileset.Cut(),     tileset.Columns(),
                       m_cellWidth,        m_cellHeight,      m_shrunkWidth,
                       m_shrunkHeight};
    if (key == draw.key && !draw.entries.empty()) {
        for (const uint32_t tile : draw.shrunkTiles) draw.tileRows[tile].stride = kUnknown;
        draw.shrunkTiles.clear();
        return;
    }
    const uint64_t count = draw.pixels.HasPixels()
                               ? std::min(tileset.TileCount() + tileset.Columns(), kMostEntries)
                               : 0;
    draw.entries.resize(static_cast<std::size_t>(count));
    for (std::size_t tile = 0; tile < draw.entries.size(); ++tile)
        draw.entries[tile] = EntryOf(draw, static_cast<uint32_t>(tile));
    draw.tileRows.assign(draw.entries.size(), RunRows{nullptr, kUnknown});
    draw.shrunkTiles.clear();
    draw.key = key;
}

// Rows found in the last call may lie in another atlas or tileset image now.
void MapCompositor::PrepareGidRows() {
    for (const std::size_t gid : m_foundGids) m_gidRows[gid].stride = kUnknown;
    m_foundGids.clear();
    if (m_tilesets.size() != 1 || !m_tilesets[0].fillsCell) {
        m_gidRows.clear();
        return;
    }
    const TilesetDraw& draw = m_tilesets[0];
    m_gidRows.resize(draw.tileset->FirstGid() + draw.tileRows.size(), RunRows{nullptr, kUnknown});
    m_gidRows[0] = ClearRows();
    m_foundGids.push_back(0);
}

MapCompositor::TileEntry MapCompositor::EntryOf(const TilesetDraw& draw, uint32_t tile) {
    const TileSourceBlock block =
        draw.tileset->SourceIn(tile, draw.pixels.width, draw.pixels.height);
    TileEntry entry;
    entry.insideWidth = block.insideWidth;
    entry.insideHeight = block.insideHeight;
    if (entry.insideWidth != 0 && entry.insideHeight != 0) {
        entry.offset = static_cast<std::size_t>(block.y) * draw.pixels.stride +
                       static_cast<std::size_t>(block.x);
    }
    return entry;
}

// Neighbouring cells of the same value, as large areas of one tile have, share one lookup.
// Zoomed out, blocks shrunk for this row may have moved the atlas under the rows found before.
void MapCompositor::ResolveRow(uint32_t cellRow) {
    const std::size_t runs = m_runs.size();
    const uint32_t* atlas = m_atlas.data();
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        const CellGrid& cells = *m_layers[l].cells;
        const TileFlips* flips = cells.FlipsRow(cellRow);
        RunRows* rows = m_runRows.data() + l * runs;
        CellSource* cellSources = m_cells.data() + l * runs;
        if (flips == nullptr && !m_gidRows.empty()) {
            ResolvePlainRow(cells, cellRow, rows, cellSources);
            continue;
        }
        cells.VisitRow(cellRow, [&](const auto* values) {
            int32_t lastValue = kEmptyCell;
            TileFlips lastFlips = kNoFlips;
            for (std::size_t r = 0; r < runs; ++r) {
                const uint32_t column = m_runs[r].cellColumn;
                const int32_t value = column == kOutside ? kEmptyCell : values[column];
                const TileFlips cellFlips =
                    flips != nullptr && column != kOutside ? flips[column] : kNoFlips;
                if (r > 0 && value == lastValue && cellFlips == lastFlips) {
                    rows[r] = rows[r - 1];
                    if (rows[r].rows == nullptr) cellSources[r] = cellSources[r - 1];
                    continue;
                }
                if (!KnownRows(value, cellFlips, rows[r]))
                    Resolve(value, cellFlips, rows[r], cellSources[r]);
                lastValue = value;
                lastFlips = cellFlips;
            }
        });
    }
    if (m_atlas.data() == atlas) return;
    for (RunRows& rows : m_runRows) {
        if (rows.atlasBlock != kNoBlock) rows.rows = m_atlas.data() + rows.atlasBlock;
    }
    for (const std::size_t gid : m_foundGids) {
        RunRows& rows = m_gidRows[gid];
        if (rows.atlasBlock != kNoBlock) rows.rows = m_atlas.data() + rows.atlasBlock;
    }
}

// A row without flips of the one tileset's cells: zoomed out a screen holds a hundred thousand
// cells, each one lookup by its gid once the gid was resolved.
void MapCompositor::ResolvePlainRow(const CellGrid& cells, uint32_t cellRow, RunRows* rows,
                                    CellSource* cellSources) {
    const std::size_t runs = m_runs.size();
    const std::size_t gids = m_gidRows.size();
    cells.VisitRow(cellRow, [&](const auto* values) {
        for (std::size_t r = 0; r < runs; ++r) {
            const uint32_t column = m_runs[r].cellColumn;
            const int32_t value = column == kOutside ? kEmptyCell : values[column];
            const auto gid = static_cast<std::size_t>(std::max<int64_t>(int64_t{value} + 1, 0));
            if (gid < gids && m_gidRows[gid].stride != kUnknown) {
                rows[r] = m_gidRows[gid];
            } else {
                ResolveAndKeep(value, rows[r], cellSources[r]);
            }
        }
    });
}

// What the usual cells show is kept for the gid; the others are resolved for each cell.
void MapCompositor::ResolveAndKeep(int32_t value, RunRows& rows, CellSource& cell) {
    if (!KnownRows(value, kNoFlips, rows)) Resolve(value, kNoFlips, rows, cell);
    RunRows known;
    if (!KnownRows(value, kNoFlips, known)) return;
    const auto gid = static_cast<std::size_t>(value) + 1;
    m_gidRows[gid] = known;
    m_foundGids.push_back(gid);
}

// The usual cell, an unflipped tile of the map's one tileset, found without a call.
inline bool MapCompositor::KnownRows(int32_t value, TileFlips flips, RunRows& rows) const {
    if (m_tilesets.size() != 1 || flips != kNoFlips || !m_tilesets[0].fillsCell) return false;
    const TilesetDraw& draw = m_tilesets[0];
    const uint64_t tile = uint64_t(value) + 1 - draw.tileset->FirstGid();
    if (!HoldsTile(value) || tile >= draw.tileRows.size()) return false;
    const RunRows& known = draw.tileRows[static_cast<std::size_t>(tile)];
    if (known.stride == kUnknown || (known.rows == nullptr && known.atlasBlock == kNoBlock))
        return false;
    rows = Located(known);
    return true;
}

// Zoomed out, the blocks of one colour; else rows of it, read again for every device row.
MapCompositor::RunRows MapCompositor::ClearRows() const {
    if (m_shrunkWidth != 0) return {m_atlas.data(), m_shrunkWidth, kClearBlock};
    return {m_clearRow.data(), 0};
}

MapCompositor::RunRows MapCompositor::MissingRows() const {
    if (m_shrunkWidth != 0) {
        const std::size_t block = kMissingBlock * m_shrunkWidth * m_shrunkHeight;
        return {m_atlas.data() + block, m_shrunkWidth, block};
    }
    return {m_missingRow.data(), 0};
}

bool MapCompositor::IsClear(const RunRows& rows) const {
    return m_shrunkWidth != 0 ? rows.atlasBlock == kClearBlock : rows.rows == m_clearRow.data();
}

// Kept rows where they lie now: a block where the atlas is, the missing colour's row.
inline MapCompositor::RunRows MapCompositor::Located(RunRows rows) const {
    if (rows.atlasBlock == kMissingRow) return MissingRows();
    if (rows.atlasBlock != kNoBlock) rows.rows = m_atlas.data() + rows.atlasBlock;
    return rows;
}

void MapCompositor::Resolve(int32_t value, TileFlips flips, RunRows& rows, CellSource& cell) {
    rows = ClearRows();
    if (!HoldsTile(value)) return;
    rows = MissingRows();
    TilesetDraw* draw = nullptr;
    uint32_t tile = 0;
    if (!FindTile(value, draw, tile)) return;
    const bool plain = draw->fillsCell && flips == kNoFlips;
    if (plain && tile < draw->tileRows.size()) {
        RunRows& known = draw->tileRows[tile];
        if (known.stride == kUnknown) known = PlainRows(*draw, tile);
        rows = Located(known);
        if (rows.rows != nullptr || rows.atlasBlock != kNoBlock) return;
    }
    TileEntry entry;
    if (draw->pixels.HasPixels())
        entry = tile < draw->entries.size() ? draw->entries[tile] : EntryOf(*draw, tile);
    const bool whole = entry.insideWidth == m_cellWidth && entry.insideHeight == m_cellHeight;
    if (plain && (entry.insideWidth == 0 || entry.insideHeight == 0)) {
        rows = MissingRows();
    } else if (plain && whole) {
        rows = {draw->pixels.pixels + entry.offset, draw->pixels.stride};
        if (m_shrunkWidth != 0)
            rows = Located({nullptr, m_shrunkWidth, ShrinkTile(rows.rows, rows.stride)});
    } else {
        cell = CellOf(*draw, entry, flips);
        rows = {};
        if (m_shrunkWidth != 0) rows = Located({nullptr, m_shrunkWidth, ShrinkCell(cell)});
    }
}

// The map's one tileset needs no search.
bool MapCompositor::FindTile(int32_t value, TilesetDraw*& draw, uint32_t& tile) {
    if (m_tilesets.size() == 1) {
        const uint64_t gid = uint64_t(value) + 1;
        const uint32_t firstGid = m_tilesets[0].tileset->FirstGid();
        if (gid < firstGid) return false;
        draw = &m_tilesets[0];
        tile = static_cast<uint32_t>(gid - firstGid);
        return true;
    }
    const std::optional<TileRef> found = m_map->TileOf(value);
    if (!found) return false;
    draw = &m_tilesets[found->tileset];
    tile = found->tile;
    return true;
}

// What an unflipped cell of one of the first tiles shows: its rows, shrunk into the atlas when
// zoomed out, one colour when it has no pixels, or no rows for a tile cut by the image's edge,
// whose cells are drawn pixel by pixel (zoomed out, that too is done once, into a block).
MapCompositor::RunRows MapCompositor::PlainRows(TilesetDraw& draw, uint32_t tile) {
    const TileEntry& entry = draw.entries[tile];
    if (entry.insideWidth == 0 || entry.insideHeight == 0) return {nullptr, 0, kMissingRow};
    const uint32_t* origin = draw.pixels.pixels + entry.offset;
    const bool whole = entry.insideWidth == m_cellWidth && entry.insideHeight == m_cellHeight;
    if (m_shrunkWidth == 0) return whole ? RunRows{origin, draw.pixels.stride} : RunRows{};
    draw.shrunkTiles.push_back(tile);
    const std::size_t block =
        whole ? ShrinkTile(origin, draw.pixels.stride) : ShrinkCell(CellOf(draw, entry, kNoFlips));
    return {nullptr, m_shrunkWidth, block};
}

MapCompositor::CellSource MapCompositor::CellOf(const TilesetDraw& draw, const TileEntry& entry,
                                                TileFlips flips) const {
    CellSource cell;
    cell.flips = flips;
    cell.insideWidth = entry.insideWidth;
    cell.insideHeight = entry.insideHeight;
    const bool inside = entry.insideWidth != 0 && entry.insideHeight != 0;
    cell.origin = inside ? draw.pixels.pixels + entry.offset : nullptr;
    cell.tileset = &draw;
    return cell;
}

// Each device pixel of the cell gets the tile's pixel under its centre.
std::size_t MapCompositor::ShrinkTile(const uint32_t* origin, std::size_t stride) {
    const std::size_t block = m_atlas.size();
    m_atlas.resize(block + std::size_t{m_shrunkWidth} * m_shrunkHeight);
    uint32_t* to = m_atlas.data() + block;
    for (uint32_t j = 0; j < m_shrunkHeight; ++j) {
        const uint32_t* row = origin + std::size_t{m_shrunkY[j]} * stride;
        for (uint32_t i = 0; i < m_shrunkWidth; ++i) *to++ = row[m_shrunkX[i]];
    }
    return block;
}

std::size_t MapCompositor::ShrinkCell(const CellSource& cell) {
    const std::size_t block = m_atlas.size();
    m_atlas.resize(block + std::size_t{m_shrunkWidth} * m_shrunkHeight);
    uint32_t* to = m_atlas.data() + block;
    for (uint32_t j = 0; j < m_shrunkHeight; ++j) {
        for (uint32_t i = 0; i < m_shrunkWidth; ++i)
            *to++ = PlacedPixel(cell, m_shrunkX[i], m_shrunkY[j]);
    }
    return block;
}

// The bottom layer goes straight into the row; each one above is drawn aside, where its cell
// is not empty, and blended over.
void MapCompositor::ComposeRow(uint32_t rowInCell, uint32_t* out) {
    const std::size_t runs = m_runs.size();
    if (m_shrunkWidth != 0) {
        DrawRuns(0, m_firstWholeRun, 0, rowInCell, out);
        DrawWholeShrunkRuns(rowInCell, out);
        DrawRuns(m_endWholeRun, runs, 0, rowInCell, out);
    } else {
        DrawRuns(0, runs, 0, rowInCell, out);
    }
    if (m_layers[0].opacity != 255) ApplyOpacity(out, m_tileX.size(), m_layers[0].opacity);
    for (std::size_t l = 1; l < m_layers.size(); ++l) {
        const std::size_t layerStart = l * runs;
        for (std::size_t r = 0; r < runs; ++r) {
            const RunRows& rows = m_runRows[layerStart + r];
            if (IsClear(rows)) continue;
            const ColumnRun& run = m_runs[r];
            // A row that is copied as it is is blended straight from where it lies.
            const uint32_t* from = m_layerRow.data() + run.first;
            if (rows.rows != nullptr && run.contiguous) {
                from = rows.rows + std::size_t{rowInCell} * rows.stride + m_tileX[run.first];
            } else {
                DrawRuns(r, r + 1, layerStart, rowInCell, m_layerRow.data());
            }
            BlendOver(from, out + run.first, run.count, m_layers[l].opacity);
        }
    }
}

// The runs from `first` to `end` of one layer into the row, each at its place. A tile's row is
// copied as it is at 1:1 and zoomed out (from its shrunk block), each pixel repeated zoomed in.
void MapCompositor::DrawRuns(std::size_t first, std::size_t end, std::size_t layerStart,
                             uint32_t rowInCell, uint32_t* out) const {
    const RunRows* sources = m_runRows.data() + layerStart;
    for (std::size_t r = first; r < end; ++r) {
        const ColumnRun& run = m_runs[r];
        const RunRows& source = sources[r];
        uint32_t* to = out + run.first;
        if (source.rows == nullptr) {
            DrawCellRun(run, m_cells[layerStart + r], rowInCell, to);
            continue;
        }
        const uint32_t* row = source.rows + std::size_t{rowInCell} * source.stride;
        const uint32_t* tileX = m_tileX.data() + run.first;
        if (run.contiguous) {
            CopyPixels(row + tileX[0], run.count, to);
        } else {
            for (uint32_t i = 0; i < run.count; ++i) to[i] = row[tileX[i]];
        }
    }
}

// The usual widths of a cell zoomed out are spelled out, so that a cell's row is a move or two.
template <uint32_t kWidth>
void MapCompositor::CopyWholeBlocks(const RunRows* rows, std::size_t count, std::size_t offset,
                                    uint32_t width, uint32_t* to) {
    if (kWidth == 0) {
        for (std::size_t r = 0; r < count; ++r, to += width)
            CopyPixels(rows[r].rows + offset, width, to);
        return;
    }
    for (std::size_t r = 0; r < count; ++r, to += kWidth)
        CopyFixed<kWidth>(rows[r].rows + offset, to);
}

// The bottom layer's runs of whole cells, zoomed out: each is a copy of its block's row.
void MapCompositor::DrawWholeShrunkRuns(uint32_t rowInCell, uint32_t* out) const {
    if (m_firstWholeRun >= m_endWholeRun) return;
    const RunRows* rows = m_runRows.data() + m_firstWholeRun;
    const std::size_t count = m_endWholeRun - m_firstWholeRun;
    const std::size_t offset = std::size_t{rowInCell} * m_shrunkWidth;
    uint32_t* to = out + m_runs[m_firstWholeRun].first;
    switch (m_shrunkWidth) {
        case 2:
            return CopyWholeBlocks<2>(rows, count, offset, 2, to);
        case 4:
            return CopyWholeBlocks<4>(rows, count, offset, 4, to);
        case 8:
            return CopyWholeBlocks<8>(rows, count, offset, 8, to);
        case 16:
            return CopyWholeBlocks<16>(rows, count, offset, 16, to);
        default:
            return CopyWholeBlocks<0>(rows, count, offset, m_shrunkWidth, to);
    }
}

void MapCompositor::DrawCellRun(const ColumnRun& run, const CellSource& cell, uint32_t tileY,
                                uint32_t* to) const {
    for (uint32_t i = 0; i < run.count; ++i)
        to[i] = PlacedPixel(cell, m_tileX[run.first + i], tileY);
}

// The tile flipped as Tiled flips it (axes swapped first, then mirrored), its bottom-left corner
// at the cell's: the flips are undone in the reverse order to find the tile's own pixel.
uint32_t MapCompositor::PlacedPixel(const CellSource& cell, uint32_t x, uint32_t y) const {
    const Tileset& tileset = *cell.tileset->tileset;
    const bool diagonal = (cell.flips & kFlipDiagonal) != 0;
    const int64_t shownWidth = diagonal ? tileset.TileHeight() : tileset.TileWidth();
    const int64_t shownHeight = diagonal ? tileset.TileWidth() : tileset.TileHeight();
    int64_t fromX = x;
    int64_t fromY = int64_t{y} - (int64_t{m_cellHeight} - shownHeight);
    if (fromX >= shownWidth || fromY < 0 || fromY >= shownHeight) return kClear;
    if ((cell.flips & kFlipHorizontal) != 0) fromX = shownWidth - 1 - fromX;
    if ((cell.flips & kFlipVertical) != 0) fromY = shownHeight - 1 - fromY;
    if (diagonal) std::swap(fromX, fromY);
    if (fromX >= cell.insideWidth || fromY >= cell.insideHeight) return kMissingTile;
    return cell.origin[static_cast<std::size_t>(fromY) * cell.tileset->pixels.stride +
                       static_cast<std::size_t>(fromX)];
}
