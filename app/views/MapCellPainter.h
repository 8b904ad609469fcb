#pragma once

#include <QImage>
#include <vector>

#include "EmptyCellOutlines.h"
#include "MapCompositor.h"

class CDC;

// Draws the map's cells as the editor shows them, on the screen, a printed page and its
// preview alike: composed by the compositor from the tilesets' pixels, the empty cells white
// inside their dotted blue outline, the whole blended over what the context holds there, so
// that transparent tile pixels show the pane's background or the paper.
//
// The cells are composed a band of rows at a time, whatever the size of the part drawn, so
// that a page of a large map costs a band's memory. The tilesets' pixels are taken once for
// each set of images (their cacheKeys), not for each paint.
class MapCellPainter {
public:
    static constexpr QRgb kOutlineColor = 0xff0000ff;
    static constexpr QRgb kInsideColor = 0xffffffff;

    // The cells that meet the context's clip, at its scale and viewport origin. tilesets: one
    // image for each of the map's tilesets, in its order; a null or missing one draws its
    // tiles as missing. False, and nothing drawn, when the context draws nothing or the memory
    // to compose was not there.
    bool Paint(CDC& dc, const MapModel& map, const std::vector<QImage>& tilesets);
    // Whether every pixel of every cell comes out opaque, so that nothing below them shows.
    static bool DrawsOpaqueCells(const MapModel& map, const std::vector<QImage>& tilesets);

private:
    MapCompositor::StripDone OutlinesOver(const MapModel& map, const DeviceScale& scale);
    const std::vector<PixelBuffer>& TilesetPixels(const std::vector<QImage>& tilesets);
    bool MakeBand(int width, int rows);

    MapCompositor m_compositor;
    EmptyCellOutlines m_outlines;
    std::vector<QImage> m_tilesets;
    std::vector<qint64> m_tilesetKeys;
    std::vector<PixelBuffer> m_tilesetPixels;
    QImage m_band;
};
