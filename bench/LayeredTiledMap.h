#pragma once

#include <cstdint>
#include <string>

// A 4096 x 4096 Tiled map of four layers as a map's painter leaves them, written as TMX with
// base64 and zlib data by the program's own writer: a full ground of a few terrains in regions,
// each with a tile of its own and some cells of its variants; roads and the walls of houses on
// about a tenth of the cells; trees, rocks and flowers on a few cells in a hundred; and above
// them the tops of the trees. The tiles come from one embedded tileset of 32 x 32 tiles of
// 16 x 16 pixels, "tiles.bmp". The same seed gives the same file.
class LayeredTiledMap {
public:
    static constexpr uint32_t kSide = 4096;
    static constexpr int kLayers = 4;
    static constexpr const char* kTilesetImage = "tiles.bmp";

    static std::string TmxText();
};
