#pragma once

#include <cstddef>
#include <cstdint>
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
    // gives its tiles no pixels). target: deviceRect's width x height pixels.
    void Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                 const WidePixelRect& deviceRect, const DeviceScale& scale,
                 const PixelTarget& target);

    // The device pixels that show the whole map at the scale.
    static WidePixelSize DeviceExtent(const MapModel& map, const DeviceScale& scale);

private:
    static constexpr uint32_t kOutside = UINT32_MAX;

    // Device columns side by side that show one cell, or the outside of the map.
    struct ColumnRun {
        uint32_t first = 0;
        uint32_t count = 0;
        uint32_t cellColumn = kOutside;
        // The pixels they show within the cell go up by one: a plain copy at 1:1.
        bool contiguous = true;
    };

    // Where each tile of a tileset starts in its pixels and how much of it lies inside.
    struct TileEntry {
        std::size_t offset = 0;
        uint32_t insideWidth = 0;
        uint32_t insideHeight = 0;
    };

    // What a tile entry depends on: the image's size and how it is cut.
    struct EntriesKey {
        uint32_t width = 0;
        uint32_t height = 0;
        std::size_t stride = 0;
        TileCut cut;
        uint32_t columns = 0;

        bool operator==(const EntriesKey& other) const;
    };

    struct TilesetDraw {
        const Tileset* tileset = nullptr;
        PixelBuffer pixels;
        // Its tiles, unflipped, fill a cell exactly.
        bool fillsCell = false;
        // The entries of its first tiles, so that a cell costs no division; kept between calls
        // while their key holds.
        std::vector<TileEntry> entries;
        EntriesKey entriesKey;
    };

    // What the device columns' runs depend on.
    struct ColumnsKey {
        int64_t left = 0;
        int64_t right = 0;
        AxisScale scale;
        uint32_t columns = 0;
        uint32_t cellWidth = 0;

        bool operator==(const ColumnsKey& other) const;
    };

    struct CellSource {
        // Plain: the tile fills the cell as it is. Placed: flipped, or of another size than the
        // cell, so each pixel goes through PlacedPixel.
        enum class Kind : uint8_t { Clear, Missing, Plain, Placed };
        Kind kind = Kind::Clear;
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
    void PrepareColumns(const ColumnsKey& key);
    void PrepareTilesets(const MapModel& map, const std::vector<PixelBuffer>& tilesets);
    static void PrepareEntries(TilesetDraw& draw);
    static TileEntry EntryOf(const TilesetDraw& draw, uint32_t tile);
    void ResolveRow(uint32_t cellRow);
    CellSource Resolve(int32_t value, TileFlips flips) const;
    void ComposeRow(uint32_t tileY, uint32_t* out);
    void DrawRun(const ColumnRun& run, const CellSource& source, uint32_t tileY,
                 uint32_t* to) const;
    void DrawPlainRun(const ColumnRun& run, const CellSource& source, uint32_t tileY,
                      uint32_t* to) const;
    uint32_t PlacedPixel(const CellSource& source, uint32_t x, uint32_t y) const;

    const MapModel* m_map = nullptr;
    uint32_t m_cellWidth = 0;
    uint32_t m_cellHeight = 0;
    ColumnsKey m_columnsKey;
    bool m_columnsReady = false;
    // For each device column of the rectangle, the pixel within its cell it shows.
    std::vector<uint32_t> m_tileX;
    std::vector<ColumnRun> m_runs;
    std::vector<TilesetDraw> m_tilesets;
    std::vector<LayerDraw> m_layers;
    // For each drawn layer, then each run: what the run's cell in the current cell row shows.
    std::vector<CellSource> m_sources;
    // A layer's row before it is blended over the ones below.
    std::vector<uint32_t> m_layerRow;
};
