/*
 * Draws rectangles, styled outlines and image copies either straight into the pixels of a 32-bit
 * QImage or through a QPainter. Logical coordinates are scaled, moved by the viewport origin and
 * cut to the device clip before pixels are written, so the raster loops do no bounds checks of
 * their own. A memory context takes no drawing: it holds a selected bitmap and serves as the
 * source of another context's BitBlt. Pen and brush attributes are copied when selected, and
 * drawing reads those copies.
 */
#include "CDC.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "CBitmap.h"
#include "CBrush.h"
#include "CPen.h"

namespace {

// On and off lengths of the styled pens, in pixels.
constexpr int kDotPattern[] = {3, 3};
// Gaps are painted in kGapColor, not skipped: of each 24 pixels of a dashed line, positions 0 to
// 17 get the pen's colour and 18 to 23 the gap's.
constexpr int kDashPattern[] = {18, 6};

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels must be taken
// apart. qRgb() also sets alpha to 255, which makes the pixel opaque in all the direct formats.
QRgb ToRgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// A tile's row is a few dozen bytes: fixed-size moves of four pixels beat a call to memmove.
void CopyPixels(const QRgb* from, QRgb* to, int count) {
    // The constant size lets the compiler turn each memcpy into plain moves. A count of 10 gives
    // two blocks of four and two single pixels. The two ranges must not overlap.
    constexpr int kBlock = 4;
    if (count > 64) {
        std::copy_n(from, count, to);
        return;
    }
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) std::memcpy(to + i, from + i, sizeof(QRgb) * kBlock);
    for (; i < count; ++i) to[i] = from[i];
}

// c * f / 255, rounded.
uint MultiplyByte(uint c, uint f) {
    // Divides by 255 without a division. For c = 200 and f = 128, t is 25728, t >> 8 is 100, and
    // 25828 >> 8 gives 100, the rounded value of 100.39.
    const uint t = c * f + 128;
    return (t + (t >> 8)) >> 8;
}

// A premultiplied pixel over a premultiplied (or opaque) one.
QRgb Over(QRgb source, QRgb destination) {
    // The source channels already carry their alpha, so only the destination is scaled.
    // Half-opaque red (alpha 128, red 128) over opaque blue 255 leaves a rest of 127 and gives red
    // 128, blue 127 and alpha 255.
    const uint alpha = qAlpha(source);
    if (alpha == 255) return source;
    if (alpha == 0) return destination;
    const uint rest = 255 - alpha;
    return qRgba(qRed(source) + MultiplyByte(qRed(destination), rest),
                 qGreen(source) + MultiplyByte(qGreen(destination), rest),
                 qBlue(source) + MultiplyByte(qBlue(destination), rest),
                 alpha + MultiplyByte(qAlpha(destination), rest));
}

// straightTarget marks a target whose colours are not premultiplied. Its pixel must be
// premultiplied before the sum and turned back afterwards; opaque pixels are the same in both
// forms and need neither.
void BlendEachPixel(const QRgb* from, QRgb* to, int count, bool straightTarget) {
    for (int i = 0; i < count; ++i) {
        const uint alpha = qAlpha(from[i]);
        if (alpha == 255) {
            to[i] = from[i];
        } else if (alpha == 0) {
            continue;
        } else if (!straightTarget) {
            to[i] = Over(from[i], to[i]);
        } else {
            to[i] = qUnpremultiply(Over(from[i], qPremultiply(to[i])));
        }
    }
}

// Most pixels of a composed map are opaque: a block of them is copied at once.
void BlendPixels(const QRgb* from, QRgb* to, int count, bool straightTarget) {
    constexpr int kBlock = 8;
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        // The AND of eight pixels has alpha 255 only if each of them has: a single alpha of 254
        // clears a bit and sends the block to the pixel-by-pixel route.
        QRgb common = ~QRgb{0};
        for (int k = 0; k < kBlock; ++k) common &= from[i + k];
        if (qAlpha(common) == 255) {
            std::memcpy(to + i, from + i, sizeof(QRgb) * kBlock);
        } else {
            BlendEachPixel(from + i, to + i, kBlock, straightTarget);
        }
    }
    BlendEachPixel(from + i, to + i, count - i, straightTarget);
}

