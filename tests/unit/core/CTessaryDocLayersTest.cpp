#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BrushTool.h"
#include "CTessaryDoc.h"
#include "GridTestSupport.h"
#include "RegionFillTool.h"

namespace {

constexpr int32_t E = kEmptyCell;

// What the map shows of one layer, for comparing whole states before and after a step.
struct LayerState {
    std::string name;
    bool visible;
    bool locked;
    double opacity;
    std::vector<int32_t> cells;

    friend bool operator==(const LayerState& a, const LayerState& b) {
        return a.name == b.name && a.visible == b.visible && a.locked == b.locked &&
               a.opacity == b.opacity && a.cells == b.cells;
    }
};

struct DocState {
    std::vector<LayerState> layers;
    std::size_t active;

    friend bool operator==(const DocState& a, const DocState& b) {
        return a.layers == b.layers && a.active == b.active;
    }
};

DocState StateOf(const CTessaryDoc& doc) {
    DocState state{{}, doc.ActiveLayer()};
    const MapModel& map = doc.Map();
    for (std::size_t i = 0; i < map.LayerCount(); ++i) {
        const MapLayer& layer = map.Layer(i);
        state.layers.push_back({layer.Name(), layer.IsVisible(), layer.IsLocked(), layer.Opacity(),
                                layer.Cells().ToVector()});
    }
    return state;
}

std::vector<int32_t> CellsOfLayer(const CTessaryDoc& doc, std::size_t layer) {
    return doc.Map().Layer(layer).Cells().ToVector();
}

// A saved map of 3 x 1 cells in two layers, the upper one active: a bottom layer holding tiles
// and an empty one named "上".
void OpenTwoLayers(CTessaryDoc& doc) {
    FillGrid(doc, {{1, 2, 3}});
    ASSERT_TRUE(doc.AddLayer("上"));
    doc.SetModifiedFlag(false);
}

// What a save writes of a one-layer map of those cells.
std::string SavedTextOfCells(const CellRows& cells) {
    CTessaryDoc doc;
    FillGrid(doc, cells);
    return SavedText(doc);
}

}  // namespace

