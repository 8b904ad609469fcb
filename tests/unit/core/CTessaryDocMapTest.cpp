#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "CTessaryDoc.h"
#include "GridTestSupport.h"

namespace {

using Kind = MapChange::Kind;
constexpr int32_t E = kEmptyCell;

// Every change the document's map reports, in order, with the thread that heard it.
struct DocChangeLog {
    explicit DocChangeLog(const CTessaryDoc& doc)
        : subscription(doc.Map().Subscribe([this](const MapChange& change) {
              changes.push_back(change);
              threads.push_back(std::this_thread::get_id());
          })) {}

    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const MapChange& change : changes) kinds.push_back(change.kind);
        return kinds;
    }
    void Clear() {
        changes.clear();
        threads.clear();
    }

    std::vector<MapChange> changes;
    std::vector<std::thread::id> threads;
    MapSubscription subscription;
};

void ExpectCells(const MapChange& change, CellRange cells) {
    EXPECT_EQ(change.kind, Kind::Cells);
    EXPECT_EQ(change.layer, 0u);
    EXPECT_EQ(change.cells.firstColumn, cells.firstColumn);
    EXPECT_EQ(change.cells.endColumn, cells.endColumn);
    EXPECT_EQ(change.cells.firstRow, cells.firstRow);
    EXPECT_EQ(change.cells.endRow, cells.endRow);
}

}  // namespace

// The document's grid is the one layer of its map, and every way of changing it is heard.
TEST(CTessaryDocMap, TheGridIsTheMapsOneLayerAndEveryChangeIsReported) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.Map().LayerCount(), 1u);
    EXPECT_EQ(doc.ActiveLayer(), 0u);
    DocChangeLog log(doc);

    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 3, RowAnchor::Top), GridResult::Ok);
    EXPECT_EQ(&doc.Grid(), &doc.Map().Layer(0).Cells());
    EXPECT_EQ(doc.Map().Columns(), 4u);
    EXPECT_EQ(doc.Map().Rows(), 3u);
    EXPECT_EQ(log.Kinds(), std::vector<Kind>{Kind::Size});

    log.Clear();
    doc.SetCell(2, 1, 7);
    doc.SetCell(2, 1, 7);  // unchanged: nothing to tell
    ASSERT_EQ(log.changes.size(), 1u);
    ExpectCells(log.changes[0], {2, 3, 1, 2});

    // A stroke is undone and redone in one report of the block it covers.
    doc.BeginEdit(EditKind::Paint);
    doc.SetCell(0, 2, 1);
    doc.SetCell(3, 0, 1);
    doc.EndEdit();
    log.Clear();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Cell(0, 2), kEmptyCell);
    ASSERT_TRUE(doc.Redo());
    ASSERT_EQ(log.changes.size(), 2u);
    ExpectCells(log.changes[0], {0, 4, 0, 3});
    ExpectCells(log.changes[1], {0, 4, 0, 3});

    log.Clear();
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 5, 6, RowAnchor::Bottom), GridResult::Ok);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Map().Columns(), 4u);
    EXPECT_EQ(doc.Map().Rows(), 3u);
    EXPECT_EQ(doc.Cell(2, 1), 7);
    EXPECT_EQ(log.Kinds(), (std::vector<Kind>{Kind::Size, Kind::Size}));
}

// The one tileset starts at gid 1, so the cells keep their tile numbers; a new one replaces it.
TEST(CTessaryDocMap, TheTilesetIsTheMapsOnlyOneAtFirstGidOne) {
    CTessaryDoc doc;
    DocChangeLog log(doc);
    doc.SetTileSize(32, 16);
    doc.UseTileset("tiles.bmp", {320, 64});
    ASSERT_EQ(doc.Map().TilesetCount(), 1u);
    const Tileset& first = doc.Map().TilesetAt(0);
    EXPECT_EQ(first.ImagePath(), "tiles.bmp");
    EXPECT_EQ(first.FirstGid(), 1u);
    EXPECT_EQ(first.TileWidth(), 32u);
    EXPECT_EQ(first.TileHeight(), 16u);
    EXPECT_EQ(first.ImageWidth(), 320u);
    EXPECT_EQ(first.TileCount(), 40u);
    EXPECT_EQ(doc.Map().TileWidth(), 32u);
    EXPECT_EQ(doc.Map().TileHeight(), 16u);
    ASSERT_TRUE(doc.Map().TileOf(5).has_value());
    EXPECT_EQ(doc.Map().TileOf(5)->tile, 5u);

    doc.SetTileSize(8, 8);
    doc.UseTileset("other.png", {16, 16});
    ASSERT_EQ(doc.Map().TilesetCount(), 1u);
    EXPECT_EQ(doc.Map().TilesetAt(0).ImagePath(), "other.png");
    EXPECT_EQ(doc.Map().TilesetAt(0).FirstGid(), 1u);
    EXPECT_EQ(doc.Map().TilesetAt(0).TileCount(), 4u);
    EXPECT_EQ(log.Kinds(),
              (std::vector<Kind>{Kind::Size, Kind::Tilesets, Kind::Size, Kind::Tilesets}));
}

