#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "MapCellPainter.h"
#include "TileStamp.h"

class MapModel;

// The picture of a held stamp for the status bar: its cells composed with the map's tilesets
// as the map draws them, flips included. The pane asks at every idle moment, so the picture is
// kept until the stamp (its revision: the cells are neither copied nor compared), the tile
// size or the tilesets' images change.
class HeldStampPicture {
public:
    // Enough for a pane a line high; a larger stamp is composed with fewer pixels a cell.
    static constexpr int64_t kMaxPixels = int64_t{1} << 16;

    // tilesets: one image for each of the map's tilesets, in its order. Null when there is
    // nothing to show or the memory to compose it was not there.
    const QImage& Of(const TileStamp& stamp, const MapModel& map,
                     const std::vector<QImage>& tilesets);

private:
    bool IsFor(const TileStamp& stamp, const MapModel& map,
               const std::vector<qint64>& tilesetKeys) const;
    QImage Compose(const TileStamp& stamp, const MapModel& map,
                   const std::vector<QImage>& tilesets);

    MapCellPainter m_painter;
    // The stamp's revision the picture shows; 0 for none.
    uint64_t m_revision = 0;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    std::vector<qint64> m_tilesetKeys;
    QImage m_picture;
};
