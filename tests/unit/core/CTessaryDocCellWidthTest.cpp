// A document keeps its cells in 2 bytes until a value needs 4; every way a value comes in must
// widen the grid and keep every cell as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "CTessaryDoc.h"
#include "GridTestSupport.h"
#include "KeptMap.h"
#include "ReadMapText.h"
#include "RecoveryFile.h"
#include "TempFolder.h"

namespace {

constexpr int32_t E = kEmptyCell;

// What one reading gave. Only IntoDocument sets wide; IntoWideCells leaves it false, so a test
// takes the expected width from its own table, not from the wide reading.
struct Read {
    std::vector<int32_t> cells;
    CellsResult result;
    bool wide = false;
};

// The map text read into a document, as the open command does.
Read IntoDocument(ReadMapText& reader) {
    const MapHeader header = reader.ReadHeader();
    CTessaryDoc doc;
    // The header is checked first, so a bad one never sizes the grid. A function that returns a
    // value cannot use ASSERT_EQ, hence the recorded failure and an empty result.
    if (!header.Ok() ||
        doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                       static_cast<uint32_t>(header.rows), RowAnchor::Top) != GridResult::Ok) {
        ADD_FAILURE() << "no grid";
        return {};
    }
    Read read;
    read.result = reader.ReadCells(doc.CellsToFill(), header.columns, header.rows);
    read.cells = doc.Grid().ToVector();
    read.wide = doc.Grid().IsWide();
    return read;
}

// The same text read into 4-byte cells, which never need widening.
Read IntoWideCells(const std::string& text) {
    ReadMapText reader = ReadMapText::FromBytes(text);
    const MapHeader header = reader.ReadHeader();
    Read read;
    // Cells the reader never reaches must match those of a fresh document, which start empty;
    // after a row cut short or damaged text the two would otherwise differ in the unread tail.
    read.cells.assign(static_cast<std::size_t>(header.columns) * header.rows, E);
    const MapGridView<int32_t> grid{read.cells.data(), static_cast<uint32_t>(header.columns),
                                    static_cast<uint32_t>(header.rows)};
    read.result = reader.ReadCells(grid, header.columns, header.rows);
    return read;
}

}  // namespace

TEST(CTessaryDocCellWidth, ReadingWidensAtTheFirstValueBeyondTwoBytesWhereverItLies) {
    struct ReadCase {
        const char* name;
        std::string text;
        bool wide;
    };
    // A number in the text is one more than the cell it stands for: 32768 is cell 32767 and -32767
    // is cell -32768, the two ends of 2 bytes. One further either way, 32769 or -32768, no longer
    // fits. 2147483648 is beyond a signed 4-byte value as written, yet gives the cell 2147483647.
    const ReadCase cases[] = {
        {"narrow values only", "3|2\r\n01|-02|1001\r\n32768|00|-32767", false},
        {"the first cell", "3|2\r\n32769|02|03\r\n04|05|06", true},
        {"the last cell", "3|2\r\n01|02|03\r\n04|05|-32768", true},
        {"the greatest cell, mid-row", "3|2\r\n01|2147483648|03\r\n04|05|06", true},
        {"a row cut short after it", "3|2\r\n01|02|03\r\n100000|05", true},
        {"damage after it", "3|2\r\n01|02|70000\r\n04|x|06", true},
        {"white space and other separators", "3,2\n 01 , 99999 ;03\n\t04:05:06", true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Read expected = IntoWideCells(c.text);
        for (const bool generalOnly : {false, true}) {
            // A 3-byte buffer splits the longer numbers across refills, so a value that widens the
            // grid is also met in pieces.
            for (const std::size_t buffer : {std::size_t{3}, ReadMapText::kBufferSize}) {
                SCOPED_TRACE(std::string(generalOnly ? "general rules" : "fast path") +
                             ", buffer " + std::to_string(buffer));
                std::istringstream in(c.text);
                ReadMapText reader(in, buffer);
                if (generalOnly) reader.UseGeneralRulesOnly();
                const Read read = IntoDocument(reader);
                EXPECT_EQ(read.cells, expected.cells);
                EXPECT_EQ(read.wide, c.wide);
                // Widening midway must not disturb where damage is reported: the place has to be
                // that of the reading that never widened.
                EXPECT_EQ(read.result.damaged, expected.result.damaged);
                EXPECT_EQ(read.result.line, expected.result.line);
                EXPECT_EQ(read.result.column, expected.result.column);
            }
        }
    }
}

TEST(CTessaryDocCellWidth, AWideMapSavesByteForByteAsItWasRead) {
    // These are the cells 0, -3, 2147483647 and -1, 123456, -2147483647: close to both ends of 4
    // bytes, with padded short numbers beside them.
    const std::string text = "3|2\r\n01|-02|2147483648\r\n00|123457|-2147483646";
    ReadMapText reader = ReadMapText::FromBytes(text);
    const MapHeader header = reader.ReadHeader();
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 3, 2, RowAnchor::Top), GridResult::Ok);
    ASSERT_FALSE(reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged);
    EXPECT_TRUE(doc.Grid().IsWide());
    EXPECT_EQ(SavedText(doc), text);
}

