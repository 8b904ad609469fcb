#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "CPoint.h"
#include "CTileScrollView.h"
#include "MapListening.h"
#include "TileGeometry.h"
#include "TileStamp.h"
#include "Tileset.h"

class CBitmap;
class CDC;
class CTessaryView;
class MapModel;
class QTabBar;
class TilesetImages;

// The tile palette: shows the whole tileset image, outlines the tile under the pointer, and
// picks a tile and holds it (or lets it go) on a left-button release. It zooms on its own. The
// tiles lie as the map's tileset cuts its image: a tileset with a margin or spacing has its
// tiles only there, and the pixels between them pick nothing. A map of several tilesets gets a
// row of tabs above the image, one for each, and the palette shows the tileset of the chosen
// one; a pick holds the tile's global id. With one tileset there are no tabs.
// With any tool of the map view but the click tool, a left drag from one tile to another holds
// the block of tiles between them as one stamp (g_heldStamp). The right button does the same
// whatever the tool: a click holds the tile under it, a drag the block, and delete mode ends.
class CMapMetaView : public CTileScrollView {
    Q_OBJECT

public:
    explicit CMapMetaView(QWidget* parent = nullptr);
    ~CMapMetaView() override;

    // Shows this tileset cut into tiles of this size. From then on the palette repaints when
    // the document's map reports a new tileset or cell size.
    void ConfigurePalette(CBitmap* tileset, uint32_t tileWidth, uint32_t tileHeight);

    // The map view whose tool decides whether a drag holds a block; with none, every release
    // picks one tile.
    void FollowToolOf(const CTessaryView* map) { m_pMap = map; }
    // The images of the map's tilesets past the first, for their tabs; null gives them none.
    void ShowTilesetsFrom(const TilesetImages* images) { m_pImages = images; }
    // A tab for each of the map's tilesets while it has more than one, none while it has one.
    // The tab shown stays while its tileset does; a tile held from a tileset that went is let
    // go. Also called when the map reports its tilesets changed.
    void FollowTilesets();
    // The place among the map's tilesets of the one shown, and the tab that shows another.
    std::size_t ShownTileset() const { return m_shown; }
    void ShowTileset(std::size_t index);
    // Hidden while the map has one tileset.
    QTabBar* TilesetTabs() const { return m_tabs; }
    // The image of the map's tileset at that place; null when it has none.
    const CBitmap* ImageOf(std::size_t tileset) const;

    // The first tileset's image, null before the first, and the tile size it was given.
    const CBitmap* Tileset() const { return m_pTileset; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    // The size of the image shown.
    int ImageWidth() const { return m_imageWidth; }
    int ImageHeight() const { return m_imageHeight; }
    // The hover point in image pixels; none before the first qualifying move or release.
    bool HasHover() const { return m_hasHover; }
    CPoint HoverPoint() const { return m_hover; }
    // The number of the tile under the pointer, as a pick would hold it; none while the pointer
    // is outside the image or the view.
    std::optional<int32_t> TileUnderPointer() const;
    // Shows the tileset of the held tile and scrolls it into sight, for a tile held from
    // elsewhere than the palette.
    void ShowHeldTile();

    void OnInitialUpdate() override;

signals:
    // The right button took up a tile or a block, perhaps ending delete mode.
    void tilePicked();

public:
    void OnDraw(CDC* pDC) override;

protected:
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonUp(unsigned flags, CPoint point) override;
    QRect OpaqueClientRect() const override;
    uint32_t ZoomTileWidth() const override { return ShownCut().tileWidth; }
    uint32_t ZoomTileHeight() const override { return ShownCut().tileHeight; }
    bool ShowsPicture() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetScrollSizesToImage();
    void ListenToMap();
    const MapModel* Map() const;
    QString TabName(std::size_t tileset) const;
    void ShowTabsFor(std::size_t tilesets);
    void PlaceTabs();
    static void LetGoOfTileBeyond(std::size_t tilesets);
    const CBitmap* ShownImage() const { return ImageOf(m_shown); }
    // How the image is cut into the palette's tiles.
    TileCut ShownCut() const;
    static bool IsPlainCut(const TileCut& cut);
    // The first tileset without a margin or spacing: tiles of the palette's own size side by
    // side from the corner, the palette as it always was.
    bool ShowsPlainCut() const { return m_shown == 0 && IsPlainCut(ShownCut()); }
    std::optional<TileCoord> TileAtImagePoint(PixelPoint imagePoint) const;
    WidePixelRect TileRectInImage(TileCoord tile) const;
    bool IsInsideImage(CPoint imagePoint) const;
    void DrawHeldTileMark(CDC* pDC) const;
    // The tile's number as a pick holds it: its global id once the map has tilesets.
    int32_t ValueOfTile(TileCoord tile) const;
    // The image pixels of the block from one tile to another, in any order.
    WidePixelRect BlockRectInImage(TileCoord from, TileCoord to) const;
    // The held block of tiles, which the frame goes around: one tile unless g_heldStamp is
    // still the block this palette held.
    TileCoord HeldBlockEnd(TileCoord held) const;
    bool DragsBlocks() const;
    void PickTile(TileCoord tile);
    void HoldBlock(TileCoord from, TileCoord to);
    void StartBlockDrag(TileCoord tile, bool right);
    // Holds the tile, or the block to it from where a drag began; what was held stays when the
    // block could not be obtained.
    void HoldTilesTo(TileCoord tile, const std::optional<TileCoord>& from, bool toggle);

    CBitmap* m_pTileset = nullptr;
    CPoint m_hover;
    int32_t m_imageHeight = 0;
    int32_t m_imageWidth = 0;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    bool m_hasHover = false;
    MapListening m_shownMap;
    const TilesetImages* m_pImages = nullptr;
    std::size_t m_shown = 0;
    QTabBar* m_tabs = nullptr;  // a child of the palette
    const CTessaryView* m_pMap = nullptr;
    // The tile a block drag began on, and the one the pointer last was on; none between drags.
    std::optional<TileCoord> m_dragFrom;
    TileCoord m_dragTo;
    // The drag is of the right button.
    bool m_rightDrag = false;
    // The last block held here, to know whether g_heldStamp is still it.
    TileStamp m_heldBlock;
};
