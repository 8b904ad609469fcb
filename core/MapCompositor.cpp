#include "MapCompositor.h"

#include <algorithm>
#include <cstring>

namespace {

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

bool SameCut(const TileCut& a, const TileCut& b) {
    return a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight && a.margin == b.margin &&
           a.spacing == b.spacing;
}

}  // namespace

bool MapCompositor::EntriesKey::operator==(const EntriesKey& other) const {
    return width == other.width && height == other.height && stride == other.stride &&
           SameCut(cut, other.cut) && columns == other.columns;
}

bool MapCompositor::ColumnsKey::operator==(const ColumnsKey& other) const {
    return left == other.left && right == other.right && scale == other.scale &&
           columns == other.columns && cellWidth == other.cellWidth;
}

WidePixelSize MapCompositor::DeviceExtent(const MapModel& map, const DeviceScale& scale) {
    const WidePixelSize extent =
        WideMapExtent(map.Columns(), map.Rows(), map.TileWidth(), map.TileHeight());
    return {scale.x.ToDevice(extent.width), scale.y.ToDevice(extent.height)};
}

// Device rows that show the same map row as the row above are copied from it.
void MapCompositor::Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                            const WidePixelRect& deviceRect, const DeviceScale& scale,
                            const PixelTarget& target) {
    if (deviceRect.right <= deviceRect.left || deviceRect.bottom <= deviceRect.top ||
        target.pixels == nullptr) {
        return;
    }
    const auto width = static_cast<std::size_t>(deviceRect.right - deviceRect.left);
    const bool drawn = Prepare(map, tilesets, deviceRect, scale);
    const uint32_t* previous = nullptr;
    int64_t previousY = 0;
    uint32_t resolvedRow = kOutside;
    for (int64_t y = deviceRect.top; y < deviceRect.bottom; ++y) {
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
        ComposeRow(static_cast<uint32_t>(mapY % m_cellHeight), out);
        if (target.alpha == PixelAlpha::Straight) ToStraightAlpha(out, width);
        previous = out;
        previousY = mapY;
    }
    m_map = nullptr;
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
    const ColumnsKey columns{deviceRect.left, deviceRect.right, scale.x, map.Columns(),
                             m_cellWidth};
    if (!m_columnsReady || !(columns == m_columnsKey)) PrepareColumns(columns);
    PrepareTilesets(map, tilesets);
    m_sources.resize(m_layers.size() * m_runs.size());
    if (m_layers.size() > 1) m_layerRow.resize(m_tileX.size());
    return true;
}

void MapCompositor::PrepareColumns(const ColumnsKey& key) {
    m_columnsReady = false;
    const auto width = static_cast<std::size_t>(key.right - key.left);
    m_tileX.resize(width);
    m_runs.clear();
    for (std::size_t i = 0; i < width; ++i) {
        const int64_t x = key.scale.ToLogical(key.left + static_cast<int64_t>(i));
        const bool inside = x >= 0 && x / key.cellWidth < key.columns;
        const uint32_t column = inside ? static_cast<uint32_t>(x / key.cellWidth) : kOutside;
        m_tileX[i] = inside ? static_cast<uint32_t>(x % key.cellWidth) : 0;
        if (!m_runs.empty() && m_runs.back().cellColumn == column) {
            ColumnRun& run = m_runs.back();
            run.contiguous = run.contiguous && m_tileX[i] == m_tileX[i - 1] + 1;
            ++run.count;
        } else {
            m_runs.push_back({static_cast<uint32_t>(i), 1, column, true});
        }
    }
    m_columnsKey = key;
    m_columnsReady = true;
}

void MapCompositor::PrepareTilesets(const MapModel& map, const std::vector<PixelBuffer>& tilesets) {
    m_tilesets.resize(map.TilesetCount());
    for (std::size_t i = 0; i < m_tilesets.size(); ++i) {
        TilesetDraw& draw = m_tilesets[i];
        draw.tileset = &map.TilesetAt(i);
        const bool given = i < tilesets.size() && tilesets[i].HasPixels();
        draw.pixels = given ? tilesets[i] : PixelBuffer{};
        draw.fillsCell =
            draw.tileset->TileWidth() == m_cellWidth && draw.tileset->TileHeight() == m_cellHeight;
        PrepareEntries(draw);
    }
}

// The whole tiles and a row of those below them, which may lie partly inside the image.
void MapCompositor::PrepareEntries(TilesetDraw& draw) {
    const Tileset& tileset = *draw.tileset;
    const EntriesKey key{draw.pixels.width, draw.pixels.height, draw.pixels.stride, tileset.Cut(),
                         tileset.Columns()};
    if (key == draw.entriesKey && !draw.entries.empty()) return;
    const uint64_t count = draw.pixels.HasPixels()
                               ? std::min(tileset.TileCount() + tileset.Columns(), kMostEntries)
                               : 0;
    draw.entries.resize(static_cast<std::size_t>(count));
    for (std::size_t tile = 0; tile < draw.entries.size(); ++tile)
        draw.entries[tile] = EntryOf(draw, static_cast<uint32_t>(tile));
    draw.entriesKey = key;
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
void MapCompositor::ResolveRow(uint32_t cellRow) {
    const std::size_t runs = m_runs.size();
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        const CellGrid& cells = *m_layers[l].cells;
        const TileFlips* flips = cells.FlipsRow(cellRow);
        CellSource* sources = m_sources.data() + l * runs;
        cells.VisitRow(cellRow, [&](const auto* values) {
            int32_t lastValue = kEmptyCell;
            TileFlips lastFlips = kNoFlips;
            CellSource last;
            for (std::size_t r = 0; r < runs; ++r) {
                const uint32_t column = m_runs[r].cellColumn;
                if (column == kOutside) {
                    sources[r] = CellSource{};
                    continue;
                }
                const int32_t value = values[column];
                const TileFlips cellFlips = flips != nullptr ? flips[column] : kNoFlips;
                if (value != lastValue || cellFlips != lastFlips) {
                    last = Resolve(value, cellFlips);
                    lastValue = value;
                    lastFlips = cellFlips;
                }
                sources[r] = last;
            }
        });
    }
}

