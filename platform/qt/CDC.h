#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "AxisScale.h"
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
// Coordinates are logical; the scale (one device pixel a unit unless set) and then the viewport
// origin put them onto the device, where a copied bitmap is scaled by nearest neighbour and an
// outline stays one device pixel wide. Rectangles cover the pixels from their first corner up
// to, but not including, the second. A fresh context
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
    // Device pixels per logical unit, before the viewport origin is added.
    void SetScale(const DeviceScale& scale) { m_scale = scale; }
    const DeviceScale& GetScale() const { return m_scale; }

    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    // The smallest logical rectangle that holds everything that can be drawn.
    int GetClipBox(CRect* rect) const;
    // The device pixels that may be drawn; empty for a context that draws nothing.
    QRect DeviceClip() const;
    // For code that composes many small blocks itself: the first pixel of a device row of an
    // image target in 32-bit format, null for other targets. Only rows inside DeviceClip.
    QRgb* DeviceLine(int deviceY) const;
    // The pixels from one such row to the next.
    qsizetype DeviceLineStride() const { return m_stride / qsizetype(sizeof(QRgb)); }

    // Outlines with the current pen and fills the inside with the current brush.
    bool Rectangle(int left, int top, int right, int bottom);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    // Copies a block of the bitmap selected into source; only SRCCOPY is supported. Parts of
    // the block that lie outside the source bitmap are not drawn; a bitmap with transparent
    // pixels is blended over what is there.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, uint32_t rop);
    // Draws the image's source block one device pixel a pixel, its top-left pixel at the device
    // point (the viewport origin and the scale play no part), inside the clip only. Opaque
    // pixels are copied, transparent ones blended over what is there; on a printer the image is
    // kept lossless.
    bool DrawImage(QPoint devicePoint, const QImage& image, const QRect& source);
    // Draws the image over the logical rectangle, scaled by nearest neighbour and kept
    // lossless (a printer would otherwise store it as a photograph). Only through a painter.
    bool StretchImage(const CRect& logical, const QImage& image);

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
    DeviceRect ToDevice(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
    void CopyClipped(const DeviceRect& dest, const QImage& source, int64_t srcX, int64_t srcY);
    void CopyScaled(const DeviceRect& dest, const QImage& source, int64_t logicalX,
                    int64_t logicalY, int64_t srcX, int64_t srcY);
    void BlendScaled(const DeviceRect& dest, const QImage& source,
                     const std::function<int64_t(int)>& sourceRow);
    void GatherRow(const QImage& source, int64_t srcY, QRgb* to, int width) const;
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
    DeviceScale m_scale;
    bool m_printing = false;
    // The source column of each device column of a scaled copy, kept to spare allocations.
    std::vector<int64_t> m_sourceColumns;
    // One gathered source row of a scaled copy that is blended, not copied.
    std::vector<QRgb> m_gatheredRow;
};
