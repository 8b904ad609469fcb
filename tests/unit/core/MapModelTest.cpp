/*
 * Checks MapModel, MapLayer and Tileset through their public calls alone: what a change does to
 * the content, what is reported to listeners, and what a refused change leaves behind. Most map
 * tests build a small map with BuildMap, attach a ChangeLog after it, make changes and compare the
 * recorded reports with the content. Clearing the log between steps lets each comparison see only
 * its own calls. The layer and tileset tests are tables of inputs with results worked out by hand.
 * Cell values count from 0 and global tile ids from 1, so value 48 means id 49.
 */
#include "MapModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "MapTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;

// Every change a map reports, in order.
struct ChangeLog {
    // The listener holds this, so a log has to stay where it was made: in a copy or a moved log
    // the reports would still go to the first one.
    explicit ChangeLog(const MapModel& map)
        : subscription(
              map.Subscribe([this](const MapChange& change) { changes.push_back(change); })) {}

    // Leaves out the details so that one comparison checks both the number and the order of
    // reports. Tests assert it before they index changes.
    std::vector<MapChange::Kind> Kinds() const {
        std::vector<MapChange::Kind> kinds;
        for (const MapChange& change : changes) kinds.push_back(change.kind);
        return kinds;
    }

    // Declared before the subscription, so it exists before the first report can arrive and is
    // destroyed only after the listener is gone.
    std::vector<MapChange> changes;
    MapSubscription subscription;
};

// The values row by row from the top, without flips: a flipped 4 appears here as plain 4, so flips
// need a check of their own.
std::vector<int32_t> ValuesOf(const MapModel& map, std::size_t layer) {
    return map.Layer(layer).Cells().ToVector();
}

// With a margin and spacing of 1 this image holds 8 x 6 = 48 tiles. A first gid of 0 leaves the
// choice to AddTileset, which gives 1 in a map without tilesets.
Tileset DesertTileset(uint32_t firstGid = 0) {
    return Tileset("tmw_desert_spacing.png", {265, 199}, {32, 32, 1, 1}, firstGid);
}

}  // namespace

