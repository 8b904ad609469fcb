/*
 * Supplies map format tests with input and checks: fixture bytes, a small expected map, and two
 * runs of chunk layouts at and past the ends of the 32-bit coordinates. The two runs know no file
 * syntax: the caller's mapOf turns ChunkAt values into a file, and can fill in their cells with
 * ChunkGids. That file goes through ReadWith, and the resulting map, or the error's message, line
 * and column, is compared with what the layout expects. The operators at the end let GoogleTest
 * compare and print these values.
 */
#include "TiledFormatTestSupport.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "MessageText.h"

namespace {

// Held in 64 bits so that the cases below can step outside the 32-bit range, as kMost + 1 and
// kLeast - 1 do, without overflowing.
constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
constexpr int64_t kMostCount = std::numeric_limits<uint32_t>::max();

// Chunk data worth writing out; a larger chunk is refused before its data is looked at.
constexpr int64_t kMostGidsWritten = int64_t{1} << 17;

}  // namespace

// Binary mode keeps line ends as they are on disk, which the expected lines and columns count on.
// A file that cannot be opened gives an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TESSARY_TMX_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Cells run row by row with -1 for an empty one: row 0 is 0, -1, 5 and row 1 is -1, 12, -1.
TileMap SmallMap() { return TileMap{3, 2, {0, -1, 5, -1, 12, -1}}; }

Reading ReadWith(const IMapFormat& format, std::string bytes, const ReadOptions& options) {
    Reading reading;
    reading.map = format.Read(bytes, options, reading.error);
    return reading;
}

void ExpectEdgeChunkLayouts(const IMapFormat& format, InfiniteMapOf mapOf,
                            Place (*refusedAt)(int chunk)) {
    const uint64_t span32 = uint64_t{1} << 32;
    const int64_t wide = int64_t{1} << 16;
    // Without gids of its own, chunk n holds tile n, so the cells show which chunk filled them.
    // For the chunks meeting at the highest corner the block starts at (kMost - 1, kMost - 1):
    // chunk 0 fills column 0 of row 1, chunk 1 fills column 1 of row 0, giving -1, 1, 0, -1. Where
    // two chunks overlap, the later one wins.
    const struct {
        const char* what;
        std::vector<ChunkAt> chunks;
        std::optional<TileMap> map;  // or refused with the message at the chunk, -1 the block
        std::string message;
        int refusedChunk;
    } layouts[] = {
        {"the lowest corner", {{kLeast, kLeast}}, TileMap{1, 1, {0}}, "", -1},
        {"the highest corner", {{kMost, kMost}}, TileMap{1, 1, {0}}, "", -1},
        {"a chunk that ends past the highest x",
         {{kMost, kLeast, 2, 1}},
         TileMap{2, 1, {0, 0}},
         "",
         -1},
        {"two chunks meeting at the highest corner",
         {{kMost - 1, kMost}, {kMost, kMost - 1}},
         TileMap{2, 2, {-1, 1, 0, -1}},
         "",
         -1},
        {"two chunks overlapping at the lowest corner",
         {{kLeast, kLeast, 2, 1}, {kLeast + 1, kLeast, 1, 2}},
         TileMap{2, 2, {0, 1, -1, 1}},
         "",
         -1},
        // 2^32 x 2^32 is 0 in 64 bits.
        {"opposite corners",
         {{kLeast, kLeast}, {kMost, kMost}},
         std::nullopt,
         MessageText::TiledLayerTooLarge(span32, span32, kMaxMapCells),
         -1},
        // (2^32 + 2^16) x (2^32 - 2^16 + 1) is 2^16 in 64 bits.
        {"a block whose area wraps to a small number",
         {{kLeast, kLeast}, {kMost, kMost - wide + 1, wide + 1, 1}},
         std::nullopt,
         MessageText::TiledLayerTooLarge(span32 + wide, span32 - wide + 1, kMaxMapCells),
         -1},
        {"one row across the whole range",
         {{kLeast, 0}, {kMost, 0}},
         std::nullopt,
         MessageText::TiledLayerTooLarge(span32, 1, kMaxMapCells),
         -1},
        {"one column across the negative half",
         {{0, kLeast}, {0, -1}},
         std::nullopt,
         MessageText::TiledLayerTooLarge(1, span32 / 2, kMaxMapCells),
         -1},
        {"a chunk as wide as a count can be",
         {{kLeast, 0}, {kMost, 0, kMostCount, 1}},
         std::nullopt,
         MessageText::TiledLayerTooLarge(static_cast<uint64_t>(kMostCount), 1, kMaxMapCells),
         1},
    };
    for (const auto& layout : layouts) {
        const Reading reading = ReadWith(format, mapOf(layout.chunks));
        if (layout.map) {
            // An assertion, since the next line dereferences the map; a failure leaves this
            // function and skips the remaining layouts.
            ASSERT_TRUE(reading.map) << layout.what << ": " << reading.error;
            EXPECT_EQ(*reading.map, *layout.map) << layout.what;
            continue;
        }
        const Place place = refusedAt(layout.refusedChunk);
        EXPECT_FALSE(reading.map) << layout.what;
        EXPECT_EQ(reading.error.message, layout.message) << layout.what;
        EXPECT_EQ(reading.error.line, place.line) << layout.what;
        EXPECT_EQ(reading.error.column, place.column) << layout.what;
    }
}

