#pragma once

#include <cstdint>

// The drawing constants and colour values that views pass to a CDC.

// A colour as 0x00BBGGRR: 0xff0000 is blue, 0xff red.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c & 0xff); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>((c >> 8) & 0xff); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>((c >> 16) & 0xff); }

// Pen styles. Styled pens are cosmetic and one pixel wide: PS_DASH is 18 pixels on and 6 off,
// PS_DOT 3 on and 3 off, the pattern restarting at the first corner of every figure.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Stock objects for SelectStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// Raster operation of BitBlt: copy the source unchanged.
constexpr uint32_t SRCCOPY = 0x00CC0020;

// Mapping mode: one logical unit is one device pixel, y grows downward.
constexpr int MM_TEXT = 1;

// Results of GetClipBox.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
