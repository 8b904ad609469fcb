#include "CMapMetaView.h"

#include "CBitmap.h"
#include "CDC.h"
#include "CPen.h"
#include "CTessaryDoc.h"
#include "EditorState.h"
#include "GdiDefs.h"
#include "TileGeometry.h"
#include "TileOutline.h"

namespace {

constexpr COLORREF kHoverColor = 0xff;  // red
// The held tile's frame: two pixels of the selection colour inside the hover outline, then a
// white line inside them, so that it shows on dark and light tiles alike and never reads as the
// dotted outline.
constexpr COLORREF kHeldFrameColor = RGB(0, 120, 215);
constexpr COLORREF kHeldInnerColor = RGB(255, 255, 255);

// The ring `by` pixels inside the rectangle; nothing once a small tile has no room left for it.
void DrawRingInside(CDC* pDC, const WidePixelRect& rect, int64_t by) {
    const WidePixelRect ring{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
    if (ring.left < ring.right && ring.top < ring.bottom) DrawTileRect(pDC, ring);
}

}  // namespace

CMapMetaView::CMapMetaView(QWidget* parent) : CTileScrollView(parent) {}

CMapMetaView::~CMapMetaView() = default;

void CMapMetaView::ConfigurePalette(CBitmap* tileset, uint32_t tileWidth, uint32_t tileHeight) {
    m_tileWidth = tileWidth;
    m_pTileset = tileset;
    m_tileHeight = tileHeight;
    m_imageWidth = tileset != nullptr ? tileset->Width() : 0;
    m_imageHeight = tileset != nullptr ? tileset->Height() : 0;
    SetScrollSizesToImage();
    FollowTileSize();
    ListenToMap();
}

// The palette shows the map's tileset, whose image it is given; the cells are no concern of it.
void CMapMetaView::ListenToMap() {
    const auto* doc = dynamic_cast<const CTessaryDoc*>(GetDocument());
    if (doc == nullptr) return;
    m_shownMap.Follow(doc->Map(), [this](const MapChange& change) {
        if (change.kind == MapChange::Kind::Tilesets || change.kind == MapChange::Kind::Size ||
            change.kind == MapChange::Kind::Everything) {
            Invalidate(false);
        }
    });
}

bool CMapMetaView::ShowsPicture() const { return m_pTileset != nullptr && m_pTileset->IsLoaded(); }

std::optional<int32_t> CMapMetaView::TileUnderPointer() const {
    const std::optional<CPoint> pointer = PointerPosition();
    if (!pointer || !ShowsPicture()) return std::nullopt;
    const PixelPoint devicePoint = AsPixelPoint(*pointer + GetScrollPosition());
    const auto tile = TileAtImagePoint(MapPixelAtDevicePoint(devicePoint, GetZoom()));
    if (!tile) return std::nullopt;
    const auto* doc = dynamic_cast<const CTessaryDoc*>(GetDocument());
    if (doc == nullptr || doc->Map().TilesetCount() == 0 || IsPlainCut(ShownCut())) {
        const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
        return TileNumber(tile->column, tile->row, TilesPerRow(image.width, m_tileWidth));
    }
    return TileNumber(tile->column, tile->row, doc->Map().TilesetAt(0).Columns());
}

// The tiles of the size the palette was given, with the margin and spacing of the map's first
// tileset, which the palette shows.
TileCut CMapMetaView::ShownCut() const {
    TileCut cut{m_tileWidth, m_tileHeight, 0, 0};
    const auto* doc = dynamic_cast<const CTessaryDoc*>(GetDocument());
    if (doc != nullptr && doc->Map().TilesetCount() != 0) {
        cut.margin = doc->Map().TilesetAt(0).Margin();
        cut.spacing = doc->Map().TilesetAt(0).Spacing();
    }
    return cut;
}

// Tiles of the palette's own size side by side from the corner: the palette as it always was,
// whose tiles the image's edge may cut.
bool CMapMetaView::IsPlainCut(const TileCut& cut) { return cut.margin == 0 && cut.spacing == 0; }

std::optional<TileCoord> CMapMetaView::TileAtImagePoint(PixelPoint point) const {
    const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
    const TileCut cut = ShownCut();
    if (IsPlainCut(cut))
        return PaletteTileAtPoint(point, image.width, image.height, m_tileWidth, m_tileHeight);
    if (!PointInImage(point, image.width, image.height)) return std::nullopt;
    if (cut.tileWidth == 0 || cut.tileHeight == 0) return std::nullopt;
    if (point.x < cut.margin || point.y < cut.margin) return std::nullopt;
    const uint64_t stepX = uint64_t{cut.tileWidth} + cut.spacing;
    const uint64_t stepY = uint64_t{cut.tileHeight} + cut.spacing;
    const uint64_t x = point.x - cut.margin;
    const uint64_t y = point.y - cut.margin;
    if (x % stepX >= cut.tileWidth || y % stepY >= cut.tileHeight) return std::nullopt;
    const TileCoord tile{static_cast<uint32_t>(x / stepX), static_cast<uint32_t>(y / stepY)};
    // Only whole tiles: the pixels past the last one belong to none.
    const WidePixelRect rect = TileRectInImage(tile);
    if (rect.right > image.width || rect.bottom > image.height) return std::nullopt;
    return tile;
}

WidePixelRect CMapMetaView::TileRectInImage(TileCoord tile) const {
    const TileCut cut = ShownCut();
    const int64_t left = cut.margin + int64_t{tile.column} * (int64_t{cut.tileWidth} + cut.spacing);
    const int64_t top = cut.margin + int64_t{tile.row} * (int64_t{cut.tileHeight} + cut.spacing);
    return {left, top, left + cut.tileWidth, top + cut.tileHeight};
}

void CMapMetaView::SetScrollSizesToImage() {
    const PixelSize extent = PaletteExtent(m_imageWidth, m_imageHeight);
    SetScrollSizes(MM_TEXT, CSize(ClampToInt(extent.width), ClampToInt(extent.height)));
}

void CMapMetaView::OnInitialUpdate() {
    CTileScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    // A command that ends before its new tileset keeps showing the old one: it must still
    // scroll.
    if (m_pTileset != nullptr) SetScrollSizesToImage();
}

void CMapMetaView::OnDraw(CDC* pDC) {
    if (pDC == nullptr || m_pTileset == nullptr) return;
    CDC image;
    image.CreateCompatibleDC(pDC);
    image.SelectObject(m_pTileset);
    pDC->BitBlt(0, 0, m_imageWidth, m_imageHeight, &image, 0, 0, SRCCOPY);
    CPen dotted(PS_DOT, 1, kHoverColor);
    CPen* previousPen = pDC->SelectObject(&dotted);
    pDC->SelectStockObject(NULL_BRUSH);
    if (m_hasHover) {
        if (IsPlainCut(ShownCut())) {
            DrawTileRectAround(pDC, m_hover, m_tileWidth, m_tileHeight);
        } else if (const auto tile = TileAtImagePoint(AsPixelPoint(m_hover))) {
            DrawTileRect(pDC, TileRectInImage(*tile));
        }
    }
    pDC->SelectObject(previousPen);
    DrawHeldTileMark(pDC);
    image.DeleteDC();
}

// Drawn last, in device pixels just inside the hover outline, which is one device pixel wide at
// every zoom: the outline's dots stay in sight, and the frame keeps its width when the palette
// zooms and never leaves the tile, also at the palette's edges.
void CMapMetaView::DrawHeldTileMark(CDC* pDC) const {
    if (!g_tileHeld || g_deleteMode || g_selTileCol < 0 || g_selTileRow < 0) return;
    if (m_tileWidth == 0 || m_tileHeight == 0) return;
    const DeviceScale scale = pDC->GetScale();
    const TileCoord held{static_cast<uint32_t>(g_selTileCol), static_cast<uint32_t>(g_selTileRow)};
    const WidePixelRect tile =
        IsPlainCut(ShownCut())
            ? CellDeviceRect(held.column, held.row, m_tileWidth, m_tileHeight, scale)
            : DeviceRectOf(TileRectInImage(held), scale);
    CPen frame(PS_SOLID, 1, kHeldFrameColor);
    CPen inner(PS_SOLID, 1, kHeldInnerColor);
    CPen* previousPen = pDC->SelectObject(&frame);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetScale(DeviceScale{});
    DrawRingInside(pDC, tile, 1);
    DrawRingInside(pDC, tile, 2);
    pDC->SelectObject(&inner);
    DrawRingInside(pDC, tile, 3);
    pDC->SetScale(scale);
    pDC->SelectObject(previousPen);
}

QRect CMapMetaView::OpaqueClientRect() const {
    // Transparent pixels show the background, which must then be filled below them.
    if (m_pTileset == nullptr || !m_pTileset->IsLoaded() || m_pTileset->HasTransparency()) {
        return QRect();
    }
    const CPoint scroll = GetScrollPosition();
    const WidePixelRect image =
        DeviceRectOf({0, 0, m_pTileset->Width(), m_pTileset->Height()}, GetZoom());
    return QRect(-scroll.x, -scroll.y, ClampToInt(image.right), ClampToInt(image.bottom)) &
           viewport()->rect();
}

bool CMapMetaView::IsInsideImage(CPoint imagePoint) const {
    const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
    return PointInImage(AsPixelPoint(imagePoint), image.width, image.height);
}

void CMapMetaView::OnMouseMove(unsigned flags, CPoint point) {
    const CPoint imagePoint = DocumentPointAt(point);
    if (IsInsideImage(imagePoint) && !g_tileHeld && !g_deleteMode) {
        m_hover = imagePoint;
        m_hasHover = true;
        Invalidate(false);
    }
    CTileScrollView::OnMouseMove(flags, point);
}

void CMapMetaView::OnLButtonUp(unsigned flags, CPoint point) {
    const CPoint imagePoint = DocumentPointAt(point);
    // A tile size of 0 picks nothing: there is no tile to hold.
    const auto tile = TileAtImagePoint(AsPixelPoint(imagePoint));
    if (tile && !g_deleteMode) {
        g_selTileCol = static_cast<int32_t>(tile->column);
        g_selTileRow = static_cast<int32_t>(tile->row);
        m_hover = imagePoint;
        m_hasHover = true;
        g_tileHeld = !g_tileHeld;
        Invalidate(false);
    }
    CTileScrollView::OnLButtonUp(flags, point);
}
