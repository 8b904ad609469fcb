#pragma once

#include <cstdint>

#include "TileStamp.h"

// The editor's modes and picked tile, shared by the application, both views and the frame.
// They start afresh at each run and are stored nowhere.

// 1 while a click into the map empties a cell instead of painting one.
extern std::int32_t g_deleteMode;
// 1 while a tile picked in the palette is held for painting.
extern std::int32_t g_tileHeld;
// Column and row, counted in tiles, of the tile last picked in the palette; -1 before any.
extern std::int32_t g_selTileCol;
extern std::int32_t g_selTileRow;
// The map's tileset (its place among them) that tile was picked from; 0, the first, before any.
extern std::int32_t g_selTileset;
// 1 while the map view shows the pointer's position in a tooltip.
extern std::int32_t g_showCoords;
// The stamp held in place of the one picked tile while g_tileHeld: several tiles dragged over
// in the palette, a region picked from the map or pasted, or a tile mirrored or turned. Empty
// while the one tile at g_selTileCol and g_selTileRow is what is held.
extern TileStamp g_heldStamp;
// 1 while each cell painted takes one of the held stamp's tiles at random.
extern std::int32_t g_randomMode;

// Puts every value back to its start-up value.
void ResetEditorState();
