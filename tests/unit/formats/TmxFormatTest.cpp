/*
 * Tests reading and writing of Tiled's TMX maps through one shared format object. Read tests hand
 * a fixture or a map built in the test to ReadWith, then compare the resulting map, or the
 * message, line and column of the error. Tile numbers in a file count from the tileset's firstgid
 * and 0 means no tile, so number 1 is cell 0 and an empty cell is -1. Write tests run on a string
 * stream and compare the whole text, or check that a refused map leaves the stream empty.
 */
#include "TmxFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageText.h"
#include "StringTable.h"
#include "TiledFormatTestSupport.h"
#include "resource.h"

namespace {

const TmxFormat kTmx;

// Expected messages come from the same string table as the program's texts, so rewording a
// resource does not break a test.
std::string Text(unsigned id) { return std::string(StringTable::LoadString(id)); }

// A one-layer map of the given size around the given <data> element.
std::string MapWith(const std::string& data, const std::string& size = "width=\"2\" height=\"1\"") {
    return "<map orientation=\"orthogonal\" " + size +
           ">\n<tileset firstgid=\"1\" source=\"t.tsx\"/>\n<layer name=\"a\" " + size + ">\n" +
           data + "\n</layer>\n</map>\n";
}

// An infinite map of those chunks in CSV: its data on line 4, chunk n on line 5 + n.
std::string InfiniteMap(const std::vector<ChunkAt>& chunks) {
    std::string map =
        "<map orientation=\"orthogonal\" infinite=\"1\">\n<tileset firstgid=\"1\"/>\n"
        "<layer name=\"a\">\n<data encoding=\"csv\">\n";
    for (std::size_t n = 0; n < chunks.size(); ++n) {
        const ChunkAt& c = chunks[n];
        // Attribute order and spacing fix the columns that the range test expects. With values of
        // one character, x stands at column 11, y at 17, width at 27 and height at 38.
        map += "<chunk x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
               "\" width=\"" + std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) +
               "\">" + ChunkGids(c, n) + "</chunk>\n";
    }
    return map + "</data>\n</layer>\n</map>\n";
}

TEST(TmxRead, EveryEncodingGivesTheSameCells) {
    for (const char* name : {"csv.tmx", "base64.tmx", "base64-zlib.tmx", "base64-gzip.tmx",
                             "xml-tiles.tmx", "tileset-reference.tmx"}) {
        const Reading reading = ReadWith(kTmx, Fixture(name));
        // The assertion must come before the map is dereferenced, as a refused file leaves it
        // empty. It also ends the test, so the remaining names are not tried.
        ASSERT_TRUE(reading.map) << name << ": " << reading.error;
        EXPECT_EQ(*reading.map, SmallMap()) << name;
    }
}

// The corner of the block is the smallest chunk position, and each chunk is shifted by it. The
// chunk at (2, 0) moves to column 2 - (-2) = 4 and row 0 - (-2) = 2, where cell 4 stands below.
// Places that no chunk covers are filled with -1.
TEST(TmxRead, InfiniteMapBecomesTheBlockOfItsChunks) {
    // Chunks at (-2, -2) and (2, 0), each 2 x 2: the block runs from (-2, -2) to (4, 2).
    const TileMap expected{6, 4, {0,  1,  -1, -1, -1, -1,  //
                                  2,  3,  -1, -1, -1, -1,  //
                                  -1, -1, -1, -1, 4,  -1,  //
                                  -1, -1, -1, -1, -1, 5}};
    for (const char* name : {"infinite.tmx", "infinite-csv.tmx"}) {
        const Reading reading = ReadWith(kTmx, Fixture(name));
        ASSERT_TRUE(reading.map) << name << ": " << reading.error;
        EXPECT_EQ(*reading.map, expected) << name;
    }
}

TEST(TmxRead, ChunksAtTheEdgesOfTheCoordinatesGiveTheirBlockOrAreRefused) {
    // The data of the layer, or the chunk's own line.
    ExpectEdgeChunkLayouts(kTmx, InfiniteMap, [](int chunk) {
        return chunk < 0 ? Place{4, 2} : Place{5u + chunk, 2};
    });
}

TEST(TmxRead, ChunkPlacesAndSizesOutOfRangeAreRefusedWhereTheyStand) {
    // The 5 matches the line on which InfiniteMap puts its first chunk.
    ExpectChunkValuesRefused(kTmx, InfiniteMap, 5, {11, 17, 27, 38, 27, 52});
}

