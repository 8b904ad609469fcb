#include "CMapMetaView.h"

#include <QFileInfo>
#include <QTabBar>
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "CBitmap.h"
#include "CDC.h"
#include "CPen.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "GdiDefs.h"
#include "MessageText.h"
#include "TileGeometry.h"
#include "TileOutline.h"
#include "TilesetImages.h"
#include "resource.h"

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

CMapMetaView::CMapMetaView(QWidget* parent) : CTileScrollView(parent), m_tabs(new QTabBar(this)) {
    m_tabs->setObjectName(QStringLiteral("tilesetTabs"));
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) ShowTileset(static_cast<std::size_t>(index));
    });
}

CMapMetaView::~CMapMetaView() = default;

void CMapMetaView::ConfigurePalette(CBitmap* tileset, uint32_t tileWidth, uint32_t tileHeight) {
    m_tileWidth = tileWidth;
    m_pTileset = tileset;
    m_tileHeight = tileHeight;
    ListenToMap();
    FollowTilesets();
}

// The palette shows the map's tilesets, whose images it is given; the cells are no concern of
// it.
void CMapMetaView::ListenToMap() {
    const auto* doc = dynamic_cast<const CTessaryDoc*>(GetDocument());
    if (doc == nullptr) return;
    m_shownMap.Follow(doc->Map(), [this](const MapChange& change) {
        if (change.kind == MapChange::Kind::Tilesets ||
            change.kind == MapChange::Kind::Everything) {
            FollowTilesets();
        } else if (change.kind == MapChange::Kind::Size) {
            Invalidate(false);
        }
    });
}

const MapModel* CMapMetaView::Map() const {
    const auto* doc = dynamic_cast<const CTessaryDoc*>(GetDocument());
    return doc != nullptr ? &doc->Map() : nullptr;
}

void CMapMetaView::FollowTilesets() {
    const MapModel* map = Map();
    const std::size_t count = map != nullptr ? map->TilesetCount() : 0;
    LetGoOfTileBeyond(count);
    ShowTabsFor(count);
    ShowTileset(m_shown < count ? m_shown : 0);
}

// A tile of a tileset the map no longer has cannot be painted: it is let go.
void CMapMetaView::LetGoOfTileBeyond(std::size_t tilesets) {
    if (g_selTileset <= 0 || static_cast<std::size_t>(g_selTileset) < tilesets) return;
    g_tileHeld = 0;
    g_heldStamp = TileStamp();
    g_selTileset = 0;
    g_selTileCol = g_selTileRow = -1;
}

// The tabs take room above the image only while there is more than one.
void CMapMetaView::ShowTabsFor(std::size_t tilesets) {
    const QSignalBlocker quiet(m_tabs);
    const int count = tilesets > 1 ? static_cast<int>(tilesets) : 0;
    while (m_tabs->count() > count) m_tabs->removeTab(m_tabs->count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString name = TabName(static_cast<std::size_t>(i));
        if (i < m_tabs->count()) {
            m_tabs->setTabText(i, name);
        } else {
            m_tabs->addTab(name);
        }
    }
    m_tabs->setVisible(count != 0);
    setViewportMargins(0, count != 0 ? m_tabs->sizeHint().height() : 0, 0, 0);
    PlaceTabs();
}

// The image file's name; Tiled's image collections have none.
QString CMapMetaView::TabName(std::size_t tileset) const {
    const QString file =
        QFileInfo(QString::fromStdString(Map()->TilesetAt(tileset).ImagePath())).fileName();
    if (!file.isEmpty()) return file;
    return QString::fromStdString(MessageText::TilesetTabUnnamed(tileset + 1));
}

void CMapMetaView::PlaceTabs() { m_tabs->setGeometry(0, 0, width(), viewportMargins().top()); }

void CMapMetaView::resizeEvent(QResizeEvent* event) {
    CTileScrollView::resizeEvent(event);
    PlaceTabs();
}

