#pragma once

#include <cstdint>
#include <optional>

#include "CPoint.h"
#include "CTileScrollView.h"
#include "MapListening.h"
#include "TileGeometry.h"
#include "Tileset.h"

class CBitmap;
class CDC;

// The tile palette: shows the whole tileset image, outlines the tile under the pointer, and
// picks a tile and holds it (or lets it go) on a left-button release. It zooms on its own. The
// tiles lie as the map's tileset cuts its image: a tileset with a margin or spacing has its
// tiles only there, and the pixels between them pick nothing.
class CMapMetaView : public CTileScrollView {
    Q_OBJECT

public:
    explicit CMapMetaView(QWidget* parent = nullptr);
    ~CMapMetaView() override;

    // Shows this tileset cut into tiles of this size. From then on the palette repaints when
    // the document's map reports a new tileset or cell size.
    void ConfigurePalette(CBitmap* tileset, uint32_t tileWidth, uint32_t tileHeight);

    // The tileset shown; null before the first.
    const CBitmap* Tileset() const { return m_pTileset; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    int ImageWidth() const { return m_imageWidth; }
    int ImageHeight() const { return m_imageHeight; }
    // The hover point in image pixels; none before the first qualifying move or release.
    bool HasHover() const { return m_hasHover; }
    CPoint HoverPoint() const { return m_hover; }
    // The number of the tile under the pointer, as a pick would hold it; none while the pointer
    // is outside the image or the view.
    std::optional<int32_t> TileUnderPointer() const;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    QRect OpaqueClientRect() const override;
    uint32_t ZoomTileWidth() const override { return m_tileWidth; }
    uint32_t ZoomTileHeight() const override { return m_tileHeight; }
    bool ShowsPicture() const override;

private:
    void SetScrollSizesToImage();
    void ListenToMap();
    // How the image is cut into the palette's tiles.
    TileCut ShownCut() const;
    static bool IsPlainCut(const TileCut& cut);
    std::optional<TileCoord> TileAtImagePoint(PixelPoint imagePoint) const;
    WidePixelRect TileRectInImage(TileCoord tile) const;
    bool IsInsideImage(CPoint imagePoint) const;
    void DrawHeldTileMark(CDC* pDC) const;

    CBitmap* m_pTileset = nullptr;
    CPoint m_hover;
    int32_t m_imageHeight = 0;
    int32_t m_imageWidth = 0;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    bool m_hasHover = false;
    MapListening m_shownMap;
};
