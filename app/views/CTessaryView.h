#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QTimer>

#include "CPoint.h"
#include "CTessaryDoc.h"
#include "CTileScrollView.h"
#include "CToolTipCtrl.h"
#include "CellLine.h"
#include "EditTool.h"
#include "MapCellPainter.h"
#include "MapListening.h"
#include "TileGeometry.h"
#include "ToolKind.h"

class CellGrid;
class CBitmap;
class CDC;
class IWorkRunner;
class TilesetImages;

// The map view: draws the grid with the tileset's tiles, outlines empty cells and the cell
// under the pointer, hands the mouse's gestures over the map to the editing tool chosen (the
// plain click at first) with the held tile or empty in delete mode, and draws the outline the
// tool shows. It shows the pointer's map position as a hint and prints the map. It zooms on
// the screen only; the pointer is turned into map pixels at the zoom. The map's selection
// shows as a marching outline on the screen, never on paper. The right button, whatever the
// tool, picks from the active layer: a tile, a block of cells as the held stamp, or the
// eraser over empty cells.
class CTessaryView : public CTileScrollView {
    Q_OBJECT

public:
    // The hint's tool, one for the whole client area.
    static constexpr unsigned kCoordsToolId = 12345;

    explicit CTessaryView(QWidget* parent = nullptr);
    ~CTessaryView() override;

    CTessaryDoc* GetDocument() const;

    // A fresh map of empty cells, drawn with this tileset's tiles of the given size; or, with
    // readCells, of those cells (columns x rows), taken without a copy, the old grid left in
    // readCells. On a refusal nothing changes. The view repaints as the map reports it.
    GridResult StartMap(CBitmap& tileset, uint32_t tileWidth, uint32_t tileHeight, uint32_t columns,
                        uint32_t rows, CellGrid* readCells = nullptr);
    // Enlarges the map to the given size, keeping every cell and the tileset. A size smaller in
    // either direction is refused with a message; on any refusal nothing changes.
    GridResult EnlargeMap(uint32_t columns, uint32_t rows, RowAnchor anchor);
    // The images of the map's tilesets past the first, which the cells are drawn with too;
    // without them, those tilesets' tiles are drawn as missing.
    void DrawTilesetsFrom(const TilesetImages* images) { m_pImages = images; }

    // The sizes of the document's map as last reported to the view.
    uint32_t Columns() const { return m_cols; }
    uint32_t Rows() const { return m_rows; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    uint32_t TilesPerRow() const { return m_tilesPerRow; }
    bool IsConfigured() const { return m_tilesetLoaded; }
    // The hover point in map pixels; none before the first qualifying move or release.
    bool HasHover() const { return m_hasHover; }
    CPoint HoverPoint() const { return m_hover; }
    // The cell under the pointer; none while it is outside the grid or the view.
    std::optional<TileCoord> CellUnderPointer() const;
    // The tool the map's gestures go to. Choosing one, the same one too, first finishes the
    // gesture of the last as a release elsewhere would.
    void SelectTool(ToolKind kind);
    ToolKind CurrentTool() const { return m_toolKind; }
    // Where the selection outline's dashes stand; it moves on as the outline marches.
    int SelectionDashPhase() const { return m_dashPhase; }
    bool SelectionMarching() const { return m_marchTimer.isActive(); }
    // The cell value a click paints with the one palette tile held: its global id.
    int32_t HeldValue() const;
    const CToolTipCtrl& ToolTip() const { return m_toolTip; }
    CToolTipCtrl& ToolTip() { return m_toolTip; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSize GetPrintExtent() const override;

signals:
    // The right button held a tile, a stamp or the eraser: the palette, the cursor and the
    // bars are to follow the editor state.
    void tilePicked();

protected:
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    QRect OpaqueClientRect() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    uint32_t ZoomTileWidth() const override { return m_tileWidth; }
    uint32_t ZoomTileHeight() const override { return m_tileHeight; }
    bool ShowsPicture() const override { return m_tilesetLoaded; }

private:
    void RegisterMessageMap();
    void ListenToMap(const CTessaryDoc& doc);
    void OnMapChange(const MapChange& change);
    void FollowMap();
    void SetScrollSizesToMap();
    bool GridMatchesDocument(const CTessaryDoc& doc) const;
    void DrawPointerOutlines(CDC* pDC);
    void DrawSelection(CDC* pDC);
    void MarchSelection();
    bool DrawCellsAsImage(CDC* pDC, double scale);
    std::optional<TileCoord> CellUnder(CPoint mapPoint) const;
    void ShowCoordinateHint(bool inGrid, CPoint mapPoint);

    bool CanEdit() const;
    static IWorkRunner* WorkRunner();
    static bool WorkIsRunning();
    LineCell LineCellAt(CPoint mapPoint) const;
    ToolInput InputAt(CPoint mapPoint, unsigned flags, ToolButton button) const;
    void PressTool(unsigned flags, CPoint point, ToolButton button);
    void ReleaseTool(unsigned flags, CPoint point, ToolButton button);
    void RunTool(const std::function<ToolRepaint()>& step);
    void FinishGesture();
    void AbandonGesture();
    // Where the tool's outline was and is; the cells it wrote come as the map's reports.
    void RepaintOutline(const ToolRepaint& repaint);
    WidePixelRect SpanOf(const CellRange& cells) const;
    void InvalidateMapRect(const WidePixelRect& rect);
    void InvalidateHover();
    void FollowDrawnHover(const WidePixelRect& hover);
    void MoveHoverTo(CPoint mapPoint);
    // The cells the hover outline covers: the held stamp's placed at the pointer, clipped to
    // the map, or the pointer's one cell.
    std::optional<WidePixelRect> HoverRect() const;
    bool HoverShowsStamp() const;
    // The right button's pick, from the cell it went down over to the one under the pointer.
    bool CanPick() const;
    TileCoord PickCellAt(CPoint mapPoint) const;
    CellRange PickedCells() const;
    void MovePickTo(CPoint mapPoint);
    void EndPick();
    void HoldPicked(const CellRange& cells);
    void HoldCellOf(const CTessaryDoc& doc, uint32_t column, uint32_t row);
    void HoldEraser();
    std::vector<QImage> DrawnTilesets() const;

    CBitmap* m_pTileset = nullptr;
    const TilesetImages* m_pImages = nullptr;
    CPoint m_hover;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    uint32_t m_tilesPerRow = 0;
    bool m_tilesetLoaded = false;
    CToolTipCtrl m_toolTip;
    uint32_t m_cols = 0;
    uint32_t m_rows = 0;
    bool m_hasHover = false;
    ToolKind m_toolKind = ToolKind::Click;
    std::unique_ptr<EditTool> m_tool;
    // The left button went down over the map and has not come up since.
    bool m_leftHeld = false;
    // A tool chosen while the button was held: its gesture ended with the old tool, and the
    // release that follows belongs to that gesture, not to the new tool.
    bool m_dropRelease = false;
    MapCellPainter m_cellPainter;
    // An enlargement runs on another thread: the document's grid is not to be read.
    bool m_gridInWork = false;
    MapListening m_shownMap;
    // The hover outline as last drawn, to be repainted away when it moves.
    std::optional<WidePixelRect> m_shownHover;
    QTimer m_marchTimer;
    int m_dashPhase = 0;
    // The right button went down over the map and its pick has not ended.
    bool m_picking = false;
    TileCoord m_pickStart;
    TileCoord m_pickEnd;
};
