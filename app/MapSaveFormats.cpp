/*
 * Answers every question about the save formats from one table, kFormats. A filter number is a
 * place in that table, so Filters, OfFilter and FilterOf agree only while they all follow its
 * order.
 */
#include "MapSaveFormats.h"

#include <filesystem>
#include <iterator>

#include "FilePath.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// The patterns are held twice because the label parts them with spaces and the filter itself with
// semicolons, as in "*.tmj *.json" and "*.tmj;*.json".
struct SavedFormat {
    MapFormatKind kind;
    unsigned nameId;
    const char* shownPatterns;
    const char* patterns;
    const char* extension;
};

// In the order the dialog lists them.
constexpr SavedFormat kFormats[] = {
    {MapFormatKind::MapText, IDS_FILTER_MAP_TEXT, "*.map", "*.map", ".map"},
    {MapFormatKind::Tmx, IDS_FILTER_TMX, "*.tmx", "*.tmx", ".tmx"},
    {MapFormatKind::Tmj, IDS_FILTER_TMJ, "*.tmj *.json", "*.tmj;*.json", ".tmj"},
    {MapFormatKind::Csv, IDS_FILTER_CSV, "*.csv", "*.csv", ".csv"},
};

}  // namespace

std::vector<IUserDialogs::FileFilter> MapSaveFormats::Filters() {
    std::vector<IUserDialogs::FileFilter> filters;
    for (const SavedFormat& format : kFormats) {
        filters.push_back({MessageText::Shown(format.nameId) + " (" + format.shownPatterns + ')',
                           format.patterns});
    }
    return filters;
}

MapFormatKind MapSaveFormats::OfFilter(std::size_t filter) {
    // A number past the table falls back to map text; with four formats, 4 and above do.
    return filter < std::size(kFormats) ? kFormats[filter].kind : MapFormatKind::MapText;
}

std::size_t MapSaveFormats::FilterOf(MapFormatKind kind) {
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (kFormats[i].kind == kind) return i;
    }
    return 0;
}

MapFormatKind MapSaveFormats::For(const std::string& target,
                                  std::optional<std::size_t> chosenFilter,
                                  const std::string& ownFile, MapFormatKind ownFormat) {
    if (chosenFilter) return OfFilter(*chosenFilter);
    // Full paths are compared, so a relative and an absolute name of the same file can match. This
    // keeps a file's format even where its extension suggests another.
    if (!ownFile.empty() && FullPath(target) == FullPath(ownFile)) return ownFormat;
    return FormatKindForPath(target);
}

std::string MapSaveFormats::WithExtension(const std::string& pathName, MapFormatKind kind) {
    // Only the last extension is replaced, and a name without one gains it: for TMJ, "town.json"
    // and "town" both become "town.tmj".
    return std::filesystem::path(pathName)
        .replace_extension(kFormats[FilterOf(kind)].extension)
        .string();
}
