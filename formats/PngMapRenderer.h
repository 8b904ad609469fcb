#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MapFormat.h"
#include "MapModel.h"
#include "PixelBuffer.h"
#include "TilesetImage.h"

class IArchiveStream;

struct RenderOptions {
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    // Each pixel of the map as the editor draws it becomes scale x scale pixels.
    uint32_t scale = 1;
    // Outline the empty cells with the editor's dotted blue line; without it they stay clear.
    bool grid = false;
};

// Draws a map as the editor's map view does, through the map compositor (the same tile source
// rules and missing-tile colour) and the view's outline of the empty cells, into a PNG file a
// band of pixel rows at a time, so that the memory taken does not grow with the image's height.
// Empty cells are transparent; the gaps of their outline too.
class PngMapRenderer {
public:
    static constexpr uint64_t kMaxPngSide = 0x7fffffff;

    // One layer's cells drawn with one tileset of the options' tile size, from its first tile.
    PngMapRenderer(const TileMap& map, const TilesetImage& tileset, const RenderOptions& options);
    // A whole map at its own cell size (the options' is not used): every layer it shows, in
    // order, each tileset with tilesets[i]'s pixels (none: its tiles are missing). A cell is
    // empty, for the grid, when no shown layer paints it. The rows are composed straight from
    // the map, a band at a time.
    PngMapRenderer(const MapModel& map, std::vector<PixelBuffer> tilesets,
                   const RenderOptions& options);

    uint64_t ImageWidth() const;
    uint64_t ImageHeight() const;
    // Why the picture cannot be made, checked before anything is written; nothing if it can.
    std::optional<std::string> Refusal() const;
    // Writes the PNG; on failure says why in error.
    bool Write(IArchiveStream& out, std::string& error) const;

private:
    struct Png;
    struct Band;

    void PrepareBand(Band& band) const;
    bool DrawBand(Band& band, uint64_t y, uint32_t& count) const;
    void LoadBand(Band& band, uint32_t firstRow) const;
    uint32_t Columns() const;
    uint32_t Rows() const;

    // The one layer's cells, or else the whole map.
    const TileMap* m_cells = nullptr;
    const MapModel* m_model = nullptr;
    std::vector<PixelBuffer> m_tilesets;
    RenderOptions m_options;
};
