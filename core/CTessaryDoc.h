#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CDocument.h"
#include "CellGrid.h"
#include "CellLine.h"
#include "CellSelection.h"
#include "EditHistory.h"
#include "MapGridView.h"
#include "MapModel.h"
#include "MapSubscription.h"
#include "TileStamp.h"

class WorkProgress;

// Why ResizeGrid did or did not replace the grid. On any refusal nothing has changed.
enum class GridResult {
    Ok,
    BadCount,     // a count of 0, or one that is negative as a signed number
    TooLarge,     // more than CTessaryDoc::kMaxGridCells cells
    WouldShrink,  // enlarging to fewer columns or rows than now, or with no grid to keep
    NoMemory,     // the storage could not be obtained
};

// Whether ResizeGrid starts over with empty cells or enlarges the grid, keeping every cell.
enum class GridKeep { Fresh, Enlarge };

// What a step of editing did, for the history and its prompts. A stamp of several cells placed
// whole is painting in the history, its cells reported in one block as a fill's are.
enum class EditKind { Paint, Erase, RectangleFill, FloodFill, Paste, Cut, Clear, Stamp };

// The one map document: a map model of one or more layers, whose cells are each empty (-1) or
// a tile number of its tilesets, at first gid 1. A fresh or taken grid is one layer of one
// tileset; a kept map restored after a crash brings back all the layers and tilesets it had.
// The edits go into the active layer.
class CTessaryDoc : public CDocument {
public:
    static constexpr uint32_t kMaxGridCells = kMaxMapCells;
    // How many rows an enlargement copies between two reports of progress.
    static constexpr uint32_t kRowsPerReport = 16;
    static_assert(uint64_t{kMaxGridCells} * sizeof(int32_t) <= UINT32_MAX,
                  "the grid's size in bytes must fit in 32 bits");

    CTessaryDoc();

    // The anchor plays no part in a fresh grid. A fresh grid starts a new history; an
    // enlargement is a step of it.
    // progress, when given, is told the rows copied by an enlargement.
    GridResult ResizeGrid(GridKeep keep, uint32_t columns, uint32_t rows, RowAnchor anchor,
                          WorkProgress* progress = nullptr);
    // A fresh grid of cells read aside, taken without a copy as the map's one layer, with the
    // cell size and the first tileset kept; the old grid goes to cells, to be let go by the
    // caller. A new history starts. On a refusal nothing changes.
    GridResult TakeGrid(CellGrid& cells);
    // A whole map read aside (layers, tilesets, cell size), taken without a copy; the old
    // content goes to map, to be let go by the caller. The first layer becomes the active one
    // and a new history starts. A map without layers is a BadCount; on a refusal nothing
    // changes.
    GridResult TakeMap(MapModel& map);
    // The cell of the active layer must lie inside the grid; its flips become these. Erasing
    // marks the document modified as painting does. Outside BeginEdit and EndEdit a change is a
    // step of its own. The first value beyond 2 bytes widens the layer's grid, the first flipped
    // cell gives it flips; false when there was no memory for that, and nothing changed. While
    // the active layer is locked, nothing changes and it is false.
    bool SetCell(uint32_t column, uint32_t row, int32_t value, TileFlips flips = kNoFlips);
    // Inside an open edit: the stamp's cells that hold a tile, its top left cell at origin,
    // into the active layer where they fall inside the grid; its empty cells leave the map's as
    // they are. The step gets only the cells that change. A stamp of wide values widens the
    // layer, a flipped tile written gives it flips; false, with nothing written, when there was
    // no memory for that, or while the layer is locked.
    bool WriteStampAt(LineCell origin, const TileStamp& stamp);
    // The active layer's cells inside the selection's bounds, the ones not selected empty. No
    // stamp for an empty selection. Throws std::bad_alloc when the stamp could not be obtained.
    TileStamp CopyCells(const CellSelection& selection) const;
    // Empties the selected cells of the active layer, one step of the kind (Cut or Clear).
    // Refused (false, nothing changed) while an edit is open, the layer is locked or no cell is
    // selected.
    bool EraseCells(const CellSelection& selection, EditKind kind);
    // The stamp's tiles with its top left cell at origin, as WriteStampAt writes them, one step
    // of pasting. Refused as EraseCells is, and for an empty stamp.
    bool PasteStamp(LineCell origin, const TileStamp& stamp);
    // The cells selected on the map, for the select tool and the commands that act on them.
    // Emptied whenever the map's size changes or the map is replaced.
    CellSelection& Selection() { return m_selection; }
    const CellSelection& Selection() const { return m_selection; }
    // The layer SetCell writes.
    std::size_t ActiveLayer() const { return m_activeLayer; }
    bool ActiveLayerLocked() const { return m_map.Layer(m_activeLayer).IsLocked(); }

