/*
 * Turns 64-bit tile rectangles into the int coordinates that Rectangle is given; the form that
 * takes a point first gets its rectangle from TileRectAround.
 */
#include "TileOutline.h"

#include <algorithm>
#include <climits>

#include "CDC.h"

int ClampToInt(int64_t value) {
    // Clamping comes before the narrowing, so 3000000000 becomes INT_MAX rather than a negative
    // number.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

PixelPoint AsPixelPoint(CPoint documentPoint) {
    return {static_cast<uint32_t>(documentPoint.x), static_cast<uint32_t>(documentPoint.y)};
}

void DrawTileRect(CDC* pDC, const WidePixelRect& rect) {
    pDC->Rectangle(ClampToInt(rect.left), ClampToInt(rect.top), ClampToInt(rect.right),
                   ClampToInt(rect.bottom));
}

void DrawTileRectAround(CDC* pDC, CPoint point, uint32_t tileWidth, uint32_t tileHeight) {
    const auto rect = TileRectAround(AsPixelPoint(point), tileWidth, tileHeight);
    if (rect) DrawTileRect(pDC, *rect);
}
