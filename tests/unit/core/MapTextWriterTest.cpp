/*
 * Checks the exact bytes that saving a document produces. The tests fill a grid, save it through
 * SavedText and compare the text with literals, with text built alongside the cells, or with
 * ReferenceText, a second and simpler writer. The format they pin is a "columns|rows" line, then
 * each cell as its value plus one with at least two digits, rows parted by CR LF and no line end
 * after the last. Only the top left block up to the last tile column and row is written, and the
 * document remembers that block between saves.
 */
#include "MapTextWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "GridTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;

// The 4 x 3 grid has tiles up to column 2 and row 1, so the block is 3 x 2. Its bytes are 5 for
// the header with its line end, 8 for the first row, 2 for the line end and 8 for the last row, 23
// in all.
TEST(MapTextWriter, WorkedExampleIsTwentyThreeBytes) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 3, RowAnchor::Top), GridResult::Ok);
    doc.SetCell(0, 0, 0);
    doc.SetCell(2, 0, 5);
    doc.SetCell(1, 1, 12);

    const std::string text = SavedText(doc);
    EXPECT_EQ(text, std::string("3|2\r\n01|00|06\r\n00|13|00"));
    EXPECT_EQ(text.size(), 23u);
    // The last used column and row are indices, one less than the counts in the header.
    EXPECT_EQ(doc.LastUsedColumn(), 2u);
    EXPECT_EQ(doc.LastUsedRow(), 1u);
}

TEST(MapTextWriter, GridWithoutTilesIsOneEmptyCell) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 3, RowAnchor::Top), GridResult::Ok);
    EXPECT_EQ(SavedText(doc), std::string("1|1\r\n00"));

    // A document that never got a grid saves the same text as a grid without tiles.
    CTessaryDoc noGrid;
    EXPECT_EQ(SavedText(noGrid), std::string("1|1\r\n00"));
}

struct BlockCase {
    const char* name;
    CellRows cells;
    std::string expected;
};

TEST(MapTextWriter, WritesTheTopLeftBlockThatHoldsEveryTile) {
    // Width and height come from different tiles where needed: with 3 at column 1 of row 0 and 4
    // at column 0 of row 2, the block is 2 x 3. Values below -1 are written when they lie inside
    // the block, as -5 becomes "-04", but they do not count as tiles when it is measured.
    const BlockCase cases[] = {
        {"only tile at the block's far corner",
         {{E, E, E, E, E}, {E, E, E, E, E}, {E, E, E, 0, E}, {E, E, E, E, E}},
         "4|3\r\n00|00|00|00\r\n00|00|00|00\r\n00|00|00|01"},
        {"single tile far right in row 0",
         {{E, E, E, E, E, 7, E, E}, {E, E, E, E, E, E, E, E}},
         "6|1\r\n00|00|00|00|00|08"},
        {"tile rows and columns measured apart",
         {{E, 3, E}, {E, E, E}, {4, E, E}},
         "2|3\r\n00|04\r\n00|00\r\n05|00"},
        {"two digits up to tile 98, then three",
         {{0, 8, 9, 98, 99, 12344}},
         "6|1\r\n01|09|10|99|100|12345"},
        {"values below -1 keep their sign", {{-5, -2, -11, 0}}, "4|1\r\n-04|-01|-10|01"},
        {"values below -1 do not widen the block", {{E, 2, E, -7}, {-3, E, E, -9}}, "2|1\r\n00|03"},
        {"the extreme cells do not overflow",
         {{INT32_MAX, INT32_MIN, 0}},
         "3|1\r\n2147483648|-2147483647|01"},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTessaryDoc doc;
        FillGrid(doc, c.cells);
        EXPECT_EQ(SavedText(doc), c.expected);
    }
}

TEST(MapTextWriter, BlockNeverShrinksUntilTheNextResize) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 5, 5, RowAnchor::Top), GridResult::Ok);
    doc.SetCell(2, 1, 4);
    ASSERT_EQ(SavedText(doc), "3|2\r\n00|00|00\r\n00|00|05");

    // The tile that set the 3 x 2 block is gone and the only one left is at the top left, yet the
    // next save still writes 3 x 2.
    doc.SetCell(2, 1, kEmptyCell);
    doc.SetCell(0, 0, 1);
    EXPECT_EQ(SavedText(doc), "3|2\r\n02|00|00\r\n00|00|00");

    // Resizing forgets the old block, so the save after it measures afresh and finds just the tile
    // at 0, 0.
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 6, 5, RowAnchor::Top), GridResult::Ok);
    EXPECT_EQ(SavedText(doc), "1|1\r\n02");
}

