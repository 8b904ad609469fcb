/*
 * Scans a map once, row by row, to find the block that holds its tiles and to count painted cells
 * and distinct tile numbers.
 */
#include "MapUsage.h"

#include <algorithm>
#include <vector>

MapUsage MapUsage::Of(const TileMap& map) {
    MapUsage usage;
    std::vector<int32_t> tiles;
    tiles.reserve(std::min<std::size_t>(map.cells.size(), 4096));
    // Small tile numbers, the common case, are counted in a table rather than sorted.
    std::vector<bool> seenSmall(65536, false);
    for (uint32_t y = 0; y < map.rows; ++y) {
        const int32_t* row = map.cells.data() + std::size_t{y} * map.columns;
        for (uint32_t x = 0; x < map.columns; ++x) {
            const int32_t cell = row[x];
            // Empty cells must be skipped before the table lookup, since the cell's value is the
            // index there.
            if (!HoldsTile(cell)) continue;
            ++usage.paintedCells;
            // x and y count from 0, so a lone tile at (4, 2) gives a used block of 5 x 3.
            usage.usedColumns = std::max(usage.usedColumns, x + 1);
            usage.usedRows = std::max(usage.usedRows, y + 1);
            usage.largestTile = std::max(usage.largestTile, cell);
            if (cell < 65536) {
                if (!seenSmall[static_cast<std::size_t>(cell)]) {
                    seenSmall[static_cast<std::size_t>(cell)] = true;
                    ++usage.distinctTiles;
                }
            } else {
                tiles.push_back(cell);
            }
        }
    }
    std::sort(tiles.begin(), tiles.end());
    // Cells 5, 5, 70000, 70000 and 80000 count 1 in the table and 2 here, 3 in all.
    usage.distinctTiles +=
        static_cast<uint64_t>(std::unique(tiles.begin(), tiles.end()) - tiles.begin());
    return usage;
}
