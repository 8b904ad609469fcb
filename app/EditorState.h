#pragma once

#include <cstdint>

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

// Puts every value back to its start-up value.
void ResetEditorState();
