#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "AxisScale.h"
#include "MapModel.h"
#include "PixelBuffer.h"
#include "TileGeometry.h"

// Draws the cells of a map into rows of pixels, for everything that shows them: the map view's
// exposed rectangle at its zoom, a printed page's bands and a PNG file's rows.
//
// The rectangle is in device pixels of the map drawn at the scale, device pixel (0, 0) being the
// first of map pixel (0, 0); it may reach outside the map, whose outside is transparent. A device
// pixel shows the map pixel under its centre (AxisScale::ToLogical) along each axis, so zooming
// out keeps every n-th pixel and zooming in repeats each pixel, exactly as the view and the
// zoomed-out painter draw at a zoom's scale and the PNG renderer at its integer scale.
//
// A map pixel is the layers' pixels composed bottom first (hidden layers and those of opacity 0
// left out), each over the ones below at its opacity. A layer's pixel is transparent for an empty
// cell; for a painted cell it is its tile's pixel, the tile flipped as the cell says and drawn at
// the cell's bottom-left corner as Tiled does (so a tile of the cell's size fills it; the part
// of the cell a smaller tile leaves is transparent). Where the tile has no pixels in its
// tileset's image (its place lies outside the image, or the tileset has none) the cell shows
// kMissingTile; that is what the view and the PNG renderer show today.
//
// Keeps its working rows between calls, so one compositor serves each view or writer, on one
// thread at a time.
class MapCompositor {
public:
    static constexpr uint32_t kMissingTile = 0xffff00ff;
    static constexpr uint32_t kClear = 0;

    // tilesets: the pixels of the map's tilesets, in the map's order (a missing or empty entry
    // gives its tiles no pixels), read during the call only. target: room for deviceRect's
    // width x height pixels, written premultiplied or straight as it asks. Throws std::bad_alloc
    // when its working rows could not be obtained (a few times the rectangle's width, and zoomed
    // out the shrunk tiles shown).
    void Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                 const WidePixelRect& deviceRect, const DeviceScale& scale,
                 const PixelTarget& target);

    // Told of each strip of rows once it is composed, while its pixels are still in the cache,
    // so that what is drawn over them costs no second trip through memory: the strip's device
    // rectangle and the target from its first row.
    using StripDone = std::function<void(const WidePixelRect& strip, const PixelTarget& rows)>;
    // As above, with stripDone called for strip after strip, top to bottom.
    void Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                 const WidePixelRect& deviceRect, const DeviceScale& scale,
                 const PixelTarget& target, const StripDone& stripDone);

    // The device pixels that show the whole map at the scale.
    static WidePixelSize DeviceExtent(const MapModel& map, const DeviceScale& scale);

