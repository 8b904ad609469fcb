#include <QImage>
#include <QString>
#include <string>
#include <string_view>

#include "CBitmap.h"
#include "CMainFrame.h"
#include "EditorState.h"
#include "MessageText.h"
#include "TileGeometry.h"
#include "resource.h"

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The pixels of the tile a click into the map would paint: the block of its number, as the
// map draws it; null when the tileset has none there.
QImage HeldTilePicture(const CMapMetaView& palette, int32_t tileNumber) {
    const CBitmap* tileset = palette.Tileset();
    if (tileset == nullptr || !tileset->IsLoaded()) return QImage();
    const QImage& image = tileset->Image();
    const uint32_t perRow = TilesPerRow(static_cast<uint32_t>(image.width()), palette.TileWidth());
    const TileSourceBlock block = TileSourceInImage(
        tileNumber, perRow, palette.TileWidth(), palette.TileHeight(),
        static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()));
    if (block.insideWidth == 0 || block.insideHeight == 0) return QImage();
    return image.copy(static_cast<int>(block.x), static_cast<int>(block.y),
                      static_cast<int>(block.insideWidth), static_cast<int>(block.insideHeight));
}

}  // namespace

void CMainFrame::CreateHeldTilePane() { m_wndStatusBar.AddPicturePane(ID_INDICATOR_HELD_TILE); }

// Read from the editor state at each idle moment, so it follows every way the state changes.
void CMainFrame::UpdateHeldTilePane() {
    const CMapMetaView* palette = GetPaletteView();
    if (g_deleteMode) {
        m_wndStatusBar.SetPicturePane(
            ID_INDICATOR_HELD_TILE, Utf8(HeldTextOnLayer(MessageText::Shown(IDS_HELD_DELETE_MODE))),
            QImage());
        return;
    }
    if (!g_tileHeld || palette == nullptr || g_selTileCol < 0 || g_selTileRow < 0) {
        m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE,
                                      Utf8(HeldTextOnLayer(MessageText::Shown(IDS_NO_TILE_HELD))),
                                      QImage());
        return;
    }
    const uint32_t perRow =
        TilesPerRow(static_cast<uint32_t>(palette->ImageWidth()), palette->TileWidth());
    const int32_t number = TileNumber(static_cast<uint32_t>(g_selTileCol),
                                      static_cast<uint32_t>(g_selTileRow), perRow);
    m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE,
                                  Utf8(HeldTextOnLayer(MessageText::HeldTile(number))),
                                  HeldTilePicture(*palette, number));
}
