#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "GridTestSupport.h"
#include "MapTextWriter.h"
#include "ReadMapText.h"

namespace {

// Mostly empty cells and small tiles, with some values below -1 and the extremes.
int32_t RandomCell(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 99);
    const int k = kind(random);
    if (k < 55) return kEmptyCell;
    if (k < 90) return std::uniform_int_distribution<int32_t>(0, 400)(random);
    if (k < 96) return std::uniform_int_distribution<int32_t>(INT32_MIN, -2)(random);
    if (k < 98) return std::uniform_int_distribution<int32_t>(0, INT32_MAX)(random);
    return k == 98 ? INT32_MAX : INT32_MIN;
}

void FillRandomly(CTessaryDoc& doc, std::mt19937& random, uint32_t columns, uint32_t rows) {
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top), GridResult::Ok);
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x) doc.SetCell(x, y, RandomCell(random));
}

// Reads text into a fresh grid of its header's size.
CellRows ReadBack(ReadMapText& reader, const CTessaryDoc& saved) {
    const MapHeader header = reader.ReadHeader();
    EXPECT_TRUE(header.Ok());
    EXPECT_EQ(header.columns, static_cast<int32_t>(saved.LastUsedColumn() + 1));
    EXPECT_EQ(header.rows, static_cast<int32_t>(saved.LastUsedRow() + 1));
    CTessaryDoc doc;
    if (!header.Ok() ||
        doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                       static_cast<uint32_t>(header.rows), RowAnchor::Top) != GridResult::Ok) {
        return {};
    }
    EXPECT_FALSE(reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged);
    return CellsOf(doc);
}

// The saved block holds every tile; outside it only empty cells are lost.
void ExpectBlockHoldsEveryTile(const CTessaryDoc& doc) {
    for (uint32_t y = 0; y < doc.Rows(); ++y) {
        for (uint32_t x = 0; x < doc.Columns(); ++x) {
            const bool outside = x > doc.LastUsedColumn() || y > doc.LastUsedRow();
            ASSERT_FALSE(outside && HoldsTile(doc.Cell(x, y))) << x << "," << y;
        }
    }
}

CellRows Block(const CTessaryDoc& doc) {
    CellRows cells = CellsOf(doc);
    cells.resize(doc.LastUsedRow() + 1);
    for (auto& row : cells) row.resize(doc.LastUsedColumn() + 1);
    return cells;
}

TEST(MapTextRoundTrip, RandomGridsReadBackAsSaved) {
    for (const uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<uint32_t> side(1, 40);
        CTessaryDoc doc;
        // One grid large enough to cross the reader's and writer's buffers.
        const bool large = seed == 89u;
        FillRandomly(doc, random, large ? 400 : side(random), large ? 300 : side(random));
        const std::string text = SavedText(doc);
        ExpectBlockHoldsEveryTile(doc);

        ReadMapText inPlace = ReadMapText::FromBytes(text);
        EXPECT_EQ(ReadBack(inPlace, doc), Block(doc));

        std::istringstream in(text);
        ReadMapText buffered(in, 5);
        EXPECT_EQ(ReadBack(buffered, doc), Block(doc));

        // Saving what was read gives the same bytes again.
        CTessaryDoc reopened;
        FillGrid(reopened, Block(doc));
        EXPECT_EQ(SavedText(reopened), text);
    }
}

// The reader and the writer need only a grid, such as a tool without a document holds in a
// vector; here one wider and taller than the map, so that rows are found by the grid's width.
TEST(MapTextRoundTrip, AGridWithoutADocumentReadsAndWritesTheSameBytes) {
    constexpr int32_t E = kEmptyCell;
    const std::string text = "3|2\r\n01|00|06\r\n00|13|00";
    ReadMapText reader = ReadMapText::FromBytes(text);
    const MapHeader header = reader.ReadHeader();
    ASSERT_TRUE(header.Ok());
    std::vector<int32_t> cells(5 * 4, E);
    const MapGridView<int32_t> toFill{cells.data(), 5, 4};
    EXPECT_FALSE(reader.ReadCells(toFill, header.columns, header.rows).damaged);
    EXPECT_EQ(cells, (std::vector<int32_t>{0, E,  5, E, E,  //
                                           E, 12, E, E, E,  //
                                           E, E,  E, E, E,  //
                                           E, E,  E, E, E}));

    CMemoryArchiveStream stream;
    {
        CArchive ar(stream, CArchive::store);
        MapTextWriter writer(ar);
        writer.WriteUsedBlock({cells.data(), 5, 4, 2, 1});
    }
    EXPECT_EQ(stream.Bytes(), text);
}

}  // namespace
