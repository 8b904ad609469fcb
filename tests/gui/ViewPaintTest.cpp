// What the map view and the palette draw, checked pixel by pixel in an image.

#include <QScrollBar>
#include <algorithm>

#include "ViewTestSupport.h"

namespace {

using MapPaint = ViewFixture;

// The pixels of a cell-sized block of the image at (x, y).
bool BlockEquals(const QImage& a, int ax, int ay, const QImage& b, int bx, int by, int width,
                 int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (a.pixel(ax + x, ay + y) != b.pixel(bx + x, by + y)) return false;
        }
    }
    return true;
}

// The dotted pen: three pixels on, three off, counted from the figure's first corner.
QRgb DottedAt(int step, QRgb on) { return step % 6 < 3 ? on : 0xffffffff; }

TEST_F(MapPaint, DrawsNothingBeforeAMapIsConfigured) {
    ASSERT_EQ(m_doc.ResizeGrid(GridKeep::Fresh, 4, 4, RowAnchor::Top), GridResult::Ok);
    MoveTo(m_map, 5, 5);
    ReleaseAt(m_map, 5, 5);
    const QImage map = PaintMap(m_map, 80, 80);
    const QImage palette = Paint(m_palette, 80, 80);
    for (const QImage* image : {&map, &palette}) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) ASSERT_EQ(image->pixel(x, y), kSentinel);
        }
    }
}

TEST_F(MapPaint, CopiesEachTileFromItsSourceOrigin) {
    Configure(6, 2);
    // Tile number, and where that tile starts in the 8-per-row tileset.
    const struct {
        int32_t tile;
        int srcX, srcY;
    } cases[] = {{0, 0, 0}, {7, 112, 0}, {8, 0, 16}, {19, 48, 32}, {31, 112, 48}};
    uint32_t column = 0;
    for (const auto& c : cases) m_doc.SetCell(column++, 0, c.tile);
    const QImage image = PaintMap(m_map, 96, 32);
    const QImage& tiles = m_tileset.Image();
    column = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(BlockEquals(image, int(column) * kTile, 0, tiles, c.srcX, c.srcY, kTile, kTile))
            << "tile " << c.tile;
        ++column;
    }
}

TEST_F(MapPaint, OutlinesEmptyCellsAlongTheirOwnOutermostPixelsWithWhiteGaps) {
    Configure(3, 3);
    const QImage image = PaintMap(m_map, 64, 64);
    // Cell (1, 1) spans pixels 16..31 both ways. Clockwise from its top-left pixel.
    for (int i = 0; i < kTile; ++i) {
        EXPECT_EQ(image.pixel(16 + i, 16), DottedAt(i, kBlue)) << "top " << i;
        EXPECT_EQ(image.pixel(31, 16 + i), DottedAt(15 + i, kBlue)) << "right " << i;
    }
    // The inside is white, and the neighbouring empty cells draw their own line right next to
    // this one: cell (0, 1)'s right edge at x = 15 and this cell's left edge at x = 16.
    for (int y = 17; y < 31; ++y) {
        for (int x = 17; x < 31; ++x) ASSERT_EQ(image.pixel(x, y), kWhite);
    }
    int blueAt15 = 0, blueAt16 = 0;
    for (int y = 17; y < 31; ++y) {
        blueAt15 += image.pixel(15, y) == kBlue;
        blueAt16 += image.pixel(16, y) == kBlue;
    }
    EXPECT_GE(blueAt15, 6);
    EXPECT_GE(blueAt16, 6);
    // Beyond the grid the routine draws nothing.
    EXPECT_EQ(image.pixel(48, 10), kSentinel);
    EXPECT_EQ(image.pixel(10, 48), kSentinel);
}

TEST_F(MapPaint, ValuesBelowMinusOneDrawAsEmptyCells) {
    Configure(2, 1);
    m_doc.SetCell(0, 0, -1);
    m_doc.SetCell(1, 0, -7);
    const QImage image = PaintMap(m_map, 32, 16);
    EXPECT_TRUE(BlockEquals(image, 0, 0, image, 16, 0, kTile, kTile));
}

