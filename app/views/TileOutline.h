#pragma once

#include <cstdint>

#include "CPoint.h"
#include "TileGeometry.h"

class CDC;

// Drawing steps both views share. Positions are in document pixels and may pass the range of
// int on a huge map; they are clamped, which only ever moves an edge that lies off screen.

int ClampToInt(int64_t value);

// A view's document point, which is never negative, for the geometry of core/.
PixelPoint AsPixelPoint(CPoint documentPoint);

// The rectangle, with the pen and brush selected into the context.
void DrawTileRect(CDC* pDC, const WidePixelRect& rect);

// The tile-sized rectangle around the cell that holds point. Nothing for a tile size of 0.
void DrawTileRectAround(CDC* pDC, CPoint point, uint32_t tileWidth, uint32_t tileHeight);