// These formats store one QRgb per pixel, which the raster code relies on when it casts image rows
// to QRgb pointers.
bool IsDirect32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

CDC::CDC() { InitDefaults(); }

CDC::CDC(QImage* target) : CDC(target, QPoint(0, 0), target ? target->rect() : QRect()) {}

// targetOrigin is the device position of the image's top-left pixel. A null target leaves the
// context with its default pen and brush but nothing to draw on.
CDC::CDC(QImage* target, QPoint targetOrigin, const QRect& deviceClip) {
    InitDefaults();
    if (target == nullptr || target->isNull()) return;
    m_targetOrigin = targetOrigin;
    // Cutting the clip to the image keeps raster writes inside its memory. A 100 x 50 image at
    // origin (20, 10) allows device x from 20 to 119 and y from 10 to 59.
    m_deviceClip = deviceClip & target->rect().translated(targetOrigin);
    if (IsDirect32Bit(target->format())) {
        m_target = Target::Raster;
        // The image is borrowed and must outlive this context. Its pixel memory must stay where it
        // is too, as m_bits points straight into it.
        m_image = target;
        // Taken once: every scanLine() call would check whether the image must be detached.
        m_bits = target->bits();
        m_stride = target->bytesPerLine();
        return;
    }
    // Images of other formats are drawn through a painter of our own.
    m_ownPainter = std::make_unique<QPainter>(target);
    // Shifts the painter so that device coordinates work unchanged: a point at targetOrigin lands
    // on the image's pixel (0, 0).
    m_ownPainter->translate(-targetOrigin);
    m_painter = m_ownPainter.get();
    m_target = Target::Painter;
}

// The painter stays the caller's and must remain active while this context draws. Its clip is
// taken as given, in the painter's own coordinates.
CDC::CDC(QPainter* painter, const QRect& deviceClip) {
    InitDefaults();
    if (painter == nullptr || !painter->isActive()) return;
    m_painter = painter;
    m_deviceClip = deviceClip;
    m_target = Target::Painter;
}

CDC::~CDC() = default;

// Style and colour are copied out of the objects here and in SelectObject(), so a pen or brush
// changed after its selection draws in the old way until it is selected again.
void CDC::InitDefaults() {
    m_pen = static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN));
    m_penStyle = m_pen->Style();
    m_penColor = m_pen->Color();
    m_brush = static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH));
    m_brushHollow = false;
    m_brushColor = m_brush->Color();
}

// The argument is ignored, as a memory context has no pixels of its own: drawing on it fails until
// a bitmap is read from it by another context's BitBlt().
bool CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    m_target = Target::Memory;
    m_image = nullptr;
    m_bits = nullptr;
    m_painter = nullptr;
    m_ownPainter.reset();
    m_bitmap = nullptr;
    return true;
}

// Returns whether there was a target to release, so a second call returns false. The selected pen
// and brush stay as they are.
bool CDC::DeleteDC() {
    const bool had = m_target != Target::None;
    m_ownPainter.reset();
    m_painter = nullptr;
    m_image = nullptr;
    m_bits = nullptr;
    m_bitmap = nullptr;
    m_convertedBitmap = QImage();
    m_target = Target::None;
    return had;
}

// Returns the earlier pen so that the caller can select it again later. Null changes nothing. Pens
// are not owned and must live as long as they may be handed back.
CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = m_pen;
    if (pen == nullptr) return nullptr;
    m_pen = pen;
    m_penStyle = pen->Style();
    m_penColor = pen->Color();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_brush;
    if (brush == nullptr) return nullptr;
    m_brush = brush;
    m_brushHollow = brush->IsHollow();
    m_brushColor = brush->Color();
    return previous;
}

