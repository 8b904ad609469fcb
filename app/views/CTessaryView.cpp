#include "app/views/CTessaryView.h"

#include <algorithm>

#include "app/EditorState.h"
#include "app/views/TileOutline.h"
#include "core/TileGeometry.h"
#include "platform/qt/CBitmap.h"
#include "platform/qt/CBrush.h"
#include "platform/qt/CDC.h"
#include "platform/qt/CPen.h"
#include "platform/qt/CPrintInfo.h"
#include "platform/qt/GdiDefs.h"
#include "res/StringTable.h"
#include "res/resource.h"

namespace {

constexpr COLORREF kEmptyCellColor = 0xff0000;  // blue
constexpr COLORREF kHoverColor = 0xff;          // red
// Where a cell's tile has no pixels in the tileset: a colour no tileset is drawn in.
constexpr COLORREF kMissingTileColor = RGB(255, 0, 255);

constexpr int kReshowDelayMs = 100;
constexpr int kAutoPopDelayMs = 1000;

bool IsRelayedToToolTip(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return true;
        default:
            return false;
    }
}

// The first and one-past-last index of the cells of size `size` that meet [low, high).
void CellSpan(int64_t low, int64_t high, uint32_t size, uint32_t count, uint32_t& first,
              uint32_t& last) {
    first = last = 0;
    if (size == 0 || high <= 0 || low >= high) return;
    const int64_t from = std::max<int64_t>(low, 0) / size;
    const int64_t to = (high + size - 1) / size;
    first = static_cast<uint32_t>(std::min<int64_t>(from, count));
    last = static_cast<uint32_t>(std::min<int64_t>(to, count));
}

}  // namespace

CTessaryView::CTessaryView(QWidget* parent) : CScrollView(parent) { RegisterMessageMap(); }

CTessaryView::~CTessaryView() { m_toolTip.DestroyWindow(); }

void CTessaryView::RegisterMessageMap() {
    OnCommand(ID_FILE_PRINT, &CTessaryView::OnFilePrint);
    // The framework's one print command, which skips the dialog for the direct id.
    OnCommand(ID_FILE_PRINT_DIRECT, &CTessaryView::OnFilePrintDirect);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CTessaryView::OnFilePrintPreview);
}

CTessaryDoc* CTessaryView::GetDocument() const {
    return dynamic_cast<CTessaryDoc*>(CScrollView::GetDocument());
}

GridResult CTessaryView::ConfigureMap(CBitmap* tileset, uint32_t tileWidth, uint32_t tileHeight,
                                      uint32_t columns, uint32_t rows, int anchor) {
    const GridResult result = tileset != nullptr
                                  ? StartMap(*tileset, tileWidth, tileHeight, columns, rows)
                                  : EnlargeMap(columns, rows, anchor != 0);
    if (result != GridResult::Ok) return result;
    m_cols = columns;
    m_rows = rows;
    SetScrollSizesToMap();
    return GridResult::Ok;
}

// The grid first: a size the document refuses leaves the previous map as it was.
GridResult CTessaryView::StartMap(CBitmap& tileset, uint32_t tileWidth, uint32_t tileHeight,
                                  uint32_t columns, uint32_t rows) {
    CTessaryDoc* doc = GetDocument();
    if (doc == nullptr) return GridResult::BadCount;
    const GridResult result = doc->ResizeGrid(false, columns, rows, true);
    if (result != GridResult::Ok) return result;
    m_tilesetLoaded = true;
    m_pTileset = &tileset;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_tilesPerRow = ::TilesPerRow(static_cast<uint32_t>(std::max(tileset.Width(), 0)), tileWidth);
    return GridResult::Ok;
}

GridResult CTessaryView::EnlargeMap(uint32_t columns, uint32_t rows, bool anchorTop) {
    if (columns == m_cols && rows == m_rows) return GridResult::Ok;
    if (columns < m_cols || rows < m_rows) {
        ShowMessage(std::string(StringTable::LoadString(IDS_SHRINK_REFUSED)),
                    IUserDialogs::Icon::Error);
        return GridResult::WouldShrink;
    }
    CTessaryDoc* doc = GetDocument();
    if (doc == nullptr) return GridResult::WouldShrink;
    return doc->ResizeGrid(true, columns, rows, anchorTop);
}