TEST(MapModel, EachChangeIsReportedOnceWithWhereItHappened) {
    MapModel map;
    BuildMap(map, 4, 3, 0, 0, {{}, {}});
    // Attached only now, so that the changes BuildMap makes are not in the log.
    ChangeLog log(map);
    using Kind = MapChange::Kind;

    ASSERT_TRUE(map.SetCell(1, 2, 1, 5));
    ASSERT_TRUE(map.SetCell(1, 2, 1, 5));  // no change, no report
    // The value is still 5, but a new flip alone counts as a change.
    ASSERT_TRUE(map.SetCell(1, 2, 1, 5, kFlipVertical));
    // Sends a report without altering a cell; the range comes back as it was passed.
    map.ReportCells(0, {1, 3, 0, 2});
    ASSERT_EQ(log.Kinds(), (std::vector<Kind>{Kind::Cells, Kind::Cells, Kind::Cells}));
    // Both SetCell reports name layer 1, column 2, row 1. The ends are exclusive, so one cell
    // spans columns 2 to 3 and rows 1 to 2.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(log.changes[i].layer, 1u);
        EXPECT_EQ(log.changes[i].cells.firstColumn, 2u);
        EXPECT_EQ(log.changes[i].cells.endColumn, 3u);
        EXPECT_EQ(log.changes[i].cells.firstRow, 1u);
        EXPECT_EQ(log.changes[i].cells.endRow, 2u);
    }
    EXPECT_EQ(log.changes[2].layer, 0u);
    EXPECT_EQ(log.changes[2].cells.firstColumn, 1u);
    EXPECT_EQ(log.changes[2].cells.endRow, 2u);
    log.changes.clear();

    // Five calls but four reports, as the second cell size equals the first.
    map.SetCellSize(16, 16);
    map.SetCellSize(16, 16);
    ASSERT_TRUE(map.Enlarge(5, 3, RowAnchor::Top));
    map.Shrink(4, 3, RowAnchor::Top);
    // Reset keeps the layers and their number, which is why the layer added next gets index 2.
    ASSERT_TRUE(map.Reset(2, 2));
    EXPECT_EQ(log.Kinds(), (std::vector<Kind>{Kind::Size, Kind::Size, Kind::Size, Kind::Size}));
    log.changes.clear();

    ASSERT_TRUE(map.AddLayer("top"));
    // The order is now "top", "layer 0", "layer 1", so the calls on index 0 below change the layer
    // just added.
    map.MoveLayer(2, 0);
    map.SetLayerName(0, "renamed");
    map.SetLayerName(0, "renamed");
    map.SetLayerVisible(0, false);
    map.SetLayerOpacity(0, 0.5);
    map.SetLayerOpacity(0, 0.5);
    // Index 1 is "layer 0" since the move. Two layers remain, and the swap further down hands them
    // to the other map.
    const MapLayer taken = map.TakeLayer(1);
    ASSERT_EQ(log.Kinds(),
              (std::vector<Kind>{Kind::LayerAdded, Kind::LayerMoved, Kind::LayerChanged,
                                 Kind::LayerChanged, Kind::LayerChanged, Kind::LayerRemoved}));
    EXPECT_EQ(log.changes[0].layer, 2u);
    EXPECT_EQ(log.changes[1].layer, 2u);
    EXPECT_EQ(log.changes[1].toLayer, 0u);
    EXPECT_EQ(log.changes[2].layer, 0u);
    EXPECT_EQ(log.changes[5].layer, 1u);
    EXPECT_EQ(taken.Name(), "layer 0");
    log.changes.clear();

    ASSERT_TRUE(map.AddTileset(DesertTileset()));
    // Replacing a tileset by one with the same image and cut is reported all the same.
    map.ReplaceTileset(0, DesertTileset());
    map.TakeTileset(0);
    EXPECT_EQ(log.Kinds(), (std::vector<Kind>{Kind::Tilesets, Kind::Tilesets, Kind::Tilesets}));
    log.changes.clear();

    MapModel other;
    ChangeLog otherLog(other);
    map.SwapContent(other);
    EXPECT_EQ(log.Kinds(), (std::vector<Kind>{Kind::Everything}));
    EXPECT_EQ(otherLog.Kinds(), (std::vector<Kind>{Kind::Everything}));
    EXPECT_EQ(other.LayerCount(), 2u);
    EXPECT_EQ(other.Columns(), 2u);
    EXPECT_EQ(map.LayerCount(), 0u);
    EXPECT_EQ(map.ListenerCount(), 1u) << "the listeners stay with their map";
}

