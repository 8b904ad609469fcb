/*
 * Pins down the file that keeps a map for recovery: what is written must read back equal, files of
 * both format versions must stay readable, and a damaged file must be refused as a whole. Two
 * sample maps feed the tests. Fixture files hold the same maps as bytes, so a sample, its fixture
 * and the replacements in the damage tables must change together. The damage tests take a good
 * file, alter one spot and expect no map back. Each test works in a temporary folder of its own,
 * which also shows whether a write leaves other files behind.
 */
#include "RecoveryFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

constexpr int32_t E = kEmptyCell;

// A map as the first version kept one. Names that need their counts: a line end, spaces, a
// digit run, a non-ASCII name.
KeptMap SampleMap() {
    // The fixture version-1.recovery must read back as this map, so its values are fixed. Lengths
    // in the file count bytes: the title takes 11 with its trailing space, and the tileset path
    // takes 24, as its two Chinese characters are 3 bytes each.
    KeptMap map;
    map.tileWidth = 16;
    map.tileHeight = 24;
    map.title = "a title 12 ";
    map.pathName = "/maps/own.map";
    map.columns = 4;
    map.rows = 3;
    map.lastUsedColumn = 1;
    map.lastUsedRow = 0;
    map.tilesets.emplace_back("/maps/地图 tiles\n2.bmp", PixelSize{}, TileCut{16, 24}, 1);
    // A value below -1 (from a map file), a large tile, and a tile outside the saved block.
    map.layers.emplace_back("", CellGrid::Of(4, 3, {0, -7, E, E, E, 123456, E, E, E, E, E, 2}));
    return map;
}

// Two layers, the upper one hidden and half opaque, with flipped and wide cells; two tilesets
// with margins and spacing.
KeptMap LayeredMap() {
    // The fixture version-2.recovery holds exactly this map, and the damage table below relies on
    // its numbers. Any change here needs a new fixture.
    KeptMap map;
    map.tileWidth = 32;
    map.tileHeight = 16;
    map.title = "layered";
    map.columns = 5;
    map.rows = 4;
    map.lastUsedColumn = 2;
    map.lastUsedRow = 1;
    map.tilesets.emplace_back("/maps/ground 1.bmp", PixelSize{200, 100}, TileCut{32, 16, 2, 1}, 1);
    map.tilesets.emplace_back("/maps/物件\n.bmp", PixelSize{64, 640}, TileCut{16, 16, 0, 3},
                              2147483648u);
    // Cells are listed row by row, five to a row, so the 7 at index 6 is column 1, row 1 and the 3
    // at index 13 is column 3, row 2.
    CellGrid ground =
        CellGrid::Of(5, 4, {0, 1, E, E, E, E, 7, E, E, E, E, E, E, 3, E, E, E, E, E, E});
    ground.SetFlipped(1, 0, 1, kFlipHorizontal);
    ground.SetFlipped(3, 2, 3, kAllFlips);
    map.layers.emplace_back("ground floor", std::move(ground));
    CellGrid things(CellGrid::Of(5, 4, std::vector<int32_t>(20, E)));
    // The largest cell value there is. Its number in the text is one more, 2147483648, which no
    // longer fits int32.
    things.Set(4, 3, INT32_MAX);
    things.SetFlipped(0, 3, 2147483647 - 5, kFlipDiagonal | kFlipVertical);
    map.layers.emplace_back("things\n上 层 ", std::move(things));
    map.layers[1].SetVisible(false);
    map.layers[1].SetOpacity(0.5);
    return map;
}

