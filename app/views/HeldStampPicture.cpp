/*
 * Composes a held stamp into a small image and keeps it while nothing it depends on has changed.
 * Each call compares the stamp's revision, the tile size and the tilesets' cache keys with those
 * stored; on a mismatch the stamp is laid out as a temporary map and drawn like a whole one. The
 * reference returned is to the kept picture, so a later call can change what it shows.
 */
#include "HeldStampPicture.h"

#include <new>
#include <string>

#include "MapModel.h"
#include "PrintedMapImage.h"

const QImage& HeldStampPicture::Of(const TileStamp& stamp, const MapModel& map,
                                   const std::vector<QImage>& tilesets) {
    std::vector<qint64> keys;
    keys.reserve(tilesets.size());
    for (const QImage& image : tilesets) keys.push_back(image.cacheKey());
    if (IsFor(stamp, map, keys)) return m_picture;
    m_picture = QImage();
    // Zeroed before composing, so that an exception leaves a state IsFor rejects.
    m_revision = 0;
    try {
        m_picture = Compose(stamp, map, tilesets);
        m_revision = stamp.Revision();
    } catch (const std::bad_alloc&) {
        // No picture then; the pane still names the stamp, and the next idle moment tries again.
        m_picture = QImage();
        return m_picture;
    }
    m_tileWidth = map.TileWidth();
    m_tileHeight = map.TileHeight();
    m_tilesetKeys = std::move(keys);
    return m_picture;
}

bool HeldStampPicture::IsFor(const TileStamp& stamp, const MapModel& map,
                             const std::vector<qint64>& tilesetKeys) const {
    return m_revision != 0 && !stamp.IsEmpty() && m_revision == stamp.Revision() &&
           m_tileWidth == map.TileWidth() && m_tileHeight == map.TileHeight() &&
           m_tilesetKeys == tilesetKeys;
}

// A map of the stamp's cells alone, with the map's cell size and tilesets.
QImage HeldStampPicture::Compose(const TileStamp& stamp, const MapModel& map,
                                 const std::vector<QImage>& tilesets) {
    MapModel cells;
    cells.SetCellSize(map.TileWidth(), map.TileHeight());
    // Every tileset goes in, in the map's order, so that the stamp's cell values still name the
    // same tiles.
    for (std::size_t i = 0; i < map.TilesetCount(); ++i) {
        if (!cells.AddTileset(map.TilesetAt(i))) return QImage();
    }
    if (!cells.Reset(stamp.Columns(), stamp.Rows()) ||
        !cells.InsertLayer(0, MapLayer(std::string(), stamp.Cells())))
        return QImage();
    return PrintedMapImage::Compose(m_painter, cells, tilesets, 1.0, kMaxPixels);
}