void CTessaryView::SetScrollSizesToMap() {
    const int64_t width = int64_t{m_cols} * m_tileWidth;
    const int64_t height = int64_t{m_rows} * m_tileHeight;
    SetScrollSizes(MM_TEXT, CSize(ClampToInt(width), ClampToInt(height)));
}

bool CTessaryView::GridMatchesDocument(const CTessaryDoc& doc) const {
    return doc.HasGrid() && doc.Columns() == m_cols && doc.Rows() == m_rows;
}

void CTessaryView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    // A command that ends before its new map keeps showing the old one: it must still scroll.
    if (m_tilesetLoaded) SetScrollSizesToMap();
    if (!m_toolTip.Create(viewport())) {
        ShowMessage(std::string(StringTable::LoadString(IDS_TOOLTIP_FAILED)),
                    IUserDialogs::Icon::Exclamation);
        return;
    }
    m_toolTip.SetDelayTime(TTDT_RESHOW, kReshowDelayMs);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, kAutoPopDelayMs);
}

void CTessaryView::OnDraw(CDC* pDC) {
    const CTessaryDoc* doc = GetDocument();
    if (pDC == nullptr || doc == nullptr || !m_tilesetLoaded) return;
    CPen dotted(PS_DOT, 1, kEmptyCellColor);
    CPen* previousPen = pDC->SelectObject(&dotted);
    CDC tiles;
    tiles.CreateCompatibleDC(pDC);
    tiles.SelectObject(m_pTileset);
    if (GridMatchesDocument(*doc)) DrawCells(pDC, &tiles, *doc);
    pDC->SelectObject(previousPen);

    CPen dashed(PS_DASH, 1, kHoverColor);
    previousPen = pDC->SelectObject(&dashed);
    pDC->SelectStockObject(NULL_BRUSH);
    if (m_hasHover) DrawTileRectAround(pDC, m_hover, m_tileWidth, m_tileHeight);
    pDC->SelectObject(previousPen);
    pDC->SelectStockObject(WHITE_BRUSH);
    tiles.DeleteDC();
}

// Only the cells that meet the clip are drawn. Cells never overlap and every outline's pattern
// starts at its own corner, so the pixels are those of drawing every cell.
void CTessaryView::DrawCells(CDC* pDC, CDC* tiles, const CTessaryDoc& doc) {
    CRect clip;
    if (pDC->GetClipBox(&clip) != SIMPLEREGION) return;
    uint32_t firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
    CellSpan(clip.left, clip.right, m_tileWidth, m_cols, firstCol, lastCol);
    CellSpan(clip.top, clip.bottom, m_tileHeight, m_rows, firstRow, lastRow);
    for (uint32_t row = firstRow; row < lastRow; ++row) {
        const int64_t top = int64_t{row} * m_tileHeight;
        for (uint32_t col = firstCol; col < lastCol; ++col) {
            const int64_t left = int64_t{col} * m_tileWidth;
            const int32_t value = doc.Cell(col, row);
            if (HoldsTile(value)) {
                DrawTile(pDC, tiles, left, top, value);
            } else {
                DrawTileRect(pDC, left, top, m_tileWidth, m_tileHeight);
            }
        }
    }
}

// Copies what of the tile lies inside the image; the rest of the cell, whatever the number,
// shows the missing-tile colour. Nothing is read outside the image.
void CTessaryView::DrawTile(CDC* pDC, CDC* tiles, int64_t left, int64_t top, int32_t tile) {
    const int x = ClampToInt(left), y = ClampToInt(top);
    const int width = ClampToInt(m_tileWidth), height = ClampToInt(m_tileHeight);
    const int64_t imageWidth = m_pTileset != nullptr ? m_pTileset->Width() : 0;
    const int64_t imageHeight = m_pTileset != nullptr ? m_pTileset->Height() : 0;
    if (m_tilesPerRow == 0) {
        DrawMissingTileMarker(pDC, x, y, width, height);
        return;
    }
    const auto number = static_cast<uint32_t>(tile);
    const int64_t srcX = int64_t{number % m_tilesPerRow} * m_tileWidth;
    const int64_t srcY = int64_t{number / m_tilesPerRow} * m_tileHeight;
    const int64_t insideWidth = std::clamp<int64_t>(imageWidth - srcX, 0, m_tileWidth);
    const int64_t insideHeight = std::clamp<int64_t>(imageHeight - srcY, 0, m_tileHeight);
    if (insideWidth > 0 && insideHeight > 0) {
        pDC->BitBlt(x, y, int(insideWidth), int(insideHeight), tiles, int(srcX), int(srcY),
                    SRCCOPY);
    }
    if (insideWidth < m_tileWidth) {
        DrawMissingTileMarker(pDC, x + int(insideWidth), y, width - int(insideWidth), height);
    }
    if (insideHeight < m_tileHeight && insideWidth > 0) {
        DrawMissingTileMarker(pDC, x, y + int(insideHeight), int(insideWidth),
                              height - int(insideHeight));
    }
}

