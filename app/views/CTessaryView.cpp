#include "CTessaryView.h"

#include <algorithm>
#include <functional>
#include <new>

#include <QMouseEvent>

#include "CBitmap.h"
#include "CBrush.h"
#include "CDC.h"
#include "CPen.h"
#include "CPrintInfo.h"
#include "CWinApp.h"
#include "EditorState.h"
#include "GdiDefs.h"
#include "IWorkRunner.h"
#include "MessageText.h"
#include "PageFit.h"
#include "PrintedMapImage.h"
#include "SelectionOutline.h"
#include "TileGeometry.h"
#include "TileOutline.h"
#include "TilesetImages.h"
#include "WorkProgress.h"
#include "resource.h"

namespace {

constexpr COLORREF kHoverColor = 0xff;  // red

constexpr int kMarchStepMs = 150;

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

}  // namespace

CTessaryView::CTessaryView(QWidget* parent)
    : CTileScrollView(parent), m_tool(MakeEditTool(m_toolKind)) {
    RegisterMessageMap();
    m_marchTimer.setInterval(kMarchStepMs);
    connect(&m_marchTimer, &QTimer::timeout, this, [this] { MarchSelection(); });
}

CTessaryView::~CTessaryView() { m_toolTip.DestroyWindow(); }

void CTessaryView::RegisterMessageMap() {
    OnCommand(ID_FILE_PRINT, &CTessaryView::OnFilePrint);
    // The framework's one print command, which skips the dialog for the direct id.
    OnCommand(ID_FILE_PRINT_DIRECT, &CTessaryView::OnFilePrintDirect);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CTessaryView::OnFilePrintPreview);
}

CTessaryDoc* CTessaryView::GetDocument() const {
    return dynamic_cast<CTessaryDoc*>(CTileScrollView::GetDocument());
}

// The grid first: a size the document refuses leaves the previous map as it was.
GridResult CTessaryView::StartMap(CBitmap& tileset, uint32_t tileWidth, uint32_t tileHeight,
                                  uint32_t columns, uint32_t rows, CellGrid* readCells) {
    CTessaryDoc* doc = GetDocument();
    if (doc == nullptr) return GridResult::BadCount;
    AbandonGesture();  // a gesture held across a new map belongs to the old one
    ListenToMap(*doc);
    const GridResult result = readCells != nullptr
                                  ? doc->TakeGrid(*readCells)
                                  : doc->ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top);
    if (result != GridResult::Ok) return result;
    m_tilesetLoaded = true;
    m_pTileset = &tileset;
    doc->SetTileSize(tileWidth, tileHeight);
    // The map's tileset is what the cells are drawn with: cut from this image at the new size.
    const MapModel& map = doc->Map();
    doc->UseTileset(map.TilesetCount() != 0 ? map.TilesetAt(0).ImagePath() : std::string(),
                    PaletteExtent(tileset.Width(), tileset.Height()));
    m_tilesPerRow = ::TilesPerRow(static_cast<uint32_t>(std::max(tileset.Width(), 0)), tileWidth);
    FollowTileSize();
    return GridResult::Ok;
}

GridResult CTessaryView::EnlargeMap(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    if (columns == m_cols && rows == m_rows) return GridResult::Ok;
    if (columns < m_cols || rows < m_rows) {
        ShowMessage(MessageText::Shown(IDS_SHRINK_REFUSED), IUserDialogs::Icon::Error);
        return GridResult::WouldShrink;
    }
    CTessaryDoc* doc = GetDocument();
    if (doc == nullptr) return GridResult::WouldShrink;
    AbandonGesture();  // the gesture's step comes before the enlargement's
    GridResult result = GridResult::Ok;
    IWorkRunner* runner = WorkRunner();
    if (runner == nullptr) {
        result = doc->ResizeGrid(GridKeep::Enlarge, columns, rows, anchor);
    } else {
        // The grid changes under the work: no cell is drawn until it is done, and the map's
        // listeners hear of it here, on the window's thread, once it is.
        m_gridInWork = true;
        doc->HoldMapReports();
        const auto endWork = [&] {
            m_gridInWork = false;
            doc->ReleaseMapReports();
        };
        try {
            runner->Run(
                IWorkRunner::Work::Expand, uint64_t{columns} * rows, [&](WorkProgress& progress) {
                    result = doc->ResizeGrid(GridKeep::Enlarge, columns, rows, anchor, &progress);
                });
        } catch (...) {
            endWork();
            throw;
        }
        endWork();
    }
    return result;
}

