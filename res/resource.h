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
inline constexpr unsigned IDD_ADDTILESET = 138;
inline constexpr unsigned IDD_KEYS = 139;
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
inline constexpr unsigned IDC_TILE_MARGIN = 1010;
inline constexpr unsigned IDC_TILE_SPACING = 1011;
inline constexpr unsigned IDC_KEYS_LIST = 1012;

// The program's own commands
inline constexpr unsigned ID_OPEN_TILESET = 32776;
inline constexpr unsigned ID_DELETE_MODE = 32778;
inline constexpr unsigned ID_SHOW_COORDS = 32780;
inline constexpr unsigned ID_EXPAND_MAP = 32786;
// Another tileset for the map on screen, after its others.
inline constexpr unsigned ID_ADD_TILESET = 32850;
// The language the program shows its texts in, from its next start.
inline constexpr unsigned ID_LANGUAGE_CHINESE = 32820;
inline constexpr unsigned ID_LANGUAGE_ENGLISH = 32821;
// The editing tool the map's gestures go to.
inline constexpr unsigned ID_TOOL_CLICK = 32830;
inline constexpr unsigned ID_TOOL_BRUSH = 32831;
inline constexpr unsigned ID_TOOL_RECTANGLE_FILL = 32832;
inline constexpr unsigned ID_TOOL_REGION_FILL = 32833;
inline constexpr unsigned ID_TOOL_SELECT = 32834;
// The held stamp: mirrored, turned, painted at random; Esc lets it go, else the selection, else
// goes back to the click tool.
inline constexpr unsigned ID_STAMP_FLIP_HORIZONTAL = 32860;
inline constexpr unsigned ID_STAMP_FLIP_VERTICAL = 32861;
inline constexpr unsigned ID_STAMP_TURN_CLOCKWISE = 32862;
inline constexpr unsigned ID_STAMP_TURN_COUNTERCLOCKWISE = 32863;
inline constexpr unsigned ID_STAMP_RANDOM = 32864;
inline constexpr unsigned ID_DROP_HELD = 32865;
// The list of every key and mouse gesture.
inline constexpr unsigned ID_HELP_KEYS = 32870;
// Zoom of the active pane.
inline constexpr unsigned ID_VIEW_ZOOM_IN = 32800;
inline constexpr unsigned ID_VIEW_ZOOM_OUT = 32801;
inline constexpr unsigned ID_VIEW_ZOOM_RESET = 32802;
// The layers panel and the commands of its buttons, on the active layer.
inline constexpr unsigned ID_VIEW_LAYERS = 32840;
inline constexpr unsigned ID_LAYER_ADD = 32841;
inline constexpr unsigned ID_LAYER_DUPLICATE = 32842;
inline constexpr unsigned ID_LAYER_REMOVE = 32843;
inline constexpr unsigned ID_LAYER_RENAME = 32844;
inline constexpr unsigned ID_LAYER_MOVE_UP = 32845;
inline constexpr unsigned ID_LAYER_MOVE_DOWN = 32846;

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
inline constexpr unsigned IDS_TILESET_TOO_LARGE = 340;
inline constexpr unsigned IDS_OUT_OF_MEMORY = 341;
// Unsaved work kept aside and offered again after a crash.
inline constexpr unsigned IDS_RECOVERY_ASK = 345;
inline constexpr unsigned IDS_RECOVERY_DAMAGED = 346;
inline constexpr unsigned IDS_RECOVERY_KEPT = 347;
// Tilesets in image formats other than BMP: the refusal and its reasons, the file filters.
inline constexpr unsigned IDS_TILESET_IMAGE_UNREADABLE = 520;
inline constexpr unsigned IDS_IMAGE_DAMAGED = 521;
inline constexpr unsigned IDS_IMAGE_TRUNCATED = 522;
inline constexpr unsigned IDS_FILTER_IMAGE_FILES = 523;
inline constexpr unsigned IDS_FILTER_ALL_FILES = 524;
// The reasons of the display-free tileset image reader.
inline constexpr unsigned IDS_IMAGE_DAMAGED_BECAUSE = 525;
inline constexpr unsigned IDS_IMAGE_TOO_LARGE = 526;
inline constexpr unsigned IDS_IMAGE_UNKNOWN_TYPE = 527;
inline constexpr unsigned IDS_IMAGE_NO_MEMORY = 528;