// A grid read aside becomes the map's layer whole, its tileset and cell size kept.
TEST(CTessaryDocMap, ATakenGridKeepsTheTilesetAndIsReportedAsEverything) {
    CTessaryDoc doc;
    FillGrid(doc, {{1, 2, 3}});
    doc.SetTileSize(32, 32);
    doc.UseTileset("tiles.bmp", {64, 64});
    DocChangeLog log(doc);

    CellGrid cells = CellGrid::Of(2, 2, {4, 5, 6, 7});
    ASSERT_EQ(doc.TakeGrid(cells), GridResult::Ok);
    EXPECT_EQ(log.Kinds(), std::vector<Kind>{Kind::Everything});
    EXPECT_EQ(doc.Map().Columns(), 2u);
    EXPECT_EQ(doc.Map().Rows(), 2u);
    EXPECT_EQ(doc.Map().LayerCount(), 1u);
    EXPECT_EQ(doc.Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(doc.Map().TileWidth(), 32u);
    ASSERT_EQ(doc.Map().TilesetCount(), 1u);
    EXPECT_EQ(doc.Map().TilesetAt(0).ImagePath(), "tiles.bmp");
    EXPECT_EQ(cells.ToVector(), (std::vector<int32_t>{1, 2, 3}));
}

// A map of two layers and two tilesets, as a kept map is restored.
void TakeTwoLayerMap(CTessaryDoc& doc) {
    MapModel map;
    map.SetCellSize(16, 16);
    ASSERT_TRUE(map.Reset(2, 1));
    ASSERT_TRUE(map.AddTileset(Tileset("a.bmp", {32, 32}, TileCut{16, 16})));
    ASSERT_TRUE(map.AddTileset(Tileset("b.bmp", {32, 32}, TileCut{16, 16}, 100)));
    ASSERT_TRUE(map.InsertLayer(0, MapLayer("below", CellGrid::Of(2, 1, {1, 2}))));
    ASSERT_TRUE(map.InsertLayer(1, MapLayer("above", CellGrid::Of(2, 1, {E, 120}))));
    ASSERT_EQ(doc.TakeMap(map), GridResult::Ok);
    EXPECT_EQ(map.LayerCount(), 1u) << "the old content is handed back";
}

TEST(CTessaryDocMap, ATakenMapIsTheWholeMapAndItsFirstLayerIsActive) {
    CTessaryDoc doc;
    FillGrid(doc, {{1, 2, 3}});
    DocChangeLog log(doc);
    TakeTwoLayerMap(doc);
    EXPECT_EQ(log.Kinds(), std::vector<Kind>{Kind::Everything});
    EXPECT_EQ(doc.Map().LayerCount(), 2u);
    EXPECT_EQ(doc.Map().TilesetCount(), 2u);
    EXPECT_EQ(doc.Map().Layer(1).Name(), "above");
    EXPECT_EQ(doc.ActiveLayer(), 0u);
    EXPECT_FALSE(doc.CanUndo());

    MapModel none;
    EXPECT_EQ(doc.TakeMap(none), GridResult::BadCount);
    EXPECT_EQ(doc.Map().LayerCount(), 2u);
}

// A map opened or started afterwards is the program's usual one again.
TEST(CTessaryDocMap, AGridAfterATakenMapIsTheOneLayerOfAMapOfTheFirstTileset) {
    for (const bool fresh : {true, false}) {
        CTessaryDoc doc;
        TakeTwoLayerMap(doc);
        ASSERT_TRUE(doc.SetActiveLayer(1));
        CellGrid cells = CellGrid::Of(1, 1, {4});
        const GridResult result =
            fresh ? doc.ResizeGrid(GridKeep::Fresh, 3, 3, RowAnchor::Top) : doc.TakeGrid(cells);
        ASSERT_EQ(result, GridResult::Ok) << fresh;
        EXPECT_EQ(doc.Map().LayerCount(), 1u) << fresh;
        EXPECT_EQ(doc.Map().Layer(0).Name(), "below") << fresh;
        ASSERT_EQ(doc.Map().TilesetCount(), 1u) << fresh;
        EXPECT_EQ(doc.Map().TilesetAt(0).ImagePath(), "a.bmp") << fresh;
        EXPECT_EQ(doc.ActiveLayer(), 0u) << fresh;
    }
}

// A step is the active layer's when it is made, and undone and redone there whichever layer is
// active then.
TEST(CTessaryDocMap, UndoAndRedoWriteIntoTheLayerOfTheStep) {
    CTessaryDoc doc;
    TakeTwoLayerMap(doc);
    EXPECT_FALSE(doc.SetActiveLayer(2));
    ASSERT_TRUE(doc.SetActiveLayer(1));
    doc.BeginEdit(EditKind::Paint);
    EXPECT_FALSE(doc.SetActiveLayer(0)) << "a step belongs to one layer";
    doc.SetCell(0, 0, 7);
    doc.EndEdit();
    ASSERT_TRUE(doc.SetActiveLayer(0));
    doc.SetCell(1, 0, 9);
    EXPECT_EQ(doc.Map().Layer(1).Cells().ToVector(), (std::vector<int32_t>{7, 120}));
    EXPECT_EQ(doc.Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{1, 9}));

    DocChangeLog log(doc);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Map().Layer(1).Cells().ToVector(), (std::vector<int32_t>{E, 120}));
    EXPECT_EQ(doc.Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].layer, 0u);
    EXPECT_EQ(log.changes[1].layer, 1u);

    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Map().Layer(1).Cells().ToVector(), (std::vector<int32_t>{7, 120}));
    EXPECT_EQ(doc.Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(doc.ActiveLayer(), 0u);
}

