/*
 * Renders a whole map into one image of at most the given number of pixels. The cell size in
 * pixels is settled first, shrunk to fit the limit; where even tiny cells are too many, only every
 * n-th pixel and row is kept. Without such skipping the map is painted straight into the image,
 * otherwise through a one-row strip. A failed allocation or paint gives a null image, not a
 * partial one.
 */
#include "PrintedMapImage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "AxisScale.h"
#include "CDC.h"

namespace {

// Columns of a composed row gathered at once when only every n-th pixel is kept.
constexpr int64_t kStripCells = 4096;

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The device pixels of a cell and the step between the composed pixels that are kept.
struct CellPixels {
    int64_t width = 1;
    int64_t height = 1;
    int64_t step = 1;
};

// Rounds down but stays within 1 and length: 32 at 0.3 gives 9. A length of 0 would turn the
// clamp's bounds around, so Compose refuses such tiles first.
int64_t WholePixels(uint32_t length, double scale) {
    return std::clamp<int64_t>(int64_t(std::floor(double(length) * scale)), 1, length);
}

// Both sides shrink by the square root of the excess. With 32 x 32 tiles, scale 1 and a limit of
// 65536, a map of 100 x 100 cells gets cells of 2 x 2 and step 1; one of 1000 x 1000 gets cells of
// 1 x 1 and step 4, keeping 250 x 250 pixels.
CellPixels CellPixelsFor(const MapModel& map, double scale, int64_t maxPixels) {
    CellPixels cell{WholePixels(map.TileWidth(), scale), WholePixels(map.TileHeight(), scale), 1};
    const double cells = double(map.Columns()) * double(map.Rows());
    const double over = cells * double(cell.width) * double(cell.height) / double(maxPixels);
    if (over > 1.0) {
        const double shrink = std::sqrt(1.0 / over);
        cell.width = std::max<int64_t>(1, int64_t(std::floor(double(cell.width) * shrink)));
        cell.height = std::max<int64_t>(1, int64_t(std::floor(double(cell.height) * shrink)));
    }
    const int64_t width = int64_t{map.Columns()} * cell.width;
    const int64_t height = int64_t{map.Rows()} * cell.height;
    // Needed because a cell side stops at one pixel. The loop ends, since a large enough step
    // leaves a single pixel and the limit is at least 1.
    while (double(CeilDiv(width, cell.step)) * double(CeilDiv(height, cell.step)) >
           double(maxPixels))
        ++cell.step;
    return cell;
}

// Every step-th composed pixel of every step-th composed row, a strip of cells at a time, so
// that the composed map is never held whole.
bool ComposeSampled(MapCellPainter& painter, const MapModel& map,
                    const std::vector<QImage>& tilesets, const DeviceScale& scale,
                    const CellPixels& cell, QImage& image) {
    const int64_t composedWidth = int64_t{map.Columns()} * cell.width;
    // A multiple of the step, so that the kept pixels line up from one strip to the next.
    const int64_t stripWidth = std::min(composedWidth, kStripCells * cell.step);
    QImage strip(int(stripWidth), 1, QImage::Format_RGB32);
    if (strip.isNull()) return false;
    for (int y = 0; y < image.height(); ++y) {
        const int64_t composedY = int64_t{y} * cell.step;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int64_t left = 0; left < composedWidth; left += stripWidth) {
            const int64_t width = std::min(stripWidth, composedWidth - left);
            const QRect clip(int(left), int(composedY), int(width), 1);
            // The strip is reused, and transparent tiles blend over what it holds.
            strip.fill(Qt::white);
            CDC dc(&strip, clip.topLeft(), clip);
            dc.SetScale(scale);
            if (!painter.Paint(dc, map, tilesets)) return false;
            const auto* from = reinterpret_cast<const QRgb*>(strip.constScanLine(0));
            // The first kept pixel of this strip: strips start at multiples of the step.
            for (int64_t x = 0; x < width; x += cell.step) to[(left + x) / cell.step] = from[x];
        }
    }
    return true;
}

}  // namespace

QImage PrintedMapImage::Compose(MapCellPainter& painter, const MapModel& map,
                                const std::vector<QImage>& tilesets, double pageScale,
                                int64_t maxPixels) {
    // The negated comparison turns away a NaN scale as well.
    if (!map.HasCells() || map.TileWidth() == 0 || map.TileHeight() == 0 || maxPixels <= 0 ||
        !(pageScale > 0.0))
        return QImage();
    const CellPixels cell = CellPixelsFor(map, std::min(pageScale, 1.0), maxPixels);
    const int64_t width = CeilDiv(int64_t{map.Columns()} * cell.width, cell.step);
    const int64_t height = CeilDiv(int64_t{map.Rows()} * cell.height, cell.step);
    if (width > INT_MAX || height > INT_MAX) return QImage();
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    // Taken from the whole-pixel cell size, not from pageScale, to match the image's dimensions.
    const DeviceScale scale{AxisScale(cell.width, map.TileWidth()),
                            AxisScale(cell.height, map.TileHeight())};
    if (cell.step > 1)
        return ComposeSampled(painter, map, tilesets, scale, cell, image) ? image : QImage();
    image.fill(Qt::white);
    CDC dc(&image);
    dc.SetScale(scale);
    return painter.Paint(dc, map, tilesets) ? image : QImage();
}
