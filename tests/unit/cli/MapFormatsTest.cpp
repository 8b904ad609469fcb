// The editor's map text as a format, the registry of formats, and what a map's cells hold.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CsvFormat.h"
#include "MapFormats.h"
#include "MapTextFormat.h"
#include "MapUsage.h"
#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

// Binary mode keeps the carriage returns that the byte comparisons depend on. A fixture that
// cannot be opened comes back as an empty string, not as a failure here.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TESSARY_MAP_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Write(const IMapFormat& format, const TileMap& map) {
    std::ostringstream out;
    FormatError error;
    EXPECT_TRUE(format.Write(map, nullptr, out, error)) << error.message;
    return out.str();
}

std::optional<TileMap> Read(const IMapFormat& format, std::string bytes, FormatError& error) {
    return format.Read(bytes, {}, error);
}

}  // namespace

TEST(MapFormats, ChoosesTheFormatByExtensionIgnoringCase) {
    const struct {
        const char* path;
        MapFormatKind kind;
    } cases[] = {{"a.tmx", MapFormatKind::Tmx},        {"dir/A.TMX", MapFormatKind::Tmx},
                 {"a.tmj", MapFormatKind::Tmj},        {"a.json", MapFormatKind::Tmj},
                 {"a.csv", MapFormatKind::Csv},        {"a.Csv", MapFormatKind::Csv},
                 {"a.map", MapFormatKind::MapText},    {"a", MapFormatKind::MapText},
                 {"-", MapFormatKind::MapText},        {"d.csv/a", MapFormatKind::MapText},
                 {"a.csv.bak", MapFormatKind::MapText}};
    // Only what follows the last dot of the file name counts: the ".csv" of a folder in "d.csv/a"
    // and the inner one in "a.csv.bak" are passed over. Whatever is not recognised, "-" included,
    // falls to the map text.
    for (const auto& c : cases) EXPECT_EQ(FormatKindForPath(c.path), c.kind) << c.path;
    EXPECT_NE(FormatForPath("a.map"), nullptr);
    EXPECT_NE(FormatForPath("a.csv"), nullptr);
    EXPECT_FALSE(FormatForPath("a.csv")->NeedsTileset());
}

// Through CSV and back, every fixture the editor opens whole comes out as the editor saves it.
TEST(MapTextFormat, RoundTripsThroughCsvByteForByte) {
    const MapTextFormat mapText;
    const CsvFormat csv;
    for (const char* name : {"worked-example.map", "three-by-two-crlf.map", "extreme-values.map",
                             "below-minus-one.map", "empty-map.map", "ends-after-digits.map"}) {
        FormatError error;
        const auto map = Read(mapText, Fixture(name), error);
        ASSERT_TRUE(map) << name << ": " << error.message;
        // The first save is the yardstick, not the fixture's own bytes, because a save writes only
        // the used block and may be shorter than what was read.
        const std::string saved = Write(mapText, *map);
        // CSV carries the whole grid, unused cells too, so both sides go through the map text
        // writer before they are compared.
        const auto throughCsv = Read(csv, Write(csv, *map), error);
        ASSERT_TRUE(throughCsv) << name << ": " << error.message;
        EXPECT_EQ(Write(mapText, *throughCsv), saved) << name;
        // Saving must also be stable: reading a saved text and saving it again changes no byte.
        const auto again = Read(mapText, saved, error);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(Write(mapText, *again), saved) << name;
    }
    FormatError error;
    const auto example = Read(mapText, Fixture("worked-example.map"), error);
    ASSERT_TRUE(example);
    // The text holds each cell one higher than its tile number, in at least two digits: tile 0 is
    // 01, tile 12 is 13, and an empty cell, -1, is 00. No line end follows the last row.
    EXPECT_EQ(Write(mapText, *example), "3|2\r\n01|00|06\r\n00|13|00");
}

TEST(MapTextFormat, SavesOnlyTheUsedBlockAndOneCellOfAnEmptyMap) {
    const MapTextFormat mapText;
    EXPECT_EQ(Write(mapText, TileMap{4, 3, std::vector<int32_t>(12, kEmptyCell)}), "1|1\r\n00");
    TileMap map{4, 3, std::vector<int32_t>(12, kEmptyCell)};
    // Cells lie row by row, so index 5 is column 1, row 1. The used block then reaches from the
    // corner to that cell, 2 x 2, and tile 9 is saved as 10.
    map.cells[1 + 1 * 4] = 9;
    EXPECT_EQ(Write(mapText, map), "2|2\r\n00|00\r\n00|10");
}

TEST(MapTextFormat, ReadsShortFilesWholeAndRefusesDamagedAndBadHeaders) {
    const MapTextFormat mapText;
    FormatError error;
    // The header promises six cells and the text ends after two. Running out of text is not
    // damage: the other four cells stay empty.
    const auto shortMap = Read(mapText, "3|2\r\n01|02", error);
    ASSERT_TRUE(shortMap);
    EXPECT_EQ(shortMap->cells, (std::vector<int32_t>{0, 1, -1, -1, -1, -1}));

    const struct {
        const char* text;
        std::string message;
        uint64_t line, column;
    } cases[] = {
        {"3|2\r\n01|02|03\r\n04|xx|06", std::string(StringTable::LoadString(IDS_CLI_MAP_DAMAGED)),
         3, 4},
        {"three|two", std::string(StringTable::LoadString(IDS_CLI_HEADER_UNREADABLE)), 0, 0},
        {"0|5\r\n", std::string(StringTable::LoadString(IDS_CLI_HEADER_NOT_POSITIVE)), 0, 0},
        {"65536|65536\r\n", MessageText::CliMapTooLarge(kMaxMapCells), 0, 0},
        {"4294967297|1\r\n", MessageText::CliMapTooLarge(kMaxMapCells), 0, 0},
    };
    for (const auto& c : cases) {
        // Cleared each time, or the place of the damaged cell would still stand in the header
        // cases, which expect 0 and 0.
        error = {};
        EXPECT_FALSE(Read(mapText, c.text, error)) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
    }
}

TEST(MapUsage, CountsPaintedAndDistinctTilesAndTheUsedBlock) {
    const TileMap empty{3, 2, std::vector<int32_t>(6, kEmptyCell)};
    const MapUsage none = MapUsage::Of(empty);
    // Even with nothing painted the block is 1 x 1, which agrees with the single cell that an
    // empty map saves.
    EXPECT_EQ(none.usedColumns, 1u);
    EXPECT_EQ(none.usedRows, 1u);
    EXPECT_EQ(none.paintedCells, 0u);
    EXPECT_EQ(none.distinctTiles, 0u);

    // Small and large numbers are counted apart; values below -1 count as empty.
    const TileMap map{4, 3, {5, -1, 5, -9, -1, 70000, 2, -1, -1, -1, 70000, -1}};
    // Row by row the map is 5 -1 5 -9, then -1 70000 2 -1, then -1 -1 70000 -1. Five cells are
    // painted with the tiles 2, 5 and 70000. The -9 in the fourth column does not widen the block,
    // so it stays three columns wide.
    const MapUsage usage = MapUsage::Of(map);
    EXPECT_EQ(usage.usedColumns, 3u);
    EXPECT_EQ(usage.usedRows, 3u);
    EXPECT_EQ(usage.paintedCells, 5u);
    EXPECT_EQ(usage.distinctTiles, 3u);
    EXPECT_EQ(usage.largestTile, 70000);
}