// Every command: one step of its kind that undo takes back whole and redo does again, the
// document modified by each and unmodified back at the saved state.
TEST(CTessaryDocLayers, EachCommandIsOneStepUndoneAndRedoneWhole) {
    struct Case {
        const char* what;
        StepKind kind;
        std::function<bool(CTessaryDoc&)> command;
    };
    const std::vector<Case> cases = {
        {"add", StepKind::AddLayer, [](CTessaryDoc& d) { return d.AddLayer("新"); }},
        {"duplicate", StepKind::DuplicateLayer,
         [](CTessaryDoc& d) { return d.SetActiveLayer(0) && d.DuplicateLayer("复"); }},
        {"remove", StepKind::RemoveLayer,
         [](CTessaryDoc& d) { return d.SetActiveLayer(0) && d.RemoveLayer(); }},
        {"rename", StepKind::RenameLayer, [](CTessaryDoc& d) { return d.RenameLayer(0, "底"); }},
        {"move", StepKind::MoveLayer, [](CTessaryDoc& d) { return d.MoveActiveLayer(-1); }},
        {"hide", StepKind::LayerVisibility,
         [](CTessaryDoc& d) { return d.SetLayerVisible(0, false); }},
        {"lock", StepKind::LayerLock, [](CTessaryDoc& d) { return d.SetLayerLocked(1, true); }},
        {"opacity", StepKind::LayerOpacity,
         [](CTessaryDoc& d) { return d.SetLayerOpacity(0, 0.25); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTessaryDoc doc;
        OpenTwoLayers(doc);
        const DocState before = StateOf(doc);
        ASSERT_TRUE(c.command(doc));
        const DocState after = StateOf(doc);
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.UndoKind(), c.kind);

        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(StateOf(doc).layers, before.layers);
        EXPECT_FALSE(doc.IsModified());
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(StateOf(doc).layers, after.layers);
        EXPECT_EQ(doc.RedoKind(), std::nullopt);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(CTessaryDocLayers, CommandsThatWouldChangeNothingAreRefusedWithoutAStep) {
    CTessaryDoc doc;
    FillGrid(doc, {{1}});
    const std::size_t steps = doc.History().StepCount();
    EXPECT_FALSE(doc.RemoveLayer()) << "the last layer stays";
    EXPECT_FALSE(doc.MoveActiveLayer(1));
    EXPECT_FALSE(doc.MoveActiveLayer(-1));
    EXPECT_FALSE(doc.RenameLayer(0, doc.Map().Layer(0).Name()));
    EXPECT_FALSE(doc.SetLayerVisible(0, true));
    EXPECT_FALSE(doc.SetLayerLocked(0, false));
    EXPECT_FALSE(doc.SetLayerOpacity(0, 1.0));
    EXPECT_FALSE(doc.SetActiveLayer(1));
    EXPECT_EQ(doc.History().StepCount(), steps);
    EXPECT_FALSE(doc.IsModified());

    doc.BeginEdit(EditKind::Paint);
    EXPECT_FALSE(doc.AddLayer("x")) << "refused while an edit is open";
    doc.EndEdit();
    EXPECT_EQ(doc.Map().LayerCount(), 1U);
}

// The cells of a removed layer live in its step: undone, it comes back with them, at its place
// and active; the history's count of bytes survives the step being dropped when undone.
TEST(CTessaryDocLayers, RemoveKeepsTheCellsForUndo) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    doc.SetCell(1, 0, 9);
    ASSERT_TRUE(doc.SetActiveLayer(0));
    ASSERT_TRUE(doc.RemoveLayer());
    EXPECT_EQ(doc.Map().LayerCount(), 1U);
    EXPECT_EQ(doc.Map().Layer(0).Name(), "上");
    EXPECT_EQ(doc.ActiveLayer(), 0U) << "the layer above takes the removed one's place";
    EXPECT_GT(doc.History().Bytes(), doc.Map().Layer(0).Cells().Bytes());

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, 9, E}));
    EXPECT_EQ(doc.ActiveLayer(), 0U);

    // A new step drops the removal waiting to be redone, layer and all.
    doc.SetCell(0, 0, 5);
    EXPECT_FALSE(doc.CanRedo());
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());  // the paint on the upper layer
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, E, E}));
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
}

TEST(CTessaryDocLayers, TheActiveLayerFollowsAdditionsRemovalsAndMoves) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    EXPECT_EQ(doc.ActiveLayer(), 1U) << "an added layer is active";
    ASSERT_TRUE(doc.SetActiveLayer(0));
    ASSERT_TRUE(doc.AddLayer("中"));
    EXPECT_EQ(doc.ActiveLayer(), 1U) << "just above the active one";
    EXPECT_EQ(doc.Map().Layer(2).Name(), "上");

    ASSERT_TRUE(doc.SetActiveLayer(2));
    ASSERT_TRUE(doc.RemoveLayer());
    EXPECT_EQ(doc.ActiveLayer(), 1U) << "the top layer gone, the one below it is active";
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.ActiveLayer(), 2U);
    ASSERT_TRUE(doc.Undo());  // the addition
    EXPECT_EQ(doc.ActiveLayer(), 0U);
    EXPECT_EQ(doc.Map().LayerCount(), 2U);

    ASSERT_TRUE(doc.MoveActiveLayer(1));
    EXPECT_EQ(doc.ActiveLayer(), 1U) << "the moved layer stays active";
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.ActiveLayer(), 0U);
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
}

// Edits write the active layer, and their undo goes back to the layer they wrote, whichever is
// active then. A hidden layer still takes edits, as in Tiled.
TEST(CTessaryDocLayers, EditsGoToTheActiveLayerAndAreUndoneThere) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    ASSERT_TRUE(doc.SetLayerVisible(1, false));
    doc.SetCell(0, 0, 7);
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{7, E, E}));
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(doc.Cell(0, 0), 7) << "the document's cells are the active layer's";

    ASSERT_TRUE(doc.SetActiveLayer(0));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, E, E}));
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{7, E, E}));
}