TEST_F(MapPaint, MarksThePartOfATileThatLiesOutsideTheImage) {
    // 120 x 56: seven whole tiles to a row, three whole rows and an 8-pixel strip below.
    Configure(3, 1, 120, 56);
    m_doc.SetCell(0, 0, 21);   // first tile of the fourth row: its top half is in the image
    m_doc.SetCell(1, 0, 500);  // entirely outside
    m_doc.SetCell(2, 0, INT32_MAX);
    const QImage image = PaintMap(m_map, 48, 16);
    EXPECT_TRUE(BlockEquals(image, 0, 0, m_tileset.Image(), 0, 48, kTile, 8));
    for (int y = 8; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) ASSERT_EQ(image.pixel(x, y), kMagenta) << x << "," << y;
    }
    for (int y = 0; y < kTile; ++y) {
        for (int x = kTile; x < 3 * kTile; ++x) ASSERT_EQ(image.pixel(x, y), kMagenta);
    }
}

TEST_F(MapPaint, TilesetNarrowerThanATileShowsEveryTileAsMissing) {
    LoadTileset(MakeTilesetImage(10, 64, 10, 16));
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 1, 1), GridResult::Ok);
    EXPECT_EQ(m_map.TilesPerRow(), 0u);
    m_doc.SetCell(0, 0, 0);
    const QImage image = PaintMap(m_map, 16, 16);
    EXPECT_EQ(image.pixel(0, 0), kMagenta);
    EXPECT_EQ(image.pixel(15, 15), kMagenta);
}

TEST_F(MapPaint, HoverOutlineIsRedDashedOverATileAndKeepsItsInside) {
    Configure(4, 4);
    m_doc.SetCell(1, 1, 9);
    g_tileHeld = 1;
    MoveTo(m_map, 20, 20);
    const QImage image = PaintMap(m_map, 64, 64);
    // The dashed pen: eighteen on, six off. The tile's edge is 16 long, so the top edge is all
    // red and the right edge turns white after two more pixels.
    for (int i = 0; i < kTile; ++i) EXPECT_EQ(image.pixel(16 + i, 16), kRed) << i;
    EXPECT_EQ(image.pixel(31, 17), kRed);
    EXPECT_EQ(image.pixel(31, 18), kRed);
    EXPECT_EQ(image.pixel(31, 19), kWhite);
    // Hollow: the tile shows through inside the outline.
    EXPECT_TRUE(BlockEquals(image, 17, 17, m_tileset.Image(), 17, 17, 14, 14));
}

TEST_F(MapPaint, HoverOutlineStaysAtTheOldPointOutsideASmallerNewMap) {
    Configure(4, 4);
    g_tileHeld = 1;
    MoveTo(m_map, 50, 50);  // cell (3, 3)
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 2, 2), GridResult::Ok);
    const QImage image = PaintMap(m_map, 64, 64);
    for (int i = 0; i < kTile; ++i) EXPECT_EQ(image.pixel(48 + i, 48), kRed) << i;
    EXPECT_EQ(image.pixel(56, 56), kSentinel);  // outline only, nothing inside
}

// A tile-sized rectangle at (x, y) outlined by the palette's red dotted pen, inside untouched.
void ExpectDottedRedOutline(const QImage& image, int x, int y, int size, const QImage& tiles) {
    for (int i = 0; i < size; ++i) {
        EXPECT_EQ(image.pixel(x + i, y), DottedAt(i, 0xffff0000)) << "top " << i;
        EXPECT_EQ(image.pixel(x + size - 1, y + i), DottedAt(size - 1 + i, 0xffff0000))
            << "right " << i;
    }
    EXPECT_TRUE(BlockEquals(image, x + 1, y + 1, tiles, x + 1, y + 1, size - 2, size - 2));
}

using PalettePaint = ViewFixture;