// The command-line companion's messages and help.
inline constexpr unsigned IDS_CLI_MAP_DAMAGED = 450;
inline constexpr unsigned IDS_CLI_HEADER_UNREADABLE = 451;
inline constexpr unsigned IDS_CLI_HEADER_NOT_POSITIVE = 452;
inline constexpr unsigned IDS_CLI_MAP_TOO_LARGE = 453;
inline constexpr unsigned IDS_CLI_NO_MEMORY = 454;
inline constexpr unsigned IDS_CLI_NOT_FOUND = 455;
inline constexpr unsigned IDS_CLI_ACCESS_DENIED = 456;
inline constexpr unsigned IDS_CLI_IS_FOLDER = 457;
inline constexpr unsigned IDS_CLI_NOT_REGULAR = 458;
inline constexpr unsigned IDS_CLI_DISK_FULL = 459;
inline constexpr unsigned IDS_CLI_IO_FAILED = 460;
inline constexpr unsigned IDS_CLI_OUTPUT_EXISTS = 461;
inline constexpr unsigned IDS_CLI_CSV_NOT_A_NUMBER = 462;
inline constexpr unsigned IDS_CLI_CSV_RAGGED = 463;
inline constexpr unsigned IDS_CLI_CSV_EMPTY = 464;
inline constexpr unsigned IDS_CLI_UNKNOWN_COMMAND = 465;
inline constexpr unsigned IDS_CLI_UNKNOWN_OPTION = 466;
inline constexpr unsigned IDS_CLI_MISSING_VALUE = 467;
inline constexpr unsigned IDS_CLI_ARGUMENT_COUNT = 468;
inline constexpr unsigned IDS_CLI_BAD_TILE_SIZE = 469;
inline constexpr unsigned IDS_CLI_BAD_SCALE = 470;
inline constexpr unsigned IDS_CLI_NEEDS_TILESET = 471;
inline constexpr unsigned IDS_CLI_TILESET_UNREADABLE = 472;
inline constexpr unsigned IDS_CLI_PNG_TOO_LARGE = 473;
inline constexpr unsigned IDS_CLI_PNG_FAILED = 474;
inline constexpr unsigned IDS_CLI_FORMAT_MISSING = 475;
inline constexpr unsigned IDS_CLI_MISSING_COMMAND = 476;
inline constexpr unsigned IDS_CLI_STDIN_TWICE = 477;
inline constexpr unsigned IDS_CLI_USAGE = 478;
inline constexpr unsigned IDS_CLI_HELP_CHECK = 479;
// info's lines for each layer and tileset of a Tiled map, and convert's warning of what a
// format does not keep.
inline constexpr unsigned IDS_CLI_INFO_LAYER = 486;
inline constexpr unsigned IDS_CLI_INFO_TILESET = 487;
inline constexpr unsigned IDS_CLI_SHOWN = 488;
inline constexpr unsigned IDS_CLI_HIDDEN = 489;
inline constexpr unsigned IDS_CLI_NOT_KEPT = 490;
// render's warnings of a Tiled map's tileset whose tiles it draws as missing.
inline constexpr unsigned IDS_CLI_TILESET_DRAWN_MISSING = 491;
inline constexpr unsigned IDS_CLI_TILESET_WITHOUT_IMAGE = 492;
inline constexpr unsigned IDS_CLI_HELP_INFO = 480;
inline constexpr unsigned IDS_CLI_HELP_CONVERT = 481;
inline constexpr unsigned IDS_CLI_HELP_RENDER = 482;
inline constexpr unsigned IDS_CLI_INFO = 483;
inline constexpr unsigned IDS_CLI_NO_TILE = 484;
inline constexpr unsigned IDS_CLI_TILE_SIZE_REFUSED = 485;
// A file whose save in place was cut short, and a rewrite in place that could not be made.
inline constexpr unsigned IDS_CLI_EARLIER_KEPT = 495;
inline constexpr unsigned IDS_CLI_NOT_REWRITTEN = 496;
inline constexpr unsigned IDS_CLI_NO_STATE_FOLDER = 497;
inline constexpr unsigned IDS_CLI_LEFT_INCOMPLETE = 498;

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