// The sizes are asserted first because the loop indexes both lists by the size of one. A failed
// assertion leaves this helper only, and the calling test goes on.
void ExpectSameTilesets(const std::vector<Tileset>& read, const std::vector<Tileset>& written) {
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].ImagePath(), written[i].ImagePath()) << i;
        EXPECT_EQ(read[i].ImageWidth(), written[i].ImageWidth()) << i;
        EXPECT_EQ(read[i].ImageHeight(), written[i].ImageHeight()) << i;
        EXPECT_EQ(read[i].TileWidth(), written[i].TileWidth()) << i;
        EXPECT_EQ(read[i].TileHeight(), written[i].TileHeight()) << i;
        EXPECT_EQ(read[i].Margin(), written[i].Margin()) << i;
        EXPECT_EQ(read[i].Spacing(), written[i].Spacing()) << i;
        EXPECT_EQ(read[i].FirstGid(), written[i].FirstGid()) << i;
    }
}

void ExpectSameLayers(const std::vector<MapLayer>& read, const std::vector<MapLayer>& written) {
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].Name(), written[i].Name()) << i;
        EXPECT_EQ(read[i].IsVisible(), written[i].IsVisible()) << i;
        // Exact comparison is right here: 1 and 0.5 have exact binary values and lose nothing on
        // the way through text.
        EXPECT_EQ(read[i].Opacity(), written[i].Opacity()) << i;
        EXPECT_EQ(read[i].Cells(), written[i].Cells()) << i;
        // Also checks how the grid stores its cells, so that a map read back matches the written
        // one in more than its values.
        EXPECT_EQ(read[i].Cells().IsWide(), written[i].Cells().IsWide()) << i;
    }
}

void ExpectSameMap(const KeptMap& read, const KeptMap& written) {
    EXPECT_EQ(read.tileWidth, written.tileWidth);
    EXPECT_EQ(read.tileHeight, written.tileHeight);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.pathName, written.pathName);
    EXPECT_EQ(read.columns, written.columns);
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.lastUsedColumn, written.lastUsedColumn);
    EXPECT_EQ(read.lastUsedRow, written.lastUsedRow);
    ExpectSameTilesets(read.tilesets, written.tilesets);
    ExpectSameLayers(read.layers, written.layers);
}

// The order of the members matters: m_path is built from m_folder, which must be constructed
// before it.
class RecoveryFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }
    TempFolder m_folder;
    std::string m_path = m_folder.Path("kept.recovery");
};

TEST_F(RecoveryFileTest, ReadsBackWhatItWrote) {
    for (const KeptMap& map : {SampleMap(), LayeredMap()}) {
        ASSERT_EQ(RecoveryFile::Write(m_path, map), 0);
        const std::optional<KeptMap> read = RecoveryFile::Read(m_path);
        ASSERT_TRUE(read) << map.title;
        ExpectSameMap(*read, map);
        // Both maps go to the same path, so the second write replaces the first. Nothing else may
        // be left in the folder, such as a helper file of the writer.
        EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"kept.recovery"}));
    }
}

// Only the block that holds tiles is written: columns 0..3 of rows 0..2 here, because of the
// tile at (3, 2). A layer without flips writes none.
TEST_F(RecoveryFileTest, ALayerWithoutFlipsIsItsMapTextAlone) {
    ASSERT_EQ(RecoveryFile::Write(m_path, SampleMap()), 0);
    const std::string bytes = ReadTextFile(m_path);
    // Each cell is written plus one with at least two digits: 0 becomes 01, -7 becomes -06, an
    // empty cell 00 and 123456 becomes 123457.
    const std::string cells = "4|3\r\n01|-06|00|00\r\n00|123457|00|00\r\n00|00|00|03";
    // The layer line gives visibility, opacity, the bytes of cell text, the bytes of flips and the
    // length of the name. The 47 bytes are 5 for the size line, rows of 12, 15 and 11, and two
    // line ends of 2 bytes between the rows.
    EXPECT_EQ(bytes.substr(bytes.find("layers ")), "layers 1\nlayer 1 1 47 0 0 \n" + cells);
}

