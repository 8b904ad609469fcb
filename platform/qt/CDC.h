#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>

#include "CPoint.h"
#include "CRect.h"
#include "GdiDefs.h"

class CBitmap;
class CBrush;
class CGdiObject;
class CPen;
class QPainter;

// A drawing context: pens, brushes, rectangles and bitmap copies onto the screen, a printer or
// an image. One routine draws on every kind of target and gets the same pixels on each.
//
// Coordinates are logical; the viewport origin shifts them onto the device. Rectangles cover
// the pixels from their first corner up to, but not including, the second. A fresh context
// holds a black solid pen, the white brush, a white background and the opaque background mode.
class CDC {
public:
    // An empty context; CreateCompatibleDC turns it into a memory context.
    CDC();
    // Draws straight into an image; device pixel (0, 0) is the image's first pixel.
    explicit CDC(QImage* target);
    // Draws into an image that holds the device pixels from targetOrigin on; nothing outside
    // deviceClip is touched.
    CDC(QImage* target, QPoint targetOrigin, const QRect& deviceClip);
    // Draws through a painter (a printer, a preview page, any paint device); nothing outside
    // deviceClip, in the painter's coordinates, is touched.
    CDC(QPainter* painter, const QRect& deviceClip);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this an in-memory context whose pixels are those of the bitmap selected into it.
    bool CreateCompatibleDC(CDC* pDC);
    // Lets go of the selected bitmap; the context draws nothing afterwards.
    bool DeleteDC();

    // Each returns the object selected before, so that it can be selected back.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);

    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint origin) { return SetViewportOrg(origin.x, origin.y); }
    CPoint GetViewportOrg() const { return m_viewportOrg; }

    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    // The smallest logical rectangle that holds everything that can be drawn.
    int GetClipBox(CRect* rect) const;

    // Outlines with the current pen and fills the inside with the current brush.
    bool Rectangle(int left, int top, int right, int bottom);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    // Copies a block of the bitmap selected into source; only SRCCOPY is supported. Parts of
    // the block that lie outside the source bitmap are not drawn; a bitmap with transparent
    // pixels is blended over what is there.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, uint32_t rop);

private:
    // The gaps of dotted and dashed lines: the background is always opaque white.
    static constexpr COLORREF kGapColor = RGB(255, 255, 255);

    enum class Target { None, Raster, Painter, Memory };
    struct DeviceRect {
        int64_t left, top, right, bottom;
    };

    void InitDefaults();
    bool ClipToDevice(DeviceRect& r) const;
    void FillDevice(DeviceRect r, COLORREF color);
    void FillClippedRaster(const DeviceRect& r, COLORREF color);
    void DrawOutline(const DeviceRect& box);
    void DrawStyledSpan(int64_t x0, int64_t y0, int dx, int dy, int64_t count, int64_t phase,
                        const int* pattern, int period);
    void FillPainterSpan(DeviceRect r, bool on);
    void PlotStyledSpan(int64_t x0, int64_t y0, int dx, int dy, int64_t first, int64_t last,
                        int64_t phase, const int* pattern, int period);
    void CopyClipped(const DeviceRect& dest, const QImage& source, int64_t srcX, int64_t srcY);
    const QImage* SourceImage() const;
    // The first pixel of a device row of the raster target.
    QRgb* RasterLine(int64_t deviceY) const;

    Target m_target = Target::None;
    QImage* m_image = nullptr;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QPoint m_targetOrigin;
    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    QRect m_deviceClip;

    // What is selected is copied in, so a pen or brush may go away while selected.
    CPen* m_pen = nullptr;
    int m_penStyle = PS_SOLID;
    COLORREF m_penColor = 0;
    CBrush* m_brush = nullptr;
    bool m_brushHollow = false;
    COLORREF m_brushColor = RGB(255, 255, 255);
    CBitmap* m_bitmap = nullptr;
    QImage m_convertedBitmap;
    CPoint m_viewportOrg;
    bool m_printing = false;
};