TEST(TmxRead, FlippedTileIsRefusedAtItsCellUnlessFlipsAreDropped) {
    const Reading refused = ReadWith(kTmx, Fixture("flips.tmx"));
    EXPECT_FALSE(refused.map);
    // The arguments are column, row and the raw number with its flag. The top bit marks a flip in
    // TMX, and the rest is 6, which is cell 5.
    EXPECT_EQ(refused.error.message, MessageText::TiledFlippedCell(2, 0, 0x80000006u));
    EXPECT_EQ(refused.error.line, 8u);
    EXPECT_EQ(refused.error.column, 5u);

    ReadOptions options;
    // With flips dropped the flag is masked off and the tile itself is kept, so the result equals
    // the map without flips.
    options.dropFlips = true;
    const Reading dropped = ReadWith(kTmx, Fixture("flips.tmx"), options);
    ASSERT_TRUE(dropped.map) << dropped.error;
    EXPECT_EQ(*dropped.map, SmallMap());
}

TEST(TmxRead, ReadsTheFirstTileLayerOrTheOneNamed) {
    struct Case {
        std::string layer;
        std::vector<int32_t> cells;
    };
    // An empty name selects the first tile layer, which here gives the same cells as "ground".
    for (const Case& c : std::vector<Case>{{"", {0, 1}}, {"ground", {0, 1}}, {"top", {-1, 2}}}) {
        ReadOptions options;
        options.layer = c.layer;
        const Reading reading = ReadWith(kTmx, Fixture("two-layers.tmx"), options);
        ASSERT_TRUE(reading.map) << c.layer << ": " << reading.error;
        EXPECT_EQ(reading.map->cells, c.cells) << c.layer;
    }
    // A name that matches nothing is an error and does not fall back to the first layer.
    ReadOptions missing;
    missing.layer = "sky";
    const Reading reading = ReadWith(kTmx, Fixture("two-layers.tmx"), missing);
    EXPECT_FALSE(reading.map);
    EXPECT_EQ(reading.error.message, MessageText::TiledLayerNotFound("sky"));
}

TEST(TmxRead, AcceptsWhatXmlAllowsAroundTheData) {
    // In turn: a byte order mark, CRLF line ends between numbers, a CDATA section, a comment
    // before the numbers, base64 broken and indented by white space, and base64 without its
    // padding. The unpadded text has 11 characters, or 66 bits, which still hold the 64 bits of
    // two cells.
    const std::vector<std::string> files = {
        "\xEF\xBB\xBF" + MapWith("<data encoding=\"csv\">1,2</data>"),
        MapWith("<data encoding=\"csv\">\r\n1,\r\n2\r\n</data>"),
        MapWith("<data encoding=\"csv\"><![CDATA[1,2]]></data>"),
        MapWith("<data encoding=\"csv\"><!-- painted by hand -->1,2</data>"),
        MapWith("<data encoding=\"base64\">\n  AQAA\n  AAIAAAA=\n</data>"),
        MapWith("<data encoding=\"base64\">AQAAAAIAAAA</data>"),
    };
    for (const std::string& file : files) {
        const Reading reading = ReadWith(kTmx, file);
        ASSERT_TRUE(reading.map) << file << ": " << reading.error;
        EXPECT_EQ(reading.map->cells, (std::vector<int32_t>{0, 1})) << file;
    }
}

TEST(TmxRead, LayerNameIsMatchedWithItsEntitiesReplaced) {
    ReadOptions options;
    // XML cannot hold a bare ampersand in an attribute, so this name matches only if the file's
    // name is unescaped before the comparison.
    options.layer = "Ground & walls";
    const Reading reading = ReadWith(kTmx, Fixture("tileset-reference.tmx"), options);
    ASSERT_TRUE(reading.map) << reading.error;
    EXPECT_EQ(*reading.map, SmallMap());
}

TEST(TmxRead, FindsALayerBehindDeeplyNestedGroups) {
    std::string groups;
    // The nest is deep enough to exhaust the stack of a search that recurses once per group. It
    // holds no layer, so the search has to come all the way back out to reach the group after it.
    for (int i = 0; i < 200000; ++i) groups += "<group>";
    for (int i = 0; i < 200000; ++i) groups += "</group>";
    const std::string file = "<map>" + groups +
                             "<group><layer name=\"deep\" width=\"1\" height=\"1\">"
                             "<data encoding=\"csv\">3</data></layer></group></map>";
    ReadOptions options;
    options.layer = "deep";
    const Reading reading = ReadWith(kTmx, file, options);
    ASSERT_TRUE(reading.map) << reading.error;
    EXPECT_EQ(reading.map->cells, std::vector<int32_t>{2});
}

TEST(TmxRead, CellOfAnotherTilesetIsRefusedAtItsPlace) {
    const Reading reading = ReadWith(kTmx, Fixture("two-tilesets.tmx"));
    EXPECT_FALSE(reading.map);
    EXPECT_EQ(reading.error.message, MessageText::TiledOtherTileset(1, 0, 7));
    EXPECT_EQ(reading.error.line, 6u);
    EXPECT_EQ(reading.error.column, 26u);
}