// The prompts of undo and redo, each followed by the name of the step they would take.
inline constexpr unsigned IDS_UNDO_STEP = 500;
inline constexpr unsigned IDS_REDO_STEP = 501;
inline constexpr unsigned IDS_STEP_PAINT = 502;
inline constexpr unsigned IDS_STEP_ERASE = 503;
inline constexpr unsigned IDS_STEP_RECTANGLE_FILL = 504;
inline constexpr unsigned IDS_STEP_FLOOD_FILL = 505;
inline constexpr unsigned IDS_STEP_EXPAND = 506;
inline constexpr unsigned IDS_STEP_ADD_LAYER = 507;
inline constexpr unsigned IDS_STEP_DUPLICATE_LAYER = 508;
inline constexpr unsigned IDS_STEP_REMOVE_LAYER = 509;
inline constexpr unsigned IDS_STEP_RENAME_LAYER = 510;
inline constexpr unsigned IDS_STEP_MOVE_LAYER = 511;
inline constexpr unsigned IDS_STEP_LAYER_VISIBILITY = 512;
inline constexpr unsigned IDS_STEP_LAYER_LOCK = 513;
inline constexpr unsigned IDS_STEP_LAYER_OPACITY = 514;
// Told when another language is chosen, in that language.
inline constexpr unsigned IDS_LANGUAGE_NEXT_START = 600;
// The progress dialog of opening, saving and enlarging a large map, and its button.
inline constexpr unsigned IDS_OPENING_MAP = 640;
inline constexpr unsigned IDS_SAVING_MAP = 641;
inline constexpr unsigned IDS_EXPANDING_MAP = 642;
inline constexpr unsigned IDS_STOP_OPENING = 643;
// The earlier contents of a file whose save in place was cut short, offered back at start.
inline constexpr unsigned IDS_EARLIER_ASK = 660;
inline constexpr unsigned IDS_EARLIER_LEFT = 661;
inline constexpr unsigned IDS_EARLIER_NOT_PUT_BACK = 662;

// Reading a whole Tiled map, and what writing it in a format would not keep: shown by the editor.
inline constexpr unsigned IDS_TILED_INFINITE_READ = 680;
inline constexpr unsigned IDS_TILED_TILESET_UNREAD = 681;
inline constexpr unsigned IDS_TILED_TILESET_SKIPPED = 682;
inline constexpr unsigned IDS_TILED_HEX_TURNS_DROPPED = 683;
inline constexpr unsigned IDS_TILED_LOSES_COMMENTS = 684;
inline constexpr unsigned IDS_TILED_LOSES_JSON_VALUE = 685;
inline constexpr unsigned IDS_TILED_LOSES_REPEATED = 686;
inline constexpr unsigned IDS_TILED_LOSES_TEXT = 687;
inline constexpr unsigned IDS_TILED_LOSES_NOT_UTF8 = 688;
inline constexpr unsigned IDS_TILED_REPEATED_ATTRIBUTE = 689;
inline constexpr unsigned IDS_TILED_LOSES_CONTROLS = 690;
inline constexpr unsigned IDS_TILED_LOSES_DATA_NAME = 691;
inline constexpr unsigned IDS_TILED_ORIENTATION_UNKNOWN = 692;
inline constexpr unsigned IDS_TILED_ORIENTATION_SHOWN_SQUARE = 693;
inline constexpr unsigned IDS_CLI_RENDER_NOT_ORTHOGONAL = 694;