void CTessaryView::ListenToMap(const CTessaryDoc& doc) {
    m_shownMap.Follow(doc.Map(), [this](const MapChange& change) { OnMapChange(change); });
}

// Changed cells are drawn again where they lie at the current zoom; any other change may move
// every cell, so the view takes the map's sizes again and draws everything.
void CTessaryView::OnMapChange(const MapChange& change) {
    if (change.kind == MapChange::Kind::Cells) {
        if (change.cells.IsEmpty()) return;
        const WidePixelRect first = WideCellRect(change.cells.firstColumn, change.cells.firstRow,
                                                 m_tileWidth, m_tileHeight);
        const WidePixelRect last = WideCellRect(change.cells.endColumn - 1, change.cells.endRow - 1,
                                                m_tileWidth, m_tileHeight);
        InvalidateMapRect({first.left, first.top, last.right, last.bottom});
        return;
    }
    FollowMap();
    Invalidate(false);
}

// The view's copies of the sizes change only here, on the window's thread: an enlargement on
// another thread is told of once it has ended.
void CTessaryView::FollowMap() {
    const MapModel& map = *m_shownMap.Map();
    // A rectangle dragged across the change would reach beyond the grid.
    if (map.Columns() != m_cols || map.Rows() != m_rows) AbandonGesture();
    m_cols = map.Columns();
    m_rows = map.Rows();
    m_tileWidth = map.TileWidth();
    m_tileHeight = map.TileHeight();
    SetScrollSizesToMap();
}

void CTessaryView::SetScrollSizesToMap() {
    const WidePixelSize extent = WideMapExtent(m_cols, m_rows, m_tileWidth, m_tileHeight);
    SetScrollSizes(MM_TEXT, CSize(ClampToInt(extent.width), ClampToInt(extent.height)));
}

bool CTessaryView::GridMatchesDocument(const CTessaryDoc& doc) const {
    return doc.HasGrid() && doc.Columns() == m_cols && doc.Rows() == m_rows;
}

void CTessaryView::OnInitialUpdate() {
    CTileScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    // A command that ends before its new map keeps showing the old one: it must still scroll.
    if (m_tilesetLoaded) SetScrollSizesToMap();
    if (!m_toolTip.Create(viewport())) {
        ShowMessage(MessageText::Shown(IDS_TOOLTIP_FAILED), IUserDialogs::Icon::Exclamation);
        return;
    }
    m_toolTip.SetDelayTime(TTDT_RESHOW, kReshowDelayMs);
    m_toolTip.SetDelayTime(TTDT_AUTOPOP, kAutoPopDelayMs);
}

// The cells that meet the clip, composed at the context's scale, then the outlines over them.
void CTessaryView::OnDraw(CDC* pDC) {
    const CTessaryDoc* doc = GetDocument();
    if (pDC == nullptr || doc == nullptr || !m_tilesetLoaded) return;
    if (!m_gridInWork && GridMatchesDocument(*doc) && m_pTileset != nullptr)
        m_cellPainter.Paint(*pDC, doc->Map(), DrawnTilesets());
    if (!pDC->IsPrinting()) DrawSelection(pDC);
    DrawPointerOutlines(pDC);
}

// Whatever changed the selection had the view repainted, so the outline starts marching here;
// it stops by itself once there is nothing to march or nobody to see it.
void CTessaryView::DrawSelection(CDC* pDC) {
    const CTessaryDoc* doc = GetDocument();
    if (m_gridInWork || !GridMatchesDocument(*doc)) return;
    const CellSelection& selection = doc->Selection();
    if (selection.IsEmpty() || selection.Columns() != m_cols || selection.Rows() != m_rows) return;
    SelectionOutline::Draw(*pDC, selection, m_tileWidth, m_tileHeight, m_dashPhase);
    if (isVisible() && !m_marchTimer.isActive()) m_marchTimer.start();
}

