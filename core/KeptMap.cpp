#include "KeptMap.h"

#include "MapModel.h"

// Assigned layer by layer: a grid assigned over another reuses its storage.
void KeptMap::CopyContentOf(const MapModel& map) {
    columns = map.Columns();
    rows = map.Rows();
    tileWidth = map.TileWidth();
    tileHeight = map.TileHeight();
    layers.resize(map.LayerCount());
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i] = map.Layer(i);
    tilesets.resize(map.TilesetCount());
    for (std::size_t i = 0; i < tilesets.size(); ++i) tilesets[i] = map.TilesetAt(i);
}
