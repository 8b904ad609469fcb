// The view draws what the map holds: every layer the model has, a flipped cell, a tile pixel
// that lets the background through and a tile the tileset lacks, at every zoom.

#include <QPainter>
#include <cstdlib>

#include "ViewTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;
constexpr int kColumns = 6;
constexpr int kRows = 3;

// Over the cells drawn at 1:1 below: tile 1 has one transparent pixel, tile 99 is not in the
// tileset, tile 2 is mirrored left to right; the second layer, at half opacity, holds tile 4
// over tile 3 and tile 6 over an empty cell.
constexpr int32_t kBottomLayer[kRows][kColumns] = {
    {0, 1, E, 99, 2, E}, {3, E, E, E, 5, E}, {E, E, E, E, E, E}};
constexpr int32_t kTopLayer[kRows][kColumns] = {
    {E, E, E, E, E, E}, {4, 6, E, E, E, E}, {E, E, E, E, E, E}};
constexpr QPoint kClearPixel(16 + 5, 5);

// The pixel of a tile of MakeTilesetImage.
QRgb TilePixel(int32_t tile, int x, int y) { return qRgb(x * 8, y * 8, tile * 7); }

QRgb HalfOver(QRgb top, QRgb below) {
    const auto mix = [](int a, int b) { return (a + b + 1) / 2; };
    return qRgb(mix(qRed(top), qRed(below)), mix(qGreen(top), qGreen(below)),
                mix(qBlue(top), qBlue(below)));
}

// Half opacity is 128 of 255: a blend may round either way.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

