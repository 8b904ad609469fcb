#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CTessaryDoc.h"
#include "ReadMapText.h"
#include "Tileset.h"

// What the editing commands tell the user when a value cannot be used: each check gives the
// message (UTF-8) that says why, or nothing when the value is fine. No windows here, so the
// rules are tested without a display.

// The views divide by the tile size and by the tiles per row: a tile must be at least one
// pixel, and no wider than the tileset image. It may be taller.
std::optional<std::string> CheckTileSize(uint32_t tileWidth, uint32_t tileHeight,
                                         uint32_t imageWidth, uint32_t imageHeight);
// A tileset added to a map: its tiles must be of the map's cell size (each cell shows one tile,
// and the palette and the tools pick and paint whole cells), and its margin and spacing must
// leave at least one whole tile in the image.
std::optional<std::string> CheckAddedTilesetCut(const TileCut& cut, uint32_t cellWidth,
                                                uint32_t cellHeight, PixelSize image);
// A map needs at least one column and one row and no more cells than the grid can hold.
std::optional<std::string> CheckMapSize(uint32_t columns, uint32_t rows);

// Why the grid could not be given the requested size; the map stays as it was. Empty for a
// shrink, which the map view reports itself.
std::string GridRefusalMessage(GridResult result);
// The same for a request of columns x rows. The grid refuses a count of 2^31 or more as a bad
// count, yet such a count ("-1" typed into a dialog reads as 4294967295) asks for far too many
// cells, and is told so.
std::string GridRefusalMessage(GridResult result, uint32_t columns, uint32_t rows);
// Why a map file's first line cannot be taken as its size.
std::string HeaderRefusalMessage(HeaderStatus status);
// The warning for a map file that holds something other than a number among its cells.
std::string DamagedMapMessage(const CellsResult& damage);