    // The cells set between BeginEdit and EndEdit are one step of editing: a click, a drag
    // stroke or a fill. Nested pairs belong to the outermost one; a step that changed no cell
    // is not kept. A stroke's cells are reported to the map's listeners as they are set; a
    // fill's, which are all set at once, in one report of their block when it ends.
    void BeginEdit(EditKind kind);
    void EndEdit();

    // Undo and redo are refused while an edit is open. Both set the modified flag to whether
    // the state reached differs from the one last saved or opened.
    bool CanUndo() const { return m_editDepth == 0 && m_history.CanUndo(); }
    bool CanRedo() const { return m_editDepth == 0 && m_history.CanRedo(); }
    bool Undo();
    bool Redo();
    // What Undo or Redo would take back or do again; none when they are refused.
    std::optional<StepKind> UndoKind() const;
    std::optional<StepKind> RedoKind() const;
    const EditHistory& History() const { return m_history; }

    bool HasGrid() const { return m_map.HasCells(); }
    // All bits set until the first successful ResizeGrid.
    uint32_t Columns() const { return HasGrid() ? m_map.Columns() : UINT32_MAX; }
    uint32_t Rows() const { return HasGrid() ? m_map.Rows() : UINT32_MAX; }
    // The cell must lie inside the grid.
    int32_t Cell(uint32_t column, uint32_t row) const { return Grid().Get(column, row); }
    // The cells of the active layer, the ones a save writes.
    const CellGrid& Grid() const { return m_map.Layer(m_activeLayer).Cells(); }
    // The whole map, for drawing it and for listening to its changes. Changes of an
    // enlargement on another thread are held while it runs: see HoldMapReports.
    const MapModel& Map() const { return m_map; }
    uint32_t LastUsedColumn() const { return m_lastUsedColumn; }
    uint32_t LastUsedRow() const { return m_lastUsedRow; }
    // The grid for a map reader to fill in place, of the size ResizeGrid gave it. Filling it
    // does not mark the document modified: a map just read is unmodified.
    CellGrid& CellsToFill() { return m_map.CellsToFill(kMapLayer); }
    // Tells the map's listeners that every cell may have been filled through CellsToFill.
    void CellsFilled();

    // The size of a cell in pixels, which the tileset's tiles have too.
    void SetTileSize(uint32_t tileWidth, uint32_t tileHeight);
    // The map's one tileset, cut into tiles of the cell size; the image's pixels are the
    // caller's.
    void UseTileset(const std::string& imagePath, PixelSize imageSize);
    // A tileset after the others, at the next free first gid: a step of the history, whose undo
    // takes it out again, and marks the document modified. Refused (false, nothing changed)
    // while an edit is open or when the map cannot give it a first gid.
    bool AddTileset(Tileset tileset);

    // Around work that changes the map on another thread (an enlargement): its listeners are
    // told nothing meanwhile, and of Everything at the release, which must come on their
    // thread once the work has ended.
    void HoldMapReports() { m_map.HoldReports(); }
    void ReleaseMapReports() { m_map.ReleaseReports(); }

    // The saved block of a map kept aside, so that its next save writes no less; kept inside
    // the grid.
    void RestoreUsedBlock(uint32_t lastUsedColumn, uint32_t lastUsedRow);

    bool IsModified() override;
    // Clearing the flag marks the state on screen as the saved one; setting it from outside
    // while at that state means the file and the screen no longer meet in the history.
    void SetModifiedFlag(bool modified = true) override;
    // Told of every change and every save or discard: each call of SetModifiedFlag, with its
    // value. Called often while painting, so it must be cheap.
    void SetModifiedListener(std::function<void(bool modified)> listener) {
        m_modifiedListener = std::move(listener);
    }
    // Told of every successful save, with the file written; the path name is not yet set.
    void SetSavedListener(std::function<void(const std::string& pathName)> listener) {
        m_savedListener = std::move(listener);
    }
    // Asked before every save, once the file is chosen: false stops the save, and nothing is
    // written.
    void SetSaveCheck(std::function<bool()> check) { m_saveCheck = std::move(check); }
    // The file the save under way writes, for the save check; empty outside a save.
    const std::string& SaveTarget() const { return m_saveTarget; }
    // Writes the map into a save's archive in a format other than map text: false leaves that
    // file to map text; an exception fails the save, and nothing is written.
    using MapWriter =
        std::function<bool(const std::string& pathName, const MapModel& map, CArchive& ar)>;
    void SetMapWriter(MapWriter writer) { m_mapWriter = std::move(writer); }
    bool OnSaveDocument(const std::string& pathName) override;
    // Forgets the path and file only: the grid, the used block and the modified flag stay.
    bool OnNewDocument() override;
    // Storing writes the map text of the used block; loading reads nothing.
    void Serialize(CArchive& ar) override;

