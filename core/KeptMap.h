#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CellGrid.h"

// An unsaved map as it is kept aside for recovery: everything needed to show it again as it
// was, taken from the document and the views at one moment.
struct KeptMap {
    std::string tilesetPath;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    std::string title;
    // Empty when the map has no file yet.
    std::string pathName;
    uint32_t columns = 0;
    uint32_t rows = 0;
    // The document's saved block, which a later save must not shrink below.
    uint32_t lastUsedColumn = 0;
    uint32_t lastUsedRow = 0;
    // columns x rows.
    CellGrid cells;
};