TEST_F(PalettePaint, ShowsTheImageAndADottedRedOutlineOnTheTileUnderThePointer) {
    Configure(4, 4);
    MoveTo(m_palette, 40, 20);  // tile (2, 1)
    const QImage image = Paint(m_palette, 160, 80);
    ExpectDottedRedOutline(image, 32, 16, kTile, m_tileset.Image());
    EXPECT_TRUE(BlockEquals(image, 0, 0, m_tileset.Image(), 0, 0, 32, 16));
    EXPECT_EQ(image.pixel(140, 10), kSentinel);  // right of the 128-pixel image
    EXPECT_EQ(image.pixel(10, 70), kSentinel);   // below it
}

TEST_F(PalettePaint, OutlineFollowsANewTileSizeAroundTheOldPoint) {
    Configure(4, 4);
    MoveTo(m_palette, 40, 20);
    m_palette.ConfigurePalette(&m_tileset, 32, 32);
    const QImage image = Paint(m_palette, 160, 80);
    ExpectDottedRedOutline(image, 32, 0, 32, m_tileset.Image());
}

// Whether every pixel of the ring inset by `inset` inside the tile at (left, top) is colour.
bool RingIs(const QImage& image, int left, int top, int size, int inset, QRgb colour) {
    const int first = inset, last = size - 1 - inset;
    for (int i = first; i <= last; ++i) {
        for (const QPoint p :
             {QPoint(i, first), QPoint(i, last), QPoint(first, i), QPoint(last, i)}) {
            if (image.pixel(left + p.x(), top + p.y()) != colour) return false;
        }
    }
    return true;
}

constexpr QRgb kHighlight = 0xff0078d7;

// The held tile is framed inside the hover outline: two pixels of the selection colour and a
// white line inside them; nothing when no tile is held or in delete mode, where a click paints
// nothing with it.
TEST_F(PalettePaint, HeldTileIsFramedOnlyWhileItIsHeldAndDeleteModeIsOff) {
    const struct {
        const char* state;
        int releases;
        bool deleteMode;
        bool framed;
    } cases[] = {
        {"picked up", 1, false, true},
        {"put down again", 2, false, false},
        {"held, in delete mode", 1, true, false},
        {"never picked", 0, false, false},
    };
    for (const auto& c : cases) {
        ResetEditorState();
        Configure(4, 4);
        for (int i = 0; i < c.releases; ++i) ReleaseAt(m_palette, 40, 20);  // tile (2, 1)
        g_deleteMode = c.deleteMode ? 1 : 0;
        const QImage image = Paint(m_palette, 160, 80);
        EXPECT_EQ(RingIs(image, 32, 16, kTile, 1, kHighlight), c.framed) << c.state;
        EXPECT_EQ(RingIs(image, 32, 16, kTile, 2, kHighlight), c.framed) << c.state;
        EXPECT_EQ(RingIs(image, 32, 16, kTile, 3, kWhite), c.framed) << c.state;
        // Inside the frame, and every other tile, the image stays as it is.
        EXPECT_TRUE(BlockEquals(image, 36, 20, m_tileset.Image(), 36, 20, 8, 8)) << c.state;
        EXPECT_TRUE(BlockEquals(image, 0, 0, m_tileset.Image(), 0, 0, 32, 16)) << c.state;
        EXPECT_FALSE(RingIs(image, 0, 0, kTile, 1, kHighlight)) << c.state;
    }
}