MapCompositor::CellSource MapCompositor::Resolve(int32_t value, TileFlips flips) const {
    CellSource source;
    if (!HoldsTile(value)) return source;
    source.kind = CellSource::Kind::Missing;
    const std::optional<TileRef> tile = m_map->TileOf(value);
    if (!tile) return source;
    const TilesetDraw& draw = m_tilesets[tile->tileset];
    source.tileset = &draw;
    source.flips = flips;
    if (draw.pixels.HasPixels()) {
        const TileEntry entry =
            tile->tile < draw.entries.size() ? draw.entries[tile->tile] : EntryOf(draw, tile->tile);
        source.insideWidth = entry.insideWidth;
        source.insideHeight = entry.insideHeight;
        if (entry.insideWidth != 0 && entry.insideHeight != 0)
            source.origin = draw.pixels.pixels + entry.offset;
    }
    if (!draw.fillsCell || flips != kNoFlips) {
        source.kind = CellSource::Kind::Placed;
    } else if (source.origin != nullptr) {
        source.kind = CellSource::Kind::Plain;
    }
    return source;
}

// The bottom layer goes straight into the row; each one above is drawn aside, where its cell
// is not empty, and blended over.
void MapCompositor::ComposeRow(uint32_t tileY, uint32_t* out) {
    const std::size_t runs = m_runs.size();
    for (std::size_t r = 0; r < runs; ++r)
        DrawRun(m_runs[r], m_sources[r], tileY, out + m_runs[r].first);
    if (m_layers[0].opacity != 255) ApplyOpacity(out, m_tileX.size(), m_layers[0].opacity);
    for (std::size_t l = 1; l < m_layers.size(); ++l) {
        const CellSource* sources = m_sources.data() + l * runs;
        for (std::size_t r = 0; r < runs; ++r) {
            if (sources[r].kind == CellSource::Kind::Clear) continue;
            const ColumnRun& run = m_runs[r];
            uint32_t* aside = m_layerRow.data() + run.first;
            DrawRun(run, sources[r], tileY, aside);
            BlendOver(aside, out + run.first, run.count, m_layers[l].opacity);
        }
    }
}

void MapCompositor::DrawRun(const ColumnRun& run, const CellSource& source, uint32_t tileY,
                            uint32_t* to) const {
    switch (source.kind) {
        case CellSource::Kind::Clear:
            std::fill_n(to, run.count, kClear);
            return;
        case CellSource::Kind::Missing:
            std::fill_n(to, run.count, kMissingTile);
            return;
        case CellSource::Kind::Plain:
            DrawPlainRun(run, source, tileY, to);
            return;
        case CellSource::Kind::Placed:
            for (uint32_t i = 0; i < run.count; ++i)
                to[i] = PlacedPixel(source, m_tileX[run.first + i], tileY);
            return;
    }
}

// The tile's row as it is: copied at 1:1, every n-th pixel zoomed out, each repeated zoomed in.
void MapCompositor::DrawPlainRun(const ColumnRun& run, const CellSource& source, uint32_t tileY,
                                 uint32_t* to) const {
    if (tileY >= source.insideHeight) {
        std::fill_n(to, run.count, kMissingTile);
        return;
    }
    const uint32_t* row = source.origin + std::size_t{tileY} * source.tileset->pixels.stride;
    const uint32_t* tileX = m_tileX.data() + run.first;
    if (source.insideWidth < m_cellWidth) {
        for (uint32_t i = 0; i < run.count; ++i)
            to[i] = tileX[i] < source.insideWidth ? row[tileX[i]] : kMissingTile;
    } else if (run.contiguous) {
        std::memcpy(to, row + tileX[0], std::size_t{run.count} * sizeof(uint32_t));
    } else {
        for (uint32_t i = 0; i < run.count; ++i) to[i] = row[tileX[i]];
    }
}

// The tile flipped as Tiled flips it (axes swapped first, then mirrored), its bottom-left corner
// at the cell's: the flips are undone in the reverse order to find the tile's own pixel.
uint32_t MapCompositor::PlacedPixel(const CellSource& source, uint32_t x, uint32_t y) const {
    const Tileset& tileset = *source.tileset->tileset;
    const bool diagonal = (source.flips & kFlipDiagonal) != 0;
    const int64_t shownWidth = diagonal ? tileset.TileHeight() : tileset.TileWidth();
    const int64_t shownHeight = diagonal ? tileset.TileWidth() : tileset.TileHeight();
    int64_t fromX = x;
    int64_t fromY = int64_t{y} - (int64_t{m_cellHeight} - shownHeight);
    if (fromX >= shownWidth || fromY < 0 || fromY >= shownHeight) return kClear;
    if ((source.flips & kFlipHorizontal) != 0) fromX = shownWidth - 1 - fromX;
    if ((source.flips & kFlipVertical) != 0) fromY = shownHeight - 1 - fromY;
    if (diagonal) std::swap(fromX, fromY);
    if (fromX >= source.insideWidth || fromY >= source.insideHeight) return kMissingTile;
    return source.origin[static_cast<std::size_t>(fromY) * source.tileset->pixels.stride +
                         static_cast<std::size_t>(fromX)];
}
