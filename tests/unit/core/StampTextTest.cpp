/*
 * Checks a stamp's two text forms: map text, which carries tile values alone, and cells text,
 * which carries the flips too. Stamps built cell by cell are written out, read back and compared,
 * and hand-written texts pin down the exact spelling and what the readers tolerate. Refusals run
 * through one table that drives both readers through a shared function pointer type and expects an
 * exact status for each text. The last tests cover sizes that a text claims but does not fill, and
 * the check that knows map text by its first characters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "CTessaryDoc.h"
#include "FailingAllocation.h"
#include "GridTestSupport.h"
#include "StampText.h"

namespace {

// A stamp of these cells, each cell's flips from the same place in flips (none when it is left
// out).
TileStamp StampOf(const CellRows& values, const std::vector<std::vector<TileFlips>>& flips = {}) {
    // The first row sets the width, so there must be at least one row and none may be shorter:
    // at() throws on a missing cell. Cells past that width are ignored.
    CellGrid cells;
    const auto columns = static_cast<uint32_t>(values.at(0).size());
    const auto rows = static_cast<uint32_t>(values.size());
    // EXPECT and not ASSERT, here and below, because ASSERT returns without a value and so cannot
    // be used in a function that returns a stamp.
    EXPECT_TRUE(cells.Reset(columns, rows));
    for (uint32_t y = 0; y < rows; ++y) {
        for (uint32_t x = 0; x < columns; ++x) {
            // Whole rows of flips may be left out at the end, but a row that is given must cover
            // every column.
            const TileFlips f = y < flips.size() ? flips[y].at(x) : kNoFlips;
            EXPECT_TRUE(cells.SetFlipped(x, y, values[y].at(x), f));
        }
    }
    return TileStamp(std::move(cells));
}

// The stamp that map text can give back: rebuilt from the values alone, with the same size.
TileStamp WithoutFlips(const TileStamp& stamp) {
    return TileStamp(CellGrid::Of(stamp.Columns(), stamp.Rows(), stamp.Cells().ToVector()));
}

// Tiles beyond 2 bytes and at the top of the range, empty cells inside and at the edge, and
// every flip.
const CellRows kValues = {
    {0, kEmptyCell, 70000, 5},
    {INT32_MAX, 12, kEmptyCell, 999},
    {kEmptyCell, 1, 2, 3},
};
// Same shape as kValues. The empty cells have no flips here, since cells text refuses an empty
// cell with flips.
const std::vector<std::vector<TileFlips>> kFlips = {
    {kFlipHorizontal, kNoFlips, kAllFlips, kFlipDiagonal},
    {kFlipVertical, kFlipHorizontal | kFlipVertical, kNoFlips, kNoFlips},
    {kNoFlips, kFlipDiagonal | kFlipHorizontal, kNoFlips, kFlipVertical | kFlipDiagonal},
};

TEST(StampTextTest, MapTextIsWhatASaveOfTheSameCellsWrites) {
    CTessaryDoc doc;
    FillGrid(doc, kValues);
    doc.Selection().SelectAll();
    const TileStamp stamp = doc.CopyCells(doc.Selection());
    EXPECT_EQ(StampText::MapText(stamp), SavedText(doc));
    // A stamp without cells is still written as a valid map: one column, one row, one empty cell.
    EXPECT_EQ(StampText::MapText(TileStamp()), "1|1\r\n00");
}

TEST(StampTextTest, CellsTextKeepsTheFlipsAndMapTextDropsThem) {
    const TileStamp stamp = StampOf(kValues, kFlips);
    const StampTextReading cells = StampText::FromCellsText(StampText::CellsText(stamp));
    ASSERT_TRUE(cells.Ok());
    EXPECT_EQ(cells.stamp, stamp);

    const StampTextReading map = StampText::FromMapText(StampText::MapText(stamp));
    ASSERT_TRUE(map.Ok());
    EXPECT_EQ(map.stamp, WithoutFlips(stamp));
    // Shows that the comparison sees flips; otherwise the check before it would prove nothing.
    EXPECT_NE(map.stamp, stamp);
}

TEST(StampTextTest, CellsTextSpellsEachCellAsValuePlusOneAndItsFlips) {
    // Value 4 mirrored horizontally becomes 5:4, an empty cell 0, and value 0 with all flips 1:7.
    // The negative value -7 comes out as 0, just like an empty cell, and a cell without flips has
    // no colon.
    const TileStamp stamp =
        StampOf({{4, kEmptyCell}, {-7, 0}}, {{kFlipHorizontal, kNoFlips}, {kNoFlips, kAllFlips}});
    EXPECT_EQ(StampText::CellsText(stamp), "tessary2d-cells 1\n2 2\n5:4 0\n0 1:7\n");
}

// A stamp's border of empty cells is part of it: it decides where the stamp's middle lies.
TEST(StampTextTest, EmptyBorderCellsKeepTheStampsSize) {
    // Trimming the border would leave a 1 x 1 stamp, which differs from this one in size.
    const TileStamp stamp = StampOf({{kEmptyCell, kEmptyCell, kEmptyCell},
                                     {kEmptyCell, 3, kEmptyCell},
                                     {kEmptyCell, kEmptyCell, kEmptyCell}});
    for (const StampTextReading& reading :
         {StampText::FromMapText(StampText::MapText(stamp)),
          StampText::FromCellsText(StampText::CellsText(stamp))}) {
        ASSERT_TRUE(reading.Ok());
        EXPECT_EQ(reading.stamp, stamp);
    }
}

TEST(StampTextTest, MapTextFromOtherProgramsIsReadAsAMapFileIs) {
    const TileStamp expected = StampOf({{0, 1}, {2, kEmptyCell}});
    // The same four cells with either line ending, with or without a final one, with spaces and
    // blank lines around them, and without leading zeros. Numbers are value plus one, so 03 is
    // tile 2 and 00 is empty.
    for (const std::string_view text : {
             "2|2\r\n01|02\r\n03|00",
             "2|2\n01|02\n03|00\n",
             "2|2\r\n01|02\r\n03|00\r\n",
             "  2|2\n1|2\n3|0   \n\n",
         }) {
        const StampTextReading reading = StampText::FromMapText(text);
        ASSERT_TRUE(reading.Ok()) << text;
        EXPECT_EQ(reading.stamp, expected) << text;
    }
    // Cells text is written with bare line feeds but must also be read with carriage returns; 3:2
    // is tile 2 with a vertical flip.
    const StampTextReading crlf = StampText::FromCellsText("tessary2d-cells 1\r\n1 1\r\n3:2\r\n");
    ASSERT_TRUE(crlf.Ok());
    EXPECT_EQ(crlf.stamp, StampOf({{2}}, {{kFlipVertical}}));
}

using Reader = StampTextReading (*)(std::string_view, uint64_t);
const Reader kMapText = &StampText::FromMapText;
const Reader kCellsText = &StampText::FromCellsText;

TEST(StampTextTest, BadTextIsRefusedWithItsReason) {
    // Counts are checked row by row: a 1 x 2 stamp whose two cells share one line is a WrongCount
    // although the total fits. The highest number for a cell is 2147483648, for INT32_MAX plus
    // one, so 2147483649 is a BadCell. Flips run from 1 to 7, and :0 is refused because no flips
    // is spelled without a suffix. A column count of 99999999999 is TooLarge in map text but
    // BadSize in cells text.
    const struct {
        Reader read;
        std::string_view text;
        StampTextStatus status;
    } cases[] = {
        {kMapText, "", StampTextStatus::BadSize},
        {kMapText, "hello", StampTextStatus::BadSize},
        {kMapText, "0|3\r\n01", StampTextStatus::BadSize},
        {kMapText, "2|-1\r\n01|01", StampTextStatus::BadSize},
        {kMapText, "2|2\r\n01|02\r\n03", StampTextStatus::WrongCount},
        {kMapText, "2|2\r\n01|02\r\n03|04|05", StampTextStatus::WrongCount},
        {kMapText, "2|2\r\n01|02\r\n03|04\r\n05", StampTextStatus::WrongCount},
        {kMapText, "2|1\r\n01|x2", StampTextStatus::BadCell},
        {kMapText, "1|1\r\n99999999999", StampTextStatus::BadCell},
        {kMapText, "16385|16384\r\n01", StampTextStatus::TooLarge},
        {kMapText, "99999999999|1\r\n01", StampTextStatus::TooLarge},
        {kCellsText, "", StampTextStatus::NotStampText},
        {kCellsText, "2|1\r\n01|02", StampTextStatus::NotStampText},
        {kCellsText, "tessary2d-cells 2\n1 1\n1\n", StampTextStatus::NotStampText},
        {kCellsText, "tessary2d-cells 1\n0 1\n1\n", StampTextStatus::BadSize},
        {kCellsText, "tessary2d-cells 1\n1\n1\n", StampTextStatus::BadSize},
        {kCellsText, "tessary2d-cells 1\n1 x\n1\n", StampTextStatus::BadSize},
        {kCellsText, "tessary2d-cells 1\n16385 16384\n1\n", StampTextStatus::TooLarge},
        {kCellsText, "tessary2d-cells 1\n99999999999 1\n1\n", StampTextStatus::BadSize},
        {kCellsText, "tessary2d-cells 1\n2 1\n1\n", StampTextStatus::WrongCount},
        {kCellsText, "tessary2d-cells 1\n1 2\n1 2\n", StampTextStatus::WrongCount},
        {kCellsText, "tessary2d-cells 1\n1 1\n1\n2\n", StampTextStatus::WrongCount},
        {kCellsText, "tessary2d-cells 1\n2 1\n1  2\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n-1\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n2147483649\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n1:8\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n1:0\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n0:1\n", StampTextStatus::BadCell},
        {kCellsText, "tessary2d-cells 1\n1 1\n1:\n", StampTextStatus::BadCell},
    };
    for (const auto& c : cases) {
        // The limit is passed explicitly because a call through a function pointer has no default
        // arguments.
        const StampTextReading reading = c.read(c.text, kMaxMapCells);
        EXPECT_EQ(reading.status, c.status) << c.text;
        // A refusal hands back no cells, not even those read before the fault.
        EXPECT_TRUE(reading.stamp.IsEmpty()) << c.text;
    }
}

// A short text that claims the largest map must be refused before its cells are obtained: with
// every large allocation failing, an early allocation would show as NoMemory.
TEST(StampTextTest, LargeCountsAreBelievedOnlyOnceTheTextHoldsTheirCells) {
    // 16384 x 16384 is 268435456 cells, a size both readers accept; one column more is TooLarge in
    // the table above. So it is the missing cells that must refuse these texts.
    const FailingAllocation failing(1024);
    EXPECT_EQ(StampText::FromMapText("16384|16384\r\n01|02\r\n").status,
              StampTextStatus::WrongCount);
    EXPECT_EQ(StampText::FromCellsText("tessary2d-cells 1\n16384 16384\n1 2\n").status,
              StampTextStatus::WrongCount);
}

TEST(StampTextTest, MapTextIsToldByItsStartAlone) {
    // Leading white space is skipped, then a number, a bar and a digit after it are needed.
    // Looking like map text does not promise a good reading: the second head has two cells for a 3
    // x 2 map.
    const std::pair<std::string_view, bool> cases[] = {
        {"3|2", true},        {"3|2\r\n01|01", true}, {"\n 12|7", true}, {"3|", false},
        {"|2", false},        {"3,2", false},         {"a3|2", false},   {"", false},
        {"tessary2d", false},
    };
    for (const auto& [head, looks] : cases) {
        EXPECT_EQ(StampText::StartsLikeMapText(head), looks) << head;
    }
}

}  // namespace