int CountInSquare(const QImage& image, const QRect& square, QRgb colour) {
    int count = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

// How far inside the square the pixel lies: 0 on its outermost ring; -1 outside it.
int RingOf(const QRect& square, int x, int y) {
    if (!square.contains(x, y)) return -1;
    return std::min({x - square.left(), square.right() - x, y - square.top(), square.bottom() - y});
}

// Picking up the tile under the pointer adds its frame and changes nothing else: the hover
// outline's dots stay, at every tile size and zoom, in the palette's corners too.
TEST_F(PalettePaint, HeldFrameLeavesTheHoverOutlineAndEverythingElseAsItWas) {
    const int sizes[] = {16, 32, 64};
    const int percents[] = {25, 50, 100, 200};
    for (const int size : sizes) {
        LoadTileset(MakeTilesetImage(192, 128, size, size));
        const int columns = 192 / size, rows = 128 / size;
        const QPoint tiles[] = {{0, 0}, {1, 1}, {columns - 1, rows - 1}};
        for (const int percent : percents) {
            for (const QPoint tile : tiles) {
                SCOPED_TRACE(testing::Message() << size << " px, " << percent << " %, tile "
                                                << tile.x() << ", " << tile.y());
                ResetEditorState();
                m_palette.ConfigurePalette(&m_tileset, size, size);
                ZoomToPercent(m_palette, percent);
                m_palette.ScrollToPosition(CPoint(0, 0));
                const int shown = size * percent / 100;
                const QRect square(tile * shown, QSize(shown, shown));
                const QPoint middle = square.center();

                MoveTo(m_palette, middle.x(), middle.y());
                const QImage hovered = Paint(m_palette, 400, 300);
                ReleaseAt(m_palette, middle.x(), middle.y());
                ASSERT_TRUE(g_tileHeld);
                const QImage held = Paint(m_palette, 400, 300);

                const int red = CountInSquare(hovered, square, kRed);
                EXPECT_GT(red, 0);
                EXPECT_EQ(CountInSquare(held, square, kRed), red);
                bool othersKept = true;
                for (int y = 0; y < held.height(); ++y) {
                    for (int x = 0; x < held.width(); ++x) {
                        const int ring = RingOf(square, x, y);
                        if (ring >= 1 && ring <= 3) {
                            EXPECT_EQ(held.pixel(x, y), ring == 3 ? kWhite : kHighlight)
                                << x << ", " << y;
                        } else {
                            othersKept = othersKept && held.pixel(x, y) == hovered.pixel(x, y);
                        }
                    }
                }
                EXPECT_TRUE(othersKept);
            }
        }
    }
}

using ClippedPaint = ViewFixture;

// A map with tiles, empty cells, a missing tile and a hover outline, painted once whole and
// once piece by piece through clips that cut across cells and outlines.
TEST_F(ClippedPaint, PiecesPaintedThroughClipsEqualOneFullPaint) {
    Configure(9, 7);
    for (uint32_t row = 0; row < 7; ++row) {
        for (uint32_t col = 0; col < 9; ++col) {
            if ((col + row) % 3 != 0) m_doc.SetCell(col, row, int32_t(col * 5 + row) % 40 - 2);
        }
    }
    g_tileHeld = 1;
    MoveTo(m_map, 70, 40);
    const int width = 9 * kTile + 20, height = 7 * kTile + 20;
    const QImage full = PaintMap(m_map, width, height);
    QImage pieces(width, height, QImage::Format_RGB32);
    pieces.fill(kSentinel);
    for (int y = 0; y < height; y += 13) {
        for (int x = 0; x < width; x += 23) {
            CDC dc(&pieces, QPoint(0, 0), QRect(x, y, 23, 13));
            m_map.OnPrepareDC(&dc);
            m_map.OnDraw(&dc);
        }
    }
    EXPECT_EQ(full, pieces);
}

// The printer and the preview draw through a painter, the screen straight into an image: both
// ways give the same pixels.
TEST_F(ClippedPaint, APainterTargetGetsThePixelsOfTheImageTarget) {
    Configure(5, 4);
    for (uint32_t i = 0; i < 5; ++i) m_doc.SetCell(i, i % 4, int32_t(i * 9) - 1);
    g_tileHeld = 1;
    MoveTo(m_map, 30, 30);
    const QImage direct = PaintMap(m_map, 100, 80);
    QImage painted(100, 80, QImage::Format_RGB888);  // not 32-bit: drawn through a painter
    painted.fill(QColor::fromRgb(kSentinel));
    {
        CDC dc(&painted);
        m_map.OnPrepareDC(&dc);
        m_map.OnDraw(&dc);
    }
    EXPECT_EQ(painted.convertToFormat(QImage::Format_RGB32), direct);
}

// On screen the view paints only what needs it, through its own buffer; scrolled and partly
// repainted it still shows exactly what a full paint at that scroll position draws.
TEST_F(ClippedPaint, ScrolledScreenEqualsAFullPaintShifted) {
    Configure(60, 40);
    for (uint32_t i = 0; i < 40; ++i) m_doc.SetCell(i, i, int32_t(i % 32));
    Show();
    m_map.ScrollToPosition(CPoint(37, 21));
    const CPoint scroll = m_map.GetScrollPosition();
    ASSERT_EQ(scroll, CPoint(37, 21));
    const QSize size = m_map.viewport()->size();
    QImage expected(size, QImage::Format_RGB32);
    const QRgb background =
        m_map.viewport()->palette().color(m_map.viewport()->backgroundRole()).rgb();
    expected.fill(background);
    {
        CDC dc(&expected);
        m_map.OnPrepareDC(&dc);
        m_map.OnDraw(&dc);
    }
    const QImage whole = m_map.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(whole, expected);
    const QRect part(31, 17, 55, 41);
    const QImage piece =
        m_map.viewport()->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(piece, expected.copy(part));
}

// The screen beyond the grid shows the background, also where a larger map was before.
TEST_F(ClippedPaint, BeyondASmallerNewMapTheScreenShowsTheBackground) {
    Configure(60, 40);
    Show();
    m_map.viewport()->grab();
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 3, 2), GridResult::Ok);
    const QImage screen = m_map.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background =
        m_map.viewport()->palette().color(m_map.viewport()->backgroundRole()).rgb();
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (x < 3 * kTile && y < 2 * kTile) continue;
            ASSERT_EQ(screen.pixel(x, y), background) << x << "," << y;
        }
    }
    EXPECT_EQ(screen.pixel(0, 0), kBlue);  // the grid itself is drawn
}

