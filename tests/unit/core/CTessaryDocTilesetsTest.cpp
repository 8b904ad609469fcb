#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CTessaryDoc.h"
#include "GridTestSupport.h"

namespace {

// A saved map of 2 x 1 cells whose one tileset holds 4 x 2 tiles of 16 pixels.
void OpenOneTileset(CTessaryDoc& doc) {
    FillGrid(doc, {{1, 2}});
    doc.SetTileSize(16, 16);
    doc.UseTileset("/maps/first.png", PixelSize{64, 32});
    doc.SetModifiedFlag(false);
}

Tileset Framed(const std::string& path) {
    return Tileset(path, PixelSize{35, 18}, TileCut{16, 16, 1, 1});
}

}  // namespace

// The tileset comes after the others at the next free first gid, as one step that undo takes
// out and redo puts back as it was, the modified flag following the history.
TEST(CTessaryDocTilesets, AnAddedTilesetIsOneStepUndoneAndRedoneWhole) {
    CTessaryDoc doc;
    OpenOneTileset(doc);
    ASSERT_TRUE(doc.AddTileset(Framed("/maps/framed.png")));
    const MapModel& map = doc.Map();
    ASSERT_EQ(map.TilesetCount(), 2U);
    EXPECT_EQ(map.TilesetAt(1).FirstGid(), 9U) << "after the first tileset's 8 tiles";
    EXPECT_EQ(map.TilesetAt(1).Columns(), 2U);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoKind(), StepKind::AddTileset);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(map.TilesetCount(), 1U);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.RedoKind(), StepKind::AddTileset);

    ASSERT_TRUE(doc.Redo());
    ASSERT_EQ(map.TilesetCount(), 2U);
    EXPECT_EQ(map.TilesetAt(1).ImagePath(), "/maps/framed.png");
    EXPECT_EQ(map.TilesetAt(1).FirstGid(), 9U);
    EXPECT_EQ(map.TilesetAt(1).Margin(), 1U);
    EXPECT_TRUE(doc.IsModified());

    // A third one after the second's 2 tiles; its undo leaves the second in place.
    ASSERT_TRUE(doc.AddTileset(Framed("/maps/third.png")));
    EXPECT_EQ(map.TilesetAt(2).FirstGid(), 11U);
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(map.TilesetCount(), 2U);
    EXPECT_EQ(map.TilesetAt(1).ImagePath(), "/maps/framed.png");
}

// A tile of the added tileset painted after it is undone first, then the tileset.
TEST(CTessaryDocTilesets, CellsOfTheAddedTilesetAreUndoneBeforeIt) {
    CTessaryDoc doc;
    OpenOneTileset(doc);
    ASSERT_TRUE(doc.AddTileset(Framed("/maps/framed.png")));
    ASSERT_TRUE(doc.SetCell(1, 0, 8));
    ASSERT_EQ(doc.Map().TileOf(8)->tileset, 1U);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Cell(1, 0), 2);
    EXPECT_EQ(doc.Map().TilesetCount(), 2U);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Map().TilesetCount(), 1U);
}

TEST(CTessaryDocTilesets, RefusedWhileAnEditIsOpen) {
    CTessaryDoc doc;
    OpenOneTileset(doc);
    const std::size_t steps = doc.History().StepCount();
    doc.BeginEdit(EditKind::Paint);
    EXPECT_FALSE(doc.AddTileset(Framed("/maps/framed.png")));
    doc.EndEdit();
    EXPECT_EQ(doc.Map().TilesetCount(), 1U);
    EXPECT_EQ(doc.History().StepCount(), steps);
    EXPECT_FALSE(doc.IsModified());
}