// Only the outline's own pixels are drawn again, not the cells under the whole selection.
void CTessaryView::MarchSelection() {
    const CTessaryDoc* doc = GetDocument();
    if (doc == nullptr || doc->Selection().IsEmpty() || !isVisible()) {
        m_marchTimer.stop();
        return;
    }
    m_dashPhase = (m_dashPhase + SelectionOutline::kPhases - 1) % SelectionOutline::kPhases;
    if (m_gridInWork || !GridMatchesDocument(*doc)) return;
    const CPoint scroll = GetScrollPosition();
    const QRect view = viewport()->rect();
    const WidePixelRect shown{scroll.x, scroll.y, int64_t{scroll.x} + view.width(),
                              int64_t{scroll.y} + view.height()};
    QRegion strips;
    for (const SelectionOutline::Strip& strip :
         SelectionOutline::Strips(doc->Selection(), shown, GetZoom(), m_tileWidth, m_tileHeight)) {
        strips += QRect(
            QPoint(int(strip.rect.left - scroll.x), int(strip.rect.top - scroll.y)),
            QPoint(int(strip.rect.right - 1 - scroll.x), int(strip.rect.bottom - 1 - scroll.y)));
    }
    viewport()->update(strips);
}

void CTessaryView::hideEvent(QHideEvent* event) {
    CTileScrollView::hideEvent(event);
    m_marchTimer.stop();
}

// The hover outline and the tool's outline, such as the rectangle being dragged, over the cells.
void CTessaryView::DrawPointerOutlines(CDC* pDC) {
    CPen dashed(PS_DASH, 1, kHoverColor);
    CPen* previousPen = pDC->SelectObject(&dashed);
    pDC->SelectStockObject(NULL_BRUSH);
    if (m_hasHover) {
        if (const std::optional<WidePixelRect> hover = HoverRect()) {
            FollowDrawnHover(*hover);
            DrawTileRect(pDC, *hover);
        }
    }
    if (const std::optional<CellRange> outline = m_tool->Outline())
        DrawTileRect(pDC, SpanOf(*outline));
    if (m_picking) {
        const CellRange picked = PickedCells();
        if (picked.endColumn - picked.firstColumn > 1 || picked.endRow - picked.firstRow > 1)
            DrawTileRect(pDC, SpanOf(picked));
    }
    pDC->SelectObject(previousPen);
    pDC->SelectStockObject(WHITE_BRUSH);
}

// A page that holds the map at 1:1 gets it as the screen does, one device unit a map pixel, in
// bands of composed rows. A page that must shrink it gets the cells as one image, which the
// printer scales onto the page; the outlines over them are drawn as ever.
void CTessaryView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const CSize extent = GetPrintExtent();
    const double scale = pInfo != nullptr
                             ? PageFitScale(extent.cx, extent.cy, pInfo->m_rectDraw.Width(),
                                            pInfo->m_rectDraw.Height())
                             : 1.0;
    if (pDC == nullptr || scale >= 1.0 || !DrawCellsAsImage(pDC, scale)) {
        OnDraw(pDC);
        return;
    }
    DrawPointerOutlines(pDC);
}

bool CTessaryView::DrawCellsAsImage(CDC* pDC, double scale) {
    const CTessaryDoc* doc = GetDocument();
    if (doc == nullptr || !m_tilesetLoaded || m_pTileset == nullptr || !GridMatchesDocument(*doc))
        return false;
    const QImage image =
        PrintedMapImage::Compose(m_cellPainter, doc->Map(), DrawnTilesets(), scale);
    const CSize extent = GetPrintExtent();
    return !image.isNull() && pDC->StretchImage(CRect(0, 0, extent.cx, extent.cy), image);
}

LRESULT CTessaryView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsRelayedToToolTip(message)) {
        const MSG relayed{viewport(), message, wParam, lParam};
        m_toolTip.RelayEvent(&relayed);
    }
    return CTileScrollView::WindowProc(message, wParam, lParam);
}

std::optional<TileCoord> CTessaryView::CellUnder(CPoint mapPoint) const {
    return CellAtPoint(AsPixelPoint(mapPoint), m_tileWidth, m_tileHeight, m_cols, m_rows);
}

std::optional<TileCoord> CTessaryView::CellUnderPointer() const {
    const std::optional<CPoint> pointer = PointerPosition();
    if (!pointer || !m_tilesetLoaded) return std::nullopt;
    return CellAtDevicePoint(AsPixelPoint(*pointer + GetScrollPosition()), GetZoom(), m_tileWidth,
                             m_tileHeight, m_cols, m_rows);
}

