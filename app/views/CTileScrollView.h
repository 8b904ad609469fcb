#pragma once

#include <cstdint>
#include <optional>

#include "CPoint.h"
#include "CScrollView.h"
#include "ZoomLevel.h"

class CCmdUI;

// A scroll view of a picture cut into tiles, zoomed in steps on the screen, each pane on its own:
// the View menu's zoom commands act on it while it is the active pane, Ctrl+wheel zooms it
// around the pointer. The zoom stays from map to map for the session.
class CTileScrollView : public CScrollView {
    Q_OBJECT

public:
    explicit CTileScrollView(QWidget* parent = nullptr);

    ZoomLevel Zoom() const { return m_zoom; }
    // Keeps the document point under anchor (client pixels; the middle when none) in place.
    void ZoomTo(ZoomLevel level, std::optional<CPoint> anchor = std::nullopt);
    // The document pixel (map or image pixel) under a client point.
    CPoint DocumentPointAt(CPoint client) const;

    void OnZoomIn();
    void OnZoomOut();
    void OnZoomReset();

protected:
    // What the zoom rounds to: every tile a whole number of device pixels.
    virtual uint32_t ZoomTileWidth() const = 0;
    virtual uint32_t ZoomTileHeight() const = 0;
    // Nothing is zoomed before there is a picture to show.
    virtual bool ShowsPicture() const = 0;
    // The same level for a new tile size.
    void FollowTileSize();

    bool OnMouseWheel(unsigned flags, int delta, CPoint point) override;

private:
    void RegisterZoomCommands();
    std::optional<ZoomLevel> ZoomedIn() const;
    std::optional<ZoomLevel> ZoomedOut() const;
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateZoomReset(CCmdUI* pCmdUI);

    ZoomLevel m_zoom;
};
