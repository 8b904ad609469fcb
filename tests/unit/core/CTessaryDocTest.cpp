/*
 * Checks how a document's tile grid is made, enlarged and refused, and which of the document's
 * other state survives. Most tests fill a 3 x 2 block, call ResizeGrid and compare the whole grid
 * through CellsOf as rows of values. SavedText is called for its effect on the last used column
 * and row, which start at 0 and would otherwise hide a reset. Each test builds its own document,
 * so none depends on another.
 */
#include "CTessaryDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FailingAllocation.h"
#include "GridTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;

// The old 3 x 2 block that the enlarge cases start from.
const CellRows kOldBlock = {{1, 2, 3}, {4, 5, 6}};

TEST(CTessaryDocGrid, StartsWithoutGridAndWithAllBitsSetCounts) {
    CTessaryDoc doc;
    EXPECT_FALSE(doc.HasGrid());
    // Without a grid both counts read as all bits set, not 0, so HasGrid has to be asked before
    // they are used as sizes or loop bounds.
    EXPECT_EQ(doc.Columns(), UINT32_MAX);
    EXPECT_EQ(doc.Rows(), UINT32_MAX);
    EXPECT_EQ(doc.LastUsedColumn(), 0u);
    EXPECT_EQ(doc.LastUsedRow(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

TEST(CTessaryDocGrid, FreshGridIsEmptyAndReplacesTheOldOne) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 3, RowAnchor::Top), GridResult::Ok);
    EXPECT_EQ(doc.Columns(), 4u);
    EXPECT_EQ(doc.Rows(), 3u);
    EXPECT_EQ(doc.Grid().CellCount(), 12u);
    EXPECT_EQ(CellsOf(doc), EmptyCells(4, 3));

    // Tiles are needed before the second resize: on an empty grid, a Fresh resize that wrongly
    // kept the old cells would give the same result.
    FillGrid(doc, kOldBlock);
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 2, 5, RowAnchor::Bottom), GridResult::Ok);
    EXPECT_EQ(CellsOf(doc), EmptyCells(2, 5));
}

// One enlargement of the old block; the expected rows are listed from the top.
struct EnlargeCase {
    const char* name;
    uint32_t columns;
    uint32_t rows;
    RowAnchor anchor;
    CellRows expected;
};

// With Top an old row keeps its index; with Bottom it moves down by the number of rows added. From
// 2 to 4 rows, old rows 0 and 1 land in rows 2 and 3. New columns come on the right under either
// anchor.
TEST(CTessaryDocGrid, EnlargingKeepsCellsLeftAlignedAndAddsRowsOnTheAnchorSide) {
    const EnlargeCase cases[] = {
        {"down",
         5,
         4,
         RowAnchor::Top,
         {{1, 2, 3, E, E}, {4, 5, 6, E, E}, {E, E, E, E, E}, {E, E, E, E, E}}},
        {"up",
         5,
         4,
         RowAnchor::Bottom,
         {{E, E, E, E, E}, {E, E, E, E, E}, {1, 2, 3, E, E}, {4, 5, 6, E, E}}},
        {"columns only, down", 5, 2, RowAnchor::Top, {{1, 2, 3, E, E}, {4, 5, 6, E, E}}},
        {"columns only, up", 5, 2, RowAnchor::Bottom, {{1, 2, 3, E, E}, {4, 5, 6, E, E}}},
        {"one row up", 3, 3, RowAnchor::Bottom, {{E, E, E}, {1, 2, 3}, {4, 5, 6}}},
        {"same size", 3, 2, RowAnchor::Bottom, kOldBlock},
    };
    for (const EnlargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTessaryDoc doc;
        FillGrid(doc, kOldBlock);
        ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, c.columns, c.rows, c.anchor), GridResult::Ok);
        EXPECT_EQ(doc.Columns(), c.columns);
        EXPECT_EQ(doc.Rows(), c.rows);
        EXPECT_EQ(CellsOf(doc), c.expected);
    }
}

TEST(CTessaryDocGrid, EveryResizeForgetsTheUsedBlockEvenWhenTilesAreKept) {
    CTessaryDoc doc;
    FillGrid(doc, kOldBlock);
    // The text itself is not needed. After this call the last used column and row are 2 and 1, the
    // zero-based ends of the 3 x 2 block.
    SavedText(doc);
    ASSERT_EQ(doc.LastUsedColumn(), 2u);
    ASSERT_EQ(doc.LastUsedRow(), 1u);

    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 4, 4, RowAnchor::Bottom), GridResult::Ok);
    EXPECT_EQ(doc.LastUsedColumn(), 0u);
    EXPECT_EQ(doc.LastUsedRow(), 0u);

    // The enlargement has zeroed both values, so they are worked out anew; otherwise the checks
    // after the Fresh resize would pass whatever it did.
    SavedText(doc);
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 4, RowAnchor::Top), GridResult::Ok);
    EXPECT_EQ(doc.LastUsedColumn(), 0u);
    EXPECT_EQ(doc.LastUsedRow(), 0u);
}