// Null is accepted here, unlike for pens and brushes, and deselects the bitmap. A null result can
// mean a wrong kind of context or simply that no bitmap was selected before.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (m_target != Target::Memory) return nullptr;
    CBitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    m_convertedBitmap = QImage();
    // Copies take opaque or premultiplied 32-bit pixels; a bitmap of another format is
    // converted once here.
    if (bitmap != nullptr && !bitmap->Image().isNull() &&
        bitmap->Image().format() != QImage::Format_RGB32 &&
        bitmap->Image().format() != QImage::Format_ARGB32_Premultiplied) {
        m_convertedBitmap = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    }
    return previous;
}

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* stock = CGdiObject::GetStockObject(index);
    if (stock == nullptr) return nullptr;
    // Whatever is not a pen is cast to a brush, so GetStockObject() may return only these two
    // kinds.
    if (stock->GetKind() == CGdiObject::Kind::Pen) return SelectObject(static_cast<CPen*>(stock));
    return SelectObject(static_cast<CBrush*>(stock));
}

// The origin is in device pixels, because ToDevice() adds it after scaling.
CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint previous = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    return previous;
}

int CDC::GetClipBox(CRect* rect) const {
    if (rect == nullptr) return RGN_ERROR;
    if (m_target != Target::Raster && m_target != Target::Painter) {
        *rect = CRect();
        return RGN_ERROR;
    }
    if (m_deviceClip.isEmpty()) {
        *rect = CRect();
        return NULLREGION;
    }
    // The limits leave room for the + 1 added below. QRect's right() and bottom() are the last
    // pixels inside, so they are mapped as pixels and then moved one on: unscaled, a clip of x 20
    // to 119 with a viewport origin of 5 gives 15 to 115.
    const auto logical = [](const AxisScale& scale, int64_t device) {
        return static_cast<int>(
            std::clamp<int64_t>(scale.ToLogical(device), INT32_MIN + 1, INT32_MAX - 1));
    };
    *rect = CRect(logical(m_scale.x, int64_t{m_deviceClip.left()} - m_viewportOrg.x),
                  logical(m_scale.y, int64_t{m_deviceClip.top()} - m_viewportOrg.y),
                  logical(m_scale.x, int64_t{m_deviceClip.right()} - m_viewportOrg.x) + 1,
                  logical(m_scale.y, int64_t{m_deviceClip.bottom()} - m_viewportOrg.y) + 1);
    return SIMPLEREGION;
}

QRect CDC::DeviceClip() const {
    if (m_target != Target::Raster && m_target != Target::Painter) return QRect();
    return m_deviceClip;
}

// The pointer is shifted so that it is indexed by device x: with an image origin of 20, element 20
// is the row's first pixel. Neither coordinate is checked, so callers must stay within
// DeviceClip().
QRgb* CDC::DeviceLine(int deviceY) const {
    if (m_target != Target::Raster) return nullptr;
    return RasterLine(deviceY) - m_targetOrigin.x();
}

// Edges are mapped, not sizes, so two rectangles that share a logical edge share the device edge
// too, without a gap or overlap at any scale.
CDC::DeviceRect CDC::ToDevice(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    return {m_scale.x.ToDevice(left) + m_viewportOrg.x, m_scale.y.ToDevice(top) + m_viewportOrg.y,
            m_scale.x.ToDevice(right) + m_viewportOrg.x,
            m_scale.y.ToDevice(bottom) + m_viewportOrg.y};
}

