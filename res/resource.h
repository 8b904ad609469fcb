#pragma once

// Resource, command, control and string ids of the program and of the framework it uses.

// Resources
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MAPDOCTYPE = 129;
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_MAPSETTING = 130;
inline constexpr unsigned IDD_METAMAPSETTING = 136;
inline constexpr unsigned IDD_EXTMAPSETTING = 137;
inline constexpr unsigned IDP_OLE_INIT_FAILED = 100;

// Controls
inline constexpr unsigned IDOK = 1;
inline constexpr unsigned IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;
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

// The framework's standard commands
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_CLOSE = 57602;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_PAGE_SETUP = 57605;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_FILE16 = 57631;
inline constexpr unsigned ID_EDIT_CLEAR = 57632;
inline constexpr unsigned ID_EDIT_CLEAR_ALL = 57633;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_FIND = 57636;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_REPEAT = 57640;
inline constexpr unsigned ID_EDIT_REPLACE = 57641;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;
inline constexpr unsigned ID_WINDOW_SPLIT = 57653;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;
inline constexpr unsigned ID_SEPARATOR = 0;
inline constexpr unsigned ID_INDICATOR_EXT = 59136;
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;
inline constexpr unsigned ID_INDICATOR_OVR = 59140;
inline constexpr unsigned ID_INDICATOR_REC = 59141;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Framework window ids
inline constexpr unsigned AFX_IDW_TOOLBAR = 59392;
inline constexpr unsigned AFX_IDW_STATUS_BAR = 59393;
inline constexpr unsigned AFX_IDW_PANE_FIRST = 59648;

// Strings
inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr unsigned AFX_IDS_SCSIZE = 61184;
inline constexpr unsigned AFX_IDS_SCMOVE = 61185;
inline constexpr unsigned AFX_IDS_SCMINIMIZE = 61186;
inline constexpr unsigned AFX_IDS_SCMAXIMIZE = 61187;
inline constexpr unsigned AFX_IDS_SCNEXTWINDOW = 61188;
inline constexpr unsigned AFX_IDS_SCPREVWINDOW = 61189;
inline constexpr unsigned AFX_IDS_SCCLOSE = 61190;
inline constexpr unsigned AFX_IDS_SCRESTORE = 61202;
inline constexpr unsigned AFX_IDS_SCTASKLIST = 61203;
inline constexpr unsigned AFX_IDS_PREVIEW_CLOSE = 61445;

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
