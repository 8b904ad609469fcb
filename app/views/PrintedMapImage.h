#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "MapCellPainter.h"

// The whole map as one image, for a page that shows it smaller than one device unit a map
// pixel. Drawn cell by cell through the printer, a large map would put millions of small
// pieces on the page; the image holds the cells at the size the zoomed-out view gives them at
// that scale: whole device pixels a cell, its tile scaled by nearest neighbour, an empty cell
// with its dotted outline, transparent tile pixels over the white paper.
class PrintedMapImage {
public:
    // Every cell of a 4096 x 4096 map keeps a pixel of its own; more would mostly cost the
    // time of compressing it into the printer's file.
    static constexpr int64_t kMaxPixels = int64_t{16} << 20;

    // pageScale: the page's device units a map pixel, below 1. Where whole cells would need
    // more than maxPixels, the cells get fewer pixels, down to one; beyond that only every
    // n-th pixel along each axis is kept. Null when there is nothing to compose.
    static QImage Compose(MapCellPainter& painter, const MapModel& map,
                          const std::vector<QImage>& tilesets, double pageScale,
                          int64_t maxPixels = kMaxPixels);
};