// Turns the clip's inclusive edges into half-open ones: 0 to 99 becomes 0 to 100. On false the
// rectangle is empty and must not be drawn; on true it lies within the clip, which the callers'
// casts to int rely on.
bool CDC::ClipToDevice(DeviceRect& r) const {
    if (m_target != Target::Raster && m_target != Target::Painter) return false;
    r.left = std::max<int64_t>(r.left, m_deviceClip.left());
    r.top = std::max<int64_t>(r.top, m_deviceClip.top());
    r.right = std::min<int64_t>(r.right, int64_t{m_deviceClip.right()} + 1);
    r.bottom = std::min<int64_t>(r.bottom, int64_t{m_deviceClip.bottom()} + 1);
    return r.left < r.right && r.top < r.bottom;
}

// Also drops inverted rectangles: the inside of a box one pixel wide, from 10 to 11, arrives from
// Rectangle() as 11 to 10 and fills nothing.
void CDC::FillDevice(DeviceRect r, COLORREF color) {
    if (!ClipToDevice(r)) return;
    if (m_target == Target::Raster) {
        FillClippedRaster(r, color);
        return;
    }
    m_painter->fillRect(
        QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)),
        QColor(ToRgb(color)));
}

// Needs a rectangle already cut by ClipToDevice(), as neither the rows nor the columns are checked
// here.
void CDC::FillClippedRaster(const DeviceRect& r, COLORREF color) {
    const QRgb pixel = ToRgb(color);
    const int x = int(r.left) - m_targetOrigin.x();
    const int width = int(r.right - r.left);
    for (int64_t y = r.top; y < r.bottom; ++y) {
        std::fill_n(RasterLine(y) + x, width, pixel);
    }
}

// The stride counts bytes, so the offset is added before the cast. The row must lie on the image.
QRgb* CDC::RasterLine(int64_t deviceY) const {
    return reinterpret_cast<QRgb*>(m_bits + (deviceY - m_targetOrigin.y()) * m_stride);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
    if (width <= 0 || height <= 0) return;
    // The far edges are summed in 64 bits, so a rectangle reaching past the int range is clipped
    // instead of wrapping round.
    FillDevice(ToDevice(x, y, int64_t{x} + width, int64_t{y} + height), color);
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
    if (m_target != Target::Raster && m_target != Target::Painter) return false;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const DeviceRect box = ToDevice(left, top, right, bottom);
    // A box that scaling has shrunk to nothing counts as drawn.
    if (box.left == box.right || box.top == box.bottom) return true;
    const bool outlined = m_penStyle != PS_NULL;
    if (!m_brushHollow) {
        // The fill stays inside the outline, so no pixel is painted twice. Unscaled, (0, 0, 10, 5)
        // covers x 0 to 9 and y 0 to 4, with the fill at x 1 to 8 and y 1 to 3. Without a pen the
        // fill takes the whole box.
        const int inset = outlined ? 1 : 0;
        FillDevice({box.left + inset, box.top + inset, box.right - inset, box.bottom - inset},
                   m_brushColor);
    }
    if (outlined) DrawOutline(box);
    return true;
}

// The outline runs clockwise from the top-left pixel along the box's own outermost pixels, each
// pixel once, the pen's pattern carried on around the corners.
void CDC::DrawOutline(const DeviceRect& box) {
    const int64_t width = box.right - box.left;
    const int64_t height = box.bottom - box.top;
    // A null pattern means a solid line, which is what any style other than dot and dash becomes.
    const int* pattern = nullptr;
    int period = 0;
    if (m_penStyle == PS_DOT) {
        pattern = kDotPattern;
        period = kDotPattern[0] + kDotPattern[1];
    } else if (m_penStyle == PS_DASH) {
        pattern = kDashPattern;
        period = kDashPattern[0] + kDashPattern[1];
    }
    // For a 4 x 3 box the sides take 4, 2, 3 and 1 pixels, ten in all, and start at phases 0, 4, 6
    // and 9.
    int64_t phase = 0;
    DrawStyledSpan(box.left, box.top, 1, 0, width, phase, pattern, period);
    phase += width;
    DrawStyledSpan(box.right - 1, box.top + 1, 0, 1, height - 1, phase, pattern, period);
    phase += height - 1;
    // In a box one pixel high the bottom row is the top row, and drawing it again would put other
    // pattern positions over it. The width check below does the same for the left column.
    if (height > 1) {
        DrawStyledSpan(box.right - 2, box.bottom - 1, -1, 0, width - 1, phase, pattern, period);
        phase += width - 1;
    }
    if (width > 1) {
        DrawStyledSpan(box.left, box.bottom - 2, 0, -1, height - 2, phase, pattern, period);
    }
}