void CMapMetaView::ShowTileset(std::size_t index) {
    if (index != m_shown) {
        m_hasHover = false;
        m_dragFrom.reset();
    }
    m_shown = index;
    if (m_tabs->count() > static_cast<int>(index)) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(static_cast<int>(index));
    }
    const CBitmap* image = ShownImage();
    m_imageWidth = image != nullptr ? image->Width() : 0;
    m_imageHeight = image != nullptr ? image->Height() : 0;
    SetScrollSizesToImage();
    FollowTileSize();
    Invalidate(false);
}

const CBitmap* CMapMetaView::ImageOf(std::size_t tileset) const {
    if (tileset == 0) return m_pTileset;
    return m_pImages != nullptr ? m_pImages->At(tileset) : nullptr;
}

bool CMapMetaView::ShowsPicture() const {
    const CBitmap* image = ShownImage();
    return image != nullptr && image->IsLoaded();
}

std::optional<int32_t> CMapMetaView::TileUnderPointer() const {
    const std::optional<CPoint> pointer = PointerPosition();
    if (!pointer || !ShowsPicture()) return std::nullopt;
    const PixelPoint devicePoint = AsPixelPoint(*pointer + GetScrollPosition());
    const auto tile = TileAtImagePoint(MapPixelAtDevicePoint(devicePoint, GetZoom()));
    if (!tile) return std::nullopt;
    return ValueOfTile(*tile);
}

int32_t CMapMetaView::ValueOfTile(TileCoord tile) const {
    const MapModel* map = Map();
    if (map == nullptr || map->TilesetCount() == 0 || ShowsPlainCut()) {
        const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
        return TileNumber(tile.column, tile.row, TilesPerRow(image.width, m_tileWidth));
    }
    // Numbered as painting numbers the held tile: by the tileset's own columns and first id.
    return map->TilesetAt(m_shown).ValueOf(tile);
}

// The first tileset: tiles of the size the palette was given, with the tileset's margin and
// spacing. Any other: its own cut.
TileCut CMapMetaView::ShownCut() const {
    const MapModel* map = Map();
    const bool known = map != nullptr && m_shown < map->TilesetCount();
    if (m_shown != 0) return known ? map->TilesetAt(m_shown).Cut() : TileCut{};
    TileCut cut{m_tileWidth, m_tileHeight, 0, 0};
    if (known) {
        cut.margin = map->TilesetAt(0).Margin();
        cut.spacing = map->TilesetAt(0).Spacing();
    }
    return cut;
}

// Tiles of the palette's own size side by side from the corner: the palette as it always was,
// whose tiles the image's edge may cut.
bool CMapMetaView::IsPlainCut(const TileCut& cut) { return cut.margin == 0 && cut.spacing == 0; }

