/*
 * Writes maps in both formats and reads them back through the same interface, so one set of maps
 * and checks serves both. Negative cells come back as the one empty value, and the expected map is
 * adjusted for that before comparing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TiledFormatTestSupport.h"
#include "TiledGids.h"
#include "TmjFormat.h"
#include "TmxFormat.h"

namespace {

struct Named {
    const char* name;
    // A reference, so the format must outlive the entry; the constants below do.
    const IMapFormat& format;
};

const TmxFormat kTmx;
const TmjFormat kTmj;

// Maps with empty cells, values below -1 (empty to the editor too), large tile numbers and the
// largest a gid can hold, a single cell and a long row.
std::vector<TileMap> Maps() {
    TileMap wide{300, 2, std::vector<int32_t>(600, 7)};
    // The last cell of the first row. Written plus one it is 0x0FFFFFFF, which leaves the top four
    // bits clear.
    wide.cells[299] = 0x0FFFFFFE;
    return {SmallMap(),
            {1, 1, {kEmptyCell}},
            {1, 1, {0}},
            {2, 3, {9, 99, 100, 999, 123456, 0x0FFFFFFE}},
            wide};
}

TileMap AsRead(TileMap map) {
    // A cell below zero is written as 0, so its exact value is lost.
    for (int32_t& cell : map.cells) cell = cell < 0 ? kEmptyCell : cell;
    return map;
}

TEST(TiledRoundTrip, WrittenMapsReadBackEqual) {
    const TilesetInfo tileset{"tiles.bmp", 384, 256, 32, 32};
    for (const Named& f : {Named{"tmx", kTmx}, Named{"tmj", kTmj}}) {
        for (const TileMap& map : Maps()) {
            std::ostringstream out;
            FormatError error;
            ASSERT_TRUE(f.format.Write(map, &tileset, out, error)) << f.name << ": " << error;
            const Reading reading = ReadWith(f.format, out.str());
            ASSERT_TRUE(reading.map) << f.name << ": " << reading.error;
            EXPECT_EQ(*reading.map, AsRead(map)) << f.name;
        }
    }
}

TEST(TiledRoundTrip, CellsBelowMinusOneAreWrittenEmpty) {
    const TilesetInfo tileset{"tiles.bmp", 64, 64, 16, 16};
    std::ostringstream out;
    FormatError error;
    ASSERT_TRUE(kTmx.Write(TileMap{2, 1, {-5, 3}}, &tileset, out, error)) << error;
    // -5 becomes 0 and 3 becomes 4; the line ends around them prove that the row holds nothing
    // else.
    EXPECT_NE(out.str().find("\n0,4\n"), std::string::npos) << out.str();
}

TEST(TiledWrite, AStreamThatFailsIsAFailedWrite) {
    const TilesetInfo tileset{"tiles.bmp", 64, 64, 16, 16};
    for (const Named& f : {Named{"tmx", kTmx}, Named{"tmj", kTmj}}) {
        // A stream without a buffer is bad from the start, so all output to it fails.
        std::ostream broken(nullptr);
        FormatError error;
        EXPECT_FALSE(f.format.Write(SmallMap(), &tileset, broken, error)) << f.name;
        EXPECT_FALSE(error.message.empty()) << f.name;
    }
}

}  // namespace