TEST(CTessaryDocGrid, ResizeLeavesTheModifiedFlagAndEverySetCellRaisesIt) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 3, 2, RowAnchor::Top), GridResult::Ok);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag(true);
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 4, 2, RowAnchor::Top), GridResult::Ok);
    EXPECT_TRUE(doc.IsModified());

    // Cell (3, 1) lies in the column just added. The flag is lowered before each write, so each
    // has to raise it by itself, including the second one, which empties the cell again.
    for (const int32_t value : {7, kEmptyCell}) {
        doc.SetModifiedFlag(false);
        doc.SetCell(3, 1, value);
        EXPECT_TRUE(doc.IsModified()) << value;
        EXPECT_EQ(doc.Cell(3, 1), value);
    }
}

struct RefusalCase {
    const char* name;
    GridKeep keep;
    uint32_t columns;
    uint32_t rows;
    GridResult expected;
};

// Run with large allocations failing, so that a count the check lets through shows up as
// NoMemory instead of allocating gigabytes.
TEST(CTessaryDocGrid, RefusedResizesChangeNothingAndSayWhy) {
    constexpr uint32_t kSide = 1u << 14;  // kSide * kSide is exactly the limit
    // A count that is zero or has its top bit set is BadCount, even where the product is beyond
    // the limit too. 2^16 x 2^16 is 2^32 cells, which is 0 in 32 bits; 2^15 x 2^15 is 2^30 cells,
    // and at four bytes each that is 2^32 bytes, 0 again. Enlarging to 3 x 0 shows that BadCount
    // goes before WouldShrink.
    const RefusalCase cases[] = {
        {"no columns", GridKeep::Fresh, 0, 5, GridResult::BadCount},
        {"no rows", GridKeep::Fresh, 5, 0, GridResult::BadCount},
        {"columns negative as signed", GridKeep::Fresh, 0x80000000u, 1, GridResult::BadCount},
        {"rows all bits set", GridKeep::Fresh, 1, UINT32_MAX, GridResult::BadCount},
        {"one cell beyond the limit", GridKeep::Fresh, CTessaryDoc::kMaxGridCells + 1, 1,
         GridResult::TooLarge},
        {"just beyond the limit", GridKeep::Fresh, kSide, kSide + 1, GridResult::TooLarge},
        {"cell count that wraps to 0 in 32 bits", GridKeep::Fresh, 1u << 16, 1u << 16,
         GridResult::TooLarge},
        {"byte size that wraps to 0 in 32 bits", GridKeep::Fresh, 1u << 15, 1u << 15,
         GridResult::TooLarge},
        {"exactly the limit, then no memory", GridKeep::Fresh, kSide, kSide, GridResult::NoMemory},
        {"enlarging, then no memory", GridKeep::Enlarge, 4096, 4096, GridResult::NoMemory},
        {"enlarging to fewer columns", GridKeep::Enlarge, 2, 5, GridResult::WouldShrink},
        {"enlarging to fewer rows", GridKeep::Enlarge, 5, 1, GridResult::WouldShrink},
        {"enlarging to no rows", GridKeep::Enlarge, 3, 0, GridResult::BadCount},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTessaryDoc doc;
        FillGrid(doc, kOldBlock);
        SavedText(doc);
        doc.SetModifiedFlag(true);

        GridResult result;
        {
            // Requests of 1 MiB and more fail, and 4096 x 4096 is 2^24 cells, beyond that even at
            // one byte each. The scope ends before the checks, which read the document under
            // normal allocation.
            FailingAllocation outOfMemory(1 << 20);
            result = doc.ResizeGrid(c.keep, c.columns, c.rows, RowAnchor::Top);
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(doc.Columns(), 3u);
        EXPECT_EQ(doc.Rows(), 2u);
        EXPECT_EQ(CellsOf(doc), kOldBlock);
        EXPECT_EQ(doc.LastUsedColumn(), 2u);
        EXPECT_EQ(doc.LastUsedRow(), 1u);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(CTessaryDocGrid, EnlargingWithoutAGridIsRefused) {
    CTessaryDoc doc;
    // With no grid to enlarge the answer is WouldShrink, not BadCount, and no grid is made. This
    // fits the counts reading UINT32_MAX, which 4 is below.
    EXPECT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 4, 4, RowAnchor::Top), GridResult::WouldShrink);
    EXPECT_FALSE(doc.HasGrid());
    EXPECT_EQ(doc.Columns(), UINT32_MAX);
}

// Lets the test give the document a path, as the save machinery does.
class DocWithPath : public CTessaryDoc {
public:
    void SetPath(const std::string& path) { m_strPathName = path; }
};

TEST(CTessaryDocLifecycle, NewDocumentForgetsOnlyThePath) {
    DocWithPath doc;
    FillGrid(doc, kOldBlock);
    SavedText(doc);
    doc.SetModifiedFlag(true);
    doc.SetPath("/tmp/level1.map");

    // Only the path is cleared. Tiles, used block and modified flag stay, so a caller that wants
    // an empty map has to ask for a Fresh grid as well.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(CellsOf(doc), kOldBlock);
    EXPECT_EQ(doc.LastUsedColumn(), 2u);
    EXPECT_EQ(doc.LastUsedRow(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
