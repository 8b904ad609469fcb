#pragma once

#include <cstdint>

// Turns the global tile ids of the Tiled formats into the cells of a map and back. A map keeps
// the tiles of one tileset: a cell is its gid less that tileset's first gid, gid 0 an empty cell.
class TiledGids {
public:
    // The top four bits of a gid flip or rotate the tile.
    static constexpr uint32_t kFlipBits = 0xF0000000u;
    static constexpr uint32_t kLargestGid = ~kFlipBits;

    enum class Problem { None, Flipped, OtherTileset };

    // nextFirstGid: where the following tileset's tiles begin; 0 when there is none.
    TiledGids(uint32_t firstGid, uint32_t nextFirstGid, bool dropFlips)
        : m_firstGid(firstGid), m_nextFirstGid(nextFirstGid), m_dropFlips(dropFlips) {}

    Problem ToCell(uint32_t gid, int32_t& cell) const {
        if ((gid & kFlipBits) != 0) {
            if (!m_dropFlips) return Problem::Flipped;
            gid &= ~kFlipBits;
        }
        if (gid == 0) {
            cell = -1;
            return Problem::None;
        }
        if (gid < m_firstGid || (m_nextFirstGid != 0 && gid >= m_nextFirstGid)) {
            return Problem::OtherTileset;
        }
        cell = static_cast<int32_t>(gid - m_firstGid);
        return Problem::None;
    }

    // The gid a written cell gets with the tileset at first gid 1; false when the cell's tile
    // is beyond what a gid can hold.
    static bool ToGid(int32_t cell, uint32_t& gid) {
        if (cell < 0) {
            gid = 0;
            return true;
        }
        if (static_cast<uint32_t>(cell) >= kLargestGid) return false;
        gid = static_cast<uint32_t>(cell) + 1;
        return true;
    }

private:
    uint32_t m_firstGid;
    uint32_t m_nextFirstGid;
    bool m_dropFlips;
};