// While work holds the document, the map takes no edit. Selecting needs nothing held.
bool CTessaryView::CanEdit() const {
    const CTessaryDoc* doc = GetDocument();
    if (WorkIsRunning()) return false;
    const bool holdsWhatItWrites = g_tileHeld || g_deleteMode || m_toolKind == ToolKind::Select;
    return holdsWhatItWrites && doc != nullptr && m_tileWidth > 0 && m_tileHeight > 0 &&
           GridMatchesDocument(*doc);
}

bool CTessaryView::WorkIsRunning() {
    const IWorkRunner* runner = WorkRunner();
    return runner != nullptr && runner->IsRunning();
}

IWorkRunner* CTessaryView::WorkRunner() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetWorkRunner() : nullptr;
}

// The picked tile of the tileset it was picked from, as the cell value of its global id.
int32_t CTessaryView::HeldValue() const {
    if (g_deleteMode) return kEmptyCell;
    const auto column = static_cast<uint32_t>(g_selTileCol);
    const auto row = static_cast<uint32_t>(g_selTileRow);
    const CTessaryDoc* doc = GetDocument();
    if (doc == nullptr || doc->Map().TilesetCount() == 0)
        return TileNumber(column, row, m_tilesPerRow);
    const auto picked = static_cast<std::size_t>(std::max(g_selTileset, 0));
    return doc->Map()
        .TilesetAt(picked < doc->Map().TilesetCount() ? picked : 0)
        .ValueOf({column, row});
}

// The first tileset's image is the application's, drawn from as it always was.
std::vector<QImage> CTessaryView::DrawnTilesets() const {
    const QImage first = m_pTileset != nullptr ? m_pTileset->Image() : QImage();
    return m_pImages != nullptr ? m_pImages->Images(first) : std::vector<QImage>{first};
}

// Not limited to the grid: a stroke may pass beyond its edges.
LineCell CTessaryView::LineCellAt(CPoint mapPoint) const {
    const PixelPoint pixel = AsPixelPoint(mapPoint);
    return {int64_t{pixel.x / m_tileWidth}, int64_t{pixel.y / m_tileHeight}};
}

ToolInput CTessaryView::InputAt(CPoint mapPoint, unsigned flags, ToolButton button) const {
    ToolInput input;
    input.button = button;
    if (flags & MK_SHIFT) input.modifiers |= kToolShift;
    if (flags & MK_CONTROL) input.modifiers |= kToolCtrl;
    if (flags & MK_ALT) input.modifiers |= kToolAlt;
    input.cell = CellUnder(mapPoint);
    input.pointer = LineCellAt(mapPoint);
    input.value = HeldValue();
    if (!g_deleteMode && !g_heldStamp.IsEmpty()) input.stamp = &g_heldStamp;
    input.random = g_randomMode != 0;
    return input;
}

void CTessaryView::SelectTool(ToolKind kind) {
    FinishGesture();
    m_dropRelease = m_leftHeld;
    m_tool = MakeEditTool(kind);
    m_toolKind = kind;
}

void CTessaryView::PressTool(unsigned flags, CPoint point, ToolButton button) {
    if (!CanEdit()) return;
    RunTool([&] {
        return m_tool->Press(*GetDocument(), InputAt(DocumentPointAt(point), flags, button));
    });
}

void CTessaryView::ReleaseTool(unsigned flags, CPoint point, ToolButton button) {
    if (!CanEdit()) return;
    const CPoint mapPoint = DocumentPointAt(point);
    const ToolInput input = InputAt(mapPoint, flags, button);
    RunTool([&] { return m_tool->Release(*GetDocument(), input); });
    if (button == ToolButton::Left && input.cell) MoveHoverTo(mapPoint);
}

// A tool that runs out of memory for its own bookkeeping (a fill's marks, a stamp's copy, the
// selection's bits) gives its gesture up: what it wrote stays, in its step, and the release
// still to come belongs to the gesture given up.
void CTessaryView::RunTool(const std::function<ToolRepaint()>& step) {
    try {
        RepaintOutline(step());
    } catch (const std::bad_alloc&) {
        AbandonGesture();
        m_dropRelease = m_leftHeld;
        ShowMessage(MessageText::Shown(IDS_OUT_OF_MEMORY), IUserDialogs::Icon::Error);
    }
}