TEST(TmxRead, OnlyOrthogonalMapsAreRead) {
    const Reading reading = ReadWith(kTmx, Fixture("isometric.tmx"));
    EXPECT_FALSE(reading.map);
    EXPECT_EQ(reading.error.message, MessageText::TiledNotOrthogonal("isometric"));
    EXPECT_EQ(reading.error.line, 2u);
}

TEST(TmxRead, HostileFilesAreRefusedWithoutAllocatingOrExpanding) {
    // Comparing the exact message shows which check stopped the file, not just that something did.
    struct Case {
        const char* name;
        std::string message;
    };
    // In the first case 27 characters carry 162 bits, or 20 whole bytes, which make five cells of
    // 4 bytes where six need 24.
    const std::vector<Case> cases = {
        // 27 of 32 base64 characters: five of six cells.
        {"truncated-base64.tmx", MessageText::TiledDataTooShort(6, 5)},
        // Inflates to 16 MiB for a layer of 24 bytes: stopped when it passes them.
        {"zlib-bomb.tmx", MessageText::TiledDataTooLong(6)},
        // Announces 2^28 cells with 30 bytes of data: refused before the layer is allocated.
        {"huge-layer.tmx", MessageText::TiledDataCannotFill(268435456)},
        // 65536 x 65536 is 0 in 32 bits.
        {"size-overflow.tmx", MessageText::TiledLayerTooLarge(65536, 65536, kMaxMapCells)},
        // The entity stays an unexpanded reference, which is no tile number.
        {"billion-laughs.tmx", Text(IDS_TILED_BAD_GID)},
    };
    for (const Case& c : cases) {
        const Reading reading = ReadWith(kTmx, Fixture(c.name));
        EXPECT_FALSE(reading.map) << c.name;
        EXPECT_EQ(reading.error.message, c.message) << c.name;
    }
}

TEST(TmxRead, DamagedFilesSayWhatAndWhere) {
    struct Case {
        std::string bytes;
        std::string message;
        // Lines and columns count from 1. Both are 0 when the fault is something absent from the
        // whole file, such as the map element, and so has no place.
        uint64_t line;
        uint64_t column;
    };
    // The CSV start tag takes 21 characters, so its numbers begin at column 22 and the second one,
    // after "1,", at 24. Data that ends too early is reported at column 27, where the closing tag
    // begins after the five characters. A lone "1" is refused sooner, at the element, because one
    // byte cannot hold two cells. The value 4294967296 is 2^32, one more than 32 bits can hold.
    const std::vector<Case> cases = {
        {"<map><layer", Text(IDS_TILED_NOT_XML), 1, 11},
        {"<?xml version=\"1.0\"?>\n<tileset/>", Text(IDS_TILED_NO_MAP), 0, 0},
        {"<map>\n<objectgroup/>\n</map>", Text(IDS_TILED_NO_TILE_LAYER), 0, 0},
        {MapWith(""), Text(IDS_TILED_NO_DATA), 3, 2},
        {MapWith("<data encoding=\"csv\">1</data>"), MessageText::TiledDataCannotFill(2), 4, 2},
        {MapWith("<data encoding=\"csv\">1,   </data>"), MessageText::TiledDataTooShort(2, 1), 4,
         27},
        {MapWith("<data encoding=\"csv\">1,2,3</data>"), MessageText::TiledDataTooLong(2), 4, 26},
        {MapWith("<data encoding=\"csv\">1,x</data>"), Text(IDS_TILED_BAD_GID), 4, 24},
        {MapWith("<data encoding=\"csv\">1,,2</data>"), Text(IDS_TILED_BAD_GID), 4, 24},
        {MapWith("<data encoding=\"csv\">1 2</data>"), Text(IDS_TILED_BAD_GID), 4, 24},
        {MapWith("<data encoding=\"csv\">1,4294967296</data>"), Text(IDS_TILED_BAD_GID), 4, 24},
        {MapWith("<data encoding=\"csv\">1,-1</data>"), Text(IDS_TILED_BAD_GID), 4, 24},
        {MapWith("<data encoding=\"base64\">AQAA!AAA</data>"), Text(IDS_TILED_BAD_BASE64), 4, 29},
        {MapWith("<data encoding=\"base64\">AQAAAAIAAAA=x</data>"), Text(IDS_TILED_BAD_BASE64), 4,
         37},
        {MapWith("<data encoding=\"base64\" compression=\"zlib\">AQAAAAIAAAA=</data>"),
         Text(IDS_TILED_BAD_COMPRESSED), 4, 44},
        {MapWith("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"),
         MessageText::TiledBadCompression("zstd"), 4, 38},
        {MapWith("<data encoding=\"hex\">00</data>"), MessageText::TiledBadEncoding("hex"), 4, 17},
        {MapWith("<data encoding=\"csv\">1,2</data>", "width=\"0\" height=\"1\""),
         MessageText::TiledBadNumber("width", 1, 4294967295), 1, 38},
        {MapWith("<data encoding=\"csv\">1,2</data>", "width=\"2\" height=\"99999999999\""),
         MessageText::TiledBadNumber("height", 1, 4294967295), 1, 49},
    };
    // The column of a bad attribute is that of its value, not its name: on the map's line, width's
    // value starts at 38 and height's at 49.
    for (const Case& c : cases) {
        const Reading reading = ReadWith(kTmx, c.bytes);
        EXPECT_FALSE(reading.map) << c.bytes;
        EXPECT_EQ(reading.error.message, c.message) << c.bytes;
        EXPECT_EQ(reading.error.line, c.line) << c.bytes;
        EXPECT_EQ(reading.error.column, c.column) << c.bytes;
    }
}

