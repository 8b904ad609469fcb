/*
 * Counts the whole tiles an image holds along each axis once, at construction, and later finds a
 * tile's pixel block from those counts. SourceIn depends on m_columns to split a tile number into
 * column and row.
 */
#include "Tileset.h"

#include <utility>

namespace {

// Tiled's count: the first tile after the margin, each further one a spacing and a tile on.
uint32_t WholeTilesAlong(uint32_t imageLength, uint32_t tileLength, uint32_t margin,
                         uint32_t spacing) {
    if (tileLength == 0) return 0;
    // Adding one spacing pairs each tile with a gap: 100 pixels, tile 32, margin 2, spacing 1 give
    // 99 / 33 = 3. Signed 64 bits let a margin wider than the image go negative.
    const int64_t room = int64_t{imageLength} - margin + spacing;
    return room > 0 ? static_cast<uint32_t>(room / (int64_t{tileLength} + spacing)) : 0;
}

}  // namespace

Tileset::Tileset(std::string imagePath, PixelSize imageSize, TileCut cut, uint32_t firstGid)
    : m_imagePath(std::move(imagePath)),
      m_imageSize(imageSize),
      m_cut(cut),
      m_firstGid(firstGid),
      m_columns(WholeTilesAlong(imageSize.width, cut.tileWidth, cut.margin, cut.spacing)),
      m_rows(WholeTilesAlong(imageSize.height, cut.tileHeight, cut.margin, cut.spacing)) {}

TileSourceBlock Tileset::SourceIn(uint32_t tile, uint32_t imageWidth, uint32_t imageHeight) const {
    // Guards the modulo and division by m_columns below.
    if (m_columns == 0) return {};
    const int64_t stepX = int64_t{m_cut.tileWidth} + m_cut.spacing;
    const int64_t stepY = int64_t{m_cut.tileHeight} + m_cut.spacing;
    return TileBlockInImage(m_cut.margin + tile % m_columns * stepX,
                            m_cut.margin + tile / m_columns * stepY, m_cut.tileWidth,
                            m_cut.tileHeight, imageWidth, imageHeight);
}
