#pragma once

#include <string>

#include "MapFormat.h"

// The format a file's name asks for.
enum class MapFormatKind { MapText, Csv, Tmx, Tmj };

// By the extension, ignoring case: .tmx, .tmj or .json, .csv; anything else is map text.
MapFormatKind FormatKindForPath(const std::string& path);
// The format of that kind, or null when this build has none for it.
const IMapFormat* FormatOfKind(MapFormatKind kind);
inline const IMapFormat* FormatForPath(const std::string& path) {
    return FormatOfKind(FormatKindForPath(path));
}
// "TMX", "TMJ", "CSV" or the map text's name, for messages.
const char* FormatName(MapFormatKind kind);
