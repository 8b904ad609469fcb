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

// Names that need their counts: a line end, spaces, a digit run, a non-ASCII name.
KeptMap SampleMap() {
    KeptMap map;
    map.tilesetPath = "/maps/地图 tiles\n2.bmp";
    map.tileWidth = 16;
    map.tileHeight = 24;
    map.title = "a title 12 ";
    map.pathName = "/maps/own.map";
    map.columns = 4;
    map.rows = 3;
    map.lastUsedColumn = 1;
    map.lastUsedRow = 0;
    // A value below -1 (from a map file), a large tile, and a tile outside the saved block.
    map.cells = CellGrid::Of(4, 3, {0, -7, E, E, E, 123456, E, E, E, E, E, 2});
    return map;
}

void ExpectSameMap(const KeptMap& read, const KeptMap& written) {
    EXPECT_EQ(read.tilesetPath, written.tilesetPath);
    EXPECT_EQ(read.tileWidth, written.tileWidth);
    EXPECT_EQ(read.tileHeight, written.tileHeight);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.pathName, written.pathName);
    EXPECT_EQ(read.columns, written.columns);
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.lastUsedColumn, written.lastUsedColumn);
    EXPECT_EQ(read.lastUsedRow, written.lastUsedRow);
    EXPECT_EQ(read.cells, written.cells);
}

class RecoveryFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }
    TempFolder m_folder;
    std::string m_path = m_folder.Path("kept.recovery");
};

TEST_F(RecoveryFileTest, ReadsBackWhatItWrote) {
    const KeptMap map = SampleMap();
    ASSERT_EQ(RecoveryFile::Write(m_path, map), 0);
    const std::optional<KeptMap> read = RecoveryFile::Read(m_path);
    ASSERT_TRUE(read);
    ExpectSameMap(*read, map);
    // Only the block that holds tiles is written: columns 0..3 of rows 0..2 here, because of the
    // tile at (3, 2); an empty map writes one cell.
    EXPECT_EQ(ReadTextFile(m_path).substr(ReadTextFile(m_path).find("cells ")),
              "cells 47\n4|3\r\n01|-06|00|00\r\n00|123457|00|00\r\n00|00|00|03");
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"kept.recovery"}));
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
    map.cells.Reset(300, 200);
    ASSERT_EQ(RecoveryFile::Write(m_path, map), 0);
    const std::optional<KeptMap> read = RecoveryFile::Read(m_path);
    ASSERT_TRUE(read);
    ExpectSameMap(*read, map);
    EXPECT_LT(ReadTextFile(m_path).size(), 200u);
}

TEST_F(RecoveryFileTest, RefusesADamagedFile) {
    ASSERT_EQ(RecoveryFile::Write(m_path, SampleMap()), 0);
    const std::string good = ReadTextFile(m_path);
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 1)},
        {"cut in the header", good.substr(0, 40)},
        {"bytes after the cells", good + "|00"},
        {"another magic", replaced("KEPT MAP", "KEPT MAQ")},
        {"a later version", replaced("version 1", "version 2")},
        {"a count beyond the file", replaced("tileset 24 ", "tileset 99999999 ")},
        {"a negative count", replaced("title 11 ", "title -11 ")},
        {"a count that overflows", replaced("title 11 ", "title 99999999999999999999999 ")},
        {"a count one short", replaced("title 11 ", "title 10 ")},
        {"no tile width", replaced("tile 16 24", "tile 0 24")},
        {"no columns", replaced("grid 4 3", "grid 0 3")},
        {"too many cells", replaced("grid 4 3", "grid 65536 65536")},
        {"saved block outside the grid", replaced("grid 4 3 1 0", "grid 4 3 4 0")},
        {"map text wider than the grid", replaced("grid 4 3", "grid 3 3")},
        {"text among the cells", replaced("123457", "12x457")},
        {"map text of another size", replaced("4|3\r\n", "4|4\r\n")},
        {"a line end missing", replaced("tile 16 24\n", "tile 16 24 ")},
    };
    for (const auto& [name, bytes] : damaged) {
        WriteTextFile(m_path, bytes);
        EXPECT_FALSE(RecoveryFile::Read(m_path)) << name;
    }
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
    EXPECT_EQ(RecoveryFile::Write(m_folder.Path("no/such/folder.recovery"), SampleMap()), ENOENT);
    ASSERT_EQ(RecoveryFile::Write(m_path, SampleMap()), 0);
    const std::string before = ReadTextFile(m_path);
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0500), 0);
    KeptMap other = SampleMap();
    other.title = "other";
    const int error = RecoveryFile::Write(m_path, other);
    ::chmod(m_folder.Path().c_str(), 0700);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_NE(error, 0);
    EXPECT_EQ(ReadTextFile(m_path), before);
}

}  // namespace