// Save As: the filters of the formats a map is saved in, the question that offers TMX in place
// of a format that would lose something, and CSV's questions of one layer and of flips.
inline constexpr unsigned IDS_FILTER_MAP_TEXT = 720;
inline constexpr unsigned IDS_FILTER_TMX = 721;
inline constexpr unsigned IDS_FILTER_TMJ = 722;
inline constexpr unsigned IDS_FILTER_CSV = 723;
inline constexpr unsigned IDS_TILED_ASK_LOSSES_OR_TMX = 724;
inline constexpr unsigned IDS_CSV_ONE_LAYER = 725;
inline constexpr unsigned IDS_CSV_LOSES_FLIPS = 726;

// The held-tile pane of the status bar: the tile held, none, or delete mode.
inline constexpr unsigned ID_INDICATOR_HELD_TILE = 32810;
inline constexpr unsigned IDS_HELD_TILE = 580;
inline constexpr unsigned IDS_NO_TILE_HELD = 581;
inline constexpr unsigned IDS_HELD_DELETE_MODE = 582;
// The same with the active layer's name, while the map has more than one layer.
inline constexpr unsigned IDS_HELD_ON_LAYER = 583;
inline constexpr unsigned IDS_HELD_ON_LOCKED_LAYER = 584;
// The layers panel: its title and columns, the names it gives layers, the opacity, and the
// question before a map of several layers is saved as map text.
inline constexpr unsigned IDS_LAYERS_TITLE = 590;
inline constexpr unsigned IDS_LAYER_COLUMN_NAME = 591;
inline constexpr unsigned IDS_LAYER_COLUMN_LOCK = 592;
inline constexpr unsigned IDS_NEW_LAYER_NAME = 593;
inline constexpr unsigned IDS_LAYER_COPY_NAME = 594;
inline constexpr unsigned IDS_LAYER_OPACITY = 595;
inline constexpr unsigned IDS_SAVE_ONE_LAYER = 596;
// A tileset past the first whose image could not be loaded: its tiles are drawn as missing.
inline constexpr unsigned IDS_TILESET_IMAGE_MISSING = 597;
// A Tiled map the editor opens: refused (at a place in the file, or not), and what a save in
// its format would not keep.
inline constexpr unsigned IDS_TILED_OPEN_REFUSED_AT = 598;
inline constexpr unsigned IDS_TILED_OPEN_REFUSED = 599;
inline constexpr unsigned IDS_TILED_ASK_LOSSES = 606;
// Map text keeps no flips: whether to save the flipped cells unflipped.
inline constexpr unsigned IDS_SAVE_LOSES_FLIPS = 607;
// Adding a tileset: its undo step, why its cut is refused, the palette's tab of a tileset
// without an image file, and the question before map text drops the other tilesets' tiles.
inline constexpr unsigned IDS_STEP_ADD_TILESET = 700;
inline constexpr unsigned IDS_TILESET_NOT_CELL_SIZE = 701;
inline constexpr unsigned IDS_TILESET_NO_WHOLE_TILE = 702;
inline constexpr unsigned IDS_TILESET_TAB_UNNAMED = 703;
inline constexpr unsigned IDS_SAVE_LOSES_TILESETS = 704;
inline constexpr unsigned IDS_TILESET_NO_GID = 705;
// Steps of the history that act on the selection.
inline constexpr unsigned IDS_STEP_PASTE = 740;
inline constexpr unsigned IDS_STEP_CUT = 741;
inline constexpr unsigned IDS_STEP_CLEAR = 742;
// The list of keys and mouse gestures: the names of the gestures (one a line, in the order of
// GestureTable::TextIndex), the headings of its parts and what each gesture does.
inline constexpr unsigned IDS_GESTURE_NAMES = 780;
inline constexpr unsigned IDS_KEYS_WINDOW = 781;
inline constexpr unsigned IDS_KEYS_MAP_PANE = 782;
inline constexpr unsigned IDS_GESTURES_OTHER = 783;
inline constexpr unsigned IDS_GESTURE_PAINT_CELL = 784;
inline constexpr unsigned IDS_GESTURE_PAINT_STROKE = 785;
inline constexpr unsigned IDS_GESTURE_FILL_RECTANGLE = 786;
inline constexpr unsigned IDS_GESTURE_FILL_REGION = 787;
inline constexpr unsigned IDS_GESTURE_SELECT = 788;
inline constexpr unsigned IDS_GESTURE_SELECT_ADD = 789;
inline constexpr unsigned IDS_GESTURE_SELECT_SUBTRACT = 790;
inline constexpr unsigned IDS_GESTURE_SELECT_CLEAR = 791;
inline constexpr unsigned IDS_GESTURE_PALETTE_PICK = 792;
inline constexpr unsigned IDS_GESTURE_PALETTE_STAMP = 793;
inline constexpr unsigned IDS_GESTURE_PICK_TILE = 794;
inline constexpr unsigned IDS_GESTURE_PICK_REGION = 795;
inline constexpr unsigned IDS_GESTURE_PICK_ERASER = 796;
inline constexpr unsigned IDS_GESTURE_ZOOM = 797;
inline constexpr unsigned IDS_GESTURE_SCROLL = 798;
// A key of the list whose command nobody carries out.
inline constexpr unsigned IDS_KEY_DOES_NOTHING = 799;
inline constexpr unsigned IDS_GESTURE_PALETTE_RIGHT_PICK = 743;
inline constexpr unsigned IDS_GESTURE_PALETTE_RIGHT_STAMP = 744;
// Why a paste took nothing from the clipboard.
inline constexpr unsigned IDS_PASTE_NOT_CELLS = 765;
inline constexpr unsigned IDS_PASTE_BAD_CELL = 766;
inline constexpr unsigned IDS_PASTE_WRONG_COUNT = 767;
inline constexpr unsigned IDS_PASTE_TOO_LARGE = 768;
// The held-tile pane's text for a stamp of several tiles.
inline constexpr unsigned IDS_HELD_STAMP = 755;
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

