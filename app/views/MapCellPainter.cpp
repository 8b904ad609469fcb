#include "MapCellPainter.h"

#include <algorithm>
#include <new>

#include "CDC.h"

namespace {

// Half a full-HD view, a few hundred rows of a printed page: every band costs the compositor
// the tiles it shrinks for it.
constexpr int64_t kBandPixels = int64_t{1} << 20;

constexpr EmptyCellOutlines::Colors kEmptyCellLook{MapCellPainter::kOutlineColor,
                                                   MapCellPainter::kInsideColor,
                                                   MapCellPainter::kInsideColor, true};

}  // namespace

bool MapCellPainter::Paint(CDC& dc, const MapModel& map, const std::vector<QImage>& tilesets) {
    const QRect clip = dc.DeviceClip();
    if (clip.isEmpty()) return false;
    const CPoint origin = dc.GetViewportOrg();
    const DeviceScale& scale = dc.GetScale();
    const WidePixelSize extent = MapCompositor::DeviceExtent(map, scale);
    const WidePixelRect shown{
        std::max<int64_t>(int64_t{clip.left()} - origin.x, 0),
        std::max<int64_t>(int64_t{clip.top()} - origin.y, 0),
        std::min<int64_t>(int64_t{clip.right()} + 1 - origin.x, extent.width),
        std::min<int64_t>(int64_t{clip.bottom()} + 1 - origin.y, extent.height)};
    if (shown.left >= shown.right || shown.top >= shown.bottom) return true;
    const auto width = static_cast<int>(shown.right - shown.left);
    const auto rows =
        static_cast<int>(std::clamp<int64_t>(kBandPixels / width, 1, shown.bottom - shown.top));
    try {
        const std::vector<PixelBuffer>& pixels = TilesetPixels(tilesets);
        // Where every pixel drawn is opaque, nothing below shows: the cells go straight into
        // an image target's own rows.
        QRgb* first = dc.DeviceLine(int(shown.top + origin.y));
        if (first != nullptr && DrawsOpaqueCells(map, tilesets)) {
            const PixelTarget target{first + (shown.left + origin.x),
                                     static_cast<std::size_t>(dc.DeviceLineStride()),
                                     PixelAlpha::Premultiplied};
            m_compositor.Compose(map, pixels, shown, scale, target, OutlinesOver(map, scale));
            return true;
        }
        if (!MakeBand(width, rows)) return false;
        const PixelTarget target{reinterpret_cast<uint32_t*>(m_band.bits()),
                                 static_cast<std::size_t>(m_band.bytesPerLine()) / sizeof(uint32_t),
                                 PixelAlpha::Premultiplied};
        for (int64_t top = shown.top; top < shown.bottom; top += rows) {
            const WidePixelRect band{shown.left, top, shown.right,
                                     std::min<int64_t>(top + rows, shown.bottom)};
            m_compositor.Compose(map, pixels, band, scale, target, OutlinesOver(map, scale));
            dc.DrawImage(QPoint(int(band.left + origin.x), int(band.top + origin.y)), m_band,
                         QRect(0, 0, width, int(band.bottom - band.top)));
        }
    } catch (const std::bad_alloc&) {
        // A paint has no one to tell: the cells stay undrawn until the next one.
        return false;
    }
    return true;
}

// The empty cells' outlines go over each strip as soon as it is composed.
MapCompositor::StripDone MapCellPainter::OutlinesOver(const MapModel& map,
                                                      const DeviceScale& scale) {
    return [this, &map, &scale](const WidePixelRect& strip, const PixelTarget& rows) {
        m_outlines.Draw(map, strip, scale, rows, kEmptyCellLook);
    };
}

// Opaque tiles in layers of full opacity: a cell shows its tiles, the missing-tile colour or
// its white inside and outline, in every pixel.
bool MapCellPainter::DrawsOpaqueCells(const MapModel& map, const std::vector<QImage>& tilesets) {
    for (const QImage& tileset : tilesets)
        if (tileset.hasAlphaChannel()) return false;
    for (std::size_t i = 0; i < map.LayerCount(); ++i) {
        const MapLayer& layer = map.Layer(i);
        if (layer.IsVisible() && layer.OpacityByte() != 0 && layer.OpacityByte() != 255)
            return false;
    }
    return true;
}

// The compositor reads opaque or premultiplied pixels, which a tileset holds already unless
// it came in another format.
const std::vector<PixelBuffer>& MapCellPainter::TilesetPixels(const std::vector<QImage>& tilesets) {
    std::vector<qint64> keys;
    keys.reserve(tilesets.size());
    for (const QImage& tileset : tilesets) keys.push_back(tileset.cacheKey());
    if (keys == m_tilesetKeys && !m_tilesetPixels.empty()) return m_tilesetPixels;
    m_tilesetPixels.clear();
    m_tilesets.clear();
    for (const QImage& tileset : tilesets) {
        m_tilesets.push_back(tileset.format() == QImage::Format_RGB32 ||
                                     tileset.format() == QImage::Format_ARGB32_Premultiplied ||
                                     tileset.isNull()
                                 ? tileset
                                 : tileset.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const QImage& held = m_tilesets.back();
        PixelBuffer pixels;
        if (!held.isNull()) {
            pixels = {reinterpret_cast<const uint32_t*>(held.constBits()),
                      static_cast<uint32_t>(held.width()), static_cast<uint32_t>(held.height()),
                      static_cast<std::size_t>(held.bytesPerLine()) / sizeof(uint32_t)};
        }
        m_tilesetPixels.push_back(pixels);
    }
    m_tilesetKeys = std::move(keys);
    return m_tilesetPixels;
}

bool MapCellPainter::MakeBand(int width, int rows) {
    if (m_band.width() >= width && m_band.height() >= rows) return true;
    m_band = QImage(width, rows, QImage::Format_ARGB32_Premultiplied);
    return !m_band.isNull();
}