// Draws count pixels from (x0, y0) stepping by (dx, dy), the first of them at position phase
// of the pattern. Only the part inside the clip is walked, so a huge figure costs no more than
// what is seen of it.
void CDC::DrawStyledSpan(int64_t x0, int64_t y0, int dx, int dy, int64_t count, int64_t phase,
                         const int* pattern, int period) {
    if (count <= 0) return;
    // Steps i in [first, last) whose pixel lies inside the clip.
    auto visibleSteps = [count](int64_t start, int step, int64_t low, int64_t high, int64_t& first,
                                int64_t& last) {
        if (step == 0) {
            first = 0;
            last = (start >= low && start < high) ? count : 0;
        } else if (step > 0) {
            first = std::max<int64_t>(0, low - start);
            last = std::min<int64_t>(count, high - start);
        } else {
            // Walking backwards, the start may lie beyond the high end. From 105 with a clip of 0
            // to 99, the first visible step is 105 - 100 + 1 = 6, which lands on 99.
            first = std::max<int64_t>(0, start - high + 1);
            last = std::min<int64_t>(count, start - low + 1);
        }
    };
    int64_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    visibleSteps(x0, dx, m_deviceClip.left(), int64_t{m_deviceClip.right()} + 1, firstX, lastX);
    visibleSteps(y0, dy, m_deviceClip.top(), int64_t{m_deviceClip.bottom()} + 1, firstY, lastY);
    // A pixel must be visible on both axes. Where the ranges do not meet, first is not below last
    // and nothing is drawn.
    const int64_t first = std::max(firstX, firstY);
    const int64_t last = std::min(lastX, lastY);
    if (m_target == Target::Raster) {
        PlotStyledSpan(x0, y0, dx, dy, first, last, phase, pattern, period);
        return;
    }
    for (int64_t i = first; i < last;) {
        bool on = true;
        int64_t run = last - i;
        if (pattern != nullptr) {
            // Each pass covers the rest of one dash or gap, so the painter gets one rectangle per
            // run. In the dash pattern, position 15 leaves 3 pixels of pen and position 20 leaves
            // 4 of gap.
            const int64_t position = (phase + i) % period;
            on = position < pattern[0];
            run = std::min(run, (on ? pattern[0] : period) - position);
        }
        // Spans going left or up end at a lower coordinate than they start from, so the edges are
        // sorted before they make a half-open rectangle.
        const int64_t xa = x0 + dx * i, xb = x0 + dx * (i + run - 1);
        const int64_t ya = y0 + dy * i, yb = y0 + dy * (i + run - 1);
        FillPainterSpan(
            {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb) + 1, std::max(ya, yb) + 1}, on);
        i += run;
    }
}

// Scaled down on a page, a line one logical unit thick would fall between device pixels: it
// keeps at least one device pixel, and a gap shorter than one is left out so that it cannot
// wipe out the line around it.
void CDC::FillPainterSpan(DeviceRect r, bool on) {
    const QTransform& transform = m_painter->worldTransform();
    const double scaleX = transform.m11();
    const double scaleY = transform.m22();
    if (scaleX >= 1.0 && scaleY >= 1.0) {
        FillDevice(r, on ? m_penColor : kGapColor);
        return;
    }
    if (!ClipToDevice(r) || scaleX <= 0.0 || scaleY <= 0.0) return;
    const double width = double(r.right - r.left);
    const double height = double(r.bottom - r.top);
    if (!on && std::max(width * scaleX, height * scaleY) < 1.0) return;
    const QRectF span(double(r.left), double(r.top), std::max(width, 1.0 / scaleX),
                      std::max(height, 1.0 / scaleY));
    m_painter->fillRect(span, QColor(ToRgb(on ? m_penColor : kGapColor)));
}