// Reopening maps: the editor's start-up options, the recent maps of the File menu.
inline constexpr unsigned IDS_TILE_SIZE_NEEDS_TILESET = 560;
inline constexpr unsigned IDS_EDITOR_OPTION_ERROR = 561;
inline constexpr unsigned IDS_RECENT_MAP_MISSING = 562;
inline constexpr unsigned IDS_STARTUP_MAP_REFUSED = 563;
inline constexpr unsigned IDS_OPTION_GIVEN_TWICE = 564;
inline constexpr unsigned IDS_OPEN_BESIDE_FILE = 565;
// A map file that another program changed on the disk: the question before a save writes over
// it, and the offer to read it again, without and with unsaved changes that would be lost.
inline constexpr unsigned IDS_OVERWRITE_CHANGED_MAP = 570;
inline constexpr unsigned IDS_RELOAD_CHANGED_MAP = 571;
inline constexpr unsigned IDS_RELOAD_CHANGED_MAP_LOSING = 572;
// The status-bar pane of the zoom and the cell under the pointer (its text sizes the pane), and
// what it shows.
inline constexpr unsigned ID_INDICATOR_ZOOM = 540;
inline constexpr unsigned IDS_ZOOM_ONLY = 541;
inline constexpr unsigned IDS_ZOOM_MAP_CELL = 542;
inline constexpr unsigned IDS_ZOOM_PALETTE_TILE = 543;