// An enlargement on a worker thread is never heard there: one report of Everything comes on
// the listeners' thread at the release, and a hold that saw no change tells nothing.
TEST(CTessaryDocMap, ReportsHeldDuringWorkOnAnotherThreadComeOnceOnTheReleasingThread) {
    CTessaryDoc doc;
    FillGrid(doc, {{1, 2}, {3, 4}});
    DocChangeLog log(doc);

    doc.HoldMapReports();
    doc.ReleaseMapReports();
    EXPECT_TRUE(log.changes.empty());

    doc.HoldMapReports();
    GridResult result = GridResult::NoMemory;
    std::thread worker([&] {
        result = doc.ResizeGrid(GridKeep::Enlarge, 300, 200, RowAnchor::Top);
        doc.SetCell(299, 199, 5);
    });
    worker.join();
    ASSERT_EQ(result, GridResult::Ok);
    EXPECT_TRUE(log.changes.empty());
    doc.ReleaseMapReports();
    EXPECT_EQ(log.Kinds(), std::vector<Kind>{Kind::Everything});
    EXPECT_EQ(log.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(doc.Map().Columns(), 300u);
    EXPECT_EQ(doc.Cell(1, 1), 4);

    // Reports flow again after the release.
    log.Clear();
    doc.SetCell(0, 0, 9);
    ASSERT_EQ(log.changes.size(), 1u);
    ExpectCells(log.changes[0], {0, 1, 0, 1});
}

// A stroke's cells are heard as they are set; a fill's once, as their block, when it ends.
TEST(CTessaryDocMap, AFillIsReportedOnceAtItsEndAndAStrokeCellByCell) {
    for (const EditKind kind : {EditKind::RectangleFill, EditKind::FloodFill}) {
        CTessaryDoc doc;
        FillGrid(doc, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
        DocChangeLog log(doc);
        doc.BeginEdit(kind);
        doc.SetCell(1, 0, 2);
        doc.SetCell(3, 1, 2);
        EXPECT_TRUE(log.changes.empty());
        doc.EndEdit();
        ASSERT_EQ(log.changes.size(), 1u);
        ExpectCells(log.changes[0], {1, 4, 0, 2});
        EXPECT_EQ(doc.Cell(3, 1), 2);
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.Cell(3, 1), 1);

        // Nothing changed, nothing told; a stroke after the fill is heard at once.
        log.Clear();
        doc.BeginEdit(kind);
        doc.EndEdit();
        doc.BeginEdit(EditKind::Paint);
        doc.SetCell(0, 2, 3);
        EXPECT_EQ(log.changes.size(), 1u);
        doc.EndEdit();
        EXPECT_EQ(log.changes.size(), 1u);
    }
}
