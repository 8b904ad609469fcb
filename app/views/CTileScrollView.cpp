/*
 * Turns the zoom commands and Ctrl+wheel into a zoom level and hands the resulting scale to the
 * scroll view. ZoomedIn and ZoomedOut work out the next level, or none, for the handlers and the
 * enable rules alike, so a command is enabled just when it would act. Each change goes through
 * ZoomTo, which keeps the stored level and the applied scale in step.
 */
#include "CTileScrollView.h"

#include "CCmdUI.h"
#include "TileGeometry.h"
#include "TileOutline.h"
#include "resource.h"

CTileScrollView::CTileScrollView(QWidget* parent) : CScrollView(parent) { RegisterZoomCommands(); }

void CTileScrollView::RegisterZoomCommands() {
    AddMessageMap<CTileScrollView>({
        // command, handler, enable rule
        {ID_VIEW_ZOOM_IN, &CTileScrollView::OnZoomIn, &CTileScrollView::OnUpdateZoomIn},
        {ID_VIEW_ZOOM_OUT, &CTileScrollView::OnZoomOut, &CTileScrollView::OnUpdateZoomOut},
        {ID_VIEW_ZOOM_RESET, &CTileScrollView::OnZoomReset, &CTileScrollView::OnUpdateZoomReset},
    });
}

void CTileScrollView::ZoomTo(ZoomLevel level, std::optional<CPoint> anchor) {
    m_zoom = level;
    // The scale depends on the tile size as well as on the level, so a new tile size needs this
    // call again even when the level stays.
    SetZoom(level.ScaleFor(ZoomTileWidth(), ZoomTileHeight()), anchor);
}

void CTileScrollView::FollowTileSize() { ZoomTo(m_zoom, CPoint(0, 0)); }

CPoint CTileScrollView::DocumentPointAt(CPoint client) const {
    // The scroll position counts device pixels, so it is added before the zoom is undone.
    const CPoint device = client + GetScrollPosition();
    const PixelPoint pixel = MapPixelAtDevicePoint(AsPixelPoint(device), GetZoom());
    return CPoint(ClampToInt(pixel.x), ClampToInt(pixel.y));
}

std::optional<ZoomLevel> CTileScrollView::ZoomedIn() const {
    if (!ShowsPicture()) return std::nullopt;
    return m_zoom.ZoomedIn(ZoomTileWidth(), ZoomTileHeight());
}

std::optional<ZoomLevel> CTileScrollView::ZoomedOut() const {
    if (!ShowsPicture()) return std::nullopt;
    return m_zoom.ZoomedOut(ZoomTileWidth(), ZoomTileHeight());
}

void CTileScrollView::OnZoomIn() {
    if (const auto level = ZoomedIn()) ZoomTo(*level);
}

void CTileScrollView::OnZoomOut() {
    if (const auto level = ZoomedOut()) ZoomTo(*level);
}

void CTileScrollView::OnZoomReset() {
    if (ShowsPicture() && !m_zoom.IsActualSize()) ZoomTo(ZoomLevel());
}

void CTileScrollView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(ZoomedIn().has_value()); }

void CTileScrollView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(ZoomedOut().has_value()); }

void CTileScrollView::OnUpdateZoomReset(CCmdUI* pCmdUI) {
    pCmdUI->Enable(ShowsPicture() && !m_zoom.IsActualSize());
}

// Ctrl+wheel never scrolls, not even where there is nothing to zoom.
bool CTileScrollView::OnMouseWheel(unsigned /*flags*/, int delta, CPoint point) {
    const auto level = delta > 0 ? ZoomedIn() : ZoomedOut();
    if (level) ZoomTo(*level, point);
    return true;
}
