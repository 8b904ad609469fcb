/*
 * Tests TmjFormat on Tiled's JSON maps, mostly by reading and in the last test by writing. Input
 * comes from fixtures or is built as text by MapWith and InfiniteMap, whose fixed line breaks give
 * the expected error places their meaning. ReadWith returns the map or the error, and tests assert
 * that a map is there before they look into it. The chunk edge cases are run by the shared
 * helpers, which take InfiniteMap as the function that writes their files.
 */
#include "TmjFormat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MessageText.h"
#include "StringTable.h"
#include "TiledFormatTestSupport.h"
#include "resource.h"

namespace {

const TmjFormat kTmj;

// Messages without arguments are fetched by id, so the tests compare with the string table and not
// with a copy of its wording.
std::string Text(unsigned id) { return std::string(StringTable::LoadString(id)); }

// A one-layer map of 2 x 1 cells with the given layer fields.
std::string MapWith(const std::string& layerFields) {
    return "{\"orientation\":\"orthogonal\",\"tilesets\":[{\"firstgid\":1}],\n"
           "\"layers\":[{\"type\":\"tilelayer\",\"width\":2,\"height\":1,\n" +
           layerFields + "}]}";
}

// An infinite map of those chunks: its layer at line 2, column 11, chunk n on line 3 + n.
std::string InfiniteMap(const std::vector<ChunkAt>& chunks) {
    std::string map =
        "{\"orientation\":\"orthogonal\",\"tilesets\":[{\"firstgid\":1}],\n"
        "\"layers\":[{\"type\":\"tilelayer\",\"name\":\"a\",\"chunks\":[\n";
    for (std::size_t n = 0; n < chunks.size(); ++n) {
        const ChunkAt& c = chunks[n];
        map += std::string(n == 0 ? "" : ",\n") + "{\"x\":" + std::to_string(c.x) +
               ",\"y\":" + std::to_string(c.y) + ",\"width\":" + std::to_string(c.width) +
               ",\"height\":" + std::to_string(c.height) + ",\"data\":[" + ChunkGids(c, n) + "]}";
    }
    return map + "\n]}]}\n";
}

TEST(TmjRead, ArrayAndCompressedDataGiveTheSameCells) {
    for (const char* name : {"csv.tmj", "base64-zlib.tmj"}) {
        const Reading reading = ReadWith(kTmj, Fixture(name));
        ASSERT_TRUE(reading.map) << name << ": " << reading.error;
        EXPECT_EQ(*reading.map, SmallMap()) << name;
    }
}

TEST(TmjRead, Base64MayEscapeItsSlashes) {
    // Gids 252 and 1; JSON may write the "/" that begins their base64 as "\/".
    const Reading reading =
        ReadWith(kTmj, MapWith("\"encoding\":\"base64\",\"data\":\"\\/AAAAAEAAAA=\""));
    ASSERT_TRUE(reading.map) << reading.error;
    // A gid is four bytes, lowest first, so "/AAAAAEAAAA=" decodes to FC 00 00 00 01 00 00 00, or
    // 252 and 1. Taking off the firstgid of 1 leaves tiles 251 and 0.
    EXPECT_EQ(reading.map->cells, (std::vector<int32_t>{251, 0}));
}

TEST(TmjRead, InfiniteMapBecomesTheBlockOfItsChunks) {
    const Reading reading = ReadWith(kTmj, Fixture("infinite.tmj"));
    ASSERT_TRUE(reading.map) << reading.error;
    // Tiles 0 to 3 fill the top left corner, 4 and 5 stand near the bottom right, and the
    // remaining cells of the block are -1.
    EXPECT_EQ(*reading.map, (TileMap{6, 4, {0,  1,  -1, -1, -1, -1,  //
                                            2,  3,  -1, -1, -1, -1,  //
                                            -1, -1, -1, -1, 4,  -1,  //
                                            -1, -1, -1, -1, -1, 5}}));
}

TEST(TmjRead, ChunksAtTheEdgesOfTheCoordinatesGiveTheirBlockOrAreRefused) {
    // A block or a chunk too large is told at its layer.
    ExpectEdgeChunkLayouts(kTmj, InfiniteMap, [](int) { return Place{2, 11}; });
}

TEST(TmjRead, ChunkPlacesAndSizesOutOfRangeAreRefusedWhereTheyStand) {
    // With one-digit values before them, x starts at column 6, y at 12, width at 22 and height at
    // 33. In the last case x is 2147483647, nine digits longer, which moves the second gid to
    // column 54.
    ExpectChunkValuesRefused(kTmj, InfiniteMap, 3, {6, 12, 22, 33, 22, 54});
}

TEST(TmjRead, ReadsTheFirstTileLayerOrTheOneNamedInsideAGroup) {
    struct Case {
        std::string layer;
        std::vector<int32_t> cells;
    };
    // An empty name asks for the first tile layer; "top" has to be looked for inside a group.
    for (const Case& c : std::vector<Case>{{"", {0, 1}}, {"top", {-1, 2}}}) {
        ReadOptions options;
        options.layer = c.layer;
        const Reading reading = ReadWith(kTmj, Fixture("two-layers.tmj"), options);
        ASSERT_TRUE(reading.map) << c.layer << ": " << reading.error;
        EXPECT_EQ(reading.map->cells, c.cells) << c.layer;
    }
    ReadOptions missing;
    missing.layer = "above";  // a group, not a tile layer
    EXPECT_EQ(ReadWith(kTmj, Fixture("two-layers.tmj"), missing).error.message,
              MessageText::TiledLayerNotFound("above"));
}

TEST(TmjRead, RefusesFlipsOtherTilesetsAndOtherOrientations) {
    struct Case {
        const char* name;
        std::string message;
        uint64_t line;
    };
    const std::vector<Case> cases = {
        {"flips.tmj", MessageText::TiledFlippedCell(2, 0, 0x80000006u), 10},
        {"two-tilesets.tmj", MessageText::TiledOtherTileset(1, 0, 7), 9},
        {"isometric.tmj", MessageText::TiledNotOrthogonal("isometric"), 23},
    };
    for (const Case& c : cases) {
        const Reading reading = ReadWith(kTmj, Fixture(c.name));
        EXPECT_FALSE(reading.map) << c.name;
        EXPECT_EQ(reading.error.message, c.message) << c.name;
        EXPECT_EQ(reading.error.line, c.line) << c.name;
    }
    // With dropFlips the same file reads as a plain map: 0x80000006 without its top bit is gid 6,
    // which is tile 5, the value SmallMap has at column 2, row 0.
    ReadOptions options;
    options.dropFlips = true;
    const Reading dropped = ReadWith(kTmj, Fixture("flips.tmj"), options);
    ASSERT_TRUE(dropped.map) << dropped.error;
    EXPECT_EQ(*dropped.map, SmallMap());
}

TEST(TmjRead, DamagedFilesSayWhatAndWhere) {
    struct Case {
        std::string bytes;
        std::string message;
        uint64_t line;
        uint64_t column;
    };
    // A place of 0:0 goes with errors that have no position. Otherwise the column is that of the
    // value at fault: in "data":[1,-2] the bracket is at column 8 and the second gid at 11. Bad
    // base64 is told at the character itself, the "!" at column 39. 4294967296 is one more than 32
    // bits hold, and "AQAAAA" decodes to four bytes, one gid where two are needed.
    const std::vector<Case> cases = {
        {"", Text(IDS_TILED_NOT_JSON), 0, 0},
        {"[1, 2]", Text(IDS_TILED_NO_MAP), 0, 0},
        {"{\"type\":\"tileset\"}", Text(IDS_TILED_NO_MAP), 1, 9},
        {"{\"orientation\":\"orthogonal\"}", Text(IDS_TILED_NO_TILE_LAYER), 0, 0},
        {MapWith("\"data\":[1]"), MessageText::TiledDataCannotFill(2), 3, 8},
        {MapWith("\"data\":[1,2,3]"), MessageText::TiledDataCannotFill(2), 3, 8},
        {MapWith("\"data\":[1,\"2\"]"), Text(IDS_TILED_BAD_GID), 3, 11},
        {MapWith("\"data\":[1,-2]"), Text(IDS_TILED_BAD_GID), 3, 11},
        {MapWith("\"data\":[1,4294967296]"), Text(IDS_TILED_BAD_GID), 3, 11},
        {MapWith("\"data\":[1,2.5]"), Text(IDS_TILED_BAD_GID), 3, 11},
        {MapWith("\"encoding\":\"base64\",\"data\":\"AQAAAA\""),
         MessageText::TiledDataCannotFill(2), 3, 28},
        {MapWith("\"encoding\":\"base64\",\"data\":\"AQAAAAIAAA!=\""), Text(IDS_TILED_BAD_BASE64),
         3, 39},
        {MapWith("\"encoding\":\"base64\",\"compression\":\"zlib\",\"data\":\"AQAAAAIAAAA=\""),
         Text(IDS_TILED_BAD_COMPRESSED), 3, 50},
        {MapWith("\"encoding\":\"base64\",\"compression\":\"zstd\",\"data\":\"AAAA\""),
         MessageText::TiledBadCompression("zstd"), 2, 11},
        {MapWith("\"width\":0,\"data\":[]"), MessageText::TiledBadNumber("width", 1, 4294967295), 3,
         9},
        {MapWith("\"width\":65536,\"height\":65536,\"data\":[1]"),
         MessageText::TiledLayerTooLarge(65536, 65536, kMaxMapCells), 2, 11},
        {MapWith("\"data\":[1,2]").substr(0, 90), Text(IDS_TILED_NOT_JSON), 0, 0},
    };
    for (const Case& c : cases) {
        const Reading reading = ReadWith(kTmj, c.bytes);
        EXPECT_FALSE(reading.map) << c.bytes;
        EXPECT_EQ(reading.error.message, c.message) << c.bytes;
        EXPECT_EQ(reading.error.line, c.line) << c.bytes;
        EXPECT_EQ(reading.error.column, c.column) << c.bytes;
    }
}

TEST(TmjRead, HostileFilesAreRefusedWithoutAllocatingOrOverflowingTheStack) {
    // The TMX fixture's stream that inflates to 16 MiB, here for a layer of 2 cells.
    const std::string tmx = Fixture("zlib-bomb.tmx");
    // Skips the six characters of the marker and the white space after it, then takes the data up
    // to the end of its line, since a raw line break may not stand in a JSON string.
    const std::size_t start = tmx.find_first_not_of(" \n", tmx.find("zlib\">") + 6);
    const std::string bomb = tmx.substr(start, tmx.find('\n', start) - start);
    std::string nestedGroups;
    // Opened and closed equally often, so the text is well-formed JSON and depth alone is the
    // reason to refuse it.
    for (int i = 0; i < 100000; ++i) nestedGroups += "{\"type\":\"group\",\"layers\":[";
    for (int i = 0; i < 100000; ++i) nestedGroups += "]}";
    struct Case {
        std::string bytes;
        std::string message;
    };
    // One stream is tried against two layer sizes. Two cells need 8 bytes, so 16 MiB is too long;
    // 16384 x 16384 is 268435456 cells, or 1 GiB of gids, which 16 MiB cannot fill.
    const std::vector<Case> cases = {
        {MapWith("\"encoding\":\"base64\",\"compression\":\"zlib\",\"data\":\"" + bomb + "\""),
         MessageText::TiledDataTooLong(2)},
        {MapWith("\"width\":16384,\"height\":16384,\"encoding\":\"base64\",\"compression\":"
                 "\"zlib\",\"data\":\"" +
                 bomb + "\""),
         MessageText::TiledDataCannotFill(268435456)},
        {"{\"layers\":[" + nestedGroups + "]}", Text(IDS_TILED_GROUPS_TOO_DEEP)},
        // Never descended into: its top is an array, not a map.
        {std::string(100000, '[') + std::string(100000, ']'), Text(IDS_TILED_NO_MAP)},
    };
    for (const Case& c : cases) {
        const Reading reading = ReadWith(kTmj, c.bytes);
        // Cut to 200 characters because the nested groups alone run to 2.8 million.
        EXPECT_FALSE(reading.map) << c.bytes.substr(0, 200);
        EXPECT_EQ(reading.error.message, c.message) << c.bytes.substr(0, 200);
    }
}

// The counterpart of the refusal of 100000 groups: a limit on depth must still let 400 through.
TEST(TmjRead, FindsALayerInsideFourHundredNestedGroups) {
    std::string open;
    std::string close;
    for (int i = 0; i < 400; ++i) {
        open += "{\"type\":\"group\",\"layers\":[";
        close += "]}";
    }
    const std::string file = "{\"layers\":[" + open +
                             "{\"type\":\"tilelayer\",\"width\":1,\"height\":1,\"data\":[4]}" +
                             close + "]}";
    const Reading reading = ReadWith(kTmj, file);
    ASSERT_TRUE(reading.map) << reading.error;
    // This file lists no tilesets, and gid 4 is still expected to give tile 3, as with a firstgid
    // of 1.
    EXPECT_EQ(reading.map->cells, std::vector<int32_t>{3});
}

TEST(TmjWrite, WritesTiledsLayoutWithOneEmbeddedTileset) {
    // An image of 384 x 256 with tiles of 32 x 32 has 12 columns and 8 rows, hence 96 tiles. The
    // quotes in the path check escaping, both in the image and in the name, which is the path
    // without its folder and extension.
    const TilesetInfo tileset{"art/\"quoted\".bmp", 384, 256, 32, 32};
    std::ostringstream out;
    FormatError error;
    ASSERT_TRUE(kTmj.Write(SmallMap(), &tileset, out, error)) << error;
    const std::string text = out.str();
    // Tiles are written as gids, one higher than in the map, so -1 becomes 0 and 12 becomes 13,
    // with a new line for the second row.
    EXPECT_NE(text.find("\"data\":[1, 0, 6,\n            0, 13, 0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"image\":\"art/\\\"quoted\\\".bmp\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\":\"\\\"quoted\\\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"tilecount\":96"), std::string::npos) << text;
    EXPECT_NE(text.find("\"columns\":12"), std::string::npos) << text;
}

}  // namespace