// The file format is what every later editor must read: the fixture was written from
// LayeredMap, and the writer still writes it byte for byte.
TEST_F(RecoveryFileTest, WritesAndReadsTheSecondVersionAsTheFixtureHasIt) {
    // Comparing with stored bytes catches a change made to writer and reader alike, which a round
    // trip would let through.
    const std::string fixture = TESSARY_RECOVERY_FIXTURES "/version-2.recovery";
    ASSERT_EQ(RecoveryFile::Write(m_path, LayeredMap()), 0);
    EXPECT_EQ(ReadTextFile(m_path), ReadTextFile(fixture));
    const std::optional<KeptMap> read = RecoveryFile::Read(fixture);
    ASSERT_TRUE(read);
    ExpectSameMap(*read, LayeredMap());
}

// Written by the first version of the writer: a copy kept before an update is restored after it.
TEST_F(RecoveryFileTest, ReadsAFileOfTheFirstVersion) {
    const std::optional<KeptMap> read =
        RecoveryFile::Read(TESSARY_RECOVERY_FIXTURES "/version-1.recovery");
    ASSERT_TRUE(read);
    ExpectSameMap(*read, SampleMap());
}

TEST_F(RecoveryFileTest, KeepsTheGridSizeOfAMapWithoutTiles) {
    KeptMap map = SampleMap();
    map.columns = 300;
    map.rows = 200;
    // The layer's grid has to follow the new counts, since the map states its size in both places.
    // Reset also clears the tiles.
    map.layers[0].CellsToFill().Reset(300, 200);
    ASSERT_EQ(RecoveryFile::Write(m_path, map), 0);
    const std::optional<KeptMap> read = RecoveryFile::Read(m_path);
    ASSERT_TRUE(read);
    ExpectSameMap(*read, map);
    // Written out, 300 x 200 = 60000 cells would take far more than this, so the bound shows that
    // empty cells are left out and the size comes from the header.
    EXPECT_LT(ReadTextFile(m_path).size(), 250u);
}

// Each damaged copy of good, made by replacing the first `from` with `to`, is refused.
void ExpectRefused(const std::string& path, const std::string& good,
                   const std::vector<std::pair<std::string, std::string>>& replacements) {
    for (const auto& [from, to] : replacements) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        // A pattern that is not in the file would leave it undamaged, and the check below would
        // then fail with a misleading message.
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        WriteTextFile(path, bytes);
        EXPECT_FALSE(RecoveryFile::Read(path)) << from << " -> " << to;
    }
}

TEST_F(RecoveryFileTest, RefusesADamagedFileOfTheFirstVersion) {
    const std::string good = ReadTextFile(TESSARY_RECOVERY_FIXTURES "/version-1.recovery");
    // Where `from` is the whole file, the pair swaps all of it, for an empty, cut or extended
    // file. The others break one rule each: 65536 x 65536 is 2^32 and would be 0 in 32 bits, a
    // last used column of 4 lies outside columns 0 to 3, a grid of 3 columns cannot hold cell text
    // of 4, and 4|4 promises a row that the text does not have.
    ExpectRefused(m_path, good,
                  {
                      {good, ""},
                      {good, good.substr(0, good.size() - 1)},
                      {good, good.substr(0, 40)},
                      {good, good + "|00"},
                      {"KEPT MAP", "KEPT MAQ"},
                      {"version 1", "version 3"},
                      {"tileset 24 ", "tileset 99999999 "},
                      {"title 11 ", "title -11 "},
                      {"title 11 ", "title 99999999999999999999999 "},
                      {"title 11 ", "title 10 "},
                      {"tile 16 24", "tile 0 24"},
                      {"grid 4 3", "grid 0 3"},
                      {"grid 4 3", "grid 65536 65536"},
                      {"grid 4 3 1 0", "grid 4 3 4 0"},
                      {"grid 4 3", "grid 3 3"},
                      {"123457", "12x457"},
                      {"4|3\r\n", "4|4\r\n"},
                      {"tile 16 24\n", "tile 16 24 "},
                  });
}