TEST(CTessaryDocLayers, ALockedLayerTakesNoEdit) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    ASSERT_TRUE(doc.SetLayerLocked(1, true));
    const std::size_t steps = doc.History().StepCount();
    EXPECT_FALSE(doc.SetCell(0, 0, 7));

    ToolInput input;
    input.button = ToolButton::Left;
    input.cell = TileCoord{0, 0};
    input.value = 4;
    RegionFillTool fill;  // would never end if it waited for the refused cells to fill
    fill.Release(doc, input);
    BrushTool brush;
    brush.Press(doc, input);
    brush.Release(doc, input);

    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, E, E}));
    EXPECT_EQ(doc.History().StepCount(), steps);

    ASSERT_TRUE(doc.SetActiveLayer(0));
    EXPECT_TRUE(doc.SetCell(0, 0, 7)) << "the layer below is not locked";
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{7, 2, 3}));
}

// A slider's drag shows each opacity at once and is one step from where it started.
TEST(CTessaryDocLayers, AnOpacityDragIsOneStep) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    const std::size_t steps = doc.History().StepCount();
    for (double opacity : {0.9, 0.7, 0.5}) {
        doc.ShowLayerOpacity(1, opacity);
        EXPECT_EQ(doc.Map().Layer(1).Opacity(), opacity);
    }
    EXPECT_EQ(doc.History().StepCount(), steps) << "no step while dragging";
    ASSERT_TRUE(doc.SetLayerOpacity(1, 0.4));
    EXPECT_EQ(doc.History().StepCount(), steps + 1);
    EXPECT_EQ(doc.UndoKind(), StepKind::LayerOpacity);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Map().Layer(1).Opacity(), 1.0);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Map().Layer(1).Opacity(), 0.4);

    // A drag that ends where it started is no step.
    doc.ShowLayerOpacity(1, 0.8);
    EXPECT_FALSE(doc.SetLayerOpacity(1, 0.4));
    EXPECT_EQ(doc.UndoKind(), StepKind::LayerOpacity);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Map().Layer(1).Opacity(), 1.0);
}

TEST(CTessaryDocLayers, AnExpansionEnlargesEveryLayerAndItsUndoShrinksThemAll) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    doc.SetCell(2, 0, 8);
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 4, 2, RowAnchor::Bottom), GridResult::Ok);
    for (std::size_t layer : {0, 1}) {
        EXPECT_EQ(doc.Map().Layer(layer).Cells().Columns(), 4U);
        EXPECT_EQ(doc.Map().Layer(layer).Cells().Rows(), 2U);
    }
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{E, E, E, E, 1, 2, 3, E}));
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, E, E, E, E, E, 8, E}));

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOfLayer(doc, 0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(CellsOfLayer(doc, 1), (std::vector<int32_t>{E, E, 8}));
}

// A new map is the usual one-layer map, whatever the one before held.
TEST(CTessaryDocLayers, AFreshGridIsOneLayerAgain) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    ASSERT_TRUE(doc.SetLayerLocked(0, true));
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 2, 2, RowAnchor::Top), GridResult::Ok);
    ASSERT_EQ(doc.Map().LayerCount(), 1U);
    EXPECT_EQ(doc.ActiveLayer(), 0U);
    EXPECT_FALSE(doc.ActiveLayerLocked());
    EXPECT_TRUE(doc.Map().Layer(0).Name().empty());
    EXPECT_FALSE(doc.CanUndo());
}

// A save writes the active layer's cells only.
TEST(CTessaryDocLayers, TheSavedCellsAreTheActiveLayers) {
    CTessaryDoc doc;
    OpenTwoLayers(doc);
    doc.SetCell(0, 0, 6);
    EXPECT_EQ(SavedText(doc), SavedTextOfCells({{6, E, E}}));
    ASSERT_TRUE(doc.SetActiveLayer(0));
    EXPECT_EQ(SavedText(doc), SavedTextOfCells({{1, 2, 3}}));
}
