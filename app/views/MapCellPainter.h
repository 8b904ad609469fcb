#pragma once

#include <QImage>
#include <vector>

#include "EmptyCellOutlines.h"
#include "MapCompositor.h"

class CDC;

// Draws the map's cells as the editor shows them, on the screen, a printed page and its
// preview alike: composed by the compositor from the tileset's pixels, the empty cells white
// inside their dotted blue outline, the whole blended over what the context holds there, so
// that transparent tile pixels show the pane's background or the paper.
//
// The cells are composed a band of rows at a time, whatever the size of the part drawn, so
// that a page of a large map costs a band's memory. The tileset's pixels are taken once for
// each image (its cacheKey), not for each paint.
class MapCellPainter {
public:
    static constexpr QRgb kOutlineColor = 0xff0000ff;
    static constexpr QRgb kInsideColor = 0xffffffff;

    // The cells that meet the context's clip, at its scale and viewport origin. False, and
    // nothing drawn, when the context draws nothing or the memory to compose was not there.
    bool Paint(CDC& dc, const MapModel& map, const QImage& tileset);
    // Whether every pixel of every cell comes out opaque, so that nothing below them shows.
    static bool DrawsOpaqueCells(const MapModel& map, const QImage& tileset);

private:
    const std::vector<PixelBuffer>& TilesetPixels(const QImage& tileset);
    bool MakeBand(int width, int rows);

    MapCompositor m_compositor;
    EmptyCellOutlines m_outlines;
    QImage m_tileset;
    qint64 m_tilesetKey = 0;
    std::vector<PixelBuffer> m_tilesetPixels;
    QImage m_band;
};
