#include "app/views/TileOutline.h"

#include <algorithm>
#include <climits>

#include "platform/qt/CDC.h"

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void DrawTileRect(CDC* pDC, int64_t left, int64_t top, uint32_t tileWidth, uint32_t tileHeight) {
    pDC->Rectangle(ClampToInt(left), ClampToInt(top), ClampToInt(left + tileWidth),
                   ClampToInt(top + tileHeight));
}

void DrawTileRectAround(CDC* pDC, CPoint point, uint32_t tileWidth, uint32_t tileHeight) {
    if (tileWidth == 0 || tileHeight == 0) return;
    const int64_t left = int64_t{uint32_t(point.x) / tileWidth} * tileWidth;
    const int64_t top = int64_t{uint32_t(point.y) / tileHeight} * tileHeight;
    DrawTileRect(pDC, left, top, tileWidth, tileHeight);
}