void CTessaryView::DrawMissingTileMarker(CDC* pDC, int left, int top, int width, int height) {
    pDC->FillSolidRect(left, top, width, height, kMissingTileColor);
}

LRESULT CTessaryView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsRelayedToToolTip(message)) {
        const MSG relayed{viewport(), message, wParam, lParam};
        m_toolTip.RelayEvent(&relayed);
    }
    return CScrollView::WindowProc(message, wParam, lParam);
}

bool CTessaryView::MapPointInGrid(CPoint mapPoint) const {
    const PixelPoint point{static_cast<uint32_t>(mapPoint.x), static_cast<uint32_t>(mapPoint.y)};
    return CellAtPoint(point, m_tileWidth, m_tileHeight, m_cols, m_rows).has_value();
}

void CTessaryView::OnLButtonUp(unsigned flags, CPoint point) {
    CTessaryDoc* doc = GetDocument();
    const CPoint mapPoint = point + GetScrollPosition();
    if ((g_tileHeld || g_deleteMode) && doc != nullptr && MapPointInGrid(mapPoint) &&
        GridMatchesDocument(*doc)) {
        m_hover = mapPoint;
        m_hasHover = true;
        const int32_t value = g_deleteMode
                                  ? kEmptyCell
                                  : TileNumber(static_cast<uint32_t>(g_selTileCol),
                                               static_cast<uint32_t>(g_selTileRow), m_tilesPerRow);
        doc->SetCell(static_cast<uint32_t>(mapPoint.x) / m_tileWidth,
                     static_cast<uint32_t>(mapPoint.y) / m_tileHeight, value);
        Invalidate(false);
    }
    CScrollView::OnLButtonUp(flags, point);
}

void CTessaryView::OnMouseMove(unsigned flags, CPoint point) {
    const CPoint mapPoint = point + GetScrollPosition();
    const bool inGrid = MapPointInGrid(mapPoint);
    if ((g_tileHeld || g_deleteMode) && inGrid) {
        m_hover = mapPoint;
        m_hasHover = true;
        Invalidate(false);
    }
    // With the hints off the control is kept quiet: left active, it would go on showing the
    // last position.
    if (g_showCoords) {
        ShowCoordinateHint(inGrid, mapPoint);
    } else {
        m_toolTip.Activate(false);
    }
    CScrollView::OnMouseMove(flags, point);
}

void CTessaryView::ShowCoordinateHint(bool inGrid, CPoint mapPoint) {
    if (!inGrid) {
        m_toolTip.Activate(false);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const QString text = QStringLiteral("x=%1,y=%2").arg(mapPoint.x).arg(mapPoint.y);
    m_toolTip.AddTool(viewport(), text, client, kCoordsToolId);
    m_toolTip.Activate(true);
}

// Every cell is drawn whole: a tile, the marker where it has no pixels, or an outlined and
// filled rectangle.
QRect CTessaryView::OpaqueClientRect() const {
    const CTessaryDoc* doc = GetDocument();
    if (!m_tilesetLoaded || doc == nullptr || !GridMatchesDocument(*doc)) return QRect();
    const CSize total = GetTotalSize();
    const CPoint scroll = GetScrollPosition();
    return QRect(-scroll.x, -scroll.y, total.cx, total.cy) & viewport()->rect();
}

bool CTessaryView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CTessaryView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CTessaryView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
