#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CPoint.h"
#include "CTessaryDoc.h"
#include "CTileScrollView.h"
#include "CToolTipCtrl.h"
#include "CellLine.h"
#include "MapListening.h"
#include "ShrunkCellPainter.h"
#include "TileGeometry.h"

class CellGrid;
class CBitmap;
class CDC;
class IWorkRunner;

// The map view: draws the grid with the tileset's tiles, outlines empty cells and the cell
// under the pointer, paints or erases the cell under a left-button release and every cell a
// drag with the button held passes, fills a rectangle on a Shift+drag and a region on a
// Ctrl+click, shows the pointer's map position as a hint, and prints the map. It zooms on the
// screen only; the pointer is turned into map pixels at the zoom.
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
    const CToolTipCtrl& ToolTip() const { return m_toolTip; }
    CToolTipCtrl& ToolTip() { return m_toolTip; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSize GetPrintExtent() const override;

protected:
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    QRect OpaqueClientRect() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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
    void DrawCells(CDC* pDC, CDC* tiles, const CTessaryDoc& doc);
    void DrawTile(CDC* pDC, CDC* tiles, const WidePixelRect& cell, int32_t tile);
    void DrawMissingTileMarker(CDC* pDC, int left, int top, int width, int height);
    void DrawPointerOutlines(CDC* pDC);
    bool DrawCellsAsImage(CDC* pDC, double scale);
    std::optional<TileCoord> CellUnder(CPoint mapPoint) const;
    void ShowCoordinateHint(bool inGrid, CPoint mapPoint);

    // What a press of the left button started, until its release.
    enum class Gesture { None, Stroke, Rectangle, Flood };
    bool CanEdit() const;
    static IWorkRunner* WorkRunner();
    int32_t HeldValue() const;
    LineCell LineCellAt(CPoint mapPoint) const;
    TileCoord GridCellNearest(CPoint mapPoint) const;
    void FinishGestureAt(CPoint mapPoint, std::optional<TileCoord> cell);
    void PaintClickedCell(CPoint mapPoint, TileCoord cell);
    void ExtendStroke(CPoint mapPoint);
    void PaintLineCell(LineCell cell);
    void MoveRectangleEnd(CPoint mapPoint);
    void FillRectangle();
    void FillRegionAt(TileCoord cell);
    void EndGesture();
    WidePixelRect RectangleSpan() const;
    void InvalidateMapRect(const WidePixelRect& rect);
    void InvalidateHover();

    CBitmap* m_pTileset = nullptr;
    CPoint m_hover;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    uint32_t m_tilesPerRow = 0;
    bool m_tilesetLoaded = false;
    CToolTipCtrl m_toolTip;
    uint32_t m_cols = 0;
    uint32_t m_rows = 0;
    bool m_hasHover = false;
    Gesture m_gesture = Gesture::None;
    // A stroke becomes an edit of its own once the pointer reaches a second cell; until then
    // its release is a click.
    bool m_strokeMoved = false;
    LineCell m_strokeLast;
    TileCoord m_rectangleAnchor;
    TileCoord m_rectangleEnd;
    ShrunkCellPainter m_shrunkCells;
    // An enlargement runs on another thread: the document's grid is not to be read.
    bool m_gridInWork = false;
    MapListening m_shownMap;
};
