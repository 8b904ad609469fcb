/*
 * Picks a map format from a file's name and hands out the shared object that reads and writes it.
 * The extension becomes a kind, and the kind becomes a format object or null, so a caller must
 * test the result before using it.
 */
#include "MapFormats.h"

#include <algorithm>
#include <cctype>

#include "CsvFormat.h"
#include "MapTextFormat.h"

// The outside formats come from their own sources (see CMakeLists.txt); a build without them
// still converts between the others.
#ifdef TESSARY_HAVE_TMX
#include "TmxFormat.h"
#endif
#ifdef TESSARY_HAVE_TMJ
#include "TmjFormat.h"
#endif

namespace {

std::string LowerExtension(const std::string& path) {
    // A dot before the last slash belongs to a folder: maps.v2/level has no extension, while
    // maps/Level.TMX gives tmx.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, so bytes above 127 must come in as
    // unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

MapFormatKind FormatKindForPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension == "tmx") return MapFormatKind::Tmx;
    if (extension == "tmj" || extension == "json") return MapFormatKind::Tmj;
    if (extension == "csv") return MapFormatKind::Csv;
    return MapFormatKind::MapText;
}

const IMapFormat* FormatOfKind(MapFormatKind kind) {
    // Function statics are built once and live until the program ends; callers share them and must
    // not delete them.
    static const MapTextFormat mapText;
    static const CsvFormat csv;
    switch (kind) {
        case MapFormatKind::MapText:
            return &mapText;
        case MapFormatKind::Csv:
            return &csv;
        case MapFormatKind::Tmx: {
#ifdef TESSARY_HAVE_TMX
            static const TmxFormat tmx;
            return &tmx;
#else
            return nullptr;
#endif
        }
        case MapFormatKind::Tmj: {
#ifdef TESSARY_HAVE_TMJ
            static const TmjFormat tmj;
            return &tmj;
#else
            return nullptr;
#endif
        }
    }
    return nullptr;
}

const char* FormatName(MapFormatKind kind) {
    // Kinds that FormatOfKind answers with null still have a name here, so a message can name a
    // format the build lacks.
    switch (kind) {
        case MapFormatKind::Csv:
            return "CSV";
        case MapFormatKind::Tmx:
            return "TMX";
        case MapFormatKind::Tmj:
            return "TMJ";
        case MapFormatKind::MapText:
            break;
    }
    return "map";
}
