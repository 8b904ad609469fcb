#pragma once

#include <cstdint>
#include <string>

#include "TilesetImage.h"

// The tileset that --tileset IMAGE --tile-size WxH name (a BMP, PNG, GIF or JPEG image), loaded
// and checked as the editor checks a tile size against its image.
class TilesetOption {
public:
    // "WxH" (or "WXH"), both from 1 up; false for anything else.

    // Exit status: kExitOk, or kExitUsage / kExitFailed after reporting why.
    int Load(const std::string& imagePath, const std::string& tileSize);

    const TilesetImage& Image() const { return m_image; }
    const std::string& Path() const { return m_path; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }

private:
    TilesetImage m_image;
    std::string m_path;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
};
