#pragma once

#include <cstdint>
#include <string>

#include "TileGeometry.h"

// How an image is cut into tiles, as Tiled cuts it: tiles of tileWidth x tileHeight pixels, the
// first margin pixels in from the image's top-left corner, spacing pixels between neighbours.
struct TileCut {
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    uint32_t margin = 0;
    uint32_t spacing = 0;
};

// One tileset of a map: its image (by path and size; the pixels are the caller's), how the image
// is cut, and where its tiles begin among the map's global tile ids. A map's cell that holds
// tile number t means global id t + 1 (Tiled's gid, 0 being no tile), so a map with one tileset
// at first gid 1 keeps the cell values it always had.
class Tileset {
public:
    Tileset() = default;
    // A first gid of 0 lets the map choose the next free one when the tileset is added.
    Tileset(std::string imagePath, PixelSize imageSize, TileCut cut, uint32_t firstGid = 0);

    const std::string& ImagePath() const { return m_imagePath; }
    uint32_t ImageWidth() const { return m_imageSize.width; }
    uint32_t ImageHeight() const { return m_imageSize.height; }
    uint32_t TileWidth() const { return m_cut.tileWidth; }
    uint32_t TileHeight() const { return m_cut.tileHeight; }
    uint32_t Margin() const { return m_cut.margin; }
    uint32_t Spacing() const { return m_cut.spacing; }
    const TileCut& Cut() const { return m_cut; }
    uint32_t FirstGid() const { return m_firstGid; }
    void SetFirstGid(uint32_t firstGid) { m_firstGid = firstGid; }

    // The whole tiles the image holds across and down, and in all: pixels past the last whole
    // tile (less the margin on the far side) belong to none. 0 for a tile length of 0.
    uint32_t Columns() const { return m_columns; }
    uint32_t Rows() const { return m_rows; }
    uint64_t TileCount() const { return uint64_t{m_columns} * m_rows; }
    // The cell value that paints the tile at that column and row of the image: its number
    // within the tileset, counted row by row across Columns(), from the first gid on.
    int32_t ValueOf(TileCoord tile) const {
        return TileNumber(tile.column, tile.row, m_columns) + static_cast<int32_t>(m_firstGid) - 1;
    }

    // Where tile number `tile` of this tileset lies in an image of that size, counted row by row
    // across Columns(), and how much of it lies inside: a tile past the whole ones keeps its
    // place below them and may be partly or wholly outside. Nothing inside for 0 columns.
    TileSourceBlock SourceIn(uint32_t tile, uint32_t imageWidth, uint32_t imageHeight) const;
    TileSourceBlock Source(uint32_t tile) const {
        return SourceIn(tile, m_imageSize.width, m_imageSize.height);
    }

private:
    std::string m_imagePath;
    PixelSize m_imageSize;
    TileCut m_cut;
    uint32_t m_firstGid = 0;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
};