// The same pixels straight into the image: every step is inside the clip already, and a
// styled line is too short for runs to pay.
void CDC::PlotStyledSpan(int64_t x0, int64_t y0, int dx, int dy, int64_t first, int64_t last,
                         int64_t phase, const int* pattern, int period) {
    const QRgb penPixel = ToRgb(m_penColor);
    const QRgb gapPixel = ToRgb(kGapColor);
    // The distance from one pixel to the next in QRgb units. For a stride of 400 bytes, a step
    // down adds 100 and a step up subtracts 100.
    const int64_t stepPixels = dx + int64_t{dy} * (m_stride / int64_t{sizeof(QRgb)});
    QRgb* pixel = RasterLine(y0 + dy * first) + (x0 + dx * first - m_targetOrigin.x());
    // The remainder is taken once; the loop then counts the position and wraps it at the period,
    // with no division per pixel.
    int64_t position = pattern != nullptr ? (phase + first) % period : 0;
    for (int64_t i = first; i < last; ++i, pixel += stepPixels) {
        const bool on = pattern == nullptr || position < pattern[0];
        *pixel = on ? penPixel : gapPixel;
        if (pattern != nullptr && ++position == period) position = 0;
    }
}

// Null unless a memory context holds a loaded bitmap. The bitmap's image is looked up for each
// copy, so one that needed no conversion may be replaced while it stays selected.
const QImage* CDC::SourceImage() const {
    if (m_target != Target::Memory || m_bitmap == nullptr) return nullptr;
    const QImage& image = m_convertedBitmap.isNull() ? m_bitmap->Image() : m_convertedBitmap;
    return image.isNull() ? nullptr : &image;
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                 uint32_t rop) {
    // False means the copy was refused; a block that lies wholly outside the bitmap or the clip
    // still returns true.
    if (rop != SRCCOPY || source == nullptr || width <= 0 || height <= 0) return false;
    if (m_target != Target::Raster && m_target != Target::Painter) return false;
    const QImage* image = source->SourceImage();
    if (image == nullptr) return false;
    // The block in source pixels, cut down to the bitmap.
    int64_t sLeft = std::max<int64_t>(xSrc, 0);
    int64_t sTop = std::max<int64_t>(ySrc, 0);
    const int64_t sRight = std::min<int64_t>(int64_t{xSrc} + width, image->width());
    const int64_t sBottom = std::min<int64_t>(int64_t{ySrc} + height, image->height());
    if (sLeft >= sRight || sTop >= sBottom) return true;
    // A scaled copy is clipped in device pixels first, and CopyScaled() then works back from each
    // of them to its source pixel.
    if (!m_scale.IsIdentity()) {
        const int64_t logicalX = int64_t{x} + (sLeft - xSrc);
        const int64_t logicalY = int64_t{y} + (sTop - ySrc);
        DeviceRect dest =
            ToDevice(logicalX, logicalY, logicalX + (sRight - sLeft), logicalY + (sBottom - sTop));
        if (ClipToDevice(dest)) CopyScaled(dest, *image, logicalX, logicalY, sLeft, sTop);
        return true;
    }
    // What was cut off the source's left or top moves the target by as much: with xSrc at -3 the
    // copy starts 3 pixels further right.
    const int64_t dLeft = int64_t{x} + m_viewportOrg.x + (sLeft - xSrc);
    const int64_t dTop = int64_t{y} + m_viewportOrg.y + (sTop - ySrc);
    DeviceRect dest{dLeft, dTop, dLeft + (sRight - sLeft), dTop + (sBottom - sTop)};
    if (!ClipToDevice(dest)) return true;
    // Whatever the clip took from the target's left or top is skipped in the source too, so the
    // remaining pixels keep their places.
    sLeft += dest.left - dLeft;
    sTop += dest.top - dTop;
    CopyClipped(dest, *image, sLeft, sTop);
    return true;
}