// A gesture still open at a press has lost its release somewhere.
void CTessaryView::OnLButtonDown(unsigned flags, CPoint point) {
    FinishGesture();
    m_leftHeld = true;
    m_dropRelease = false;
    PressTool(flags, point, ToolButton::Left);
    CTileScrollView::OnLButtonDown(flags, point);
}

// A release with no press before it goes to the tool all the same: the click tool writes.
void CTessaryView::OnLButtonUp(unsigned flags, CPoint point) {
    if (!m_dropRelease) ReleaseTool(flags, point, ToolButton::Left);
    m_leftHeld = m_dropRelease = false;
    CTileScrollView::OnLButtonUp(flags, point);
}

// The right button picks from the map whatever the tool; it never reaches the tools.
void CTessaryView::OnRButtonDown(unsigned flags, CPoint point) {
    EndPick();
    const CPoint mapPoint = DocumentPointAt(point);
    if (CanPick() && CellUnder(mapPoint)) {
        m_picking = true;
        m_pickStart = m_pickEnd = PickCellAt(mapPoint);
    }
    CTileScrollView::OnRButtonDown(flags, point);
}

void CTessaryView::OnRButtonUp(unsigned flags, CPoint point) {
    if (m_picking && CanPick()) {
        const CPoint mapPoint = DocumentPointAt(point);
        MovePickTo(mapPoint);
        const CellRange picked = PickedCells();
        EndPick();
        try {
            HoldPicked(picked);
        } catch (const std::bad_alloc&) {
            // What was held stays held.
            ShowMessage(MessageText::Shown(IDS_OUT_OF_MEMORY), IUserDialogs::Icon::Error);
        }
        if (CellUnder(mapPoint)) MoveHoverTo(mapPoint);
        emit tilePicked();
    }
    EndPick();
    CTileScrollView::OnRButtonUp(flags, point);
}

// Whatever ends a gesture but its release over the map. While the map takes no edit the
// gesture is given up instead, and nothing more is written.
void CTessaryView::FinishGesture() {
    CTessaryDoc* doc = GetDocument();
    if (doc == nullptr) return;
    RunTool([&] { return CanEdit() ? m_tool->Finish(*doc) : m_tool->Abandon(*doc); });
}

void CTessaryView::AbandonGesture() {
    if (CTessaryDoc* doc = GetDocument()) RepaintOutline(m_tool->Abandon(*doc));
}

void CTessaryView::RepaintOutline(const ToolRepaint& repaint) {
    for (const CellRange& cells : repaint.blocks) InvalidateMapRect(SpanOf(cells));
}

WidePixelRect CTessaryView::SpanOf(const CellRange& cells) const {
    const WidePixelRect first =
        WideCellRect(cells.firstColumn, cells.firstRow, m_tileWidth, m_tileHeight);
    const WidePixelRect last =
        WideCellRect(cells.endColumn - 1, cells.endRow - 1, m_tileWidth, m_tileHeight);
    return {first.left, first.top, last.right, last.bottom};
}

// With a pixel to spare all round, for an outline's pen.
void CTessaryView::InvalidateMapRect(const WidePixelRect& mapRect) {
    const WidePixelRect rect = DeviceRectOf(mapRect, GetZoom());
    const CPoint scroll = GetScrollPosition();
    const QRect view = viewport()->rect();
    const auto clampX = [&](int64_t x) {
        return static_cast<int>(std::clamp<int64_t>(x - scroll.x, -1, view.width() + 1));
    };
    const auto clampY = [&](int64_t y) {
        return static_cast<int>(std::clamp<int64_t>(y - scroll.y, -1, view.height() + 1));
    };
    const QRect area(QPoint(clampX(rect.left - 1), clampY(rect.top - 1)),
                     QPoint(clampX(rect.right + 1), clampY(rect.bottom + 1)));
    viewport()->update(area & view);
}

void CTessaryView::InvalidateHover() {
    if (m_shownHover) InvalidateMapRect(*m_shownHover);
}

