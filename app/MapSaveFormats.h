#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "IUserDialogs.h"
#include "MapFormats.h"

// The formats a map is saved in, as the Save As dialog offers them after "All Files (*.*)":
// map text, TMX, TMJ and CSV, in that order; and which one a save writes.
class MapSaveFormats {
public:
    // Named in the program's language, each with its patterns.
    static std::vector<IUserDialogs::FileFilter> Filters();
    static MapFormatKind OfFilter(std::size_t filter);
    static std::size_t FilterOf(MapFormatKind kind);

    // The format a save to target writes: the chosen filter's; else, when the save goes to the
    // map's own file, the format that file is in; else the one the name's extension asks for
    // (.tmx, .tmj or .json, .csv; map text for any other).
    static MapFormatKind For(const std::string& target, std::optional<std::size_t> chosenFilter,
                             const std::string& ownFile, MapFormatKind ownFormat);
    // The name with its extension replaced by the format's own (the first of its patterns).
    static std::string WithExtension(const std::string& pathName, MapFormatKind kind);
};
