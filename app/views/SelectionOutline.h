#pragma once

#include <cstdint>
#include <vector>

#include "TileGeometry.h"

class CDC;
class CellSelection;

// The marching outline of the map's selection: black and white dashes one device pixel wide
// along the selection's edges, on its own cells' outermost pixels, at any zoom. The dashes are
// counted from the zoomed map's corner, so the runs of an outline join up, and shifted by the
// phase, which moves them along.
class SelectionOutline {
public:
    static constexpr int kDashLength = 4;
    static constexpr int kPhases = 2 * kDashLength;

    // A line of the outline in device pixels (zoomed map pixels, right and bottom outside),
    // one pixel high along a row or one pixel wide along a column.
    struct Strip {
        WidePixelRect rect;
        bool alongRow;
    };

    // Only the edges of the cells inside the context's clip are drawn.
    static void Draw(CDC& dc, const CellSelection& selection, uint32_t tileWidth,
                     uint32_t tileHeight, int phase);
    // The lines of the outline inside the shown device rectangle; also for repainting only
    // those as the phase moves.
    static std::vector<Strip> Strips(const CellSelection& selection, const WidePixelRect& shown,
                                     const DeviceScale& scale, uint32_t tileWidth,
                                     uint32_t tileHeight);
    // Whether the dash over the device position along an edge is black.
    static bool IsBlackAt(int64_t position, int phase);
};