class ViewLayersPaint : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        QImage tiles = MakeTilesetImage(4 * kTile, 2 * kTile, kTile, kTile)
                           .convertToFormat(QImage::Format_ARGB32);
        tiles.setPixel(kClearPixel, qRgba(0, 0, 0, 0));
        const QString path = m_dir.filePath(QStringLiteral("tiles.png"));
        ASSERT_TRUE(tiles.save(path, "PNG"));
        ASSERT_TRUE(m_tileset.LoadFromFile(path));
        ASSERT_TRUE(m_tileset.HasTransparency());
        ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, kColumns, kRows), GridResult::Ok);
        // No command makes layers yet: the test puts them into the document's model itself.
        MapModel& model = const_cast<MapModel&>(m_doc.Map());
        ASSERT_TRUE(model.AddLayer("above"));
        model.SetLayerOpacity(1, 0.5);
        for (uint32_t row = 0; row < kRows; ++row) {
            for (uint32_t column = 0; column < kColumns; ++column) {
                const bool flipped = column == 4 && row == 0;
                ASSERT_TRUE(model.SetCell(0, column, row, kBottomLayer[row][column],
                                          flipped ? kFlipHorizontal : kNoFlips));
                ASSERT_TRUE(model.SetCell(1, column, row, kTopLayer[row][column]));
            }
        }
    }

    static bool IsEmpty(int column, int row) {
        return kBottomLayer[row][column] == E && kTopLayer[row][column] == E;
    }
    // What a map pixel of a painted cell shows at 1:1 over the background.
    static QRgb MapPixel(int x, int y, QRgb background) {
        const int column = x / kTile, row = y / kTile, tx = x % kTile, ty = y % kTile;
        const int32_t bottom = kBottomLayer[row][column], top = kTopLayer[row][column];
        QRgb below = background;
        if (bottom == 99) below = kMagenta;
        if (bottom == 2) below = TilePixel(2, kTile - 1 - tx, ty);
        if (bottom >= 0 && bottom != 99 && bottom != 2) below = TilePixel(bottom, tx, ty);
        if (QPoint(x, y) == kClearPixel) below = background;
        return top >= 0 ? HalfOver(TilePixel(top, tx, ty), below) : below;
    }
    // An empty cell's box of w x h device pixels, walked clockwise from its top-left pixel:
    // three dots on, three off; white inside.
    static QRgb BoxPixel(int x, int y, int w, int h) {
        int step = -1;
        if (y == 0) {
            step = x;
        } else if (x == w - 1) {
            step = w - 1 + y;
        } else if (y == h - 1) {
            step = w + h - 1 + (w - 2 - x);
        } else if (x == 0) {
            step = 2 * w + h - 2 + (h - 2 - y);
        }
        if (step < 0) return kWhite;
        return step % 6 < 3 ? kBlue : kWhite;
    }
    // What device pixel (x, y) of the whole map shows at the zoom.
    static QRgb Expected(int x, int y, const DeviceScale& zoom, QRgb background) {
        const auto mapX = int(zoom.x.ToLogical(x)), mapY = int(zoom.y.ToLogical(y));
        const int column = mapX / kTile, row = mapY / kTile;
        if (!IsEmpty(column, row)) return MapPixel(mapX, mapY, background);
        const WidePixelRect box = CellDeviceRect(column, row, kTile, kTile, zoom);
        return BoxPixel(int(x - box.left), int(y - box.top), int(box.right - box.left),
                        int(box.bottom - box.top));
    }
    // Every pixel of the map's device extent as Expected says, the rest untouched.
    void ExpectPicture(const QImage& image, QRgb background) {
        const DeviceScale& zoom = m_map.GetZoom();
        const CSize extent = m_map.GetDeviceTotalSize();
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool onMap = x < extent.cx && y < extent.cy;
                const QRgb expected = onMap ? Expected(x, y, zoom, background) : background;
                if (!Near(image.pixel(x, y), expected) && ++wrong <= 3) {
                    ADD_FAILURE() << x << "," << y << std::hex << ": " << image.pixel(x, y)
                                  << " not " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(ViewLayersPaint, EveryLayerFlipAndMissingTileShowsAtEveryZoom) {
    for (const int percent : {25, 33, 50, 67, 100, 150, 200, 300}) {
        SCOPED_TRACE(testing::Message() << percent << " %");
        ZoomToPercent(m_map, percent);
        const CSize extent = m_map.GetDeviceTotalSize();
        ExpectPicture(PaintMap(m_map, extent.cx + 3, extent.cy + 2), kSentinel);
    }
}

// Through a painter, as on a printed page, and in pieces through clips cut across the cells:
// the same picture.
TEST_F(ViewLayersPaint, APainterAndClippedPiecesGetTheSamePicture) {
    for (const int percent : {50, 100, 300}) {
        SCOPED_TRACE(testing::Message() << percent << " %");
        ZoomToPercent(m_map, percent);
        const CSize extent = m_map.GetDeviceTotalSize();
        QImage painted(extent.cx, extent.cy, QImage::Format_RGB32);
        painted.fill(kSentinel);
        {
            QPainter painter(&painted);
            CDC dc(&painter, painted.rect());
            m_map.OnPrepareDC(&dc);
            m_map.OnDraw(&dc);
        }
        ExpectPicture(painted, kSentinel);

        QImage pieces(extent.cx, extent.cy, QImage::Format_RGB32);
        pieces.fill(kSentinel);
        const int midX = extent.cx / 3 + 1, midY = extent.cy / 2 - 1;
        for (const QRect& clip : {QRect(0, 0, midX, extent.cy), QRect(midX, 0, extent.cx, midY),
                                  QRect(midX, midY, extent.cx, extent.cy)}) {
            CDC dc(&pieces, QPoint(0, 0), clip);
            m_map.OnPrepareDC(&dc);
            m_map.OnDraw(&dc);
        }
        ExpectPicture(pieces, kSentinel);
    }
}

using OpaqueTilesetLayers = ViewFixture;

// On the screen a half-transparent layer shows the pane's background below it, also where the
// last picture had something else, though the tileset is opaque.
TEST_F(OpaqueTilesetLayers, OnTheScreenAHalfOpaqueLayerShowsTheBackground) {
    Configure(kColumns, kRows);
    ASSERT_FALSE(m_tileset.HasTransparency());
    MapModel& model = const_cast<MapModel&>(m_doc.Map());
    ASSERT_TRUE(model.AddLayer("above"));
    Show();
    const auto screen = [this] {
        return m_map.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(screen().pixel(kTile + 8, 8), kWhite) << "an empty cell's inside, before";
    model.SetLayerOpacity(1, 0.5);
    ASSERT_TRUE(model.SetCell(1, 1, 0, 6));
    const QRgb background =
        m_map.viewport()->palette().color(m_map.viewport()->backgroundRole()).rgb();
    ASSERT_TRUE(WaitFor([&] { return screen().pixel(kTile + 8, 8) != kWhite; }));
    EXPECT_TRUE(Near(screen().pixel(kTile + 8, 8), HalfOver(TilePixel(6, 8, 8), background)));
}

}  // namespace
