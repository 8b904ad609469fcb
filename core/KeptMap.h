#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MapLayer.h"
#include "Tileset.h"

class MapModel;

// An unsaved map as it is kept aside for recovery: everything needed to show it again as it
// was, taken from the document at one moment.
struct KeptMap {
    std::string title;
    // Empty when the map has no file yet.
    std::string pathName;
    uint32_t columns = 0;
    uint32_t rows = 0;
    // The size of a cell in pixels.
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    // The document's saved block, which a later save must not shrink below.
    uint32_t lastUsedColumn = 0;
    uint32_t lastUsedRow = 0;
    // Bottom first, each of columns x rows cells; a kept map has at least one.
    std::vector<MapLayer> layers;
    // In ascending order of first gid; a kept map has at least one. A map kept by the first
    // version of the file has one at first gid 1, cut into tiles of the cell size, and no
    // image size.
    std::vector<Tileset> tilesets;

    // The map's sizes, layers and tilesets, copied into the storage this one holds, so that a
    // keep-aside reuses the cells of the one before. Throws std::bad_alloc when more storage
    // could not be obtained.
    void CopyContentOf(const MapModel& map);
};