// Fits the whole image into the logical rectangle. Only painter targets take it; a raster target
// gets false.
bool CDC::StretchImage(const CRect& logical, const QImage& image) {
    if (m_target != Target::Painter || image.isNull() || logical.IsRectEmpty()) return false;
    const DeviceRect r = ToDevice(logical.left, logical.top, logical.right, logical.bottom);
    m_painter->save();
    // Smoothing off keeps hard pixel edges when enlarged, and the lossless hint keeps Qt from
    // storing the image as JPEG in a PDF.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHint(QPainter::LosslessImageRendering, true);
    // The image is not cut beforehand, so the painter does the clipping. Intersecting respects a
    // clip the caller has set, and restore() brings it back.
    m_painter->setClipRect(m_deviceClip, Qt::IntersectClip);
    m_painter->drawImage(
        QRectF(QPointF(double(r.left), double(r.top)), QPointF(double(r.right), double(r.bottom))),
        image);
    m_painter->restore();
    return true;
}

// The point is in device pixels: neither the scale nor the viewport origin applies. Unlike
// BitBlt(), a source block wholly outside the image gives false.
bool CDC::DrawImage(QPoint devicePoint, const QImage& image, const QRect& source) {
    if (m_target != Target::Raster && m_target != Target::Painter) return false;
    const QRect block = source & image.rect();
    if (block.isEmpty()) return false;
    const int64_t left = int64_t{devicePoint.x()} + (block.left() - source.left());
    const int64_t top = int64_t{devicePoint.y()} + (block.top() - source.top());
    DeviceRect dest{left, top, left + block.width(), top + block.height()};
    if (!ClipToDevice(dest)) return true;
    const int64_t srcX = block.left() + (dest.left - left);
    const int64_t srcY = block.top() + (dest.top - top);
    if (m_target == Target::Painter) {
        m_painter->save();
        m_painter->setRenderHint(QPainter::LosslessImageRendering, true);
        CopyClipped(dest, image, srcX, srcY);
        m_painter->restore();
        return true;
    }
    // The raster copy reads rows as opaque or premultiplied 32-bit pixels. Other formats are
    // converted in full on each call, with their alpha kept for blending.
    if (image.format() == QImage::Format_RGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied) {
        CopyClipped(dest, image, srcX, srcY);
    } else {
        CopyClipped(dest, image.convertToFormat(QImage::Format_ARGB32_Premultiplied), srcX, srcY);
    }
    return true;
}

// dest must be clipped and not empty, and the matching source block must lie inside the image.
// Nothing is checked again here.
void CDC::CopyClipped(const DeviceRect& dest, const QImage& source, int64_t srcX, int64_t srcY) {
    const int width = int(dest.right - dest.left);
    const int height = int(dest.bottom - dest.top);
    if (m_target == Target::Painter) {
        m_painter->drawImage(QPoint(int(dest.left), int(dest.top)), source,
                             QRect(int(srcX), int(srcY), width, height));
        return;
    }
    const int x = int(dest.left) - m_targetOrigin.x();
    const uchar* sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    // Transparent pixels show what was drawn below them, as a painter's copy does.
    const bool blend = source.format() == QImage::Format_ARGB32_Premultiplied;
    const bool straightTarget = m_image->format() == QImage::Format_ARGB32;
    for (int row = 0; row < height; ++row) {
        // The row offset is in bytes and srcX in pixels, so srcX is added only after the cast.
        const auto* from =
            reinterpret_cast<const QRgb*>(sourceBits + (srcY + row) * sourceStride) + srcX;
        QRgb* to = RasterLine(dest.top + row) + x;
        if (blend) {
            BlendPixels(from, to, width, straightTarget);
        } else {
            CopyPixels(from, to, width);
        }
    }
}