TEST(MapModel, ARefusedChangeChangesNothingAndIsNotReported) {
    MapModel map;
    BuildMap(map, 2, 2, 0, 0, {{0, 1, 2, 3}});
    ChangeLog log(map);
    // The two layers offered each break one rule: this one has the wrong size for a 2 x 2 map, the
    // next has the right size but an index beyond the single layer.
    MapLayer wrongSize("small", CellGrid::Of(1, 1, {0}));
    EXPECT_FALSE(map.InsertLayer(0, wrongSize));
    EXPECT_FALSE(map.InsertLayer(5, MapLayer("far", CellGrid::Of(2, 2, {0, 0, 0, 0}))));
    ASSERT_TRUE(map.AddTileset(DesertTileset(49)));
    log.changes.clear();
    EXPECT_FALSE(map.AddTileset(DesertTileset(49))) << "first gids must ascend";
    // The greatest cell value, 0x7fffffff, means id 0x80000000, so this first id is the lowest
    // that no cell can reach.
    EXPECT_FALSE(map.AddTileset(DesertTileset(0x80000001u))) << "beyond every cell value";
    {
        const FailingAllocation outOfMemory(1);
        // Both calls need new storage: 1 << 20 does not fit the 2 bytes a cell has so far, and the
        // next call sets the first flip in a layer without any.
        EXPECT_FALSE(map.SetCell(0, 0, 0, 1 << 20));
        EXPECT_FALSE(map.SetCell(0, 1, 1, 3, kFlipHorizontal));
    }
    // Checked after outOfMemory has gone, because ValuesOf has to allocate too.
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(map.LayerCount(), 1u);
    EXPECT_EQ(map.TilesetCount(), 1u);
    EXPECT_EQ(ValuesOf(map, 0), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(map.Layer(0).Cells().Flips(1, 1), kNoFlips);
}

TEST(MapModel, ACancelledListenerIsNeverCalledAgainEvenDuringTheReportThatCancelsIt) {
    MapModel map;
    BuildMap(map, 2, 2, 0, 0, {{}});
    std::vector<std::string> calls;
    MapSubscription second;
    MapSubscription added;
    MapSubscription first = map.Subscribe([&](const MapChange&) {
        calls.push_back("first");
        // Runs on every report, so from the second one on it also covers cancelling a handle that
        // is no longer active.
        second.Cancel();
        // Without this test each report would replace the listener added by the one before.
        if (!added.IsActive()) {
            added = map.Subscribe([&](const MapChange&) { calls.push_back("added"); });
        }
    });
    second = map.Subscribe([&](const MapChange&) { calls.push_back("second"); });
    MapSubscription self;
    self = map.Subscribe([&](const MapChange&) {
        calls.push_back("self");
        self.Cancel();
    });

    // "first" cancels "second" before its turn and adds a listener that has to wait; "self" is
    // still reached, then cancels itself. Two listeners are left for the next change.
    ASSERT_TRUE(map.SetCell(0, 0, 0, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}))
        << "one added during a report hears the next change";
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(self.IsActive());
    calls.clear();
    ASSERT_TRUE(map.SetCell(0, 0, 0, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(map.ListenerCount(), 2u);

    // A handle that goes, or is moved from, takes its listener with it.
    calls.clear();
    { MapSubscription moved = std::move(first); }
    // Assigning an empty handle cancels the listener held until then.
    added = MapSubscription();
    ASSERT_TRUE(map.SetCell(0, 0, 0, 3));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(map.ListenerCount(), 0u);
}

TEST(MapModel, AHandleThatOutlivesItsMapDoesNothing) {
    MapSubscription subscription;
    {
        MapModel map;
        subscription = map.Subscribe([](const MapChange&) {});
        EXPECT_TRUE(subscription.IsActive());
    }
    EXPECT_FALSE(subscription.IsActive());
    // The map is already destroyed here, so Cancel must not reach for it.
    subscription.Cancel();
}

TEST(MapModel, EnlargingGrowsEveryLayerAndARefusalLeavesThemAll) {
    MapModel map;
    // The second layer is wide, so that its storage is the larger.
    BuildMap(map, 2, 2, 0, 0, {{0, 1, 2, 3}, {70000, E, E, 5}});
    // Puts a flip on the 4 in the top row, to be followed through the enlargement below.
    ASSERT_TRUE(map.SetCell(0, 1, 0, 4, kFlipDiagonal));
    ChangeLog log(map);
    {
        // The first layer's 2 bytes a cell grow (72 bytes); the second's 4 (144) cannot.
        const FailingAllocation outOfMemory(100);
        EXPECT_FALSE(map.Enlarge(6, 6, RowAnchor::Bottom));
    }
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(map.Columns(), 2u);
    // This layer could have grown within the limit. Enlarging the layers in place one by one would
    // leave it at 6 columns beside a second layer of 2.
    EXPECT_EQ(map.Layer(0).Cells().Columns(), 2u);
    EXPECT_EQ(ValuesOf(map, 0), (std::vector<int32_t>{0, 4, 2, 3}));
    EXPECT_EQ(ValuesOf(map, 1), (std::vector<int32_t>{70000, E, E, 5}));

    // Anchored at the bottom, the old rows stay lowest: the new row comes on top and the new
    // column on the right. The flipped 4 moves from row 0 to row 1 and takes its flip along.
    ASSERT_TRUE(map.Enlarge(3, 3, RowAnchor::Bottom));
    EXPECT_EQ(map.Columns(), 3u);
    EXPECT_EQ(map.Rows(), 3u);
    EXPECT_EQ(ValuesOf(map, 0), (std::vector<int32_t>{E, E, E, 0, 4, E, 2, 3, E}));
    EXPECT_EQ(ValuesOf(map, 1), (std::vector<int32_t>{E, E, E, 70000, E, E, E, 5, E}));
    EXPECT_EQ(map.Layer(0).Cells().Flips(1, 1), kFlipDiagonal);

    // A layer added afterwards has the new size, and one of another size is refused.
    ASSERT_TRUE(map.AddLayer("new"));
    EXPECT_EQ(map.Layer(2).Cells().Columns(), 3u);
    EXPECT_EQ(ValuesOf(map, 2), std::vector<int32_t>(9, E));
    MapLayer old = map.TakeLayer(0);
    // Drops the top row and the right column again, so the remaining layer is back to its first
    // values, while the layer taken out still has 3 x 3 cells.
    map.Shrink(2, 2, RowAnchor::Bottom);
    EXPECT_FALSE(map.InsertLayer(0, std::move(old)));
    EXPECT_EQ(ValuesOf(map, 0), (std::vector<int32_t>{70000, E, E, 5}));
}

TEST(MapModel, ACopyHoldsTheContentButNoneOfTheListeners) {
    MapModel map;
    BuildMap(map, 2, 1, 0, 0, {{3, 4}});
    map.SetCellSize(8, 4);
    ASSERT_TRUE(map.AddTileset(DesertTileset()));
    map.SetLayerOpacity(0, 0.25);
    ChangeLog log(map);
    MapModel copy(map);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(copy.TileWidth(), 8u);
    EXPECT_EQ(copy.TileHeight(), 4u);
    EXPECT_EQ(copy.Layer(0).Opacity(), 0.25);
    EXPECT_EQ(copy.Layer(0).Cells(), map.Layer(0).Cells());
    EXPECT_EQ(copy.TilesetAt(0).FirstGid(), 1u);
    // A change in the copy must neither reach the original's cells nor its listeners, so the two
    // may not share cell storage that is written to.
    ASSERT_TRUE(copy.SetCell(0, 0, 0, 9));
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(map.Layer(0).Cells().Get(0, 0), 3);
}

TEST(MapLayer, OpacityStaysBetweenNoneAndFull) {
    const struct {
        // The byte is the kept opacity times 255, rounded to nearest: 0.5 gives 127.5 and so 128,
        // 0.25 gives 63.75 and so 64. Values out of range go to the nearer end, and not-a-number
        // counts as full.
        double set, kept;
        uint32_t byte;
    } cases[] = {
        {0.5, 0.5, 128}, {0.0, 0.0, 0},    {1.0, 1.0, 255},          {-2.0, 0.0, 0},
        {7.0, 1.0, 255}, {0.25, 0.25, 64}, {std::nan(""), 1.0, 255},
    };
    for (const auto& c : cases) {
        MapLayer layer;
        layer.SetOpacity(c.set);
        EXPECT_EQ(layer.Opacity(), c.kept) << c.set;
        EXPECT_EQ(layer.OpacityByte(), c.byte) << c.set;
    }
}

TEST(Tileset, ColumnsAndTilesAreCountedAsTiledCutsTheImage) {
    const struct {
        const char* name;
        PixelSize image;
        TileCut cut;
        // The margin counts once and the last tile needs no spacing after it, so columns are
        // (width - margin + spacing) / (tile + spacing), rounded down: (265 - 1 + 1) / 33 = 8 for
        // the desert and (66 + 2) / 34 = 2 for the spacing of 2.
        uint32_t columns, rows;
    } cases[] = {
        {"Tiled's desert with margin and spacing", {265, 199}, {32, 32, 1, 1}, 8, 6},
        {"no margin or spacing: whole tiles only", {100, 70}, {32, 32, 0, 0}, 3, 2},
        {"exactly whole", {64, 32}, {32, 32, 0, 0}, 2, 1},
        {"spacing after the last tile not needed", {32 + 2 + 32, 32}, {32, 32, 0, 2}, 2, 1},
        {"one pixel short of the far margin is still whole", {1 + 32, 34}, {32, 32, 1, 0}, 1, 1},
        {"an image inside its margin", {10, 10}, {4, 4, 12, 0}, 0, 0},
        {"a tile size of 0", {64, 64}, {0, 0, 0, 0}, 0, 0},
        {"no image yet", {0, 0}, {16, 16, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tileset tileset("t.png", c.image, c.cut);
        EXPECT_EQ(tileset.Columns(), c.columns);
        EXPECT_EQ(tileset.Rows(), c.rows);
        EXPECT_EQ(tileset.TileCount(), uint64_t{c.columns} * c.rows);
    }
    EXPECT_EQ(DesertTileset().TileCount(), 48u);
}

TEST(Tileset, ATileLiesAMarginInAndASpacingFromItsNeighbours) {
    const Tileset desert = DesertTileset();
    const struct {
        uint32_t tile;
        // Tile 47 is column 7, row 5 of 8 columns, so x = 1 + 7 * 33 = 232 and y = 1 + 5 * 33 =
        // 166. Tile 48 would start row 6 at y = 199, the image's height, so none of its rows lie
        // inside.
        int64_t x, y;
        uint32_t insideWidth, insideHeight;
    } cases[] = {
        {0, 1, 1, 32, 32},      {1, 34, 1, 32, 32},  {9, 34, 34, 32, 32},
        {47, 232, 166, 32, 32}, {48, 1, 199, 32, 0},  // below the last whole row
    };
    for (const auto& c : cases) {
        const TileSourceBlock block = desert.Source(c.tile);
        EXPECT_EQ(block.x, c.x) << c.tile;
        EXPECT_EQ(block.y, c.y) << c.tile;
        EXPECT_EQ(block.insideWidth, c.insideWidth) << c.tile;
        EXPECT_EQ(block.insideHeight, c.insideHeight) << c.tile;
    }
    // Without margin and spacing a tile lies where the editor has always looked for it.
    const Tileset plain("t.png", {120, 40}, {16, 16, 0, 0});
    // The image holds 7 columns and 2 whole rows. Tiles 6 and 7 lie on either side of a row
    // change, 14 to 16 start at y = 32 where only 8 pixel rows are left, and 1000 is far outside.
    for (const int32_t tile : {0, 6, 7, 14, 15, 16, 1000}) {
        const TileSourceBlock block = plain.Source(static_cast<uint32_t>(tile));
        const TileSourceBlock before = TileSourceInImage(tile, 7, 16, 16, 120, 40);
        EXPECT_EQ(block.x, before.x) << tile;
        EXPECT_EQ(block.y, before.y) << tile;
        EXPECT_EQ(block.insideWidth, before.insideWidth) << tile;
        EXPECT_EQ(block.insideHeight, before.insideHeight) << tile;
    }
}

TEST(MapModel, GlobalTileIdsRunAcrossTheTilesetsInTheOrderOfTheirFirstGids) {
    MapModel map;
    ASSERT_TRUE(map.AddTileset(DesertTileset()));
    ASSERT_TRUE(map.AddTileset(Tileset("small.png", {64, 32}, {32, 32, 0, 0})));
    EXPECT_EQ(map.TilesetAt(0).FirstGid(), 1u);
    EXPECT_EQ(map.TilesetAt(1).FirstGid(), 49u) << "after the desert's 48 tiles";
    // Leaves ids 51 to 99 without a tile of their own, as small.png has only ids 49 and 50.
    ASSERT_TRUE(map.AddTileset(Tileset("far.png", {32, 32}, {32, 32, 0, 0}, 100)));

    const struct {
        int32_t value;
        bool found;
        // The tileset's index, then the tile in it: value + 1 - first gid. Value 98 is id 99,
        // still below 100, so it belongs to tileset 1 as tile 99 - 49 = 50.
        TileRef tile;
    } cases[] = {
        {E, false, {}},      {-7, false, {}},
        {0, true, {0, 0}},   {47, true, {0, 47}},
        {48, true, {1, 0}},  {49, true, {1, 1}},
        {98, true, {1, 50}},  // past its 2 tiles
        {99, true, {2, 0}},  {INT32_MAX, true, {2, uint32_t{INT32_MAX} - 99}},
    };
    for (const auto& c : cases) {
        const std::optional<TileRef> tile = map.TileOf(c.value);
        // Has to stop the test on a mismatch, as the check below is skipped when no tile was
        // found.
        ASSERT_EQ(tile.has_value(), c.found) << c.value;
        if (tile) {
            EXPECT_EQ(*tile, c.tile) << c.value;
        }
    }

    // Cells below the first tileset's tiles belong to none; a replaced tileset keeps its place.
    MapModel late;
    ASSERT_TRUE(late.AddTileset(DesertTileset(5)));
    EXPECT_FALSE(late.TileOf(3).has_value());
    EXPECT_EQ(late.TileOf(4), (TileRef{0, 0}));
    // The replacement asks for first gid 1 but takes over 5, so the values in the cells keep
    // pointing to the same tileset.
    late.ReplaceTileset(0, Tileset("other.png", {32, 32}, {32, 32, 0, 0}, 1));
    EXPECT_EQ(late.TilesetAt(0).FirstGid(), 5u);
    EXPECT_EQ(late.TilesetAt(0).ImagePath(), "other.png");
}