private:
    static constexpr uint32_t kOutside = UINT32_MAX;
    static constexpr std::size_t kNoBlock = SIZE_MAX;
    static constexpr std::size_t kMissingRow = SIZE_MAX - 1;
    static constexpr std::size_t kUnknown = SIZE_MAX;

    // Device columns side by side that show one cell, or the outside of the map.
    struct ColumnRun {
        uint32_t first = 0;
        uint32_t count = 0;
        uint32_t cellColumn = kOutside;
        // The pixels they copy go up by one: a plain copy at 1:1 and zoomed out.
        bool contiguous = true;
    };

    // What a run shows in the current cell row, for the usual cells: the rows of a whole tile,
    // `stride` pixels apart, or, with a stride of 0, the row of one colour (an empty or a
    // missing cell). No rows: the cell's pixels are worked out one by one from its CellSource.
    struct RunRows {
        const uint32_t* rows = nullptr;
        std::size_t stride = 0;
        // Zoomed out, the rows are a block of the atlas, which may move as it grows; kept rows
        // of the missing colour say kMissingRow, as that row may move between calls.
        std::size_t atlasBlock = kNoBlock;
    };

    // Where a tile starts in its tileset's pixels and how much of it lies inside.
    struct TileEntry {
        std::size_t offset = 0;
        uint32_t insideWidth = 0;
        uint32_t insideHeight = 0;
    };

    // What the tiles' entries and rows depend on, beside the tileset's cut.
    struct TilesKey {
        const uint32_t* pixels = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        std::size_t stride = 0;
        TileCut cut;
        uint32_t columns = 0;
        uint32_t cellWidth = 0;
        uint32_t cellHeight = 0;
        uint32_t shrunkWidth = 0;
        uint32_t shrunkHeight = 0;

        bool operator==(const TilesKey& other) const;
    };

    struct TilesetDraw {
        const Tileset* tileset = nullptr;
        PixelBuffer pixels;
        // Its tiles, unflipped, are of the cell's size.
        bool fillsCell = false;
        // For its first tiles, so that a cell costs no division: the entry, and the rows that an
        // unflipped cell shows (stride kUnknown until one does). Kept between calls while their
        // key holds, but for the shrunk blocks, which copy pixels that may change meanwhile.
        std::vector<TileEntry> entries;
        std::vector<RunRows> tileRows;
        TilesKey key;
        std::vector<uint32_t> shrunkTiles;
    };

    // What the device columns' runs depend on.
    struct ColumnsKey {
        int64_t left = 0;
        int64_t right = 0;
        AxisScale scale;
        uint32_t columns = 0;
        uint32_t cellWidth = 0;
        uint32_t shrunkWidth = 0;

        bool operator==(const ColumnsKey& other) const;
    };

    // A cell not drawn from RunRows, its pixels found one by one by PlacedPixel: a tile partly
    // outside its image, flipped, or of another size than the cell.
    struct CellSource {
        TileFlips flips = kNoFlips;
        uint32_t insideWidth = 0;
        uint32_t insideHeight = 0;
        // The tile's top-left pixel, when some of it lies inside.
        const uint32_t* origin = nullptr;
        const TilesetDraw* tileset = nullptr;
    };

    struct LayerDraw {
        const CellGrid* cells = nullptr;
        uint32_t opacity = 255;
    };

    bool Prepare(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                 const WidePixelRect& deviceRect, const DeviceScale& scale);
    void PrepareShrinking(const DeviceScale& scale);
    void PrepareColumns(const ColumnsKey& key);
    void PrepareTilesets(const MapModel& map, const std::vector<PixelBuffer>& tilesets);
    void PrepareTiles(TilesetDraw& draw);
    static TileEntry EntryOf(const TilesetDraw& draw, uint32_t tile);
    void ResolveRow(uint32_t cellRow);
    void PrepareGidRows();
    void ResolvePlainRow(const CellGrid& cells, uint32_t cellRow, RunRows* rows,
                         CellSource* cellSources);
    void ResolveAndKeep(int32_t value, RunRows& rows, CellSource& cell);
    bool KnownRows(int32_t value, TileFlips flips, RunRows& rows) const;
    RunRows Located(RunRows rows) const;
    RunRows ClearRows() const;
    RunRows MissingRows() const;
    bool IsClear(const RunRows& rows) const;
    void Resolve(int32_t value, TileFlips flips, RunRows& rows, CellSource& cell);
    bool FindTile(int32_t value, TilesetDraw*& draw, uint32_t& tile);
    RunRows PlainRows(TilesetDraw& draw, uint32_t tile);
    CellSource CellOf(const TilesetDraw& draw, const TileEntry& entry, TileFlips flips) const;
    std::size_t ShrinkTile(const uint32_t* origin, std::size_t stride);
    std::size_t ShrinkCell(const CellSource& cell);
    void ComposeRow(uint32_t rowInCell, uint32_t* out);
    static void TellStrip(const StripDone& stripDone, const WidePixelRect& deviceRect, int64_t top,
                          int64_t bottom, const PixelTarget& target);
    void DrawRuns(std::size_t first, std::size_t end, std::size_t layerStart, uint32_t rowInCell,
                  uint32_t* out) const;
    void DrawWholeShrunkRuns(uint32_t rowInCell, uint32_t* out) const;
    template <uint32_t kWidth>
    static void CopyWholeBlocks(const RunRows* rows, std::size_t count, std::size_t offset,
                                uint32_t width, uint32_t* to);
    void DrawCellRun(const ColumnRun& run, const CellSource& cell, uint32_t tileY,
                     uint32_t* to) const;
    uint32_t PlacedPixel(const CellSource& cell, uint32_t x, uint32_t y) const;

    const MapModel* m_map = nullptr;
    uint32_t m_cellWidth = 0;
    uint32_t m_cellHeight = 0;
    ColumnsKey m_columnsKey;
    bool m_columnsReady = false;
    // For each device column of the rectangle, the pixel within its cell it shows; zoomed out,
    // its place among the device columns of its cell.
    std::vector<uint32_t> m_tileX;
    std::vector<ColumnRun> m_runs;
    // The runs that show a whole cell, from the first to the one after the last: zoomed out,
    // each copies the same few pixels of its block's row.
    std::size_t m_firstWholeRun = 0;
    std::size_t m_endWholeRun = 0;
    // A row of each colour as long as any run reads: what empty and missing cells show.
    std::vector<uint32_t> m_clearRow;
    std::vector<uint32_t> m_missingRow;
    // Zoomed out to whole device pixels a cell: the cell's device size, and for each of its
    // device columns and rows the pixel of the cell it shows; 0 when not zoomed out. Every cell
    // then shows the same pixels of its tile, so each tile shown is shrunk once into a block of
    // the atlas, and a device row of a cell is a copy of a few pixels, as at 1:1. Its first two
    // blocks are the empty and the missing cell's.
    uint32_t m_shrunkWidth = 0;
    uint32_t m_shrunkHeight = 0;
    std::vector<uint32_t> m_shrunkX;
    std::vector<uint32_t> m_shrunkY;
    std::vector<uint32_t> m_atlas;
    std::vector<TilesetDraw> m_tilesets;
    std::vector<LayerDraw> m_layers;
    // For each drawn layer, then each run: what the run's cell in the current cell row shows.
    std::vector<RunRows> m_runRows;
    std::vector<CellSource> m_cells;
    // With the map's one tileset of the cell's size: for each gid (0 for an empty cell), what
    // its unflipped cells show, where the lookup found it (stride kUnknown until then), and
    // the gids found in this call, whose rows go with it.
    std::vector<RunRows> m_gidRows;
    std::vector<std::size_t> m_foundGids;
    // A layer's row before it is blended over the ones below.
    std::vector<uint32_t> m_layerRow;
};