// Tile sizes and tilesets whose widths and heights all differ, so that a width taken for a
// height anywhere in the views shows.
struct TileShape {
    const char* name;
    int tileWidth, tileHeight;
    int imageWidth, imageHeight;  // the width is no multiple of the tile width
};
const TileShape kShapes[] = {
    {"32 x 16 tiles", 32, 16, 120, 64},
    {"16 x 48 tiles", 16, 48, 100, 96},
};

class NonSquarePaint : public ViewFixture {
protected:
    static constexpr uint32_t kColumns = 5, kRows = 3;

    void ConfigureShape(const TileShape& shape) {
        LoadTileset(MakeTilesetImage(shape.imageWidth, shape.imageHeight, shape.tileWidth,
                                     shape.tileHeight));
        m_palette.ConfigurePalette(&m_tileset, shape.tileWidth, shape.tileHeight);
        ASSERT_EQ(m_map.StartMap(m_tileset, shape.tileWidth, shape.tileHeight, kColumns, kRows),
                  GridResult::Ok);
    }
};

TEST_F(NonSquarePaint, TilesEmptyCellsAndHoverOutlineSitWhereTheirCellsAre) {
    for (const TileShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ConfigureShape(shape);
        const int tw = shape.tileWidth, th = shape.tileHeight;
        const int perRow = shape.imageWidth / tw;
        // Tiles on the diagonal, including one from the second tile row.
        const int32_t tiles[] = {0, perRow + 1, 1};
        for (uint32_t i = 0; i < 3; ++i) m_doc.SetCell(i + 1, i, tiles[i]);
        g_tileHeld = 1;
        MoveTo(m_map, 3 * tw + 1, 2 * th - 1);  // cell (3, 1)
        const QImage image = PaintMap(m_map, 6 * tw, 4 * th);

        for (uint32_t i = 0; i < 3; ++i) {
            const int srcX = tiles[i] % perRow * tw, srcY = tiles[i] / perRow * th;
            EXPECT_TRUE(BlockEquals(image, int(i + 1) * tw, int(i) * th, m_tileset.Image(), srcX,
                                    srcY, tw, th))
                << "tile " << tiles[i];
        }
        // Empty cell (0, 2): white inside, dotted blue along its own outermost pixels.
        const int left = 0, top = 2 * th;
        for (int y = top + 1; y < top + th - 1; ++y) {
            for (int x = left + 1; x < left + tw - 1; ++x) ASSERT_EQ(image.pixel(x, y), kWhite);
        }
        for (int i = 0; i < tw; ++i) EXPECT_EQ(image.pixel(left + i, top), DottedAt(i, kBlue));
        EXPECT_EQ(image.pixel(left + tw - 1, top + 1), DottedAt(tw, kBlue));
        EXPECT_EQ(image.pixel(left, top + th - 1), DottedAt(2 * (tw - 1) + th - 1, kBlue));
        // The red hover outline on cell (3, 1): its top edge starts red at its own corner.
        EXPECT_EQ(image.pixel(3 * tw, th), kRed);
        EXPECT_EQ(image.pixel(3 * tw + 1, th), kRed);
        EXPECT_NE(image.pixel(3 * tw, th - 1), kRed);
        // Beyond the grid nothing is drawn.
        EXPECT_EQ(image.pixel(5 * tw + 1, 1), kSentinel);
        EXPECT_EQ(image.pixel(1, 3 * th + 1), kSentinel);
        EXPECT_EQ(m_map.GetTotalSize(), CSize(int(kColumns) * tw, int(kRows) * th));
        EXPECT_EQ(m_palette.GetTotalSize(), CSize(shape.imageWidth, shape.imageHeight));
        ResetEditorState();
    }
}