// Each device pixel shows the source pixel under its centre. Device rows that show the same
// source row are copied from the one above, so a zoomed-in copy costs little more than a plain
// one.
void CDC::CopyScaled(const DeviceRect& dest, const QImage& source, int64_t logicalX,
                     int64_t logicalY, int64_t srcX, int64_t srcY) {
    const int width = int(dest.right - dest.left);
    const int height = int(dest.bottom - dest.top);
    m_sourceColumns.resize(static_cast<size_t>(width));
    // Built once and used for every row by GatherRow(). The columns are not checked, so
    // ToLogical() must lead each device pixel of a ToDevice() box back into the same logical
    // range. If it gives 10 with logicalX 5 and srcX 0, the source column is 5.
    for (int i = 0; i < width; ++i) {
        m_sourceColumns[size_t(i)] =
            srcX + m_scale.x.ToLogical(dest.left + i - m_viewportOrg.x) - logicalX;
    }
    const auto sourceRow = [&](int row) {
        return srcY + m_scale.y.ToLogical(dest.top + row - m_viewportOrg.y) - logicalY;
    };
    // Transparent pixels show what was drawn below them, as in an unscaled copy.
    const bool blend = source.format() == QImage::Format_ARGB32_Premultiplied;
    if (m_target == Target::Painter) {
        // The block is built at the target's size, so the painter draws it one to one and the
        // choice of source pixels stays the one made here.
        QImage block(width, height, blend ? source.format() : QImage::Format_RGB32);
        for (int row = 0; row < height; ++row)
            GatherRow(source, sourceRow(row), reinterpret_cast<QRgb*>(block.scanLine(row)), width);
        m_painter->drawImage(QPoint(int(dest.left), int(dest.top)), block);
        return;
    }
    if (blend) {
        BlendScaled(dest, source, sourceRow);
        return;
    }
    const int x = int(dest.left) - m_targetOrigin.x();
    int64_t previousRow = -1;
    for (int row = 0; row < height; ++row) {
        QRgb* to = RasterLine(dest.top + row) + x;
        const int64_t from = sourceRow(row);
        // At three times the size each source row is gathered once and copied twice. The first row
        // has none above it in this copy to take from.
        if (row > 0 && from == previousRow) {
            std::copy_n(RasterLine(dest.top + row - 1) + x, width, to);
        } else {
            GatherRow(source, from, to, width);
        }
        previousRow = from;
    }
}

// What lies below differs from row to row, so each device row is blended; only the gathering
// of a source row is shared by the rows that show it.
void CDC::BlendScaled(const DeviceRect& dest, const QImage& source,
                      const std::function<int64_t(int)>& sourceRow) {
    const int width = int(dest.right - dest.left);
    const int height = int(dest.bottom - dest.top);
    const int x = int(dest.left) - m_targetOrigin.x();
    const bool straightTarget = m_image->format() == QImage::Format_ARGB32;
    // The row buffer is a member, so its memory is reused from one copy to the next.
    m_gatheredRow.resize(static_cast<size_t>(width));
    // No source row is -1, so the first pass gathers one.
    int64_t gathered = -1;
    for (int row = 0; row < height; ++row) {
        const int64_t from = sourceRow(row);
        if (from != gathered) GatherRow(source, from, m_gatheredRow.data(), width);
        gathered = from;
        BlendPixels(m_gatheredRow.data(), RasterLine(dest.top + row) + x, width, straightTarget);
    }
}

// Needs m_sourceColumns filled by CopyScaled() for at least width entries, and a source with
// 32-bit pixels.
void CDC::GatherRow(const QImage& source, int64_t srcY, QRgb* to, int width) const {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(int(srcY)));
    for (int i = 0; i < width; ++i) to[i] = line[m_sourceColumns[size_t(i)]];
}