    // The commands of the layers. Each is a step of the history, undone and redone as the
    // others, and marks the document modified; each is refused (false, nothing changed) while
    // an edit is open or when it would change nothing. A layer given must be below the map's
    // layer count.
    // Makes the layer SetCell writes; refused while an edit is open.
    bool SetActiveLayer(std::size_t layer);
    // A layer of empty cells just above the active one, which it becomes; false without memory.
    bool AddLayer(std::string name);
    // A copy of the active layer, cells and settings, just above it and active in its place.
    bool DuplicateLayer(std::string name);
    // The active layer goes, its cells kept by the step; the layer that takes its place becomes
    // active, else the one below. Refused for the map's last layer.
    bool RemoveLayer();
    // The active layer one place towards the top (a positive step) or the bottom, staying
    // active; refused beyond either end.
    bool MoveActiveLayer(int places);
    bool RenameLayer(std::size_t layer, std::string name);
    bool SetLayerVisible(std::size_t layer, bool visible);
    bool SetLayerLocked(std::size_t layer, bool locked);
    // While the opacity is dragged: the layer shows it at once, and no step is kept until
    // SetLayerOpacity ends the drag, in one step from the opacity before it.
    void ShowLayerOpacity(std::size_t layer, double opacity);
    bool SetLayerOpacity(std::size_t layer, double opacity);

protected:
    uint64_t SaveWorkSize() const override { return Grid().CellCount(); }

private:
    static constexpr std::size_t kMapLayer = 0;

    GridResult StartUsualMap(uint32_t columns, uint32_t rows);
    GridResult CheckNewSize(GridKeep keep, uint32_t columns, uint32_t rows) const;
    GridResult Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor, WorkProgress* progress);
    void RaiseUsedBlockToCells();
    void RecordExpansion(const GridExpansion& expansion);
    void RecordChange(const CellChange& change);
    template <class Spans>
    void ChangeSpans(const Spans& spans);
    template <class Visitor>
    void ForEachSpanInGrid(const CellSelection& selection, const Visitor& visit) const;
    std::vector<CellChange>* RoomForChanges(std::size_t count);
    bool PrepareLayerFor(LineCell origin, const TileStamp& stamp, const CellRange& placed);
    bool WriteCell(uint32_t column, uint32_t row, int32_t value, TileFlips flips);
    void ReportJoinedCells();
    void KeepStep(EditStep step);
    void DropHistory();
    bool ApplyStep(EditStep& step, bool undo);
    void ApplyCells(const EditStep& step, bool undo);
    bool WidenFor(const EditStep& step);
    bool ApplyExpansion(GridExpansion& expansion, bool undo);
    void TradeUsedBlock(GridExpansion& expansion);
    void FollowHistoryWithFlag();
    bool ApplyLayerStep(EditStep& step, bool undo);
    bool ApplyTilesetStep(TilesetStep& step, bool undo);
    bool KeepLayerStep(EditStep step);
    void PutLayerIn(LayerStep& step);
    void TakeLayerOut(LayerStep& step);
    void MoveLayerOf(LayerStep& step, bool undo);
    void TradeLayerSetting(StepKind kind, LayerStep& step);
    void KeepOnlyFirstLayer();
    void SetFlagFollowingHistory(bool modified);

    MapModel m_map;
    std::size_t m_activeLayer = kMapLayer;
    uint32_t m_lastUsedColumn = 0;
    uint32_t m_lastUsedRow = 0;
    std::function<void(bool)> m_modifiedListener;
    std::function<void(const std::string&)> m_savedListener;
    std::function<bool()> m_saveCheck;
    MapWriter m_mapWriter;
    std::string m_saveTarget;
    EditHistory m_history;
    // The step being gathered between BeginEdit and EndEdit.
    std::optional<EditStep> m_openStep;
    unsigned m_editDepth = 0;
    // Saved while the open step held changes: the file holds part of that step.
    bool m_savedInsideOpenStep = false;
    bool m_flagFollowsHistory = false;
    // While a fill is open: its cells are reported together when it ends.
    bool m_joinsCellReports = false;
    CellRange m_joinedCells;
    // While an opacity is dragged: its layer and the opacity before the drag.
    struct ShownOpacity {
        std::size_t layer;
        double before;
    };
    std::optional<ShownOpacity> m_shownOpacity;
    CellSelection m_selection;
    // Empties the selection when the map's size changes.
    MapSubscription m_selectionFit;
};