std::optional<TileCoord> CMapMetaView::TileAtImagePoint(PixelPoint point) const {
    const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
    const TileCut cut = ShownCut();
    if (ShowsPlainCut())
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

WidePixelRect CMapMetaView::BlockRectInImage(TileCoord from, TileCoord to) const {
    const WidePixelRect first =
        TileRectInImage({std::min(from.column, to.column), std::min(from.row, to.row)});
    const WidePixelRect last =
        TileRectInImage({std::max(from.column, to.column), std::max(from.row, to.row)});
    return {first.left, first.top, last.right, last.bottom};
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
    if (ShownImage() != nullptr) SetScrollSizesToImage();
}

void CMapMetaView::OnDraw(CDC* pDC) {
    const CBitmap* shown = ShownImage();
    if (pDC == nullptr || shown == nullptr) return;
    CDC image;
    image.CreateCompatibleDC(pDC);
    // Selected only to be copied from.
    image.SelectObject(const_cast<CBitmap*>(shown));
    pDC->BitBlt(0, 0, m_imageWidth, m_imageHeight, &image, 0, 0, SRCCOPY);
    CPen dotted(PS_DOT, 1, kHoverColor);
    CPen* previousPen = pDC->SelectObject(&dotted);
    pDC->SelectStockObject(NULL_BRUSH);
    if (m_dragFrom) {
        DrawTileRect(pDC, BlockRectInImage(*m_dragFrom, m_dragTo));
    } else if (m_hasHover) {
        if (ShowsPlainCut()) {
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
    if (static_cast<std::size_t>(std::max(g_selTileset, 0)) != m_shown) return;
    const TileCut cut = ShownCut();
    if (cut.tileWidth == 0 || cut.tileHeight == 0) return;
    const DeviceScale scale = pDC->GetScale();
    const TileCoord held{static_cast<uint32_t>(g_selTileCol), static_cast<uint32_t>(g_selTileRow)};
    const auto deviceRectOf = [&](TileCoord at) {
        return ShowsPlainCut() ? CellDeviceRect(at.column, at.row, m_tileWidth, m_tileHeight, scale)
                               : DeviceRectOf(TileRectInImage(at), scale);
    };
    const WidePixelRect first = deviceRectOf(held);
    const WidePixelRect last = deviceRectOf(HeldBlockEnd(held));
    const WidePixelRect tile{first.left, first.top, last.right, last.bottom};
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

TileCoord CMapMetaView::HeldBlockEnd(TileCoord held) const {
    if (g_heldStamp.IsEmpty() || g_heldStamp != m_heldBlock) return held;
    return {held.column + g_heldStamp.Columns() - 1, held.row + g_heldStamp.Rows() - 1};
}

QRect CMapMetaView::OpaqueClientRect() const {
    // Transparent pixels show the background, which must then be filled below them.
    const CBitmap* shown = ShownImage();
    if (shown == nullptr || !shown->IsLoaded() || shown->HasTransparency()) return QRect();
    const CPoint scroll = GetScrollPosition();
    const WidePixelRect image = DeviceRectOf({0, 0, shown->Width(), shown->Height()}, GetZoom());
    return QRect(-scroll.x, -scroll.y, ClampToInt(image.right), ClampToInt(image.bottom)) &
           viewport()->rect();
}

bool CMapMetaView::IsInsideImage(CPoint imagePoint) const {
    const PixelSize image = PaletteExtent(m_imageWidth, m_imageHeight);
    return PointInImage(AsPixelPoint(imagePoint), image.width, image.height);
}

// With the click tool the palette picks one tile, as it always did.
bool CMapMetaView::DragsBlocks() const {
    return m_pMap != nullptr && m_pMap->CurrentTool() != ToolKind::Click;
}

void CMapMetaView::OnLButtonDown(unsigned flags, CPoint point) {
    const auto tile = TileAtImagePoint(AsPixelPoint(DocumentPointAt(point)));
    if (tile && !g_deleteMode && DragsBlocks()) StartBlockDrag(*tile, false);
    CTileScrollView::OnLButtonDown(flags, point);
}

void CMapMetaView::OnRButtonDown(unsigned flags, CPoint point) {
    const auto tile = TileAtImagePoint(AsPixelPoint(DocumentPointAt(point)));
    if (tile) StartBlockDrag(*tile, true);
    CTileScrollView::OnRButtonDown(flags, point);
}

void CMapMetaView::StartBlockDrag(TileCoord tile, bool right) {
    m_dragFrom = tile;
    m_dragTo = tile;
    m_rightDrag = right;
    Invalidate(false);
}

void CMapMetaView::OnMouseMove(unsigned flags, CPoint point) {
    const CPoint imagePoint = DocumentPointAt(point);
    if (m_dragFrom && !(flags & (m_rightDrag ? MK_RBUTTON : MK_LBUTTON))) {
        // The release went elsewhere: the drag holds nothing.
        m_dragFrom.reset();
        Invalidate(false);
    } else if (m_dragFrom) {
        // Between tiles the block stays as it was.
        if (const auto tile = TileAtImagePoint(AsPixelPoint(imagePoint));
            tile && !(*tile == m_dragTo)) {
            m_dragTo = *tile;
            Invalidate(false);
        }
    }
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
    std::optional<TileCoord> from = std::exchange(m_dragFrom, std::nullopt);
    if (m_rightDrag) from.reset();
    if (tile && !g_deleteMode) {
        HoldTilesTo(*tile, from, true);
        m_hover = imagePoint;
        m_hasHover = true;
    }
    if (from || (tile && !g_deleteMode)) Invalidate(false);
    CTileScrollView::OnLButtonUp(flags, point);
}

// Whatever the tool and the mode: the tile or the block is held, never let go.
void CMapMetaView::OnRButtonUp(unsigned flags, CPoint point) {
    const CPoint imagePoint = DocumentPointAt(point);
    const auto tile = TileAtImagePoint(AsPixelPoint(imagePoint));
    std::optional<TileCoord> from = std::exchange(m_dragFrom, std::nullopt);
    if (!m_rightDrag) from.reset();
    if (tile && from) {
        HoldTilesTo(*tile, from, false);
        g_deleteMode = 0;
        m_hover = imagePoint;
        m_hasHover = true;
        Invalidate(false);
        emit tilePicked();
    }
    CTileScrollView::OnRButtonUp(flags, point);
}

void CMapMetaView::HoldTilesTo(TileCoord tile, const std::optional<TileCoord>& from, bool toggle) {
    if (!from || *from == tile) {
        PickTile(tile);
        if (!toggle) g_tileHeld = 1;
        return;
    }
    try {
        HoldBlock(*from, tile);
    } catch (const std::bad_alloc&) {
        // A block of a huge palette of tiny tiles: what was held stays.
        ShowMessage(MessageText::Shown(IDS_OUT_OF_MEMORY), IUserDialogs::Icon::Error);
    }
}

// The least scroll that brings the whole tile in, or its top left corner when it is larger
// than the pane.
void CMapMetaView::ShowHeldTile() {
    if (!g_tileHeld || g_deleteMode || g_selTileCol < 0 || g_selTileRow < 0) return;
    const MapModel* map = Map();
    const auto index = static_cast<std::size_t>(std::max(g_selTileset, 0));
    if (index != m_shown && map != nullptr && index < map->TilesetCount()) ShowTileset(index);
    if (index != m_shown) return;
    const TileCoord held{static_cast<uint32_t>(g_selTileCol), static_cast<uint32_t>(g_selTileRow)};
    const WidePixelRect tile = DeviceRectOf(
        ShowsPlainCut() ? WideCellRect(held.column, held.row, m_tileWidth, m_tileHeight)
                        : TileRectInImage(held),
        GetZoom());
    const CPoint scroll = GetScrollPosition();
    const auto inSight = [](int64_t first, int64_t end, int64_t position, int64_t page) {
        if (end > position + page) position = end - page;
        return ClampToInt(std::min(position, first));
    };
    ScrollToPosition(CPoint(inSight(tile.left, tile.right, scroll.x, viewport()->width()),
                            inSight(tile.top, tile.bottom, scroll.y, viewport()->height())));
    Invalidate(false);
}

// One tile, held or let go as the release finds it; never a block.
void CMapMetaView::PickTile(TileCoord tile) {
    g_selTileCol = static_cast<int32_t>(tile.column);
    g_selTileRow = static_cast<int32_t>(tile.row);
    g_selTileset = static_cast<int32_t>(m_shown);
    g_heldStamp = TileStamp();
    g_tileHeld = !g_tileHeld;
}

void CMapMetaView::HoldBlock(TileCoord from, TileCoord to) {
    const TileCoord first{std::min(from.column, to.column), std::min(from.row, to.row)};
    const uint32_t columns = std::max(from.column, to.column) - first.column + 1;
    const uint32_t rows = std::max(from.row, to.row) - first.row + 1;
    std::vector<int32_t> values;
    values.reserve(std::size_t{columns} * rows);
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column)
            values.push_back(ValueOfTile({first.column + column, first.row + row}));
    }
    m_heldBlock = TileStamp(CellGrid::Of(columns, rows, values));
    g_heldStamp = m_heldBlock;
    g_tileHeld = 1;
    g_selTileCol = static_cast<int32_t>(first.column);
    g_selTileRow = static_cast<int32_t>(first.row);
    g_selTileset = static_cast<int32_t>(m_shown);
}
