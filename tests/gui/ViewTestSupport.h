#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CBitmap.h"
#include "CDC.h"
#include "CMapMetaView.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CWinApp.h"
#include "EditorState.h"
#include "FakeUserDialogs.h"

// A map document that counts how often it is marked modified, so that a test sees every
// write, also one that stores the value a cell already holds.
class CountingDoc : public CTessaryDoc {
public:
    void SetModifiedFlag(bool modified = true) override {
        if (modified) ++modifiedMarks;
        CTessaryDoc::SetModifiedFlag(modified);
    }
    int modifiedMarks = 0;
};

// A tileset whose every pixel tells where it came from: red and green are the pixel's x and y
// inside its tile (times 8), blue is the tile's number (times 7), so a copied block shows
// which tile, and which part of it, was copied.
inline QImage MakeTilesetImage(int width, int height, int tileWidth, int tileHeight) {
    QImage image(width, height, QImage::Format_RGB32);
    const int perRow = width / tileWidth;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int tile = (y / tileHeight) * perRow + x / tileWidth;
            image.setPixel(
                x, y, qRgb((x % tileWidth) * 8 % 256, (y % tileHeight) * 8 % 256, tile * 7 % 256));
        }
    }
    return image;
}

// Steps the view's zoom to one of its steps, in or out.
inline void ZoomToPercent(CTileScrollView& view, int percent) {
    while (view.Zoom().Percent() < percent) view.OnZoomIn();
    while (view.Zoom().Percent() > percent) view.OnZoomOut();
    ASSERT_EQ(view.Zoom().Percent(), percent);
}

// An application object (for the message channel), a map document, both views and a tileset
// loaded from a BMP file, with the editor state reset around each test.
class ViewFixture : public ::testing::Test {
protected:
    static constexpr int kTile = 16;

    void SetUp() override {
        ResetEditorState();
        m_app.SetUserDialogs(&m_user);
        m_map.SetDocument(&m_doc);
        m_palette.SetDocument(&m_doc);
        m_map.resize(400, 300);
        m_palette.resize(400, 150);
        m_map.OnInitialUpdate();
        m_palette.OnInitialUpdate();
    }
    void TearDown() override {
        m_map.SetDocument(nullptr);
        m_palette.SetDocument(nullptr);
        ResetEditorState();
    }

    // Loads an image into the tileset through a BMP file, as the program does.
    void LoadTileset(const QImage& image) {
        const QString path = m_dir.filePath(QStringLiteral("tiles.bmp"));
        ASSERT_TRUE(image.save(path, "BMP"));
        ASSERT_TRUE(m_tileset.LoadFromFile(path));
    }
    // A 128 x 64 tileset of 16 x 16 tiles (8 to a row), then both views configured for a map
    // of that many cells.
    void Configure(uint32_t columns, uint32_t rows, int imageWidth = 128, int imageHeight = 64) {
        LoadTileset(MakeTilesetImage(imageWidth, imageHeight, kTile, kTile));
        m_palette.ConfigurePalette(&m_tileset, kTile, kTile);
        ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, columns, rows), GridResult::Ok);
    }
    // Side by side: the pointer over one never lands on the other.
    void Show() {
        m_map.move(0, 0);
        m_palette.move(0, 400);
        m_map.show();
        m_palette.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_map));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_palette));
    }

    // What OnDraw puts into an image that starts out in the sentinel colour.
    template <class View>
    static QImage Paint(View& view, int width, int height, QRect clip = QRect()) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kSentinel);
        CDC dc(&image, QPoint(0, 0), clip.isNull() ? image.rect() : clip);
        view.OnPrepareDC(&dc);
        view.OnDraw(&dc);
        return image;
    }
    static QImage PaintMap(CTessaryView& view, int width, int height, QRect clip = QRect()) {
        return Paint(view, width, height, clip);
    }

    static void MoveTo(CView& view, int x, int y) {
        view.WindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    static void ReleaseAt(CView& view, int x, int y) {
        view.WindowProc(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // Processes events until done() holds or a few seconds have passed; QTRY_* report to
    // Qt Test, not to this runner, so the tests wait with this.
    static bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            QTest::qWait(10);
        }
        return true;
    }

    static constexpr QRgb kSentinel = 0xff123456;
    static constexpr QRgb kBlue = 0xff0000ff;
    static constexpr QRgb kRed = 0xffff0000;
    static constexpr QRgb kWhite = 0xffffffff;
    static constexpr QRgb kMagenta = 0xffff00ff;

    CWinApp m_app;
    FakeUserDialogs m_user;
    CountingDoc m_doc;
    CTessaryView m_map;
    CMapMetaView m_palette;
    CBitmap m_tileset;
    QTemporaryDir m_dir;
};
