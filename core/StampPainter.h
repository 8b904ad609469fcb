#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "CTessaryDoc.h"
#include "CellLine.h"
#include "TileFlips.h"
#include "TileGeometry.h"
#include "TileStamp.h"

// How the painting tools put the held stamp on the map: whole, its top left cell at an origin;
// over the cells of a fill as a pattern repeated from an anchor cell; or, in random mode, one of
// its tiles (with its flips) chosen at random for each cell painted. Empty cells of the stamp
// write nothing.
class StampPainter {
public:
    // Seeded from std::random_device.
    StampPainter();
    // The same random tiles on every run, for tests.
    void SeedRandom(uint32_t seed) { m_random.seed(seed); }

    // Gets ready to paint the stamp's cells one by one: in random mode the tiles are chosen
    // from its tile cells as they are now, so the stamp need not outlive the call.
    void Begin(const TileStamp& stamp, bool random);
    // Inside an open edit: the cell takes the stamp's cell that falls on it when the stamp is
    // repeated from anchor, its top left cell there; in random mode, one tile of the stamp
    // given to Begin, at random.
    void PaintCell(CTessaryDoc& doc, const TileStamp& stamp, LineCell anchor, TileCoord cell);
    // A click with the stamp on the cell, one step: the whole stamp placed with its middle on
    // the cell (clipped at the grid's edges), or in random mode one tile of it into the cell.
    void Click(CTessaryDoc& doc, const TileStamp& stamp, bool random, TileCoord cell);

    // The edit a whole stamp is written in: one of many cells joins its reports, so that a
    // stamp of millions of cells is not reported cell by cell.
    static EditKind KindOfWhole(const TileStamp& stamp);
    // The stamp's cell that falls on offset (any whole number) when it is repeated.
    static TileCoord PatternCell(const TileStamp& stamp, LineCell offset);

private:
    struct Tile {
        int32_t value;
        TileFlips flips;
    };

    std::mt19937 m_random;
    bool m_randomMode = false;
    std::vector<Tile> m_tiles;  // the tile cells to choose from in random mode
};