TEST_F(NonSquarePaint, PaletteOutlineIsTheTileAroundThePointer) {
    for (const TileShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ConfigureShape(shape);
        const int tw = shape.tileWidth, th = shape.tileHeight;
        MoveTo(m_palette, 2 * tw - 1, th + 1);  // tile (1, 1)
        const QImage image = Paint(m_palette, shape.imageWidth + 10, shape.imageHeight + 10);
        for (int i = 0; i < tw; ++i) {
            EXPECT_EQ(image.pixel(tw + i, th), DottedAt(i, kRed)) << "top " << i;
        }
        for (int i = 0; i < th; ++i) {
            EXPECT_EQ(image.pixel(2 * tw - 1, th + i), DottedAt(tw - 1 + i, kRed)) << "right " << i;
        }
        EXPECT_TRUE(
            BlockEquals(image, tw + 1, th + 1, m_tileset.Image(), tw + 1, th + 1, tw - 2, th - 2));
        EXPECT_EQ(image.pixel(shape.imageWidth + 1, 1), kSentinel);
        EXPECT_EQ(image.pixel(1, shape.imageHeight + 1), kSentinel);
    }
}

// A tile taller than the image: the part below the image shows the missing-tile colour, in
// the map; the palette shows the image and outlines the tall tile.
TEST_F(NonSquarePaint, TileTallerThanTheImageShowsItsMissingPart) {
    LoadTileset(MakeTilesetImage(100, 40, 16, 40));
    m_palette.ConfigurePalette(&m_tileset, 16, 64);
    ASSERT_EQ(m_map.StartMap(m_tileset, 16, 64, 3, 2), GridResult::Ok);
    m_doc.SetCell(1, 1, 2);
    const QImage map = PaintMap(m_map, 64, 160);
    EXPECT_TRUE(BlockEquals(map, 16, 64, m_tileset.Image(), 32, 0, 16, 40));
    for (int y = 64 + 40; y < 128; ++y) {
        for (int x = 16; x < 32; ++x) ASSERT_EQ(map.pixel(x, y), kMagenta) << x << "," << y;
    }
    EXPECT_EQ(map.pixel(16, 128), kSentinel);

    MoveTo(m_palette, 40, 30);
    const QImage palette = Paint(m_palette, 120, 80);
    EXPECT_TRUE(BlockEquals(palette, 33, 1, m_tileset.Image(), 33, 1, 14, 38));
    EXPECT_EQ(palette.pixel(32, 0), kRed);
    EXPECT_EQ(palette.pixel(32, 63), DottedAt(63, kRed));  // left edge, below the image
    EXPECT_EQ(palette.pixel(40, 50), kSentinel);           // hollow, and no image there
}

}  // namespace