// The held stamp changed under a still pointer (a paste, a flip, a pick): the outline drawn
// before covered other cells, which are drawn again without it.
void CTessaryView::FollowDrawnHover(const WidePixelRect& hover) {
    const bool same = m_shownHover && m_shownHover->left == hover.left &&
                      m_shownHover->top == hover.top && m_shownHover->right == hover.right &&
                      m_shownHover->bottom == hover.bottom;
    if (same) return;
    InvalidateHover();
    m_shownHover = hover;
}

// The outline as it was goes, whatever it covered then, and as it is comes.
void CTessaryView::MoveHoverTo(CPoint mapPoint) {
    InvalidateHover();
    m_hover = mapPoint;
    m_hasHover = true;
    m_shownHover = HoverRect();
    InvalidateHover();
}

// In random mode each cell takes a tile of its own, so the pointer's cell is what is painted.
bool CTessaryView::HoverShowsStamp() const {
    return !g_deleteMode && !g_randomMode && !g_heldStamp.IsEmpty();
}

std::optional<WidePixelRect> CTessaryView::HoverRect() const {
    if (!m_hasHover) return std::nullopt;
    if (!HoverShowsStamp() || m_tileWidth == 0 || m_tileHeight == 0)
        return TileRectAround(AsPixelPoint(m_hover), m_tileWidth, m_tileHeight);
    const LineCell origin = g_heldStamp.OriginFor(LineCellAt(m_hover));
    const auto clampTo = [](int64_t value, uint32_t end) {
        return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, end));
    };
    const CellRange cells{
        clampTo(origin.column, m_cols), clampTo(origin.column + g_heldStamp.Columns(), m_cols),
        clampTo(origin.row, m_rows), clampTo(origin.row + g_heldStamp.Rows(), m_rows)};
    if (cells.IsEmpty()) return std::nullopt;
    return SpanOf(cells);
}

bool CTessaryView::CanPick() const {
    const CTessaryDoc* doc = GetDocument();
    if (WorkIsRunning()) return false;
    return doc != nullptr && m_tilesetLoaded && !m_gridInWork && m_tileWidth > 0 &&
           m_tileHeight > 0 && GridMatchesDocument(*doc);
}

// The cell under the point, or the grid's nearest one while the pointer is beyond it.
TileCoord CTessaryView::PickCellAt(CPoint mapPoint) const {
    const auto cellOf = [](int64_t pixel, uint32_t tile, uint32_t count) {
        const int64_t cell = pixel < 0 ? 0 : pixel / tile;
        return static_cast<uint32_t>(std::clamp<int64_t>(cell, 0, int64_t{count} - 1));
    };
    return {cellOf(mapPoint.x, m_tileWidth, m_cols), cellOf(mapPoint.y, m_tileHeight, m_rows)};
}

CellRange CTessaryView::PickedCells() const {
    return {std::min(m_pickStart.column, m_pickEnd.column),
            std::max(m_pickStart.column, m_pickEnd.column) + 1,
            std::min(m_pickStart.row, m_pickEnd.row), std::max(m_pickStart.row, m_pickEnd.row) + 1};
}

void CTessaryView::MovePickTo(CPoint mapPoint) {
    if (!CanPick()) {
        EndPick();
        return;
    }
    const TileCoord cell = PickCellAt(mapPoint);
    if (cell == m_pickEnd) return;
    InvalidateMapRect(SpanOf(PickedCells()));
    m_pickEnd = cell;
    InvalidateMapRect(SpanOf(PickedCells()));
}

void CTessaryView::EndPick() {
    if (!m_picking) return;
    m_picking = false;
    if (m_tileWidth > 0 && m_tileHeight > 0) InvalidateMapRect(SpanOf(PickedCells()));
}

// One cell is held as the palette would hold its tile; a block of them as the stamp. Nothing
// is written and no step is made. Throws std::bad_alloc before anything is held when the stamp
// could not be obtained.
void CTessaryView::HoldPicked(const CellRange& cells) {
    const CTessaryDoc& doc = *GetDocument();
    if (cells.endColumn - cells.firstColumn == 1 && cells.endRow - cells.firstRow == 1) {
        HoldCellOf(doc, cells.firstColumn, cells.firstRow);
        return;
    }
    CellSelection picked;
    picked.Start(m_cols, m_rows);
    picked.Add(cells);
    TileStamp stamp = doc.CopyCells(picked);
    if (!stamp.HasTile()) {
        HoldEraser();
        return;
    }
    g_heldStamp = std::move(stamp);
    g_tileHeld = 1;
    g_deleteMode = 0;
}

