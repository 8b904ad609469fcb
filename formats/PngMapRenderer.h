#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MapFormat.h"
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

    PngMapRenderer(const TileMap& map, const TilesetImage& tileset, const RenderOptions& options);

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

    const TileMap& m_map;
    const TilesetImage& m_tileset;
    RenderOptions m_options;
};