TEST(MapTextWriter, LoadingReadsAndWritesNothing) {
    CTessaryDoc doc;
    FillGrid(doc, {{E, E, 3}});
    CMemoryArchiveStream stream;
    {
        CArchive ar(stream, CArchive::load);
        doc.Serialize(ar);
    }
    EXPECT_EQ(stream.Bytes(), "");
    // The tile is at column 2, but the last used column is still 0: saving measures the block,
    // while setting cells or loading does not.
    EXPECT_EQ(doc.LastUsedColumn(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

// A block far larger than the writer's and the archive's buffers comes out whole and in order.
TEST(MapTextWriter, LargeBlockCrossesEveryBufferIntact) {
    constexpr uint32_t kColumns = 700;
    constexpr uint32_t kRows = 90;
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, kColumns, kRows, RowAnchor::Top), GridResult::Ok);
    std::string expected = std::to_string(kColumns) + "|" + std::to_string(kRows) + "\r\n";
    for (uint32_t y = 0; y < kRows; ++y) {
        for (uint32_t x = 0; x < kColumns; ++x) {
            // Values run from -2 to 1197, so the text mixes a sign, padded digits and lengths up
            // to four digits, and cells end at irregular places in the buffers.
            const auto value = static_cast<int32_t>((x * 7919u + y * 104729u) % 1200u) - 2;
            doc.SetCell(x, y, value);
            // The sign is taken off before padding and put back after it, so that -2 gives "-01"
            // and not "-1".
            std::string digits = std::to_string(value + 1 < 0 ? -(value + 1) : value + 1);
            if (digits.size() < 2) digits.insert(0, "0");
            expected += (value + 1 < 0 ? "-" : "") + digits;
            expected += x + 1 < kColumns ? "|" : (y + 1 < kRows ? "\r\n" : "");
        }
    }
    // Guards the test itself: with a shorter text it might no longer cross the buffers.
    EXPECT_GT(expected.size(), 200u * 1024);
    EXPECT_EQ(SavedText(doc), expected);
}

// The map text written the plain way: each cell with printf's "%.2lld" of its value + 1.
std::string ReferenceText(const CellRows& cells) {
    // Both stay 0 until a tile is found, which is how a grid without tiles is told apart below.
    std::size_t width = 0;
    std::size_t height = 0;
    for (std::size_t y = 0; y < cells.size(); ++y) {
        for (std::size_t x = 0; x < cells[y].size(); ++x) {
            if (!HoldsTile(cells[y][x])) continue;
            width = std::max(width, x + 1);
            height = std::max(height, y + 1);
        }
    }
    if (width == 0) return "1|1\r\n00";
    std::string text = std::to_string(width) + "|" + std::to_string(height);
    for (std::size_t y = 0; y < height; ++y) {
        text += "\r\n";
        for (std::size_t x = 0; x < width; ++x) {
            char cell[24];
            // The value is widened before 1 is added, since INT32_MAX + 1 would overflow int32_t.
            // The precision counts digits without the sign, so -2 gives "-01".
            std::snprintf(cell, sizeof cell, "%.2lld", static_cast<long long>(cells[y][x]) + 1);
            text += (x == 0 ? "" : "|") + std::string(cell);
        }
    }
    return text;
}

CellRows Generated(uint32_t columns, uint32_t rows, int32_t (*cell)(uint32_t, uint32_t)) {
    CellRows cells(rows, std::vector<int32_t>(columns));
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x) cells[y][x] = cell(x, y);
    return cells;
}

TEST(MapTextWriter, WritesWhatThePlainConversionWrites) {
    const struct {
        const char* name;
        CellRows cells;
    } cases[] = {
        {"negative values", {{-2, -9, -10, -11, -100, -1001}, {0, INT32_MIN, -3, 5, E, -2}}},
        {"large values",
         {{98, 99, 998, 999, 9999, 65534, 65535, 65536},
          {INT32_MAX - 1, INT32_MAX, 1, 2, 3, 4, 5, 6}}},
        {"empty cells inside the block", {{E, E, E}, {E, E, E}, {E, E, 4}}},
        {"no tile at all", {{E, -5}, {-7, E}}},
        {"one column", {{3}, {E}, {1000}, {-4}}},
        {"one row", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {"more text than one chunk holds",
         Generated(1100, 400,
                   [](uint32_t x, uint32_t y) {
                       // Unsigned arithmetic wraps, so the same cells come out on each run. About
                       // one in seven takes the full 32-bit range, negative values included; the
                       // others lie between -2 and 1000.
                       const uint32_t mix = x * 2654435761u ^ y * 40503u;
                       return mix % 7 == 0 ? static_cast<int32_t>(mix)
                                           : static_cast<int32_t>(mix % 1003) - 2;
                   })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTessaryDoc doc;
        FillGrid(doc, c.cells);
        EXPECT_EQ(SavedText(doc), ReferenceText(c.cells));
    }
}

}  // namespace
