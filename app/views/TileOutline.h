#pragma once

#include <cstdint>

#include "platform/qt/CPoint.h"

class CDC;

// Drawing steps both views share. Positions are in document pixels and may pass the range of
// int on a huge map; they are clamped, which only ever moves an edge that lies off screen.

int ClampToInt(int64_t value);

// The rectangle of one tile-sized cell whose top-left corner is (left, top), with the pen and
// brush selected into the context.
void DrawTileRect(CDC* pDC, int64_t left, int64_t top, uint32_t tileWidth, uint32_t tileHeight);

// The same rectangle around the cell that holds point. Nothing for a tile size of 0.
void DrawTileRectAround(CDC* pDC, CPoint point, uint32_t tileWidth, uint32_t tileHeight);
