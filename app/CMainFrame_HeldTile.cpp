#include <QImage>
#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "CBitmap.h"
#include "CMainFrame.h"
#include "CTessaryDoc.h"
#include "EditorState.h"
#include "MessageText.h"
#include "TileGeometry.h"
#include "resource.h"

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QImage PictureOf(const QImage& image, const TileSourceBlock& block) {
    if (block.insideWidth == 0 || block.insideHeight == 0) return QImage();
    return image.copy(static_cast<int>(block.x), static_cast<int>(block.y),
                      static_cast<int>(block.insideWidth), static_cast<int>(block.insideHeight));
}

// The pixels of the tile a click into the map would paint: the block of its number, as the
// map draws it; null when the tileset has none there.
QImage HeldTilePicture(const CMapMetaView& palette, int32_t tileNumber) {
    const CBitmap* tileset = palette.Tileset();
    if (tileset == nullptr || !tileset->IsLoaded()) return QImage();
    const QImage& image = tileset->Image();
    const uint32_t perRow = TilesPerRow(static_cast<uint32_t>(image.width()), palette.TileWidth());
    return PictureOf(
        image, TileSourceInImage(tileNumber, perRow, palette.TileWidth(), palette.TileHeight(),
                                 static_cast<uint32_t>(image.width()),
                                 static_cast<uint32_t>(image.height())));
}

// A tile held from a tileset past the first: its cell value, the number the map stores, and
// its pixels cut from that tileset's image as the map draws them.
struct HeldTile {
    int32_t value;
    QImage picture;
};

HeldTile HeldTileOf(const CMapMetaView& palette, const MapModel& map, std::size_t index) {
    const Tileset& tileset = map.TilesetAt(index);
    const TileCoord picked{static_cast<uint32_t>(g_selTileCol),
                           static_cast<uint32_t>(g_selTileRow)};
    const int32_t tile = TileNumber(picked.column, picked.row, tileset.Columns());
    HeldTile held{tileset.ValueOf(picked), QImage()};
    const CBitmap* image = palette.ImageOf(index);
    if (image == nullptr || !image->IsLoaded()) return held;
    const QImage& pixels = image->Image();
    held.picture = PictureOf(
        pixels, tileset.SourceIn(static_cast<uint32_t>(tile), static_cast<uint32_t>(pixels.width()),
                                 static_cast<uint32_t>(pixels.height())));
    return held;
}

bool HasMarginOrSpacing(const Tileset& tileset) {
    return tileset.Margin() != 0 || tileset.Spacing() != 0;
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
    // A pasted stamp is held with no palette tile picked.
    if (g_tileHeld && palette != nullptr && !g_heldStamp.IsEmpty()) {
        ShowHeldStamp();
        return;
    }
    if (!g_tileHeld || palette == nullptr || g_selTileCol < 0 || g_selTileRow < 0) {
        m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE,
                                      Utf8(HeldTextOnLayer(MessageText::Shown(IDS_NO_TILE_HELD))),
                                      QImage());
        return;
    }
    const auto* doc = dynamic_cast<const CTessaryDoc*>(&m_document);
    const auto picked = static_cast<std::size_t>(std::max(g_selTileset, 0));
    // Numbering the tiles across the image holds for a tileset cut without margin
    // or spacing; any other is numbered as its tileset counts its tiles.
    if (doc != nullptr && picked < doc->Map().TilesetCount() &&
        (picked != 0 || HasMarginOrSpacing(doc->Map().TilesetAt(0)))) {
        const HeldTile held = HeldTileOf(*palette, doc->Map(), picked);
        m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE,
                                      Utf8(HeldTextOnLayer(MessageText::HeldTile(held.value))),
                                      held.picture);
        return;
    }
    const CBitmap* first = palette->Tileset();
    const int imageWidth = first != nullptr ? first->Width() : 0;
    const uint32_t perRow =
        TilesPerRow(static_cast<uint32_t>(std::max(imageWidth, 0)), palette->TileWidth());
    const int32_t number = TileNumber(static_cast<uint32_t>(g_selTileCol),
                                      static_cast<uint32_t>(g_selTileRow), perRow);
    m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE,
                                  Utf8(HeldTextOnLayer(MessageText::HeldTile(number))),
                                  HeldTilePicture(*palette, number));
}

// A stamp of one cell is named as its tile; any other by its size.
void CMainFrame::ShowHeldStamp() {
    const CMapMetaView* palette = GetPaletteView();
    const auto* doc = dynamic_cast<const CTessaryDoc*>(&m_document);
    const std::string held =
        g_heldStamp.CellCount() == 1
            ? MessageText::HeldTile(g_heldStamp.Value(0, 0))
            : MessageText::HeldStamp(g_heldStamp.Columns(), g_heldStamp.Rows());
    QImage picture;
    if (doc != nullptr) {
        std::vector<QImage> tilesets;
        for (std::size_t i = 0; i < doc->Map().TilesetCount(); ++i) {
            const CBitmap* image = palette->ImageOf(i);
            tilesets.push_back(image != nullptr ? image->Image() : QImage());
        }
        picture = m_heldStampPicture.Of(g_heldStamp, doc->Map(), tilesets);
    }
    m_wndStatusBar.SetPicturePane(ID_INDICATOR_HELD_TILE, Utf8(HeldTextOnLayer(held)), picture);
}