TEST(TmxRead, PlacesStayRightWhereTheParserOverwroteLineEnds) {
    // The parser ends each name in place, here on the line ends after "map" and "layer".
    const std::string bytes =
        "<map\norientation=\"orthogonal\">\n<layer\nwidth=\"2\" height=\"1\">\n"
        "<data encoding=\"csv\">\n1,\n  x</data></layer></map>";
    const Reading reading = ReadWith(kTmx, bytes);
    EXPECT_EQ(reading.error.message, Text(IDS_TILED_BAD_GID));
    EXPECT_EQ(reading.error.line, 7u);
    EXPECT_EQ(reading.error.column, 3u);
}

TEST(TmxWrite, WritesTiledsLayoutWithOneEmbeddedTileset) {
    // The image is 390 pixels wide, which fits 12 tiles of 32 with 6 pixels left over, and 256 /
    // 32 gives 8 rows, hence 96 tiles. The tileset's name is the file name without folder and
    // extension.
    const TilesetInfo tileset{"../art/tiles & more.bmp", 390, 256, 32, 32};
    std::ostringstream out;
    FormatError error;
    ASSERT_TRUE(kTmx.Write(SmallMap(), &tileset, out, error)) << error;
    // Each cell is written as its value plus 1, so 12 becomes 13 and an empty cell 0. Rows end in
    // a comma except the last, since a trailing comma would announce another number.
    EXPECT_EQ(out.str(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
              "width=\"3\" height=\"2\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" "
              "nextlayerid=\"2\" nextobjectid=\"1\">\n"
              " <tileset firstgid=\"1\" name=\"tiles &amp; more\" tilewidth=\"32\" "
              "tileheight=\"32\" tilecount=\"96\" columns=\"12\">\n"
              "  <image source=\"../art/tiles &amp; more.bmp\" width=\"390\" height=\"256\"/>\n"
              " </tileset>\n"
              " <layer id=\"1\" name=\"Tile Layer 1\" width=\"3\" height=\"2\">\n"
              "  <data encoding=\"csv\">\n"
              "1,0,6,\n"
              "0,13,0\n"
              "</data>\n"
              " </layer>\n"
              "</map>\n");
}

TEST(TmxWrite, RefusesWhatItCannotWriteBeforeWritingAnything) {
    const TilesetInfo tileset{"t.bmp", 64, 64, 16, 16};
    struct Case {
        TileMap map;
        TilesetInfo tileset;
        std::string message;
    };
    // The first cell plus 1 is 0x10000000, which reaches into the top four bits that TMX keeps for
    // flags. The next two have a tile of width 0 and one of 65 pixels in an image of 64. The last
    // claims 2 x 2 cells but holds only two.
    const std::vector<Case> cases = {
        {{2, 1, {0, 0x0FFFFFFF}}, tileset, MessageText::TiledCellTooLarge(1, 0, 0x0FFFFFFF)},
        {{2, 1, {0, 0}}, {"t.bmp", 64, 64, 0, 16}, MessageText::TileSizeRefused(64, 64, 0, 16)},
        {{2, 1, {0, 0}}, {"t.bmp", 64, 64, 16, 65}, MessageText::TileSizeRefused(64, 64, 16, 65)},
        {{2, 2, {0, 0}}, tileset, Text(IDS_TILED_WRITE_FAILED)},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        FormatError error;
        EXPECT_FALSE(kTmx.Write(c.map, &c.tileset, out, error)) << c.message;
        EXPECT_EQ(error.message, c.message);
        // The stream stays empty because the whole map is checked before the first byte goes out.
        EXPECT_TRUE(out.str().empty()) << c.message;
    }
    std::ostringstream out;
    FormatError error;
    // The tile size and the image come from the tileset, so a map without one is refused even
    // though its cells are valid.
    EXPECT_FALSE(kTmx.Write(SmallMap(), nullptr, out, error));
    EXPECT_EQ(error.message, Text(IDS_TILED_NEEDS_TILESET));
}

}  // namespace
