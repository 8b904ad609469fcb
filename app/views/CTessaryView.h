#pragma once

#include <cstdint>
#include <optional>

#include "CPoint.h"
#include "CScrollView.h"
#include "CTessaryDoc.h"
#include "CToolTipCtrl.h"
#include "TileGeometry.h"

class CBitmap;
class CDC;

// The map view: draws the grid with the tileset's tiles, outlines empty cells and the cell
// under the pointer, paints or erases the cell under a left-button release, shows the
// pointer's map position as a hint, and prints the map.
class CTessaryView : public CScrollView {
    Q_OBJECT

public:
    // The hint's tool, one for the whole client area.
    static constexpr unsigned kCoordsToolId = 12345;

    explicit CTessaryView(QWidget* parent = nullptr);
    ~CTessaryView() override;

    CTessaryDoc* GetDocument() const;

    // A fresh map of empty cells, drawn with this tileset's tiles of the given size. On a
    // refusal nothing changes. Repaints nothing.
    GridResult StartMap(CBitmap& tileset, uint32_t tileWidth, uint32_t tileHeight, uint32_t columns,
                        uint32_t rows);
    // Enlarges the map to the given size, keeping every cell and the tileset. A size smaller in
    // either direction is refused with a message; on any refusal nothing changes. Repaints
    // nothing.
    GridResult EnlargeMap(uint32_t columns, uint32_t rows, RowAnchor anchor);
    // Takes the document's map size, after an undo or redo changed it. Repaints nothing.
    void FollowDocumentSize();

    uint32_t Columns() const { return m_cols; }
    uint32_t Rows() const { return m_rows; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    uint32_t TilesPerRow() const { return m_tilesPerRow; }
    bool IsConfigured() const { return m_tilesetLoaded; }
    // The hover point in map pixels; none before the first qualifying move or release.
    bool HasHover() const { return m_hasHover; }
    CPoint HoverPoint() const { return m_hover; }
    const CToolTipCtrl& ToolTip() const { return m_toolTip; }
    CToolTipCtrl& ToolTip() { return m_toolTip; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    QRect OpaqueClientRect() const override;

private:
    void RegisterMessageMap();
    void TakeGridSize(uint32_t columns, uint32_t rows);
    void SetScrollSizesToMap();
    bool GridMatchesDocument(const CTessaryDoc& doc) const;
    void DrawCells(CDC* pDC, CDC* tiles, const CTessaryDoc& doc);
    void DrawTile(CDC* pDC, CDC* tiles, const WidePixelRect& cell, int32_t tile);
    void DrawMissingTileMarker(CDC* pDC, int left, int top, int width, int height);
    std::optional<TileCoord> CellUnder(CPoint mapPoint) const;
    void ShowCoordinateHint(bool inGrid, CPoint mapPoint);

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
};
