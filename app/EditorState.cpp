/*
 * Defines the shared editing values with their start-up settings, which ResetEditorState assigns
 * again: a changed default must be changed in both places.
 */
#include "EditorState.h"

std::int32_t g_deleteMode = 0;
std::int32_t g_tileHeld = 0;
std::int32_t g_selTileCol = -1;
std::int32_t g_selTileRow = -1;
std::int32_t g_selTileset = 0;
std::int32_t g_showCoords = 0;
TileStamp g_heldStamp;
std::int32_t g_randomMode = 0;

void ResetEditorState() {
    g_deleteMode = 0;
    g_tileHeld = 0;
    g_selTileCol = -1;
    g_selTileRow = -1;
    g_selTileset = 0;
    g_showCoords = 0;
    g_heldStamp = TileStamp();
    g_randomMode = 0;
}
