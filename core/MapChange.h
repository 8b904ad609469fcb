#pragma once

#include <cstddef>

#include "TileGeometry.h"

// What a change of a MapModel tells its listeners. The map has changed already when they hear
// of it, so each reads what it needs from the map itself.
struct MapChange {
    enum class Kind {
        Cells,         // cells of one layer: layer, and the cells that changed
        Size,          // the columns and rows, or the cell size; every layer has the new size
        LayerAdded,    // layer: where it now lies
        LayerRemoved,  // layer: where it lay
        LayerMoved,    // from layer to toLayer; the layers between shift by one
        LayerChanged,  // the name, visibility, lock or opacity of layer
        Tilesets,      // a tileset added, replaced or removed
        Everything,    // the whole content traded for another map's
    };

    Kind kind = Kind::Everything;
    std::size_t layer = 0;
    std::size_t toLayer = 0;
    CellRange cells;
};
