/*
 * Answers --help and --version as plain text. Answer scans the arguments and hands over to
 * HelpText or VersionText; main prints what comes back and returns before it creates QApplication.
 * An empty result lets main go on to the editor's own options. No state is kept: each call builds
 * its text anew.
 */
#include "StandardOptions.h"

#include <string_view>

#include "VersionInfo.h"

// The match is exact and heeds case, so --HELP is passed over here. Position does not matter: in
// --open --help the second argument still brings the help. The program's name is not among args,
// as main starts at argv + 1.
std::optional<std::string> StandardOptions::Answer(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help") return HelpText();
        if (arg == "--version") return VersionText();
    }
    return std::nullopt;
}

// In English, as the framework's own command-line messages are.
std::string StandardOptions::HelpText() {
    // The adjacent literals join into one string, so each line carries its own line break. The
    // exit status 2 named below is the one main returns for an option error.
    return "Usage: tessary2d [FILE]\n"
           "       tessary2d --open MAP\n"
           "       tessary2d [FILE | --open MAP] --tileset IMAGE [--tile-size WxH]\n"
           "       tessary2d /Unregister | /Register\n"
           "       tessary2d --help | --version\n"
           "\n"
           "A desktop editor for the tile maps of 2D games.\n"
           "\n"
           "  FILE         start with FILE's name in the title; its cells are read by\n"
           "               文件 › 打开文件... (Open File), which asks for the tileset too;\n"
           "               with --tileset they are read at once\n"
           "  --open MAP, --open=MAP\n"
           "               open MAP as 文件 › 打开文件... (Open File) does, at once with the\n"
           "               tileset and tile size it was last opened or saved with while they\n"
           "               still fit, else through the dialogs; with --tileset as FILE is;\n"
           "               a bare --open at the end opens nothing\n"
           "  --tileset IMAGE, --tileset=IMAGE\n"
           "               with FILE and --tile-size: open FILE with that tileset at once,\n"
           "               without a dialog; with FILE alone: ask only for the tile size;\n"
           "               without FILE: start a new map of IMAGE (文件 › 打开地图元...)\n"
           "  --tile-size WxH, --tile-size=WxH\n"
           "               the tile size in pixels for --tileset, such as 32x32\n"
           "  /Unregister  remove the settings (recent files, print preview pages) and end\n"
           "  /Register    end at once; the settings are not written back\n"
           "  --help       show this help and end\n"
           "  --version    show the version and end\n"
           "\n"
           "A bad --tile-size, a missing value, --open twice or --open with FILE is told\n"
           "on standard error, with exit status 2, before any window opens.\n"
           "Flags begin with \"-\" or \"/\" and may be written in any case. /p, /pt, /dde,\n"
           "/Embedding and /Automation are read as well; Qt's own options (-platform,\n"
           "-display, ...) are taken out first.\n"
           "The eraser pointer is read from res/eraser.cur below the current directory,\n"
           "or else from the installed data folder (share/tessary2d beside bin/).\n";
}

std::string StandardOptions::VersionText() {
    std::string text = "tessary2d ";
    const char* separator = "";
    // The separator is empty before the first part and a dot afterwards, so parts 1, 4 and 0 would
    // give 1.4.0 with no dot at either end.
    for (unsigned part : VersionInfo::kProductVersion) {
        text += separator + std::to_string(part);
        separator = ".";
    }
    // The bracketed name and version are looked up by key, not built from the numbers above.
    text += " (";
    text += VersionInfo::Find("ProductName");
    text += ' ';
    text += VersionInfo::Find("ProductVersion");
    text += ")\n";
    return text;
}