void CTessaryView::HoldCellOf(const CTessaryDoc& doc, uint32_t column, uint32_t row) {
    const int32_t value = doc.Grid().Get(column, row);
    const TileFlips flips = doc.Grid().Flips(column, row);
    if (value < 0) {
        HoldEraser();
        return;
    }
    const MapModel& map = doc.Map();
    const std::optional<TileRef> ref = map.TileOf(value);
    const uint32_t perRow = ref && ref->tileset < map.TilesetCount()
                                ? map.TilesetAt(ref->tileset).Columns()
                                : m_tilesPerRow;
    const uint32_t tile = ref ? ref->tile : static_cast<uint32_t>(value);
    // A tileset of no whole column numbers its tiles nowhere: the value is held as it is.
    TileStamp held =
        flips != kNoFlips || perRow == 0 ? TileStamp::Single(value, flips) : TileStamp();
    g_selTileset = ref ? static_cast<int32_t>(ref->tileset) : 0;
    g_selTileCol = perRow != 0 ? static_cast<int32_t>(tile % perRow) : 0;
    g_selTileRow = perRow != 0 ? static_cast<int32_t>(tile / perRow) : 0;
    g_heldStamp = std::move(held);
    g_tileHeld = 1;
    g_deleteMode = 0;
}

// As the delete-mode command turns it on.
void CTessaryView::HoldEraser() { g_deleteMode = 1; }

// A move without the left button while a gesture lasts means its release went elsewhere.
void CTessaryView::OnMouseMove(unsigned flags, CPoint point) {
    const CPoint mapPoint = DocumentPointAt(point);
    const bool inGrid = CellUnder(mapPoint).has_value();
    if (!(flags & MK_RBUTTON)) {
        EndPick();
    } else if (m_picking) {
        MovePickTo(mapPoint);
    }
    if (!(flags & MK_LBUTTON)) {
        m_leftHeld = m_dropRelease = false;
        FinishGesture();
    } else if (CanEdit()) {
        RunTool([&] {
            return m_tool->Move(*GetDocument(), InputAt(mapPoint, flags, ToolButton::None));
        });
    }
    if ((g_tileHeld || g_deleteMode) && inGrid) MoveHoverTo(mapPoint);
    // With the hints off the control is kept quiet: left active, it would go on showing the
    // last position.
    if (g_showCoords) {
        ShowCoordinateHint(inGrid, mapPoint);
    } else {
        m_toolTip.Activate(false);
    }
    CTileScrollView::OnMouseMove(flags, point);
}

// A release outside the view reaches no handler; the gesture ends all the same, a rectangle
// filled as its outline last stood.
void CTessaryView::mouseReleaseEvent(QMouseEvent* event) {
    CTileScrollView::mouseReleaseEvent(event);
    // A pick takes only a release over the map.
    if (event->button() == Qt::RightButton) EndPick();
    if (event->button() != Qt::LeftButton) return;
    m_leftHeld = m_dropRelease = false;
    FinishGesture();
}

// A dialog, a menu or the other pane took the keyboard while the button was held.
void CTessaryView::focusOutEvent(QFocusEvent* event) {
    CTileScrollView::focusOutEvent(event);
    FinishGesture();
    EndPick();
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
    if (!m_tilesetLoaded || m_gridInWork || doc == nullptr || !GridMatchesDocument(*doc)) {
        return QRect();
    }
    // Pixels that let the background through need it filled below them.
    if (m_pTileset == nullptr || !MapCellPainter::DrawsOpaqueCells(doc->Map(), DrawnTilesets()))
        return QRect();
    const CSize total = GetDeviceTotalSize();
    const CPoint scroll = GetScrollPosition();
    return QRect(-scroll.x, -scroll.y, total.cx, total.cy) & viewport()->rect();
}

bool CTessaryView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CTessaryView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CTessaryView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

// The whole grid, whatever part the screen shows and at whatever zoom.
CSize CTessaryView::GetPrintExtent() const {
    if (!m_tilesetLoaded) return CSize();
    const WidePixelSize extent = WideMapExtent(m_cols, m_rows, m_tileWidth, m_tileHeight);
    return CSize(ClampToInt(extent.width), ClampToInt(extent.height));
}