// The columns follow the order of the cases: x, y, width, height, width again, then the flipped
// gid. A chunk alone in its map is chunk 0, so one line serves them all.
void ExpectChunkValuesRefused(const IMapFormat& format, InfiniteMapOf mapOf, uint64_t line,
                              const std::vector<uint64_t>& columns) {
    const struct {
        ChunkAt chunk;
        std::string message;
    } cases[] = {
        {{kMost + 1, 0}, MessageText::TiledBadNumber("x", kLeast, kMost)},
        {{0, kLeast - 1}, MessageText::TiledBadNumber("y", kLeast, kMost)},
        {{0, 0, 0, 1}, MessageText::TiledBadNumber("width", 1, kMostCount)},
        {{0, 0, 1, -1}, MessageText::TiledBadNumber("height", 1, kMostCount)},
        {{0, 0, kMostCount + 1, 1}, MessageText::TiledBadNumber("width", 1, kMostCount)},
        // Told at the cell, by its place past the highest x.
        {{kMost, 0, 2, 1, "1,2147483649"},
         MessageText::TiledFlippedCell(kMost + 1, 0, 0x80000001u)},
    };
    // The loop indexes cases by the length of columns, so a longer list would read past the array.
    ASSERT_EQ(columns.size(), std::size(cases));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string file = mapOf({cases[i].chunk});
        const Reading reading = ReadWith(format, file);
        EXPECT_FALSE(reading.map) << file;
        EXPECT_EQ(reading.error.message, cases[i].message) << file;
        EXPECT_EQ(reading.error.line, line) << file;
        EXPECT_EQ(reading.error.column, columns[i]) << file;
    }
}

std::string ChunkGids(const ChunkAt& chunk, std::size_t n) {
    if (!chunk.gids.empty()) return chunk.gids;
    // A chunk too large to hold is refused before its data is read: one gid stands for it.
    const bool held =
        chunk.width > 0 && chunk.height > 0 && chunk.width <= kMostGidsWritten / chunk.height;
    // The division above keeps this product within kMostGidsWritten and cannot overflow, as
    // multiplying first could. A 2 x 1 chunk 0 gives "1,1", and one 65537 wide and 1 high is
    // written in full; a zero or negative size gets a single gid.
    const int64_t cells = held ? chunk.width * chunk.height : 1;
    const std::string gid = std::to_string(n + 1);
    std::string gids = gid;
    for (int64_t i = 1; i < cells; ++i) gids += "," + gid;
    return gids;
}

bool operator==(const TileMap& a, const TileMap& b) {
    return a.columns == b.columns && a.rows == b.rows && a.cells == b.cells;
}

std::ostream& operator<<(std::ostream& out, const TileMap& map) {
    out << map.columns << "x" << map.rows << " {";
    for (std::size_t i = 0; i < map.cells.size() && i < 64; ++i)
        out << (i ? "," : "") << map.cells[i];
    // Exactly 64 cells still end in a plain brace; the dots begin at 65.
    return out << (map.cells.size() > 64 ? ",...}" : "}");
}

std::ostream& operator<<(std::ostream& out, const FormatError& error) {
    return out << error.line << ":" << error.column << ": " << error.message;
}