TEST(CTessaryDocCellWidth, SetCellUndoAndRedoWidenAndKeepEveryCell) {
    CTessaryDoc doc;
    FillGrid(doc, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_FALSE(doc.Grid().IsWide());

    // 40000 is past 32767, so this call widens a grid that already holds cells; the -70000 after
    // it goes into one already wide.
    ASSERT_TRUE(doc.SetCell(2, 1, 40000));
    EXPECT_TRUE(doc.Grid().IsWide());
    ASSERT_TRUE(doc.SetCell(0, 0, -70000));
    EXPECT_EQ(CellsOf(doc), (CellRows{{-70000, 2, 3}, {4, 5, 40000}}));

    // Outside an edit each SetCell is a step of its own, so two calls take two undos.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.Grid().IsWide()) << "never narrowed back in a session";
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{-70000, 2, 3}, {4, 5, 40000}}));
    EXPECT_EQ(SavedText(doc), "3|2\r\n-69999|03|04\r\n05|06|40001");
}

TEST(CTessaryDocCellWidth, ExpandingAWideGridAndUndoingItKeepItsCells) {
    CTessaryDoc doc;
    FillGrid(doc, {{1, 100000}, {E, 3}});
    // Anchoring at the bottom puts the new row on top, and the new column comes at the right: the
    // 100000 at 1,0 moves to 1,1.
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 3, 3, RowAnchor::Bottom), GridResult::Ok);
    EXPECT_EQ(CellsOf(doc), (CellRows{{E, E, E}, {1, 100000, E}, {E, 3, E}}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 100000}, {E, 3}}));
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{E, E, E}, {1, 100000, E}, {E, 3, E}}));
}

TEST(CTessaryDocCellWidth, AKeptMapComesBackWideThroughItsRecoveryFile) {
    CTessaryDoc doc;
    FillGrid(doc, {{0, E}, {E, E}});
    // 65536 has only zeros in its lower 2 bytes: cut to that width it would come back as 0.
    doc.SetCell(1, 1, 65536);
    doc.SetTileSize(16, 16);
    doc.UseTileset("tiles.bmp", PixelSize{64, 64});
    KeptMap map;
    map.CopyContentOf(doc.Map());

    TempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string path = folder.Path("kept");
    ASSERT_EQ(RecoveryFile::Write(path, map), 0);
    const std::optional<KeptMap> read = RecoveryFile::Read(path);
    ASSERT_TRUE(read);
    // at throws when no layer was read, so the plain index further down has a layer to name.
    EXPECT_TRUE(read->layers.at(0).Cells().IsWide());

    CTessaryDoc restored;
    ASSERT_EQ(restored.ResizeGrid(GridKeep::Fresh, read->columns, read->rows, RowAnchor::Top),
              GridResult::Ok);
    restored.CellsToFill() = read->layers[0].Cells();
    EXPECT_EQ(CellsOf(restored), (CellRows{{0, E}, {E, 65536}}));
}
