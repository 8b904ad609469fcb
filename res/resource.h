#pragma once

// Resource, command, control and string ids of the program. The framework's own ids, which the
// program's tables use too, come with it.

#include "FrameworkIds.h"

// Resources
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MAPDOCTYPE = 129;
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_MAPSETTING = 130;
inline constexpr unsigned IDD_METAMAPSETTING = 136;
inline constexpr unsigned IDD_EXTMAPSETTING = 137;
inline constexpr unsigned IDP_OLE_INIT_FAILED = 100;

// The program's controls
inline constexpr unsigned IDC_TILE_WIDTH = 1000;
inline constexpr unsigned IDC_TILE_HEIGHT = 1001;
inline constexpr unsigned IDC_MAP_ROWS = 1002;
inline constexpr unsigned IDC_MAP_COLS = 1003;
inline constexpr unsigned IDC_NEW_WIDTH = 1006;
inline constexpr unsigned IDC_NEW_HEIGHT = 1007;
inline constexpr unsigned IDC_EXPAND_UP = 1008;
inline constexpr unsigned IDC_EXPAND_DOWN = 1009;

// The program's own commands
inline constexpr unsigned ID_OPEN_TILESET = 32776;
inline constexpr unsigned ID_DELETE_MODE = 32778;
inline constexpr unsigned ID_SHOW_COORDS = 32780;
inline constexpr unsigned ID_EXPAND_MAP = 32786;

// The program's messages and its one own dialog title. Numbered clear of every id above; the
// ones with %1, %2... are patterns that MessageText fills in.
inline constexpr unsigned IDS_TILESET_LOAD_FAILED = 301;
inline constexpr unsigned IDS_USE_DEFAULTS = 302;
inline constexpr unsigned IDS_FILE_OPEN_FAILED = 303;
inline constexpr unsigned IDS_MAP_TILESET_TITLE = 304;
inline constexpr unsigned IDS_CURSOR_LOAD_FAILED = 305;
inline constexpr unsigned IDS_SHRINK_REFUSED = 306;
inline constexpr unsigned IDS_TOOLTIP_FAILED = 307;
inline constexpr unsigned IDS_TILE_SIZE_REFUSED = 310;
inline constexpr unsigned IDS_MAP_SIZE_REFUSED = 311;
inline constexpr unsigned IDS_GRID_TOO_LARGE = 312;
inline constexpr unsigned IDS_GRID_NO_MEMORY = 313;
inline constexpr unsigned IDS_GRID_BAD_COUNT = 314;
inline constexpr unsigned IDS_HEADER_UNREADABLE = 315;
inline constexpr unsigned IDS_HEADER_NOT_POSITIVE = 316;
inline constexpr unsigned IDS_HEADER_TOO_LARGE = 317;
inline constexpr unsigned IDS_MAP_DAMAGED = 318;
inline constexpr unsigned IDS_REFUSED_MAP_UNCHANGED = 319;
inline constexpr unsigned IDS_REFUSED_ENTER_AGAIN = 320;

// Messages of the outside map formats (TMX, TMJ).
inline constexpr unsigned IDS_TILED_NOT_XML = 400;
inline constexpr unsigned IDS_TILED_NOT_JSON = 401;
inline constexpr unsigned IDS_TILED_NO_MAP = 402;
inline constexpr unsigned IDS_TILED_NOT_ORTHOGONAL = 403;
inline constexpr unsigned IDS_TILED_NO_TILE_LAYER = 404;
inline constexpr unsigned IDS_TILED_LAYER_NOT_FOUND = 405;
inline constexpr unsigned IDS_TILED_BAD_NUMBER = 406;
inline constexpr unsigned IDS_TILED_LAYER_TOO_LARGE = 407;
inline constexpr unsigned IDS_TILED_BAD_ENCODING = 408;
inline constexpr unsigned IDS_TILED_BAD_COMPRESSION = 409;
inline constexpr unsigned IDS_TILED_BAD_BASE64 = 410;
inline constexpr unsigned IDS_TILED_BAD_COMPRESSED = 411;
inline constexpr unsigned IDS_TILED_DATA_TOO_LONG = 412;
inline constexpr unsigned IDS_TILED_DATA_TOO_SHORT = 413;
inline constexpr unsigned IDS_TILED_DATA_CANNOT_FILL = 414;
inline constexpr unsigned IDS_TILED_BAD_GID = 415;
inline constexpr unsigned IDS_TILED_FLIPPED_CELL = 416;
inline constexpr unsigned IDS_TILED_OTHER_TILESET = 417;
inline constexpr unsigned IDS_TILED_NO_DATA = 418;
inline constexpr unsigned IDS_TILED_NO_MEMORY = 419;
inline constexpr unsigned IDS_TILED_CELL_TOO_LARGE = 420;
inline constexpr unsigned IDS_TILED_WRITE_FAILED = 421;
inline constexpr unsigned IDS_TILED_NEEDS_TILESET = 422;
inline constexpr unsigned IDS_TILED_GROUPS_TOO_DEEP = 423;