TEST_F(RecoveryFileTest, RefusesASecondVersionFileCutAnywhereOrWithBytesAfterIt) {
    ASSERT_EQ(RecoveryFile::Write(m_path, LayeredMap()), 0);
    // The good bytes are kept in memory because each round overwrites the file they came from.
    const std::string good = ReadTextFile(m_path);
    for (std::size_t length = 0; length < good.size(); ++length) {
        WriteTextFile(m_path, good.substr(0, length));
        EXPECT_FALSE(RecoveryFile::Read(m_path)) << "cut after " << length << " bytes";
    }
    WriteTextFile(m_path, good + "0");
    EXPECT_FALSE(RecoveryFile::Read(m_path));
}

TEST_F(RecoveryFileTest, RefusesASecondVersionFileWithWrongCountsOrValues) {
    const std::string good = ReadTextFile(TESSARY_RECOVERY_FIXTURES "/version-2.recovery");
    // Ground's cell text is 42 bytes, a 5-byte size line, three rows of 11 and two line ends,
    // followed by 12 flip digits, one per cell of the 4 x 3 block. Changing 42 12 to 43 11 keeps
    // the sum and only shifts the border between the two. In the digits, 8 is above the highest
    // flip value 7, and the added 4 would flip the empty cell at column 1, row 2. An opacity of
    // nan needs its own case, as it compares false with both ends of the range.
    ExpectRefused(m_path, good,
                  {
                      {"header 244\n", "header 243\n"},
                      {"header 244\n", "header 245\n"},
                      {"header 244\n", "header 99999999999999\n"},
                      {"tilesets 2\n", "tilesets 3\n"},
                      {"tilesets 2\n", "tilesets 1\n"},
                      {"tilesets 2\n", "tilesets 0\n"},
                      {"layers 2\n", "layers 3\n"},
                      {"layers 2\n", "layers 1\n"},
                      {"cell 32 16", "cell 0 16"},
                      {"tileset 1 ", "tileset 0 "},
                      {"tileset 2147483648 ", "tileset 2147483649 "},
                      {"tileset 2147483648 ", "tileset 1 "},
                      {"18 /maps/ground", "19 /maps/ground"},
                      {"layer 1 1 ", "layer 2 1 "},
                      {"layer 0 0.5 ", "layer 0 1.5 "},
                      {"layer 0 0.5 ", "layer 0 nan "},
                      {"layer 0 0.5 ", "layer 0 0.5x "},
                      {"layer 1 1 42 12 ", "layer 1 1 43 11 "},
                      {"layer 1 1 42 12 ", "layer 1 1 42 11 "},
                      {"layer 1 1 42 12 ", "layer 1 1 42 0 "},
                      {"040000000007", "040000000008"},
                      {"040000000007", "040000000407"},
                      {"040000000007", "04000000000x"},
                  });
}

TEST_F(RecoveryFileTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    EXPECT_FALSE(RecoveryFile::Read(m_folder.Path("missing")));
    EXPECT_FALSE(RecoveryFile::Read(m_folder.Path()));
    // Nobody ever writes into the pipe: a blocking open would hang here.
    const std::string fifo = m_folder.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(RecoveryFile::Read(fifo));
}

TEST_F(RecoveryFileTest, AFailedWriteLeavesTheEarlierFile) {
    // The writer does not create missing folders; it returns the errno value of the failure, and 0
    // means success.
    EXPECT_EQ(RecoveryFile::Write(m_folder.Path("no/such/folder.recovery"), SampleMap()), ENOENT);
    ASSERT_EQ(RecoveryFile::Write(m_path, SampleMap()), 0);
    const std::string before = ReadTextFile(m_path);
    // Without write permission on the folder no entry can be created or renamed in it, though the
    // existing file could still be overwritten in place. The error expected below therefore shows
    // that the writer does not work in place.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0500), 0);
    KeptMap other = SampleMap();
    other.title = "other";
    const int error = RecoveryFile::Write(m_path, other);
    ::chmod(m_folder.Path().c_str(), 0700);
    // Root is not bound by permission bits, so the write would succeed. The skip comes after the
    // permissions are restored, so that the folder can still be cleaned up.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_NE(error, 0);
    EXPECT_EQ(ReadTextFile(m_path), before);
}

}  // namespace
