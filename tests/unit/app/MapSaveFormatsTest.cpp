/*
 * Checks the link between the save dialog's filters and the map formats, the choice of the format
 * to write, and the exchange of a file name's extension. A filter is known only by its position,
 * so the list from Filters and the conversions OfFilter and FilterOf must keep the same order. The
 * choice is tested as a table of target, filter and current format.
 */
#include "MapSaveFormats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = MapFormatKind;

TEST(MapSaveFormats, FiltersNameEachFormatWithItsPatternsInTheDialogsOrder) {
    const std::vector<IUserDialogs::FileFilter> filters = MapSaveFormats::Filters();
    // An assertion that stops the test, since the lines below index four elements.
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters[0].name, "地图文本文件 (*.map)");
    EXPECT_EQ(filters[0].pattern, "*.map");
    EXPECT_EQ(filters[1].name, "Tiled XML 地图 (*.tmx)");
    EXPECT_EQ(filters[1].pattern, "*.tmx");
    EXPECT_EQ(filters[2].name, "Tiled JSON 地图 (*.tmj *.json)");
    EXPECT_EQ(filters[2].pattern, "*.tmj;*.json");
    EXPECT_EQ(filters[3].name, "CSV 文件 (*.csv)");
    EXPECT_EQ(filters[3].pattern, "*.csv");
    // Both directions are checked for each position: filter 2 gives Tmj and Tmj gives 2, although
    // that filter has two patterns.
    const Kind kinds[] = {Kind::MapText, Kind::Tmx, Kind::Tmj, Kind::Csv};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(MapSaveFormats::OfFilter(i), kinds[i]);
        EXPECT_EQ(MapSaveFormats::FilterOf(kinds[i]), i);
    }
}

// The filter chosen decides; without one, the map's own file keeps its format and any other
// file gets the format of its extension.
TEST(MapSaveFormats, TheFormatWrittenFollowsTheFilterThenTheOwnFileThenTheExtension) {
    const std::string own = "/maps/level.tmx";
    // The target /maps/level.tmx with no filter stays MapText if that is the own file's format,
    // while /maps/a.tmx becomes Tmx. The spelling /maps/./level.tmx still counts as the own file.
    // Extensions match in either case, and an unknown or absent one gives MapText.
    const struct {
        const char* target;
        std::optional<std::size_t> filter;
        Kind ownFormat;
        Kind written;
    } cases[] = {
        {"/maps/a.tmx", 0, Kind::Tmx, Kind::MapText},
        {"/maps/a.map", 1, Kind::MapText, Kind::Tmx},
        {"/maps/a.json", 1, Kind::MapText, Kind::Tmx},
        {"/maps/a", 2, Kind::MapText, Kind::Tmj},
        {"/maps/a.txt", 3, Kind::MapText, Kind::Csv},
        {"/maps/level.tmx", 0, Kind::Tmx, Kind::MapText},
        {"/maps/a.tmx", std::nullopt, Kind::MapText, Kind::Tmx},
        {"/maps/a.TMX", std::nullopt, Kind::MapText, Kind::Tmx},
        {"/maps/a.tmj", std::nullopt, Kind::MapText, Kind::Tmj},
        {"/maps/a.Json", std::nullopt, Kind::MapText, Kind::Tmj},
        {"/maps/a.csv", std::nullopt, Kind::Tmx, Kind::Csv},
        {"/maps/a.map", std::nullopt, Kind::Tmx, Kind::MapText},
        {"/maps/a.txt", std::nullopt, Kind::Tmx, Kind::MapText},
        {"/maps/a", std::nullopt, Kind::Tmx, Kind::MapText},
        {"/maps/level.tmx", std::nullopt, Kind::MapText, Kind::MapText},
        {"/maps/./level.tmx", std::nullopt, Kind::Csv, Kind::Csv},
        {"/maps/level.tmx", std::nullopt, Kind::Tmj, Kind::Tmj},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.filter ? " filter " + std::to_string(*c.filter)
                                                       : std::string(" All Files")));
        EXPECT_EQ(MapSaveFormats::For(c.target, c.filter, own, c.ownFormat), c.written);
    }
    EXPECT_EQ(MapSaveFormats::For("/maps/a.tmx", std::nullopt, "", Kind::MapText), Kind::Tmx);
}

// Only the part after the last dot is replaced, so level.v2.json becomes level.v2.tmx, and a name
// without an extension gets one appended. For Tmj the extension written is .tmj.
TEST(MapSaveFormats, WithExtensionPutsTheFormatsOwnInPlaceOfTheNamesLast) {
    EXPECT_EQ(MapSaveFormats::WithExtension("/maps/level.tmj", Kind::Tmx), "/maps/level.tmx");
    EXPECT_EQ(MapSaveFormats::WithExtension("/maps/level.v2.json", Kind::Tmx),
              "/maps/level.v2.tmx");
    EXPECT_EQ(MapSaveFormats::WithExtension("/maps/level", Kind::Tmx), "/maps/level.tmx");
    EXPECT_EQ(MapSaveFormats::WithExtension("/maps/level.tmx", Kind::Tmj), "/maps/level.tmj");
    EXPECT_EQ(MapSaveFormats::WithExtension("/maps/level.tmx", Kind::Csv), "/maps/level.csv");
}

}  // namespace
